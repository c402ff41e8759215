// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "PackedBlobs.h"

#include <dirent.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace review {

namespace {

constexpr int kBlob = 3;
constexpr int kOfsDelta = 6;
constexpr int kRefDelta = 7;
constexpr int kMaxDepth = 4096;  // git itself makes chains of at most a few hundred
constexpr std::size_t kKept = 16;
constexpr std::size_t kSpares = 2;
constexpr std::size_t kLent = 4;
// Objects from this size on are inflated whole by libdeflate (2-3x zlib's speed on the chain
// starts of large files); smaller ones, and any stream it does not take, go through zlib.
constexpr std::size_t kWholeInflate = std::size_t{1} << 20;

// Reads exactly n bytes at `at`.
bool ReadAt(int fd, std::uint64_t at, void* out, std::size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        at += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::uint64_t SizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// A delta's sizes: seven bits a byte, the lowest first.
bool DeltaSize(const unsigned char*& p, const unsigned char* end, std::uint64_t& size) {
    size = 0;
    for (int shift = 0; p < end && shift < 64; shift += 7) {
        const unsigned char c = *p++;
        size |= std::uint64_t{c & 0x7Fu} << shift;
        if ((c & 0x80) == 0) return true;
    }
    return false;
}

// Anonymous memory of its own, given back whole when done with.
struct Mapped {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    Mapped() = default;
    explicit Mapped(std::size_t n) {
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            data = static_cast<unsigned char*>(p);
            size = n;
        }
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    friend void swap(Mapped& a, Mapped& b) noexcept {
        std::swap(a.data, b.data);
        std::swap(a.size, b.size);
    }
    ~Mapped() {
        if (data != nullptr) ::munmap(data, size);
    }
};

}  // namespace

struct PackedBlobs::Pack {
    Fd idx;
    Fd pack;
    std::uint32_t fanout[256] = {};
    std::uint64_t idxSize = 0;
    std::uint64_t packSize = 0;

    std::uint32_t Count() const { return fanout[255]; }

