// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Language files in every code page: each page's tables, the fixtures written in them, how
// a file's page is decided, and what the user's choice says.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "langfile/CodecDecision.h"
#include "langfile/CodecDetection.h"
#include "langfile/EncodingChoice.h"
#include "langfile/TextCodec.h"

using namespace langfile;

using namespace std::string_literals;

void PrintTo(const CodecDecision& d, std::ostream* os) {
    *os << CodecName(d.codec) << ", " << CodecSourceName(d.source);
}

namespace {

// Text as written, every unit kept (QString::fromUtf16 would drop a leading U+FEFF).
QString Text(std::u16string_view units) {
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    return all;
}

std::string PrintCodec(const testing::TestParamInfo<TextCodec>& info) {
    std::string name;
    for (const char c : std::string(CodecName(info.param)))
        if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
    return name;
}

// --- Every code page ---------------------------------------------------------------------

class EveryCodec : public testing::TestWithParam<TextCodec> {};

TEST_P(EveryCodec, KeepsAsciiAndGivesEveryByteATextThatEncodesBack) {
    const TextCodec codec = GetParam();
    const CodePage& page = CodePage::Of(codec);
    std::string ascii;
    for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<char>(b));
    EXPECT_EQ(DecodeText(codec, ascii), QString::fromLatin1(ascii));

    const std::string all = AllBytes();
    const QString text = DecodeText(codec, all);
    ASSERT_TRUE(CanEncode(codec, text));
    const std::string again = EncodeText(codec, text);
    if (!page.MultiByte()) {
        // One character per byte, and every byte back as it was: defined bytes through the
        // table, the others as escapes.
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(again, all);
    }
    // In the East Asian pages a character may have two forms; once written, it stays.
    EXPECT_EQ(DecodeText(codec, again), text);
    EXPECT_EQ(EncodeText(codec, DecodeText(codec, again)), again);
}

TEST_P(EveryCodec, UndefinedBytesShowAsEscapesOfTheSameByte) {
    const TextCodec codec = GetParam();
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const QString text = DecodeText(codec, byte);
        ASSERT_FALSE(text.isEmpty());
        if (IsEscape(text[0].unicode())) {
            EXPECT_EQ(text, QString(QChar(static_cast<char16_t>(kEscapeBase + b))));
            EXPECT_EQ(EncodeText(codec, text), byte);
        }
    }
}

// The history compares values of two files of perhaps different pages by their bytes first:
// that a value of ASCII and one with a byte above it differ in any two pages rests on this.
TEST_P(EveryCodec, NoSequenceWithAByteAboveAsciiReadsAsAsciiAlone) {
    const TextCodec codec = GetParam();
    const auto hasNonAscii = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
    };
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_TRUE(hasNonAscii(DecodeText(codec, bytes))) << lead << " " << trail;
        }
    }
    if (codec != TextCodec::Gb18030) return;
    for (int a = 0x81; a <= 0xFE; ++a)
        for (int b = '0'; b <= '9'; ++b)
            for (int c = 0x81; c <= 0xFE; ++c)
                for (int d = '0'; d <= '9'; ++d) {
                    const std::string bytes{static_cast<char>(a), static_cast<char>(b),
                                            static_cast<char>(c), static_cast<char>(d)};
                    ASSERT_TRUE(hasNonAscii(DecodeText(codec, bytes))) << a << b << c << d;
                }
}

TEST_P(EveryCodec, NameReadsBack) { EXPECT_EQ(CodecForName(CodecName(GetParam())), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Codec, EveryCodec, testing::ValuesIn(AllCodecs()), PrintCodec);

// --- Names ---------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::optional<TextCodec> codec;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, UsualNamesAndAliases) {
    EXPECT_EQ(CodecForName(GetParam().name), GetParam().codec);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, NameTest,
    testing::Values(NameCase{"windows-1251", TextCodec::Windows1251},
                    NameCase{"CP1250", TextCodec::Windows1250},
                    NameCase{"1257", TextCodec::Windows1257}, NameCase{"utf8", TextCodec::Utf8},
                    NameCase{"Latin2", TextCodec::Iso8859_2},
                    NameCase{"iso_8859-15", TextCodec::Iso8859_15},
                    NameCase{"ISO8859-16", TextCodec::Iso8859_16},
                    NameCase{"koi8r", TextCodec::Koi8R}, NameCase{"cp866", TextCodec::Ibm866},
                    NameCase{"SJIS", TextCodec::ShiftJis}, NameCase{"cp932", TextCodec::ShiftJis},
                    NameCase{"gb2312", TextCodec::Gbk}, NameCase{"GB18030", TextCodec::Gb18030},
                    NameCase{"cp950", TextCodec::Big5}, NameCase{"EUC-KR", TextCodec::Uhc},
                    NameCase{"tis-620", TextCodec::Iso8859_11}, NameCase{"", std::nullopt},
                    NameCase{"ISO-8859-12", std::nullopt}, NameCase{"EUC-JP", std::nullopt},
                    NameCase{"windows-125", std::nullopt}));

