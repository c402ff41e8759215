// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Everything under a folder, for tests that a planted file steers no write: each entry's kind,
// mode, owner, links and (for a regular file) bytes. FIFOs and devices are never opened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/TempFolder.h"

inline std::map<std::string, std::string> TreeSnapshot(const std::string& root) {
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string path = it->path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string facts = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                            std::to_string(st.st_nlink) + " " + std::to_string(st.st_size);
        if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) facts += " " + readFile(path);
        if (S_ISLNK(st.st_mode)) facts += " -> " + std::filesystem::read_symlink(path).string();
        tree[path.substr(root.size())] = facts;
    }
    return tree;
}
