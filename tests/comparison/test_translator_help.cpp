// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What spares the translator work: an editor opened and left changes nothing, the walk to the
// next cell that needs work stays in the language being worked on, the reference's and the
// other files' texts as edits (Ctrl+B, Alt+N), and the detail pane's texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lines.h"
#include "ListJournal.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/FolderTranslations.h"

using namespace comparison;

namespace {

class HelpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("English.ini", Lines({"[Main]", "Title=Title", "Open=Open %s", "Save=Save",
                                           "Quit=Quit", "[Other]", "OK=OK"}));
        // German lacks Save and the whole section Other.
        folder.write("German.ini", Lines({"[Main]", "Title=Titel",
                                          "Open=\xC3\x96"
                                          "ffnen %s",
                                          "Quit="}));
        // French (Windows-1252) lacks Open and Quit.
        folder.write("French.ini",
                     Lines({"[Main]", "Title=Titr\xE9", "Save=Enregistrer", "[Other]", "OK=OK"}));
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        comparison.StartJournal(std::make_unique<ListJournal>(journaled));
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }

    WorkingFolder folder;
    Comparison comparison;
    std::vector<std::string> journaled;
};

// An editor closed with the text it opened with: on an entry the file lacks nothing is
// created and no flag set; on an entry it has, the value is written back as before.
TEST_F(HelpFixture, AnEditorLeftAsItOpenedCreatesNothing) {
    const struct {
        const char* label;
        const char* text;
        EditResult::Status status;
        const char* value;  // German's value afterwards
        bool modified;
    } cases[] = {
        {"Main.Save", "", EditResult::Status::Unchanged, "<none>", false},
        {"Other.OK", "", EditResult::Status::Unchanged, "<none>", false},
        {"Main.Title", "Titel", EditResult::Status::Written, "Titel", true},
        {"Main.Quit", "", EditResult::Status::Written, "", true},
        // Not the cell's text: a typed edit after all.
        {"Main.Save", "Sichern", EditResult::Status::Written, "Sichern", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Comparison fresh;
        fresh.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        std::vector<std::string> edits;
        fresh.StartJournal(std::make_unique<ListJournal>(edits));
        const int row = RowOfLabel(fresh.Table(), c.label);
        ASSERT_GE(row, 0);
        const QString label = QString::fromUtf8(c.label);
        const std::string section = label.section(u'.', 0, 0).toStdString();
        const std::string key = label.section(u'.', 1).toStdString();
        EXPECT_EQ(fresh.StringGrid1KeepEditText(2, row, QString::fromUtf8(c.text)).status,
                  c.status);
        fresh.EndEditStep();
        EXPECT_EQ(fresh.IniList(1).ReadString(section, key, "<none>"), c.value);
        EXPECT_EQ(fresh.Modified(1), c.modified);
        EXPECT_EQ(edits.size(), c.modified ? 1u : 0u);
        if (!c.modified) {
            EXPECT_EQ(fresh.IniList(1).Text(), folder.read("German.ini"));
        }
        EXPECT_EQ(fresh.CurKey(), QString::fromStdString(key));
    }
    // Nothing to undo after an editor left unchanged on a missing entry.
    EXPECT_EQ(comparison.StringGrid1KeepEditText(2, RowOf("Main.Save"), "").status,
              EditResult::Status::Unchanged);
    comparison.EndEditStep();
    EXPECT_FALSE(comparison.Undo());
    EXPECT_FALSE(comparison.HasUnsavedChanges());
}

// With two languages open, F8 from a language cell walks that column only, both ways.
TEST_F(HelpFixture, TheWalkStaysInTheCurrentLanguage) {
    const int title = RowOf("Main.Title");
    using Cells = std::vector<std::pair<int, int>>;
    const auto walk = [&](int col, int row, bool backwards) {
        Cells stops;
        while (const auto next = comparison.NextCellNeedingWork(col, row, backwards)) {
            stops.push_back(*next);
            std::tie(col, row) = *next;
        }
        return stops;
    };
    EXPECT_EQ(walk(2, title, false),
              (Cells{{2, RowOf("Main.Save")}, {2, RowOf("Main.Quit")}, {2, RowOf("Other.OK")}}));
    EXPECT_EQ(walk(3, title, false), (Cells{{3, RowOf("Main.Open")}, {3, RowOf("Main.Quit")}}));
    EXPECT_EQ(walk(3, RowOf("Other.OK"), true),
              (Cells{{3, RowOf("Main.Quit")}, {3, RowOf("Main.Open")}}));
    // From a fixed column, over both language columns as before.
    EXPECT_EQ(walk(1, title, false).front(), (std::pair{3, RowOf("Main.Open")}));
}

// A folder of five: the reference with comments, the two shown, two more read for their values.
class CopyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("English.ini",
                     Lines({"; For translators: keep the placeholders.", "", "; The main window",
                            "[Main]", "Title=Title", "; %s is a file name", "; (never translated)",
                            "Open=Open %s", "Save=Save", "Han=\xE4\xBF\x9D\xE5\xAD\x98"}));
        folder.write("German.ini", Lines({"[Main]", "Title=Titel"}));
        folder.write("French.ini", Lines({"[Main]", "Title=Titr\xE9", "Save=Enregistrer"}));
        folder.write("Spanish.ini", Lines({"[Main]", "Title=T\xEDtulo", "Save=Guardar"}));
        folder.write("Italian.ini", Lines({"[Main]", "Title=Titolo", "Open="}));
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        comparison.StartJournal(std::make_unique<ListJournal>(journaled));
        comparison.TakeOtherFiles(ReadOtherLanguageFiles(comparison.OtherFilesRequestOf()));
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }

    WorkingFolder folder;
    Comparison comparison;
    std::vector<std::string> journaled;
};

