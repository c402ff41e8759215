// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "DocumentStore.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "Errors.h"
#include "Utf16.h"

namespace langfile {
namespace {

// Slots that keep `n` keys at most three quarters full.
std::uint32_t KeyTableSize(std::size_t n) { return static_cast<std::uint32_t>(n + n / 3 + 1); }

// Smallest power of two that keeps `n` section names at most two thirds full.
std::uint32_t TableSize(std::size_t n) {
    std::size_t want = n + n / 2 + 1;
    std::size_t size = 4;
    while (size < want) size *= 2;
    return static_cast<std::uint32_t>(size);
}

}  // namespace

// The lines [begin, end) stores (neither blank, comment nor header), estimated from evenly
// spaced samples of its bytes with a few per cent to spare; about exact for a small file.
std::size_t EstimateLines(const char* begin, const char* end) {
    constexpr std::size_t kSample = 8192;
    constexpr std::size_t kSamples = 16;
    constexpr std::size_t kSampled = kSample * kSamples;
    const auto size = static_cast<std::size_t>(end - begin);
    const auto count = [](const char* p, std::size_t n) {
        std::size_t stored = 0;
        bool lineStart = true;  // only blanks since the last line end
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\n' || c == '\r') {
                lineStart = true;
            } else if (lineStart && static_cast<unsigned char>(c) > 0x20) {
                lineStart = false;
                stored += c != ';' && c != '[';
            }
        }
        return stored;
    };
    if (size <= kSampled) return count(begin, size) + 1;
    std::size_t lines = 0;
    const std::size_t step = (size - kSample) / (kSamples - 1);
    for (std::size_t i = 0; i < kSamples; ++i) lines += count(begin + i * step, kSample);
    const std::size_t estimate = size / kSampled * lines + size % kSampled * lines / kSampled;
    return estimate + estimate / 16 + 16;
}

DocumentStore::DocumentStore(std::string fileName, std::unique_ptr<char[]> bytes, std::size_t size,
                             std::optional<FileIdentity> disk)
    : fileName_(std::move(fileName)),
      disk_(disk),
      bytes_(std::move(bytes)),
      base_(bytes_.get()),
      size_(bytes_ ? size : 0) {
    const auto* u = reinterpret_cast<const unsigned char*>(bytes_.get());
    if (size_ >= 4 && ((u[0] == 0xFF && u[1] == 0xFE && u[2] == 0 && u[3] == 0) ||
                       (u[0] == 0 && u[1] == 0 && u[2] == 0xFE && u[3] == 0xFF))) {
        throw EFOpenError("Cannot open file " + fileName_ +
                          ": it is a UTF-32 text file, not an 8-bit language file");
    }
    if (size_ == 0) return;
    encoding_ = DetectFileEncoding(std::string_view(bytes_.get(), size_));
    if (IsUtf16(encoding_)) {
        // The text is parsed in its UTF-8 form, which a save turns back into the file's
        // own units; an odd last byte is no unit and waits aside for the save.
        const std::size_t mark = WideMark(encoding_).size();
        if ((size_ - mark) % 2 != 0) odd_ = std::string(1, bytes_[size_ - 1]);
        Utf8Form form = Utf8FromUtf16(std::move(bytes_), mark, size_ - mark - odd_.size(),
                                      IsBigEndian(encoding_));
        bytes_ = std::move(form.bytes);
        base_ = bytes_.get();
        size_ = form.size;
        Parse(base_, base_ + size_);
        return;
    }
    std::size_t start = 0;
    if (size_ >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        bom_ = true;
        start = 3;
    }
    Parse(base_ + start, base_ + size_);
}

DocumentStore::DocumentStore(std::string fileName, std::string_view text, Borrowed)
    : fileName_(std::move(fileName)), base_(text.data()), size_(text.size()) {
    if (size_ != 0) Parse(base_, base_ + size_);
}

DocumentStore::~DocumentStore() = default;

// The document's side of ParseLines: stores each section's lines as the parser reports them
// and hashes each key while its bytes are at hand, so that the section's key index is sized
// once and filled without reading the keys again.
struct DocumentStore::Loader {
    explicit Loader(DocumentStore& d) : doc(d) {}
    DocumentStore& doc;
    const char* begin = nullptr;  // the bytes being read
    const char* end = nullptr;
    std::size_t current = npos;
    std::uint32_t count = 0;    // lines of the current section so far
    std::vector<KeyHash> keys;  // its entries' keys; reused from section to section

