#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/TextCodec.h"

// Tells whether the upper-cased form of a cell contains an upper-cased search text, exactly as
// DecodeText(codec, bytes).toUpper().contains(text.toUpper()) does, but on the cell's bytes
// without building a QString per cell. Upper-casing maps each character on its own, so the
// upper-case form of each character met is computed once (with QString::toUpper) and kept.
class UpperCaseSearch {
public:
    explicit UpperCaseSearch(const QString& text);
    ~UpperCaseSearch();
    UpperCaseSearch(const UpperCaseSearch&) = delete;
    UpperCaseSearch& operator=(const UpperCaseSearch&) = delete;

    const QString& UpperText() const { return upper_; }
    bool HasLineBreak() const { return lineBreak_; }

    bool Matches(TextCodec codec, std::string_view bytes) { return Matches(codec, &bytes, 1); }
    // The cell whose bytes are the parts one after the other, each on character boundaries.
    bool Matches(TextCodec codec, const std::string_view* parts, int count);
    bool Matches(const QString& cell) const { return cell.toUpper().contains(upper_); }

private:
    struct Upper {
        char16_t unit[3];
        std::uint8_t size;  // 0xFF: not computed yet
    };

    const Upper& UpperOf(char32_t c);
    const Upper& ComputeUpper(char32_t c);
    bool MatchesDecoded(TextCodec codec, const std::string_view* parts, int count) const;
    // The next character of bytes at p, moving p past it; false for bytes the codec does not
    // decode one to one (then the QString path decides).
    bool Next(TextCodec codec, const unsigned char*& p, const unsigned char* end, char32_t& c);

    QString upper_;
    bool lineBreak_ = false;
    std::u16string needle_;
    std::vector<std::size_t> fail_;
    std::array<bool, 256> canStart_{};
    unsigned char firstUpper_ = 0x80;
    unsigned char firstLower_ = 0x80;
    std::unique_ptr<Upper[]> bmp_;  // computed forms of the Basic Multilingual Plane
    Upper astral_{};
    char32_t windows1252_[128] = {};
};
