// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The format checks on single values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "review/ValueChecks.h"

using namespace langfile;

using namespace langcheck;
using namespace review;

namespace {

// Feeds single values to the functions behind the format checks: which placeholders a value holds,
// how many accelerators, line breaks and letters, and which punctuation closes it. Values are in
// the form they have in a language file, so a line break is a backslash and an "n". Where the code
// page matters, a row carries its TextCodec and the value's raw bytes, because in Shift_JIS the
// second byte of a character can look like a sign. SignsOf takes such bytes out of the way, and
// ProfileOf must arrive at the same counts as the separate functions.
struct PlaceholderCase;
void PrintTo(const PlaceholderCase& c, std::ostream* os);
struct PlaceholderCase {
    const char* value;
    // In the order they stand in the value, each spelled as it is there, width and flags included.
    std::vector<std::string> expected;
};

class LangcheckPlaceholderTest : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(LangcheckPlaceholderTest, FindsEachInOrder) {
    const std::vector<std::string_view> found = Placeholders(GetParam().value);
    // Copied into strings because a vector of string_view does not compare with a vector of
    // string.
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), GetParam().expected)
        << GetParam().value;
}

// "%%" is used up as a pair, so "%%s" leaves a plain "s". "% d" and "% o" would be valid printf
// with a space flag, but in "50% done, % of" they are prose and not counted. "%1d" gives "%1"
// followed by text, while "%12s" stays whole as a width. Braces count only around letters, digits
// and underscores, so "{}", "{ x }" and "{a-b}" are text, as is the doubled "{{0}}".
INSTANTIATE_TEST_SUITE_P(
    Values, LangcheckPlaceholderTest,
    testing::Values(PlaceholderCase{"plain text", {}}, PlaceholderCase{"%s and %d", {"%s", "%d"}},
                    PlaceholderCase{"%5.2f %-10s %lu %lld %hhx %08X",
                                    {"%5.2f", "%-10s", "%lu", "%lld", "%hhx", "%08X"}},
                    PlaceholderCase{"%1$s %2$d", {"%1$s", "%2$d"}},
                    PlaceholderCase{"100%% sure %%s", {}}, PlaceholderCase{"50% done, % of", {}},
                    PlaceholderCase{"%1 of %2, %10 and %9", {"%1", "%2", "%10", "%9"}},
                    PlaceholderCase{"%0 %", {}},
                    PlaceholderCase{"{0} {name} {user_1}", {"{0}", "{name}", "{user_1}"}},
                    PlaceholderCase{"{{0}} {} { x } {a-b}", {}},
                    PlaceholderCase{"%*d %.*f", {"%*d", "%.*f"}}, PlaceholderCase{"trailing %", {}},
                    // A positional placeholder and a word: Finnish "%1n versio" is "%1's version".
                    PlaceholderCase{"%1n versio %2ni, %3:n", {"%1", "%2", "%3"}},
                    PlaceholderCase{"%1d %12s %1$s", {"%1", "%12s", "%1$s"}},
                    PlaceholderCase{"Line%nTab%t%1", {"%n", "%1"}}));

// Inno Setup writes a line break as "%n" and a tab as "%t": where the reference does, they
// are text in every file, and a translation may wrap its lines as it likes.
TEST(LangcheckPlaceholders, PercentEscapesAreTextWhereTheReferenceUsesThem) {
    for (const char* value : {"Line one%nLine two", "%1%n%n%2", "Name:%t%1", "%t"}) {
        EXPECT_TRUE(HasPercentEscapes(value)) << value;
    }
    // "%td" and "%tx" are printf conversions for a ptrdiff_t and no tab with a letter behind it;
    // in "50%% tax" the percent signs form a pair before the "t" is reached.
    for (const char* value : {"100%% new", "%td items", "%tx", "50%% tax", "%s %d"}) {
        EXPECT_FALSE(HasPercentEscapes(value)) << value;
    }
    // The second argument says that the reference uses these escapes: "%n" and "%t" drop out and
    // only "%1" is left.
    EXPECT_EQ(Placeholders("Components:%n%t%1", true), (std::vector<std::string_view>{"%1"}));
    EXPECT_TRUE(SamePlaceholders("%1 is running.%n%nClose it.", "%1 läuft.%nSchließen.", true));
    // The same two values without the flag: "%n" counts as a placeholder, two against one, so they
    // differ.
    EXPECT_FALSE(SamePlaceholders("%1 is running.%n%nClose it.", "%1 läuft.%nSchließen."));
    // The flag excuses line breaks only: "%2" is still lost in the translation, and the "%n" there
    // does not make up for it.
    EXPECT_FALSE(SamePlaceholders("%1 failed; code %2", "%1 a échoué ; code%n", true));
}

