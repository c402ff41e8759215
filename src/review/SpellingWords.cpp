// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellingWords.h"

#include <QSet>
#include <algorithm>
#include <string>

#include "ValueChecks.h"

namespace review {

namespace {

bool IsTagStart(const std::string& s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    return j < s.size() && ((s[j] >= 'a' && s[j] <= 'z') || (s[j] >= 'A' && s[j] <= 'Z'));
}

// The value's text with every sign of the format made a blank, and accelerator marks gone.
QString PlainText(const QString& value) {
    // Most values hold no sign at all: the words as they are.
    if (std::none_of(value.begin(), value.end(), [](QChar c) {
            return c == u'%' || c == u'{' || c == u'[' || c == u'\\' || c == u'<' || c == u'&';
        }))
        return value;
    std::string text = value.toStdString();
    const auto blank = [&](std::size_t at, std::size_t length) {
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), length, ' ');
    };
    // Both readings of "%": as printf's and as the installer builder's escapes and names.
    for (const bool escapes : {false, true}) {
        const std::string copy = text;
        for (std::string_view p : Placeholders(copy, escapes))
            blank(static_cast<std::size_t>(p.data() - copy.data()), p.size());
        if (escapes) {
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == '%' && (text[i + 1] == 'n' || text[i + 1] == 't')) blank(i, 2);
            }
        }
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() &&
            std::string_view("ntr\\\"'").find(text[i + 1]) != std::string_view::npos) {
            out += "  ";  // "\n", "\t", "\\": an escape, not a letter
            ++i;
        } else if (c == '<' && IsTagStart(text, i) && text.find('>', i) != std::string::npos) {
            const std::size_t end = text.find('>', i);
            out.append(end + 1 - i, ' ');
            i = end;
        } else if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += "  ";
                ++i;
            }  // a single "&" marks the next letter of its word: the word stays whole
        } else {
            out += c;
        }
    }
    return QString::fromStdString(out);
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Runs of letters, digits and marks; an apostrophe between letters joins ("l'écran").
// Scanned by hand rather than by QTextBoundaryFinder: this runs for every value of a file.
std::vector<QString> WordsOf(const QString& text) {
    std::vector<QString> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !IsWordChar(text[i])) ++i;
        const qsizetype start = i;
        bool letter = false;
        while (i < n) {
            if (IsWordChar(text[i])) {
                letter = letter || text[i].isLetter();
                ++i;
            } else if ((text[i] == u'\'' || text[i] == u'\u2019') && i > start && i + 1 < n &&
                       text[i - 1].isLetter() && text[i + 1].isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        if (letter) words.push_back(text.mid(start, i - start));
    }
    return words;
}

}  // namespace

std::vector<QString> SpellingWords(const QString& value, const QString& reference) {
    QSet<QString> known;
    if (!reference.isEmpty()) {
        for (const QString& word : WordsOf(PlainText(reference))) known.insert(word.toCaseFolded());
    }
    std::vector<QString> words;
    for (const QString& word : WordsOf(PlainText(value))) {
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); })) continue;
        if (word == word.toUpper()) continue;
        if (known.contains(word.toCaseFolded())) continue;
        words.push_back(word);
    }
    return words;
}

}  // namespace review
