// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Blobs read from the repository's packs with the versions rebuilt last kept. A pack stores
// the versions of a file as chains of deltas, each version a delta of a newer one; libgit2
// 1.5 keeps no rebuilt object above 1 MB, so that every version of a large language file was
// inflated from the start of its chain and every delta applied again, a copy of the whole
// file per delta. A walk back through the history reads each version right after the newer
// one its delta is made from: kept, the version costs one delta. Anything that does not read
// as expected (an index of another version, a damaged object, a type other than a blob) is
// left to libgit2, which says what is wrong. Internal to the history.

#include <git2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace review {

// An object's bytes, shared by the versions that hold them and the cache.
struct ObjectBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;  // of data
    std::string_view View() const { return {data.get(), size}; }
};
using SharedBytes = std::shared_ptr<const ObjectBytes>;

class PackedBlobs {
public:
    // The packs of `objectDirs` (the repository's own and its alternates), opened as asked.
    explicit PackedBlobs(std::vector<std::string> objectDirs);
    ~PackedBlobs();
    PackedBlobs(const PackedBlobs&) = delete;
    PackedBlobs& operator=(const PackedBlobs&) = delete;

    // The blob's bytes, when it is in a pack (and not a loose object too) and reads as it
    // should; else nothing.
    SharedBytes Read(const git_oid& blob);
    // Where the blob is stored in the packs (which pack, then the offset in it), when it is;
    // a delta's base is stored before it, so versions read in this order rebuild each from
    // the one before it, whichever way the chains run.
    std::optional<std::pair<std::size_t, std::uint64_t>> Place(const git_oid& blob);
    // Lets the kept versions go: the walk of a file is over.
    void LetGo() {
        kept_.clear();
        lent_.clear();
        spares_.clear();
    }

    // Bytes kept besides the last object rebuilt.
    static constexpr std::size_t kBudget = std::size_t{96} << 20;

private:
    struct Pack;
    struct KeptObject {
        const Pack* pack;
        std::uint64_t offset;
        SharedBytes bytes;
        bool whole;  // stored whole: the start of a chain
    };
    void OpenPacks();
    bool Loose(const git_oid& id) const;
    // The object at `offset` of `pack`, its deltas applied; `type` its type in the end.
    SharedBytes Object(const Pack& pack, std::uint64_t offset, int& type);
    void Keep(const Pack& pack, std::uint64_t offset, const SharedBytes& bytes, bool whole);
    // `bytes`, held by no one else now, lends its buffer to the next delta; else it is
    // watched until its holders let it go.
    void Release(SharedBytes bytes);
    std::shared_ptr<ObjectBytes> SpareFor(std::uint64_t size);
    const SharedBytes* Kept(const Pack& pack, std::uint64_t offset);

    std::vector<std::string> dirs_;
    bool opened_ = false;
    std::vector<std::unique_ptr<Pack>> packs_;
    std::vector<KeptObject> kept_;  // most recent first
    // Rebuilt versions no one holds any more, whose buffers the next deltas write into (two:
    // a chain rebuilds a whole file per delta, from one buffer into the other): a new buffer
    // each time cost more in page faults than the copying. A version handed out and no
    // longer kept is watched in `lent_` until the walk lets it go, then lends its buffer.
    std::vector<std::shared_ptr<ObjectBytes>> spares_;
    std::vector<SharedBytes> lent_;
};

}  // namespace review
