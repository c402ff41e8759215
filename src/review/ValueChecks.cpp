// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "ValueChecks.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace langfile;

namespace review {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Bit k set when byte k of the up to 16 bytes at p is one of `marks` (no mark is "\0"):
// values are scanned 16 bytes at a time, since this runs for every translated value.
template <char... Marks>
std::uint32_t MarkBits(const char* p, std::size_t avail) {
#if defined(__SSE2__)
    __m128i x;
    if (avail >= 16) {
        x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    } else {
        alignas(16) char tail[16] = {};
        std::memcpy(tail, p, avail);
        x = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
    }
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(Marks)))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hit));
#else
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < std::min<std::size_t>(avail, 16); ++k) {
        if (((p[k] == Marks) || ...)) bits |= 1u << k;
    }
    return bits;
#endif
}

// The first "%" or "{" (and "[" with brackets) at or after i, or s.size().
template <bool Brackets>
std::size_t NextPlaceholderStart(std::string_view s, std::size_t i) {
    for (; i < s.size(); i += 16) {
        std::uint32_t bits = 0;
        if constexpr (Brackets) {
            bits = MarkBits<'%', '{', '['>(s.data() + i, s.size() - i);
        } else {
            bits = MarkBits<'%', '{'>(s.data() + i, s.size() - i);
        }
        if (bits != 0)
            return std::min(s.size(), i + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return s.size();
}

// Length of a printf conversion starting at s[i] == '%', or 0 when there is none.
std::size_t PrintfLength(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    const std::size_t n = s.size();
    // An argument number: %1$s.
    std::size_t k = j;
    while (k < n && IsDigit(s[k])) ++k;
    if (k > j && k < n && s[k] == '$') j = k + 1;
    // Flags; a space is left out on purpose: "50% done" is no placeholder.
    while (j < n && (s[j] == '-' || s[j] == '+' || s[j] == '#' || s[j] == '0' || s[j] == '\'')) ++j;
    if (j < n && s[j] == '*') {
        ++j;
    } else {
        while (j < n && IsDigit(s[j])) ++j;
    }
    if (j < n && s[j] == '.') {
        ++j;
        if (j < n && s[j] == '*') {
            ++j;
        } else {
            while (j < n && IsDigit(s[j])) ++j;
        }
    }
    if (j + 1 < n && ((s[j] == 'h' && s[j + 1] == 'h') || (s[j] == 'l' && s[j + 1] == 'l'))) {
        j += 2;
    } else if (j < n && std::strchr("hlLqjzt", s[j]) != nullptr) {
        ++j;
    }
    if (j < n && s[j] != '\0' && std::strchr("diouxXeEfFgGaAcspn", s[j]) != nullptr) {
        return j + 1 - i;
    }
    return 0;
}

bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_'; }

// Length of a named placeholder of an installer builder's messages at s[i] == '[': "[name]",
// "[name/ver]", "[mutexname]" (a lower-case word, and another after one "/"), or 0.
std::size_t NamedPlaceholderLength(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    const std::size_t n = s.size();
    if (j >= n || s[j] < 'a' || s[j] > 'z') return 0;
    while (j < n && IsLowerOrDigit(s[j])) ++j;
    if (j < n && s[j] == '/') {
        const std::size_t word = ++j;
        while (j < n && IsLowerOrDigit(s[j])) ++j;
        if (j == word) return 0;
    }
    return j < n && s[j] == ']' ? j + 1 - i : 0;
}

}  // namespace

namespace {

// Calls found(placeholder) for each placeholder of s, in order.
template <bool Brackets, class Found>
void ForEachPlaceholderOf(std::string_view s, bool percentEscapes, Found&& found) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while ((i = NextPlaceholderStart<Brackets>(s, i)) < n) {
        const char c = s[i];
        if (c == '[') {
            if (const std::size_t len = NamedPlaceholderLength(s, i)) {
                found(s.substr(i, len));
                i += len;
                continue;
            }
            ++i;
            continue;
        }
        if (c == '%') {
            if (i + 1 < n && s[i + 1] == '%') {
                i += 2;
                continue;
            }
            if (percentEscapes && i + 1 < n && (s[i + 1] == 'n' || s[i + 1] == 't')) {
                i += 2;
                continue;
            }
            // "%1n", "%1ni": the positional %1 and a word ("%1n versio" is Finnish for "%1's
            // version"), not a printf conversion of width 1.
            if (i + 2 < n && s[i + 1] >= '1' && s[i + 1] <= '9' && IsAsciiLetter(s[i + 2])) {
                found(s.substr(i, 2));
                i += 2;
                continue;
            }
            if (const std::size_t len = PrintfLength(s, i)) {
                found(s.substr(i, len));
                i += len;
                continue;
            }
            if (i + 1 < n && s[i + 1] >= '1' && s[i + 1] <= '9') {
                const std::size_t len = (i + 2 < n && IsDigit(s[i + 2])) ? 3 : 2;
                found(s.substr(i, len));
                i += len;
                continue;
            }
        } else if (c == '{') {
            if (i + 1 < n && s[i + 1] == '{') {
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && (IsDigit(s[j]) || IsAsciiLetter(s[j]) || s[j] == '_')) ++j;
            if (j > i + 1 && j < n && s[j] == '}') {
                found(s.substr(i, j + 1 - i));
                i = j + 1;
                continue;
            }
        }
        ++i;
    }
}

// The brackets of named placeholders count only with percent escapes: chosen once per value,
// so that the scan of the usual value stays as it was.
template <class Found>
void ForEachPlaceholder(std::string_view s, bool percentEscapes, Found&& found) {
    if (percentEscapes) {
        ForEachPlaceholderOf<true>(s, percentEscapes, found);
    } else {
        ForEachPlaceholderOf<false>(s, percentEscapes, found);
    }
}

// Placeholders of one value, held without allocation in the usual case of a few.
class PlaceholderSet {
public:
    PlaceholderSet(std::string_view s, bool percentEscapes) {
        ForEachPlaceholder(s, percentEscapes, [this](std::string_view p) {
            if (size_ < kInline) {
                inline_[size_] = p;
            } else {
                if (size_ == kInline) more_.assign(inline_.begin(), inline_.end());
                more_.push_back(p);
            }
            ++size_;
        });
    }
    std::string_view* begin() { return size_ <= kInline ? inline_.data() : more_.data(); }
    std::string_view* end() { return begin() + size_; }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t kInline = 12;
    std::array<std::string_view, kInline> inline_{};
    std::vector<std::string_view> more_;
    std::size_t size_ = 0;
};

}  // namespace

