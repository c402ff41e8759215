// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// How a language file is read, looked up, changed and written back, byte for byte.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemoryDocument.h"
#include "langfile/LineScan.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

using namespace std::string_literals;

namespace {

// What the document of `input` holds, listed as a new file is written: each section's
// header, its stored lines, an empty line; CR LF throughout.
std::string Listing(const std::string& input) {
    const TMemIniFile doc = DocumentOf(input);
    // The mark is listed only when there is a section to follow it, so a marked file holding
    // nothing but a comment lists as an empty string.
    std::string out = doc.HasByteOrderMark() && doc.SectionCount() > 0 ? "\xEF\xBB\xBF" : "";
    bool first = true;
    ScanLanguageFile(doc.Bytes(), [&](const ScannedLine& line) {
        if (line.kind == LineKind::Header) {
            // The empty line is put before each header except the first, so it separates sections;
            // the one after the last section is added on return. "[A]" followed by "[B]" gives
            // "[A]", an empty line, "[B]", an empty line.
            out.append(first ? "" : "\r\n").append("[").append(line.name).append("]\r\n");
            first = false;
        } else if (line.kind == LineKind::Entry) {
            out.append(line.name).append("=").append(line.value).append("\r\n");
        } else if (line.kind == LineKind::Other) {
            out.append(line.trimmed).append("\r\n");
        }
    });
    // If no header was seen there is no section to close, and a file of blanks and comments stays
    // an empty string.
    return first ? out : out + "\r\n";
}

// ---------------------------------------------------------------------------------------
// Reading and writing back

struct RewriteCase {
    const char* name;
    std::string input;
    std::string output;
};

class RewriteTest : public testing::TestWithParam<RewriteCase> {};

// `output` lists what the document reads; saved unedited it writes the input back.
TEST_P(RewriteTest, ReadsTheLinesAndWritesTheFileBackExactly) {
    EXPECT_EQ(Listing(GetParam().input), GetParam().output);
    // Uses a fresh document, and compares with the input instead of the listing: dropped text,
    // comments, blanks and the original line ends must all survive an unedited save.
    EXPECT_EQ(DocumentOf(GetParam().input).Text(), GetParam().input);
}

// Trimming takes bytes up to the space, NUL included, from the ends alone:
// "\x01\x1fk\x02=\x7fv\xa0\x03" reads as key "k" and value "\x7fv\xa0", and "\0x\0" reads as "x",
// while the NUL inside "v\0w" stays. The kind of a line is settled in order: a leading ";" after
// blanks makes a comment even of "[B]" or "c=1", then brackets at both ends make a header even
// with "=" inside, then "=" makes an entry split at its first one.
const RewriteCase kRewriteCases[] = {
    {"EmptyFile", "", ""},
    {"OnlyBlankLinesAndComments", "\r\n; one\r\n   \r\n\t;two\n\n", ""},
    {"TextBeforeTheFirstHeaderIsDropped", "title=Demo\r\nfree\r\n[A]\r\nk=v\r\n",
     "[A]\r\nk=v\r\n\r\n"},
    {"CrLfEnds", "[A]\r\nk=v\r\nx=y\r\n", "[A]\r\nk=v\r\nx=y\r\n\r\n"},
    {"LfEnds", "[A]\nk=v\nx=y\n", "[A]\r\nk=v\r\nx=y\r\n\r\n"},
    {"CrEnds", "[A]\rk=v\rx=y\r", "[A]\r\nk=v\r\nx=y\r\n\r\n"},
    {"LfCrIsALineEndAndAnEmptyLine", "[A]\n\rk=v\n\rx=y", "[A]\r\nk=v\r\nx=y\r\n\r\n"},
    {"LastLineWithoutLineEnd", "[A]\r\nk=v", "[A]\r\nk=v\r\n\r\n"},
    {"BlanksAroundKeyAndValueAreTrimmed", "[A]\r\n\tKey = Some value \r\n",
     "[A]\r\nKey=Some value\r\n\r\n"},
    {"ControlBytesAreBlanks", "[A]\r\n\x01\x1fk\x02=\x7fv\xa0\x03\r\n",
     "[A]\r\nk=\x7fv\xa0\r\n\r\n"},
    {"ValueKeepsLaterEquals", "[A]\r\na = b=c \r\n", "[A]\r\na=b=c\r\n\r\n"},
    {"EmptyKeyAndEmptyValue", "[A]\r\n = v\r\nk =  \r\n", "[A]\r\n=v\r\nk=\r\n\r\n"},
    {"NumberSignIsNoComment", "[A]\r\n#k = 1\r\n# note\r\n", "[A]\r\n#k=1\r\n# note\r\n\r\n"},
    {"SemicolonOnlyCommentsAtTheStart", "[A]\r\n  ;c=1\r\nk=v;w\r\n", "[A]\r\nk=v;w\r\n\r\n"},
    {"CommentedHeaderIsAComment", "[A]\r\n;[B]\r\nk=v\r\n", "[A]\r\nk=v\r\n\r\n"},
    {"HeaderWithTrailingCommentIsAnOtherLine", "[A]\r\n[B] ; old\r\n", "[A]\r\n[B] ; old\r\n\r\n"},
    {"HeaderNameIsTrimmed", "[ Main ]\r\n", "[Main]\r\n\r\n"},
    {"EmptyHeaderNames", "[]\r\n[ \t]\r\n", "[]\r\n\r\n[]\r\n\r\n"},
    {"EqualsInAHeaderBelongsToTheName", "[a = b]\r\nk=v\r\n", "[a = b]\r\nk=v\r\n\r\n"},
    {"LoneBracketIsAnOtherLine", "[A]\r\n[\r\n]\r\n", "[A]\r\n[\r\n]\r\n\r\n"},
    {"DuplicateSectionsAndKeysAreAllKept", "[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n",
     "[A]\r\nk=1\r\nK=2\r\n\r\n[a]\r\nk=3\r\n\r\n"},
    {"NulBytesAreOrdinaryBytes", "[A\0B]\r\nk\0=v\0w\r\n\0x\0\r\n"s,
     "[A\0B]\r\nk=v\0w\r\nx\r\n\r\n"s},
    {"BytesAboveAsciiAreKept", "[Menü]\r\nÖffnen = Öffnen…\r\n",
     "[Menü]\r\nÖffnen=Öffnen…\r\n\r\n"},
    {"Utf8ByteOrderMarkIsKept", "\xEF\xBB\xBF[A]\r\nk=v", "\xEF\xBB\xBF[A]\r\nk=v\r\n\r\n"},
    {"ByteOrderMarkOfAnEmptyDocumentIsDropped", "\xEF\xBB\xBF; nothing\r\n", ""},
    {"WorkedExample",
     ";top comment\r\ntitle=Demo\r\n\r\n[Main]\r\n\tKey = First value  \r\nfree text\r\n"
     "[Main] ; old\r\n[ main ]\r\nKEY=Second=value\r\n[Extra]\r\n",
     "[Main]\r\nKey=First value\r\nfree text\r\n[Main] ; old\r\n\r\n[main]\r\n"
     "KEY=Second=value\r\n\r\n[Extra]\r\n\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Format, RewriteTest, testing::ValuesIn(kRewriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first listing normalises a mix of line ends, blanks and leading text; "x" is dropped and " k
// = v " becomes "k=v". The result must then be a fixed point: its separating empty lines are
// skipped on reading and put back by the listing, and saving it unedited changes nothing.
TEST(Rewrite, ListingReadsAsItself) {
    const std::string once = Listing("x\r\n[A]\n k = v \r[B]\n\r=\n[A]\nk=w");
    EXPECT_EQ(Listing(once), once);
    EXPECT_EQ(DocumentOf(once).Text(), once);
}

// ---------------------------------------------------------------------------------------
// Look-ups

struct LookupCase {
    const char* name;
    std::string input;
    std::string section;
    std::string key;
    std::optional<std::string> value;  // nothing: the default
};

class LookupTest : public testing::TestWithParam<LookupCase> {};

// ReadString folds a missing key into the default, so it cannot tell a missing key from a value
// that happens to equal the default. FindValue shows the difference, and the test holds both to
// the same expected optional; an empty value counts as found.
TEST_P(LookupTest, ReadStringAndFindValueAgree) {
    const LookupCase& c = GetParam();
    const TMemIniFile doc = DocumentOf(c.input);
    EXPECT_EQ(doc.ReadString(c.section, c.key, "<default>"), c.value.value_or("<default>"));
    const auto found = doc.FindValue(c.section, c.key);
    // Fatal, because the block below dereferences both optionals once one of them is set.
    ASSERT_EQ(found.has_value(), c.value.has_value());
    if (found) {
        EXPECT_EQ(std::string(*found), *c.value);
    }
}

// The last section whose name matches is the only one searched, with no fallback to earlier ones:
// with "only" in "[A]" and just "k" in a later "[a]", looking up "only" finds nothing. Within that
// section the last matching key wins. Case is ignored for ASCII letters alone, so the bytes C3 A9
// do not match C3 89, and the names passed in are compared untrimmed, so " A" does not find "[A]".
const LookupCase kLookupCases[] = {
    {"Plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"SectionIgnoresAsciiCase", "[main]\r\nk=v\r\n", "MAIN", "k", "v"},
    {"KeyIgnoresAsciiCase", "[A]\r\nKEY=x\r\n", "A", "Key", "x"},
    {"OtherBytesMatchExactly", "[\xC3\xA9]\r\nk=v\r\n", "\xC3\x89", "k", std::nullopt},
    {"LastSectionWins", "[A]\r\nk=1\r\nonly=1\r\n[a]\r\nk=2\r\n", "A", "k", "2"},
    {"EarlierSectionIsHidden", "[A]\r\nonly=1\r\n[a]\r\nk=2\r\n", "A", "only", std::nullopt},
    {"LastKeyWins", "[A]\r\nk=1\r\nK=2\r\nx=3\r\n", "A", "k", "2"},
    {"EmptyValueIsNotTheDefault", "[A]\r\nKey=\r\n", "A", "Key", ""},
    {"LineWithoutEqualsHasNoKey", "[A]\r\nKey\r\n", "A", "Key", std::nullopt},
    {"UnknownSection", "[A]\r\nk=v\r\n", "B", "k", std::nullopt},
    {"UnknownKey", "[A]\r\nk=v\r\n", "A", "x", std::nullopt},
    {"NamesAreNotTrimmedAtLookUp", "[A]\r\nk=v\r\n", " A", "k", std::nullopt},
    {"EmptySectionName", "[ ]\r\nk=v\r\n", "", "k", "v"},
    {"EmptyKey", "[A]\r\n=v\r\n", "A", "", "v"},
    {"ValueWithEquals", "[Main]\r\nKEY=Second=value\r\n", "main", "key", "Second=value"},
    {"NulInKey", "[A]\r\nk\0x=v\r\n"s, "A", "K\0X"s, "v"},
    {"LongKeysCompareEveryByte", "[A]\r\nMenu.File.Open.Recent.ItemA=1\r\n", "A",
     "menu.file.open.recent.itemB", std::nullopt},
    {"EmptyDocumentNoSection", "", "A", "k", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Format, LookupTest, testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Document, WorkedExampleListsAndLooksUp) {
    TMemIniFile doc = DocumentOf(
        ";top comment\r\ntitle=Demo\r\n\r\n[Main]\r\n\tKey = First value  \r\nfree text\r\n"
        "[Main] ; old\r\n[ main ]\r\nKEY=Second=value\r\n[Extra]\r\n",
        "Lang.ini");
    // Header names are listed trimmed but in their own spelling, so "[ main ]" gives "main".
    // "[Main] ; old" does not end in a bracket and is therefore a stored line of section 0, not a
    // section.
    EXPECT_EQ(doc.ReadSections(), (std::vector<std::string>{"Main", "main", "Extra"}));
    EXPECT_EQ(doc.ReadSectionValues("MAIN"), (std::vector<std::string>{"KEY=Second=value"}));
    EXPECT_TRUE(doc.ReadSectionValues("Nothing").empty());
    EXPECT_EQ(doc.ReadString("Main", "key", "d"), "Second=value");
    EXPECT_EQ(doc.ReadString("Extra", "Key", "d"), "d");
    EXPECT_EQ(doc.ReadString("Other", "Key", "d"), "d");

    // The walking accessors give the same document.
    ASSERT_EQ(doc.SectionCount(), 3u);
    EXPECT_EQ(doc.SectionName(0), "Main");
    ASSERT_EQ(doc.LineCount(0), 3u);
    EXPECT_EQ(doc.LineKey(0, 0), "Key");
    EXPECT_EQ(doc.LineKey(0, 1), "");  // free text
    EXPECT_EQ(doc.LineKey(0, 2), "");  // [Main] ; old
    // "Main" and "main" both match, and the later index is returned. Every look-up by name in this
    // test therefore lands in section 1, and section 0 can be reached by index only.
    EXPECT_EQ(doc.FindSection("MAIN"), 1u);
    EXPECT_EQ(doc.FindSection("Nothing"), TMemIniFile::npos);
    EXPECT_EQ(doc.LineCount(2), 0u);

    // The write follows the same rule as look-up: it changes the entry in "[ main ]", keeps the
    // spelling "KEY" and leaves the first "[Main]" as it was.
    doc.WriteString("Main", "Key", "New");
    // No section has this name, so one is added at the end of the file, set off by an empty line.
    doc.WriteString("Other", "Key", "1");
    EXPECT_EQ(doc.Text(),
              ";top comment\r\ntitle=Demo\r\n\r\n[Main]\r\n\tKey = First value  \r\nfree text\r\n"
              "[Main] ; old\r\n[ main ]\r\nKEY=New\r\n[Extra]\r\n\r\n[Other]\r\nKey=1\r\n");
    EXPECT_EQ(doc.FileName(), "Lang.ini");
}

// ---------------------------------------------------------------------------------------
// Changes

struct WriteCase {
    const char* name;
    std::string input;
    // Each inner list must have exactly three strings, as the test indexes them without checking
    // the size.
    std::vector<std::vector<std::string>> writes;  // section, key, value
    std::string output;
};

class WriteStringTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteStringTest, ChangesExactlyOneLine) {
    const WriteCase& c = GetParam();
    TMemIniFile doc = DocumentOf(c.input);
    for (const auto& w : c.writes) {
        doc.WriteString(w[0], w[1], w[2]);
        // Reads back at once, exactly as given (a key with "=" is found by its first part).
        const auto eq = w[1].find('=');
        // A written key that contains "=" splits at its first "=" when looked up. Writing key
        // "a=b" with value "c" makes the line "a=b=c", which has to be found as key "a" with value
        // "b=c". Without "=", the position is npos and substr returns the whole key.
        const std::string key = w[1].substr(0, eq);
        const std::string value = eq == std::string::npos ? w[2] : w[1].substr(eq + 1) + "=" + w[2];
        EXPECT_EQ(doc.ReadString(w[0], key, "<default>"), value);
    }
    EXPECT_EQ(doc.Text(), c.output);
}

// A new key goes after the last entry of its section, before any free text that follows it, or
// directly below the header when the section has no entry: "[A]" with the line "Key" becomes
// "[A]", "Key=v", "Key". A key with "=" matches no existing key and is added as a new line, so
// "a=1" stays above "a=b=c". A section added to an existing file follows an empty line, while the
// first section of an empty document has the empty line after it.
const WriteCase kWriteCases[] = {
    {"ReplacesTheValueInPlaceTheKeyAsSpelled",
     "[main]\r\nA=1\r\nKEY=x\r\nB=2\r\n",
     {{"Main", "Key", "y"}},
     "[main]\r\nA=1\r\nKEY=y\r\nB=2\r\n"},
    {"NewKeyFollowsTheLastEntryLine",
     "[A]\r\nk=v\r\nfree\r\n[B]\r\n",
     {{"a", "n", "1"}},
     "[A]\r\nk=v\r\nn=1\r\nfree\r\n[B]\r\n"},
    {"AppendsANewSectionUntrimmed",
     "[A]\r\nk=v\r\n",
     {{" New ", " k ", " v = w "}},
     "[A]\r\nk=v\r\n\r\n[ New ]\r\n k = v = w \r\n"},
    {"ReplacesTheLastOfDuplicateKeys",
     "[A]\r\nk=1\r\nK=2\r\n",
     {{"A", "k", "3"}},
     "[A]\r\nk=1\r\nK=3\r\n"},
    {"ChangesTheLastOfDuplicateSections",
     "[A]\r\nk=1\r\n[a]\r\n",
     {{"A", "k", "2"}},
     "[A]\r\nk=1\r\n[a]\r\nk=2\r\n"},
    {"OtherLineWithTheKeysTextIsNotReplaced",
     "[A]\r\nKey\r\n",
     {{"A", "Key", "v"}},
     "[A]\r\nKey=v\r\nKey\r\n"},
    {"KeyWithEqualsIsAppended", "[A]\r\na=1\r\n", {{"A", "a=b", "c"}}, "[A]\r\na=1\r\na=b=c\r\n"},
    {"RepeatedWritesKeepOneLine",
     "[A]\r\nk=v\r\n",
     {{"A", "k", "1"}, {"A", "K", "2"}, {"a", "new", "3"}, {"A", "NEW", "4"}},
     "[A]\r\nk=2\r\nnew=4\r\n"},
    {"IntoAnEmptyDocument", "", {{"S", "k", ""}}, "[S]\r\nk=\r\n\r\n"},
    {"EmptySectionAndKey", "[A]\r\n", {{"", "", "v"}}, "[A]\r\n\r\n[]\r\n=v\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Format, WriteStringTest, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A write stores the value as given, and the document that made it returns the blanks. They reach
// the saved text as well, but the next parse trims them, so "  v  " comes back as "v".
TEST(WriteString, ValueWithBlanksLosesThemOnlyWhenReadAgain) {
    TMemIniFile doc = DocumentOf("");
    doc.WriteString("A", "k", "  v  ");
    EXPECT_EQ(doc.ReadString("A", "k", ""), "  v  ");
    EXPECT_EQ(doc.Text(), "[A]\r\nk=  v  \r\n\r\n");
    EXPECT_EQ(DocumentOf(doc.Text()).ReadString("A", "k", ""), "v");
}

TEST(WriteString, IndexesStayRightWhileTheyGrow) {
    TMemIniFile doc = DocumentOf("[Base]\r\nk0=v\r\n");
    // Collected during the loop and checked after it, so each view has to outlast up to 1999
    // further rounds of writes that grow both the "Base" section and the list of sections.
    std::vector<std::string_view> views;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        doc.WriteString("Base", "Key" + n, "value" + n);
        doc.WriteString("Section" + n, "k", n);
        // Asks in another case than was written, so the value must come through the
        // case-insensitive look-up right after the insertion. The dereference relies on the key
        // having been written two lines above.
        views.push_back(*doc.FindValue("BASE", "key" + n));
    }
    // Replaces a value to which a view was handed out: views[7] must go on showing "value7" while
    // ReadString returns "changed".
    doc.WriteString("base", "KEY7", "changed");
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(doc.ReadString("section" + n, "K", ""), n);
        if (i != 7) {
            EXPECT_EQ(doc.ReadString("Base", "Key" + n, ""), "value" + n);
        }
        // Views handed out earlier still show what they showed.
        EXPECT_EQ(views[static_cast<std::size_t>(i)], "value" + n);
    }
    EXPECT_EQ(doc.ReadString("Base", "Key7", ""), "changed");
    EXPECT_EQ(doc.ReadString("Base", "k0", ""), "v");
    // "Base" and the 2000 sections added by the loop; the line count below is likewise "k0" and
    // the 2000 new keys.
    EXPECT_EQ(doc.SectionCount(), 2001u);
    EXPECT_EQ(doc.LineCount(0), 2001u);
    // Index 0 is "k0", so "Key7" sits at 8. Writing with "KEY7" replaced the value without adding
    // a line or changing the key's spelling.
    EXPECT_EQ(doc.LineKey(0, 8), "Key7");  // the key as first written
}

// Key indexes keep line numbers and hash bits in one word: sections whose line counts sit at
// the edges of a bit width, with duplicates among many lines without "=", then grown.
TEST(WriteString, KeysStayFoundAcrossLineCountBoundaries) {
    // The text built for n has n free lines, "k=1", n more free lines, "K = 2" and "j=3", which is
    // 2n + 3 stored lines. For n = 6 that is 15 and for n = 7 it is 17, one on each side of 16.
    for (const int n : {0, 1, 2, 3, 6, 7, 8, 15, 16, 31, 32, 255, 256}) {
        SCOPED_TRACE(n);
        std::string text = "[S]\r\n";
        for (int i = 0; i < n; ++i) text += "free" + std::to_string(i) + "\r\n";
        text += "k=1\r\n";
        for (int i = 0; i < n; ++i) text += "more" + std::to_string(i) + "\r\n";
        text += "K = 2\r\nj=3\r\n";
        TMemIniFile doc = DocumentOf(text);
        EXPECT_EQ(doc.ReadString("s", "k", "-"), "2");
        EXPECT_EQ(doc.ReadString("S", "J", "-"), "3");
        // Free text must not be found as a key. For n = 0 the line does not exist at all, and the
        // answer is the same.
        EXPECT_EQ(doc.ReadString("S", "free0", "-"), "-");
        // Adds as many keys as the section had lines, doubling its count: for n = 7 it grows from
        // 17 to 34, past 32.
        for (int i = 0; i < 2 * n + 3; ++i) {
            doc.WriteString("S", "new" + std::to_string(i), std::to_string(i));
        }
        doc.WriteString("s", "k", "4");
        for (int i = 0; i < 2 * n + 3; ++i) {
            ASSERT_EQ(doc.ReadString("S", "NEW" + std::to_string(i), "-"), std::to_string(i));
        }
        EXPECT_EQ(doc.ReadString("S", "k", "-"), "4");
        EXPECT_EQ(doc.ReadString("S", "j", "-"), "3");
        // The n free lines come first, so the first "k" has index n. The new keys went in after
        // "j=3" and could not shift it, and the write of "k" changed the later "K" line.
        EXPECT_EQ(doc.LineKey(0, static_cast<std::size_t>(n)), "k");  // the earlier one stays
    }
}

// The list taken before the write must keep "k=v", and a list taken afterwards shows "k=w". A
// caller may therefore hold on to a list while it edits the document.
TEST(Document, ListsAreCopies) {
    TMemIniFile doc = DocumentOf("[A]\r\nk = v\r\nfree\r\n");
    std::vector<std::string> values = doc.ReadSectionValues("A");
    EXPECT_EQ(values, (std::vector<std::string>{"k=v", "free"}));
    doc.WriteString("A", "k", "w");
    EXPECT_EQ(values[0], "k=v");
    EXPECT_EQ(doc.ReadSectionValues("a"), (std::vector<std::string>{"k=w", "free"}));
}

// One value of 100000 bytes stands ahead of 5000 short entries, so a mistake in measuring the long
// line would also disturb the look-ups after it. The line ends are mixed on purpose: CR LF for the
// first two lines, LF for the rest.
TEST(Document, LongLinesAndManyEntries) {
    std::string text = "[Big]\r\n";
    const std::string longValue(100000, 'x');
    text += "long = " + longValue + " \r\n";
    for (int i = 0; i < 5000; ++i)
        text += "Key." + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const TMemIniFile doc = DocumentOf(text);
    EXPECT_EQ(doc.ReadString("big", "LONG", ""), longValue);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(doc.ReadString("Big", "key." + std::to_string(i), ""), std::to_string(i));
    }
}

// Lines are kept compactly up to a key of 1023 bytes and a line of about a megabyte; longer
// ones are kept another way. Both sides of each edge read, look up and write back alike.
struct LongLineCase {
    const char* name;
    std::size_t keyLength;
    std::size_t valueLength;
};

class LongLines : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLines, ReadLookUpAndWriteBack) {
    // The leading "K" counts towards the length, so the key has exactly keyLength bytes; keyLength
    // must be at least 1, or the subtraction wraps around.
    const std::string key = "K" + std::string(GetParam().keyLength - 1, 'k');
    const std::string value(GetParam().valueLength, 'v');
    // A long line without "=", since such a line has to cross the length edge as well; it is five
    // bytes longer than the value.
    const std::string other = "free " + std::string(GetParam().valueLength, 'f');
    const std::string text = "[S]\r\n" + key + "=" + value + "\r\n" + other + "\r\nz=1\r\n\r\n";
    // Differs from the listing in what reading drops: blanks before the header and after the
    // value. It also lacks the closing empty line, so Listing must give `text` while Text must
    // give back `input`.
    const std::string input = " \t[S]\r\n" + key + "=" + value + " \r\n" + other + "\r\nz=1\r\n";
    TMemIniFile doc = DocumentOf(input);
    EXPECT_EQ(doc.ReadString("s", key, "-"), value);
    EXPECT_EQ(doc.LineKey(0, 0), key);
    EXPECT_EQ(doc.ReadSectionValues("S"),
              (std::vector<std::string>{key + "=" + value, other, "z=1"}));
    EXPECT_EQ(doc.ReadString("S", "Z", "-"), "1");
    EXPECT_EQ(Listing(input), text);
    EXPECT_EQ(doc.Text(), input);
    doc.WriteString("S", key, "w");
    EXPECT_EQ(doc.ReadString("S", key, "-"), "w");
    // The replaced line is written afresh, so the blank that followed the old value is gone, while
    // the untouched header keeps its leading blanks.
    EXPECT_EQ(doc.Text(), " \t[S]\r\n" + key + "=w\r\n" + other + "\r\nz=1\r\n");
}

// The stored line is key, "=" and value. For line_just_compact that is 10 + 1 + 1048564 = 1048575
// bytes, one below 2 to the power of 20; for line_just_too_long it is 10 + 1 + 1048577 = 1048588,
// just above it. The two key cases keep the value short so that the key length alone crosses its
// edge.
INSTANTIATE_TEST_SUITE_P(
    Edges, LongLines,
    ::testing::Values(LongLineCase{"key_1023", 1023, 10}, LongLineCase{"key_1024", 1024, 10},
                      LongLineCase{"line_just_compact", 10, (std::size_t{1} << 20) - 12},
                      LongLineCase{"line_just_too_long", 10, (std::size_t{1} << 20) + 1},
                      LongLineCase{"both_long", 5000, 3 << 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The line table is sized from samples of the bytes: a file whose lines between the samples
// are far shorter than in them still keeps every line, in order.
TEST(Document, LinesFarShorterBetweenTheSamplesAllLoad) {
    const std::size_t size = std::size_t{2} << 20;
    const std::size_t sample = 8192;
    // With 2097152 bytes in all, this is (2097152 - 8192) / 15 = 139264. Sixteen samples spaced
    // this way begin at 0 and end exactly at 2097152. The numbers have to follow the loader's
    // sampling; with other spacing the test would still pass but no longer put the short lines
    // between the samples.
    const std::size_t step = (size - sample) / 15;
    std::string text = "[S]\r\n";
    int lines = 0;
    while (text.size() < size) {
        const std::size_t at = text.size() % step;
        // The long lines run 2000 bytes past each sample, so no short line starts within one. A
        // line here is about 1000 bytes, and between the samples about a dozen, so an estimate
        // made from the samples falls far below the real count.
        const bool inSample = at < sample + 2000;
        const std::string n = std::to_string(lines++);
        text += "k" + n + "=" + (inSample ? std::string(1000, 'x') : n) + "\n";
    }
    const TMemIniFile doc = DocumentOf(text);
    ASSERT_EQ(doc.LineCount(0), static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(doc.LineKey(0, static_cast<std::size_t>(i)), "k" + n);
        const std::string value = doc.ReadString("S", "K" + n, "-");
        // The loop above does not record which lines were long, so either form is accepted. The
        // key check has already pinned the order of the lines.
        ASSERT_TRUE(value == n || value == std::string(1000, 'x')) << i;
    }
}

}  // namespace

namespace {

// A reading of another document's bytes holds the same sections and lines, as views into
// those very bytes, and stays as read while the other document is written.
TEST(Document, AReadingOfItsBytesListsTheSameLines) {
    // The s suffix keeps the NUL bytes, at which a plain literal would end.
    const std::string utf16 = "\xFF\xFE[\0A\0]\0\r\0\n\0K\0=\0\xE9\0\r\0\n\0"s;
    for (const std::string& input :
         {"\xEF\xBB\xBF; c\r\n[A]\r\nK = v\r\nK=w\n[B]\nX=1\n"s, "K=v\nJ=w"s, utf16, ""s}) {
        SCOPED_TRACE(input);
        TMemIniFile doc = DocumentOf(input);
        // The reading refers to bytes held by `doc`, so `doc` must outlive it. Being declared
        // first, it is destroyed last.
        const std::unique_ptr<TMemIniFile> reading =
            TMemIniFile::ReadingOf("Lang.ini", doc.Bytes());
        EXPECT_EQ(reading->Bytes().data(), doc.Bytes().data());
        ASSERT_EQ(reading->SectionCount(), doc.SectionCount());
        for (std::size_t s = 0; s < reading->SectionCount(); ++s) {
            // Compares addresses, not text: the names, and the keys below, have to be views into
            // the same buffer. This must come before the writes, after which `doc` may show text
            // from elsewhere.
            EXPECT_EQ(reading->SectionName(s).data(), doc.SectionName(s).data());
            ASSERT_EQ(reading->LineCount(s), doc.LineCount(s));
            for (std::size_t l = 0; l < reading->LineCount(s); ++l)
                EXPECT_EQ(reading->LineKey(s, l).data(), doc.LineKey(s, l).data());
        }
        // Guarded because writing to a missing "A" would add a section of its own, and the count
        // below allows for "New" alone.
        if (doc.FindSection("A") != TMemIniFile::npos) doc.WriteString("A", "K", "edited");
        doc.WriteString("New", "N", "1");
        // The reading must not see the added section. With the empty input this compares 0 + 1
        // with 1.
        EXPECT_EQ(reading->SectionCount() + 1, doc.SectionCount());
        EXPECT_EQ(reading->Sectionless(), doc.Sectionless());
        // Picks the first input, the one with the UTF-8 mark. Its last "K" held "w" when read;
        // `doc` now has "edited" there, and the reading must still give "w".
        if (input.starts_with("\xEF")) {
            EXPECT_EQ(reading->FindValue("a", "k").value_or("?"), "w");
        }
    }
}

}  // namespace
