// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#ifndef LANGFILE_INTERNALS
#error "internal to langfile: other layers include its public headers"
#endif

// The loaded state of one language file document, behind TMemIniFile: its name, the file's
// bytes, its stored lines packed 8 bytes each, and the hash indexes by section name and key.
// Internal to the langfile library: only its own .cpp files include this header, so the
// layers above never compile the layout. The look-ups run once per cell of the comparison
// table and are defined here, in line, so that TMemIniFile's forwarding costs one load.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FileIO.h"
#include "langfile/FileEncoding.h"
#include "langfile/LineScan.h"
#include "langfile/TextCodec.h"
#include "langfile/TextScan.h"

namespace langfile {

class DocumentStore {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Takes over `size` bytes of a whole file (null for no file), byte-order mark included,
    // and reads its lines. `disk` is the identity of the file the bytes came from, nothing
    // for bytes that came from no file. UTF-16 text is read in its UTF-8 form (Utf16.h) and
    // saved back as UTF-16. Throws EFOpenError for UTF-32 text (its byte-order mark),
    // naming `fileName`.
    DocumentStore(std::string fileName, std::unique_ptr<char[]> bytes, std::size_t size,
                  std::optional<FileIdentity> disk = std::nullopt);
    // Reads the lines of `text`, which another document holds (its Bytes()) and which
    // outlive this one: no byte-order mark, no UTF-16, nothing copied. For reading only.
    struct Borrowed {};
    DocumentStore(std::string fileName, std::string_view text, Borrowed);
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    const std::string& FileName() const { return fileName_; }
    // The file last read or written under FileName, as it was then.
    const std::optional<FileIdentity>& Disk() const { return disk_; }
    void SetDisk(const FileIdentity& disk) { disk_ = disk; }
    bool HasByteOrderMark() const { return bom_; }
    FileEncoding Encoding() const { return encoding_; }
    bool Sectionless() const { return !sections_.empty() && sections_[0].headerless; }
    std::string_view Bytes() const;

    std::size_t SectionCount() const { return sections_.size(); }
    std::string_view SectionName(std::size_t section) const;
    std::size_t LineCount(std::size_t section) const;
    std::string_view LineKey(std::size_t section, std::size_t line) const;
    std::optional<std::string_view> LineValue(std::size_t section, std::size_t line) const;
    // A stored line as written back: "key=value" for an entry, else its text. Precondition:
    // line < LineCount(section).
    std::string StoredLine(std::size_t section, std::size_t line) const;
    std::size_t FindSection(std::string_view name) const;
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // An entry the section lacks goes after the entry `after` when the section has one
    // (TMemIniFile::WriteStringAfter); else, and for every other case, as WriteString.
    void WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::optional<std::string_view> after = std::nullopt);
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);
    // The bytes a save writes: views of the file's own bytes where nothing changed (the
    // whole buffer when nothing changed at all in an 8-bit file), the new text in between.
    // A UTF-16 file's are its UTF-8 form's, turned back into UTF-16 with its mark.
    OutputBytes Output() const;
    std::string Text() const;

