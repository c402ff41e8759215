// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Everything under a folder, links not followed: for a test that no byte outside the file
// it means changed, nor any entry appeared or went.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "TempFolder.h"

// Each entry's path below root and what it is: "file:" and its bytes (size and time alone for
// files over a MiB, which may be sparse), "link:" and its target, "dir", "fifo" or "other".
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string path = std::filesystem::relative(it->path(), root).string();
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) {
            entries[path] = "gone";
        } else if (S_ISLNK(st.st_mode)) {
            entries[path] = "link:" + std::filesystem::read_symlink(it->path(), ec).string();
        } else if (S_ISREG(st.st_mode)) {
            entries[path] = st.st_size > (1 << 20) ? "big:" + std::to_string(st.st_size) + "@" +
                                                         std::to_string(st.st_mtim.tv_sec) + "." +
                                                         std::to_string(st.st_mtim.tv_nsec)
                                                   : "file:" + readFile(it->path().string());
        } else if (S_ISDIR(st.st_mode)) {
            entries[path] = "dir";
        } else if (S_ISFIFO(st.st_mode)) {
            entries[path] = "fifo";
        } else {
            entries[path] = "other";
        }
    }
    return entries;
}
