// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Files besides the language files that a user, a repository or a pull request supplies
// (langcheck's baseline, .gitattributes, a repository's shallow list and alternates): read
// only when they are regular files of bounded size, so that a directory, a device, a FIFO or a
// huge file planted at their name can neither hang nor exhaust the program; and the files
// the programs write besides the language files, replaced whole through a fresh file of their
// own, never through a link planted at a name.

#include <cstddef>
#include <string>
#include <string_view>

namespace langfile {

// The limits the README states for the files read here.
inline constexpr std::size_t kBaselineLimit = std::size_t{256} << 20;
inline constexpr std::size_t kAttributesLimit = std::size_t{1} << 20;
inline constexpr std::size_t kRepositoryListLimit = std::size_t{64} << 20;

struct SuppliedFile {
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Failed };
    Outcome outcome = Outcome::Missing;
    std::string bytes;  // the whole file when Read
    int error = 0;      // errno of Failed
    // What keeps it from being read, to follow "it": "is not a file", "is too large (more
    // than 256 MiB)", "cannot be read (No such file or directory)"; empty when Read.
    std::string Reason(std::size_t limit) const;
};

// The whole regular file at path, of at most limit bytes. It is never opened when it is no
// regular file, and opened without blocking (a FIFO put there meanwhile is refused, not
// waited for); a file that grows past the limit while read is too large, whatever its size
// said. Without followLinks, a symbolic link at path is not a file (as git takes a
// .gitattributes of the work tree).
SuppliedFile ReadSuppliedFile(const std::string& path, std::size_t limit, bool followLinks = true);

// Replaces whatever is at path (a file, or a link, which stays untouched where it points)
// with a new regular file holding data: written to a fresh file of an unpredictable name in
// the same folder, created exclusively and never through a link, flushed, then renamed over
// path. False with errno set on any failure, which leaves path as it was and no file behind.
bool ReplaceWithNewFile(const std::string& path, std::string_view data);

}  // namespace langfile
