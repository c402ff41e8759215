// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The words a spelling check looks up in a value: signs of the format are no words.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "review/SpellingWords.h"

namespace {

struct WordsCase {
    const char* value;
    const char* reference;
    QStringList words;
};

TEST(SpellingWords, LeaveOutTheSignsOfTheFormat) {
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

}  // namespace
