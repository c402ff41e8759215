// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellingWords.h"

#include <QSet>
#include <algorithm>
#include <string>

#include "SpellingText.h"
#include "ValueChecks.h"

namespace review {

namespace {

// The value's text with every sign of the format made a blank, and accelerator marks gone.
QString PlainText(const QString& value) {
    // Most values hold no sign at all: the words as they are.
    if (std::none_of(value.begin(), value.end(), [](QChar c) {
            return c == u'%' || c == u'{' || c == u'[' || c == u'\\' || c == u'<' || c == u'&';
        }))
        return value;
    const std::string text = value.toStdString();
    std::string scratch;
    const std::string_view plain = FormatBlanked(text, scratch);
    return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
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
