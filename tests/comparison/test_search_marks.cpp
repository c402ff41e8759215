// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Row search and cell marks.

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>
#include <optional>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

// A table written cell by cell, as the grid shows it.
CellTable TableOf(const std::vector<QStringList>& rows) {
    // The first row sets the column count, so rows must not be empty and no later row may be
    // shorter than the first. Columns come first in the constructor: eight rows of three strings
    // make a table of 3 by 8.
    CellTable table(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            table.SetCells(col, row, rows[static_cast<std::size_t>(row)][col]);
    return table;
}

// The search cases expect these row numbers, so a row put in the middle shifts their results.
// "title" stands in rows 3 and 6 and "titel" in rows 3 and 7, which lets a search started at row 3
// show that it goes on to the later one.
const CellTable SearchTable = TableOf({
    {"", "English.ini", "German.ini"},  // 0
    {"", "", ""},                       // 1
    {"[Main]", "", ""},                 // 2
    {"Main.Title", "Title", "Titel"},   // 3
    {"Main.Size", "Size", "Größe"},     // 4
    {"[Menu]", "", ""},                 // 5
    {"Menu.Open", "TITLE bar", ""},     // 6
    {"Menu.Close", "Close", "Titel"},   // 7
});

struct SearchCase {
    const char* name;
    // The search starts one row below this, so 1 makes row 2 the first row looked at.
    int topRow;
    QString text;
    // Empty when no row below topRow matches.
    std::optional<int> found;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase. A failure then names the case.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class FindRowCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindRowCases, FindsTheFirstMatchBelowTheTopRow) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(FindRowBelow(SearchTable, c.topRow, c.text), c.found);
}