    // Lines before the first header are kept as the lines of a section without a name
    // until a header shows that the file has sections (HeaderlessLine).
    void PassedOver(LineKind kind, std::string_view line, std::string_view trimmed) {
        if (kind != LineKind::BeforeFirstHeader) return;
        const HeaderlessLine split = SplitHeaderless(trimmed);
        if (split.eq) {
            Entry(line, trimmed, split.keyLength, split.eq);
        } else {
            Other(line, trimmed);
        }
    }
    void Header(std::string_view, std::string_view, std::string_view name) {
        if (current == npos) Discard();
        Close();
        Section& section = doc.sections_.emplace_back();
        section.name = name;
        section.first = static_cast<std::uint32_t>(doc.lines_.size());
        current = doc.sections_.size() - 1;
    }
    void Entry(std::string_view, std::string_view trimmed, std::size_t keyLen, const char* eq) {
        const char* s = trimmed.data();
        const std::size_t len = trimmed.size();
        const std::string_view key(s, keyLen);
        keys.push_back(KeyHash{HashFolded(key), count++});
        Room(s);
        const auto at = static_cast<std::size_t>(s - doc.base_);
        if (at <= kNone && keyLen <= kKeyMax && len <= kLineMax) {
            doc.lines_.push_back(Line{static_cast<std::uint32_t>(at),
                                      kLoaded | static_cast<std::uint32_t>(keyLen) |
                                          static_cast<std::uint32_t>(len) << kKeyBits});
        } else {
            doc.lines_.push_back(doc.BigStoredLine(BigLine{.key = key,
                                                           .value = EntryValue(eq, s + len),
                                                           .text = {},
                                                           .origin = trimmed,
                                                           .entry = true}));
        }
    }
    void Other(std::string_view, std::string_view trimmed) {
        const std::size_t len = trimmed.size();
        ++count;
        Room(trimmed.data());
        const auto at = static_cast<std::size_t>(trimmed.data() - doc.base_);
        if (at <= kNone && len <= kLenMask) {
            doc.lines_.push_back(
                Line{static_cast<std::uint32_t>(at), kOther | static_cast<std::uint32_t>(len)});
        } else {
            doc.lines_.push_back(doc.BigStoredLine(BigLine{
                .key = {}, .value = {}, .text = trimmed, .origin = trimmed, .entry = false}));
        }
    }
    // Called before each stored line: when the table is full, makes room for the lines
    // still to come, estimated from the lines per byte so far.
    void Room(const char* at) {
        std::vector<Line>& lines = doc.lines_;
        if (lines.size() < lines.capacity()) return;
        const auto done = static_cast<std::size_t>(at - begin) + 1;
        const auto rest = static_cast<std::size_t>(end - at);
        const std::size_t more = rest / done * lines.size() + rest % done * lines.size() / done;
        lines.reserve(lines.size() + more + more / 16 + 64);
    }
    // The lines before the first header of a file that has one: in no section.
    void Discard() {
        doc.lines_.clear();
        doc.big_.clear();
        count = 0;
        keys.clear();
    }
    // After the last line: a file without any header but with an entry is one section
    // without a name.
    void Finish() {
        if (current == npos) {
            if (keys.empty()) {
                Discard();
                return;
            }
            Section& section = doc.sections_.emplace_back();
            section.name = {};  // no header: no bytes of the file name it
            section.headerless = true;
            current = 0;
        }
        Close();
    }
    void Close() {
        if (current == npos) return;
        doc.sections_[current].count = count;
        doc.CloseSection(current, keys);
        count = 0;
        keys.clear();
    }
};

void DocumentStore::Parse(const char* begin, const char* end) {
    const std::size_t chunks = ParseChunkCount(static_cast<std::size_t>(end - begin));
    if (chunks > 1) {
        ParseInChunks(begin, end, chunks);
    } else {
        ParseLinesAtOnce(begin, end);
    }
    // Only an estimate far off (a file whose lines differ much from its samples) is worth
    // the copy.
    if (lines_.capacity() - lines_.size() > lines_.size() / 4) lines_.shrink_to_fit();
    BuildSectionIndex();
}

void DocumentStore::ParseLinesAtOnce(const char* begin, const char* end) {
    // The line table is sized once from an estimate, so that it is neither copied to grow
    // nor trimmed afterwards: a copy of it would raise the peak of loading by its size.
    lines_.reserve(EstimateLines(begin, end));
    Loader loader(*this);
    loader.begin = begin;
    loader.end = end;
    ParseLines(begin, end, loader);
    loader.Finish();
}

