// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/UpperCaseSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

using namespace langfile;

namespace comparison {

namespace {

// ASCII upper-casing per byte.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 'a' && b <= 'z')
            table[b] = static_cast<unsigned char>(b - 'a' + 'A');
        else
            table[b] = static_cast<unsigned char>(b);
    }
    return table;
}
constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

// Upper::size of a character whose form does not fit (the QString path decides); 0 stands
// for a form not computed yet, as no character upper-cases to nothing.
constexpr std::uint8_t Unknown = 0xFF;

constexpr std::uint64_t Ones = 0x0101010101010101u;
constexpr std::uint64_t High = 0x8080808080808080u;

// Whether some byte of word equals byte (for bytes below 0x80 in a word without high bits).
inline bool HasByte(std::uint64_t word, unsigned char byte) {
    const std::uint64_t v = word ^ (Ones * byte);
    return ((v - Ones) & ~v & High) != 0;
}

// The ASCII units that appear in the upper-case form of some character above ASCII (as "SS"
// of "ß", "I" of "ı", "FFI" of "ﬃ"). Upper-casing maps each character on its own, so one
// upper-casing of all of them at once tells, without a table kept by hand.
const std::array<bool, 0x80>& AsciiFromWider() {
    static const std::array<bool, 0x80> made = [] {
        QString all(0x220000, Qt::Uninitialized);
        auto* const begin = reinterpret_cast<char16_t*>(all.data());
        char16_t* out = begin;
        for (char32_t c = 0x80; c < 0x10000; ++c)
            if (c < 0xD800 || c > 0xDFFF) *out++ = static_cast<char16_t>(c);
        for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        }
        all.truncate(out - begin);
        std::array<bool, 0x80> found{};
        const QString upper = std::move(all).toUpper();
        for (const QChar unit : upper)
            if (unit.unicode() < 0x80) found[unit.unicode()] = true;
        return found;
    }();
    return made;
}

// How often a unit is met in language files, roughly: the rarest unit of the text is the key
// that fewest cells hold.
int Commonness(char16_t unit) {
    static constexpr char letters[] = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
    static constexpr int perMille[] = {127, 91, 82, 75, 70, 67, 63, 61, 60, 43, 40, 28, 28,
                                       24,  24, 22, 20, 20, 19, 15, 10, 8,  2,  2,  1,  1};
    if (unit == u' ') return 1000;
    if (unit == u'.') return 500;
    if (unit >= u'0' && unit <= u'9') return 30;
    for (int i = 0; letters[i] != 0; ++i)
        if (unit == static_cast<char16_t>(letters[i])) return perMille[i];
    return 20;
}

}  // namespace

QString SearchUpper(const QString& text) {
    const auto unpaired = [&](qsizetype i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
        return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
    };
    qsizetype i = 0;
    while (i < text.size() && !unpaired(i)) ++i;
    if (i == text.size()) return text.toUpper();
    QString upper;
    upper.reserve(text.size());
    qsizetype run = 0;
    for (i = 0; i < text.size(); ++i) {
        if (!unpaired(i)) continue;
        upper += text.mid(run, i - run).toUpper();
        upper += text[i];
        run = i + 1;
    }
    upper += text.mid(run).toUpper();
    return upper;
}

