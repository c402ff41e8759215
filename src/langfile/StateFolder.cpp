// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Where the state folder is, and whether it may be trusted.

#include "StateFolder.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Journal.h"

namespace langfile {

namespace {

// The home folder: $HOME when it is an absolute name, else the user's entry in the user
// database (as glib and Qt do); empty when neither gives one.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // sysconf gives -1 when the system states no limit, and 16384 bytes then serve as the buffer.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The strings of entry lie in buffer, so pw_dir is valid only while buffer lives; returning it
    // as a std::string copies it out in time. A failed lookup, an unknown user and a relative
    // folder all end as an empty name.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

// mkdir -p, private (0700) for what it makes.
bool MakeFolders(const std::string& path, int& error) {
    // Each prefix that ends before a "/" or at the end of path is made in turn: "/a/b" gives "/a"
    // at cut 2 and "/a/b" at cut 4. Starting at 1 passes over the root. EEXIST counts as success
    // even when the name is no folder; OpenPrivateFolder finds that out when it opens the result.
    for (std::size_t cut = 1; cut <= path.size(); ++cut) {
        if (cut != path.size() && path[cut] != '/') continue;
        if (::mkdir(path.substr(0, cut).c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string JournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/langcompare";
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    // A home of "/" is dropped so that the name begins with one slash,
    // "/.local/state/langcompare".
    return (home == "/" ? std::string() : home) + "/.local/state/langcompare";
}

std::string NoStateFolderText() {
    return "HOME is not set and the user database gives no home folder";
}

// Returns an open descriptor that the caller must close, or -1 with problem set. Owner and mode
// are read from the descriptor, so they belong to the folder that was opened, even if its name is
// given to another meanwhile.
int OpenPrivateFolder(const std::string& folder, bool make, std::string& problem) {
    if (folder.empty() || folder[0] != '/') {
        problem = NoStateFolderText();
        return -1;
    }
    int error = 0;
    if (make && !MakeFolders(folder, error)) {
        problem = folder + " cannot be made: " + std::strerror(error);
        return -1;
    }
    // O_NOFOLLOW concerns the last component alone; links higher up in the path are still
    // followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Kept before lstat, which may overwrite errno. The lstat only chooses the wording; the
        // open has failed either way.
        const int err = errno;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            problem = folder + " is a symbolic link";
        } else {
            problem = folder + " cannot be opened: " + std::strerror(err);
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = folder + " cannot be read: " + std::strerror(errno);
    } else if (st.st_uid != ::geteuid()) {
        problem = folder + " belongs to another user";
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        // Only write bits count: mode 0755 passes, 0775 does not.
        problem = folder + " can be written by other users";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// A link count of 1 means that the file has no second name through which it could be reached.
bool IsOwnPrivateFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

}  // namespace langfile