void DocumentStore::CloseSection(std::size_t section, const std::vector<KeyHash>& keys) {
    if (keys.empty()) return;
    Section& s = sections_[section];
    NewKeyIndex(s, keys.size(), s.count);
    for (const KeyHash& k : keys) InsertKey(s, k.local, k.hash);
}

// An empty key index with room for `keys` keys of lines numbered below `lines`.
void DocumentStore::NewKeyIndex(Section& s, std::size_t keys, std::size_t lines) {
    s.slotCount = KeyTableSize(keys);
    s.keySlots = std::make_unique<std::uint32_t[]>(s.slotCount);
    s.used = 0;
    const int lineBits = std::bit_width(lines);  // holds every local line + 1
    s.tagMask = lineBits >= 32 ? 0u : ~std::uint32_t{0} << lineBits;
}

// Rebuilds a section's key index for its present lines, with room to grow.
void DocumentStore::IndexSection(std::size_t section) {
    Section& s = sections_[section];
    const std::uint32_t total = s.count + static_cast<std::uint32_t>(s.added.size());
    NewKeyIndex(s, std::size_t{s.used} * 2 + 1, std::size_t{total} * 2);
    for (std::uint32_t i = 0; i < total; ++i) {
        const Line& line = LineAt(s, i);
        if (IsEntry(line)) InsertKey(s, i, HashFolded(KeyOf(line)));
    }
}

void DocumentStore::InsertKey(Section& s, std::uint32_t local, std::uint64_t hash) {
    InsertKeyWith(s, local, hash, [&](std::uint32_t i) { return KeyOf(LineAt(s, i)); });
}

void DocumentStore::BuildSectionIndex() {
    sectionMask_ = TableSize(sections_.size()) - 1;
    sectionSlots_ = std::make_unique<std::uint32_t[]>(std::size_t{sectionMask_} + 1);
    sectionUsed_ = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) IndexSectionName(i);
}

void DocumentStore::IndexSectionName(std::size_t section) {
    if ((std::size_t{sectionUsed_} + 1) * 3 > (std::size_t{sectionMask_} + 1) * 2) {
        // Grow: rebuilding inserts every section again, the new one included.
        sectionMask_ = TableSize(std::size_t{sectionUsed_} * 2 + 2) - 1;
        sectionSlots_ = std::make_unique<std::uint32_t[]>(std::size_t{sectionMask_} + 1);
        sectionUsed_ = 0;
        for (std::size_t i = 0; i < section; ++i) IndexSectionName(i);
    }
    const std::string_view name = sections_[section].name;
    std::uint32_t pos = static_cast<std::uint32_t>(HashFolded(name)) & sectionMask_;
    for (;;) {
        std::uint32_t slot = sectionSlots_[pos];
        if (slot == 0) {
            sectionSlots_[pos] = static_cast<std::uint32_t>(section + 1);
            ++sectionUsed_;
            return;
        }
        if (EqualFolded(sections_[slot - 1].name, name)) {
            sectionSlots_[pos] = static_cast<std::uint32_t>(section + 1);
            return;
        }
        pos = (pos + 1) & sectionMask_;
    }
}

std::size_t DocumentStore::StoredSize(const Line& line) const {
    switch (line.len & kKindMask) {
        case kOther:
            return line.len & kLenMask;
        case kBig:
            if (!big_[line.at].entry) return big_[line.at].text.size();
            [[fallthrough]];
        default:
            return KeyOf(line).size() + 1 + ValueOf(line).size();
    }
}

void DocumentStore::AppendStored(std::string& out, const Line& line) const {
    if (!IsEntry(line)) {
        if ((line.len & kKindMask) == kBig) {
            out.append(big_[line.at].text);
        } else {
            out.append(Text(line), line.len & kLenMask);
        }
        return;
    }
    out.append(KeyOf(line));
    out.push_back('=');
    out.append(ValueOf(line));
}

DocumentStore::Line DocumentStore::BigStoredLine(BigLine big) {
    big_.push_back(big);
    return Line{static_cast<std::uint32_t>(big_.size() - 1), kBig};
}

DocumentStore::Line DocumentStore::MakeStoredLine(const char* text, std::size_t keyLen,
                                                  std::size_t valueLen) {
    return BigStoredLine(BigLine{.key = std::string_view(text, keyLen),
                                 .value = std::string_view(text + keyLen + 1, valueLen),
                                 .text = {},
                                 .origin = {},
                                 .entry = true,
                                 .edited = true});
}

