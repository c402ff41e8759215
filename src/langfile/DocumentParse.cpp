// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A large file read on every core: its bytes are cut at line ends into pieces, each piece's
// lines are read on a thread of its own into its stretch of the line table, and the pieces
// are joined in order. The result is the one reading of the whole file would give: a
// section may run across pieces, the lines of a piece before its first header belong to
// the section the piece before left open (or to none before the file's first header), and
// of keys given twice in a section the later line still wins. A file without any header is
// read at once.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "DocumentStore.h"
#include "Parallel.h"

namespace langfile {
namespace {

// Below this a file is read on one thread: starting threads would cost more than it saves.
constexpr std::size_t kParallelBytes = std::size_t{4} << 20;
// The smallest piece worth its estimate and its joining.
constexpr std::size_t kMinChunkBytes = std::size_t{2} << 20;
// Pieces per core: a thread that finishes early takes the next piece, so a core that the
// machine's other work slows holds up the file by a small piece only.
constexpr std::size_t kChunksPerCore = 4;

std::atomic<std::size_t> forcedChunkBytes{0};

}  // namespace

std::size_t ParseChunkCount(std::size_t bytes) {
    const std::size_t forced = forcedChunkBytes.load(std::memory_order_relaxed);
    if (forced > 0) return std::max<std::size_t>(1, bytes / forced);
    const std::size_t threads = FileThreads();
    if (bytes < kParallelBytes || threads < 2) return 1;
    return std::clamp<std::size_t>(bytes / kMinChunkBytes, 1, threads * kChunksPerCore);
}

void SetParseChunkBytes(std::size_t bytes) {
    forcedChunkBytes.store(bytes, std::memory_order_relaxed);
}

// One piece of the file and what reading it made. Its lines go to its stretch of the line
// table, `capacity` lines from `slice`, and any beyond that estimate to `spill`; its
// sections number their lines from the piece's first line.
struct DocumentStore::Chunk {
    const DocumentStore* doc = nullptr;
    const char* begin = nullptr;
    const char* end = nullptr;
    Line* slice = nullptr;
    std::size_t capacity = 0;
    std::vector<Line> spill;
    std::size_t count = 0;  // lines stored
    std::vector<BigLine> big;
    std::vector<std::size_t> bigLines;  // the pieces' lines that refer into `big`
    std::vector<Section> sections;
    // The lines before the piece's first header (all of them when it has none), what of
    // `big` they hold, and their keys (local lines counted from the piece's first line).
    std::size_t prefixLines = 0;
    std::size_t prefixBig = 0;
    std::vector<KeyHash> prefixKeys;
    std::vector<KeyHash> tailKeys;  // the keys of its last section, which may go on
    std::vector<KeyHash> keys;      // of the section being read

    Line& At(std::size_t i) { return i < capacity ? slice[i] : spill[i - capacity]; }
    void Store(Line line) {
        if (count < capacity) {
            slice[count] = line;
        } else {
            spill.push_back(line);
        }
        ++count;
    }
    std::string_view KeyOf(const Line& line) const {
        switch (line.len & kKindMask) {
            case kLoaded:
                return {doc->Text(line), line.len & kKeyMax};
            case kBig:
                return big[line.at].key;
            default:
                return {};
        }
    }
    std::uint32_t Local() const {
        return static_cast<std::uint32_t>(sections.empty() ? count : count - sections.back().first);
    }
    void Big(BigLine line) {
        bigLines.push_back(count);
        big.push_back(line);
        Store(Line{static_cast<std::uint32_t>(big.size() - 1), kBig});
    }

