// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The one store: typed edits, batches, undo and recovery all write a cell the same way, one
// journal record per change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lines.h"
#include "ListJournal.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/Recovery.h"

using namespace comparison;

namespace {

// The tests load three small ini files, change cells through one Comparison, and read the outcome
// back from three places: the table's text, the raw bytes in the file's IniList, and the strings
// that ListJournal appends to journaled. File 0 is the reference, 1 German and 2 French; a file's
// table column is one higher, so column 2 writes file 1. The journal starts after loading, so
// journaled holds only what the test itself changes.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("English.ini", Lines({"[Main]", "Title=Title", "Open=Open", "Save=Save"}));
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // f's of "ffnen" are hex digits.
        folder.write("German.ini", Lines({"[Main]", "Title=Titel",
                                          "Open=\xC3\x96"
                                          "ffnen"}));
        // French has neither Open nor Save, so a value written to its Save adds an entry instead
        // of replacing one.
        folder.write("French.ini", Lines({"[Main]", "Title=Titr\xE9"}));  // Windows-1252
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        comparison.StartJournal(std::make_unique<ListJournal>(journaled));
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }
    std::string Value(std::size_t file, const char* key) const {
        return comparison.IniList(file).ReadString("Main", key, "<none>");
    }

    WorkingFolder folder;
    Comparison comparison;
    std::vector<std::string> journaled;
};

TEST_F(StoreFixture, UndoAndRedoGoThroughTheStore) {
    const int title = RowOf("Main.Title");
    ASSERT_EQ(comparison.StringGrid1SetEditText(2, title, "Neu").status,
              EditResult::Status::Written);
    comparison.EndEditStep();
    ASSERT_EQ(journaled, (std::vector<std::string>{"1:Main.Title=Neu"}));
    // Taken after the typed edit, so the difference checked below is the undo's alone.
    const std::uint64_t stores = comparison.Stores();

    ASSERT_TRUE(comparison.Undo());
    EXPECT_EQ(journaled.size(), 2u);
    EXPECT_EQ(journaled.back(), "1:Main.Title=Titel");
    EXPECT_EQ(comparison.Stores(), stores + 1);
    EXPECT_EQ(comparison.Table().Cells(2, title), "Titel");
    EXPECT_EQ(Value(1, "Title"), "Titel");
    // The value is the loaded one again, yet the file still counts as modified, since undo is one
    // more write.
    EXPECT_TRUE(comparison.Modified(1));

    ASSERT_TRUE(comparison.Redo());
    EXPECT_EQ(journaled.back(), "1:Main.Title=Neu");
    EXPECT_EQ(comparison.Table().Cells(2, title), "Neu");
}

// Several cells written as one step: each checked as if typed, the refused ones left as they
// were, and one undo takes back all that was written.
TEST_F(StoreFixture, ABatchIsOneStepWithAnOutcomePerCell) {
    const int title = RowOf("Main.Title"), open = RowOf("Main.Open"), save = RowOf("Main.Save");
    const std::vector<EditResult> results = comparison.WriteCells({
        {2, title, "Neu"},
        {3, title, QString::fromUtf8("\xE6\xA0\x87")},  // French's page has no such character
        {3, save, "Enregistrer"},
        {2, RowOf("[Main]"), "x"},
        {2, open, "Auf"},
    });
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].status, EditResult::Status::Written);
    EXPECT_EQ(results[1].status, EditResult::Status::Refused);
    EXPECT_TRUE(results[1].message.startsWith("The text cannot be saved in French.ini:"));
    EXPECT_EQ(results[2].status, EditResult::Status::Written);
    EXPECT_EQ(results[3].status, EditResult::Status::NoEntry);
    EXPECT_EQ(results[4].status, EditResult::Status::Written);
    // Five cells asked for, three records: the refused text and the section's own row leave none.
    EXPECT_EQ(journaled.size(), 3u);
    EXPECT_EQ(Value(1, "Open"), "Auf");
    EXPECT_EQ(Value(2, "Save"), "Enregistrer");
    EXPECT_EQ(Value(2, "Title"), "Titr\xE9");

    // Undo returns the step's first cell, German's Title, although Open was written last.
    const std::optional<CellPosition> cell = comparison.Undo();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->col, 2);
    EXPECT_EQ(cell->row, title);
    EXPECT_EQ(Value(1, "Title"), "Titel");
    EXPECT_EQ(Value(1, "Open"),
              "\xC3\x96"
              "ffnen");
    EXPECT_EQ(Value(2, "Save"), "<none>");  // the added entry goes again
    EXPECT_EQ(comparison.Table().Cells(3, save), "");
    // Taking back three cells writes three more records, so 3 + 3 = 6.
    EXPECT_EQ(journaled.size(), 6u);
    EXPECT_FALSE(comparison.Undo());

    ASSERT_TRUE(comparison.Redo());
    EXPECT_EQ(Value(1, "Open"), "Auf");
    EXPECT_EQ(comparison.Table().Cells(3, save), "Enregistrer");
}

TEST_F(StoreFixture, ARecoveredEditGoesThroughTheStore) {
    RecoveryOffer offer;
    offer.journalPath = folder.path() + "/no-journal";
    // The offer names the files in the order of FileNames, the same order that indexes edits and
    // record.file.
    for (const std::string& name : comparison.FileNames())
        offer.session.files.push_back({name, {}});
    // One list per file; German's edit therefore goes into edits[1] and its record carries file 1.
    offer.edits.resize(3);
    langfile::JournalRecord record;
    record.file = 1;
    record.section = "Main";
    record.key = "Title";
    record.value = "Wiederhergestellt";
    offer.edits[1].push_back(record);
    const std::uint64_t stores = comparison.Stores();

    ASSERT_TRUE(comparison.ApplyRecovery(offer));
    EXPECT_EQ(journaled, (std::vector<std::string>{"1:Main.Title=Wiederhergestellt"}));
    EXPECT_EQ(comparison.Stores(), stores + 1);
    EXPECT_EQ(comparison.Table().Cells(2, RowOf("Main.Title")), "Wiederhergestellt");
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true, false}));
}

}  // namespace