private:
    // A stored line in 8 bytes: where it is and how long. `at` and `len` are read according
    // to the kind kept in the two top bits of `len`:
    //   kLoaded  entry as read: at = offset in the file's buffer; len = key length in the
    //            low kKeyBits bits, line length above them
    //   kOther   line without "=" as read: at = offset; len = length
    //   kBig     at = index into big_: lines written later, and lines too long (or too far
    //            into a file of more than 4 GB) for the compact form
    struct Line {
        std::uint32_t at;
        std::uint32_t len;
    };
    static constexpr std::uint32_t kKindMask = 3u << 30;
    static constexpr std::uint32_t kLoaded = 0u << 30;
    static constexpr std::uint32_t kOther = 1u << 30;
    static constexpr std::uint32_t kBig = 3u << 30;
    static constexpr std::uint32_t kLenMask = ~kKindMask;
    static constexpr int kKeyBits = 10;
    static constexpr std::uint32_t kKeyMax = (1u << kKeyBits) - 1;
    static constexpr std::uint32_t kLineMax = kLenMask >> kKeyBits;
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // A line written later, or one too long or too far for the compact form.
    struct BigLine {
        std::string_view key;
        std::string_view value;
        std::string_view text;
        // A line read from the file: its trimmed text there (where a save finds its bytes)
        // and, once edited, its form as read, so that its loaded value brings it back.
        std::string_view origin;
        Line loaded{0, 0};
        bool entry;
        bool edited = false;  // written anew by a save
    };
    struct Section {
        std::string_view name;
        bool created = false;     // by WriteString: no header in the file
        bool headerless = false;  // a file without headers: holds its lines from the first
        std::uint32_t first = 0;  // its lines as read: lines_[first, first + count)
        std::uint32_t count = 0;
        std::vector<std::uint32_t> added;  // then lines appended by WriteString (into added_)
        // Per line of `added`: the trimmed text of the line read from the file that it
        // follows in a save, or null for the section's insertion point. Lines that follow
        // one line read are consecutive in `added`, and null ones come last.
        std::vector<const char*> addedAfter;
        // Key index: open addressing over folded keys, at most three quarters full; 0 =
        // free, else the local line + 1 in the low bits and, in the bits of tagMask above
        // them, bits of the key's hash, so that a probe compares the key of another line
        // only when those bits agree.
        std::unique_ptr<std::uint32_t[]> keySlots;
        std::uint32_t slotCount = 0;
        std::uint32_t used = 0;
        std::uint32_t tagMask = 0;
    };
    // A key's hash and its local line, noted while reading a section's lines.
    struct KeyHash {
        std::uint64_t hash;
        std::uint32_t local;
    };

    struct Loader;
    struct Chunk;
    void Parse(const char* begin, const char* end);
    void ParseLinesAtOnce(const char* begin, const char* end);
    // The same lines as ParseLinesAtOnce, read in `chunks` pieces split at line ends, on
    // as many threads as the cores allow, and joined.
    void ParseInChunks(const char* begin, const char* end, std::size_t chunks);
    void JoinChunks(std::vector<Chunk>& chunks);
    void CloseSection(std::size_t section, const std::vector<KeyHash>& keys);
    void BuildSectionIndex();
    static void NewKeyIndex(Section& s, std::size_t keys, std::size_t lines);
    void IndexSection(std::size_t section);
    void IndexSectionName(std::size_t section);
    std::uint32_t FindKey(const Section& s, std::string_view key, std::uint64_t hash) const;
    void InsertKey(Section& s, std::uint32_t local, std::uint64_t hash);
    // InsertKey with the key of a local line given by keyAt(local).
    template <class KeyAt>
    static void InsertKeyWith(Section& s, std::uint32_t local, std::uint64_t hash, KeyAt keyAt);
    const Line& LineAt(const Section& s, std::uint32_t local) const;
    Line& LineAt(Section& s, std::uint32_t local);
    Line MakeStoredLine(const char* text, std::size_t keyLen, std::size_t valueLen);
    Line BigStoredLine(BigLine big);
    const char* Text(const Line& line) const { return base_ + line.at; }
    bool IsEntry(const Line& line) const;
    std::string_view KeyOf(const Line& line) const;
    std::string_view ValueOf(const Line& line) const;
    void AppendStored(std::string& out, const Line& line) const;
    std::size_t StoredSize(const Line& line) const;
    // Where a line read from the file stands in the buffer (the trimmed text it was read
    // from); null data for a line that WriteString appended.
    std::string_view Origin(const Line& line) const;
    // Where WriteString puts a line the section lacks (DocumentStore.cpp).
    std::pair<std::size_t, const char*> PlaceOfAdded(const Section& s,
                                                     std::optional<std::string_view> after) const;
    struct RawLine {
        std::size_t begin;    // first byte of the line
        std::size_t content;  // its line end (or the end of the bytes)
        std::size_t next;     // first byte after its line end
    };
    RawLine RawAround(const char* inside) const;
    std::size_t InsertionPoint(const Section& s) const;
    std::size_t SectionEnd(std::size_t section) const;
    std::string_view LineEndOfMost() const;
    std::string RewriteAsNew() const;
    OutputBytes Utf8Output() const;
    void RemoveLoadedLines(std::size_t section, std::uint32_t from, std::uint32_t count);

    std::string fileName_;
    std::optional<FileIdentity> disk_;
    std::unique_ptr<char[]> bytes_;  // the file as read, BOM included; UTF-16 as UTF-8
    const char* base_ = nullptr;     // bytes_, or the bytes a borrowing document reads
    std::size_t size_ = 0;
    bool bom_ = false;
    FileEncoding encoding_ = FileEncoding::Bytes;
    std::string odd_;          // UTF-16: an odd last byte of the file, which no unit holds
    std::vector<Line> lines_;  // lines as read, section after section
    std::deque<Line> added_;   // lines appended later (a deque: nothing moves)
    std::vector<BigLine> big_;
    std::deque<std::string> edits_;  // text of lines and names written later; never moves
    // Byte ranges of the file that lines or sections removed from the document held.
    std::vector<std::pair<std::size_t, std::size_t>> removed_;
    bool changed_ = false;  // anything written, deleted or erased since loading
    std::vector<Section> sections_;
    std::unique_ptr<std::uint32_t[]> sectionSlots_;  // folded name -> last section + 1
    std::uint32_t sectionMask_ = 0;
    std::uint32_t sectionUsed_ = 0;
    // The section found last: callers look up many keys of one section in a row. Still the
    // last of its name after any WriteString, which appends only names that match nothing.
    mutable std::atomic<std::size_t> lastSection_{npos};
};

