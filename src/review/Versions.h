// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Earlier versions of a folder's files, read from the repository's blobs with the document's
// own parser, and how their values compare with the values now. Internal to the history.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GitRepository.h"
#include "ScannedFile.h"

namespace review {

// One version of a file, with its code page once it is decided.
struct VersionDoc {
    VersionDoc(std::unique_ptr<char[]> bytes, std::size_t size)
        : doc(std::string(), std::move(bytes), size) {}
    langfile::TMemIniFile doc;
    // Deciding reads the whole file, and a walk asks again for each value that changed.
    mutable std::optional<std::pair<std::optional<langfile::TextCodec>, langfile::TextCodec>>
        codec;  // chosen, got
};
// Null when the version is no 8-bit text file (UTF-16 or UTF-32).
using Version = std::shared_ptr<const VersionDoc>;

// The versions read last, by blob: a walk reads a version as the parent of a newer one, and
// a merge's parents (and a side branch merged back) may share one. At most `capacity` of
// them, and of bytes beyond the last one read at most kBudget; a version larger than that is
// let go before the next one is read. So a thread holds one version of the largest file,
// while libgit2 rebuilds the next one in a buffer of its own (and, for a version stored as a
// delta, in its base's), not two or three.
class VersionCache {
public:
    VersionCache(GitRepository& repo, std::size_t capacity) : repo_(repo), capacity_(capacity) {}
    // The caller lets its earlier versions go before asking for another, as the cache does.
    Version Get(const git_oid& blob);
    // Lets every version go that holds more than the budget: a walk's end, when another file
    // is walked next.
    void LetLargeGo();

    // Bytes of versions kept besides the last one read.
    static constexpr std::size_t kBudget = std::size_t{32} << 20;

private:
    struct Kept {
        git_oid blob;
        Version version;
        std::size_t bytes;
    };
    Version Read(const git_oid& blob, std::size_t& bytes);
    void DropLast();

    GitRepository& repo_;
    std::size_t capacity_;
    std::vector<Kept> cache_;  // most recently used first
    std::size_t bytes_ = 0;    // of all kept
};

// An entry's section and key, as the document looks them up.
struct Names {
    std::string_view section;
    std::string_view key;
};
inline Names NamesOf(const ScannedFile& file, std::size_t entry) {
    const EntryInfo& e = file.entries[entry];
    return {file.sections[e.section].name, e.key};
}

// The code page of an earlier version of `file`: the one the user chose for the file, if any,
// else decided from the version's own bytes.
langfile::TextCodec CodecOf(const VersionDoc& version, const ScannedFile& file);

// Whether the value `then`, of `version` of `file`, is the value `now` that the file has now:
// the same bytes, or, where the file's encoding changed in between, the same text.
bool SameValue(const VersionDoc& version, std::string_view then, const ScannedFile& file,
               std::string_view now);

// A value as git stores it for a file with the `ident` attribute: each "$Id: ...$" that the
// work tree holds collapsed to "$Id$", as git's clean filter does.
std::string CollapseIdent(std::string_view value);

// Whether `version` gives entry e of `file` the value it has now (as git would store it, for
// a file with the `ident` attribute).
bool HasValueOf(const VersionDoc& version, const ScannedFile& file, std::uint32_t e,
                bool ident = false);

}  // namespace review
