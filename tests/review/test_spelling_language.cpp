// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Which dictionary spells a language file: its language from its name or its entries, the
// dictionary of that language among the folders', and the team's word list.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "review/SpellChecker.h"
#include "review/SpellingLanguage.h"

namespace {

// One row of the table below: a file name and its entries go in, a language code comes out. An
// empty code stands for no result, since the test turns a missing value into "" before comparing.
struct LanguageCase {
    const char* file;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* code;  // "" for none
};

TEST(SpellingLanguage, FromTheNameElseFromAnEntry) {
    // The name outranks the entries: German.ini stays "de" even with a LanguageName of Français.
    // Lang1.ini says nothing by itself, so an entry decides, its key matched without regard to
    // case. An identifier may be written as $0407, 0x040C or decimal 1049, which is 0x0419 and
    // gives "ru". A language name under an unrelated key such as Title does not count, and an
    // identifier with no known language, $04FF, gives none.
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
    // de_AT is written before de_DE, so taking the first match in creation or alphabetical order
    // would fail the "de" check. pt and fr have just one region each, and fr-CH also covers a
    // hyphen in place of the underscore.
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
    // An empty code has to match nothing, even with dictionaries in the folder.
    EXPECT_EQ(stem(""), "none");
    // scripts/install-deps installs Debian's en_US and de_DE dictionaries.
    const auto english = review::DictionaryFor("en", review::DictionaryFolders());
    // This has to stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->stem(), "en_US");
}

TEST(ReadWordList, OneWordALine) {
    TempFolder dir;
    // The content mixes a CRLF ending, spaces around a word, an empty line and a non-ASCII word in
    // UTF-8; three clean words must remain.
    dir.write(".langcompare-words", "Savestate\r\n  PPSSPP \n\nÜbertaktung\n");
    std::string error;
    const QSet<QString> words = review::ReadWordList(dir / ".langcompare-words", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(words, (QSet<QString>{QStringLiteral("Savestate"), QStringLiteral("PPSSPP"),
                                    QString::fromUtf8("Übertaktung")}));
    // A missing word list is not an error: the set is empty and the message stays empty.
    EXPECT_TRUE(review::ReadWordList(dir / "none", error).isEmpty());
    EXPECT_EQ(error, "");
}

TEST(GivenLanguage, ParsesNameEqualsLanguage) {
    struct Case {
        const char* text;
        const char* file;  // "" for refused
        const char* language;
    };
    // A hyphen in the language becomes an underscore, so et-EE is returned as et_EE, while the
    // folder in the file name is kept.
    const Case cases[] = {
        {"Dansk.ini=da_DK", "Dansk.ini", "da_DK"},
        {"Dansk.ini=da", "Dansk.ini", "da"},
        {"sub/Eesti.ini=et-EE", "sub/Eesti.ini", "et_EE"},
        {"A.ini=de_DE_frami", "A.ini", "de_DE_frami"},
        {"Dansk.ini", "", ""},
        {"=da", "", ""},
        {"Dansk.ini=", "", ""},
        {"Dansk.ini=d", "", ""},
        {"Dansk.ini=da DK", "", ""},
        {"Dansk.ini=../da", "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto given = review::ParseGivenLanguage(c.text, error);
        EXPECT_EQ(given ? given->file : "", c.file) << c.text;
        EXPECT_EQ(given ? given->language : "", c.language) << c.text;
        // A message is set exactly when the text is refused.
        EXPECT_EQ(error.empty(), given.has_value()) << c.text << ": " << error;
    }
    // The last given for a name counts, by the name's last part, letter case aside; a name
    // or an entry that says the language comes first.
    review::SetGivenLanguages({{"Dansk.ini", "nb"}, {"dansk.INI", "da"}, {"German.ini", "fr"}});
    EXPECT_EQ(review::GivenLanguageOf("folder/Dansk.ini").value_or(""), "da");
    EXPECT_EQ(review::FileSpellingLanguage("Dansk.ini", {}).value_or(""), "da");
    EXPECT_EQ(review::FileSpellingLanguage("German.ini", {}).value_or(""), "de");
    EXPECT_FALSE(review::FileSpellingLanguage("Other.ini", {}).has_value());
    // The given languages outlive the call that set them, so they are cleared here to keep them
    // out of other tests in the same process.
    review::SetGivenLanguages({});
    EXPECT_FALSE(review::GivenLanguageOf("Dansk.ini").has_value());
}

}  // namespace
