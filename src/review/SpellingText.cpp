// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellingText.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "ValueChecks.h"

namespace review {

namespace {

// Tells "<b" and "</a" from a bare less-than: "a < b" and "<3" have no ASCII letter there and stay
// text. The caller has already matched the '<' at i.
bool IsTagStart(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    return j < s.size() && ((s[j] >= 'a' && s[j] <= 'z') || (s[j] >= 'A' && s[j] <= 'Z'));
}

// One character of valid UTF-8 as SpellingWords sees it through UTF-16: a character beyond
// the Basic Multilingual Plane is a surrogate pair there, neither letter nor mark.
struct Char {
    // In bytes and at least 1, so a scan that adds it always moves on.
    std::size_t length = 1;
    bool word = false;    // a letter, digit or mark
    bool letter = false;  // a letter
};

// Needs i inside s and on the first byte of a character, since the lead byte alone gives the
// length.
Char CharAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        const bool alpha = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        return {1, alpha || (b >= '0' && b <= '9'), alpha};
    }
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // Four-byte characters are passed over undecoded as no word; a sequence cut off by the end is
    // shortened to what is left, so i never runs past the text.
    if (length == 4 || i + length > s.size()) return {std::min(length, s.size() - i)};
    // The lead byte's payload, then six bits per following byte: C3 A9 gives 3, then 3 * 64 + 0x29
    // = 0xE9, "é".
    char32_t c = b & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    const bool letter = QChar::isLetter(c);
    return {length, letter || QChar::isLetterOrNumber(c) || QChar::isMark(c), letter};
}

bool IsApostropheAt(std::string_view s, std::size_t i) {
    return s[i] == '\'' || s.substr(i, 3) == "\u2019";
}

}  // namespace

std::string_view FormatBlanked(std::string_view value, std::string& scratch) {
    if (value.find_first_of("%{[\\<&") == std::string_view::npos) return value;
    std::string text(value);
    const auto blank = [&](std::size_t at, std::size_t length) {
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), length, ' ');
    };
    // Both readings of "%": as printf's and as the installer builder's escapes and names.
    for (const bool escapes : {false, true}) {
        // The placeholders are views into this copy, so blanking text cannot disturb them. Blanks
        // replace byte for byte, which keeps offsets equal in both.
        const std::string copy = text;
        for (std::string_view p : Placeholders(copy, escapes))
            blank(static_cast<std::size_t>(p.data() - copy.data()), p.size());
        if (escapes) {
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == '%' && (text[i + 1] == 'n' || text[i + 1] == 't')) blank(i, 2);
            }
        }
    }
    std::string& out = scratch;
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taken as a pair, so in "\\name" the second backslash cannot start an "\n": the word
        // "name" survives whole.
        if (c == '\\' && i + 1 < text.size() &&
            std::string_view("ntr\\\"'").find(text[i + 1]) != std::string_view::npos) {
            out += "  ";  // "\n", "\t", "\\": an escape, not a letter
            ++i;
        } else if (c == '<' && IsTagStart(text, i) && text.find('>', i) != std::string::npos) {
            // Blanks rather than nothing, so "one<br>two" stays two words. Without a closing '>'
            // the '<' is kept as text.
            const std::size_t end = text.find('>', i);
            out.append(end + 1 - i, ' ');
            i = end;
        } else if (c == '&') {
            // "Cut&&Paste" becomes two words, while "Sa&ve" becomes "Save". Dropping the single
            // mark makes out shorter than value, so offsets in the two may differ.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += "  ";
                ++i;
            }  // a single "&" marks the next letter of its word: the word stays whole
        } else {
            out += c;
        }
    }
    return out;
}

void SpellingWordsOf(std::string_view value, std::string& scratch,
                     std::vector<std::string_view>& words) {
    words.clear();
    const std::string_view text = FormatBlanked(value, scratch);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // From here on c describes the character at i; each step that moves i reads it again
        // unless the text has ended.
        Char c = CharAt(text, i);
        while (!c.word) {
            i += c.length;
            if (i >= n) return;
            c = CharAt(text, i);
        }
        // Runs of letters, digits and marks; an apostrophe between letters joins ("l'écran").
        const std::size_t start = i;
        // lastLetter stands for a look at the character before, which UTF-8 makes awkward to step
        // back to. A digit or mark clears it, so no apostrophe joins after one.
        bool letter = false;
        bool lastLetter = false;
        while (i < n) {
            if (c.word) {
                letter = letter || c.letter;
                lastLetter = c.letter;
                i += c.length;
            } else if (lastLetter && IsApostropheAt(text, i) && i + c.length < n &&
                       CharAt(text, i + c.length).letter) {
                lastLetter = false;
                i += c.length;
            } else {
                break;
            }
            if (i < n) c = CharAt(text, i);
        }
        // A run without a letter, such as "2024", is dropped; "x64" is kept here and left to
        // SkipsSpelling.
        if (letter) words.push_back(text.substr(start, i - start));
    }
}

bool SkipsSpelling(std::string_view word) {
    const bool ascii = std::all_of(word.begin(), word.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // In ASCII only a to z change in upper case, so having none of them equals the comparison
    // below without building a QString.
    if (ascii) {
        return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
               std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }
    const QString w = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    // Scripts without case equal their own upper case, so their words are skipped too.
    return std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }) || w == w.toUpper();
}

// The ASCII branch must give what toCaseFolded would, as SpellingWords folds the reference's words
// with that.
std::string FoldedWord(std::string_view word) {
    if (std::all_of(word.begin(), word.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string folded(word);
        for (char& c : folded) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        return folded;
    }
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))
        .toCaseFolded()
        .toStdString();
}

}  // namespace review