std::string DocumentStore::StoredLine(std::size_t section, std::size_t line) const {
    const Line& stored = LineAt(sections_[section], static_cast<std::uint32_t>(line));
    std::string out;
    out.reserve(StoredSize(stored));
    AppendStored(out, stored);
    return out;
}

void DocumentStore::WriteString(std::string_view section, std::string_view key,
                                std::string_view value, std::optional<std::string_view> after) {
    changed_ = true;
    std::size_t si = FindSection(section);
    if (si == npos) {
        const std::string& name = edits_.emplace_back(section);
        Section& s = sections_.emplace_back();
        s.name = name;
        s.created = true;
        si = sections_.size() - 1;
        IndexSectionName(si);
    }
    Section& s = sections_[si];
    const std::uint64_t hash = HashFolded(key);
    const std::uint32_t found = FindKey(s, key, hash);
    if (found != kNone) {
        Line& current = LineAt(s, found);
        const bool edited = (current.len & kKindMask) == kBig && big_[current.at].edited;
        if (found < s.count) {
            // A line read from the file given its value as read goes back to its bytes as
            // read, so undoing an edit saves what the file held.
            const Line loaded = edited ? big_[current.at].loaded : current;
            if (ValueOf(loaded) == value) {
                current = loaded;
                return;
            }
        }
        // The key keeps the spelling the line has; only the value changes.
        std::string& text = edits_.emplace_back();
        const std::string_view lineKey = KeyOf(current);
        text.reserve(lineKey.size() + 1 + value.size());
        text.append(lineKey).append(1, '=').append(value);
        Line line = MakeStoredLine(text.data(), lineKey.size(), value.size());
        if (found < s.count) {
            BigLine& big = big_[line.at];
            big.origin = Origin(current);
            big.loaded = edited ? big_[current.at].loaded : current;
        }
        current = line;  // same key up to case: the index stays as it is
        return;
    }
    std::string& text = edits_.emplace_back();
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append(1, '=').append(value);
    // The stored line's key is what precedes its first "=", which differs from the key
    // given only when that key itself holds an "=" (and so can match no stored key).
    const std::size_t keyLen = text.find('=');
    const Line line = MakeStoredLine(text.data(), keyLen, text.size() - keyLen - 1);
    added_.push_back(line);
    const auto [place, follows] = PlaceOfAdded(s, after);
    s.added.insert(s.added.begin() + place, static_cast<std::uint32_t>(added_.size() - 1));
    s.addedAfter.insert(s.addedAfter.begin() + place, follows);
    const std::uint32_t local = s.count + static_cast<std::uint32_t>(place);
    if (place + 1 != s.added.size() || !s.keySlots ||
        (std::size_t{s.used} + 1) * 4 > std::size_t{s.slotCount} * 3 ||
        ((local + 1) & s.tagMask) != 0) {
        // A line placed before others moves theirs, so the whole index is built again.
        IndexSection(si);  // more keys, or a line number that reaches into the tag bits
    } else {
        InsertKey(s, local, keyLen == key.size() ? hash : HashFolded(KeyOf(line)));
    }
}

// Where a line added to `s` goes in its `added` lines, and which line read from the file it
// follows in a save. After the entry `after`: right after it when it was added too (and so
// after the same line read); as the first of the lines that follow it when it was read.
// Without `after`, or when `s` has no such entry: last, at the section's insertion point.
std::pair<std::size_t, const char*> DocumentStore::PlaceOfAdded(
    const Section& s, std::optional<std::string_view> after) const {
    const std::size_t end = s.added.size();
    const std::uint32_t found = after ? FindKey(s, *after, HashFolded(*after)) : kNone;
    if (found == kNone) return {end, nullptr};
    if (found >= s.count) {
        const std::size_t at = found - s.count;
        return {at + 1, s.addedAfter[at]};
    }
    const char* const follows = Origin(lines_[s.first + found]).data();
    const auto group = std::find(s.addedAfter.begin(), s.addedAfter.end(), follows);
    if (group != s.addedAfter.end())
        return {static_cast<std::size_t>(group - s.addedAfter.begin()), follows};
    const auto last = std::find(s.addedAfter.begin(), s.addedAfter.end(), nullptr);
    return {static_cast<std::size_t>(last - s.addedAfter.begin()), follows};
}

std::string_view DocumentStore::Bytes() const {
    const std::size_t start = bom_ ? 3 : 0;
    return size_ > start ? std::string_view(base_ + start, size_ - start) : std::string_view();
}

}  // namespace langfile