    // The sink of ParseLines.
    void PassedOver(LineKind, std::string_view, std::string_view) {}
    void Header(std::string_view, std::string_view, std::string_view name) {
        if (sections.empty()) {
            prefixLines = count;
            prefixBig = big.size();
            prefixKeys = std::move(keys);
        } else {
            Close();
        }
        keys.clear();
        Section& section = sections.emplace_back();
        section.name = name;
        section.first = static_cast<std::uint32_t>(count);
    }
    void Entry(std::string_view, std::string_view trimmed, std::size_t keyLen, const char* eq) {
        const char* s = trimmed.data();
        const std::size_t len = trimmed.size();
        const std::string_view key(s, keyLen);
        keys.push_back(KeyHash{HashFolded(key), Local()});
        const auto at = static_cast<std::size_t>(s - doc->base_);
        if (at <= kNone && keyLen <= kKeyMax && len <= kLineMax) {
            Store(Line{static_cast<std::uint32_t>(at),
                       kLoaded | static_cast<std::uint32_t>(keyLen) |
                           static_cast<std::uint32_t>(len) << kKeyBits});
        } else {
            Big(BigLine{.key = key,
                        .value = EntryValue(eq, s + len),
                        .text = {},
                        .origin = trimmed,
                        .entry = true});
        }
    }
    void Other(std::string_view, std::string_view trimmed) {
        const std::size_t len = trimmed.size();
        const auto at = static_cast<std::size_t>(trimmed.data() - doc->base_);
        if (at <= kNone && len <= kLenMask) {
            Store(Line{static_cast<std::uint32_t>(at), kOther | static_cast<std::uint32_t>(len)});
        } else {
            Big(BigLine{
                .key = {}, .value = {}, .text = trimmed, .origin = trimmed, .entry = false});
        }
    }
    // Ends the section being read, which lies wholly in this piece: its key index.
    void Close() {
        Section& s = sections.back();
        s.count = static_cast<std::uint32_t>(count - s.first);
        if (keys.empty()) return;
        NewKeyIndex(s, keys.size(), s.count);
        const std::size_t first = s.first;
        for (const KeyHash& k : keys) {
            InsertKeyWith(s, k.local, k.hash,
                          [&](std::uint32_t local) { return KeyOf(At(first + local)); });
        }
    }
    void Finish() {
        if (sections.empty()) {
            prefixLines = count;
            prefixBig = big.size();
            prefixKeys = std::move(keys);
        } else {
            Section& s = sections.back();
            s.count = static_cast<std::uint32_t>(count - s.first);
            tailKeys = std::move(keys);
        }
        keys = {};
    }
};

void DocumentStore::ParseInChunks(const char* begin, const char* end, std::size_t count) {
    // Cut after the first LF at or past each even share: the byte after an LF always
    // starts a line (CR LF, CR and LF each end one, and an LF is never inside a line).
    std::vector<Chunk> chunks;
    const auto size = static_cast<std::size_t>(end - begin);
    const char* from = begin;
    for (std::size_t i = 1; i <= count && from < end; ++i) {
        const char* to = end;
        if (i < count) {
            const char* share = std::max(from, begin + size / count * i);
            const auto* lf = static_cast<const char*>(
                std::memchr(share, '\n', static_cast<std::size_t>(end - share)));
            to = lf ? lf + 1 : end;
        }
        Chunk& chunk = chunks.emplace_back();
        chunk.doc = this;
        chunk.begin = from;
        chunk.end = to;
        from = to;
    }
    const std::size_t threads = FileThreads();
    RunOnThreads(chunks.size(), threads, [&](std::size_t i) {
        chunks[i].capacity = EstimateLines(chunks[i].begin, chunks[i].end);
    });
    std::size_t total = 0;
    for (const Chunk& chunk : chunks) total += chunk.capacity;
    // The table is sized once for all pieces, each filling its own stretch of it.
    lines_.reserve(total);
    AdviseHugePages(reinterpret_cast<char*>(lines_.data()), total * sizeof(Line));
    lines_.resize(total);
    for (std::size_t i = 0, at = 0; i < chunks.size(); at += chunks[i].capacity, ++i) {
        chunks[i].slice = lines_.data() + at;
    }
    RunOnThreads(chunks.size(), threads, [&](std::size_t i) {
        Chunk& chunk = chunks[i];
        ParseLines(chunk.begin, chunk.end, chunk, i > 0);
        chunk.Finish();
    });
    // A file without any header is read by the rule for such files, at once: rare in a
    // large file, and its lines before the first header are not a section's.
    const bool headers = std::any_of(chunks.begin(), chunks.end(),
                                     [](const Chunk& c) { return !c.sections.empty(); });
    if (!headers) {
        chunks.clear();
        lines_ = {};
        ParseLinesAtOnce(begin, end);
        return;
    }
    JoinChunks(chunks);
}

void DocumentStore::JoinChunks(std::vector<Chunk>& chunks) {
    bool spilled = false;
    for (const Chunk& chunk : chunks) spilled = spilled || !chunk.spill.empty();
    // A piece whose estimate fell short: the lines go to a new table. Else each piece's
    // lines move down in place, never past a line not yet moved.
    std::vector<Line> joined;
    if (spilled) {
        std::size_t all = 0;
        for (const Chunk& chunk : chunks) all += chunk.count;
        joined.reserve(all);
    }
    // The section still open, with its keys so far (local lines from its first line), and
    // those whose index waits for the table: sections that run across pieces.
    std::size_t open = npos;
    std::vector<KeyHash> openKeys;
    std::vector<std::pair<std::size_t, std::vector<KeyHash>>> waiting;
    std::size_t out = 0;
    for (Chunk& chunk : chunks) {
        // Before the file's first header, the lines of a piece belong to no section.
        const bool keepPrefix = open != npos;
        const std::size_t skip = keepPrefix ? 0 : chunk.prefixLines;
        const std::size_t skipBig = keepPrefix ? 0 : chunk.prefixBig;
        const std::size_t bigBase = big_.size();
        big_.insert(big_.end(), chunk.big.begin() + static_cast<std::ptrdiff_t>(skipBig),
                    chunk.big.end());
        const std::size_t moved = chunk.count - skip;
        if (spilled) {
            for (std::size_t i = skip; i < chunk.count; ++i) joined.push_back(chunk.At(i));
        } else if (moved > 0 && lines_.data() + out != chunk.slice + skip) {
            std::memmove(lines_.data() + out, chunk.slice + skip, moved * sizeof(Line));
        }
        Line* const lines = spilled ? joined.data() : lines_.data();
        for (const std::size_t i : chunk.bigLines) {
            if (i < skip) continue;
            Line& line = lines[out + i - skip];
            line.at = static_cast<std::uint32_t>(bigBase + line.at - skipBig);
        }
        if (keepPrefix) {
            Section& s = sections_[open];
            for (const KeyHash& k : chunk.prefixKeys) {
                openKeys.push_back(KeyHash{k.hash, s.count + k.local});
            }
            s.count += static_cast<std::uint32_t>(chunk.prefixLines);
        }
        if (!chunk.sections.empty()) {
            if (open != npos) waiting.emplace_back(open, std::move(openKeys));
            for (Section& s : chunk.sections) {
                s.first = static_cast<std::uint32_t>(out + s.first - skip);
                sections_.push_back(std::move(s));
            }
            open = sections_.size() - 1;
            openKeys = std::move(chunk.tailKeys);
        }
        out += moved;
        chunk = Chunk{};  // its side tables are copied: free them now
    }
    if (open != npos) waiting.emplace_back(open, std::move(openKeys));
    if (spilled) {
        lines_ = std::move(joined);
    } else {
        lines_.resize(out);
    }
    for (const auto& [section, keys] : waiting) CloseSection(section, keys);
}

}  // namespace langfile