// Placeholders are compared as a collection with repeats: "%s %s" against "%s" fails on the
// number. Names keep their case, and "100%%" equals "100 %" because neither holds a placeholder.
TEST(LangcheckPlaceholders, SameIgnoresOrderButNotCount) {
    EXPECT_TRUE(SamePlaceholders("%1 of %2", "%2 von %1"));
    EXPECT_TRUE(SamePlaceholders("%s %d", "%d %s"));
    EXPECT_FALSE(SamePlaceholders("%s %s", "%s"));
    EXPECT_FALSE(SamePlaceholders("%s", "%d"));
    EXPECT_FALSE(SamePlaceholders("{name}", "{Name}"));
    EXPECT_TRUE(SamePlaceholders("100%% done", "100 % fertig"));
}

struct CountCase;
void PrintTo(const CountCase& c, std::ostream* os);
struct CountCase {
    const char* value;
    std::size_t accelerators;
    std::size_t lineBreaks;
};

class LangcheckCountTest : public testing::TestWithParam<CountCase> {};

// Each value is counted twice, by the separate functions and by ProfileOf, so that the two ways
// cannot drift apart unnoticed.
TEST_P(LangcheckCountTest, CountsSingleMarksAndEscapes) {
    EXPECT_EQ(AcceleratorCount(GetParam().value), GetParam().accelerators) << GetParam().value;
    EXPECT_EQ(LineBreakCount(GetParam().value), GetParam().lineBreaks) << GetParam().value;
    // The one-pass profile the folder check uses must count alike.
    const ValueProfile p = ProfileOf(TextCodec::Utf8, GetParam().value);
    EXPECT_EQ(p.accelerators, GetParam().accelerators) << GetParam().value;
    EXPECT_EQ(p.lineBreaks, GetParam().lineBreaks) << GetParam().value;
}

// Pairs are taken from the left. In "&&&A" the first two make a literal "&" and the third marks
// the "A", which gives 1. The C++ literals double each backslash: the value C:\\new is an escaped
// backslash and the word "new", with no line break, while C:\\\n is the same pair followed by a
// real one. A lone backslash at the end counts as nothing.
INSTANTIATE_TEST_SUITE_P(Values, LangcheckCountTest,
                         testing::Values(CountCase{"", 0, 0}, CountCase{"&Open", 1, 0},
                                         CountCase{"Save && Close", 0, 0},
                                         CountCase{"&Find && &Replace", 2, 0},
                                         CountCase{"&&&A", 1, 0}, CountCase{"end&", 1, 0},
                                         CountCase{"a\\nb\\n", 0, 2}, CountCase{"C:\\\\new", 0, 0},
                                         CountCase{"C:\\\\\\n", 0, 1}, CountCase{"a\\", 0, 0}));

struct ClosingCase;
void PrintTo(const ClosingCase& c, std::ostream* os);
struct ClosingCase {
    TextCodec codec;
    // Raw bytes in the row's code page, not always UTF-8.
    const char* value;
    Closing expected;
};

class LangcheckClosingTest : public testing::TestWithParam<ClosingCase> {};

TEST_P(LangcheckClosingTest, ReadsTheLastPunctuation) {
    EXPECT_EQ(ClosingPunctuation(GetParam().codec, GetParam().value), GetParam().expected)
        << GetParam().value;
}

constexpr TextCodec kUtf8 = TextCodec::Utf8;
constexpr TextCodec k1252 = TextCodec::Windows1252;
constexpr TextCodec kSjis = TextCodec::ShiftJis;

