#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

    bool Matches(TextCodec codec, std::string_view bytes);
    bool Matches(const QString& cell) const { return cell.toUpper().contains(upper_); }

private:
    struct Upper {
        char16_t unit[3];
        std::uint8_t size;  // 0xFF: not computed yet
        bool ascii;         // some unit of the upper-case form is ASCII
    };
    enum class Scan { Found, NotFound, Full };

    const Upper& UpperOf(char32_t c);
    // The next character of bytes at p, moving p past it; false for bytes the codec does not
    // decode one to one (then the QString path decides).
    bool Next(TextCodec codec, const unsigned char*& p, const unsigned char* end, char32_t& c);
    Scan AsciiScan(TextCodec codec, std::string_view bytes);
    bool FullScan(TextCodec codec, std::string_view bytes, bool& decided);

    QString upper_;
    bool lineBreak_ = false;
    bool asciiText_ = true;
    std::string asciiNeedle_;
    std::u16string needle_;
    std::u16string buffer_;
    std::unique_ptr<Upper[]> bmp_;  // computed forms of the Basic Multilingual Plane
    Upper astral_{};
    char32_t windows1252_[128] = {};
};
