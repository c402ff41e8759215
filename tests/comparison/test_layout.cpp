// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Loading: which files take part and how the table is laid out and filled.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "langfile/Errors.h"

using namespace langfile;
using namespace comparison;

namespace {

using Table = std::vector<QStringList>;

// Copies the whole grid, header row and label column included, into a list of rows. Cells takes
// the column first, while the result is indexed by row first, so a test can write its expected
// table as it looks on screen.
Table CellsOf(const CellTable& table) {
    Table cells;
    for (int row = 0; row < table.RowCount(); ++row) {
        QStringList line;
        for (int col = 0; col < table.ColCount(); ++col) line << table.Cells(col, row);
        cells.push_back(line);
    }
    return cells;
}

// The row counts are asserted before the loop because it indexes both lists. That assertion leaves
// just this helper, so the calling test still runs on. Rows are compared as whole string lists, so
// a differing number of columns fails too, and the message names the row.
void ExpectTable(const CellTable& table, const Table& expected) {
    const Table actual = CellsOf(table);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(actual[row], expected[row]) << "row " << row;
}

// Duplicate sections (Main / main) and keys (Key twice), lines without a name, an empty
// section, and entries that only a language file has.
const std::string English = Lines({
    "; comment",
    "[Main]",
    "Title=Ignored, the later main wins",
    "[Empty]",
    "free text",
    "=no name",
    "[main]",
    "Title=Main title",
    "=no name",
    "free text",
    "Extra=Extra",
    "[Menu]",
    "Key=Value",
    "Key=Value2",
    "Gone=",
});

// Section and key spelled in another case; an entry and a section the reference lacks.
const std::string German = Lines({
    "[MAIN]",
    "title=Titel",
    "[Menu]",
    "KEY=Wert",
    "Only=Nur",
    "[Other]",
    "Gone=Weg",
});

// Windows-1252 bytes: "été".
const std::string French = Lines({"[menu]", "key=\xE9t\xE9", "gone=parti"});

// Rows come from the reference alone, in its order, while values are looked up by name without
// regard to letter case. [Main] and [main] therefore both list Title and Extra, and both show
// "Main title" from the later section. German's Only and its [Other] get no row, and nameless
// lines get none either.
TEST(LoadFiles, LaysOutRowsOfTheReferenceWithEveryFilesValues) {
    WorkingFolder folder;
    folder.write("English.ini", English);
    folder.write("German.ini", German);
    folder.write("French.ini", French);
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});

    EXPECT_EQ(comparison.FileNames(),
              (std::vector<std::string>{"English.ini", "German.ini", "French.ini"}));
    // Asserted rather than expected, since the next line reads the document at index 2.
    ASSERT_EQ(comparison.FileCount(), 3u);
    EXPECT_EQ(comparison.IniList(2).FileName(), "French.ini");
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, false, false}));
    // The row labels and the reference column. The language columns start at 2, so a file's column
    // is its index plus one as long as no column has been moved.
    EXPECT_EQ(comparison.Table().FixedCols(), 2);
    // Key stands twice in [Menu], so it has two rows, and both show the later Value2. German's
    // Gone=Weg belongs to [Other], so Menu.Gone stays empty in its column, whereas French's
    // lower-case [menu] and gone are found.
    ExpectTable(comparison.Table(), {
                                        {"", "English.ini", "German.ini", "French.ini"},
                                        {"", "", "", ""},
                                        {"[Main]", "", "", ""},
                                        {"Main.Title", "Main title", "Titel", ""},
                                        {"Main.Extra", "Extra", "", ""},
                                        {"[Empty]", "", "", ""},
                                        {"[main]", "", "", ""},
                                        {"main.Title", "Main title", "Titel", ""},
                                        {"main.Extra", "Extra", "", ""},
                                        {"[Menu]", "", "", ""},
                                        {"Menu.Key", "Value2", "Wert", QString::fromUtf8("été")},
                                        {"Menu.Key", "Value2", "Wert", QString::fromUtf8("été")},
                                        {"Menu.Gone", "", "", "parti"},
                                    });
    // Each entry row keeps the reference's own section and key.
    const auto entry = comparison.Table().EntryOfRow(7);
    // Row 7 is main.Title: rows 0 and 1 are the header and the blank row, 2 to 4 belong to [Main],
    // 5 is [Empty] and 6 is [main]. The label alone is not enough here, because the entry must
    // keep "main" apart from "Main".
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->section, "main");
    EXPECT_EQ(entry->key, "Title");
    // Section rows and the blank row under the header carry no entry.
    EXPECT_FALSE(comparison.Table().EntryOfRow(6));
    EXPECT_FALSE(comparison.Table().EntryOfRow(1));
}

