// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The filter line's rows: which rows a text, a regular expression and a status show, and the
// row search among them.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QStringList>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/RowFilter.h"

using namespace comparison;

namespace {

// Row 2 [Main], 3 Main.Title, 4 Main.Open, 5 Main.Size, 6 [Menu], 7 Menu.Quit, 8 Menu.OK,
// 9 Menu.Help. German lacks Size, leaves Help empty, keeps "Quit" and "OK" as they are; its
// Open fails the accelerator check. The reference's comments stand above Size and above
// [Menu]; "okapi" has a blank line below it, so it is above nothing.
const std::string English = Lines({
    "[Main]",
    "Title=Title bar",
    "Open=&Open file",
    "; Narwhal: the window's size",
    "Size=Size",
    "; okapi",
    "",
    "; walrus notes for translators",
    "[Menu]",
    "Quit=Quit",
    "OK=OK",
    "Help=Help (F1)",
});
const std::string German = Lines({
    "[Main]",
    "Title=Titelleiste",
    "Open=Datei öffnen",
    "[Menu]",
    "Quit=Quit",
    "OK=OK",
    "Help=",
});

class RowFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("English.ini", English);
        folder.write("German.ini", German);
        comparison.LoadFiles({.firstLanguage = "German.ini"});
        comparison.ApplyValueChecks(CheckLoadedValues(comparison.ValueCheckInputOf()));
    }
    WorkingFolder folder;
    Comparison comparison;
};

struct FilterCase {
    const char* name;
    QString text;
    FilterStatus status;
    std::vector<int> rows;
    review::Check check = review::Check::Missing;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class RowFilterCases : public RowFilterTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RowFilterCases, ShowsTheMatchingEntriesWithTheirSections) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(comparison.FilteredRows(2, RowFilter{c.text, c.status, c.check}), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, RowFilterCases,
    ::testing::Values(
        FilterCase{"NothingShowsEveryEntry", "", FilterStatus::Any, {2, 3, 4, 5, 6, 7, 8, 9}},
        FilterCase{"KeyIgnoringCase", "quit", FilterStatus::Any, {6, 7}},
        FilterCase{"Reference", "bar", FilterStatus::Any, {2, 3}},
        FilterCase{"Value", QString::fromUtf8("ÖFFNEN"), FilterStatus::Any, {}},
        FilterCase{"ValueIgnoringCase", QString::fromUtf8("öffnen"), FilterStatus::Any, {2, 4}},
        FilterCase{"LowerCaseIgnoresCase", "title", FilterStatus::Any, {2, 3}},
        FilterCase{"ACapitalMatchesCaseOnly", "TITLE", FilterStatus::Any, {}},
        FilterCase{"NoMatch", "zzz", FilterStatus::Any, {}},
        FilterCase{"Regex", "/^(open|size)$", FilterStatus::Any, {2, 4, 5}},
        FilterCase{"RegexWithCapitalsMatchesCase", "/^Q", FilterStatus::Any, {6, 7}},
        FilterCase{"RegexWithCapitalsOnlyThatCase", "/^OPEN", FilterStatus::Any, {}},
        FilterCase{"RegexInLowerCaseIgnoresCase", "/^q", FilterStatus::Any, {6, 7}},
        FilterCase{"RegexNotCompiling", "/(", FilterStatus::Any, {}},
        FilterCase{"Missing", "", FilterStatus::Missing, {2, 5, 6, 9}},
        FilterCase{"UntranslatedNotTwoLetters", "", FilterStatus::Untranslated, {6, 7}},
        FilterCase{"Failing", "", FilterStatus::Failing, {2, 4, 6, 7}},
        FilterCase{"Stale", "", FilterStatus::Stale, {}},
        FilterCase{"NamedCheck", "", FilterStatus::Check, {2, 4}, review::Check::Accelerator},
        FilterCase{"NamedCheckNone", "", FilterStatus::Check, {}, review::Check::Placeholders},
        FilterCase{"TextAndStatus", "help", FilterStatus::Missing, {6, 9}},
        FilterCase{"CommentAboveEntry", "narwhal", FilterStatus::Any, {2, 5}},
        FilterCase{"CommentWithCapitalMatchesCase", "Narwhal", FilterStatus::Any, {2, 5}},
        FilterCase{"CommentAboveSection", "walrus", FilterStatus::Any, {6, 7, 8, 9}},
        FilterCase{"CommentNotDirectlyAbove", "okapi", FilterStatus::Any, {}},
        FilterCase{"RegexInComments", "/^; narwhal:", FilterStatus::Any, {2, 5}},
        FilterCase{"CommentAndStatus", "walrus", FilterStatus::Missing, {6, 9}},
        FilterCase{"TextAndStatusNone", "size", FilterStatus::Untranslated, {}}));

TEST_F(RowFilterTest, CountsEachStatusOfTheColumn) {
    EXPECT_EQ(comparison.StatusCount(2, FilterStatus::Missing), 2u);
    EXPECT_EQ(comparison.StatusCount(2, FilterStatus::Untranslated), 1u);
    EXPECT_EQ(comparison.StatusCount(2, FilterStatus::Failing), 2u);
    EXPECT_EQ(comparison.StatusCount(2, FilterStatus::Stale), 0u);
    using review::Check;
    EXPECT_EQ(comparison.FailingCheckCounts(2),
              (std::vector<std::pair<Check, std::size_t>>{{Check::Untranslated, 1},
                                                          {Check::Accelerator, 1}}));
    EXPECT_TRUE(FilterTextError("/(").startsWith("This regular expression cannot be used"));
    EXPECT_TRUE(FilterTextError("(").isEmpty());
}

