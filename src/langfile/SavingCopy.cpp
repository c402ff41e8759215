// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Where the copy of a file saved in place goes when its own folder takes no new file.

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>

#include "FileIO.h"
#include "Journal.h"
#include "StateFolder.h"

namespace langfile {

namespace {

// The folder's real path, as the name of its copies: the same folder reached through a link
// or a relative name names the same copies.
std::optional<std::string> FolderKey(const std::string& folder) {
    char resolved[PATH_MAX];
    if (::realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr) return std::nullopt;
    return QCryptographicHash::hash(QByteArray(resolved), QCryptographicHash::Sha256)
        .toHex()
        .left(32)
        .toStdString();
}

}  // namespace

std::string StateCopyPrefix(const std::string& folder) {
    const std::optional<std::string> key = FolderKey(folder);
    const std::string state = JournalFolder();
    return key && !state.empty() ? state + "/" + *key + "." : std::string();
}

std::string StateSavingCopyName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    std::string name = StateCopyPrefix(folder);
    if (name.empty()) return name;
    name += slash == std::string::npos ? path : path.substr(slash + 1);
    name += ".saving";
    return name;
}

bool MakeStateFolder() {
    // Private (0700) for what it makes, as the journal's; and only a folder of the user's own.
    std::string problem;
    const int fd = OpenPrivateFolder(JournalFolder(), true, problem);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace langfile
