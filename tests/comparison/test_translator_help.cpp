// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What spares the translator work: an editor opened and left changes nothing, and the walk to
// the next cell that needs work stays in the language being worked on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

// Keeps what reaches the journal.
class ListJournal final : public EditJournal {
public:
    explicit ListJournal(std::vector<std::string>& edits) : edits_(edits) {}
    void Edit(std::size_t file, std::string_view section, std::string_view key,
              langfile::JournalEditKind /*kind*/, std::string_view value) override {
        edits_.push_back(std::to_string(file) + ":" + std::string(section) + "." +
                         std::string(key) + "=" + std::string(value));
    }
    void Saved(std::size_t /*file*/) override {}
    void Remove() override {}

private:
    std::vector<std::string>& edits_;
};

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

}  // namespace