std::string_view SignsOf(TextCodec codec, std::string_view value, std::string& scratch) {
    const CodePage& page = CodePage::Of(codec);
    if (!page.MultiByte() || codec == TextCodec::Utf8) return value;  // ASCII bytes are ASCII
    const auto* const begin = reinterpret_cast<const unsigned char*>(value.data());
    const auto* const end = begin + value.size();
    const auto* p = std::find_if(begin, end, [](unsigned char b) { return b >= 0x80; });
    if (p == end) return value;
    scratch.assign(value);
    while (p < end) {
        const auto* const start = p;
        page.Next(p, end);
        if (p - start > 1)
            std::fill(scratch.begin() + (start - begin), scratch.begin() + (p - begin), '\x80');
    }
    return scratch;
}

std::vector<std::string_view> Placeholders(std::string_view s, bool percentEscapes) {
    std::vector<std::string_view> found;
    ForEachPlaceholder(s, percentEscapes, [&](std::string_view p) { found.push_back(p); });
    return found;
}

bool SamePlaceholders(std::string_view a, std::string_view b, bool percentEscapes) {
    PlaceholderSet pa(a, percentEscapes);
    PlaceholderSet pb(b, percentEscapes);
    if (pa.size() != pb.size()) return false;
    if (std::equal(pa.begin(), pa.end(), pb.begin())) return true;  // the usual case
    std::sort(pa.begin(), pa.end());
    std::sort(pb.begin(), pb.end());
    return std::equal(pa.begin(), pa.end(), pb.begin());
}

bool HasPercentEscapes(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '%') continue;
        const char next = s[i + 1];
        // "%td" and the like are printf's (ptrdiff_t); "%n" alone has no place in a message.
        if (next == 'n') return true;
        if (next == 't') {
            const bool conversion =
                i + 2 < s.size() && s[i + 2] != '\0' && std::strchr("diouxXn", s[i + 2]) != nullptr;
            if (!conversion) return true;
        }
        if (next == '%') ++i;
    }
    return false;
}

std::size_t PercentLineBreakCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (s[i + 1] == 'n') ++count;
        ++i;  // the character after "%", "%%" included
    }
    return count;
}

std::size_t AcceleratorCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') continue;
        if (i + 1 < s.size() && s[i + 1] == '&') {
            ++i;
        } else {
            ++count;
        }
    }
    return count;
}

std::size_t LineBreakCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '\\') continue;
        if (s[i + 1] == 'n') ++count;
        ++i;  // the escaped character, "\\" included
    }
    return count;
}

