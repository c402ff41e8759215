// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Find and replace in a language column: the replaced texts (groups, whole words, case), the
// values a code page cannot take, and one step of undo that gives the bytes back.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/Replace.h"

using namespace comparison;

namespace {

// Checks replacement at two levels. The table of TextCase values runs ReplaceInText on bare
// strings, with no files involved. The ReplaceInColumn tests load real files into a Comparison,
// ask Replacements for a preview, and pass some or all of that preview to ApplyReplacements. The
// preview writes nothing, so cells and file text change only at the second step, where each entry
// gets its own result.
struct TextCase {
    const char* name;
    // Filled by position in the cases: text to find, replacement, then the flags for regular
    // expression, match case and whole words. With the flags left out, the search is literal and
    // ignores case.
    ReplaceQuery query;
    QString text;
    QString replaced;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. A failing case then prints its name instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReplaceTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReplaceTextCases, ReplacesEveryMatch) {
    EXPECT_EQ(ReplaceInText(GetParam().text, GetParam().query), GetParam().replaced);
}

// A plain query inserts "\1$0" as typed, while a regular expression expands it: "[\1]\\" on "%1"
// gives "[%1]\". "x*" matches the empty string at every position of "abc", and such matches must
// insert nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceTextCases,
    ::testing::Values(
        TextCase{"PlainIgnoresCase", {"datei", "Akte"}, "Datei oder DATEI", "Akte oder Akte"},
        TextCase{
            "MatchCase", {"Datei", "Akte", false, true}, "Datei oder DATEI", "Akte oder DATEI"},
        TextCase{"PlainIsLiteral", {"a.b", "\\1$0"}, "a.b axb", "\\1$0 axb"},
        TextCase{"WholeWords",
                 {"alle", "sämtliche", false, false, true},
                 "Alle alles falle",
                 "sämtliche alles falle"},
        TextCase{"WholeWordsOfLetters",
                 {"öffnen", "laden", false, false, true},
                 "Öffnen wiederöffnen",
                 "laden wiederöffnen"},
        TextCase{"Groups", {"(\\w+) (\\w+)", "\\2 \\1", true}, "Datei öffnen", "öffnen Datei"},
        TextCase{
            "GroupsAndBackslash", {"(%\\d)", "[\\1]\\\\", true}, "%1 von %2", "[%1]\\ von [%2]\\"},
        TextCase{"EmptyMatchesChangeNothing", {"x*", "-", true}, "abc", "abc"},
        TextCase{"NoMatch", {"zzz", "y"}, "abc", "abc"}));

TEST(ReplaceQuery, SaysWhyItCannotBeUsed) {
    EXPECT_EQ(ReplaceQueryError({}), "There is nothing to find.");
    EXPECT_TRUE(ReplaceQueryError({"(", "", true}).startsWith("This regular expression cannot"));
    // An unclosed "(" is an error only as a regular expression. As plain text it is an ordinary
    // character to find.
    EXPECT_TRUE(ReplaceQueryError({"(", ""}).isEmpty());
}

// Also the expected text after an undo, comment line included. "Dateien" is there to tell
// whole-word matches from partial ones.
const std::string German = Lines({
    "; Übersetzung",
    "[Main]",
    "Title=Datei-Titel",
    "Open=Datei \xC3\xB6"
    "ffnen",
    "Save=Datei speichern",
    "Files=Dateien",
});
// Windows-1252: no room for "ő".
const std::string French =
    Lines({"[Main]", "Title=Titre du fichier", "Open=Ouvrir fichier \xE9tranger"});

// Each test gets a new folder and Comparison. Table columns are 0 for labels, 1 for the reference,
// 2 for German and 3 for French, while IniList and Modified count files from 0, so column 2 is
// file 1.
class ReplaceInColumn : public ::testing::Test {
protected:
    // The files have to be on disk before LoadFiles opens them.
    void SetUp() override {
        folder.write("English.ini", Lines({"[Main]", "Title=File title", "Open=Open file",
                                           "Save=Save file", "Files=Files"}));
        folder.write("German.ini", German);
        folder.write("French.ini", French);
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }
    WorkingFolder folder;
    Comparison comparison;
};