    // The index (version 2): a header, 256 counts, the ids, their CRCs, their offsets (the
    // large ones in a table of their own), two checksums.
    bool Open(const std::string& idxPath, const std::string& packPath) {
        idx.fd = ::open(idxPath.c_str(), O_RDONLY | O_CLOEXEC);
        pack.fd = ::open(packPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (idx.fd < 0 || pack.fd < 0) return false;
        idxSize = SizeOf(idx.fd);
        packSize = SizeOf(pack.fd);
        unsigned char head[8 + 1024];
        if (!ReadAt(idx.fd, 0, head, sizeof head)) return false;
        if (std::memcmp(head, "\377tOc\0\0\0\2", 8) != 0) return false;
        std::uint32_t last = 0;
        for (int i = 0; i < 256; ++i) {
            fanout[i] = Big32(head + 8 + std::ptrdiff_t{4} * i);
            if (fanout[i] < last) return false;
            last = fanout[i];
        }
        if (idxSize < 1032 + std::uint64_t{28} * Count() + 40) return false;
        unsigned char packHead[12];
        if (packSize < 32 || !ReadAt(pack.fd, 0, packHead, sizeof packHead)) return false;
        const std::uint32_t version = Big32(packHead + 4);
        return std::memcmp(packHead, "PACK", 4) == 0 && (version == 2 || version == 3);
    }

    std::optional<std::uint64_t> Find(const git_oid& id) const {
        std::uint32_t lo = id.id[0] == 0 ? 0 : fanout[id.id[0] - 1];
        std::uint32_t hi = fanout[id.id[0]];
        unsigned char probe[GIT_OID_RAWSZ];
        while (lo < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            if (!ReadAt(idx.fd, 1032 + std::uint64_t{20} * mid, probe, sizeof probe)) return {};
            const int c = std::memcmp(probe, id.id, GIT_OID_RAWSZ);
            if (c == 0) return OffsetOf(mid);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return std::nullopt;
    }

    std::optional<std::uint64_t> OffsetOf(std::uint32_t at) const {
        const std::uint64_t n = Count();
        unsigned char b[8];
        if (!ReadAt(idx.fd, 1032 + 24 * n + 4 * std::uint64_t{at}, b, 4)) return {};
        const std::uint32_t small = Big32(b);
        if ((small & 0x80000000u) == 0) return small;
        const std::uint64_t place = 1032 + 28 * n + 8 * std::uint64_t{small & 0x7FFFFFFFu};
        if (place + 8 > idxSize - 40 || !ReadAt(idx.fd, place, b, 8)) return {};
        return (std::uint64_t{Big32(b)} << 32) | Big32(b + 4);
    }

    // Inflates exactly `size` bytes from `at` into out; false unless the stream ends there.
    bool Inflate(std::uint64_t at, unsigned char* out, std::size_t size) const {
        return (size >= kWholeInflate && InflateWhole(at, out, size)) ||
               InflateStream(at, out, size);
    }

    // libdeflate wants the whole stream at once, and its length is not stored: a first read
    // takes what text usually packs into, a second what zlib makes of anything at most. The
    // input is mapped on its own, not taken from the heap, so that it leaves nothing behind.
    bool InflateWhole(std::uint64_t at, unsigned char* out, std::size_t size) const {
        const std::uint64_t end = packSize - 20;
        if (at >= end) return false;
        const std::uint64_t most = std::min<std::uint64_t>(end - at, size + size / 1000 + 4096);
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        if (d == nullptr) return false;
        Mapped in;
        bool done = false;
        for (const std::uint64_t want : {std::min(most, std::uint64_t{size / 2 + 65536}), most}) {
            if (want <= in.size) continue;
            Mapped more(want);
            if (more.data == nullptr) break;
            if (in.size > 0) std::memcpy(more.data, in.data, in.size);
            if (!ReadAt(pack.fd, at + in.size, more.data + in.size, want - in.size)) break;
            swap(in, more);
            std::size_t used = 0;
            done = libdeflate_zlib_decompress_ex(d, in.data, in.size, out, size, &used, nullptr) ==
                   LIBDEFLATE_SUCCESS;
            if (done) break;
        }
        libdeflate_free_decompressor(d);
        return done;
    }

    bool InflateStream(std::uint64_t at, unsigned char* out, std::size_t size) const {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) return false;
        unsigned char in[64 * 1024];
        const std::uint64_t end = packSize - 20;  // the pack's checksum follows
        std::size_t made = 0;
        int result = Z_OK;
        unsigned char none = 0;  // an object of no bytes still has its stream's end to read
        while (result == Z_OK) {
            if (z.avail_in == 0) {
                if (at >= end) break;
                const std::size_t n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(sizeof in, end - at));
                if (!ReadAt(pack.fd, at, in, n)) break;
                at += n;
                z.next_in = in;
                z.avail_in = static_cast<uInt>(n);
            }
            const std::size_t room = std::min<std::size_t>(size - made, UINT_MAX);
            z.next_out = room > 0 ? out + made : &none;
            z.avail_out = room > 0 ? static_cast<uInt>(room) : 0;
            result = inflate(&z, Z_NO_FLUSH);
            made += room - z.avail_out;
            // No room left is no fault while the stream's end is still to be read.
            if (result == Z_BUF_ERROR && (z.avail_in == 0 ? at < end : made < size)) result = Z_OK;
        }
        inflateEnd(&z);
        return result == Z_STREAM_END && made == size;
    }
};

PackedBlobs::PackedBlobs(std::vector<std::string> objectDirs) : dirs_(std::move(objectDirs)) {}
PackedBlobs::~PackedBlobs() = default;

void PackedBlobs::OpenPacks() {
    opened_ = true;
    for (const std::string& dir : dirs_) {
        const std::string folder = dir + "/pack";
        DIR* d = ::opendir(folder.c_str());
        if (d == nullptr) continue;
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".idx") == 0) {
                names.push_back(name.substr(0, name.size() - 4));
            }
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            auto pack = std::make_unique<Pack>();
            std::string base = folder;
            base.append("/").append(name);
            if (pack->Open(base + ".idx", base + ".pack")) {
                packs_.push_back(std::move(pack));
            }
        }
    }
}

