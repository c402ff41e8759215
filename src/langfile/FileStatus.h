// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// What the file system says about a language file's name now, without reading the file.

#include <cstdint>
#include <optional>
#include <string>

namespace langfile {

// True when the file may not be written: its owner has no write bit, or the current user
// may not write it (also when running as root), or the name is empty, names a directory or
// names no file at all.
bool FileIsReadOnly(const std::string& fileName);

// True when the name names a file that exists and is no directory (symbolic links followed).
bool FileExists(const std::string& fileName);

// Which file a name stood for when it was read or written, and its size and modification
// time then: enough to tell that another program changed or replaced it since, without
// reading it again.
struct FileIdentity {
    bool exists = false;  // false: no file there (all else zero)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t seconds = 0;  // modification time
    std::int64_t nanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that `name` stands for now, seen through its symbolic links as
// a save sees it (no file for an empty name, a directory or nothing there). Nothing
// when it cannot be told: a loop of links, or a folder that may not be searched.
std::optional<FileIdentity> CurrentFileIdentity(const std::string& name);

}  // namespace langfile
