// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The rules of the code page decision one by one: the file's declaration, .gitattributes,
// the language of the file's name, and the evidence of the folder's other files.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "langfile/CodePageDeclaration.h"
#include "langfile/CodecDecision.h"
#include "langfile/GitAttributes.h"
#include "langfile/LanguageHint.h"
#include "langfile/TextCodec.h"

using namespace langfile;

namespace {

using enum TextCodec;

// Russian in Windows-1251: "Редактор языковых файлов", "Открыть файл", "Сохранить?".
const std::string kRussian =
    "A=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xFF\xE7\xFB\xEA\xEE\xE2\xFB\xF5 \xF4\xE0\xE9\xEB\xEE"
    "\xE2\r\nB=\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\nC=\xD1\xEE\xF5\xF0\xE0\xED\xE8"
    "\xF2\xFC?\r\n";

// Polish in Windows-1250, which no other page reads as Polish: "Zapisać zmiany?", "Otwórz
// plik", "Wyjść z programu", "Ścieżka", "Źródło".
const std::string kPolish =
    "A=Zapisa\xE6 zmiany?\r\nB=Otw\xF3rz plik\r\nC=Wyj\x9C\xE6 z programu\r\nD=\x8C"
    "cie\xBFka\r\nE=\x8F\xF3"
    "d\xB3o\r\n";

CodecDecision Decide(std::string_view name, const std::string& bytes,
                     std::optional<TextCodec> attribute = std::nullopt) {
    return DecideCodec(CodecQuestion{name, bytes, false, std::nullopt, attribute});
}

// --- The file's declaration ----------------------------------------------------------------

struct DeclarationCase {
    const char* what;
    std::string lines;  // before the Russian entries, in [S]
    std::optional<TextCodec> declared;
    CodecSource source;  // of the decision
    bool fits;
    TextCodec codec = Windows1251;  // the page read
};

class DeclarationTest : public testing::TestWithParam<DeclarationCase> {};

TEST_P(DeclarationTest, DeclaredPageIsTakenWhenTheBytesFitIt) {
    const DeclarationCase& c = GetParam();
    // Named so that no language hints; "Misc" names none.
    const std::string bytes = "[LangOptions]\r\n" + c.lines + "[S]\r\n" + kRussian;
    const CodecDecision decision = Decide("Misc.ini", bytes);
    EXPECT_EQ(decision.declared, c.declared) << c.what;
    EXPECT_EQ(decision.source, c.source) << c.what;
    EXPECT_EQ(decision.declaredFits, c.fits) << c.what;
    EXPECT_EQ(decision.codec, c.codec) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Decision, DeclarationTest,
    testing::Values(
        DeclarationCase{"number", "LanguageCodePage=1251\r\n", Windows1251, CodecSource::Declared,
                        true},
        DeclarationCase{"any case, spaces", "  codepage = 1251 \r\n", Windows1251,
                        CodecSource::Declared, true},
        DeclarationCase{"name", "Charset=windows-1251\r\n", Windows1251, CodecSource::Declared,
                        true},
        DeclarationCase{"name under Encoding", "ENCODING=cp1251\r\n", Windows1251,
                        CodecSource::Declared, true},
        DeclarationCase{"0 declares nothing", "LanguageCodePage=0\r\n", std::nullopt,
                        CodecSource::Detected, true},
        DeclarationCase{"unknown number", "CodePage=12345\r\n", std::nullopt, CodecSource::Detected,
                        true},
        DeclarationCase{"a GDI character set is no page", "Charset=204\r\n", std::nullopt,
                        CodecSource::Detected, true},
        DeclarationCase{"a comment declares nothing", ";LanguageCodePage=1253\r\n", std::nullopt,
                        CodecSource::Detected, true},
        // Thai's page leaves 0xFC to 0xFF undefined: "языковых" has 0xFF.
        DeclarationCase{"wrong for the bytes", "LanguageCodePage=874\r\n", Iso8859_11,
                        CodecSource::Detected, false},
        // KOI8-R defines every byte: it fits, and the declaration is taken as it stands.
        DeclarationCase{"another page that fits", "LanguageCodePage=20866\r\n", Koi8R,
                        CodecSource::Declared, true, Koi8R}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Declaration, Utf8StaysUtf8) {
    // A UTF-8 file that declares a Windows page for other programs stays UTF-8.
    const CodecDecision utf8 =
        Decide("Russian.ini", "[L]\r\nLanguageCodePage=1251\r\n[S]\r\nA=\xD0\x9F\r\n");
    EXPECT_EQ(utf8.codec, Utf8);
    EXPECT_EQ(utf8.source, CodecSource::Utf8);
    EXPECT_FALSE(utf8.declared);
}

TEST(Declaration, CodePageNumbers) {
    const std::vector<std::pair<const char*, std::optional<TextCodec>>> numbers = {
        {"874", Iso8859_11},    {"932", ShiftJis},     {"936", Gbk},
        {"949", Uhc},           {"950", Big5},         {"866", Ibm866},
        {"1250", Windows1250},  {"1258", Windows1258}, {"20866", Koi8R},
        {"21866", Koi8U},       {"28591", Iso8859_1},  {"28600", Iso8859_10},
        {"28603", Iso8859_13},  {"28606", Iso8859_16}, {"28602", std::nullopt},
        {"1259", std::nullopt}, {"0", std::nullopt},   {"12a", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [number, codec] : numbers)
        EXPECT_EQ(CodecOfCodePageNumber(number), codec) << number;
}

TEST(Declaration, PageThatLeavesBytesUndefinedDoesNotFit) {
    EXPECT_TRUE(AllBytesDefined(Windows1251, kRussian));
    EXPECT_FALSE(AllBytesDefined(Windows1251, "A=\x98"));  // undefined in Windows-1251
    EXPECT_FALSE(AllBytesDefined(Iso8859_2, "A=\x84"));    // a control in the ISO pages
    EXPECT_FALSE(AllBytesDefined(ShiftJis, "A=\x82"));     // a lead byte without its pair
    EXPECT_TRUE(AllBytesDefined(ShiftJis, "A=\x82\xA0"));
}

// --- .gitattributes ------------------------------------------------------------------------

class AttributeFolder {
public:
    AttributeFolder() { root_ = dir_.path().toStdString(); }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    std::string Path(const std::string& path) const { return (root_ / path).string(); }

private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
};

TEST(GitAttributes, PatternsAsGitMatchesThem) {
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"*.ini", "German.ini", true},
        {"*.ini", "lang/German.ini", true},  // no "/": the name in any folder
        {"German.ini", "lang/German.ini", true},
        {"lang/*.ini", "lang/German.ini", true},
        {"/lang/*.ini", "lang/German.ini", true},
        {"lang/*.ini", "lang/sub/German.ini", false},  // "*" stays within a folder
        {"lang/**/*.ini", "lang/sub/German.ini", true},
        {"**/German.ini", "a/b/German.ini", true},
        {"lang/", "lang/German.ini", false},
        {"[GF]*.ini", "French.ini", true},
        {"[!GF]*.ini", "French.ini", false},
        {"Germ?n.ini", "German.ini", true},
        {"*.txt", "German.ini", false},
    };
    for (const auto& [pattern, path, matches] : cases)
        EXPECT_EQ(AttributePatternMatches(pattern, path), matches) << pattern << " " << path;
}

TEST(GitAttributes, NearerFileAndLaterLineWinBothAttributesAndUnset) {
    AttributeFolder folder;
    // The parent's file; the folder's own overrides it for German.ini.
    folder.Write(".gitattributes", "*.ini encoding=cp1251\n");
    folder.Write("lang/.gitattributes",
                 "# comment\nGerman.ini encoding=latin2\nPolish.ini working-tree-encoding=cp1250 "
                 "encoding=cp1252\nGreek.ini -encoding\nThai.ini encoding=UTF-16\n");
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("lang/Russian.ini")), Windows1251);
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("lang/German.ini")), Iso8859_2);
    // working-tree-encoding is the page the bytes are in: it comes first.
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("lang/Polish.ini")), Windows1250);
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("lang/Greek.ini")), std::nullopt);
    // A page that is none of ours is no answer.
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("lang/Thai.ini")), std::nullopt);
    EXPECT_EQ(AttributeFromFiles(folder.Path("lang/Thai.ini"), "encoding"), "UTF-16");
}

