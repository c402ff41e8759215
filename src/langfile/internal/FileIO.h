// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#ifndef LANGFILE_INTERNALS
#error "internal to langfile: other layers include its public headers"
#endif

// File-system side of a language file document: reading a file whole under a shared lock,
// and replacing it safely under an exclusive one.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "langfile/FileStatus.h"

struct stat;

namespace langfile {

class ReadProgress;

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

// Reads the first `capacity` bytes of the file open as fd into `data` in pieces, on the
// cores there are, when it is large enough to gain by it; `whole` gets how many bytes from
// the start were read (0 for a small file, fewer for a file that shrank meanwhile) and the
// descriptor's offset is left after them. False on a read error.
bool ReadInPieces(int fd, char* data, std::size_t capacity, ReadProgress* progress,
                  std::size_t& whole);

// The size of the regular file `name`, 0 for anything else; for showing progress only.
std::uint64_t RegularFileSize(const std::string& name);

// The bytes of a save in order, as pieces written one after the other (writev): views of a
// document's own buffer where nothing changed and of the new text in between, so that a
// save never builds a copy of the whole file.
struct OutputBytes {
    std::vector<std::string_view> pieces;
    std::size_t size = 0;
    std::deque<std::string> texts;  // the new text that pieces refer to; a deque: never moves

    OutputBytes() = default;
    explicit OutputBytes(std::string_view whole) { Append(whole); }
    void Append(std::string_view piece) {
        if (piece.empty()) return;
        pieces.push_back(piece);
        size += piece.size();
    }
    void AppendText(std::string text) { Append(texts.emplace_back(std::move(text))); }
    std::string Joined() const;
};

// Replaces the contents of `name` with `data` so that a failure leaves the old file as it
// was, and gives the identity of the file written. Throws EFCreateError when the file cannot
// be created or replaced, EWriteError when the bytes cannot be stored.
FileIdentity SaveWholeFile(const std::string& name, const OutputBytes& data);

// The hidden copy beside `path` ("lang/.German.ini.saving" for "lang/German.ini") that holds
// the new text of a file saved in place while it is written; left only by a save that was
// killed or failed midway, when the file itself may be torn.
std::string SavingCopyName(const std::string& path);
// Where that copy goes when the file's folder takes no new file: the user's state folder (as
// the journal's, JournalFolder in Journal.h), named by the real path of the file's folder and
// by the file's name: "~/.local/state/langcompare/<32 hex digits>.German.ini.saving". Empty
// when the folder's real path cannot be told.
std::string StateSavingCopyName(const std::string& path);
// The start of the names of the copies of `folder`'s files in the state folder, up to the
// file's name; empty when the folder's real path cannot be told.
std::string StateCopyPrefix(const std::string& folder);
// Makes the state folder where it is missing, private to the user. False when it cannot.
bool MakeStateFolder();

// Follows a chain of symbolic links to the name that is finally written, which may not
// exist yet (a dangling link creates its target, as opening it for writing would). False,
// with errno set, for a loop of links or a link that cannot be read.
bool ResolveLinks(std::string path, std::string& out);

// The identity of the file that `st` describes.
FileIdentity IdentityOf(const struct stat& st);

}  // namespace langfile