// Matching compares upper-cased text, which can change its length: "Größe" becomes "GRÖSSE", so
// both "GRÖSSE" and "SS" find row 4. The names given by the lambda at the end become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindRowCases,
    ::testing::Values(
        SearchCase{"EmptyNeverMatches", 1, "", std::nullopt},
        SearchCase{"IgnoresCase", 1, "title", 3}, SearchCase{"LabelsCount", 1, "menu.open", 6},
        SearchCase{"TheTopRowIsNotSearched", 3, "title", 6},
        SearchCase{"GoesOnBelowAFoundRow", 3, "titel", 7},
        SearchCase{"NeverWraps", 7, "title", std::nullopt},
        SearchCase{"LastRowAsTopRow", 7, "Menu", std::nullopt},
        SearchCase{"HeaderNeverSearched", 1, "English", std::nullopt},
        SearchCase{"SectionRows", 3, "[", 5}, SearchCase{"ReferenceOnly", 1, "bar", 6},
        SearchCase{"PartsOfWords", 1, "itl", 3}, SearchCase{"UnicodeCase", 1, "GRÖSSE", 4},
        SearchCase{"UnicodeCaseOfTheText", 1, "größe", 4},
        SearchCase{"SharpSUpperCasesToSS", 1, "SS", 4},
        // CR LF ends every cell, so a text with a line break can span cells.
        SearchCase{"AcrossCells", 1, "title\r\ntitel", 3},
        SearchCase{"FromLabelIntoValue", 1, "open\r\ntitle b", 6},
        SearchCase{"NoBreakBeforeTheLabel", 1, "\r\nmenu.c", std::nullopt},
        SearchCase{"OnlyWithinACellWithoutABreak", 1, "TitleTitel", std::nullopt},
        SearchCase{"RowEndsWithABreak", 3, "Titel\r\n", 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The fast path on loaded text must give what the row text rule gives, for every row and
// every text, whatever the codecs and however the cells were written.
TEST(FindRow, LoadedTableAgreesWithTheRowTextRule) {
    WorkingFolder folder;
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\x9F" directly before "e" would be read as one longer escape. The values hold
    // letters whose upper case is another letter or longer: ß gives SS, ı gives I, ſ gives S and
    // the ligature ﬃ gives FFI.
    folder.write("English.ini", Lines({"[Men\xC3\xBC]",
                                       "Stra\xC3\x9F"
                                       "e=Stra\xC3\x9F"
                                       "e",
                                       "Key=plain", "Long=abcdefghijklmnopqrstuvwxyz0123456789 zqx",
                                       "Dotless=\xC4\xB1i",
                                       "Mix=ee\xC3\xA9"
                                       "eab\xC4\xB1x",
                                       "[Long\xC5\xBF]",
                                       "ffi=\xEF\xAC\x83"
                                       "x",
                                       "a=b"}));
    folder.write("German.ini", Lines({"[Men\xC3\xBC]", "Key=GROSS \xC3\xA9t\xC3\xA9"}));
    // Single bytes that are not valid UTF-8, so this column needs another codec than the other
    // two. In Windows-1252 they read "été ÿ" and "€", both of which are searched for below.
    folder.write("French.ini", Lines({"[Men\xC3\xBC]", "Key=\xE9t\xE9 \xFF", "a=\x80"}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    const CellTable& table = comparison.Table();
    // One cell is written as an edit, so the table mixes loaded and edited text. Its ǅ is a
    // title-case letter, which both "ǆ" and "Ǆ" must find through their common upper case.
    ASSERT_EQ(
        comparison.StringGrid1SetEditText(2, table.RowCount() - 1, QString::fromUtf8("edited ǅ"))
            .status,
        EditResult::Status::Written);

    // Some texts cross a boundary: "ü.s" runs from section to key within a label, and "e\r\nS"
    // from one cell into the next. Others are pieces of "eeéeabıx", which upper-cases to
    // "EEÉEABIX", so "abix" matches although the file has ı there.
    const char* texts[] = {
        "ss",  "SS",       "straße",    "STRASSE", "e=",    "ü.s", "I",    "ıI",     "S",   "long",
        "FFI", "ffix",     "ÉTÉ",       "été ÿ",   "Ÿ",     "€",   "\r\n", "e\r\nS", "ǆ",   "Ǆ",
        "[",   "]\r\n",    "plain\r\n", "x",       "ee",    "eab", "abix", "bi",     "éea", "eée",
        "ab",  "EEÉEABIX", "XYZ0",      "mnopq",   "9 ZQX", "zqx", "qq",   "[men",   "[m"};
    for (const char* text : texts) {
        const QString needle = QString::fromUtf8(text);
        // Each row serves as the start, the last one included, where the inner loop does not run
        // and nothing may be found.
        for (int top = 0; top < table.RowCount(); ++top) {
            std::optional<int> expected;
            // The plain rule, used as the yardstick: upper-case the whole row text and the
            // searched text, and take the first row that contains it.
            for (int row = top + 1; row < table.RowCount() && !expected; ++row)
                if (table.Rows(row).toUpper().contains(needle.toUpper())) expected = row;
            EXPECT_EQ(FindRowBelow(table, top, needle), expected) << text << " from " << top;
        }
    }
}

TEST(FindDialog1Find, SelectsTheRowAndTakesItsEditTarget) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Main]", "File.Open=Open", "[Menu]", "x=y"}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini"});
    // Row 5 is Menu.x. Starting from a target in another section makes it visible that the search
    // moves it.
    comparison.TakeEditTarget(5);
    ASSERT_EQ(comparison.CurSection(), "Menu");

    const auto hit = comparison.FindDialog1Find(1, "open");
    ASSERT_TRUE(hit);
    // The hit becomes the top row as well, and the selection runs from the label to the last
    // column, 2.
    EXPECT_EQ(hit->row, 3);
    EXPECT_EQ(hit->topRow, 3);
    EXPECT_EQ(hit->selLeft, 0);
    EXPECT_EQ(hit->selRight, 2);
    EXPECT_EQ(comparison.CurSection(), "Main");
    // The label is "Main.File.Open". The key keeps its own dot, so splitting the label at its last
    // dot would give the wrong target.
    EXPECT_EQ(comparison.CurKey(), "File.Open");

    // A section row found empties the target; nothing found changes nothing.
    ASSERT_TRUE(comparison.FindDialog1Find(3, "["));
    EXPECT_EQ(comparison.CurSection(), "");
    // The section hit emptied the target, so it is taken again to show that a failed search leaves
    // it alone.
    comparison.TakeEditTarget(5);
    EXPECT_FALSE(comparison.FindDialog1Find(4, "open"));
    EXPECT_EQ(comparison.CurSection(), "Menu");
    EXPECT_EQ(Comparison::SearchDoneText(), "Search done.");
}