TEST(GitAttributes, ParentsAboveTheWorkTreeDoNotCount) {
    AttributeFolder folder;
    folder.Write(".gitattributes", "*.ini encoding=cp1251\n");
    folder.Write("repo/.git/HEAD", "ref: refs/heads/main\n");
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("repo/lang/Russian.ini")), std::nullopt);
    EXPECT_EQ(AttributeCodecFromFiles(folder.Path("other/Russian.ini")), Windows1251);
}

TEST(GitAttributes, AttributeComesAfterTheChoiceAndBeforeTheDeclaration) {
    const std::string declared = "[L]\r\nLanguageCodePage=1251\r\n[S]\r\n" + kRussian;
    const CodecDecision attribute = Decide("Russian.ini", declared, Koi8R);
    EXPECT_EQ(attribute.codec, Koi8R);
    EXPECT_EQ(attribute.source, CodecSource::Attribute);
    EXPECT_EQ(attribute.declared, Windows1251);
    EXPECT_EQ(attribute.attribute, Koi8R);
    const CodecDecision chosen =
        DecideCodec(CodecQuestion{"Russian.ini", declared, false, Ibm866, Koi8R});
    EXPECT_EQ(chosen.codec, Ibm866);
    EXPECT_EQ(chosen.source, CodecSource::Chosen);
}

