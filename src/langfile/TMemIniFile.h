#pragma once

#include <cstddef>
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

private:
    // Representation chosen by the implementation (one buffer of the file's bytes,
    // lines referring into it, case-folded hash indexes).
};
