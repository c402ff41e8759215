// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "langfile/TextCodec.h"

namespace comparison {

// Tells whether the upper-cased form of a cell contains an upper-cased search text, exactly as
// SearchUpper(DecodeText(codec, bytes)).contains(SearchUpper(text)) does, but on the cell's
// bytes without building a QString per cell. Upper-casing maps each character on its own, so
// the upper-case form of each character met is computed once (with QString::toUpper) and kept.

// QString::toUpper, except that an unpaired surrogate (an escape: a byte the file's code page
// does not define) stays itself; toUpper turns some of them into U+FFFD, which would let a
// search for "\uFFFD" find some cells with such bytes and not others.
QString SearchUpper(const QString& text);

class UpperCaseSearch {
public:
    explicit UpperCaseSearch(const QString& text);
    ~UpperCaseSearch();
    UpperCaseSearch(const UpperCaseSearch&) = delete;
    UpperCaseSearch& operator=(const UpperCaseSearch&) = delete;

    const QString& UpperText() const { return upper_; }
    bool HasLineBreak() const { return lineBreak_; }

    bool Matches(langfile::TextCodec codec, std::string_view bytes) {
        return Matches(codec, &bytes, 1);
    }
    // The cell whose bytes are the parts one after the other, each on character boundaries.
    bool Matches(langfile::TextCodec codec, const std::string_view* parts, int count);
    bool Matches(const QString& cell) const { return SearchUpper(cell).contains(upper_); }

    // A quick test before Matches: false only when the cell's bytes, in any code page, cannot
    // hold a match. A match holds the text's key: best two adjacent ASCII units that no wider
    // character upper-cases into, which then come only from two adjacent bytes, each in either
    // case (every code page keeps ASCII bytes as ASCII, and no character of several bytes
    // decodes to ASCII); else one ASCII unit, from its own byte or (when keyHigh_) perhaps
    // from a wider character, whose first byte is 0x80 or above in every code page. A byte
    // below 0x80 that belongs to a wider character (Shift_JIS's second bytes) may let a cell
    // pass that then does not match, never the other way round.
    bool MayMatch(std::string_view bytes) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        switch (key_) {
            case Key::Pair:
                return HasPair(p, bytes.size());
            case Key::Unit:
                return HasUnit(p, bytes.size());
            case Key::None:
                break;
        }
        return true;
    }

    // The first i below count whose bytes (data[i], size[i]) pass MayMatch; count if none.
    std::size_t FirstMayMatch(const char* const* data, const std::uint32_t* size,
                              std::size_t count) const;

private:
    enum class Key { None, Unit, Pair };
    bool HasUnit(const unsigned char* p, std::size_t n) const;
    bool HasPair(const unsigned char* p, std::size_t n) const;

    struct Upper {
        char16_t unit[3];
        std::uint8_t size;  // 0: not computed yet; 0xFF: does not fit
    };

    void ChooseKey();
    const Upper& UpperOf(char32_t c);
    const Upper& ComputeUpper(char32_t c);
    bool MatchesDecoded(langfile::TextCodec codec, const std::string_view* parts, int count) const;

    QString upper_;
    bool lineBreak_ = false;
    std::u16string needle_;
    std::vector<std::size_t> fail_;
    std::array<bool, 256> canStart_{};
    unsigned char firstUpper_ = 0x80;
    unsigned char firstLower_ = 0x80;
    Key key_ = Key::None;
    // Key::Unit: the unit's bytes; 0x80 when no ASCII unit of the text serves (then keyHigh_).
    unsigned char keyUpper_ = 0x80;
    unsigned char keyLower_ = 0x80;
    bool keyHigh_ = true;
    // Key::Pair: byte b gives unit i when (b | pairCase_[i]) == pairByte_[i]; a letter's
    // case bit is set, other units compare exactly.
    unsigned char pairCase_[2] = {};
    unsigned char pairByte_[2] = {};
    // Computed forms of the Basic Multilingual Plane, by pages of 256 characters.
    std::array<std::unique_ptr<Upper[]>, 0x100> bmp_;
    Upper astral_{};
};

