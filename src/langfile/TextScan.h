#pragma once

// Byte scanning and case-folded hashing for the parser and its indexes. Internal.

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

inline std::uint64_t LoadTail(const char* p, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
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

// Hash of a name as it matches: a to z and A to Z hash alike.
inline std::uint64_t HashFolded(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        h = (h ^ Fold8(Load64(p + i))) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    if (i < n) h = (h ^ Fold8(LoadTail(p + i, n - i))) * 0xD6E8FEB86659FD93ULL;
    return Mix64(h);
}

// Whether two names match: equal once a to z are upper-cased.
inline bool EqualFolded(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t x = Load64(a.data() + i);
        const std::uint64_t y = Load64(b.data() + i);
        if (x != y && Fold8(x) != Fold8(y)) return false;
    }
    if (i < n) {
        const std::uint64_t x = LoadTail(a.data() + i, n - i);
        const std::uint64_t y = LoadTail(b.data() + i, n - i);
        if (x != y && Fold8(x) != Fold8(y)) return false;
    }
    return true;
}

// The first CR or LF in [p, end), or end.
inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (mask) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

// Bits set in a 16-bit mask, in plain arithmetic: without -mpopcnt the builtin becomes a
// library call per 16 bytes.
inline unsigned Pop16(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}

// How many line ends [p, end) holds: each LF, and each CR not followed by LF.
inline std::size_t CountLineEnds(const char* p, const char* end) {
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 17) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned lfMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const unsigned crMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned nextLf = (lfMask >> 1) | (p[16] == '\n' ? 0x8000u : 0u);
        count += Pop16(lfMask) + Pop16(crMask & ~nextLf & 0xFFFFu);
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) ++count;
    }
    return count;
}

}  // namespace langfile
