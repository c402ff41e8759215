// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Text from the files and their names never acts on the terminal or forges a report line:
// the text report shows control characters as escapes, JSON keeps the true text.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "langfile/TextCodec.h"
#include "langfile/VisibleText.h"

using namespace langfile;

using namespace langcheck;

namespace {

struct VisibleCase;
void PrintTo(const VisibleCase& c, std::ostream* os);
struct VisibleCase {
    const char* text;
    const char* shown;
};

class VisibleTextTest : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, EscapesWhatCouldActOnTheLine) {
    EXPECT_EQ(VisibleText(std::string(GetParam().text)), GetParam().shown);
    EXPECT_EQ(NeedsEscaping(GetParam().text), std::string(GetParam().text) != GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    testing::Values(
        VisibleCase{"plain text, \xc3\xa4 \xe2\x82\xac \xf0\x9f\x98\x80",
                    "plain text, \xc3\xa4 \xe2\x82\xac \xf0\x9f\x98\x80"},
        VisibleCase{"one\ntwo\r\tthree", "one\\ntwo\\r\\tthree"},
        VisibleCase{"\x1b]0;title\x07\x1b[31m", "\\x1b]0;title\\x07\\x1b[31m"},
        VisibleCase{"nul\x01 del\x7f", "nul\\x01 del\\x7f"},
        // C1 controls, line and paragraph separators, bidirectional controls.
        VisibleCase{"\xc2\x85\xc2\x9b\xc2\xa0", "\\u0085\\u009b\xc2\xa0"},
        VisibleCase{"a\xe2\x80\xa8"
                    "b\xe2\x80\xa9",
                    "a\\u2028b\\u2029"},
        VisibleCase{"abc\xe2\x80\xae"
                    "fed\xe2\x80\xac",
                    "abc\\u202efed\\u202c"},
        VisibleCase{"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8f", "\\u2066x\\u2069 \xe2\x80\x8f"},
        // Bytes that are not UTF-8: a lone continuation, an overlong form, a cut sequence.
        VisibleCase{"Fran\xe7"
                    "ais \x80 \xc0\xaf \xe2\x82",
                    "Fran\\xe7ais \\x80 \\xc0\\xaf \\xe2\\x82"},
        // Backslashes of the text: as they are, unless an escape is beside them.
        VisibleCase{"Line one\\nLine two \\x1b C:\\dir", "Line one\\nLine two \\x1b C:\\dir"},
        VisibleCase{"C:\\new\x1b", "C:\\\\new\\x1b"}));

// Decoded text holds a byte its code page leaves undefined as an escape (an unpaired
// surrogate): for output it is that byte again, shown as \x98, never the "?" of
// QString::toUtf8.
struct DecodedCase;
void PrintTo(const DecodedCase& c, std::ostream* os);
struct DecodedCase {
    TextCodec codec;
    const char* bytes;
    const char* utf8;   // Utf8ForOutput
    const char* shown;  // VisibleText of the decoded text
};

class DecodedTextTest : public testing::TestWithParam<DecodedCase> {};

TEST_P(DecodedTextTest, KeptBytesShowAsEscapes) {
    const QString text = DecodeText(GetParam().codec, GetParam().bytes);
    EXPECT_EQ(Utf8ForOutput(text), GetParam().utf8);
    EXPECT_EQ(VisibleText(text), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodedTextTest,
    testing::Values(
        DecodedCase{TextCodec::Windows1251, "\xcf\xf0\xe8 \x98!", "\xd0\x9f\xd1\x80\xd0\xb8 \x98!",
                    "\xd0\x9f\xd1\x80\xd0\xb8 \\x98!"},
        // A kept byte beside a control character: both escaped, backslashes doubled.
        DecodedCase{TextCodec::Windows1252, "C:\\\x81\t", "C:\\\x81\t", "C:\\\\\\x81\\t"},
        // Undefined in ISO-8859-3, C3 A5 would read as "\xc3\xa5" in UTF-8: the first is U+FFFD.
        DecodedCase{TextCodec::Iso8859_3, "x\xc3\xa5y", "x\xef\xbf\xbd\xa5y",
                    "x\xef\xbf\xbd\\xa5y"},
        // A stray lead byte of Shift_JIS before ASCII; a broken byte of a UTF-8 file.
        DecodedCase{TextCodec::ShiftJis,
                    "\x85"
                    "a\x95\\",
                    "\x85"
                    "a\xe8\xa1\xa8",
                    "\\x85"
                    "a\xe8\xa1\xa8"},
        DecodedCase{TextCodec::Utf8, "\xf0\x9f\x98\x80\xe2\x82", "\xf0\x9f\x98\x80\xe2\x82",
                    "\xf0\x9f\x98\x80\\xe2\\x82"}));

// Any other unpaired surrogate, which no decoding gives, is U+FFFD.
TEST(DecodedText, OtherUnpairedSurrogatesAreReplaced) {
    const QString text = QStringLiteral("a") + QChar(char16_t{0xD83D}) + QStringLiteral("b") +
                         QChar(char16_t{0xDC00});
    EXPECT_EQ(Utf8ForOutput(text),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
    EXPECT_EQ(VisibleText(text), QString::fromUtf8("a\xef\xbf\xbd"
                                                   "b\xef\xbf\xbd"));
}

// A folder of files and the exact report it gives.
struct ReportCase;
void PrintTo(const ReportCase& c, std::ostream* os);
struct ReportCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // English.ini and one language
    std::string text;                                        // the whole text report
    std::string language;  // the language file's true name, as JSON gives it
    std::string subject;   // the first finding's, as JSON gives it
    std::string message;   // the first finding's, as JSON gives it
    std::vector<std::string> options = {};
};

// Leading and trailing control characters are trimmed from values as blanks are.
const std::string kEsc = "Open \x1b]0;owned\x07 in \x1b[31mred";
const std::string kBidi =
    "abc\xe2\x80\xae"
    "fed";
const std::string kNewline = "Evil\nEnglish.ini:1: error: fake.ini";
const std::string kTab = "Ger\tman.ini";

class EscapedReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(EscapedReportTest, TextShowsEscapesAndJsonTheTrueText) {
    TempFolder dir;
    for (const auto& [name, bytes] : GetParam().files) dir.write(name, bytes);
    // Not in a git work tree: the outdated check would say so on a line of its own.
    std::vector<std::string> args = GetParam().options;
    args.push_back("--disable=outdated");
    args.push_back(dir.path());
    const RunResult text = RunCheck(args);
    EXPECT_EQ(text.out, GetParam().text);
    EXPECT_EQ(text.err, "");

    args.insert(args.begin(), "--format=json");
    const RunResult json = RunCheck(args);
    EXPECT_TRUE(IsValidUtf8(json.out)) << json.out;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const QJsonObject language = root["languages"].toArray()[0].toObject();
    EXPECT_EQ(language["file"].toString().toStdString(), GetParam().language);
    const QJsonObject first = language["problems"].toArray()[0].toObject();
    EXPECT_EQ(first["subject"].toString().toStdString(), GetParam().subject);
    EXPECT_EQ(first["message"].toString().toStdString(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedReportTest,
    testing::Values(
        ReportCase{"ValueWithEscSequences",
                   {{"English.ini", "[S]\nK=" + kEsc + "\n"}, {"German.ini", "[S]\n"}},
                   "English.ini:2: error: missing: S.K: no entry in German.ini; the reference "
                   "has \"Open \\x1b]0;owned\\x07 in \\x1b[31mred\"\n"
                   "German.ini: 1 entry, 0 translated (0.0%), 1 missing, 0 empty, 0 "
                   "untranslated; UTF-8\n"
                   "langcheck: English.ini and 1 language file: 1 error, 0 warnings, 0 info\n",
                   "German.ini",
                   "S.K",
                   "no entry in German.ini; the reference has \"" + kEsc + "\""},
        ReportCase{
            "ValueWithBidiOverride",
            {{"English.ini", "[S]\nK=" + kBidi + "\n"}, {"German.ini", "[S]\nK=" + kBidi + "\n"}},
            "German.ini:2: warning: untranslated: S.K: same text as the reference: "
            "\"abc\\u202efed\"\n"
            "German.ini: 1 entry, 0 translated (0.0%), 0 missing, 0 empty, 1 "
            "untranslated; UTF-8\n"
            "langcheck: English.ini and 1 language file: 0 errors, 1 warning, 0 info\n",
            "German.ini",
            "S.K",
            "same text as the reference: \"" + kBidi + "\""},
        ReportCase{"FileNameWithNewline",
                   {{"English.ini", "[S]\nK=V\n"}, {kNewline, "[S]\n"}},
                   "English.ini:2: error: missing: S.K: no entry in Evil\\nEnglish.ini:1: error: "
                   "fake.ini; the reference has \"V\"\n"
                   "Evil\\nEnglish.ini:1: error: fake.ini: 1 entry, 0 translated (0.0%), 1 "
                   "missing, 0 empty, 0 untranslated; UTF-8\n"
                   "langcheck: English.ini and 1 language file: 1 error, 0 warnings, 0 info\n",
                   kNewline,
                   "S.K",
                   "no entry in " + kNewline + "; the reference has \"V\""},
        ReportCase{"FileNameWithTab",
                   {{"English.ini", "[S]\nK=Value\n"},
                    {kTab,
                     "[S]\nK=Wert\n[S\x1b"
                     "2]\n"}},
                   "Ger\\tman.ini:3: error: extra: [S\\x1b2]: the reference English.ini has no "
                   "such section, so the comparison window never shows it\n"
                   "Ger\\tman.ini: 1 entry, 1 translated (100.0%), 0 missing, 0 empty, 0 "
                   "untranslated; UTF-8\n"
                   "langcheck: English.ini and 1 language file: 1 error, 0 warnings, 0 info\n",
                   kTab,
                   "[S\x1b"
                   "2]",
                   "the reference English.ini has no such section, so the comparison window "
                   "never shows it"},
        // Bytes Windows-1252 leaves undefined (0x81, 0x8D), in a key and in a name; too few
        // bytes beyond ASCII to detect, so the default.
        ReportCase{
            "KeptBytesOfACodePage",
            {{"English.ini", "[S]\nK=V\n"}, {"German.ini", "[S]\nK=W\nCaf\xe9 \x81=1\n[T\x8d]\n"}},
            "German.ini:3: error: extra: S.Caf\xc3\xa9 \\x81: the reference English.ini has no "
            "such entry, so the comparison window never shows it\n"
            "German.ini:4: error: extra: [T\\x8d]: the reference English.ini has no such "
            "section, so the comparison window never shows it\n"
            "German.ini: 1 entry, 1 translated (100.0%), 0 missing, 0 empty, 0 "
            "untranslated; Windows-1252 (default)\n"
            "langcheck: English.ini and 1 language file: 2 errors, 0 warnings, 0 info\n",
            "German.ini",
            "S.Caf\xc3\xa9 \xef\xbf\xbd",
            "the reference English.ini has no such entry, so the comparison window never shows it",
            {"--disable=encoding", "--verbose"}},
        // Two undefined bytes of ISO-8859-3 that would read as "\xc3\xa5" in UTF-8 (the
        // comment's "\xe9" keeps the file from being UTF-8).
        ReportCase{"KeptBytesThatWouldJoin",
                   {{"English.ini", "; Caf\xe9\n[S]\nK=x\xc3\xa5y\n"}, {"German.ini", "[S]\nK=\n"}},
                   "German.ini:2: error: empty: S.K: the value is empty; the reference has "
                   "\"x\xef\xbf\xbd\\xa5y\"\n"
                   "German.ini: 1 entry, 0 translated (0.0%), 0 missing, 1 empty, 0 "
                   "untranslated; UTF-8\n"
                   "langcheck: English.ini and 1 language file: 1 error, 0 warnings, 0 info\n",
                   "German.ini",
                   "S.K",
                   "the value is empty; the reference has \"x\xef\xbf\xbd\xef\xbf\xbdy\"",
                   {"--disable=encoding", "--encoding=English.ini=iso-8859-3"}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// A file that cannot be read is named on one line of standard error; JSON has its true name.
TEST(EscapedReport, UnreadableFileNamesItOnOneLine) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nK=V\n");
    dir.write(kNewline, std::string("\xff\xfe\0\0[\0\0\0", 8));  // UTF-32: refused
    const RunResult text = RunCheck({dir.path()});
    EXPECT_EQ(text.status, 2);
    const std::string shown = VisibleText(dir / kNewline);
    EXPECT_EQ(text.err.rfind("Cannot open file " + shown, 0), 0u) << text.err;
    EXPECT_EQ(std::count(text.err.begin(), text.err.end(), '\n'), 1) << text.err;

    const RunResult json = RunCheck({"--format=json", dir.path()});
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const std::string unreadable = root["unreadable"].toArray()[0].toString().toStdString();
    EXPECT_EQ(unreadable.rfind("Cannot open file " + dir / kNewline, 0), 0u) << unreadable;
}

void PrintTo(const VisibleCase& c, std::ostream* os) { *os << Printable(c.text); }
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const DecodedCase& c, std::ostream* os) { *os << Printable(c.bytes); }

}  // namespace