// --- Characters ----------------------------------------------------------------------------

struct CharsCase {
    const char* name;
    TextCodec codec;
    std::string bytes;
    const char16_t* text;
};

class CharsTest : public testing::TestWithParam<CharsCase> {};

TEST_P(CharsTest, DecodeAndEncodeBack) {
    const CharsCase& c = GetParam();
    const QString text = Text(c.text);
    EXPECT_EQ(DecodeText(c.codec, c.bytes), text);
    ASSERT_TRUE(CanEncode(c.codec, text));
    EXPECT_EQ(EncodeText(c.codec, text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, CharsTest,
    testing::Values(
        CharsCase{"Cyrillic1251", TextCodec::Windows1251, "\xCF\xF0\xE8\xE2\xE5\xF2",
                  u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        CharsCase{"CyrillicKoi8R", TextCodec::Koi8R, "\xF0\xD2\xC9\xD7\xC5\xD4",
                  u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        CharsCase{"Polish1250", TextCodec::Windows1250, "\xB3\xB9\x9C", u"\u0142\u0105\u015B"},
        CharsCase{"Baltic1257", TextCodec::Windows1257, "\xE0\xF0", u"\u0105\u0161"},
        CharsCase{"EuroIn1252", TextCodec::Windows1252, "\x80", u"\u20AC"},
        // Shift_JIS as Windows writes it: 0x5C is the backslash, and a second byte.
        CharsCase{"ShiftJisTrail5C", TextCodec::ShiftJis, "\x95\x5C\x8E\xA6\\", u"\u8868\u793A\\"},
        CharsCase{"ShiftJisTrail5D", TextCodec::ShiftJis, "\x83\x5D\x81\x5D]", u"\u30BE\u2010]"},
        CharsCase{"HalfWidthKatakana", TextCodec::ShiftJis, "\xB1", u"\uFF71"},
        CharsCase{"Big5Trail5C", TextCodec::Big5, "\xB3\x5C\xA5\x5C", u"\u8A31\u529F"},
        CharsCase{"Gbk", TextCodec::Gbk, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
        // GB18030's four-byte forms: in the basic plane from a table, beyond it by number.
        CharsCase{"Gb18030FourByte", TextCodec::Gb18030, "\x81\x30\x81\x30\x94\x39\xFC\x36",
                  u"\u0080\U0001F600"},
        CharsCase{"UhcBeyondEucKr", TextCodec::Uhc, "\x8C\x63", u"\uB620"},
        CharsCase{"Utf8ByteOrderMarkKept", TextCodec::Utf8, "\xEF\xBB\xBFk", u"\uFEFFk"},
        CharsCase{"Utf8BrokenSequence", TextCodec::Utf8, "a\xE2\x82z", u"a\xDCE2\xDC82z"},
        CharsCase{"StrayLeadBeforeAscii", TextCodec::ShiftJis, "\x81 ", u"\xDC81 "},
        CharsCase{"UndefinedIn1251", TextCodec::Windows1251, "\x98", u"\xDC98"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    TextCodec codec;
    const char16_t* text;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesWhatWouldNotReadBack) {
    EXPECT_FALSE(CanEncode(GetParam().codec, Text(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Codec, RefusalTest,
    testing::Values(
        RefusalCase{"LatinInCyrillic", TextCodec::Windows1251, u"\u00E9"},
        RefusalCase{"CyrillicInWestern", TextCodec::Windows1252, u"\u0416"},
        RefusalCase{"EmojiInShiftJis", TextCodec::ShiftJis, u"\U0001F600"},
        RefusalCase{"LoneSurrogate", TextCodec::Utf8, u"a\xD800"},
        // A kept lead byte would join the letter typed after it into another character.
        RefusalCase{"StrayLeadBeforeTypedLetter", TextCodec::ShiftJis, u"\xDC81\x41"},
        // Deleting what stood between the bytes of a broken sequence would mend it into "€".
        RefusalCase{"BrokenSequenceJoined", TextCodec::Utf8, u"\xDCE2\xDC82\xDCAC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, VietnameseLettersGoThroughTheirMarksInWindows1258) {
    // "ệ" has no byte of its own: "ê" and the combining dot below, as Windows writes it.
    const QString text = Text(u"Vi\u1EC7t");
    ASSERT_TRUE(CanEncode(TextCodec::Windows1258, text));
    const std::string bytes = EncodeText(TextCodec::Windows1258, text);
    EXPECT_EQ(bytes, "Vi\xEA\xF2t"s);
    EXPECT_EQ(DecodeText(TextCodec::Windows1258, bytes).normalized(QString::NormalizationForm_C),
              text);
}

// --- Fixtures ------------------------------------------------------------------------------

const std::filesystem::path kFixtures = LANGFILE_CODEPAGE_FIXTURES;

struct Fixture {
    std::string file;    // LANGUAGE.CODEPAGE.ini
    TextCodec written;   // CODEPAGE
    std::string source;  // sources/LANGUAGE.ini
    TextCodec found;     // the page the decision takes
    bool bytesDecide;    // no other page reads the file as the same text
};

// What the decision makes of each fixture under its own name (the language in it is a
// hint). Where the bytes read the same in another page, that page may be taken: the comment
// names the other page, and the text must still be the source's.
const std::vector<std::tuple<const char*, TextCodec, bool>>& ExpectedDecision() {
    using enum TextCodec;
    static const std::vector<std::tuple<const char*, TextCodec, bool>> expected = {
        {"German.Windows-1252", Windows1252, true},
        {"French.Windows-1252", Windows1252, true},
        {"Spanish.Windows-1252", Windows1252, true},
        {"Swedish.Windows-1252", Windows1252, true},
        {"Portuguese.Windows-1252", Windows1252, true},
        {"Italian.Windows-1252", Windows1252, true},  // two letters: the name tells
        {"Polish.Windows-1250", Windows1250, true},
        {"Czech.Windows-1250", Windows1250, true},
        {"Hungarian.Windows-1250", Windows1250, true},
        {"RomanianCedilla.Windows-1250", Windows1250, true},  // „ ” rule out ISO-8859-16
        {"Russian.Windows-1251", Windows1251, true},
        {"Ukrainian.Windows-1251", Windows1251, true},
        {"Bulgarian.Windows-1251", Windows1251, true},
        {"Uzbek.Windows-1251", Windows1251, true},
        {"Greek.Windows-1253", Windows1253, true},
        {"Turkish.Windows-1254", Windows1254, true},
        {"Hebrew.Windows-1255", Windows1255, true},
        {"Arabic.Windows-1256", Windows1256, true},
        {"Lithuanian.Windows-1257", Windows1257, true},
        {"Latvian.Windows-1257", Windows1257, true},
        {"Estonian.Windows-1257", Windows1257, true},  // š, not ð
        {"Vietnamese.Windows-1258", Windows1258, true},
        {"Spanish.ISO-8859-1", Windows1252, false},  // same text
        {"Czech.ISO-8859-2", Iso8859_2, true},
        {"Maltese.ISO-8859-3", Iso8859_3, true},
        {"Estonian.ISO-8859-4", Iso8859_4, true},  // š, not ¹
        {"Bulgarian.ISO-8859-5", Iso8859_5, true},
        {"Arabic.ISO-8859-6", Iso8859_6, true},
        {"Greek.ISO-8859-7", Iso8859_7, true},
        {"Hebrew.ISO-8859-8", Windows1255, false},      // same text
        {"Turkish.ISO-8859-9", Windows1254, false},     // same text
        {"Icelandic.ISO-8859-10", Windows1252, false},  // same text
        {"Thai.ISO-8859-11", Iso8859_11, true},
        {"Latvian.ISO-8859-13", Windows1257, false},  // same text
        {"Welsh.ISO-8859-14", Iso8859_14, true},      // three letters: ŵ and ŷ are Welsh
        {"French.ISO-8859-15", Iso8859_15, true},     // œ is French, ½ is no letter
        {"Romanian.ISO-8859-16", Iso8859_16, true},   // „ ” are no Ą and µ
        {"Russian.KOI8-R", Koi8R, true},
        {"Ukrainian.KOI8-U", Koi8U, true},
        {"Russian.IBM866", Ibm866, true},
        {"Japanese.Shift_JIS", ShiftJis, true},
        {"ChineseSimplified.GBK", Gbk, true},
        {"ChineseGB18030.GB18030", Gb18030, true},
        {"ChineseTraditional.Big5", Big5, true},
        {"Korean.UHC", Uhc, true},
    };
    return expected;
}

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    for (const auto& [stem, found, decide] : ExpectedDecision()) {
        const std::string name = stem;
        const std::size_t dot = name.find('.');
        fixtures.push_back({name + ".ini", *CodecForName(name.substr(dot + 1)),
                            name.substr(0, dot) + ".ini", found, decide});
    }
    return fixtures;
}

class FixtureTest : public testing::TestWithParam<Fixture> {};

TEST_P(FixtureTest, ReadsAsItsSourceInItsOwnCodePage) {
    const Fixture& f = GetParam();
    const std::string bytes = Read(kFixtures / f.file);
    ASSERT_FALSE(bytes.empty()) << f.file;
    QString expected = QString::fromUtf8(Read(kFixtures / "sources" / f.source));
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Windows-1258 holds Vietnamese letters as a letter and a combining mark.
    EXPECT_EQ(DecodeText(f.written, bytes).normalized(QString::NormalizationForm_C), expected);
    EXPECT_EQ(EncodeText(f.written, DecodeText(f.written, bytes)), bytes);
}

TEST_P(FixtureTest, DecidedAsTheTableSaysAndReadAsWritten) {
    const Fixture& f = GetParam();
    const std::string bytes = Read(kFixtures / f.file);
    const CodecDecision decision = DecideCodec(CodecQuestion{f.file, bytes});
    EXPECT_EQ(decision.codec, f.found) << f.file << " read as " << CodecName(decision.codec);
    EXPECT_EQ(decision.source, CodecSource::Detected);
    EXPECT_EQ(DecodeText(decision.codec, bytes), DecodeText(f.written, bytes)) << f.file;
    // Exact wherever the bytes decide; where they do not, the page is one that reads the
    // same, so there is no other reading to name.
    if (f.bytesDecide) {
        EXPECT_EQ(decision.codec, f.written) << f.file;
    }
    EXPECT_FALSE(decision.alternative) << f.file << " or " << CodecName(*decision.alternative);
}

TEST_P(FixtureTest, ChoiceOverridesDetectionButNeverUtf8) {
    const Fixture& f = GetParam();
    const std::string bytes = Read(kFixtures / f.file);
    EXPECT_EQ(DecideCodec(bytes, false, TextCodec::Koi8U).codec, TextCodec::Koi8U);
    EXPECT_EQ(DecideCodec(bytes, false, TextCodec::Koi8U).source, CodecSource::Chosen);
    const std::string utf8 = Read(kFixtures / "sources" / f.source);
    EXPECT_EQ(DecideCodec(utf8, false, TextCodec::Koi8U),
              (CodecDecision{TextCodec::Utf8, CodecSource::Utf8}));
}

INSTANTIATE_TEST_SUITE_P(
    Codepage, FixtureTest, testing::ValuesIn(Fixtures()), [](const auto& info) {
        std::string name;
        for (const char c : info.param.file.substr(0, info.param.file.size() - 4))
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        return name;
    });

TEST(Decision, ByteOrderMarkMeansUtf8AndTooLittleTextKeepsTheDefault) {
    EXPECT_EQ(DecideCodec("[A]\r\nk=\xFF", true, TextCodec::Windows1251).codec, TextCodec::Utf8);
    EXPECT_EQ(DecideCodec("[A]\r\nk=Gr\xFC\xDF", false, std::nullopt).source, CodecSource::Default);
    EXPECT_STREQ(CodecSourceName(CodecSource::Detected), "detected");
}

TEST(Detection, SamplesOnlyLinesWithBytesAboveAscii) {
    const DetectionSample sample =
        SampleForDetection("[Main]\r\nA=plain\r\nB=\xC0\xE1\r\nC=x\nD=\xFF");
    EXPECT_EQ(sample.lines, "B=\xC0\xE1\r\nD=\xFF"s);
    EXPECT_EQ(sample.highBytes, 3u);
    // A million Cyrillic lines: the detector reads a bounded part of them.
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "K=\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
    EXPECT_LE(SampleForDetection(big).lines.size(), 64u * 1024);
}

// --- The user's choice ---------------------------------------------------------------------

TEST(EncodingChoice, PerFileBeatsEveryFileAndNamesMatchWithoutCase) {
    EncodingChoice choice;
    EXPECT_EQ(choice.Add("cp1251"), "");
    EXPECT_EQ(choice.Add("Polish.ini=windows-1250"), "");
    EXPECT_EQ(choice.Add("lang/a=b.ini=KOI8-U"), "");  // a file name may hold "="
    EXPECT_EQ(choice.For("polish.INI"), TextCodec::Windows1250);
    EXPECT_EQ(choice.For("/some/folder/Polish.ini"), TextCodec::Windows1250);
    EXPECT_EQ(choice.For("a=b.ini"), TextCodec::Koi8U);
    EXPECT_EQ(choice.For("Russian.ini"), TextCodec::Windows1251);
    EXPECT_NE(choice.Add("klingon").find("unknown encoding \"klingon\""), std::string::npos);
    EXPECT_NE(choice.Add("=cp1251").find("names no file"), std::string::npos);
    EXPECT_NE(choice.Add("German.ini=").find("unknown encoding \"\""), std::string::npos);
}

TEST(EncodingChoice, CommandLineThenEnvironmentThenLocale) {
    std::string error;
    // The command line alone, when it has values.
    EncodingChoice c = StartupEncodingChoice({"German.ini=cp1252"}, "cp1251", "KOI8-R", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(c.For("German.ini"), TextCodec::Windows1252);
    EXPECT_EQ(c.For("Other.ini"), TextCodec::Koi8R);  // the locale, for every other file
    // Else the environment's entries.
    c = StartupEncodingChoice({}, "Polish.ini=cp1250; cp1251", "CP1257", error);
    EXPECT_EQ(c.For("Polish.ini"), TextCodec::Windows1250);
    EXPECT_EQ(c.For("Other.ini"), TextCodec::Windows1251);
    // A UTF-8 locale chooses nothing.
    c = StartupEncodingChoice({}, nullptr, "UTF-8", error);
    EXPECT_TRUE(c.Empty());
    c = StartupEncodingChoice({}, "cp1251;bogus", "UTF-8", error);
    EXPECT_NE(error.find("LANGCOMPARE_ENCODING: unknown encoding \"bogus\""), std::string::npos);
    EXPECT_EQ(c.For("x.ini"), TextCodec::Windows1251);
}

struct CharmapCase {
    const char* charmap;
    std::optional<TextCodec> codec;
};

void PrintTo(const CharmapCase& c, std::ostream* os) { *os << '"' << c.charmap << '"'; }

class CharmapTest : public testing::TestWithParam<CharmapCase> {};

TEST_P(CharmapTest, LegacyCharmapsAreChoices) {
    EXPECT_EQ(CodecOfCharmap(GetParam().charmap), GetParam().codec) << GetParam().charmap;
}

INSTANTIATE_TEST_SUITE_P(EncodingChoice, CharmapTest,
                         testing::Values(CharmapCase{"CP1251", TextCodec::Windows1251},
                                         CharmapCase{"KOI8-R", TextCodec::Koi8R},
                                         CharmapCase{"ISO-8859-2", TextCodec::Iso8859_2},
                                         CharmapCase{"ISO-8859-1", TextCodec::Windows1252},
                                         CharmapCase{"UTF-8", std::nullopt},
                                         CharmapCase{"ANSI_X3.4-1968", std::nullopt},
                                         CharmapCase{"EUC-JP", std::nullopt}));

}  // namespace