TEST_F(ReplaceInColumn, ListsWritesAndUndoesAsOneStep) {
    // The hyphen ends a word, so "Datei-Titel" counts as a whole-word match.
    const ReplaceQuery query{"datei", "Akte", false, false, true};
    const std::vector<Replacement> found = comparison.Replacements(2, query);
    ASSERT_EQ(found.size(), 3u);  // whole words: not "Dateien"
    EXPECT_EQ(found[0].row, RowOf("Main.Title"));
    EXPECT_EQ(found[0].before, "Datei-Titel");
    EXPECT_EQ(found[0].after, "Akte-Titel");
    EXPECT_EQ(found[1].after, QString::fromUtf8("Akte öffnen"));
    EXPECT_TRUE(found[2].refusal.isEmpty());
    // The reference and the label column are never among them.
    EXPECT_TRUE(comparison.Replacements(1, {"file", "x"}).empty());
    EXPECT_TRUE(comparison.Replacements(0, {"Main", "x"}).empty());

    // Two of the three kept; one undo gives every byte back.
    const std::vector<EditResult> results = comparison.ApplyReplacements(2, {found[0], found[2]});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].status, EditResult::Status::Written);
    EXPECT_EQ(results[1].status, EditResult::Status::Written);
    EXPECT_EQ(comparison.IniList(1).ReadString("Main", "Title", ""), "Akte-Titel");
    // found[1] was not passed on, so Open keeps its old text although the preview listed it.
    EXPECT_EQ(comparison.IniList(1).ReadString("Main", "Open", ""),
              "Datei \xC3\xB6"
              "ffnen");
    EXPECT_TRUE(comparison.Modified(1));
    ASSERT_TRUE(comparison.Undo());
    EXPECT_EQ(comparison.IniList(1).Text(), German);
    EXPECT_EQ(comparison.Table().Cells(2, RowOf("Main.Save")), "Datei speichern");
    // Nothing is left to undo, which proves that both writes shared one step.
    EXPECT_FALSE(comparison.Undo());
}

TEST_F(ReplaceInColumn, RefusesWhatTheCodePageCannotHold) {
    const std::vector<Replacement> found =
        comparison.Replacements(3, {"fichier", QString::fromUtf8("fiőchier")});
    // Values that cannot be written are still listed, with the reason in refusal.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].refusal.startsWith("The text cannot be saved in French.ini:"))
        << found[0].refusal.toStdString();
    const std::vector<EditResult> results = comparison.ApplyReplacements(3, found);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].status, EditResult::Status::Refused);
    EXPECT_EQ(results[1].status, EditResult::Status::Refused);
    // A refused entry leaves the text byte for byte as loaded and the file unmodified.
    EXPECT_EQ(comparison.IniList(2).Text(), French);
    EXPECT_FALSE(comparison.Modified(2));
}

TEST_F(ReplaceInColumn, LeavesAValueChangedSinceThePreview) {
    const int title = RowOf("Main.Title");
    const std::vector<Replacement> found = comparison.Replacements(2, {"Titel", "Kopf"});
    ASSERT_EQ(found.size(), 1u);
    // The new value still contains "Titel", so the refusal below comes from the change since the
    // preview and not from a lost match.
    ASSERT_EQ(comparison.StringGrid1SetEditText(2, title, "Neuer Titel").status,
              EditResult::Status::Written);
    comparison.EndEditStep();
    const std::vector<EditResult> results = comparison.ApplyReplacements(2, found);
    EXPECT_EQ(results[0].status, EditResult::Status::Refused);
    EXPECT_EQ(results[0].message, Comparison::ChangedSincePreviewText());
    EXPECT_EQ(comparison.Table().Cells(2, title), "Neuer Titel");
}

TEST_F(ReplaceInColumn, OnlyTheRowsGiven) {
    // Without this list, Title and Open would match "datei" too.
    const std::vector<int> rows = {RowOf("Main.Save")};
    const std::vector<Replacement> found = comparison.Replacements(2, {"datei", "Akte"}, &rows);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].row, rows[0]);
}

}  // namespace