struct MarkCase {
    const char* name;
    // Its length also sets the table's width: three strings for one language, four for two.
    QStringList row;  // label and values of row 2
    int col;
    bool twoLanguages;
    CellMark mark;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkCases : public ::testing::TestWithParam<MarkCase> {};

// An empty value in an entry's row is Missing. With two languages, a last column that differs from
// its left neighbour is Changed, even when it is empty: "x" beside "" gives Changed, while two
// empty cells are equal and stay Missing.
TEST_P(MarkCases, MarksByTheTwoRulesTheSecondWinning) {
    const MarkCase& c = GetParam();
    const QStringList header{"", "English.ini", "German.ini", "French.ini"};
    // The header is cut to the row's width and an empty row follows it, which puts the case in row
    // 2.
    const CellTable table =
        TableOf({header.mid(0, c.row.size()), QStringList(c.row.size(), ""), c.row});
    EXPECT_EQ(MarkOfCell(table, c.col, 2, c.twoLanguages), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MarkCases,
    ::testing::Values(
        MarkCase{"EmptyValue", {"M.k", "a", "", "a"}, 2, true, CellMark::Missing},
        MarkCase{"EmptyReference", {"M.k", "", "a", "a"}, 1, true, CellMark::Missing},
        MarkCase{"LabelNeverMissing", {"M.k", "", "", ""}, 0, true, CellMark::None},
        MarkCase{"SectionRow", {"[M]", "", "", ""}, 2, true, CellMark::None},
        MarkCase{"SectionRowLastColumn", {"[M]", "", "", ""}, 3, true, CellMark::None},
        MarkCase{"EmptyLabel", {"", "", "", ""}, 2, true, CellMark::None},
        MarkCase{"DiffersInCase", {"M.k", "a", "Wert", "wert"}, 3, true, CellMark::Changed},
        MarkCase{"DiffersByATrailingSpace", {"M.k", "a", "x", "x "}, 3, true, CellMark::Changed},
        MarkCase{"Equal", {"M.k", "a", "x", "x"}, 3, true, CellMark::None},
        MarkCase{"OnlyTheLastColumnChanges", {"M.k", "a", "x", "y"}, 2, true, CellMark::None},
        MarkCase{"EmptyLastColumnChangedWins", {"M.k", "a", "x", ""}, 3, true, CellMark::Changed},
        MarkCase{"EmptyLeftNeighbourMissing", {"M.k", "a", "", "y"}, 2, true, CellMark::Missing},
        MarkCase{"BothEmptyMissing", {"M.k", "a", "", ""}, 3, true, CellMark::Missing},
        MarkCase{"OneLanguageNeverChanged", {"M.k", "a", ""}, 2, false, CellMark::Missing},
        MarkCase{"OneLanguageDiffers", {"M.k", "a", "b"}, 2, false, CellMark::None},
        MarkCase{"OutsideTheTable", {"M.k", "a", ""}, 3, false, CellMark::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Marks, HeaderRowIsNeverMarkedAndMovedColumnsCountByPosition) {
    CellTable table = TableOf({{"", "English.ini", "German.ini", "French.ini"},
                               {"", "", "", ""},
                               {"M.k", "a", "x", "y"}});
    // "German.ini" and "French.ini" differ, so comparing neighbours alone would mark this cell
    // Changed.
    EXPECT_EQ(MarkOfCell(table, 3, 0, true), CellMark::None);
    EXPECT_EQ(MarkOfCell(table, 3, 1, true), CellMark::None);
    table.SetFixedCols(2);
    // The French column moves to position 2 and pushes the German one to position 3.
    ASSERT_TRUE(table.MoveColumn(3, 2));
    EXPECT_EQ(table.Cells(3, 2), "x");
    // The last position now holds "x" beside "y". The comparison goes by where columns stand, not
    // by which language was loaded last.
    EXPECT_EQ(MarkOfCell(table, 3, 2, true), CellMark::Changed);
    table.SetCells(3, 2, "y");
    EXPECT_EQ(MarkOfCell(table, 3, 2, true), CellMark::None);
}

}  // namespace
