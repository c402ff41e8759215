// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// When each entry of a folder's language files last had its value changed, read from the
// folder's git history, and for a translation whether the reference's value has changed
// since.
//
// "Changed" is about the value, not the line: every version of a file that differs from its
// parent's is read with the document's own parser, and an entry (its section and key, matched
// as the document matches them: letter case of a to z ignored, the last of duplicates)
// changed in a commit when its value there differs from its value in every parent. So a file
// rewritten by a save (line ends, spacing, comments), sorted, or moved to another name changes
// no entry, and neither does a re-encoded one whose text stayed the same. Merges are followed
// into every parent, as `git blame` does: an entry's change is the commit that made it, on
// whichever branch. Changes in the working tree or the index, not yet committed, are newer than
// every commit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "ScannedFile.h"

namespace review {

// When an entry's value was last changed.
struct ValueChange {
    enum class Kind : std::uint8_t {
        Unknown,      // not looked for: the look-ups do not reach the entry
        Uncommitted,  // in the working tree or the index: newer than every commit
        Commit,       // in `commit`
        AtOrBefore,   // in `commit` or before it: the history is cut off there (shallow clone)
    };
    Kind kind = Kind::Unknown;
    std::string commit;     // the full id
    std::string shortId;    // as git abbreviates it; only where a finding may need it
    std::string date;       // "2026-03-02", in the committer's time zone
    std::int64_t time = 0;  // the committer's, seconds since the epoch
};

// Why a folder has no history to read.
struct NoHistory {
    enum class Reason {
        NoWorkTree,             // the folder is in no git work tree
        NoCommits,              // the repository has no commit yet
        ReferenceNotCommitted,  // the reference is in no commit: every entry would be "new"
        ReadError,              // the repository could not be read: `detail` says why
    };
    Reason reason = Reason::NoWorkTree;
    std::string detail;
};

class GitRepository;

// Reading a history, libgit2 rebuilds every version of a packed file in a new buffer of the
// file's size; by default glibc hands each such buffer back to the kernel when it is freed,
// and the next version pays page faults for it again (without this, the check on the
// benchmark's packed repository spends over twice the time in the kernel). This keeps freed
// memory for reuse. It tunes the whole process's allocator, so the program calls it, not the
// library.
void KeepFreedMemoryForHistory();

class FolderHistory {
public:
    // Reads the history of the entries of `files` (loaded from `folder`, files[reference] the
    // reference; files that could not be read are left out) in the repository whose work tree
    // holds the folder: a walk from HEAD for each file, back to where every entry's last
    // change is found, on up to `threads` threads. Entries that the document's look-ups do not
    // reach get none. Null, with `why` set, when there is no history to read or a stop was
    // requested (which ends every walk at its next commit).
    static std::unique_ptr<FolderHistory> Read(const std::string& folder,
                                               const std::vector<ScannedFile>& files,
                                               std::size_t reference, unsigned threads,
                                               NoHistory& why, const std::stop_token& stop = {});
    // Whether `folder` is in a git work tree, or in a repository that cannot be opened (Read
    // says why): without one, files need not be held for a history that will not come.
    static bool InWorkTree(const std::string& folder);

    // The last change of the value of files[file].entries[entry].
    const ValueChange& LastChange(std::size_t file, std::size_t entry) const {
        return changes_[change_[file][entry]];
    }

    // For an entry of a language file that the reference has too: when the reference's value
    // of the same names at the entry's last change differs from the reference's value now
    // (the translation was made for another text), that earlier value, as UTF-8; nothing in
    // it when the reference had no such entry then. Null when it is the same, and for a last
    // change that is unknown or not committed.
    struct ReferenceThen {
        std::optional<std::string> value;
    };
    const ReferenceThen* ReferenceAtChange(std::size_t file, std::size_t entry) const {
        const std::uint32_t i = then_[file].empty() ? 0 : then_[file][entry];
        return i == 0 ? nullptr : &referenceThen_[i - 1];
    }

private:
    friend class HistoryWalk;
    FolderHistory() = default;

    std::vector<ValueChange> changes_;                // [0] unknown, [1] uncommitted
    std::vector<std::vector<std::uint32_t>> change_;  // per file and entry: index in changes_
    std::vector<std::vector<std::uint32_t>> then_;    // per file and entry: 1 + index, or 0
    std::vector<ReferenceThen> referenceThen_;
};

}  // namespace review