namespace {

// The closing of a value's decoded text, by the same rules as for bytes.
Closing ClosingOfText(QString text) {
    for (;;) {
        while (!text.isEmpty() && text.back().unicode() <= 0x20) text.chop(1);
        if (text.endsWith(QLatin1String("\\n")) &&
            (text.size() < 3 || text[text.size() - 3] != u'\\')) {
            text.chop(2);
            continue;
        }
        break;
    }
    if (text.isEmpty()) return Closing::None;
    if (text.endsWith(QLatin1String("..."))) return Closing::Ellipsis;
    switch (text.back().unicode()) {
        case u'.':
        case 0x3002:  // ideographic full stop
        case 0xFF0E:  // full-width full stop
            return Closing::Period;
        case u':':
        case 0xFF1A:
            return Closing::Colon;
        case u'!':
        case 0xFF01:
            return Closing::Exclamation;
        case u'?':
        case 0xFF1F:
        case 0x061F:  // Arabic question mark
            return Closing::Question;
        case 0x2026:
            return Closing::Ellipsis;
        default:
            return Closing::None;
    }
}

}  // namespace

Closing ClosingPunctuation(TextCodec codec, std::string_view s) {
    // Beyond ASCII, in another page than UTF-8, the characters decide (a closing mark of
    // that page, or the second byte of a character that only looks like one).
    if (codec != TextCodec::Utf8 && std::any_of(s.begin(), s.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        }))
        return ClosingOfText(DecodeText(codec, s));
    for (;;) {
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
        if (s.size() >= 2 && s.substr(s.size() - 2) == "\\n" &&
            (s.size() < 3 || s[s.size() - 3] != '\\')) {
            s.remove_suffix(2);
            continue;
        }
        break;
    }
    if (s.empty()) return Closing::None;
    auto endsWith = [&](std::string_view tail) {
        return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
    };
    if (endsWith("...")) return Closing::Ellipsis;
    if (codec == TextCodec::Utf8) {
        if (endsWith("\xE2\x80\xA6")) return Closing::Ellipsis;  // U+2026
        if (endsWith("\xE3\x80\x82")) return Closing::Period;    // ideographic full stop
        if (endsWith("\xEF\xBC\x8E")) return Closing::Period;    // full-width full stop
        if (endsWith("\xEF\xBC\x9A")) return Closing::Colon;     // full-width colon
        if (endsWith("\xEF\xBC\x81")) return Closing::Exclamation;
        if (endsWith("\xEF\xBC\x9F")) return Closing::Question;
        if (endsWith("\xD8\x9F")) return Closing::Question;  // Arabic question mark
    }
    switch (s.back()) {
        case '.':
            return Closing::Period;
        case ':':
            return Closing::Colon;
        case '!':
            return Closing::Exclamation;
        case '?':
            return Closing::Question;
        default:
            return Closing::None;
    }
}

const char* ClosingText(Closing closing) {
    switch (closing) {
        case Closing::Period:
            return "\".\"";
        case Closing::Colon:
            return "\":\"";
        case Closing::Exclamation:
            return "\"!\"";
        case Closing::Question:
            return "\"?\"";
        case Closing::Ellipsis:
            return "\"...\"";
        case Closing::None:
            break;
    }
    return "no punctuation";
}

std::size_t LetterCount(TextCodec codec, std::string_view original, std::size_t limit) {
    std::size_t count = 0;
    // In a page whose characters may end in an ASCII byte, only decoded letters count.
    bool beyondAscii = CodePage::Of(codec).MultiByte() && codec != TextCodec::Utf8 &&
                       std::any_of(original.begin(), original.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    for (char c : beyondAscii ? std::string_view() : original) {
        if (IsAsciiLetter(c)) {
            if (++count > limit) return count;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            beyondAscii = true;
        }
    }
    if (!beyondAscii) return count;
    count = 0;
    const QString text = DecodeText(codec, original);
    for (QChar ch : text) {
        // A letter outside the basic plane is two halves; either counts it once.
        if (ch.isLetter() || ch.isHighSurrogate()) {
            if (++count > limit) return count;
        }
    }
    return count;
}

ValueProfile ProfileOf(TextCodec codec, std::string_view original) {
    // One pass for the counts, visiting only the bytes "&\\%{": this runs for every
    // translated value of every file.
    std::string scratch;
    const std::string_view value = SignsOf(codec, original, scratch);
    ValueProfile p;
    const char* d = value.data();
    const std::size_t n = value.size();
    std::size_t next = 0;  // bytes before it belong to a pair already counted
    for (std::size_t base = 0; base < n; base += 16) {
        for (std::uint32_t bits = MarkBits<'&', '\\', '%', '{'>(d + base, n - base); bits != 0;
             bits &= bits - 1) {
            const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(bits));
            if (i < next) continue;
            next = i + 1;
            switch (d[i]) {
                case '&':
                    if (i + 1 < n && d[i + 1] == '&') {
                        next = i + 2;
                    } else {
                        ++p.accelerators;
                    }
                    break;
                case '\\':
                    if (i + 1 < n) {
                        if (d[i + 1] == 'n') ++p.lineBreaks;
                        next = i + 2;
                    }
                    break;
                default:  // "%" or "{"
                    p.mayHavePlaceholders = true;
                    break;
            }
        }
    }
    p.closing = ClosingPunctuation(codec, original);
    return p;
}

}  // namespace review