// --- The language of the file's name -------------------------------------------------------

TEST(NameHint, EnglishAndNativeNamesCodesAndRegions) {
    const std::vector<std::pair<const char*, const char*>> names = {
        {"Russian.ini", "russian"},
        {"lang/Русский.ini", "russian"},
        {"ru.ini", "russian"},
        {"RU.INI", "russian"},
        {"pt_BR.ini", "portuguese"},
        {"Portuguese (Brazil).ini", "portuguese"},
        {"zh-TW.ini", "chinese"},
        {"Deutsch.ini", "german"},
        {"Polski.ini", "polish"},
        {"Ελληνικά.ini", "greek"},
        {"ChineseTraditional.ini", "chinese"},
        {"Estonian.lng.ini", "estonian"},
        {"Misc.ini", nullptr},
        {"English.ini", "english"},
    };
    for (const auto& [file, language] : names) {
        const std::optional<LanguageHint> hint = LanguageOfFileName(file);
        if (language == nullptr) {
            EXPECT_FALSE(hint) << file;
        } else {
            ASSERT_TRUE(hint) << file;
            EXPECT_STREQ(hint->name, language) << file;
        }
    }
    // Regions that change the pages: Traditional Chinese is Big5, Latin Serbian Central.
    EXPECT_EQ(LanguageOfFileName("zh_TW.ini")->pages.front(), Big5);
    EXPECT_EQ(LanguageOfFileName("Chinese (Traditional).ini")->pages.front(), Big5);
    EXPECT_EQ(LanguageOfFileName("zh_CN.ini")->pages.front(), Gbk);
    EXPECT_EQ(LanguageOfFileName("sr-Latn.ini")->pages.front(), Windows1250);
    EXPECT_EQ(LanguageOfFileName("Serbian.ini")->pages.front(), Windows1251);
}

TEST(NameHint, DecidesWhereTheBytesAloneCannot) {
    // Two letters: too few for the detector, but Polish tells.
    const std::string few = "[S]\r\nA=Zapisa\xE6 zmian\xEA\r\n";
    EXPECT_EQ(Decide("Misc.ini", few).source, CodecSource::Default);
    EXPECT_EQ(Decide("Polish.ini", few).codec, Windows1250);
    EXPECT_EQ(Decide("pl.ini", few).codec, Windows1250);
    EXPECT_EQ(Decide("Polski.ini", few).codec, Windows1250);
    // The native name hints as the English one does.
    EXPECT_EQ(Decide("Russian.ini", "[S]\r\n" + kRussian).codec, Windows1251);
    EXPECT_EQ(Decide("Русский.ini", "[S]\r\n" + kRussian).codec, Windows1251);
}

