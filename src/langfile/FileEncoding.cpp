// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FileEncoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Utf16.h"
#include "Utf8.h"

namespace langfile {
namespace {

// The unit at p in the file's byte order.
inline char16_t UnitAt(const unsigned char* p, bool bigEndian) {
    return bigEndian ? static_cast<char16_t>(p[0] << 8 | p[1])
                     : static_cast<char16_t>(p[1] << 8 | p[0]);
}

inline bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point of the unit at unit index i of n (a pair of surrogates as one, an unpaired
// surrogate as itself), and how many units it takes.
inline char32_t CodePointAt(const unsigned char* p, std::size_t i, std::size_t n, bool bigEndian,
                            std::size_t& units) {
    const char32_t u = UnitAt(p + 2 * i, bigEndian);
    if (IsHigh(u) && i + 1 < n) {
        const char32_t low = UnitAt(p + 2 * (i + 1), bigEndian);
        if (IsLow(low)) {
            units = 2;
            return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    units = 1;
    return u;
}

// The UTF-8 length of a code point; a surrogate takes three bytes, as its code point would.
inline std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 of c (a surrogate as its three bytes) at out; gives the end.
inline char* PutUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
        return out;
    }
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

// Runs of ASCII, 16 units at a time: nearly all of a language file's text.
constexpr std::size_t kRun = 16;
#if defined(__SSE2__)
// The two halves of a run, as loaded, and how many of its units from the first are ASCII
// (kRun for all of them).
inline std::size_t AsciiRun(const unsigned char* p, bool bigEndian, __m128i& a, __m128i& b) {
    a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    // A unit is ASCII when its high byte is 0 and its low byte below 0x80; which byte of
    // each 16-bit lane is which depends on the file's order (the machine is little-endian).
    const __m128i mask = _mm_set1_epi16(static_cast<short>(bigEndian ? 0x80FF : 0xFF80));
    const __m128i zero = _mm_setzero_si128();
    // One bit per unit, from the first: set where the unit is ASCII.
    const __m128i ascii = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, mask), zero),
                                          _mm_cmpeq_epi16(_mm_and_si128(b, mask), zero));
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(ascii));
    return static_cast<std::size_t>(std::countr_one(bits));
}
// Writes the 16 ASCII bytes of a run; reads all of it before writing.
inline void PutRun(__m128i a, __m128i b, bool bigEndian, char* out) {
    if (bigEndian) {
        a = _mm_srli_epi16(a, 8);
        b = _mm_srli_epi16(b, 8);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
}
#endif

// How long the UTF-8 form of units [i, n) at p is.
std::size_t MeasureUtf8(const unsigned char* p, std::size_t i, std::size_t n, bool bigEndian) {
    std::size_t length = 0;
    while (i < n) {
#if defined(__SSE2__)
        __m128i a;
        __m128i b;
        if (i + kRun <= n) {
            const std::size_t ascii = AsciiRun(p + 2 * i, bigEndian, a, b);
            length += ascii;
            i += ascii;
            if (ascii == kRun) continue;
        }
#endif
        // The rest of a word of other characters, before looking for ASCII again.
        do {
            std::size_t units = 1;
            length += Utf8Length(CodePointAt(p, i, n, bigEndian, units));
            i += units;
        } while (i < n && UnitAt(p + 2 * i, bigEndian) >= 0x80);
    }
    return length;
}

// Writes the UTF-8 form of units [i, n) at p to out and gives the unit where it stopped and
// the end of what it wrote. Into a buffer of its own it writes all of them. Over p's own
// buffer (`inPlace`, out not after p + 2 i) it writes only behind the reading: an ASCII unit
// shrinks to one byte, one below U+0800 and a pair keep their size, and it stops before a
// unit of three bytes that would overtake it.
std::pair<std::size_t, char*> WriteUtf8(const unsigned char* p, std::size_t i, std::size_t n,
                                        bool bigEndian, char* out, bool inPlace) {
    const auto at = [](const void* q) { return reinterpret_cast<std::uintptr_t>(q); };
    while (i < n) {
#if defined(__SSE2__)
        __m128i a;
        __m128i b;
        if (i + kRun <= n) {
            const std::size_t ascii = AsciiRun(p + 2 * i, bigEndian, a, b);
            // A run's 16 bytes are stored whole, only its ASCII ones counted; in place only
            // where they cannot reach a unit not yet read.
            if (ascii == kRun || !inPlace || at(out) + kRun <= at(p + 2 * i)) {
                PutRun(a, b, bigEndian, out);
                out += ascii;
                i += ascii;
                if (ascii == kRun) continue;
            }
        }
#endif
        // The rest of a word of other characters, before looking for ASCII again.
        do {
            std::size_t units = 1;
            const char32_t c = CodePointAt(p, i, n, bigEndian, units);
            if (inPlace && c >= 0x800 && c < 0x10000 && at(out) + 3 > at(p + 2 * i) + 2) {
                return {i, out};
            }
            out = PutUtf8(c, out);
            i += units;
        } while (i < n && UnitAt(p + 2 * i, bigEndian) >= 0x80);
    }
    return {i, out};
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
    // Such a file starts with ASCII (a header, a comment, a key) or soon has some: 8-bit
    // text, which has no NUL there, is told at once.
    if (!std::memchr(bytes.data(), 0, std::min<std::size_t>(size, 16))) return FileEncoding::Bytes;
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

Utf8Form Utf8FromUtf16(std::unique_ptr<char[]> buffer, std::size_t from, std::size_t bytes,
                       bool bigEndian) {
    char* const base = buffer.get();
    const auto* p = reinterpret_cast<const unsigned char*>(base + from);
    const std::size_t n = bytes / 2;
    // Over the units themselves, in one pass: the file's buffer then holds its UTF-8 form.
    const auto [stop, end] = WriteUtf8(p, 0, n, bigEndian, base, true);
    Utf8Form form;
    const auto done = static_cast<std::size_t>(end - base);
    if (stop == n) {
        form.bytes = std::move(buffer);
        form.size = done;
        return form;
    }
    // Text that grows (characters of three bytes early on): the rest measured, and the form
    // written into a buffer of its size.
    form.size = done + MeasureUtf8(p, stop, n, bigEndian);
    form.bytes = std::make_unique_for_overwrite<char[]>(form.size);
    std::memcpy(form.bytes.get(), base, done);
    WriteUtf8(p, stop, n, bigEndian, form.bytes.get() + done, false);
    return form;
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