// One load and the table it must give. The name also becomes the test's suffix, so it has to be
// unique and made of letters, digits or underscores.
struct FilesCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    // An empty first language still takes a column with an empty header, but an empty second one
    // adds no column.
    std::string first;
    std::string second;
    // Row 0 is the header and must be present, because the test derives the expected number of
    // files from its length.
    Table expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const FilesCase& c, std::ostream* os) { *os << c.name; }

class LoadFilesCases : public ::testing::TestWithParam<FilesCase> {};

TEST_P(LoadFilesCases, GivesTheTable) {
    const FilesCase& c = GetParam();
    WorkingFolder folder;
    for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = c.first, .secondLanguage = c.second});
    // One column per file taking part: a file chosen twice takes part once.
    const std::size_t files = c.expected[0].size() - 1;
    // The label column is not a file: a header of "", "English.ini", "German.ini" means two files.
    // Missing files and an empty first language count as well, each with its own modified flag.
    EXPECT_EQ(comparison.FileCount(), files);
    EXPECT_EQ(comparison.Modified().size(), files);
    ExpectTable(comparison.Table(), c.expected);
}

// b has an empty value, so its cell looks the same as that of an entry which is not there.
const std::string Small = Lines({"[S]", "a=A", "b="});

// Without English.ini in any letter case there is nothing to compare with: the load is
// refused, naming the reference, and nothing is opened.
TEST(LoadFiles, NoReferenceIsRefused) {
    WorkingFolder folder;
    // A name that merely starts with English.ini must not be taken for the reference.
    folder.write("German.ini", Small);
    folder.write("English.ini.bak", Small);
    Comparison comparison;
    // Caught by hand because the message is checked as well as the type.
    try {
        comparison.LoadFiles({.firstLanguage = "German.ini"});
        FAIL() << "loaded without a reference";
    } catch (const EFOpenError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file English.ini");
    }
    EXPECT_TRUE(comparison.FileCount() == 0);
}

// The same file as both languages, also through a link: one language.
TEST(LoadFiles, SameFileByALinkOpensOnce) {
    WorkingFolder folder;
    folder.write("English.ini", Small);
    folder.write("German.ini", Small);
    // The bare names resolve in the current directory, so the working folder has to exist first.
    // The two names differ, so comparing the names as text would count two languages.
    std::filesystem::create_symlink("German.ini", "Deutsch.ini");
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "Deutsch.ini"});
    EXPECT_FALSE(comparison.TwoLanguages());
    EXPECT_EQ(comparison.FileCount(), 2u);
}