TEST(NameHint, EuroAndCurrencySignAreNotDecidedAndTheOtherPageIsNamed) {
    // 0xA4: "¤" in Windows-1252, "€" in ISO-8859-15; nothing else tells them apart.
    const std::string bytes = "[S]\r\nA=Prix: 5 \xA4, d\xE9j\xE0 pay\xE9\r\n";
    const CodecDecision decision = Decide("French.ini", bytes);
    EXPECT_EQ(decision.codec, Windows1252);
    EXPECT_EQ(decision.alternative, Iso8859_15);
    // "œ" is a French letter where Windows-1252 has "½": ISO-8859-15 it is.
    const CodecDecision oeuvre = Decide("French.ini", "[S]\r\nA=Une \xBDuvre d\xE9j\xE0 vue\r\n");
    EXPECT_EQ(oeuvre.codec, Iso8859_15);
    EXPECT_FALSE(oeuvre.alternative);
}

// --- The folder's files --------------------------------------------------------------------

TEST(Pooling, UndecidedFileTakesThePageTheFolderShowsForItsScript) {
    const std::string russian = "[S]\r\n" + kRussian;
    // Too few letters for detection, and names that hint nothing.
    const std::string few1251 = "[S]\r\nA=\xCE\xEA\r\n";     // "Ок"
    const std::string few1250 = "[S]\r\nA=Wyj\x9C\xE6\r\n";  // "Wyjść"
    const std::string polish = "[S]\r\n" + kPolish;
    const std::vector<CodecQuestion> folder = {
        {"English.ini", "[S]\r\nA=Open\r\n"},
        {"Russian.ini", russian},
        {"Bulgarian.ini", russian},
        {"Polish.ini", polish},
        {"One.ini", few1251},
        {"Two.ini", few1250},
    };
    const std::vector<CodecDecision> decisions = DecideFolderCodecs(folder);
    EXPECT_EQ(decisions[0].codec, Utf8);
    EXPECT_EQ(decisions[1].codec, Windows1251);
    EXPECT_EQ(decisions[3].codec, Windows1250);
    // "Ок" reads as letters in both pages: the page most files show wins.
    EXPECT_EQ(decisions[4].codec, Windows1251);
    EXPECT_EQ(decisions[4].source, CodecSource::Detected);
    // "Wyjść" in Windows-1251 is "Wyjњж", Cyrillic letters in a Latin word: not its
    // script, though more files show that page.
    EXPECT_EQ(decisions[5].codec, Windows1250);
    EXPECT_EQ(decisions[5].source, CodecSource::Detected);

    // Alone, the same files keep the default.
    EXPECT_EQ(DecideCodec(folder[5]).source, CodecSource::Default);
    // A folder that shows nothing lends nothing.
    const std::vector<CodecDecision> alone =
        DecideFolderCodecs(std::vector<CodecQuestion>{folder[0], folder[5]});
    EXPECT_EQ(alone[1].source, CodecSource::Default);
}

TEST(Pooling, DeclaredFilesLendTheirPageAndTheMostLentWins) {
    // Windows-1250 declared by two files; Windows-1251 detected in one. The strings outlive
    // the questions, which only look at them.
    const std::string declared = "[L]\r\nLanguageCodePage=1250\r\n[S]\r\nA=Ahoj\r\nB=\x9A\r\n";
    const std::string russian = "[S]\r\n" + kRussian;
    const std::string few = "[S]\r\nA=\xE8\xED\r\n";  // "čí" or "ин"
    const std::vector<CodecQuestion> folder = {
        {"A.ini", declared}, {"B.ini", declared}, {"Russian.ini", russian}, {"C.ini", few}};
    const std::vector<CodecDecision> decisions = DecideFolderCodecs(folder);
    EXPECT_EQ(decisions[0].source, CodecSource::Declared);
    EXPECT_EQ(decisions[3].codec, Windows1250);
}

}  // namespace
