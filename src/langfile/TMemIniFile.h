#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "TextCodec.h"

// True when the file may not be written: its owner has no write bit, or the current user
// may not write it (also when running as root), or no file of that name exists.
bool FileIsReadOnly(const std::string& fileName);

// One language file in memory: ordered sections of stored lines, read once, written back whole.
class TMemIniFile {
public:
    explicit TMemIniFile(const std::string& fileName);  // Create
    ~TMemIniFile();
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSectionValues(const std::string& section) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void UpdateFile() const;
    const std::string& FileName() const;

    // Allocation-free access with the same rules, for callers that walk a whole document.
    // Returned views stay valid for the life of the document.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t SectionCount() const;
    std::string_view SectionName(std::size_t section) const;
    std::size_t LineCount(std::size_t section) const;
    // The text before the first "=" of a stored line; empty for a line without "=".
    std::string_view LineKey(std::size_t section, std::size_t line) const;
    // The last section whose name matches, or npos.
    std::size_t FindSection(std::string_view name) const;
    // What ReadString gives, or nothing where ReadString would give its default.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // How the file's bytes are shown as text, decided at load from the whole file.
    TextCodec Codec() const;
    // Whether the file began with a UTF-8 byte-order mark (kept aside and written back).
    bool HasByteOrderMark() const;
    // The file's bytes as read, without the byte-order mark; empty for no file. For tools
    // that read each file once: ScanLanguageFile(doc.Bytes(), ...) gives line by line what
    // the document made of it.
    std::string_view Bytes() const;

private:
    // A stored line in 16 bytes. `text` points into the file's buffer or into `edits_`;
    // `a` and `b` are read according to the kind kept in the two top bits of `b`.
    struct Line {
        const char* text;
        std::uint32_t a;
        std::uint32_t b;
    };
    // A line too long for the compact form (a gigabyte or more).
    struct BigLine {
        std::string_view key;
        std::string_view value;
        std::string_view text;
        bool entry;
    };
    struct Section {
        std::string_view name;
        std::uint32_t first = 0;  // its lines as read: lines_[first, first + count)
        std::uint32_t count = 0;
        std::vector<std::uint32_t> added;  // then lines appended by WriteString (into added_)
        // Key index: open addressing over folded keys; 0 = free, else the local line + 1 in
        // the low bits and, in the bits of tagMask above them, bits of the key's hash, so
        // that a probe compares the key of another line only when those bits agree.
        std::unique_ptr<std::uint32_t[]> keySlots;
        std::uint32_t mask = 0;
        std::uint32_t used = 0;
        std::uint32_t tagMask = 0;
    };
    // A key's hash and its local line, noted while reading a section's lines.
    struct KeyHash {
        std::uint64_t hash;
        std::uint32_t local;
    };

    struct Loader;
    void Parse(const char* begin, const char* end);
    void CloseSection(std::size_t section, const std::vector<KeyHash>& keys);
    void BuildSectionIndex();
    static void NewKeyIndex(Section& s, std::size_t keys, std::size_t lines);
    void IndexSection(std::size_t section);
    void IndexSectionName(std::size_t section);
    std::uint32_t FindKey(const Section& s, std::string_view key, std::uint64_t hash) const;
    void InsertKey(Section& s, std::uint32_t local, std::uint64_t hash);
    const Line& LineAt(const Section& s, std::uint32_t local) const;
    Line& LineAt(Section& s, std::uint32_t local);
    Line MakeStoredLine(const char* text, std::size_t keyLen, std::size_t valueLen);
    bool IsEntry(const Line& line) const;
    std::string_view KeyOf(const Line& line) const;
    std::string_view ValueOf(const Line& line) const;
    void AppendStored(std::string& out, const Line& line) const;
    std::size_t StoredSize(const Line& line) const;
    std::string BuildText() const;

    std::string fileName_;
    std::unique_ptr<char[]> bytes_;  // the file as read, BOM included
    std::size_t size_ = 0;
    bool bom_ = false;
    std::vector<Line> lines_;  // lines as read, section after section
    std::deque<Line> added_;   // lines appended later (a deque: nothing moves)
    std::vector<BigLine> big_;
    std::deque<std::string> edits_;  // text of lines and names written later; never moves
    std::vector<Section> sections_;
    std::unique_ptr<std::uint32_t[]> sectionSlots_;  // folded name -> last section + 1
    std::uint32_t sectionMask_ = 0;
    std::uint32_t sectionUsed_ = 0;
    // The section found last: callers look up many keys of one section in a row. Still the
    // last of its name after any WriteString, which appends only names that match nothing.
    mutable std::atomic<std::size_t> lastSection_{npos};
    mutable std::optional<TextCodec> codec_;
};