inline bool UpperCaseSearch::HasUnit(const unsigned char* p, std::size_t n) const {
    // Cells are short (tens of bytes): whole blocks, then one block overlapping the end, so
    // nothing is read outside the cell and no byte loop runs on long cells.
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto word = [&](const unsigned char* q) {
        std::uint64_t w = 0;
        std::memcpy(&w, q, 8);
        const std::uint64_t u = w ^ (ones * keyUpper_);
        const std::uint64_t l = w ^ (ones * keyLower_);
        // Nonzero exactly when some byte of u or l is zero.
        std::uint64_t hit = ((u - ones) & ~u & high) | ((l - ones) & ~l & high);
        if (keyHigh_) hit |= w & high;
        return hit != 0;
    };
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i upper = _mm_set1_epi8(static_cast<char>(keyUpper_));
        const __m128i lower = _mm_set1_epi8(static_cast<char>(keyLower_));
        const __m128i highMask = _mm_set1_epi8(keyHigh_ ? static_cast<char>(0x80) : 0);
        const auto block = [&](const unsigned char* q) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, upper), _mm_cmpeq_epi8(x, lower)),
                             _mm_and_si128(x, highMask));
            return _mm_movemask_epi8(hit) != 0;
        };
        const unsigned char* const last = p + n - 16;
        for (; p < last; p += 16)
            if (block(p)) return true;
        return block(last);
    }
#else
    if (n >= 16) {
        const unsigned char* const last = p + n - 8;
        for (; p < last; p += 8)
            if (word(p)) return true;
        return word(last);
    }
#endif
    if (n >= 8) return word(p) || word(p + n - 8);
    for (; n > 0; ++p, --n)
        if (*p == keyUpper_ || *p == keyLower_ || (keyHigh_ && *p >= 0x80)) return true;
    return false;
}

inline bool UpperCaseSearch::HasPair(const unsigned char* p, std::size_t n) const {
    // Pairs begin at 0 .. n - 2; a block tests the pairs beginning at its bytes, the last
    // block overlapping the end as in HasUnit.
    if (n < 2) return false;
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto word = [&](const unsigned char* q) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, q, 8);
        std::memcpy(&y, q + 1, 8);
        // Zero bytes where both bytes of a pair give their units.
        const std::uint64_t v = ((x | (ones * pairCase_[0])) ^ (ones * pairByte_[0])) |
                                ((y | (ones * pairCase_[1])) ^ (ones * pairByte_[1]));
        return ((v - ones) & ~v & high) != 0;
    };
#if defined(__SSE2__)
    if (n >= 17) {
        const __m128i case0 = _mm_set1_epi8(static_cast<char>(pairCase_[0]));
        const __m128i case1 = _mm_set1_epi8(static_cast<char>(pairCase_[1]));
        const __m128i byte0 = _mm_set1_epi8(static_cast<char>(pairByte_[0]));
        const __m128i byte1 = _mm_set1_epi8(static_cast<char>(pairByte_[1]));
        const auto block = [&](const unsigned char* q) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(x, case0), byte0),
                                              _mm_cmpeq_epi8(_mm_or_si128(y, case1), byte1));
            return _mm_movemask_epi8(hit) != 0;
        };
        const unsigned char* const last = p + n - 17;
        for (; p < last; p += 16)
            if (block(p)) return true;
        return block(last);
    }
#else
    if (n >= 17) {
        const unsigned char* const last = p + n - 9;
        for (; p < last; p += 8)
            if (word(p)) return true;
        return word(last);
    }
#endif
    if (n >= 9) return word(p) || word(p + n - 9);
    for (const unsigned char* const last = p + n - 1; p < last; ++p)
        if ((p[0] | pairCase_[0]) == pairByte_[0] && (p[1] | pairCase_[1]) == pairByte_[1])
            return true;
    return false;
}

}  // namespace comparison
