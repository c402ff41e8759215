// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#ifndef LANGFILE_INTERNALS
#error "internal to langfile: other layers include its public headers"
#endif

// The strict UTF-8 sequence rule and the UTF-8 form of a code point, shared by the codecs,
// the codec detection and the escaping of text for display. Internal to the langfile library.

#include <cstddef>
#include <string>

namespace langfile {

// Whether the non-ASCII sequence at p[0, n) (p[0] >= 0x80) is valid UTF-8, strictly: no
// overlong forms, no surrogates, nothing above U+10FFFF. Gives its length, or 0. The second
// byte's allowed range depends on the lead byte; the ones after it are plain continuations.
inline std::size_t Utf8Sequence(const unsigned char* p, std::size_t n) {
    const unsigned b = p[0];
    if (b < 0xC2) return 0;  // a continuation byte, or the lead of an overlong pair
    if (b < 0xE0) return n >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
    if (b < 0xF0) {
        if (n < 3 || (p[2] & 0xC0) != 0x80) return 0;
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;  // E0 80..9F: overlong
        const unsigned hi = b == 0xED ? 0x9F : 0xBF;  // ED A0..BF: surrogates
        return p[1] >= lo && p[1] <= hi ? 3 : 0;
    }
    if (b > 0xF4 || n < 4 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return 0;
    const unsigned lo = b == 0xF0 ? 0x90 : 0x80;  // F0 80..8F: overlong
    const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;  // F4 90..BF: above U+10FFFF
    return p[1] >= lo && p[1] <= hi ? 4 : 0;
}

// Appends the UTF-8 bytes of the code point c (at most U+10FFFF, no surrogate).
inline void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace langfile