bool PackedBlobs::Loose(const git_oid& id) const {
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, &id);
    const std::string name = std::string(hex, 2) + "/" + (hex + 2);
    struct stat st {};
    for (const std::string& dir : dirs_) {
        std::string path = dir;
        path.append("/").append(name);
        if (::stat(path.c_str(), &st) == 0) return true;
    }
    return false;
}

std::optional<std::pair<std::size_t, std::uint64_t>> PackedBlobs::Place(const git_oid& blob) {
    if (!opened_) OpenPacks();
    if (Loose(blob)) return std::nullopt;
    for (std::size_t i = 0; i < packs_.size(); ++i) {
        if (const std::optional<std::uint64_t> offset = packs_[i]->Find(blob))
            return std::pair(i, *offset);
    }
    return std::nullopt;
}

SharedBytes PackedBlobs::Read(const git_oid& blob) {
    if (!opened_) OpenPacks();
    if (packs_.empty() || Loose(blob)) return nullptr;
    for (const auto& pack : packs_) {
        const std::optional<std::uint64_t> offset = pack->Find(blob);
        if (!offset) continue;
        int type = 0;
        try {
            SharedBytes bytes = Object(*pack, *offset, type);
            return type == kBlob ? bytes : nullptr;
        } catch (const std::bad_alloc&) {
            return nullptr;  // libgit2 tries, and says what it could not do
        } catch (const std::length_error&) {
            return nullptr;
        }
    }
    return nullptr;
}

void PackedBlobs::Keep(const Pack& pack, std::uint64_t offset, const SharedBytes& bytes,
                       bool whole) {
    kept_.insert(kept_.begin(), {&pack, offset, bytes, whole});
    auto beyondFirst = [&] {
        std::size_t total = 0;
        for (std::size_t i = 1; i < kept_.size(); ++i) total += kept_[i].bytes->size;
        return total;
    };
    // Rebuilt versions go before the start of a chain, which every other one needs.
    while (kept_.size() > 1 && (kept_.size() > kKept || beyondFirst() > kBudget)) {
        std::size_t drop = kept_.size() - 1;
        for (std::size_t i = kept_.size() - 1; i >= 1; --i) {
            if (!kept_[i].whole) {
                drop = i;
                break;
            }
        }
        SharedBytes dropped = std::move(kept_[drop].bytes);
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        Release(std::move(dropped));
    }
}

void PackedBlobs::Release(SharedBytes bytes) {
    if (!bytes) return;
    if (bytes.use_count() > 1) {
        if (lent_.size() == kLent) lent_.erase(lent_.begin());
        lent_.push_back(std::move(bytes));
        return;
    }
    spares_.push_back(std::const_pointer_cast<ObjectBytes>(std::move(bytes)));
    // The largest stay.
    std::sort(spares_.begin(), spares_.end(),
              [](const auto& a, const auto& b) { return a->capacity > b->capacity; });
    if (spares_.size() > kSpares) spares_.resize(kSpares);
}

std::shared_ptr<ObjectBytes> PackedBlobs::SpareFor(std::uint64_t size) {
    for (std::size_t i = 0; i < lent_.size();) {
        if (lent_[i].use_count() == 1) {
            SharedBytes free = std::move(lent_[i]);
            lent_.erase(lent_.begin() + static_cast<std::ptrdiff_t>(i));
            Release(std::move(free));
        } else {
            ++i;
        }
    }
    // The smallest that holds it.
    for (std::size_t i = spares_.size(); i-- > 0;) {
        if (size > 0 && spares_[i]->capacity >= size) {
            std::shared_ptr<ObjectBytes> spare = std::move(spares_[i]);
            spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
            return spare;
        }
    }
    return nullptr;
}

const SharedBytes* PackedBlobs::Kept(const Pack& pack, std::uint64_t offset) {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].pack == &pack && kept_[i].offset == offset) {
            std::rotate(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(i),
                        kept_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return &kept_.front().bytes;
        }
    }
    return nullptr;
}

