// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Files in other layouts: UTF-16 (either order, with or without a byte-order mark), quoted
// values, files without sections. Each reads, edits and saves with only the typed lines
// changed, in the file's own encoding.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "MemoryDocument.h"
#include "common/TempFolder.h"
#include "langfile/CodecDecision.h"
#include "langfile/Dialect.h"
#include "langfile/FileEncoding.h"
#include "langfile/LineScan.h"
#include "langfile/TMemIniFile.h"
#include "langfile/TextCodec.h"

using namespace langfile;
using namespace std::string_literals;

namespace {

// The bytes of UTF-16 units in the encoding's order, with its mark.
std::string Wide(const std::u16string& units, FileEncoding e) {
    std::string out;
    if (e == FileEncoding::Utf16LeBom) out = "\xFF\xFE";
    if (e == FileEncoding::Utf16BeBom) out = "\xFE\xFF";
    for (const char16_t u : units) {
        const auto hi = static_cast<char>(u >> 8);
        const auto lo = static_cast<char>(u & 0xFF);
        if (IsBigEndian(e)) {
            out += {hi, lo};
        } else {
            out += {lo, hi};
        }
    }
    return out;
}

// A file's bytes of `text` in the encoding: UTF-8 for Bytes.
std::string InEncoding(const std::u16string& text, FileEncoding e) {
    if (!IsUtf16(e)) return QString::fromStdU16String(text).toStdString();
    return Wide(text, e);
}

std::string Utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

// One layout: a file, one value typed into it and one new key typed, and the file saved.
struct RoundTripCase {
    const char* name;
    FileEncoding encoding;
    std::u16string text;
    Dialect dialect;  // as DetectDialect finds it
    const char* section;
    const char* key;
    std::u16string typed;
    const char* newKey;
    std::u16string typedNew;
    std::u16string saved;
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, OnlyTheTypedLinesChangeInTheFilesOwnEncoding) {
    const RoundTripCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, InEncoding(c.text, c.encoding));
    TMemIniFile doc(path);
    EXPECT_EQ(doc.Encoding(), c.encoding);
    const Dialect dialect = DetectDialect(doc);
    EXPECT_EQ(dialect, c.dialect);
    EXPECT_EQ(doc.Text(), InEncoding(c.text, c.encoding));

    const std::optional<std::string> value = QuotedValue(dialect, Utf8(c.typed));
    const std::optional<std::string> added = QuotedValue(dialect, Utf8(c.typedNew));
    ASSERT_TRUE(value && added);
    doc.WriteString(c.section, c.key, *value);
    doc.WriteString(c.section, c.newKey, *added);
    doc.UpdateFile();
    EXPECT_EQ(readFile(path), InEncoding(c.saved, c.encoding));

    // Read again, it is the same layout and shows what was typed.
    const TMemIniFile again(path);
    EXPECT_EQ(DetectDialect(again), c.dialect);
    EXPECT_EQ(ShownValue(dialect, again.ReadString(c.section, c.key, "?")), Utf8(c.typed));
    EXPECT_EQ(ShownValue(dialect, again.ReadString(c.section, c.newKey, "?")), Utf8(c.typedNew));
}

constexpr Dialect kPlain{};
constexpr Dialect Wide16(FileEncoding e) { return Dialect{false, false, false, e}; }
const std::u16string kWideText =
    u"; \u00e4 note\r\n[S]\r\nA=\u00e4\r\nB = \U0001F600 \r\n\r\n[T]\r\nX=\u4e2d\r\n";
const std::u16string kWideSaved =
    u"; \u00e4 note\r\n[S]\r\nA=\u0436\r\nB = \U0001F600 "
    u"\r\nN=\u4e2d\U0001F600\r\n\r\n[T]\r\nX=\u4e2d\r\n";

