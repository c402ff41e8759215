// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CodePageDeclaration.h"

#include <array>
#include <charconv>
#include <cstring>

namespace langfile {

namespace {

// Returns a part of the same text without copying, so the result lives no longer than the bytes
// behind it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The second text must be in lower case already, as only the first is folded. Folding covers A to
// Z alone and ignores the locale; other bytes must match exactly.
bool SameIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
    }
    return true;
}

// The longest key name looked for, with room for spaces before "=".
constexpr std::size_t kLongestKey = 24;

}  // namespace

// The kind of key decides how the value is read: "codepage" takes only a number, so "windows-1251"
// declares nothing there, while "charset" takes only a name. Lines with other keys give nothing.
std::optional<TextCodec> DeclarationOfEntry(std::string_view key, std::string_view value) {
    key = Trimmed(key);
    value = Trimmed(value);
    if (SameIgnoringCase(key, "languagecodepage") || SameIgnoringCase(key, "codepage"))
        return CodecOfCodePageNumber(value);
    if (SameIgnoringCase(key, "charset") || SameIgnoringCase(key, "encoding"))
        return CodecForName(value);
    return std::nullopt;
}

namespace {

// Takes a decoded character, not a byte: 0x80 to 0x9F are control characters in Unicode.
bool Undefined(char32_t c) { return IsEscape(c) || (c >= 0x80 && c < 0xA0); }

}  // namespace

std::optional<TextCodec> CodecOfCodePageNumber(std::string_view number) {
    number = Trimmed(number);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole value must be a number that fits: an empty value, "-1", "1251x" and an overflowing
    // number all declare nothing.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    using enum TextCodec;
    switch (value) {
        case 874:
            return Iso8859_11;  // Thai: the ISO page's letters at the same bytes
        case 932:
            return ShiftJis;
        case 936:
            return Gbk;
        case 949:
            return Uhc;
        case 950:
            return Big5;
        case 866:
            return Ibm866;
        case 20866:
            return Koi8R;
        case 21866:
            return Koi8U;
        case 54936:
            return Gb18030;
        default:
            break;
    }
    // Relies on TextCodec listing Windows1250 to Windows1258 in a row: 1251 is one past
    // Windows1250.
    if (value >= 1250 && value <= 1258)
        return static_cast<TextCodec>(static_cast<unsigned>(Windows1250) + (value - 1250));
    // 28591 to 28606 are ISO-8859-1 to -16; there is no ISO-8859-12.
    constexpr std::array<TextCodec, 16> kIso = {Iso8859_1,  Iso8859_2,  Iso8859_3,  Iso8859_4,
                                                Iso8859_5,  Iso8859_6,  Iso8859_7,  Iso8859_8,
                                                Iso8859_9,  Iso8859_10, Iso8859_11, Utf8,
                                                Iso8859_13, Iso8859_14, Iso8859_15, Iso8859_16};
    // The number less 28591 is the index: 28605 gives 14, Iso8859_15. Utf8 at index 11 only fills
    // the gap, and 28602 is kept from reaching it.
    if (value >= 28591 && value <= 28606 && value != 28602) return kIso[value - 28591];
    return std::nullopt;
}

std::optional<TextCodec> DeclaredCodec(std::string_view bytes) {
    // Keys before the first section header belong to no section: the document drops them.
    std::size_t from = 0;
    while (from < bytes.size() && bytes[from] != '[') {
        const std::size_t end = bytes.find_first_of("\r\n", from);
        if (end == std::string_view::npos) return std::nullopt;
        from = bytes.find_first_not_of("\r\n", end);
        if (from == std::string_view::npos) return std::nullopt;
    }
    // From here the search leaps from one "=" to the next instead of splitting the file into
    // lines, and looks at a line's start only when it has found one.
    const char* const begin = bytes.data();
    const char* const last = begin + bytes.size();
    for (const char* p = begin + from; p < last;) {
        const auto* equals =
            static_cast<const char*>(std::memchr(p, '=', static_cast<std::size_t>(last - p)));
        if (equals == nullptr) break;
        // Moves on before the checks below, so that each continue makes progress. A second "=" in
        // a line is tried too, but its key then holds the first one, as in "a=b", and matches no
        // name.
        p = equals + 1;
        // The key runs from the start of its line; a long one is none of ours.
        const char* start = equals;
        while (start > begin && start[-1] != '\n' && start[-1] != '\r' &&
               equals - start < static_cast<std::ptrdiff_t>(kLongestKey))
            --start;
        // The walk back stopped at its limit and not at a line's start, so the key is longer than
        // kLongestKey. A key of exactly 24 bytes still passes.
        if (start > begin && start[-1] != '\n' && start[-1] != '\r') continue;
        const std::string_view key =
            Trimmed(std::string_view(start, static_cast<std::size_t>(equals - start)));
        // "charset", the shortest name looked for, has 7 letters.
        if (key.size() < 7) continue;
        const char* stop = equals + 1;
        while (stop < last && *stop != '\n' && *stop != '\r') ++stop;
        const std::string_view value(equals + 1, static_cast<std::size_t>(stop - equals - 1));
        // A key with a value such as 0 does not end the search; a later one may still declare a
        // page.
        if (const std::optional<TextCodec> codec = DeclarationOfEntry(key, value)) return codec;
    }
    return std::nullopt;
}

bool AllBytesDefined(TextCodec codec, std::string_view bytes) {
    if (codec == TextCodec::Utf8) return IsValidUtf8(bytes);
    const CodePage& page = CodePage::Of(codec);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    if (!page.MultiByte()) {
        // In a single-byte page a byte means the same everywhere, so it is enough to note which
        // bytes occur and decode each high one once, however long the file is.
        std::array<bool, 256> seen{};
        for (; p < end; ++p) seen[*p] = true;
        for (int b = 0x80; b < 0x100; ++b) {
            if (!seen[static_cast<std::size_t>(b)]) continue;
            const unsigned char byte = static_cast<unsigned char>(b);
            const unsigned char* q = &byte;
            if (Undefined(page.Next(q, q + 1))) return false;
        }
        return true;
    }
    while (p < end) {
        // Only a byte at the start of a character is judged here. In pages such as Shift JIS the
        // second byte may lie below 0x80, so the text must be walked from its start, with Next
        // moving p past each whole sequence.
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (Undefined(page.Next(p, end))) return false;
    }
    return true;
}

}  // namespace langfile