namespace {

// A delta of a chain: where its data is and how large it is inflated.
struct Link {
    const void* pack;
    std::uint64_t offset;
    std::uint64_t data;
    std::uint64_t size;
};

// The size a delta makes; 0 when it does not say.
std::uint64_t ResultSize(const std::vector<unsigned char>& delta) {
    const unsigned char* d = delta.data();
    const unsigned char* const dEnd = d + delta.size();
    std::uint64_t size = 0;
    if (!DeltaSize(d, dEnd, size) || !DeltaSize(d, dEnd, size)) return 0;
    return size;
}

// Applies a delta (the base's size, the result's, then copies from the base and bytes of its
// own) to `base`, into `reuse` when it is large enough; null when it does not fit the base.
SharedBytes ApplyDelta(const std::vector<unsigned char>& delta, const ObjectBytes& base,
                       std::shared_ptr<ObjectBytes> reuse) {
    const unsigned char* d = delta.data();
    const unsigned char* const dEnd = d + delta.size();
    std::uint64_t baseSize = 0;
    std::uint64_t resultSize = 0;
    if (!DeltaSize(d, dEnd, baseSize) || !DeltaSize(d, dEnd, resultSize)) return nullptr;
    if (baseSize != base.size || resultSize > SIZE_MAX - 1) return nullptr;
    std::shared_ptr<ObjectBytes> out = std::move(reuse);
    if (!out || out->capacity < resultSize || resultSize == 0) {
        out = std::make_shared<ObjectBytes>();
        out->data.reset(new char[resultSize == 0 ? 1 : resultSize]);
        out->capacity = static_cast<std::size_t>(resultSize == 0 ? 1 : resultSize);
    }
    out->size = static_cast<std::size_t>(resultSize);
    char* o = out->data.get();
    std::size_t made = 0;
    while (d < dEnd) {
        const unsigned char op = *d++;
        if (op & 0x80) {
            std::uint64_t from = 0;
            std::uint64_t n = 0;
            for (int b = 0; b < 4; ++b) {
                if (op & (1u << b)) {
                    if (d == dEnd) return nullptr;
                    from |= std::uint64_t{*d++} << (8 * b);
                }
            }
            for (int b = 0; b < 3; ++b) {
                if (op & (0x10u << b)) {
                    if (d == dEnd) return nullptr;
                    n |= std::uint64_t{*d++} << (8 * b);
                }
            }
            if (n == 0) n = 0x10000;
            if (from > base.size || n > base.size - from || n > out->size - made) return nullptr;
            std::memcpy(o + made, base.data.get() + from, static_cast<std::size_t>(n));
            made += static_cast<std::size_t>(n);
        } else if (op != 0) {
            if (op > dEnd - d || op > out->size - made) return nullptr;
            std::memcpy(o + made, d, op);
            d += op;
            made += op;
        } else {
            return nullptr;  // reserved
        }
    }
    if (made != out->size) return nullptr;
    return out;
}

}  // namespace