// Spaces and line break escapes at the end are passed over, so "Done. " and "Done.\n" still close
// with a period. After an escaped backslash the "n" is a letter, which gives None. Full-width,
// ideographic and Arabic marks count as their Latin counterparts, and three dots equal the single
// ellipsis character. The code page decides what a byte means: 0xBF is the Arabic question mark in
// Windows-1256 but "¿" in Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Values, LangcheckClosingTest,
    testing::Values(
        ClosingCase{kUtf8, "", Closing::None}, ClosingCase{kUtf8, "Done", Closing::None},
        ClosingCase{kUtf8, "Done.", Closing::Period}, ClosingCase{kUtf8, "Name:", Closing::Colon},
        ClosingCase{kUtf8, "Stop!", Closing::Exclamation},
        ClosingCase{kUtf8, "Why?", Closing::Question},
        ClosingCase{kUtf8, "Wait...", Closing::Ellipsis},
        ClosingCase{kUtf8, "Wait\xE2\x80\xA6", Closing::Ellipsis},
        ClosingCase{k1252, "Wait\x85", Closing::Ellipsis},
        ClosingCase{kUtf8, "\xE5\xAE\x8C\xE6\x88\x90\xE3\x80\x82", Closing::Period},
        ClosingCase{kUtf8, "\xE5\x90\x8D\xEF\xBC\x9A", Closing::Colon},
        ClosingCase{kUtf8, "\xD9\x84\xD9\x85\xD8\xA7\xD8\xB0\xD8\xA7\xD8\x9F", Closing::Question},
        ClosingCase{kUtf8, "Done.\\n", Closing::Period},
        ClosingCase{kUtf8, "Path\\\\n", Closing::None},
        ClosingCase{kUtf8, "Done. ", Closing::Period},
        // Other code pages: their own closing marks; a second byte is no sign.
        ClosingCase{TextCodec::Windows1251, "\xD7\xF2\xEE?", Closing::Question},
        ClosingCase{TextCodec::Windows1256, "\xE1\xE3\xC7\xD0\xC7\xBF", Closing::Question},
        ClosingCase{kSjis, "\x8A\xAE\x97\xB9\x81\x42", Closing::Period},  // 完了。
        ClosingCase{kSjis, "\x95\x5Cn", Closing::None},                   // 表n, no "\\n"
        ClosingCase{kSjis, "\x95\x5C.\\n", Closing::Period}));

struct LetterCase;
void PrintTo(const LetterCase& c, std::ostream* os);
struct LetterCase {
    TextCodec codec;
    const char* value;
    std::size_t expected;  // counted up to 3
};

class LangcheckLetterTest : public testing::TestWithParam<LetterCase> {};

TEST_P(LangcheckLetterTest, CountsLettersOfAnyScript) {
    // With a limit of 2 the result can reach 3, one past the limit, which is enough to tell two
    // letters from more than two.
    EXPECT_EQ(LetterCount(GetParam().codec, GetParam().value, 2), GetParam().expected)
        << GetParam().value;
}

// Characters are counted, not bytes: "Äö" takes four bytes in UTF-8 and two in Windows-1252, and
// is 2 in both. Digits, spaces and punctuation add nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, LangcheckLetterTest,
    testing::Values(LetterCase{kUtf8, "", 0}, LetterCase{kUtf8, "100 %", 0},
                    LetterCase{kUtf8, "OK", 2}, LetterCase{kUtf8, "OK!", 2},
                    LetterCase{kUtf8, "Abc", 3}, LetterCase{kUtf8, "\xC3\x84\xC3\xB6", 2},
                    LetterCase{kUtf8, "\xC3\x84\xC3\xB6x", 3}, LetterCase{k1252, "\xC4\xF6", 2},
                    LetterCase{kUtf8, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},
                    // ソフ in Shift_JIS: three letters, none of its ASCII second bytes.
                    LetterCase{kSjis, "\x83\x5C\x83\x74", 2}));

// In Shift_JIS "表" is 0x95 "\\", "ボ" 0x83 "{", "ャ" 0x83 "a": parts of characters, never
// signs the format checks count.
TEST(LangcheckValues, SecondBytesAreNoSigns) {
    // Three two-byte characters with "n" and "0}" between them, then one real "{0}" and one real
    // line break. The "a" is written as 0x61 because as a letter it would be read into the hex
    // escape before it.
    const std::string value = "\x95\x5Cn\x83{0}\x83\x61 {0} \\n";
    // The view SignsOf returns may point into this string, so it has to outlive the view and is
    // passed again only after signs has been read for the last time.
    std::string scratch;
    const std::string_view signs = SignsOf(kSjis, value, scratch);
    // Hiding second bytes keeps the length, so a position in signs is the same position in value.
    ASSERT_EQ(signs.size(), value.size());
    EXPECT_EQ(LineBreakCount(signs), 1u);
    EXPECT_EQ(Placeholders(signs), (std::vector<std::string_view>{"{0}"}));
    const ValueProfile p = ProfileOf(kSjis, value);
    EXPECT_EQ(p.lineBreaks, 1u);
    // Read as bytes, the same value would hold two line breaks and two placeholders.
    EXPECT_EQ(LineBreakCount(value), 2u);
    // A single-byte page has no second bytes to hide: the same pointer shows that the value itself
    // is returned and nothing is copied.
    EXPECT_EQ(SignsOf(k1252, value, scratch).data(), value.data());
    EXPECT_EQ(SignsOf(kSjis, "plain {0}", scratch), "plain {0}");
}

// The printers use Printable because many values hold bytes of other code pages, which would
// garble the test output if written as they are.
void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << Printable(c.value); }
void PrintTo(const CountCase& c, std::ostream* os) { *os << Printable(c.value); }
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << Printable(c.value); }
void PrintTo(const LetterCase& c, std::ostream* os) { *os << Printable(c.value); }

}  // namespace
