// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Earlier versions of a folder's files, as the repository's blobs hold them, and how their
// values compare with the values now. Internal to the history.
//
// A version is never made into a document: a walk compares two versions by a line diff,
// and reads the values of only the names on the lines that differ, in one pass over the
// version's lines with the document's own line reader (ParseLines) and look-up rules (the
// last section of a name, and in it the last entry of a key; a to z in either case).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GitRepository.h"
#include "PackedBlobs.h"
#include "ScannedFile.h"
#include "langfile/LineScan.h"

namespace review {

// A line of a file, its line end excluded: where it starts in the bytes and how long it is.
struct LineSpan {
    std::uint32_t at;
    std::uint32_t size;
};
// The lines of bytes as the document reads them: CR LF, CR and LF each end one. Nothing for
// bytes of 4 GB or more, which no diff pairs.
std::vector<LineSpan> SplitLines(std::string_view bytes);

// One version of a file: the blob's bytes where libgit2 read them, its lines once a diff
// asks for them, and its code page once it is decided.
class VersionText {
public:
    // `owner` holds the bytes: libgit2's blob or the pack reader's.
    VersionText(std::shared_ptr<const void> owner, std::string_view bytes, bool bom)
        : owner_(std::move(owner)), bytes_(bytes), bom_(bom) {}
    std::string_view Bytes() const { return bytes_; }  // without a byte-order mark
    bool HasByteOrderMark() const { return bom_; }
    const std::vector<LineSpan>& Lines() const;

    // Deciding reads the whole file, and a walk asks again for each value that changed.
    mutable std::optional<std::pair<std::optional<langfile::TextCodec>, langfile::TextCodec>>
        codec;  // chosen, got
    // Known to be valid UTF-8 (so decided as UTF-8 whatever the choice): a diff with a newer
    // version that is tells it from the lines it did not pair.
    mutable bool validUtf8 = false;

private:
    std::shared_ptr<const void> owner_;
    std::string_view bytes_;
    bool bom_;
    mutable std::optional<std::vector<LineSpan>> lines_;
};
// Null when the version is no 8-bit text file (UTF-16 or UTF-32).
using Version = std::shared_ptr<const VersionText>;

// The versions read last, by blob: a walk reads a version as the parent of a newer one and
// then diffs it with the next older one, and a merge's parents (and a side branch merged
// back) may share one. At most `capacity` of them, and of bytes beyond the last one read at
// most kBudget; a version larger than that is let go before the next one is read. So a
// thread holds two versions of the largest file (the one a diff starts from, which the walk
// holds, and the one read), not more.
class VersionCache {
public:
    VersionCache(GitRepository& repo, std::size_t capacity)
        : repo_(repo), capacity_(capacity), packs_(repo.ObjectDirectories()) {}
    Version Get(const git_oid& blob);
    // The blob's version is `version` (bytes the caller holds longer than the walk).
    void Seed(const git_oid& blob, Version version);
    std::optional<std::pair<std::size_t, std::uint64_t>> Place(const git_oid& blob) {
        return packs_.Place(blob);
    }
    // Lets every version go that holds more than the budget: a walk's end, when another file
    // is walked next.
    void LetLargeGo();
    // LetLargeGo, and the pack reader's versions go too: the walk of a file is over.
    void WalkDone() {
        LetLargeGo();
        packs_.LetGo();
    }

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
    PackedBlobs packs_;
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

// The names of the entry lines that a line diff of two versions does not pair (in either
// of them): an entry whose name is on none of them has the same value in both, byte for
// byte. False when a section header is among the lines not paired, or the diff found no way
// through: then any value may differ.
// With `oldLeftOutUtf8`: whether every old line not paired is valid UTF-8 (then the old
// bytes are valid UTF-8 when the new ones are: the paired lines are the same, and line ends
// are ASCII).
bool ChangedNames(std::string_view oldBytes, const std::vector<LineSpan>& oldLines,
                  std::string_view newBytes, const std::vector<LineSpan>& newLines,
                  std::vector<Names>& changed, bool* oldLeftOutUtf8 = nullptr);

// The values the document would give some names in a version, found in one reading of its
// lines.
class ValueLookup {
public:
    // The name's place; a name asked for again (in any letter case) gets the same one.
    std::size_t Want(std::string_view section, std::string_view key);
    bool Empty() const { return slots_.empty(); }
    void Read(std::string_view bytes);
    std::optional<std::string_view> Value(std::size_t slot) const;

private:
    struct FoldedHash {
        std::size_t operator()(std::string_view s) const {
            return static_cast<std::size_t>(langfile::HashFolded(s));
        }
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const {
            return langfile::EqualFolded(a, b);
        }
    };
    using KeyMap = std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual>;
    struct Slot {
        std::size_t section;
        std::uint32_t header = 0;  // the header it was found under; 0 for not found
        std::string_view value;
    };
    struct Sink;
    KeyMap sections_;                        // name -> index into keys_
    std::vector<KeyMap> keys_;               // per section: key -> slot
    std::vector<std::uint32_t> lastHeader_;  // per section: its last header read
    std::vector<Slot> slots_;
};

// The code page of an earlier version of `file`: the one the user chose for the file, if any,
// else decided from the version's own bytes.
langfile::TextCodec CodecOf(const VersionText& version, const ScannedFile& file);

// Whether the value `then`, of `version` of `file`, is the value `now` that the file has now:
// the same bytes, or, where the file's encoding changed in between, the same text.
bool SameValue(const VersionText& version, std::string_view then, const ScannedFile& file,
               std::string_view now);

// A value as git stores it for a file with the `ident` attribute: each "$Id: ...$" that the
// work tree holds collapsed to "$Id$", as git's clean filter does.
std::string CollapseIdent(std::string_view value);

// Whether `then`, entry e's value in `version` of `file`, is the value e has now (as git
// would store it, for a file with the `ident` attribute).
bool HasValueOf(const VersionText& version, std::string_view then, const ScannedFile& file,
                std::uint32_t e, bool ident = false);

}  // namespace review