// Follows the chain of deltas down to a version kept or stored whole, then rebuilds it back
// up. A walk asks next for the version the one asked for is a delta of (when the chain runs
// from older versions to newer ones): that one is kept, and as many more of the chain, evenly
// spread, as the budget holds, so that a walk against the chain rebuilds short pieces of it.
SharedBytes PackedBlobs::Object(const Pack& first, std::uint64_t firstOffset, int& type) {
    std::vector<Link> chain;  // chain[0] the one asked for
    const Pack* pack = &first;
    std::uint64_t offset = firstOffset;
    SharedBytes base;
    for (;;) {
        if (const SharedBytes* kept = Kept(*pack, offset)) {
            base = *kept;
            break;
        }
        if (chain.size() > static_cast<std::size_t>(kMaxDepth) || offset < 12 ||
            offset + 20 >= pack->packSize) {
            return nullptr;
        }
        unsigned char head[32] = {};
        const std::size_t headSize = static_cast<std::size_t>(
            std::min<std::uint64_t>(sizeof head, pack->packSize - 20 - offset));
        if (!ReadAt(pack->pack.fd, offset, head, headSize)) return nullptr;
        const unsigned char* p = head;
        const unsigned char* const end = head + headSize;
        // The object's type, then its size, seven bits a byte after the first four.
        unsigned char c = *p++;
        const int kind = (c >> 4) & 7;
        std::uint64_t size = c & 15u;
        for (int shift = 4; c & 0x80; shift += 7) {
            if (p == end || shift > 57) return nullptr;
            c = *p++;
            size |= std::uint64_t{c & 0x7Fu} << shift;
        }
        if (size > SIZE_MAX - 1) return nullptr;
        if (kind >= 1 && kind <= 4) {
            if (kind != kBlob) return nullptr;  // commits and trees are libgit2's
            auto whole = std::make_shared<ObjectBytes>();
            whole->data.reset(new char[size == 0 ? 1 : size]);
            whole->size = static_cast<std::size_t>(size);
            whole->capacity = static_cast<std::size_t>(size == 0 ? 1 : size);
            if (!pack->Inflate(offset + static_cast<std::uint64_t>(p - head),
                               reinterpret_cast<unsigned char*>(whole->data.get()), whole->size)) {
                return nullptr;
            }
            base = std::move(whole);
            Keep(*pack, offset, base, true);
            break;
        }
        const Pack* basePack = pack;
        std::uint64_t baseOffset = 0;
        if (kind == kOfsDelta) {
            // The base's distance back, in a form of its own: each further byte adds one first.
            c = *p++;
            std::uint64_t back = c & 0x7Fu;
            while (c & 0x80) {
                if (p == end || back > (UINT64_MAX >> 8)) return nullptr;
                c = *p++;
                back = ((back + 1) << 7) | (c & 0x7Fu);
            }
            if (back == 0 || back > offset) return nullptr;
            baseOffset = offset - back;
        } else if (kind == kRefDelta) {
            if (end - p < GIT_OID_RAWSZ) return nullptr;
            git_oid id;
            std::memcpy(id.id, p, GIT_OID_RAWSZ);
            p += GIT_OID_RAWSZ;
            std::optional<std::uint64_t> found;
            for (const auto& other : packs_) {
                if ((found = other->Find(id))) {
                    basePack = other.get();
                    break;
                }
            }
            if (!found) return nullptr;  // a thin pack's base, loose: libgit2 reads it
            baseOffset = *found;
        } else {
            return nullptr;
        }
        chain.push_back({pack, offset, offset + static_cast<std::uint64_t>(p - head), size});
        pack = basePack;
        offset = baseOffset;
    }
    // Places of the chain kept on the way up besides the one asked for: the next one, then
    // evenly spread over the rest.
    const std::size_t links = chain.size();
    std::size_t spare = 0;
    if (links > 1 && base->size > 0) {
        const std::size_t room = kBudget > base->size ? kBudget - base->size : 0;
        spare = std::min(links - 1, room / base->size);
    }
    std::vector<char> keep(links, 0);
    if (spare > 0) keep[1] = 1;
    for (std::size_t k = 1; k < spare; ++k) keep[1 + k * (links - 1) / spare] = 1;
    std::vector<unsigned char> delta;
    for (std::size_t i = links; i-- > 0;) {
        const Link& link = chain[i];
        const Pack& in = *static_cast<const Pack*>(link.pack);
        delta.resize(static_cast<std::size_t>(link.size));
        if (!in.Inflate(link.data, delta.data(), delta.size())) return nullptr;
        SharedBytes next = ApplyDelta(delta, *base, SpareFor(ResultSize(delta)));
        // The base, held by no one else (not kept, not a version in use), lends its buffer.
        if (base.use_count() == 1) Release(std::move(base));
        base = std::move(next);
        if (!base) return nullptr;
        if (i == 0 || keep[i]) Keep(in, link.offset, base, false);
    }
    type = kBlob;
    return base;
}

}  // namespace review