const RoundTripCase kRoundTrips[] = {
    {"Plain", FileEncoding::Bytes, u"; c\r\n[S]\r\nA=1\r\nB = 2\r\n\r\n[T]\r\nX=y\r\n", kPlain, "S",
     "A", u"one", "N", u"new", u"; c\r\n[S]\r\nA=one\r\nB = 2\r\nN=new\r\n\r\n[T]\r\nX=y\r\n"},
    {"Utf16LeWithMark", FileEncoding::Utf16LeBom, kWideText, Wide16(FileEncoding::Utf16LeBom), "S",
     "A", u"\u0436", "N", u"\u4e2d\U0001F600", kWideSaved},
    {"Utf16BeWithMark", FileEncoding::Utf16BeBom, kWideText, Wide16(FileEncoding::Utf16BeBom), "S",
     "A", u"\u0436", "N", u"\u4e2d\U0001F600", kWideSaved},
    {"Utf16LeWithoutMark", FileEncoding::Utf16Le, kWideText, Wide16(FileEncoding::Utf16Le), "S",
     "A", u"\u0436", "N", u"\u4e2d\U0001F600", kWideSaved},
    {"Utf16BeWithoutMark", FileEncoding::Utf16Be, kWideText, Wide16(FileEncoding::Utf16Be), "S",
     "A", u"\u0436", "N", u"\u4e2d\U0001F600", kWideSaved},
    {"QuotedEmptyIsTwoQuotes", FileEncoding::Bytes, u"[S]\nA=\"One\"\nB=\"\"\nC = \"Three\"\n",
     Dialect{true, false, false, FileEncoding::Bytes}, "S", "B", u"Two", "N", u"",
     u"[S]\nA=\"One\"\nB=\"Two\"\nC = \"Three\"\nN=\"\"\n"},
    {"QuotedWithBackslashEscape", FileEncoding::Bytes, u"[S]\nA=\"Say \\\"hi\\\"\"\nB=\"\"\n",
     Dialect{true, true, false, FileEncoding::Bytes}, "S", "B", u"a \"b\"", "N", u"x",
     u"[S]\nA=\"Say \\\"hi\\\"\"\nB=\"a \\\"b\\\"\"\nN=\"x\"\n"},
    {"Sectionless", FileEncoding::Bytes, u"; head\nA=1\nfree\nB = 2\n\n; tail\n",
     Dialect{false, false, true, FileEncoding::Bytes}, "", "A", u"one", "N", u"new",
     u"; head\nA=one\nfree\nB = 2\nN=new\n\n; tail\n"},
    {"Utf16QuotedSectionless", FileEncoding::Utf16LeBom,
     u"; \u00e4\r\nTitle = \"Demo\"\r\nEmpty=\"\"\r\n",
     Dialect{true, false, true, FileEncoding::Utf16LeBom}, "", "Empty", u"\u0414\u0435\u043c\u043e",
     "New", u"\u4e2d",
     u"; \u00e4\r\nTitle = \"Demo\"\r\nEmpty=\"\u0414\u0435\u043c\u043e\"\r\nNew=\"\u4e2d\"\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, RoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Unpaired surrogates and an odd last byte come back unit for unit, around an edit too, and
// read as the three bytes of their code point.
TEST(Utf16, UnpairedSurrogatesAndAnOddByteSurviveASave) {
    const std::u16string units = u"[S]\r\nA=\xD800x\r\nB=\xDC01\r\nC=\xDBFF\xDFFF\r\nD=old\r\n";
    for (const FileEncoding e : {FileEncoding::Utf16LeBom, FileEncoding::Utf16BeBom}) {
        SCOPED_TRACE(FileEncodingText(e));
        const std::string bytes = Wide(units, e) + "\x7F";
        TMemIniFile doc = DocumentOf(bytes);
        EXPECT_EQ(doc.Text(), bytes);
        EXPECT_EQ(doc.ReadString("S", "A", ""), "\xED\xA0\x80x");
        EXPECT_EQ(doc.ReadString("S", "B", ""), "\xED\xB0\x81");
        EXPECT_EQ(doc.ReadString("S", "C", ""), "\xF4\x8F\xBF\xBF");  // a pair: U+10FFFF
        doc.WriteString("S", "D", "new");
        EXPECT_EQ(doc.Text(),
                  Wide(u"[S]\r\nA=\xD800x\r\nB=\xDC01\r\nC=\xDBFF\xDFFF\r\nD=new\r\n", e) + "\x7F");
        // The window shows the kept bytes as escapes and gives the same bytes back, so an
        // edit beside an unpaired surrogate keeps it.
        const QString shown = DecodeText(TextCodec::Utf8, "\xED\xA0\x80x");
        ASSERT_TRUE(CanEncode(TextCodec::Utf8, shown + "y"));
        doc.WriteString("S", "A", EncodeText(TextCodec::Utf8, shown + "y"));
        EXPECT_EQ(
            doc.Text(),
            Wide(u"[S]\r\nA=\xD800xy\r\nB=\xDC01\r\nC=\xDBFF\xDFFF\r\nD=new\r\n", e) + "\x7F");
    }
}

// Text that grows in its UTF-8 form from the start (characters of three bytes) is read
// into a buffer of its own, unit for unit all the same.
TEST(Utf16, TextThatGrowsInUtf8ReadsAlike) {
    const std::string noMark = Wide(u"\u4e2d\u6587=1\r\nB=\u5b57\r\n", FileEncoding::Utf16Le);
    const std::string lone =
        Wide(u"\xDC00\xDC01\xDC02=\u4e2d\r\nB=2\r\n", FileEncoding::Utf16LeBom);
    for (const std::string& bytes : {noMark, lone}) {
        TMemIniFile doc = DocumentOf(bytes);
        EXPECT_TRUE(IsUtf16(doc.Encoding()));
        EXPECT_EQ(doc.Text(), bytes);
        doc.WriteString("", "B", "\xE4\xB8\xAD");
        EXPECT_EQ(DocumentOf(doc.Text()).ReadString("", "B", ""), "\xE4\xB8\xAD");
    }
    EXPECT_EQ(DocumentOf(noMark).ReadString("", "\xE4\xB8\xAD\xE6\x96\x87", ""), "1");
    EXPECT_EQ(DocumentOf(lone).ReadString("", "\xED\xB0\x80\xED\xB0\x81\xED\xB0\x82", ""),
              "\xE4\xB8\xAD");
}

// A UTF-16 file is decided as UTF-8 (its text is held so) with its encoding named, whatever
// the user chose; its lines are numbered as the file's.
TEST(Utf16, CodecAndLineNumbers) {
    const TMemIniFile doc =
        DocumentOf(Wide(u"; c\r\n\r\n[S]\r\nA=\u0436\r\nB=2\r\n", FileEncoding::Utf16BeBom));
    const CodecDecision decision = doc.Codec(TextCodec::Windows1251);
    EXPECT_EQ(decision.codec, TextCodec::Utf8);
    EXPECT_EQ(decision.source, CodecSource::Utf8);
    EXPECT_EQ(decision.encoding, FileEncoding::Utf16BeBom);
    EXPECT_EQ(EncodingText(decision), "UTF-16BE with byte-order mark");
    EXPECT_EQ(EncodingText(DocumentOf("[S]\nA=1\n").Codec()), "UTF-8");
    EXPECT_FALSE(doc.HasByteOrderMark());
    std::vector<std::size_t> entries;
    ScanLanguageFile(doc.Bytes(), [&](const ScannedLine& line) {
        if (line.kind == LineKind::Entry) entries.push_back(line.number);
    });
    EXPECT_EQ(entries, (std::vector<std::size_t>{4, 5}));
}

TEST(Utf16, OnlyUtf32IsStillRefused) {
    EXPECT_THROW(DocumentOf("\xFF\xFE\0\0[\0\0\0"s), EFOpenError);
    EXPECT_EQ(DocumentOf("\xFF\xFE"s).Text(), "\xFF\xFE");  // a mark alone
    // A file of a mark alone is written as a new file is, in UTF-16.
    TMemIniFile empty = DocumentOf("\xFE\xFF"s);
    empty.WriteString("S", "K", "v");
    EXPECT_EQ(empty.Text(), Wide(u"[S]\r\nK=v\r\n\r\n", FileEncoding::Utf16BeBom));
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    FileEncoding expected;
};

class EncodingDetection : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingDetection, NulPatternLeavesNoDoubt) {
    EXPECT_EQ(DetectFileEncoding(GetParam().bytes), GetParam().expected);
}

const EncodingCase kEncodings[] = {
    {"MarkLe", "\xFF\xFE[\0S\0]\0"s, FileEncoding::Utf16LeBom},
    {"MarkBe", "\xFE\xFF\0[\0S\0]"s, FileEncoding::Utf16BeBom},
    {"Utf32IsNoUtf16", "\xFF\xFE\0\0[\0\0\0"s, FileEncoding::Bytes},
    {"Utf8Mark", "\xEF\xBB\xBF[S]\r\n", FileEncoding::Bytes},
    {"AsciiLe", Wide(u"[S]\r\nA=1\r\n", FileEncoding::Utf16Le), FileEncoding::Utf16Le},
    {"AsciiBe", Wide(u"A=1\nB=2\n", FileEncoding::Utf16Be), FileEncoding::Utf16Be},
    {"ChineseValuesLe",
     Wide(u"[S]\r\nA=\u4e2d\u6587\u5b57\u7b26\u4e32\r\nB=\u4e00\u4e8c\u4e09\u56db\r\n",
          FileEncoding::Utf16Le),
     FileEncoding::Utf16Le},
    {"NoEqualsNorBracket", Wide(u"hello world\r\n", FileEncoding::Utf16Le), FileEncoding::Bytes},
    {"OddSize", Wide(u"[S]\r\nA=1", FileEncoding::Utf16Le) + "x", FileEncoding::Bytes},
    {"EightBitWithNuls", "[A\0]\r\nk=\0\xFF"s, FileEncoding::Bytes},
    {"EightBit", "[S]\r\nA=\xE4\xF6\r\n", FileEncoding::Bytes},
    {"MostlyNul", std::string(64, '\0') + "=\0"s, FileEncoding::Bytes},
    {"Empty", "", FileEncoding::Bytes},
};

INSTANTIATE_TEST_SUITE_P(Files, EncodingDetection, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

struct DialectCase {
    const char* name;
    std::string bytes;
    Dialect expected;
};

class DialectDetection : public testing::TestWithParam<DialectCase> {};

TEST_P(DialectDetection, FromTheValues) {
    EXPECT_EQ(DetectDialect(DocumentOf(GetParam().bytes)), GetParam().expected);
}

const DialectCase kDialects[] = {
    {"Plain", "[S]\nA=1\nB=\"x\"\n", Dialect{}},
    {"MostQuoted", "[S]\nA=\"1\"\nB=\"\"\nC=3\n", Dialect{true, false, false, {}}},
    {"HalfIsNotMost", "[S]\nA=\"1\"\nB=2\n", Dialect{}},
    {"QuotesInOneSectionCountOverAll", "[S]\nA=\"1\"\n[T]\nB=\"2\"\nC=\"3\"\nD=4\n",
     Dialect{true, false, false, {}}},
    {"OneQuoteIsNoWrap", "[S]\nA=\"\nB=\"\n", Dialect{}},
    {"BackslashEscape", "[S]\nA=\"a \\\"b\\\"\"\nB=\"\"\n", Dialect{true, true, false, {}}},
    {"EscapeOnlyCountsInAQuotedFile", "[S]\nA=a \\\"b\\\"\nB=c\n", Dialect{}},
    {"Sectionless", "A=1\n", Dialect{false, false, true, {}}},
    {"AHeaderKeepsLinesBeforeItOut", "A=1\n[S]\nB=2\n", Dialect{}},
    {"EmptyHeaderIsASection", "[]\nA=1\n", Dialect{}},
    {"NoEntryIsNoSection", "; c\nfree\n", Dialect{}},
};

INSTANTIATE_TEST_SUITE_P(Files, DialectDetection, testing::ValuesIn(kDialects),
                         [](const auto& info) { return std::string(info.param.name); });

// What the quoted layouts show, check and store, value by value.
TEST(QuotedValues, ShownCheckedAndStored) {
    const Dialect plain{};
    const Dialect quoted{true, false, false, {}};
    const Dialect escaped{true, true, false, {}};
    struct Row {
        const Dialect& dialect;
        std::string stored;
        std::string checked;
        std::string shown;
    };
    const Row rows[] = {
        {plain, "\"x\"", "\"x\"", "\"x\""},
        {quoted, "\"x\"", "x", "x"},
        {quoted, "\"\"", "", ""},
        {quoted, "bare", "bare", "bare"},
        {quoted, "\"", "\"", "\""},
        {quoted, "\"a \\\"b\\\"\"", "a \\\"b\\\"", "a \\\"b\\\""},
        {escaped, "\"a \\\"b\\\"\"", "a \\\"b\\\"", "a \"b\""},
        {escaped, "\"C:\\dir\\\"", "C:\\dir\\", "C:\\dir\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(UnquotedValue(row.dialect, row.stored), row.checked);
        EXPECT_EQ(ShownValue(row.dialect, row.stored), row.shown);
    }
    EXPECT_EQ(QuotedValue(plain, "a \"b\""), "a \"b\"");
    EXPECT_EQ(QuotedValue(quoted, ""), "\"\"");
    EXPECT_EQ(QuotedValue(quoted, "a b"), "\"a b\"");
    EXPECT_EQ(QuotedValue(escaped, "a \"b\""), "\"a \\\"b\\\"\"");
    EXPECT_EQ(ShownValue(escaped, *QuotedValue(escaped, "x\\\"y")), "x\\\"y");
    // A " has no way into a quoted file without an escape: refused, with the reason.
    EXPECT_EQ(QuotedValue(quoted, "a \"b\""), std::nullopt);
    EXPECT_EQ(QuotedValueRefusal(quoted, "a \"b\""),
              "This file keeps its values inside double quotes and has no way to write a "
              "double quote (\") inside one.");
    EXPECT_EQ(QuotedValueRefusal(quoted, "ab"), std::nullopt);
    EXPECT_EQ(QuotedValueRefusal(escaped, "a \"b\""), std::nullopt);
    EXPECT_EQ(QuotedValueRefusal(plain, "a \"b\""), std::nullopt);
    EXPECT_EQ(DialectText(Dialect{true, false, true, {}}), "quoted values, no sections");
    EXPECT_EQ(DialectText(plain), "");
}

// A file without headers: one section with an empty name, all its entries in it; an erase
// or the removal of every entry leaves the file's other lines where they were.
TEST(Sectionless, OneSectionWithoutAName) {
    const std::string bytes = "; head\r\nA = 1\r\nfree\r\nB=2\r\n";
    TMemIniFile doc = DocumentOf(bytes);
    EXPECT_TRUE(doc.Sectionless());
    EXPECT_EQ(doc.ReadSections(), std::vector<std::string>{""});
    EXPECT_EQ(doc.ReadSectionValues(""), (std::vector<std::string>{"A=1", "free", "B=2"}));
    EXPECT_EQ(doc.ReadString("", "b", "?"), "2");
    doc.DeleteKey("", "A");
    doc.DeleteKey("", "B");
    doc.WriteString("", "C", "3");
    EXPECT_EQ(doc.Text(), "; head\r\nfree\r\nC=3\r\n");
    // A file with a header keeps the lines before it out, as always.
    const TMemIniFile headed = DocumentOf("A=1\r\n[S]\r\nB=2\r\n");
    EXPECT_FALSE(headed.Sectionless());
    EXPECT_EQ(headed.ReadSections(), std::vector<std::string>{"S"});
    EXPECT_EQ(headed.ReadString("", "A", "?"), "?");
    // Erased, the section takes its lines along; what is written next gets a header.
    TMemIniFile erased = DocumentOf(bytes);
    erased.EraseSection("");
    EXPECT_FALSE(erased.Sectionless());
    erased.WriteString("", "K", "v");
    EXPECT_EQ(erased.Text(), "[]\r\nK=v\r\n");
}

}  // namespace
