// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Folders of other layouts in the window: another reference name, UTF-16 files, quoted
// values, files without headers, values the reference keeps empty and "#" keys. Each shows
// its cells, stops F8 where work is left, and saves one edited value and one new key with
// exactly those lines changed, in the file's own encoding.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/CandidateFiles.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

class SayYes final : public CloseQuestions {
public:
    SaveAnswer AskSave(const QString& /*message*/) override { return SaveAnswer::Ok; }
    ReadOnlyAnswer AskReadOnly(const QString& /*message*/) override {
        return ReadOnlyAnswer::Cancel;
    }
    ChangedAnswer AskChanged(const QString& /*message*/) override {
        return ChangedAnswer::Overwrite;
    }
};

// UTF-8 text as UTF-16 bytes, little- or big-endian, with or without the mark.
std::string Utf16(const std::string& utf8, bool bigEndian, bool mark) {
    const std::u16string units = QString::fromStdString(utf8).toStdU16String();
    std::string out;
    if (mark) out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

struct Edit {
    const char* label;
    const char* text;
};

struct LayoutCase {
    const char* name;
    const char* referenceName;
    std::string reference;
    const char* languageName;
    std::string language;
    // Cells of the language column, row by row from row 2: "label=text".
    std::vector<std::string> cells;
    // Where F8 stops, from the top, by label.
    std::vector<std::string> stops;
    std::vector<Edit> edits;  // one changed value, one new key
    std::string saved;        // the language file's bytes after the save
    const char* tooltip;      // the start of the language column's header tooltip
};

std::vector<LayoutCase> Cases() {
    const std::string plainRef = Lines({"[Main]", "Title=Title", "Open=Open", "Save=Save"});
    const std::string de = Lines({"[Main]", "Title=Titel", "Open="});
    const std::string deSaved = Lines({"[Main]", "Title=Neu", "Open=", "Save=Sichern"});
    const std::vector<std::string> deCells = {"[Main]=", "Main.Title=Titel",
                                              "Main.Open=", "Main.Save="};
    const std::vector<Edit> deEdits = {{"Main.Title", "Neu"}, {"Main.Save", "Sichern"}};
    return {
        {"en_US reference",
         "en_US.ini",
         plainRef,
         "de_DE.ini",
         de,
         deCells,
         {"Main.Open", "Main.Save"},
         deEdits,
         deSaved,
         "de_DE.ini: UTF-8. 2 missing"},
        {"UTF-16LE with mark",
         "English.ini",
         plainRef,
         "German.ini",
         Utf16(de, false, true),
         deCells,
         {"Main.Open", "Main.Save"},
         deEdits,
         Utf16(deSaved, false, true),
         "German.ini: UTF-16LE with byte-order mark, 2 missing"},
        {"UTF-16BE without mark",
         "English.ini",
         plainRef,
         "German.ini",
         Utf16(de, true, false),
         deCells,
         {"Main.Open", "Main.Save"},
         deEdits,
         Utf16(deSaved, true, false),
         "German.ini: UTF-16BE without byte-order mark, 2 missing"},
        {"quoted with escape",
         "English.ini",
         Lines({"[Main]", "Title=\"Title\"", "Open=\"Open\"", "Save=\"Save\"",
                "Hint=\"Say \\\"hi\\\"\""}),
         "German.ini",
         Lines({"[Main]", "Title=\"Titel\"", "Open=\"\"", "Hint=\"Sag \\\"hallo\\\"\""}),
         {"[Main]=", "Main.Title=Titel", "Main.Open=", "Main.Save=", "Main.Hint=Sag \"hallo\""},
         {"Main.Open", "Main.Save"},
         {{"Main.Title", "Der \"Titel\""}, {"Main.Save", "Sichern"}},
         // The new key goes where the reference has it: after Open.
         Lines({"[Main]", "Title=\"Der \\\"Titel\\\"\"", "Open=\"\"", "Save=\"Sichern\"",
                "Hint=\"Sag \\\"hallo\\\"\""}),
         "German.ini: UTF-8, quoted values, 2 missing"},
        {"no headers",
         "English.ini",
         Lines({"Title=Title", "Open=Open", "Save=Save"}),
         "German.ini",
         Lines({"Title=Titel", "Open="}),
         {"[]=", ".Title=Titel", ".Open=", ".Save="},
         {".Open", ".Save"},
         {{".Title", "Neu"}, {".Save", "Sichern"}},
         Lines({"Title=Neu", "Open=", "Save=Sichern"}),
         "German.ini: UTF-8, no sections, 2 missing"},
        {"kept empty and # keys",
         "English.ini",
         Lines({"[Main]", "Note=", "#Font=Arial", "Title=Title", "Open=Open"}),
         "German.ini",
         Lines({"[Main]", "Title="}),
         {"[Main]=", "Main.Note=", "Main.#Font=", "Main.Title=", "Main.Open="},
         {"Main.Title", "Main.Open"},
         {{"Main.Title", "Titel"}, {"Main.Open", "Offen"}},
         Lines({"[Main]", "Title=Titel", "Open=Offen"}),
         "German.ini: UTF-8. 2 missing"},
    };
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ShowsStopsAndSavesOnlyTheTypedLines) {
    const LayoutCase& c = GetParam();
    WorkingFolder folder;
    folder.write(c.referenceName, c.reference);
    folder.write(c.languageName, c.language);
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = c.languageName});
    EXPECT_EQ(comparison.Reference(), c.referenceName);
    const CellTable& table = comparison.Table();
    std::vector<std::string> cells;
    for (int row = 2; row < table.RowCount(); ++row)
        cells.push_back((table.Cells(0, row) + u'=' + table.Cells(2, row)).toStdString());
    EXPECT_EQ(cells, c.cells);
    std::vector<std::string> stops;
    for (auto at = comparison.NextCellNeedingWork(1, 1, false); at;
         at = comparison.NextCellNeedingWork(at->first, at->second, false))
        stops.push_back(table.Cells(0, at->second).toStdString());
    EXPECT_EQ(stops, c.stops);
    // The shown text is searched (a UTF-16 file's too): the Title row by its translation.
    if (!c.cells[1].ends_with('=')) {
        const QString title = table.Cells(2, 3);
        const std::optional<SearchHit> hit = comparison.FindDialog1Find(1, title.toLower());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->row, 3);
    }
    EXPECT_TRUE(comparison.ColumnHeaderText(2).startsWith(QString::fromUtf8(c.tooltip)))
        << comparison.ColumnHeaderText(2).toStdString();

    for (const Edit& edit : c.edits) {
        const int row = RowOfLabel(table, edit.label);
        EXPECT_TRUE(comparison.StringGrid1SelectCell(2, row)) << edit.label;
        const EditResult result =
            comparison.StringGrid1SetEditText(2, row, QString::fromUtf8(edit.text));
        EXPECT_EQ(result.status, EditResult::Status::Written) << result.message.toStdString();
        EXPECT_EQ(table.Cells(2, row), QString::fromUtf8(edit.text));
        comparison.EndEditStep();
    }
    SayYes yes;
    EXPECT_TRUE(comparison.SaveNow(yes));
    EXPECT_EQ(readFile(folder / c.languageName), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// A quoted file without an escape for ": a typed " is refused with the reason, before a key
// lands (the editor's question) and as an edit.
TEST(Layouts, AQuoteIsRefusedWhereTheFileCannotWriteIt) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Main]", "Title=\"Title\"", "Open=\"Open\""}));
    folder.write("German.ini", Lines({"[Main]", "Title=\"Titel\"", "Open=\"\""}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini"});
    const int row = RowOfLabel(comparison.Table(), "Main.Open");
    const std::optional<EditResult> refusal = comparison.EditRefusal(2, row, "Sag \"ja\"");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, EditResult::Status::Refused);
    EXPECT_EQ(refusal->message.toStdString(),
              "The text cannot be saved in German.ini: this file keeps its values inside double "
              "quotes and has no way to write a double quote (\") inside one.");
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, row, "Sag \"ja\"").status,
              EditResult::Status::Refused);
    EXPECT_FALSE(comparison.Modified(1));
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, row, "Offen").status,
              EditResult::Status::Written);
    EXPECT_EQ(comparison.IniList(1).ReadString("Main", "Open", ""), "\"Offen\"");
}