// The lines [begin, end) stores, estimated with a few per cent to spare.
std::size_t EstimateLines(const char* begin, const char* end);
// How many pieces a file of `bytes` bytes (its byte-order mark left out) is parsed in: one
// below a few megabytes or on one core, else a few per core.
std::size_t ParseChunkCount(std::size_t bytes);
// For tests: pieces of about `bytes` bytes whatever the file's size (0: as usual).
void SetParseChunkBytes(std::size_t bytes);

// ---------------------------------------------------------------------------------------
// The look-ups, in line.

inline const DocumentStore::Line& DocumentStore::LineAt(const Section& s,
                                                        std::uint32_t local) const {
    return local < s.count ? lines_[s.first + local] : added_[s.added[local - s.count]];
}

inline DocumentStore::Line& DocumentStore::LineAt(Section& s, std::uint32_t local) {
    return local < s.count ? lines_[s.first + local] : added_[s.added[local - s.count]];
}

inline bool DocumentStore::IsEntry(const Line& line) const {
    switch (line.len & kKindMask) {
        case kOther:
            return false;
        case kBig:
            return big_[line.at].entry;
        default:
            return true;
    }
}

inline std::string_view DocumentStore::KeyOf(const Line& line) const {
    switch (line.len & kKindMask) {
        case kLoaded:
            return {Text(line), line.len & kKeyMax};
        case kBig:
            return big_[line.at].key;
        default:
            return {};
    }
}

inline std::string_view DocumentStore::ValueOf(const Line& line) const {
    switch (line.len & kKindMask) {
        case kLoaded: {
            // The value is what follows the "=" after the key, less its leading blanks;
            // the line's end is already trimmed.
            const char* text = Text(line);
            const char* eq = text + (line.len & kKeyMax);
            while (*eq != '=') ++eq;
            return EntryValue(eq, text + ((line.len & kLenMask) >> kKeyBits));
        }
        case kBig:
            return big_[line.at].value;
        default:
            return {};
    }
}

