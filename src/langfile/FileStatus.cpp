// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FileStatus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileIO.h"

namespace langfile {

// Answers from what stat says at the moment of the call, with access asked as well for the
// read-only test; nothing is kept between calls, so each answer can be out of date once another
// program acts.
bool FileExists(const std::string& fileName) {
    struct stat st;
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileIsReadOnly(const std::string& fileName) {
    if (fileName.empty()) return true;
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) return true;
    // The owner's write bit counts even for root, who could otherwise write anything.
    if ((st.st_mode & S_IWUSR) == 0) return true;
    return ::access(fileName.c_str(), W_OK) != 0;
}

std::optional<FileIdentity> CurrentFileIdentity(const std::string& name) {
    if (name.empty()) return FileIdentity{};
    std::string path;
    if (!ResolveLinks(name, path)) return std::nullopt;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // These errors settle that no file stands at the name. Another one, such as EACCES on a
        // folder, settles nothing, so the caller gets nullopt instead of a false "no file".
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return FileIdentity{};
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) return FileIdentity{};
    return IdentityOf(st);
}

}  // namespace langfile