// The reference of translations kept in Languages/ beside it, and the window's messages when
// no reference is found.
TEST(Layouts, ParentReferenceAndNoReference) {
    WorkingFolder folder;
    folder.write("Default.isl", Lines({"[Messages]", "Title=Setup"}));
    std::filesystem::create_directory(folder / "Languages");
    writeFile(folder / "Languages/German.isl", Lines({"[Messages]", "Title=Installation"}));
    Comparison comparison;
    comparison.LoadFiles({.folder = "Languages", .firstLanguage = "German.isl"});
    EXPECT_EQ(comparison.Reference(), "../Default.isl");
    EXPECT_EQ(comparison.Table().Cells(2, RowOfLabel(comparison.Table(), "Messages.Title")),
              "Installation");
    EXPECT_NE(comparison.ColumnHeaderText(1).indexOf("../Default.isl"), -1);
    // Opened beside Languages/, the window works in it; the chooser offers its .isl files.
    EXPECT_EQ(LanguageSubfolder({}), "Languages");
    EXPECT_EQ(CandidateLanguageFiles("Languages"), std::vector<std::string>{"German.isl"});
    EXPECT_EQ(LanguageSubfolder("Languages"), "");

    const auto message = [&](const LoadRequest& request) {
        try {
            comparison.LoadFiles(request);
        } catch (const langfile::EFOpenError& e) {
            return std::string(e.what());
        }
        return std::string("opened");
    };
    writeFile(folder / "German.ini", Lines({"[Main]", "Title=Titel"}));
    std::filesystem::remove(folder / "Default.isl");
    EXPECT_EQ(message({.firstLanguage = "German.ini"}), "Cannot open file English.ini");
    EXPECT_EQ(message({.reference = "Base.ini", .firstLanguage = "German.ini"}),
              "Cannot open file Base.ini");
    EXPECT_EQ(message({.folder = "Languages", .firstLanguage = "German.isl", .files = "*.isl"}),
              "Cannot find the reference file English.ini in folder Languages (looked for "
              "English.ini, en_US, en-US, en, en_GB, en-GB, English (United States) or "
              "Default.isl, in any letter case, in the folder and in its parent folder)");
}

}  // namespace

namespace {

// Only a reference without any header makes its ".KEY" rows take the cell; one with an
// explicit "[]" header keeps the label rule, under which such rows take none.
TEST(Layouts, OnlyAHeaderlessReferenceMakesDotKeyRowsSelectable) {
    for (const bool header : {false, true}) {
        WorkingFolder folder;
        folder.write("English.ini", header ? Lines({"[]", "Title=Title"}) : Lines({"Title=Title"}));
        folder.write("German.ini", Lines({"Title=Titel"}));
        Comparison comparison;
        comparison.LoadFiles({.firstLanguage = "German.ini"});
        const int row = RowOfLabel(comparison.Table(), ".Title");
        EXPECT_EQ(comparison.StringGrid1SelectCell(2, row), !header) << header;
    }
}

}  // namespace