// The slot a hash starts probing at: the hash's low half scaled to the table's size.
inline std::uint32_t FirstSlot(std::uint64_t hash, std::uint32_t slotCount) {
    return static_cast<std::uint32_t>((hash & 0xFFFFFFFFu) * slotCount >> 32);
}

inline std::uint32_t DocumentStore::FindKey(const Section& s, std::string_view key,
                                            std::uint64_t hash) const {
    if (!s.keySlots) return kNone;
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32) & s.tagMask;
    std::uint32_t pos = FirstSlot(hash, s.slotCount);
    for (;;) {
        const std::uint32_t slot = s.keySlots[pos];
        if (slot == 0) return kNone;
        if ((slot & s.tagMask) == tag) {
            const std::uint32_t local = (slot & ~s.tagMask) - 1;
            if (EqualFolded(KeyOf(LineAt(s, local)), key)) return local;
        }
        if (++pos == s.slotCount) pos = 0;
    }
}

template <class KeyAt>
void DocumentStore::InsertKeyWith(Section& s, std::uint32_t local, std::uint64_t hash,
                                  KeyAt keyAt) {
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32) & s.tagMask;
    std::uint32_t pos = FirstSlot(hash, s.slotCount);
    for (;;) {
        const std::uint32_t slot = s.keySlots[pos];
        if (slot == 0) {
            s.keySlots[pos] = (local + 1) | tag;
            ++s.used;
            return;
        }
        if ((slot & s.tagMask) == tag &&
            EqualFolded(keyAt((slot & ~s.tagMask) - 1), keyAt(local))) {
            s.keySlots[pos] = (local + 1) | tag;  // the later line wins
            return;
        }
        if (++pos == s.slotCount) pos = 0;
    }
}

inline std::string_view DocumentStore::SectionName(std::size_t section) const {
    return section < sections_.size() ? sections_[section].name : std::string_view();
}

inline std::size_t DocumentStore::LineCount(std::size_t section) const {
    if (section >= sections_.size()) return 0;
    return sections_[section].count + sections_[section].added.size();
}

inline std::string_view DocumentStore::LineKey(std::size_t section, std::size_t line) const {
    if (line >= LineCount(section)) return {};
    return KeyOf(LineAt(sections_[section], static_cast<std::uint32_t>(line)));
}

inline std::optional<std::string_view> DocumentStore::LineValue(std::size_t section,
                                                                std::size_t line) const {
    if (line >= LineCount(section)) return std::nullopt;
    const Line& stored = LineAt(sections_[section], static_cast<std::uint32_t>(line));
    if (!IsEntry(stored)) return std::nullopt;
    return ValueOf(stored);
}

inline std::size_t DocumentStore::FindSection(std::string_view name) const {
    const std::size_t last = lastSection_.load(std::memory_order_relaxed);
    if (last < sections_.size() && EqualFolded(sections_[last].name, name)) return last;
    if (!sectionSlots_) return npos;
    std::uint32_t pos = static_cast<std::uint32_t>(HashFolded(name)) & sectionMask_;
    for (;;) {
        const std::uint32_t slot = sectionSlots_[pos];
        if (slot == 0) return npos;
        if (EqualFolded(sections_[slot - 1].name, name)) {
            lastSection_.store(slot - 1, std::memory_order_relaxed);
            return slot - 1;
        }
        pos = (pos + 1) & sectionMask_;
    }
}

inline std::optional<std::string_view> DocumentStore::FindValue(std::string_view section,
                                                                std::string_view key) const {
    const std::size_t si = FindSection(section);
    if (si == npos) return std::nullopt;
    const Section& s = sections_[si];
    const std::uint32_t local = FindKey(s, key, HashFolded(key));
    if (local == kNone) return std::nullopt;
    return ValueOf(LineAt(s, local));
}

}  // namespace langfile
