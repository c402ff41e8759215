#pragma once

// File-system side of a language file document: reading a file whole under a shared lock,
// and replacing it safely under an exclusive one. Internal to the langfile library.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ReadProgress;

namespace langfile {

struct FileBytes {
    bool exists = false;  // false: empty name, no such file, or a directory
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads the whole regular file `name` straight into one buffer of the size fstat gives.
// Throws EFOpenError when it exists but cannot be read: no right, locked by another
// process, not a regular file, or a read error. Adds the bytes to `progress` (when given)
// as they arrive.
FileBytes ReadWholeFile(const std::string& name, ReadProgress* progress = nullptr);

// The size of the regular file `name`, 0 for anything else; for showing progress only.
std::uint64_t RegularFileSize(const std::string& name);

// Replaces the contents of `name` with `data` so that a failure leaves the old file as it
// was. Throws EFCreateError when the file cannot be created or replaced, EWriteError when
// the bytes cannot be stored.
void SaveWholeFile(const std::string& name, std::string_view data);

}  // namespace langfile
