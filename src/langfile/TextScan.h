// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Byte scanning and case-folded hashing for the parser and its indexes. Internal.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace langfile {

inline std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Eight bytes that between them hold every byte of p[0, n), for n from 1 to 8; bytes are
// repeated where the pieces overlap, so equal texts of one length give equal words.
inline std::uint64_t LoadShort(const char* p, std::size_t n) {
    if (n >= 4) {
        std::uint32_t lo;
        std::uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | (std::uint64_t{hi} << 32);
    }
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (std::uint64_t{u[n >> 1]} << 8) | (std::uint64_t{u[n - 1]} << 16);
}

// Upper-cases a to z in eight bytes at once; every other byte, those above 0x7F included,
// stays as it is.
inline std::uint64_t Fold8(std::uint64_t x) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t low7 = x & (0x7F * kOnes);
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * kOnes;    // high bit: >= 'a'
    const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit: > 'z'
    const std::uint64_t lower = atLeastA & ~aboveZ & ~x & (0x80 * kOnes);
    return x - (lower >> 2);
}

inline std::uint64_t Mix64(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

// Hash of a name as it matches: a to z and A to Z hash alike. It clears the bit that tells
// a letter's cases apart in every byte, a single AND where folding takes a dozen steps; the
// few other pairs of bytes this merges ("[" and "{", say) only share a hash, and the
// comparison tells them apart.
inline std::uint64_t HashFolded(std::string_view s) {
    constexpr std::uint64_t kCaseless = ~0x2020202020202020ULL;
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    if (n > 8) {
        const char* last = p + n - 8;
        for (; p < last; p += 8) {
            h = (h ^ (Load64(p) & kCaseless)) * 0x9E3779B97F4A7C15ULL;
            h ^= h >> 29;
        }
        h = (h ^ (Load64(last) & kCaseless)) * 0xD6E8FEB86659FD93ULL;
    } else if (n > 0) {
        h = (h ^ (LoadShort(p, n) & kCaseless)) * 0xD6E8FEB86659FD93ULL;
    }
    return Mix64(h);
}

inline bool SameFolded(std::uint64_t x, std::uint64_t y) { return x == y || Fold8(x) == Fold8(y); }

// Whether two names match: equal once a to z are upper-cased.
inline bool EqualFolded(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (!SameFolded(Load64(a.data() + i), Load64(b.data() + i))) return false;
        }
        return SameFolded(Load64(a.data() + n - 8), Load64(b.data() + n - 8));
    }
    return n == 0 || SameFolded(LoadShort(a.data(), n), LoadShort(b.data(), n));
}

// The first CR or LF in [p, end), or end; `eq` gets the first "=" before it, or null. One
// pass finds both: the key comes first on a line, so the "=" is mostly in the first block
// read, and a separate search for it would cost a call and a second read of those bytes.
inline const char* FindLineEnd(const char* p, const char* end, const char*& eq) {
    eq = nullptr;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i is = _mm_set1_epi8('=');
    // Until the "=" is found: line ends and "=" together.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        const unsigned eqs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, is)));
        if (mask) {
            // An "=" only counts before the line end.
            if (eqs & ((mask & -mask) - 1)) eq = p + std::countr_zero(eqs);
            return p + std::countr_zero(mask);
        }
        p += 16;
        if (eqs) {
            eq = p - 16 + std::countr_zero(eqs);
            break;
        }
    }
    // Then line ends only.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (mask) return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    for (; p < end && *p != '\r' && *p != '\n'; ++p) {
        if (!eq && *p == '=') eq = p;
    }
    return p;
}

}  // namespace langfile
