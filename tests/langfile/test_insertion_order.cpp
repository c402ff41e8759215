// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Where WriteStringAfter puts an entry the file lacks: after the given entry, so that keys
// filled in the reference's order land in it; and what removing them again saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryDocument.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

struct Add {
    const char* section;
    const char* key;
    const char* after;  // null: WriteString
};

struct InsertionCase {
    const char* name;
    std::string input;
    std::vector<Add> adds;
    std::string output;
};

class InsertionOrder : public testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionOrder, NewEntriesFollowTheirPredecessor) {
    const InsertionCase& c = GetParam();
    TMemIniFile doc = DocumentOf(c.input);
    for (const Add& a : c.adds) {
        if (a.after) {
            doc.WriteStringAfter(a.section, a.key, "v", a.after);
        } else {
            doc.WriteString(a.section, a.key, "v");
        }
    }
    EXPECT_EQ(doc.Text(), c.output);
    for (const Add& a : c.adds) EXPECT_EQ(doc.ReadString(a.section, a.key, "-"), "v") << a.key;
    // Each added entry removed, latest first (and a section added, as undo does), gives
    // the file's bytes back.
    const TMemIniFile read = DocumentOf(c.input);
    for (auto a = c.adds.rbegin(); a != c.adds.rend(); ++a) {
        doc.DeleteKey(a->section, a->key);
        if (read.FindSection(a->section) == TMemIniFile::npos) doc.EraseSection(a->section);
    }
    EXPECT_EQ(doc.Text(), c.input) << "all removed";
}

// Reference order a b c d e in [S]; the file holds some of them.
const InsertionCase kInsertionCases[] = {
    {"GapInTheMiddle",
     "[S]\r\na=1\r\nd=4\r\n; end\r\n",
     {{"S", "b", "a"}, {"S", "c", "b"}},
     "[S]\r\na=1\r\nb=v\r\nc=v\r\nd=4\r\n; end\r\n"},
    {"MiddleFilledBackwards",
     "[S]\r\na=1\r\nd=4\r\n",
     {{"S", "c", "a"}, {"S", "b", "a"}},
     "[S]\r\na=1\r\nb=v\r\nc=v\r\nd=4\r\n"},
    {"GapAtTheStartGoesAfterTheLastEntry",
     "[S]\r\nc=3\r\nd=4\r\n\r\n",
     {{"S", "a", nullptr}, {"S", "b", "a"}},
     "[S]\r\nc=3\r\nd=4\r\na=v\r\nb=v\r\n\r\n"},
    {"GapAtTheEnd",
     "[S]\r\na=1\r\nb=2\r\n; end\r\n[T]\r\nt=1\r\n",
     {{"S", "c", "b"}, {"S", "e", "c"}, {"S", "d", "c"}},
     "[S]\r\na=1\r\nb=2\r\nc=v\r\nd=v\r\ne=v\r\n; end\r\n[T]\r\nt=1\r\n"},
    {"AfterTheLastEntryAheadOfThoseWriteStringAdded",
     "[S]\r\na=1\r\nb=2\r\n",
     {{"S", "z", nullptr}, {"S", "c", "b"}},
     "[S]\r\na=1\r\nb=2\r\nc=v\r\nz=v\r\n"},
    {"RepeatedSectionUsesTheLast",
     "[S]\r\na=1\r\nb=2\r\n[S]\r\na=1\r\nd=4\r\n",
     {{"S", "b", "a"}},
     "[S]\r\na=1\r\nb=2\r\n[S]\r\na=1\r\nb=v\r\nd=4\r\n"},
    {"UnknownPredecessorAsWriteString",
     "[S]\r\na=1\r\n[T]\r\nt=1\r\n",
     {{"S", "b", "x"}},
     "[S]\r\na=1\r\nb=v\r\n[T]\r\nt=1\r\n"},
    {"SectionTheFileLacksAsWriteString",
     "[T]\r\nt=1\r\n",
     {{"S", "a", nullptr}, {"S", "b", "a"}},
     "[T]\r\nt=1\r\n\r\n[S]\r\na=v\r\nb=v\r\n"},
    {"LastLineWithoutLineEnd", "[S]\na=1\nd=4", {{"S", "e", "d"}}, "[S]\na=1\nd=4\ne=v"},
    {"LineEndsOfTheFile", "[S]\na = 1\nd=4\n", {{"S", "b", "a"}}, "[S]\na = 1\nb=v\nd=4\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InsertionOrder, testing::ValuesIn(kInsertionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InsertionOrder, StaysAfterAnEditedOrRemovedPredecessor) {
    TMemIniFile doc = DocumentOf("[S]\r\na=1\r\nb=2\r\nd=4\r\n");
    doc.WriteStringAfter("S", "c", "v", "b");
    doc.WriteString("S", "b", "edited");
    EXPECT_EQ(doc.Text(), "[S]\r\na=1\r\nb=edited\r\nc=v\r\nd=4\r\n");
    doc.DeleteKey("S", "b");
    EXPECT_EQ(doc.Text(), "[S]\r\na=1\r\nc=v\r\nd=4\r\n");
    const std::vector<std::string> lines{"a=1", "d=4", "c=v"};
    EXPECT_EQ(doc.ReadSectionValues("S"), lines) << "in memory after the lines read";
}

}  // namespace
