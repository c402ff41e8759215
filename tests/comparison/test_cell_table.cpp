// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The cell table: loaded views, edited cells, rows, moved columns.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "comparison/CellTable.h"

using namespace langfile;
using namespace comparison;

namespace {

// Fills small tables in memory and checks what Cells gives back for each kind of content: nothing,
// written text, loaded bytes decoded on reading, and labels composed from a section and a key. The
// column comes before the row in these calls. Loaded bytes and names sit in named strings that
// last while the cells are read, as any view into them needs.
TEST(CellTable, CellsNeverWrittenReadEmptyAndRowsGrowAtTheBottom) {
    CellTable table(3, 2);
    EXPECT_EQ(table.Cells(2, 1), "");
    EXPECT_EQ(table.Cells(5, 0), "");
    EXPECT_EQ(table.Cells(-1, 0), "");
    EXPECT_FALSE(table.SetCells(3, 0, "x"));
    ASSERT_TRUE(table.SetCells(2, 1, "b"));
    table.SetRowCount(4);
    EXPECT_EQ(table.Cells(2, 1), "b");
    EXPECT_EQ(table.Cells(2, 3), "");
    // Each cell of the row is ended by CR LF, so an empty row of three columns is still three line
    // ends; row 4 does not exist and gives nothing.
    EXPECT_EQ(table.Rows(3), "\r\n\r\n\r\n");
    EXPECT_EQ(table.Rows(1), "\r\n\r\nb\r\n");
    EXPECT_EQ(table.Rows(4), "");
    // Rows dropped and raised again come back empty.
    ASSERT_TRUE(table.SetCells(0, 3, "gone"));
    table.SetRowCount(3);
    table.SetRowCount(4);
    EXPECT_EQ(table.Cells(0, 3), "");
}

TEST(CellTable, LoadedTextIsDecodedWithItsColumnsCodecUntilTheCellIsWritten) {
    const std::string bytes = "Caf\xE9";
    const std::string utf8 = "Caf\xC3\xA9";
    CellTable table(2, 3);
    // Column 0 keeps the default and reads UTF-8. A lone 0xE9 is not valid UTF-8, so column 1
    // shows "é" only through its own codec.
    table.SetColumnCodec(1, TextCodec::Windows1252);
    table.SetLoadedText(0, 1, utf8);
    table.SetLoadedText(1, 1, bytes);
    EXPECT_EQ(table.Cells(0, 1), QString::fromUtf8("Café"));
    EXPECT_EQ(table.Cells(1, 1), QString::fromUtf8("Café"));
    EXPECT_FALSE(table.CellIsEmpty(1, 1));
    // An empty written text still hides the loaded one; loading again replaces it.
    table.SetCells(1, 1, "");
    EXPECT_TRUE(table.CellIsEmpty(1, 1));
    EXPECT_EQ(table.Cells(1, 1), "");
    table.SetLoadedText(1, 1, bytes);
    EXPECT_EQ(table.Cells(1, 1), QString::fromUtf8("Café"));
}

TEST(CellTable, LabelsAreComposedAndTheEntryKeptApartFromTheirText) {
    const std::string section = "Men\xC3\xBC";
    const std::string key = "File.Open";
    CellTable table(2, 4);
    const auto s = table.AddSectionName(section);
    table.SetSectionRow(2, s);
    table.SetEntryRow(3, s, key);
    EXPECT_EQ(table.Cells(0, 2), QString::fromUtf8("[Menü]"));
    EXPECT_EQ(table.Cells(0, 3), QString::fromUtf8("Menü.File.Open"));
    EXPECT_FALSE(table.CellIsEmpty(0, 2));
    EXPECT_FALSE(table.EntryOfRow(2));
    EXPECT_FALSE(table.EntryOfRow(1));
    // The key holds a dot itself, so "Menü.File.Open" does not tell where the section ends; the
    // entry must not be read back from the label.
    table.SetCells(0, 3, "other");
    const auto entry = table.EntryOfRow(3);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->section, section);
    EXPECT_EQ(entry->key, key);
}

struct MoveCase {
    int from;
    int to;
    bool moved;
    const char* order;  // header letters after the move
};

// GoogleTest finds this by the argument's namespace and names a failing case with it instead of
// dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class MoveColumnCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveColumnCases, MovesAColumnWithAllItsCells) {
    const MoveCase& c = GetParam();
    CellTable table(5, 2);
    table.SetFixedCols(2);
    const std::string loaded = "abcde";
    // Each column carries one letter three ways, as written text, loaded text and tag, so a move
    // that leaves one behind shows up below.
    for (int col = 0; col < 5; ++col) {
        table.SetCells(col, 0, QString(QChar('a' + col)));
        table.SetLoadedText(col, 1,
                            std::string_view(loaded).substr(static_cast<std::size_t>(col), 1));
        table.SetColumnTag(col, col);
    }
    EXPECT_EQ(table.MoveColumn(c.from, c.to), c.moved);
    QString order;
    for (int col = 0; col < 5; ++col) {
        order += table.Cells(col, 0);
        EXPECT_EQ(table.Cells(col, 1), table.Cells(col, 0));
        EXPECT_EQ(table.ColumnTag(col), table.Cells(col, 0)[0].unicode() - 'a');
    }
    EXPECT_EQ(order, c.order);
}

// The column is taken out and put in at its new place, not swapped: 2 to 4 shifts d and e left.
// Refused are a fixed column as source (1) or target (0) and a target past the last column (5); a
// move onto itself counts as done.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveColumnCases,
    ::testing::Values(MoveCase{2, 4, true, "abdec"}, MoveCase{4, 2, true, "abecd"},
                      MoveCase{3, 3, true, "abcde"}, MoveCase{1, 3, false, "abcde"},
                      MoveCase{3, 0, false, "abcde"}, MoveCase{2, 5, false, "abcde"}));

}  // namespace
