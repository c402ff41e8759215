// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// How a language file's bytes become text on screen and edits become bytes again.

#include <gtest/gtest.h>

#include <string>

#include "MemoryDocument.h"
#include "langfile/TMemIniFile.h"
#include "langfile/TextCodec.h"

using namespace langfile;

using namespace std::string_literals;

namespace {

// One input for detection and the codec expected. The bytes are a std::string because they may
// hold a NUL, as the Ascii row does through its s suffix. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct DetectCase {
    const char* name;
    std::string bytes;
    TextCodec codec;
};

class DetectTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectTest, ChoosesByTheWholeFile) {
    EXPECT_EQ(DetectCodec(GetParam().bytes), GetParam().codec);
}

// UTF-8 is expected when the whole input is valid, which includes empty and plain ASCII; one bad
// sequence in any place means Windows-1252. InvalidAfterLongAscii has a valid pair first and a
// stray 0x80 as its last byte, so stopping at the first good sequence would fail. The block rows
// count offsets: after 15 letters the pair lies at 15 and 16, and after 13 more the four-byte
// sequence runs from 30 to 33, over the border at 32. InvalidInTheTail puts its 0xFF at 33, past
// two full blocks.
INSTANTIATE_TEST_SUITE_P(
    Codec, DetectTest,
    testing::Values(
        DetectCase{"Empty", "", TextCodec::Utf8},
        DetectCase{"Ascii", "[A]\r\nk=v\0\r\n"s, TextCodec::Utf8},
        DetectCase{"Utf8", "[Men\xC3\xBC]\r\nk=\xE2\x80\xA6 \xF0\x9F\x98\x80", TextCodec::Utf8},
        DetectCase{"Latin", "[Men\xFC]\r\nk=v", TextCodec::Windows1252},
        DetectCase{"InvalidAfterLongAscii",
                   std::string(100, 'a') + "\xC3\xBC" + std::string(50, 'b') + "\x80",
                   TextCodec::Windows1252},
        DetectCase{"TruncatedSequenceAtTheEnd", "abc\xE2\x80", TextCodec::Windows1252},
        DetectCase{"Overlong", "\xC0\xAF", TextCodec::Windows1252},
        DetectCase{"Surrogate", "\xED\xA0\x80", TextCodec::Windows1252},
        DetectCase{"AboveUnicode", "\xF4\x90\x80\x80", TextCodec::Windows1252},
        // Each invalid form, and the valid characters right beside it.
        DetectCase{"OverlongPairC1", "\xC1\xBF", TextCodec::Windows1252},
        DetectCase{"OverlongTriple", "\xE0\x9F\xBF", TextCodec::Windows1252},
        DetectCase{"OverlongQuad", "\xF0\x8F\xBF\xBF", TextCodec::Windows1252},
        DetectCase{"LastSurrogate", "\xED\xBF\xBF", TextCodec::Windows1252},
        DetectCase{"LeadAboveF4", "\xF5\x80\x80\x80", TextCodec::Windows1252},
        DetectCase{"LoneContinuation", "a\xBFz", TextCodec::Windows1252},
        DetectCase{"AsciiInsideASequence", "\xE2\x80z", TextCodec::Windows1252},
        DetectCase{"LeadWithoutContinuation", "\xC3\xC3\xBC", TextCodec::Windows1252},
        DetectCase{"ValidEdges",
                   "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80"
                   "\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   TextCodec::Utf8},
        // Sequences across the 16 bytes the ASCII test takes at a time.
        DetectCase{"SequencesAcrossBlocks",
                   std::string(15, 'a') + "\xC3\xBC" + std::string(13, 'b') + "\xF0\x9F\x98\x80" +
                       std::string(20, 'c'),
                   TextCodec::Utf8},
        DetectCase{"InvalidAcrossBlocks",
                   std::string(14, 'a') + "\xE2\x80" + "a" + std::string(40, 'b'),
                   TextCodec::Windows1252},
        DetectCase{"InvalidInTheTail", std::string(32, 'a') + "x\xFF", TextCodec::Windows1252}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, Windows1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = DecodeText(TextCodec::Windows1252, all);
    // Stops the test here on a wrong length, since the lines below index up to 0xE9.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    // The escape is 0xDC00 plus the byte, a lone low surrogate that valid text does not contain,
    // so encoding can turn it back into 0x81 without mistaking it for a character.
    EXPECT_EQ(text[0x81], QChar(0xDC81));  // unassigned: shown as a replacement, kept
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_TRUE(CanEncode(TextCodec::Windows1252, text));
    EXPECT_EQ(EncodeText(TextCodec::Windows1252, text), all);
}

// A text and whether each of the two codecs can hold it without loss.
struct EncodeCase {
    const char* name;
    QString text;
    bool utf8;
    bool windows1252;
};

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

// The round trip runs only for a codec expected to hold the text. There, encoding and decoding
// must give back the same string, so a CanEncode that says yes to a lossy text would be noticed.
TEST_P(EncodeTest, RefusesWhatTheCodecCannotHold) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(CanEncode(TextCodec::Utf8, c.text), c.utf8);
    EXPECT_EQ(CanEncode(TextCodec::Windows1252, c.text), c.windows1252);
    if (c.utf8) {
        EXPECT_EQ(DecodeText(TextCodec::Utf8, EncodeText(TextCodec::Utf8, c.text)), c.text);
    }
    if (c.windows1252) {
        EXPECT_EQ(DecodeText(TextCodec::Windows1252, EncodeText(TextCodec::Windows1252, c.text)),
                  c.text);
    }
}

// The Latin row passes in Windows-1252 because the ellipsis and the euro sign have bytes there,
// 0x85 and 0x80. For the same reason U+0080 is refused: byte 0x80 already reads as the euro sign.
// U+D800 is half of a pair and not one of the escapes for kept bytes, so neither codec takes it.
INSTANTIATE_TEST_SUITE_P(
    Codec, EncodeTest,
    testing::Values(EncodeCase{"Ascii", "Open file", true, true},
                    EncodeCase{"Latin", QString::fromUtf8("Öffnen … €"), true, true},
                    EncodeCase{"Cyrillic", QString::fromUtf8("Открыть"), true, false},
                    EncodeCase{"Emoji", QString::fromUtf8("ok \xF0\x9F\x98\x80"), true, false},
                    EncodeCase{"C1ThatWindows1252Uses", QString(QChar(0x80)), true, false},
                    EncodeCase{"LoneSurrogate", QString(QChar(0xD800)), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, NamesForMessages) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(CodecName(TextCodec::Utf8), "UTF-8");
    EXPECT_STREQ(CodecName(TextCodec::Windows1252), "Windows-1252");
}

TEST(Codec, DocumentDecidesFromItsFileWithoutTheByteOrderMark) {
    const TMemIniFile utf8 = DocumentOf("\xEF\xBB\xBF[A]\r\nk=\xC3\xBC\r\n");
    TMemIniFile latin = DocumentOf("[A]\r\nk=\xFC\r\n");
    const TMemIniFile none = DocumentOf("");
    EXPECT_TRUE(utf8.HasByteOrderMark());
    EXPECT_FALSE(latin.HasByteOrderMark());
    EXPECT_EQ(utf8.Codec(), (CodecDecision{TextCodec::Utf8, CodecSource::Utf8}));
    EXPECT_EQ(latin.Codec(), (CodecDecision{TextCodec::Windows1252, CodecSource::Default}));
    // A page passed as the argument wins over the default for bytes that are not UTF-8, and the
    // source then says it was chosen.
    EXPECT_EQ(latin.Codec(TextCodec::Windows1250),
              (CodecDecision{TextCodec::Windows1250, CodecSource::Chosen}));
    EXPECT_EQ(none.Codec().codec, TextCodec::Utf8);
    // The mark's three bytes stand right before the bracket, yet the section is found and its name
    // is A alone.
    EXPECT_EQ(utf8.ReadSections(), std::vector<std::string>{"A"});
    // An edit does not change the codec chosen at load.
    latin.WriteString("A", "k", "\xC3\xBC");
    // The edit replaced 0xFC, the one byte that ruled out UTF-8, with a valid UTF-8 pair. The
    // answer still follows the bytes that were loaded.
    EXPECT_EQ(latin.Codec().codec, TextCodec::Windows1252);
}

}  // namespace
