// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The line scanner: line numbers, kinds and section indexes, and agreement with the document
// it shares its parsing with.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MemoryDocument.h"
#include "common/TempFolder.h"
#include "langfile/LineScan.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

using namespace std::string_literals;

namespace {

// The short names are the words kScanCases expects, so BeforeFirstHeader prints as "Before". The
// switch has no default label, which lets a compiler that warns about unhandled enumerators point
// at a newly added kind; a value outside the enumeration ends up as "?".
const char* KindName(LineKind kind) {
    switch (kind) {
        case LineKind::Blank:
            return "Blank";
        case LineKind::Comment:
            return "Comment";
        case LineKind::BeforeFirstHeader:
            return "Before";
        case LineKind::Header:
            return "Header";
        case LineKind::Entry:
            return "Entry";
        case LineKind::Other:
            return "Other";
    }
    return "?";
}

// Escapes CR, LF and tab and passes every other byte through unchanged. That is why the expected
// line of ControlBytesAreBlanks holds raw \x01 and \x7f bytes, while a tab in EveryKind is
// expected as a backslash and a "t".
std::string Visible(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// One line as "number Kind section#stored 'text' name=value"; section "-" before any header.
std::string Describe(const ScannedLine& line) {
    std::string out = std::to_string(line.number) + " " + KindName(line.kind) + " ";
    out += line.section == kNoSection ? "-"s : std::to_string(line.section);
    out += "#" + std::to_string(line.stored) + " '" + Visible(line.text) + "'";
    // An entry prints its name=value part even when both halves are empty, so the line "=" ends in
    // " =". A header "[]" has neither name nor value and stops after its quoted text, whereas
    // "[A]" ends in " A=".
    if (!line.name.empty() || !line.value.empty() || line.kind == LineKind::Entry) {
        out += " " + Visible(line.name) + "=" + Visible(line.value);
    }
    return out;
}

std::vector<std::string> Scan(std::string_view bytes) {
    std::vector<std::string> lines;
    // Each line is turned into an owned string inside the callback, so the result does not depend
    // on how long the views in a ScannedLine stay valid.
    ScanLanguageFile(bytes, [&](const ScannedLine& line) { lines.push_back(Describe(line)); });
    return lines;
}

struct ScanCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

class ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ReportsEachLine) { EXPECT_EQ(Scan(GetParam().input), GetParam().lines); }

const ScanCase kScanCases[] = {
    {"Empty", "", {}},
    {"CrLf", "[A]\r\nk=v\r\n", {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 'k=v' k=v"}},
    {"Lf", "[A]\nk=v\n", {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 'k=v' k=v"}},
    {"Cr", "[A]\rk=v\r", {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 'k=v' k=v"}},
    {"LfCrEndsALineAndAnEmptyLine",
     "[A]\n\rk=v\n\r",
     {"1 Header 0#0 '[A]' A=", "2 Blank 0#0 ''", "3 Entry 0#0 'k=v' k=v", "4 Blank 0#0 ''"}},
    {"MixedEnds",
     "\r\r\n\n[A]",
     {"1 Blank -#0 ''", "2 Blank -#0 ''", "3 Blank -#0 ''", "4 Header 0#0 '[A]' A="}},
    {"LastLineWithoutEnd", "[A]\r\nk=v", {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 'k=v' k=v"}},
    {"EveryKind",
     "title=x\r\n; c\r\n\r\n[ S 1 ]\r\n  ;k=v\r\n \tKey = a = b \t\r\nfree text\r\n=\r\n",
     {"1 Before -#0 'title=x'", "2 Comment -#0 '; c'", "3 Blank -#0 ''",
      "4 Header 0#0 '[ S 1 ]' S 1=", "5 Comment 0#0 '  ;k=v'",
      "6 Entry 0#0 ' \\tKey = a = b \\t' Key=a = b", "7 Other 0#1 'free text'",
      "8 Entry 0#2 '=' ="}},
    {"HeaderTestComesBeforeTheEqualsTest",
     "[a=b]\r\n[x\r\n[]\r\n[",
     {"1 Header 0#0 '[a=b]' a=b=", "2 Other 0#0 '[x'", "3 Header 1#0 '[]'", "4 Other 1#0 '['"}},
    {"ControlBytesAreBlanks",
     "[A]\r\n\x01k\x1f=\x7f\x02\r\n"s,
     {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 '\x01k\x1f=\x7f\x02' k=\x7f"}},
    {"NoHeaderAtAllIsOneSectionWithoutAName",
     "; c\r\nA = 1\r\n\r\nfree\r\n[x\r\n",
     {"1 Comment 0#0 '; c'", "2 Entry 0#0 'A = 1' A=1", "3 Blank 0#0 ''", "4 Other 0#1 'free'",
      "5 Other 0#2 '[x'"}},
    {"NoHeaderAndNoEntryIsNoSection",
     "; c\r\nfree\r\n",
     {"1 Comment -#0 '; c'", "2 Before -#0 'free'"}},
    {"DuplicateHeadersAreSeparateSections",
     "[A]\r\nk=1\r\n[a]\r\n\r\nk=2\r\n[B]\r\n[A]\r\nj\r\n",
     {"1 Header 0#0 '[A]' A=", "2 Entry 0#0 'k=1' k=1", "3 Header 1#0 '[a]' a=", "4 Blank 1#0 ''",
      "5 Entry 1#0 'k=2' k=2",
      "6 Header 2#0 '[B]' B=", "7 Header 3#0 '[A]' A=", "8 Other 3#0 'j'"}},
};

// The case name becomes part of the test name, so it has to be unique within the table and limited
// to characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Lines, ScanTest, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Agreement with the document

// Compares what the scanner reports of `bytes` with what the document of them holds.
void ExpectAgreement(const std::string& bytes, const std::string& label) {
    SCOPED_TRACE(label);
    std::unique_ptr<TMemIniFile> doc;
    try {
        doc.reset(new TMemIniFile(DocumentOf(bytes)));  // a prvalue: no move needed
    } catch (const EFOpenError&) {
        return;  // wide text: refused before any line is read
    }
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> stored;
    std::vector<std::vector<std::string>> keys;
    std::size_t lastNumber = 0;
    // A file without headers: one section without a name, which no line heads.
    if (doc->Sectionless()) {
        names.emplace_back();
        stored.emplace_back();
        keys.emplace_back();
    }
    // Scans the document's own bytes instead of the input, so a byte order mark is already gone.
    // The callback rebuilds the document from the reported lines in three vectors indexed by
    // section; a header appends to all three, which keeps their sizes equal.
    ScanLanguageFile(doc->Bytes(), [&](const ScannedLine& line) {
        EXPECT_EQ(line.number, lastNumber + 1);
        lastNumber = line.number;
        switch (line.kind) {
            case LineKind::Header:
                // Checked before the push: the first header must report 0, or 1 if a section
                // without a name were already there.
                EXPECT_EQ(line.section, names.size());
                names.emplace_back(line.name);
                stored.emplace_back();
                keys.emplace_back();
                return;
            case LineKind::Entry:
                // A failed ASSERT returns from this callback alone and the scan goes on. It still
                // has to be fatal, because the lines below index the vectors with the reported
                // section.
                ASSERT_LT(line.section, stored.size());
                EXPECT_EQ(line.stored, stored[line.section].size());
                stored[line.section].push_back(std::string(line.name) + "=" +
                                               std::string(line.value));
                keys[line.section].emplace_back(line.name);
                return;
            case LineKind::Other:
                ASSERT_LT(line.section, stored.size());
                EXPECT_EQ(line.stored, stored[line.section].size());
                stored[line.section].emplace_back(line.trimmed);
                // A line without "=" takes an empty key, which keeps the keys aligned with the
                // stored lines for the LineKey comparison below.
                keys[line.section].emplace_back();
                return;
            default:
                // Blank lines, comments and text before the first header store nothing; they must
                // report the section opened last, or kNoSection while there is none.
                EXPECT_EQ(line.section, names.empty() ? kNoSection : names.size() - 1);
                if (line.kind == LineKind::BeforeFirstHeader) {
                    EXPECT_TRUE(names.empty());
                }
                return;
        }
    });
    // Fatal, because the loop below passes indexes taken from the rebuilt lists to the document.
    ASSERT_EQ(doc->ReadSections(), names);
    for (std::size_t s = 0; s < names.size(); ++s) {
        ASSERT_EQ(doc->LineCount(s), stored[s].size()) << "section " << s;
        for (std::size_t l = 0; l < stored[s].size(); ++l) {
            EXPECT_EQ(doc->LineKey(s, l), keys[s][l]) << "section " << s << " line " << l;
        }
        // ReadSectionValues reaches the last section of a name only.
        if (doc->FindSection(names[s]) == s) {
            EXPECT_EQ(doc->ReadSectionValues(names[s]), stored[s]) << "section " << s;
        }
    }
}

TEST(ScanAgreement, CorpusFiles) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LANGFILE_FUZZ_CORPUS)) {
        ExpectAgreement(readFile(entry.path().string()), entry.path().filename().string());
        ++files;
    }
    // Without this check, an empty corpus folder would let the test pass with nothing compared.
    EXPECT_GT(files, 0u);
}

TEST(ScanAgreement, RandomBytes) {
    // Mostly the bytes the rules turn on, so that every kind of line comes up often.
    const std::string alphabet = "[]=; \t\r\n\r\nabAB\x01\x7f\xa0\xef\xbb\xbf"s;
    // The fixed seed gives the same inputs on each run, so a failing round number can be
    // reproduced. The state must not be zero, since the shifts and XORs would then yield zero
    // forever.
    std::uint64_t state = 0x243F6A8885A308D3ULL;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const std::size_t size = next() % 120;
        for (std::size_t i = 0; i < size; ++i) {
            // About one byte in eight may have any value; the rest come from the alphabet, where
            // CR LF stands twice to make line ends more frequent.
            bytes.push_back(next() % 8 == 0 ? static_cast<char>(next())
                                            : alphabet[next() % alphabet.size()]);
        }
        if (round % 5 == 0) bytes.insert(0, "\xEF\xBB\xBF");
        ExpectAgreement(bytes, "round " + std::to_string(round));
        // An ASSERT inside ExpectAgreement leaves that function only, so the loop has to ask for
        // itself whether to stop.
        if (HasFatalFailure()) return;
    }
}

// ---------------------------------------------------------------------------------------
// The document's bytes

struct BytesCase {
    const char* name;
    std::string file;
    std::string bytes;
};

class BytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(BytesTest, AreTheFileWithoutItsByteOrderMark) {
    const TMemIniFile doc = DocumentOf(GetParam().file);
    EXPECT_EQ(doc.Bytes(), GetParam().bytes);
}

// The NUL case needs the s suffix on both strings: built from a plain literal, each would end at
// its first NUL and the case would test just "[A]".
const BytesCase kBytesCases[] = {
    {"Plain", "[A]\r\nk=v\r\n", "[A]\r\nk=v\r\n"},
    {"ByteOrderMark", "\xEF\xBB\xBF[A]\nk=v", "[A]\nk=v"},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", ""},
    {"EmptyFile", "", ""},
    {"NulBytes", "[A]\0k=\0"s, "[A]\0k=\0"s},
};

INSTANTIATE_TEST_SUITE_P(Document, BytesTest, testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A path that does not exist, an empty name and a null buffer of length zero each give an empty
// document instead of an exception. Each temporary lives to the end of its full expression, long
// enough for the check on its bytes.
TEST(DocumentBytes, EmptyWithoutAFile) {
    TempFolder dir;
    EXPECT_TRUE(TMemIniFile(dir / "missing.ini").Bytes().empty());
    EXPECT_TRUE(TMemIniFile("").Bytes().empty());
    EXPECT_TRUE(TMemIniFile("Lang.ini", nullptr, 0).Bytes().empty());
}

}  // namespace