TEST_F(RowFilterTest, MatchesEditedCellsAsTheyAreNow) {
    // The text's half taken before the edit, as a run off the GUI thread would be.
    const std::vector<char> before = RowsWithLoadedText(comparison.FilterTextInputOf(2, "kopf"));
    ASSERT_EQ(comparison.WriteCells({{2, 3, "Kopfzeile"}}).front().status,
              EditResult::Status::Written);
    for (const QString& text : {QString("kopf"), QString("titelleiste")}) {
        const RowFilter filter{text};
        const std::vector<int> now = comparison.FilteredRows(2, filter);
        EXPECT_EQ(comparison.FilteredRows(
                      2, filter, RowsWithLoadedText(comparison.FilterTextInputOf(2, filter.text))),
                  now);
        EXPECT_EQ(now, text == "kopf" ? std::vector<int>({2, 3}) : std::vector<int>());
    }
    EXPECT_EQ(comparison.FilteredRows(2, RowFilter{"kopf"}, before), (std::vector<int>{2, 3}));
}

// The comment lines directly above a line, whatever ends the lines: a lone CR or LF, CR LF,
// and LF CR, which is two line ends with a blank line between. The detail pane shows the
// same lines the filter searches.
TEST(RowComments, TheLinesDirectlyAboveAsTheParserEndsThem) {
    WorkingFolder folder;
    folder.write("English.ini",
                 "; top\r[Main]\r\n  ; indented\n; two\r\nTitle=T\n\r; after LF CR\r\nOpen=O\r\n"
                 "not an entry\r\n; above save\r\nSave=S\r\n");
    folder.write("German.ini", "[Main]\r\n");
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini"});
    EXPECT_EQ(comparison.DetailsOf(2, 3).comments, (QStringList{"; top", "; indented", "; two"}));
    EXPECT_EQ(comparison.DetailsOf(2, 4).comments, (QStringList{"; top", "; after LF CR"}));
    EXPECT_EQ(comparison.DetailsOf(2, 5).comments, (QStringList{"; top", "; above save"}));
    EXPECT_EQ(comparison.FilteredRows(2, RowFilter{"indented"}), (std::vector<int>{2, 3}));
    EXPECT_EQ(comparison.FilteredRows(2, RowFilter{"/^; top$"}), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(comparison.FilteredRows(2, RowFilter{"entry"}), std::vector<int>{});
}

// A byte its code page leaves undefined (0x81 in Windows-1252) is kept as a character that
// matches nothing; the rest of the value still matches a regular expression.
TEST(RowFilterBytes, ARegexMatchesAroundAnUndefinedByte) {
    static const std::string section = "Main", key = "Size", reference = "Size",
                             value =
                                 "Gr\xF6\xDF"
                                 "e \x81 Fenster";
    CellTable table(3, 3);
    table.SetColumnCodec(2, langfile::TextCodec::Windows1252);
    const std::uint32_t s = table.AddSectionName(section);
    table.SetSectionRow(1, s);
    table.SetEntryRow(2, s, key);
    table.SetLoadedText(1, 2, reference);
    table.SetLoadedText(2, 2, value);
    const RowComments none;
    const auto any = [](int) { return true; };
    EXPECT_EQ(FilterRows(table, 2, RowFilter{"/fenster$"}, none, any), (std::vector<int>{1, 2}));
    EXPECT_EQ(FilterRows(table, 2, RowFilter{QString::fromUtf8("/^größe")}, none, any),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(FilterRows(table, 2, RowFilter{"/^fenster"}, none, any), std::vector<int>{});
}

TEST_F(RowFilterTest, SearchesOnlyTheRowsShown) {
    // Grid rows 1..4 show table rows 2, 4, 6, 8: "o" is in every row, "Quit" in none shown.
    const std::vector<int> shown = {2, 4, 6, 8};
    const CellTable& table = comparison.Table();
    EXPECT_EQ(FindShownRowBelow(table, shown, 0, "open"), 2);
    EXPECT_EQ(FindShownRowBelow(table, shown, 2, "open"), std::nullopt);
    EXPECT_EQ(FindShownRowBelow(table, shown, 2, "ok"), 4);
    EXPECT_EQ(FindShownRowBelow(table, shown, 0, "quit"), std::nullopt);
    EXPECT_EQ(FindShownRowBelow(table, shown, 0, "["), 1);
    EXPECT_EQ(FindShownRowBelow(table, shown, 1, "["), 3);
    EXPECT_EQ(FindShownRowBelow(table, shown, 4, "["), std::nullopt);
    EXPECT_EQ(FindShownRowBelow(table, shown, 0, ""), std::nullopt);
}

// In a quoted file a cell fails the checks of the text inside its quotes, under their names.
TEST(RowFilterQuoted, NamesTheChecksOfTheTextsInsideTheQuotes) {
    WorkingFolder folder;
    folder.write("English.ini",
                 Lines({"[Main]", "Title=\"Title bar\"", "Open=\"Open archive...\""}));
    folder.write("German.ini", Lines({"[Main]", "Title=\"Title bar\"", "Open=\"Archiv öffnen\""}));
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    c.ApplyValueChecks(CheckLoadedValues(c.ValueCheckInputOf()));
    using review::Check;
    EXPECT_EQ(c.FailingCheckCounts(2), (std::vector<std::pair<Check, std::size_t>>{
                                           {Check::Untranslated, 1}, {Check::Punctuation, 1}}));
    EXPECT_EQ(c.FilteredRows(2, RowFilter{"", FilterStatus::Check, Check::Punctuation}),
              (std::vector<int>{2, 4}));
}

}  // namespace
