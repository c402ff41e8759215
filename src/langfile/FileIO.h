// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// File-system side of a language file document: reading a file whole under a shared lock,
// and replacing it safely under an exclusive one. Internal to the langfile library.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ReadProgress;

namespace langfile {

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

struct FileBytes {
    bool exists = false;  // false: empty name, no such file, or a directory
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    FileIdentity identity;  // of the file read, from the descriptor that read it
};

// Reads the whole regular file `name` straight into one buffer of the size fstat gives.
// Throws EFOpenError when it exists but cannot be read: no right, locked by another
// process, not a regular file, or a read error. Adds the bytes to `progress` (when given)
// as they arrive.
FileBytes ReadWholeFile(const std::string& name, ReadProgress* progress = nullptr);

// The size of the regular file `name`, 0 for anything else; for showing progress only.
std::uint64_t RegularFileSize(const std::string& name);

// Replaces the contents of `name` with `data` so that a failure leaves the old file as it
// was, and gives the identity of the file written. Throws EFCreateError when the file cannot
// be created or replaced, EWriteError when the bytes cannot be stored.
FileIdentity SaveWholeFile(const std::string& name, std::string_view data);

// The hidden copy beside `path` ("lang/.German.ini.saving" for "lang/German.ini") that holds
// the new text of a file saved in place while it is written; left only by a save that was
// killed or failed midway, when the file itself may be torn.
std::string SavingCopyName(const std::string& path);

// The identity of the file that `name` stands for now, seen through its symbolic links as
// SaveWholeFile sees it (no file for an empty name, a directory or nothing there). Nothing
// when it cannot be told: a loop of links, or a folder that may not be searched.
std::optional<FileIdentity> CurrentFileIdentity(const std::string& name);

}  // namespace langfile