UpperCaseSearch::UpperCaseSearch(const QString& text) : upper_(SearchUpper(text)) {
    lineBreak_ = upper_.contains(u'\r') || upper_.contains(u'\n');
    needle_.assign(reinterpret_cast<const char16_t*>(upper_.utf16()),
                   static_cast<std::size_t>(upper_.size()));
    // fail_[i]: the length of the longest proper prefix of needle_[0..i] that is also its
    // suffix.
    // A byte can begin a match when it is an ASCII letter or sign whose upper-case form is
    // the first unit, or begins a wider character (whose upper-case form may hold it).
    for (int b = 0; b < 0x100; ++b)
        canStart_[static_cast<std::size_t>(b)] =
            !needle_.empty() && (b >= 0x80 || Fold[static_cast<std::size_t>(b)] == needle_[0]);
    // The ASCII bytes that begin a match; 0x80 (never an ASCII byte) when the first unit is
    // not ASCII, so that only wider characters stop the skipping.
    if (!needle_.empty() && needle_[0] < 0x80) {
        firstUpper_ = static_cast<unsigned char>(needle_[0]);
        firstLower_ = firstUpper_ >= 'A' && firstUpper_ <= 'Z'
                          ? static_cast<unsigned char>(firstUpper_ - 'A' + 'a')
                          : firstUpper_;
    }
    ChooseKey();
    fail_.assign(needle_.size(), 0);
    for (std::size_t i = 1, k = 0; i < needle_.size(); ++i) {
        while (k > 0 && needle_[i] != needle_[k]) k = fail_[k - 1];
        if (needle_[i] == needle_[k]) ++k;
        fail_[i] = k;
    }
}

UpperCaseSearch::~UpperCaseSearch() = default;

void UpperCaseSearch::ChooseKey() {
    // Line breaks are never keys: they end every cell of a row text.
    const std::array<bool, 0x80>& fromWider = AsciiFromWider();
    const auto plain = [&](char16_t unit) {
        return unit < 0x80 && unit != u'\r' && unit != u'\n' && !fromWider[unit];
    };
    const auto letter = [](char16_t unit) { return unit >= u'A' && unit <= u'Z'; };
    // The rarest pair of adjacent plain units.
    long bestPair = -1;
    for (std::size_t i = 0; i + 1 < needle_.size(); ++i) {
        if (!plain(needle_[i]) || !plain(needle_[i + 1])) continue;
        const long commonness = long{Commonness(needle_[i])} * Commonness(needle_[i + 1]);
        if (bestPair >= 0 && commonness >= bestPair) continue;
        bestPair = commonness;
        for (int j = 0; j < 2; ++j) {
            const char16_t unit = needle_[i + static_cast<std::size_t>(j)];
            pairCase_[j] = letter(unit) ? 0x20 : 0;
            pairByte_[j] = static_cast<unsigned char>(unit | pairCase_[j]);
        }
    }
    if (bestPair >= 0) {
        key_ = Key::Pair;
        return;
    }
    // Else the rarest ASCII unit, best a plain one. Without one (no ASCII unit) only cells
    // holding a wider character can match.
    int best = -1;
    bool bestWider = true;
    int bestCommonness = 0;
    for (const char16_t unit : needle_) {
        if (unit >= 0x80 || unit == u'\r' || unit == u'\n') continue;
        const bool wider = fromWider[unit];
        const int commonness = Commonness(unit);
        if (best < 0 || (bestWider && !wider) ||
            (bestWider == wider && commonness < bestCommonness)) {
            best = unit;
            bestWider = wider;
            bestCommonness = commonness;
        }
    }
    // A text of line breaks alone has no key.
    if (std::all_of(needle_.begin(), needle_.end(),
                    [](char16_t unit) { return unit == u'\r' || unit == u'\n'; }))
        return;
    key_ = Key::Unit;
    keyHigh_ = bestWider;
    if (best >= 0) {
        keyUpper_ = static_cast<unsigned char>(best);
        keyLower_ =
            letter(keyUpper_) ? static_cast<unsigned char>(keyUpper_ - 'A' + 'a') : keyUpper_;
    }
}

std::size_t UpperCaseSearch::FirstMayMatch(const char* const* data, const std::uint32_t* size,
                                           std::size_t count) const {
    // The key's kind chosen once, outside the loop over cells.
    const auto first = [&](auto has) {
        for (std::size_t i = 0; i < count; ++i)
            if (has(reinterpret_cast<const unsigned char*>(data[i]), size[i])) return i;
        return count;
    };
    switch (key_) {
        case Key::Pair:
            return first([this](const unsigned char* p, std::size_t n) { return HasPair(p, n); });
        case Key::Unit:
            return first([this](const unsigned char* p, std::size_t n) { return HasUnit(p, n); });
        case Key::None:
            break;
    }
    return 0;
}

