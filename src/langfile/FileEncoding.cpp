// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FileEncoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Utf16.h"
#include "Utf8.h"

namespace langfile {
namespace {

constexpr bool kHostBig = std::endian::native == std::endian::big;

// The unit at p in the file's byte order.
inline char16_t UnitAt(const unsigned char* p, bool bigEndian) {
    return bigEndian ? static_cast<char16_t>(p[0] << 8 | p[1])
                     : static_cast<char16_t>(p[1] << 8 | p[0]);
}

inline bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Whether the four units at p are all ASCII (so each is one byte of UTF-8).
inline bool FourAscii(const unsigned char* p, bool bigEndian) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    // In memory the byte of each unit that holds its high bits must be 0, and the other
    // below 0x80. Which byte that is depends on the file's order and on the machine's.
    const bool highFirst = bigEndian != kHostBig;  // high byte at the lower address
    const std::uint64_t mask = highFirst ? 0x80FF80FF80FF80FFull : 0xFF80FF80FF80FF80ull;
    return (v & mask) == 0;
}

// Walks the units of `units`, calling ascii(byte) for a unit below 0x80 and
// other(codePoint) for the rest (a pair as one code point, an unpaired surrogate as itself),
// in order.
template <class Ascii, class Other>
void WalkUnits(std::string_view units, bool bigEndian, Ascii&& ascii, Other&& other) {
    const auto* p = reinterpret_cast<const unsigned char*>(units.data());
    const std::size_t n = units.size() / 2;
    std::size_t i = 0;
    const std::size_t byteOfLow = bigEndian ? 1 : 0;
    while (i < n) {
        if (i + 4 <= n && FourAscii(p + 2 * i, bigEndian)) {
            for (int k = 0; k < 4; ++k) ascii(p[2 * (i + k) + byteOfLow]);
            i += 4;
            continue;
        }
        const char32_t u = UnitAt(p + 2 * i, bigEndian);
        if (u < 0x80) {
            ascii(static_cast<unsigned char>(u));
            ++i;
        } else if (IsHigh(u) && i + 1 < n && IsLow(UnitAt(p + 2 * (i + 1), bigEndian))) {
            const char32_t low = UnitAt(p + 2 * (i + 1), bigEndian);
            other(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else {
            other(u);
            ++i;
        }
    }
}

// The UTF-8 length of a code point; a surrogate takes three bytes, as its code point would.
inline std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 of c (a surrogate as its three bytes) at out; gives the end.
inline char* PutUtf8(char32_t c, char* out) {
    if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

inline void PutUnit(char32_t u, bool bigEndian, std::string& out) {
    const auto hi = static_cast<char>(u >> 8);
    const auto lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
        out.push_back(hi);
        out.push_back(lo);
    } else {
        out.push_back(lo);
        out.push_back(hi);
    }
}

}  // namespace

const char* FileEncodingText(FileEncoding e) {
    switch (e) {
        case FileEncoding::Utf16LeBom:
            return "UTF-16LE with byte-order mark";
        case FileEncoding::Utf16BeBom:
            return "UTF-16BE with byte-order mark";
        case FileEncoding::Utf16Le:
            return "UTF-16LE without byte-order mark";
        case FileEncoding::Utf16Be:
            return "UTF-16BE without byte-order mark";
        case FileEncoding::Bytes:
            break;
    }
    return "";
}

const char* FileEncodingName(FileEncoding e) {
    switch (e) {
        case FileEncoding::Utf16LeBom:
            return "utf-16le-bom";
        case FileEncoding::Utf16BeBom:
            return "utf-16be-bom";
        case FileEncoding::Utf16Le:
            return "utf-16le";
        case FileEncoding::Utf16Be:
            return "utf-16be";
        case FileEncoding::Bytes:
            break;
    }
    return "bytes";
}

FileEncoding DetectFileEncoding(std::string_view bytes) {
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size >= 4 && ((u[0] == 0xFF && u[1] == 0xFE && u[2] == 0 && u[3] == 0) ||
                      (u[0] == 0 && u[1] == 0 && u[2] == 0xFE && u[3] == 0xFF))) {
        return FileEncoding::Bytes;  // UTF-32
    }
    if (size >= 2 && u[0] == 0xFF && u[1] == 0xFE) return FileEncoding::Utf16LeBom;
    if (size >= 2 && u[0] == 0xFE && u[1] == 0xFF) return FileEncoding::Utf16BeBom;
    if (size < 4 || size % 2 != 0) return FileEncoding::Bytes;
    // Without a mark: ASCII text in UTF-16 has a NUL beside nearly every character, always on
    // the same side; 8-bit text has hardly any NUL at all.
    const std::size_t n = std::min<std::size_t>(size, 65536) / 2;
    std::size_t nulHigh = 0;  // units whose second byte alone is NUL (little-endian ASCII)
    std::size_t nulLow = 0;   // units whose first byte alone is NUL (big-endian ASCII)
    std::size_t nul = 0;      // units 00 00 (U+0000, rare in text)
    bool markLe = false;
    bool markBe = false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = u[2 * i];
        const unsigned char b = u[2 * i + 1];
        if (a == 0 && b == 0) {
            ++nul;
        } else if (b == 0) {
            ++nulHigh;
            markLe = markLe || a == '=' || a == '[';
        } else if (a == 0) {
            ++nulLow;
            markBe = markBe || b == '=' || b == '[';
        }
    }
    if (nul * 16 > n) return FileEncoding::Bytes;
    if (markLe && nulHigh * 4 >= n && nulLow * 8 <= nulHigh) return FileEncoding::Utf16Le;
    if (markBe && nulLow * 4 >= n && nulHigh * 8 <= nulLow) return FileEncoding::Utf16Be;
    return FileEncoding::Bytes;
}

