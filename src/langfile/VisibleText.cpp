// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "VisibleText.h"

#include "TextCodec.h"
#include "Utf8.h"

namespace langfile {

namespace {

// The code point of the valid sequence of `length` bytes at p.
char32_t CodePoint(const unsigned char* p, std::size_t length) {
    // The shift leaves just the lead byte's payload bits: masks 0x1F, 0x0F and 0x07 for lengths 2,
    // 3 and 4. For C2 85, 0xC2 & 0x1F is 2, and (2 << 6) | 5 gives U+0085.
    char32_t c = p[0] & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (p[k] & 0x3F);
    return c;
}

// The length of the sequence at text[i] (text[i] >= 0x80) when it is valid UTF-8, with its
// code point; 0 when it is not.
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& codePoint) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
    // Passing the bytes left makes a sequence cut off by the end of the text invalid instead of
    // read past it.
    const std::size_t length = Utf8Sequence(p, text.size() - i);
    if (length != 0) codePoint = CodePoint(p, length);
    return length;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Characters beyond ASCII that act on a terminal or on the order or breaking of a line.
bool IsHiddenControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Writes exactly `digits` lower-case digits, highest first, zero-padded; higher digits would be
// dropped. Four are enough here, as IsHiddenControl accepts nothing above U+2069.
void AppendHex(std::string& out, char32_t value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

void AppendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\x";
            AppendHex(out, c, 2);
    }
}

}  // namespace

// A backslash alone does not count, which is what lets VisibleText return such text unchanged.
bool NeedsEscaping(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (IsControl(c)) return true;
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = DecodeAt(utf8, i, codePoint);
        if (length == 0 || IsHiddenControl(codePoint)) return true;
        i += length;
    }
    return false;
}

std::string VisibleText(std::string_view utf8) {
    if (!NeedsEscaping(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 16);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (IsControl(c)) {
                AppendControl(out, c);
            } else {
                // Reached only when something in the text is escaped: a typed "\n" becomes "\\n"
                // and cannot be mistaken for an escaped line feed.
                if (c == '\\') out += '\\';
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = DecodeAt(utf8, i, codePoint);
        if (length == 0) {
            out += "\\x";
            AppendHex(out, c, 2);
            // Skips one byte only, so the byte after a bad one is judged afresh: E9 41 gives
            // "\xe9A", keeping the letter.
            ++i;
        } else if (IsHiddenControl(codePoint)) {
            out += "\\u";
            AppendHex(out, codePoint, 4);
            i += length;
        } else {
            out.append(utf8, i, length);
            i += length;
        }
    }
    return out;
}

// Escaping leaves only ASCII and valid sequences, so converting back with fromUtf8 has nothing to
// replace.
QString VisibleText(const QString& text) {
    const std::string visible = VisibleText(Utf8ForOutput(text));
    return QString::fromUtf8(visible.data(), static_cast<qsizetype>(visible.size()));
}

}  // namespace langfile