inline const UpperCaseSearch::Upper& UpperCaseSearch::UpperOf(char32_t c) {
    if (c < 0x10000) {
        const Upper* page = bmp_[c >> 8].get();
        if (page && page[c & 0xFF].size != 0) return page[c & 0xFF];
    }
    return ComputeUpper(c);
}

const UpperCaseSearch::Upper& UpperCaseSearch::ComputeUpper(char32_t c) {
    // Pages allocated when first needed: most searches meet few scripts, if any.
    Upper* slot = &astral_;
    if (c < 0x10000) {
        std::unique_ptr<Upper[]>& page = bmp_[c >> 8];
        if (!page) page = std::make_unique<Upper[]>(0x100);
        slot = &page[c & 0xFF];
    }
    slot->size = 0;
    if (c >= 0xD800 && c <= 0xDFFF) {
        // An escape (a byte the code page does not define) is itself in upper case too.
        slot->unit[slot->size++] = static_cast<char16_t>(c);
        return *slot;
    }
    // From the character's own units: QString::fromUcs4 would take U+FEFF for a byte-order
    // mark and drop it, so that it matched nothing, not even itself.
    const QChar units[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    const QString upper = (QChar::requiresSurrogates(c) ? QString(units, 2)
                                                        : QString(QChar(static_cast<char16_t>(c))))
                              .toUpper();
    if (upper.size() > 3) {
        // No character upper-cases to more than three units; should one, its slot says so
        // and the caller takes the QString path.
        slot->size = Unknown;
        return *slot;
    }
    for (const QChar unit : upper) slot->unit[slot->size++] = unit.unicode();
    return *slot;
}

bool UpperCaseSearch::Matches(TextCodec codec, const std::string_view* parts, int count) {
    const std::size_t m = needle_.size();
    if (m == 0) return false;
    const CodePage& page = CodePage::Of(codec);
    // Knuth-Morris-Pratt over the stream of upper-case units: one pass, no backtracking, so a
    // match may begin inside the upper-case form of one character (as "SS" of "ß"), and the
    // parts of a cell follow each other without being joined.
    const char16_t* const needle = needle_.data();
    const std::size_t* const fail = fail_.data();
    const bool* const canStart = canStart_.data();
    std::size_t k = 0;
    const auto step = [&](char16_t unit) {
        while (k > 0 && needle[k] != unit) k = fail[k - 1];
        if (needle[k] == unit) ++k;
        return k == m;
    };
    for (int part = 0; part < count; ++part) {
        const auto* p = reinterpret_cast<const unsigned char*>(parts[part].data());
        const auto* const end = p + parts[part].size();
        while (p < end) {
            if (k == 0) {
                // Most bytes cannot begin a match: pass them over in a tight loop (on a
                // local pointer, which stays in a register).
                const unsigned char* q = p;
                // Eight ASCII bytes at a time, none of them a first byte of the text.
                while (end - q >= 8) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, q, 8);
                    if ((word & High) != 0 || HasByte(word, firstUpper_) ||
                        HasByte(word, firstLower_))
                        break;
                    q += 8;
                }
                while (q < end && !canStart[*q]) ++q;
                p = q;
                if (p == end) break;
            }
            if (*p < 0x80) {
                if (step(Fold[*p++])) return true;
                continue;
            }
            // Every first byte of a wider character is 0x80 or above, so p stands at the
            // start of a character here, and its other bytes are never read as ASCII.
            const Upper& upper = UpperOf(page.Next(p, end));
            if (upper.size == Unknown) return MatchesDecoded(codec, parts, count);
            for (std::uint8_t i = 0; i < upper.size; ++i)
                if (step(upper.unit[i])) return true;
        }
    }
    return false;
}

bool UpperCaseSearch::MatchesDecoded(TextCodec codec, const std::string_view* parts,
                                     int count) const {
    QString text;
    for (int part = 0; part < count; ++part) text += DecodeText(codec, parts[part]);
    return Matches(text);
}

}  // namespace comparison
