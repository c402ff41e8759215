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
// Open fails the accelerator check.
const std::string English = Lines({
    "[Main]",
    "Title=Title bar",
    "Open=&Open file",
    "Size=Size",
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
