// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A value typed where the file has no entry lands after the nearest key before it in the
// reference that the file has, so the file keeps the reference's order; undo, redo and
// recovery put it in the same place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/Recovery.h"

using namespace comparison;

namespace {

// Each case holds the German file's text, the labels to type and the text expected afterwards, and
// a single parameterized test runs it through two Comparisons. The first types the values, undoes
// them all and redoes them; the second loads the files afresh and gets the same edits as recovered
// records. Whole texts are compared, so a misplaced entry, blank line or comment fails the test as
// surely as a wrong value.
struct OrderCase {
    const char* name;
    std::string german;
    std::vector<const char*> typed;  // labels, typed in this order, each given "v"
    std::string saved;
};

class StoreOrder : public testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override {
        folder.write("English.ini",
                     Lines({"[Main]", "a=A", "b=B", "c=C", "d=D", "e=E", "", "[More]", "x=X"}));
        folder.write("German.ini", GetParam().german);
    }
    static void Load(Comparison& comparison) {
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = {}});
    }
    WorkingFolder folder;
};

TEST_P(StoreOrder, TypedUndoneRedoneAndRecovered) {
    const OrderCase& c = GetParam();
    Comparison comparison;
    Load(comparison);
    std::vector<langfile::JournalRecord> records;
    for (const char* label : c.typed) {
        const int row = RowOfLabel(comparison.Table(), label);
        ASSERT_EQ(comparison.StringGrid1SetEditText(2, row, "v").status,
                  EditResult::Status::Written)
            << label;
        comparison.EndEditStep();
        const std::string name(label);
        // "Main.c" splits at its first dot into section "Main" and key "c".
        const std::size_t dot = name.find('.');
        langfile::JournalRecord record;
        record.file = 1;
        record.section = name.substr(0, dot);
        record.key = name.substr(dot + 1);
        record.value = "v";
        records.push_back(record);
    }
    EXPECT_EQ(comparison.IniList(1).Text(), c.saved) << "typed";

    while (comparison.Undo()) {
    }
    // Undo has to remove the added lines entirely, including a section header and the blank line
    // before it.
    EXPECT_EQ(comparison.IniList(1).Text(), c.german) << "all undone";
    while (comparison.Redo()) {
    }
    EXPECT_EQ(comparison.IniList(1).Text(), c.saved) << "all redone";

    Comparison recovered;
    Load(recovered);
    RecoveryOffer offer;
    offer.journalPath = folder.path() + "/no-journal";
    for (const std::string& name : recovered.FileNames()) offer.session.files.push_back({name, {}});
    offer.edits.resize(2);
    // The records keep the typed order, on which the place of an entry can depend.
    offer.edits[1] = records;
    ASSERT_TRUE(recovered.ApplyRecovery(offer));
    EXPECT_EQ(recovered.IniList(1).Text(), c.saved) << "recovered";
}

// In the first case c goes after a, then b after a, then d after c, giving a, b, c, d, e. In the
// second nothing before b is in the file, so b follows the last entry, d; a then follows b. Typed
// the other way round, a would come first.
const OrderCase kOrderCases[] = {
    {"GapInTheMiddle",
     Lines({"[Main]", "a=1", "e=5", "", "[More]", "x=1"}),
     {"Main.c", "Main.b", "Main.d"},
     Lines({"[Main]", "a=1", "b=v", "c=v", "d=v", "e=5", "", "[More]", "x=1"})},
    {"GapAtTheStartGoesAfterTheLastEntry",
     Lines({"[Main]", "c=3", "d=4", "; end", "[More]", "x=1"}),
     {"Main.b", "Main.a"},
     Lines({"[Main]", "c=3", "d=4", "b=v", "a=v", "; end", "[More]", "x=1"})},
    {"GapAtTheEnd",
     Lines({"[Main]", "a=1", "b=2", "", "[More]", "x=1"}),
     {"Main.e", "Main.c", "Main.d"},
     Lines({"[Main]", "a=1", "b=2", "c=v", "d=v", "e=v", "", "[More]", "x=1"})},
    {"SectionTheFileLacks",
     Lines({"[Main]", "a=1"}),
     {"More.x", "Main.c"},
     Lines({"[Main]", "a=1", "c=v", "", "[More]", "x=v"})},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoreOrder, testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
