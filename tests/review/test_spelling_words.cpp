// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The words a spelling check looks up in a value: signs of the format are no words.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "review/SpellingText.h"
#include "review/SpellingWords.h"

namespace {

// Checks which words are left for a spelling lookup once format signs, and words also found in a
// reference text, are taken out. A fixed table pins SpellingWords to expected lists. The second
// test then holds the UTF-8 path to the same results: it glues random pieces into values, splits
// value and reference with SpellingWordsOf, drops skipped and shared words itself, and compares
// what remains with SpellingWords.
struct WordsCase {
    const char* value;
    const char* reference;
    // Expected words in the order they stand in the value; whole lists are compared, so order and
    // repeats count.
    QStringList words;
};

TEST(SpellingWords, LeaveOutTheSignsOfTheFormat) {
    // A row with a reference also loses the words both texts share: "Das Spiel von Konami" against
    // "The game by Konami" keeps "Das", "Spiel" and "von".
    const WordsCase cases[] = {
        {"&Öffnen", "", {"Öffnen"}},
        {"Ö&ffnen && Speichern", "", {"Öffnen", "Speichern"}},
        {"%1 Dateien, %s von %d", "", {"Dateien", "von"}},
        {"{0} Datei {name}", "", {"Datei"}},
        {"Fertig%n%nWeiter", "", {"Fertig", "Weiter"}},
        {"Zeile\\nzwei\\tdrei", "", {"Zeile", "zwei", "drei"}},
        {"C:\\Programme", "", {"Programme"}},
        {"<b>fett</b> und <a href=\"x\">Link</a>", "", {"fett", "und", "Link"}},
        {"a < b", "", {"a", "b"}},
        {"Emulator für PSP und OK", "", {"Emulator", "für", "und"}},
        {"Version x64 und MP3", "", {"Version", "und"}},
        {"Das Spiel von Konami", "The game by Konami", {"Das", "Spiel", "von"}},
        {"PPSSPP speichert", "PPSSPP saves", {"speichert"}},
        {"Netzwerk-Einstellungen, l'écran", "", {"Netzwerk", "Einstellungen", "l'écran"}},
        {"[name] installieren", "", {"installieren"}},
    };
    for (const WordsCase& c : cases) {
        const std::vector<QString> words =
            review::SpellingWords(QString::fromUtf8(c.value), QString::fromUtf8(c.reference));
        EXPECT_EQ(QStringList(words.begin(), words.end()), c.words) << c.value;
    }
}

// langcheck reads the words straight from UTF-8 (SpellingWordsOf), and skips once per distinct
// word: on values made of every kind of sign, letter and script, it finds what SpellingWords
// finds.
TEST(SpellingWords, ReadFromUtf8TheSameWords) {
    static const char* const kPieces[] = {
        "Öffnen",     "&",          "&&",      "%1",  "%s",     "%n",     "%t",     "%5.2f",
        "%%",         "\\n",        "\\\\",    "\\x", "<b>",    "</a>",   "< ",     ">",
        "'",          "\u2019",     "l",       "é",   "x64",    "PSP",    "ß",      "Straße",
        "\U0001D400", "\U0001F600", "a\u0301", "{0}", "{name}", "[name]", " ",      ", ",
        "-",          "Dateien",    "ÆØÅ",     "İ",   "ǅ",      "123",    "²",      "Ⅻ",
        "日本",       "ا",          "ё",       "Ё",   "ﬁ",      "\u00AD", "Konami", "konami"};
    // The fixed seed makes each run test the same values. It must not be zero: the shifts and XORs
    // below would then yield zero forever, and every text would be empty.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const auto make = [&] {
        std::string text;
        // Joins 0 to 11 pieces with nothing between them, so empty texts occur and neighbours can
        // merge: "l", "'" and "é" in a row give "l'é".
        for (std::uint64_t n = next() % 12; n > 0; --n)
            text += kPieces[next() % std::size(kPieces)];
        return text;
    };
    std::string scratch;
    // Separate from the value's buffer, because the views in words are still read after the
    // reference has been split.
    std::string refScratch;
    std::vector<std::string_view> words;
    std::vector<std::string_view> refWords;
    for (int i = 0; i < 5000; ++i) {
        const std::string value = make();
        const std::string reference = next() % 2 ? make() : std::string();
        review::SpellingWordsOf(value, scratch, words);
        review::SpellingWordsOf(reference, refScratch, refWords);
        QStringList found;
        for (const std::string_view w : words) {
            // Compares folded forms, so a word counts as shared even where its spelling in the
            // reference differs before folding.
            const bool inReference = std::any_of(
                refWords.begin(), refWords.end(),
                [&](std::string_view r) { return review::FoldedWord(r) == review::FoldedWord(w); });
            if (!review::SkipsSpelling(w) && !inReference)
                found.push_back(QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size())));
        }
        const std::vector<QString> expected =
            review::SpellingWords(QString::fromStdString(value), QString::fromStdString(reference));
        // Stops at the first mismatch and prints both texts, enough to repeat the case alone.
        ASSERT_EQ(found, QStringList(expected.begin(), expected.end()))
            << value << " / " << reference;
    }
}

}  // namespace