// Ctrl+B and Alt+N hand a text that goes in as typed: journaled, one step that undo takes
// back to the file's bytes; a text the file's page cannot hold is refused and names it.
TEST_F(CopyFixture, CopiedTextsAreTypedEdits) {
    const int save = RowOf("Main.Save"), title = RowOf("Main.Title");
    const std::string german = comparison.IniList(1).Text();
    ASSERT_EQ(comparison.ReferenceTextOf(2, save), QString("Save"));
    EXPECT_EQ(comparison.ReferenceTextOf(1, save), std::nullopt);  // the reference's own column
    // Alt+1 the other column, then the folder's other files by name; none where it is empty.
    EXPECT_EQ(comparison.OtherTranslationOf(2, save, 1), QString("Enregistrer"));
    EXPECT_EQ(comparison.OtherTranslationOf(2, save, 2), std::nullopt);  // Italian: none
    EXPECT_EQ(comparison.OtherTranslationOf(2, save, 3), QString("Guardar"));
    EXPECT_EQ(comparison.OtherTranslationOf(3, title, 1), QString("Titel"));
    EXPECT_EQ(comparison.OtherTranslationOf(3, title, 3), QString::fromUtf8("T\xC3\xADtulo"));
    EXPECT_EQ(comparison.OtherTranslationOf(3, title, 4), std::nullopt);

    for (const QString& text :
         {*comparison.ReferenceTextOf(2, save), *comparison.OtherTranslationOf(2, save, 3)}) {
        ASSERT_EQ(comparison.StringGrid1SetEditText(2, save, text).status,
                  EditResult::Status::Written);
        comparison.EndEditStep();
        EXPECT_EQ(journaled.back(), "1:Main.Save=" + text.toStdString());
        ASSERT_TRUE(comparison.Undo());
        EXPECT_EQ(comparison.IniList(1).Text(), german);
    }
    const int han = RowOf("Main.Han");
    const std::optional<EditResult> refusal =
        comparison.EditRefusal(3, han, *comparison.ReferenceTextOf(3, han));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, EditResult::Status::Refused);
    EXPECT_TRUE(refusal->message.startsWith("The text cannot be saved in French.ini"))
        << refusal->message.toStdString();
}

// The detail pane's texts: the comments directly above the section and the entry, the
// findings, and the other files' values numbered as Alt+N takes them, empty ones left out.
TEST_F(CopyFixture, DetailsOfARow) {
    const CellDetails open = comparison.DetailsOf(2, RowOf("Main.Open"));
    EXPECT_EQ(open.key, "Main.Open");
    EXPECT_EQ(open.reference, "Open %s");
    EXPECT_EQ(open.comments,
              (QStringList{"; The main window", "; %s is a file name", "; (never translated)"}));
    EXPECT_EQ(open.findings, comparison.CellFindings(2, RowOf("Main.Open")));
    EXPECT_TRUE(open.others.empty());  // French has none, Italian's is empty

    const CellDetails title = comparison.DetailsOf(2, RowOf("Main.Title"));
    EXPECT_EQ(title.comments, QStringList{"; The main window"});
    ASSERT_EQ(title.others.size(), 3u);
    const std::vector<std::pair<int, QString>> expected = {
        {1, "French.ini"}, {2, "Italian.ini"}, {3, "Spanish.ini"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(title.others[i].number, expected[i].first);
        EXPECT_EQ(title.others[i].file, expected[i].second);
    }
    EXPECT_EQ(title.others[0].text, QString::fromUtf8("Titr\xC3\xA9"));
    EXPECT_TRUE(comparison.DetailsOf(2, 1).key.isEmpty());  // a row without an entry
}

}  // namespace