// A reference without any header is one section without a name; one without entries, none.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFilesCases,
    ::testing::Values(
        FilesCase{
            "ReferenceWithoutSections",
            {{"English.ini", "a=1\r\n; only lines before a header\r\n"}},
            "German.ini",
            "",
            {{"", "English.ini", "German.ini"}, {"", "", ""}, {"[]", "", ""}, {".a", "1", ""}}},
        FilesCase{"ReferenceWithoutEntries",
                  {{"English.ini", "; only a comment\r\nfree text\r\n"}},
                  "German.ini",
                  "",
                  {{"", "English.ini", "German.ini"}, {"", "", ""}}},
        FilesCase{"MissingLanguageFileGivesAnEmptyColumn",
                  {{"English.ini", Small}},
                  "German.ini",
                  "",
                  {{"", "English.ini", "German.ini"},
                   {"", "", ""},
                   {"[S]", "", ""},
                   {"S.a", "A", ""},
                   {"S.b", "", ""}}},
        FilesCase{"EmptyFirstLanguage",
                  {{"English.ini", Small}},
                  "",
                  "",
                  {{"", "English.ini", ""},
                   {"", "", ""},
                   {"[S]", "", ""},
                   {"S.a", "A", ""},
                   {"S.b", "", ""}}},
        FilesCase{"SameFileTwice",
                  {{"English.ini", Small}, {"German.ini", Lines({"[s]", "A=Ah"})}},
                  "German.ini",
                  "German.ini",
                  {{"", "English.ini", "German.ini"},
                   {"", "", ""},
                   {"[S]", "", ""},
                   {"S.a", "A", "Ah"},
                   {"S.b", "", ""}}},
        FilesCase{"SectionOfNamelessLinesOnly",
                  {{"English.ini", Lines({"[A]", "=x", "text", "[B]", "k=v"})}},
                  "German.ini",
                  "",
                  {{"", "English.ini", "German.ini"},
                   {"", "", ""},
                   {"[A]", "", ""},
                   {"[B]", "", ""},
                   {"B.k", "v", ""}}},
        FilesCase{"NonAsciiNamesInBothCodecs",
                  {{"English.ini", Lines({"[Men\xC3\xBC]",
                                          "\xC3\x96"
                                          "ffnen=\xC3\x96"
                                          "ffnen"})},
                   {"German.ini", Lines({"[Men\xFC]",
                                         "\xD6"
                                         "ffnen=\xD6"
                                         "ffnen!"})}},
                  "German.ini",
                  "",
                  // Names match by bytes: the Windows-1252 file spells them otherwise.
                  {{"", "English.ini", "German.ini"},
                   {"", "", ""},
                   {QString::fromUtf8("[Menü]"), "", ""},
                   {QString::fromUtf8("Menü.Öffnen"), QString::fromUtf8("Öffnen"), ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A path ending in a separator has nothing after it and gives an empty name.
TEST(LoadFiles, HeaderShowsTheNameAfterTheLastBackslashOrColon) {
    EXPECT_EQ(DisplayFileName("C:\\lang\\German.ini"), "German.ini");
    EXPECT_EQ(DisplayFileName("C:German.ini"), "German.ini");
    EXPECT_EQ(DisplayFileName("German.ini"), "German.ini");
    EXPECT_EQ(DisplayFileName("dir\\"), "");
}

TEST(LoadFiles, AnUnreadableFileStopsTheLoadWithEFOpenError) {
    WorkingFolder folder;
    folder.write("English.ini", Small);
    // A FIFO exists but is no regular file, and a plain blocking open for reading would wait for a
    // writer. The load has to fail instead of hanging. A file that is merely missing would not do
    // here, as it gives an empty column and no error.
    ASSERT_EQ(::mkfifo("German.ini", 0644), 0);
    Comparison comparison;
    EXPECT_THROW(comparison.LoadFiles({.firstLanguage = "German.ini"}), EFOpenError);
}

}  // namespace

// The files load side by side, but of several that cannot be opened the one reported is the
// first in file-index order, as if they had been read one after the other.
struct BadFilesCase {
    const char* name;
    // An index is a position in the test's list of names, which follows the load order: reference,
    // first language, second language.
    std::vector<int> bad;  // file indices that cannot be opened (0 the reference)
    const char* reported;
};

class FirstBadFileIsReported : public ::testing::TestWithParam<BadFilesCase> {};

TEST_P(FirstBadFileIsReported, ByFileIndex) {
    WorkingFolder folder;
    const char* const names[] = {"English.ini", "German.ini", "French.ini"};
    for (int f = 0; f < 3; ++f) {
        // GoogleTest's assertion macros are built to stand in an if without braces, so the else
        // below still pairs with this if.
        if (std::find(GetParam().bad.begin(), GetParam().bad.end(), f) != GetParam().bad.end())
            ASSERT_EQ(::mkfifo(names[f], 0644), 0);
        else
            folder.write(names[f], Small);
    }
    Comparison comparison;
    try {
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        // With {0, 2} bad the message must name English.ini, and with {1, 2} German.ini, whichever
        // file's load happens to fail first.
        EXPECT_EQ(std::string(error.what()),
                  std::string("Cannot open file ") + GetParam().reported);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FirstBadFileIsReported,
                         ::testing::Values(BadFilesCase{"all", {0, 1, 2}, "English.ini"},
                                           BadFilesCase{
                                               "reference_and_second", {0, 2}, "English.ini"},
                                           BadFilesCase{"both_languages", {1, 2}, "German.ini"},
                                           BadFilesCase{"second_only", {2}, "French.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A larger set loaded in parallel shows in every cell what one look-up per entry in each
// document, one after the other, finds: keys in other letter case, missing keys and sections.
TEST(LoadFiles, InParallelEveryCellIsWhatTheDocumentsFindOneByOne) {
    WorkingFolder folder;
    std::string english, german, french;
    for (int s = 0; s < 60; ++s) {
        const std::string header = "[Section" + std::to_string(s) + "]\r\n";
        english += header;
        // Where the header is left out (s = 3, 10, 17 and so on) the keys below are still written,
        // so they fall into the section before. For s = 3, German has no Section3 and its Section2
        // holds its keys twice. Section 0 keeps its header in both languages, so no key comes
        // before the first header.
        if (s % 7 != 3) german += header;
        if (s % 5 != 1) french += "[SECTION" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 40; ++k) {
            const std::string key = "Key" + std::to_string(k);
            // The number differs for every entry, as k stays below 100: section 12, key 7 gives
            // "Value 1207". A reference value placed in a wrong row would therefore show.
            english += key + "=Value " + std::to_string(s * 100 + k) + "\r\n";
            // Leaves out keys 2, 11, 20, 29 and 38.
            if (k % 9 != 2) german += key + "=Wert " + std::to_string(k) + "\r\n";
            // Leaves out every fourth key from 0 on, and the rest differ from the reference in
            // letter case and in the blanks around "=".
            if (k % 4 != 0) french += "KEY" + std::to_string(k) + " = valeur\r\n";
        }
    }
    folder.write("English.ini", english);
    folder.write("German.ini", german);
    folder.write("French.ini", french);
    Comparison comparison;
    const LoadRequest request{.firstLanguage = "German.ini", .secondLanguage = "French.ini"};
    comparison.LoadFiles(request);

    const CellTable& table = comparison.Table();
    // The header and the blank row, then 60 sections of one section row and 40 keys: 2462 rows.
    ASSERT_EQ(table.RowCount(), 2 + 60 * 41);
    const std::pair<const char*, int> columns[] = {
        {"English.ini", 1}, {"German.ini", 2}, {"French.ini", 3}};
    for (const auto& [name, col] : columns) {
        // Opened separately from the comparison, so the expected values do not come from the
        // documents that filled the table.
        const TMemIniFile document(name);
        for (int row = 2; row < table.RowCount(); ++row) {
            const std::optional<RowEntry> entry = table.EntryOfRow(row);
            if (!entry) continue;
            // The empty default stands for a missing key or section, which the table shows as an
            // empty cell.
            const std::string expected =
                document.ReadString(std::string(entry->section), std::string(entry->key), "");
            // The generated text is all ASCII, so the cell's UTF-8 and the document's raw bytes
            // can be compared without decoding.
            ASSERT_EQ(table.Cells(col, row).toStdString(), expected) << name << " row " << row;
        }
    }
    // The total covers the reference too, although the request does not name it.
    EXPECT_EQ(Comparison::BytesToLoad(request), english.size() + german.size() + french.size());
}