std::string_view WideMark(FileEncoding e) {
    switch (e) {
        case FileEncoding::Utf16LeBom:
            return "\xFF\xFE";
        case FileEncoding::Utf16BeBom:
            return "\xFE\xFF";
        default:
            return {};
    }
}

std::unique_ptr<char[]> Utf8FromUtf16(std::string_view units, bool bigEndian, std::size_t& size) {
    std::size_t length = 0;
    WalkUnits(
        units, bigEndian, [&](unsigned char) { ++length; },
        [&](char32_t c) { length += Utf8Length(c); });
    auto out = std::make_unique_for_overwrite<char[]>(length == 0 ? 1 : length);
    char* w = out.get();
    WalkUnits(
        units, bigEndian, [&](unsigned char b) { *w++ = static_cast<char>(b); },
        [&](char32_t c) { w = PutUtf8(c, w); });
    size = length;
    return out;
}

void AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    out.reserve(out.size() + utf8.size() * 2);
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            PutUnit(b, bigEndian, out);
            ++p;
            continue;
        }
        const auto left = static_cast<std::size_t>(end - p);
        std::size_t len = Utf8Sequence(p, left);
        char32_t c = 0;
        if (len == 0 && b == 0xED && left >= 3 && p[1] >= 0xA0 && p[1] <= 0xBF &&
            (p[2] & 0xC0) == 0x80) {
            len = 3;  // an unpaired surrogate as the reading kept it
        }
        switch (len) {
            case 2:
                c = (char32_t{b} & 0x1F) << 6 | (p[1] & 0x3F);
                break;
            case 3:
                c = (char32_t{b} & 0x0F) << 12 | (char32_t{p[1]} & 0x3F) << 6 | (p[2] & 0x3F);
                break;
            case 4:
                c = (char32_t{b} & 0x07) << 18 | (char32_t{p[1]} & 0x3F) << 12 |
                    (char32_t{p[2]} & 0x3F) << 6 | (p[3] & 0x3F);
                break;
            default:
                c = 0xDC00 + b;
                len = 1;
                break;
        }
        p += len;
        if (c >= 0x10000) {
            PutUnit(0xD800 + ((c - 0x10000) >> 10), bigEndian, out);
            PutUnit(0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian, out);
        } else {
            PutUnit(c, bigEndian, out);
        }
    }
}

}  // namespace langfile
