// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Which dictionary spells a language file: its language from its name or its entries, the
// dictionary of that language among the folders', and the team's word list.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "review/SpellingLanguage.h"

namespace {

struct LanguageCase {
    const char* file;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* code;  // "" for none
};

TEST(SpellingLanguage, FromTheNameElseFromAnEntry) {
    const LanguageCase cases[] = {
        {"German.ini", {}, "de"},
        {"de_DE.ini", {}, "de"},
        {"Portuguese (Brazil).ini", {}, "pt"},
        {"German.ini", {{"LanguageName", "Français"}}, "de"},
        {"Lang1.ini", {{"LanguageName", "Deutsch"}}, "de"},
        {"Lang1.ini", {{"Title", "x"}, {"languageid", "$0407"}}, "de"},
        {"Lang1.ini", {{"LanguageID", "0x040C"}}, "fr"},
        {"Lang1.ini", {{"LangID", "1049"}}, "ru"},
        {"Lang1.ini", {{"Language", "Español (España)"}}, "es"},
        {"Lang1.ini", {{"Title", "Deutsch"}}, ""},
        {"Lang1.ini", {{"LanguageID", "$04FF"}}, ""},
        {"Lang1.ini", {}, ""},
    };
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(review::SpellingLanguage(c.file, c.entries).value_or(""), c.code) << c.file;
    }
}

TEST(DictionaryFor, TakesTheLanguagesOwnCountryElseAnyRegion) {
    TempFolder dir;
    for (const char* name : {"de_AT", "de_DE", "pt_BR", "fr-CH"}) {
        dir.write(std::string(name) + ".aff", "SET UTF-8\n");
        dir.write(std::string(name) + ".dic", "0\n");
    }
    const std::vector<std::filesystem::path> folders = {std::filesystem::path(dir.path())};
    const auto stem = [&](const char* code) {
        const auto found = review::DictionaryFor(code, folders);
        return found ? found->stem().string() : std::string("none");
    };
    EXPECT_EQ(stem("de"), "de_DE");
    EXPECT_EQ(stem("pt"), "pt_BR");
    EXPECT_EQ(stem("fr"), "fr-CH");
    EXPECT_EQ(stem("it"), "none");
    EXPECT_EQ(stem(""), "none");
    // scripts/install-deps installs Debian's en_US and de_DE dictionaries.
    const auto english = review::DictionaryFor("en", review::DictionaryFolders());
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->stem(), "en_US");
}

TEST(ReadWordList, OneWordALine) {
    TempFolder dir;
    dir.write(".langcompare-words", "Savestate\r\n  PPSSPP \n\nÜbertaktung\n");
    std::string error;
    const QSet<QString> words = review::ReadWordList(dir / ".langcompare-words", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(words, (QSet<QString>{QStringLiteral("Savestate"), QStringLiteral("PPSSPP"),
                                    QString::fromUtf8("Übertaktung")}));
    EXPECT_TRUE(review::ReadWordList(dir / "none", error).isEmpty());
    EXPECT_EQ(error, "");
}

}  // namespace
