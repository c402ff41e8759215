// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Row labels, the selection rule, and edits reaching the documents.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <QStringList>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/RowLabel.h"

using namespace langfile;

using namespace comparison;

namespace {

struct SplitCase {
    const char* label;
    QStringList pieces;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.label << '"'; }

class SplitRowLabelCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRowLabelCases, GivesThePieces) {
    EXPECT_EQ(SplitRowLabel(QString::fromUtf8(GetParam().label)), GetParam().pieces)
        << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SplitRowLabelCases,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"Main.File.Open", {"Main", "File", "Open"}},
                      SplitCase{"[Main]", {"[Main]"}}, SplitCase{"[a.b]", {"[a", "b]"}},
                      // Empty pieces dropped: leading, doubled and trailing dots.
                      SplitCase{".a..b.", {"a", "b"}}, SplitCase{"...", {}},
                      // Blanks after a dot skipped, blanks before a dot kept.
                      SplitCase{"a . b", {"a ", "b"}}, SplitCase{"   ", {}},
                      SplitCase{" \r\n a", {"a"}},
                      // CR and LF end a piece like a dot.
                      SplitCase{"a\r\nb.c", {"a", "b", "c"}},
                      // Quotes group, keep their quote characters, and only the same quote
                      // closes; anywhere in a piece.
                      SplitCase{"'a.b'.c", {"'a.b'", "c"}},
                      SplitCase{"x\"a. 'b\".c", {"x\"a. 'b\"", "c"}},
                      SplitCase{"it's.key", {"it's.key"}}, SplitCase{"a.it's", {"a", "it's"}},
                      SplitCase{"\"a\r\nb\".c", {"\"a\r\nb\"", "c"}},
                      // A tab is no blank here.
                      SplitCase{"a.\tb", {"a", "\tb"}}));

TEST(EditTarget, JoinsTheKeyPiecesWithDots) {
    EXPECT_EQ(EditTargetOfLabel("Main.File.Open"), (EditTarget{"Main", "File.Open"}));
    EXPECT_EQ(EditTargetOfLabel("a..b. c"), (EditTarget{"a", "b.c"}));
    EXPECT_EQ(EditTargetOfLabel("[Main]"), EditTarget{});
    EXPECT_EQ(EditTargetOfLabel(""), EditTarget{});
}

// Sections and keys whose labels do not give them back.
const std::string English = Lines({
    "[Main]",
    "Title=Title",
    "File.Open=Open",
    "[a.b]",
    "c=C",
    "[Menu]",
    "x. y=XY",
    "'q=Q",
    "[]",
    "k=K",
});

class EditFixture : public ::testing::Test {
protected:
    void Load(bool twoLanguages) {
        folder.write("English.ini", English);
        folder.write("German.ini", Lines({"[Main]", "Title=Titel"}));
        // Windows-1252, for the codec refusal.
        folder.write("French.ini", Lines({"[Main]", "Title=Titr\xE9"}));
        comparison.LoadFiles(
            {.firstLanguage = "German.ini", .secondLanguage = twoLanguages ? "French.ini" : ""});
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }
    std::string Value(int file, const char* section, const char* key) const {
        return comparison.IniList(static_cast<std::size_t>(file))
            .ReadString(section, key, "<none>");
    }

    WorkingFolder folder;
    Comparison comparison;
};

struct SelectCase {
    const char* label;
    bool canSelect;
    const char* section;
    const char* key;
};

void PrintTo(const SelectCase& c, std::ostream* os) { *os << '"' << c.label << '"'; }

class SelectCellCases : public EditFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectCellCases, AllowsOnlyRowsWhoseLabelGivesTwoPieces) {
    Load(false);
    const SelectCase& c = GetParam();
    // A target left over from another row must not survive a refusal.
    comparison.TakeEditTarget(RowOf("Main.Title"));
    ASSERT_EQ(comparison.CurKey(), "Title");
    const int row = c.label[0] ? RowOf(c.label) : 1;
    EXPECT_EQ(comparison.StringGrid1SelectCell(2, row), c.canSelect);
    EXPECT_EQ(comparison.CurSection(), QString::fromUtf8(c.section));
    EXPECT_EQ(comparison.CurKey(), QString::fromUtf8(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectCellCases,
    ::testing::Values(SelectCase{"", false, "", ""}, SelectCase{"[Main]", false, "", ""},
                      SelectCase{"Main.Title", true, "Main", "Title"},
                      SelectCase{"Main.File.Open", true, "Main", "File.Open"},
                      // A section row with a dot is selectable.
                      SelectCase{"[a.b]", true, "[a", "b]"}, SelectCase{"a.b.c", true, "a", "b.c"},
                      SelectCase{"Menu.x. y", true, "Menu", "x.y"},
                      SelectCase{"Menu.'q", true, "Menu", "'q"}, SelectCase{".k", false, "", ""}));

// Every edit reaches the row's own entry, whatever its label splits into, and changes no
// other entry.
struct EntryEditCase {
    const char* label;
    const char* section;
    const char* key;
};

void PrintTo(const EntryEditCase& c, std::ostream* os) { *os << c.label; }

class EditOwnEntryCases : public EditFixture,
                          public ::testing::WithParamInterface<EntryEditCase> {};

TEST_P(EditOwnEntryCases, WritesTheRowsEntryUnchanged) {
    Load(false);
    const EntryEditCase& c = GetParam();
    const int row = RowOf(c.label);
    const QString text = QStringLiteral("  new = value  ");
    const EditResult result = comparison.StringGrid1SetEditText(2, row, text);
    EXPECT_EQ(result.status, EditResult::Status::Written) << result.message.toStdString();
    EXPECT_EQ(Value(1, c.section, c.key), "  new = value  ");
    EXPECT_EQ(comparison.Table().Cells(2, row), text);
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true}));
    // The split target is kept as the edit target, but no entry is made for it.
    const EditTarget split = EditTargetOfLabel(QString::fromUtf8(c.label));
    EXPECT_EQ(comparison.CurSection(), split.section);
    EXPECT_EQ(comparison.CurKey(), split.key);
    if (split.section.toStdString() != c.section || split.key.toStdString() != c.key) {
        EXPECT_EQ(Value(1, split.section.toUtf8().constData(), split.key.toUtf8().constData()),
                  "<none>");
    }
    // The reference stays as read.
    EXPECT_EQ(Value(0, "Main", "Title"), "Title");
}

INSTANTIATE_TEST_SUITE_P(Rows, EditOwnEntryCases,
                         ::testing::Values(EntryEditCase{"Main.Title", "Main", "Title"},
                                           EntryEditCase{"Main.File.Open", "Main", "File.Open"},
                                           EntryEditCase{"a.b.c", "a.b", "c"},
                                           EntryEditCase{"Menu.x. y", "Menu", "x. y"},
                                           EntryEditCase{"Menu.'q", "Menu", "'q"},
                                           EntryEditCase{".k", "", "k"}));

TEST_F(EditFixture, ReportsForAnotherRowGoToThatRowsEntry) {
    Load(false);
    ASSERT_TRUE(comparison.StringGrid1SelectCell(2, RowOf("Main.File.Open")));
    // The last report of the row that was left arrives after the move.
    comparison.StringGrid1SetEditText(2, RowOf("Main.Title"), "Neu");
    EXPECT_EQ(Value(1, "Main", "Title"), "Neu");
    EXPECT_EQ(Value(1, "Main", "File.Open"), "<none>");
    EXPECT_EQ(comparison.CurKey(), "Title");
    // An empty text keeps the entry with an empty value.
    comparison.StringGrid1SetEditText(2, RowOf("Main.Title"), "");
    EXPECT_EQ(Value(1, "Main", "Title"), "");
}

TEST_F(EditFixture, RowsWithoutAnEntryAndFixedColumnsReachNoDocument) {
    Load(true);
    struct Cell {
        int col;
        int row;
        EditResult::Status status;
    };
    const Cell cells[] = {
        {2, 1, EditResult::Status::NoEntry},
        {2, RowOf("[Main]"), EditResult::Status::NoEntry},
        // Selectable, splits into two pieces, and still names no entry.
        {3, RowOf("[a.b]"), EditResult::Status::NoEntry},
        {1, RowOf("Main.Title"), EditResult::Status::NotEditable},
        {0, RowOf("Main.Title"), EditResult::Status::NotEditable},
        {2, 0, EditResult::Status::NotEditable},
        {4, RowOf("Main.Title"), EditResult::Status::NotEditable},
    };
    for (const Cell& cell : cells) {
        const QString before = comparison.Table().Cells(cell.col, cell.row);
        const EditResult result = comparison.StringGrid1SetEditText(cell.col, cell.row, "x");
        EXPECT_EQ(result.status, cell.status) << cell.col << "," << cell.row;
        EXPECT_EQ(result.message, cell.status == EditResult::Status::NoEntry
                                      ? Comparison::NoEntryText()
                                      : QString());
        EXPECT_EQ(comparison.Table().Cells(cell.col, cell.row), before);
        EXPECT_FALSE(comparison.CanEditCell(cell.col, cell.row));
    }
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(comparison.HasUnsavedChanges());
    EXPECT_EQ(comparison.IniList(1).ReadSections(), std::vector<std::string>{"Main"});
    EXPECT_EQ(comparison.IniList(2).ReadSections(), std::vector<std::string>{"Main"});
    EXPECT_EQ(Value(0, "Main", "Title"), "Title");
}

TEST_F(EditFixture, MovedColumnsKeepTheirFiles) {
    Load(true);
    const int row = RowOf("Main.Title");
    EXPECT_FALSE(comparison.MoveColumn(1, 3));  // the reference column is fixed
    EXPECT_FALSE(comparison.MoveColumn(3, 1));
    ASSERT_TRUE(comparison.MoveColumn(3, 2));
    EXPECT_EQ(comparison.Table().Cells(2, 0), "French.ini");
    EXPECT_EQ(comparison.Table().Cells(3, 0), "German.ini");
    EXPECT_EQ(comparison.Table().Cells(2, row), QString::fromUtf8("Titré"));
    EXPECT_EQ(comparison.FileOfColumn(2), 2);

    EXPECT_FALSE(comparison.HasUnsavedChanges());
    comparison.StringGrid1SetEditText(2, row, QString::fromUtf8("Titre"));
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(comparison.HasUnsavedChanges());
    EXPECT_EQ(Value(2, "Main", "Title"), "Titre");
    EXPECT_EQ(Value(1, "Main", "Title"), "Titel");

    // Back again, and an edit of the German column lands in German.ini.
    ASSERT_TRUE(comparison.MoveColumn(2, 3));
    comparison.StringGrid1SetEditText(2, row, "Kopf");
    EXPECT_EQ(Value(1, "Main", "Title"), "Kopf");
    EXPECT_EQ(comparison.Table().Cells(3, row), "Titre");
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true, true}));
}

TEST_F(EditFixture, EncodesEachEditWithItsFilesCodec) {
    Load(true);
    const int row = RowOf("Main.Title");
    EXPECT_EQ(comparison.StringGrid1SetEditText(3, row, QString::fromUtf8("Été €")).status,
              EditResult::Status::Written);
    EXPECT_EQ(Value(2, "Main", "Title"), "\xC9t\xE9 \x80");
    comparison.StringGrid1SetEditText(2, row, QString::fromUtf8("Größe"));
    EXPECT_EQ(Value(1, "Main", "Title"),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
}

TEST_F(EditFixture, RefusesTextTheFileCannotHold) {
    Load(true);
    const int row = RowOf("Main.Title");
    struct Refusal {
        int col;
        QString text;
        QString message;
    };
    const Refusal refusals[] = {
        {3, QString::fromUtf8("Titre 标题"),
         QString::fromUtf8("The text cannot be saved in French.ini: its encoding (Windows-1252) "
                           "has no character for “标”.")},
        {3, QString::fromUtf8("a😀"),
         QString::fromUtf8("The text cannot be saved in French.ini: its encoding (Windows-1252) "
                           "has no character for “😀”.")},
        // A line break would come back from the file as a line of its own.
        {2, QStringLiteral("a\r\n[Other]"),
         QStringLiteral("The text cannot be saved in German.ini: a value cannot hold a line "
                        "break.")},
        {2, QStringLiteral("a\nb"),
         QStringLiteral("The text cannot be saved in German.ini: a value cannot hold a line "
                        "break.")},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(comparison.CheckEditText(refusal.col, row, refusal.text), refusal.message);
        const EditResult result = comparison.StringGrid1SetEditText(refusal.col, row, refusal.text);
        EXPECT_EQ(result.status, EditResult::Status::Refused);
        EXPECT_EQ(result.message, refusal.message);
    }
    EXPECT_EQ(comparison.CheckEditText(3, row, QString::fromUtf8("Été")), "");
    EXPECT_EQ(comparison.Table().Cells(3, row), QString::fromUtf8("Titré"));
    EXPECT_EQ(comparison.Table().Cells(2, row), "Titel");
    EXPECT_EQ(Value(2, "Main", "Title"), "Titr\xE9");
    EXPECT_EQ(Value(1, "Main", "Title"), "Titel");
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(comparison.HasUnsavedChanges());
    // Nothing was stored, so there is nothing to take back.
    comparison.EndEditStep();
    EXPECT_FALSE(comparison.Undo().has_value());
}

// The cell editor's question (EditRefusal) and the edit itself give the same answer for every
// cell and text: what the editor lets through is written, what it refuses changes nothing.
TEST_F(EditFixture, TheEditorsQuestionAndTheEditAgree) {
    Load(true);
    const int title = RowOf("Main.Title");
    const int cols[] = {0, 1, 2, 3, 4};
    const int rows[] = {0, 1, RowOf("[Main]"), RowOf("[a.b]"), title, RowOf("Main.File.Open")};
    const QString texts[] = {"", "Neu", QString::fromUtf8("标"), "a\nb", "a\rb"};
    for (const int col : cols)
        for (const int row : rows)
            for (const QString& text : texts) {
                const std::optional<EditResult> refusal = comparison.EditRefusal(col, row, text);
                const QString cellBefore = comparison.Table().Cells(col, row);
                const std::vector<bool> modifiedBefore = comparison.Modified();
                const EditResult result = comparison.StringGrid1SetEditText(col, row, text);
                SCOPED_TRACE(testing::Message() << col << "," << row << " " << text.toStdString());
                if (refusal) {
                    EXPECT_EQ(result.status, refusal->status);
                    EXPECT_EQ(result.message, refusal->message);
                    EXPECT_EQ(comparison.Table().Cells(col, row), cellBefore);
                    EXPECT_EQ(comparison.Modified(), modifiedBefore);
                } else {
                    EXPECT_EQ(result.status, EditResult::Status::Written);
                    EXPECT_EQ(comparison.Table().Cells(col, row), text);
                }
            }
    // Only the two language columns of entry rows took text; the reference never did.
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Value(0, "Main", "Title"), "Title");
}

// The editor asks before a key lands and the edit asks again after it: the same text of the
// same file is checked once. An answer is kept only with all it depends on, so a moved column
// or another code page is checked afresh, and refusals stay exact.
TEST_F(EditFixture, TheSameTextOfTheSameFileIsCheckedOnce) {
    Load(true);
    ASSERT_EQ(comparison.Codec(1).codec, TextCodec::Utf8);
    ASSERT_EQ(comparison.Codec(2).codec, TextCodec::Windows1252);
    const int title = RowOf("Main.Title");
    const QString han = QString::fromUtf8("标");
    const QString french = QString::fromUtf8(
        "The text cannot be saved in French.ini: its encoding (Windows-1252) has no character "
        "for “标”.");
    const std::uint64_t start = comparison.TextChecks();
    auto checks = [&] { return comparison.TextChecks() - start; };

    EXPECT_FALSE(comparison.EditRefusal(2, title, han));
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, title, han).status, EditResult::Status::Written);
    EXPECT_EQ(checks(), 1u);
    // The same text in French's column.
    EXPECT_EQ(comparison.EditRefusal(3, title, han)->message, french);
    EXPECT_EQ(comparison.StringGrid1SetEditText(3, title, han).message, french);
    EXPECT_EQ(checks(), 2u);
    // The columns swapped: column 2 shows French now, column 3 German.
    ASSERT_TRUE(comparison.MoveColumn(3, 2));
    EXPECT_EQ(comparison.EditRefusal(2, title, han)->message, french);
    EXPECT_EQ(checks(), 2u);
    EXPECT_FALSE(comparison.EditRefusal(3, title, han));
    EXPECT_EQ(checks(), 3u);
    // Rows without an entry and the reference's column check no text.
    EXPECT_EQ(comparison.EditRefusal(2, RowOf("[Main]"), han)->status, EditResult::Status::NoEntry);
    EXPECT_EQ(comparison.EditRefusal(1, title, han)->status, EditResult::Status::NotEditable);
    EXPECT_EQ(checks(), 3u);
    EXPECT_EQ(comparison.Table().Cells(3, title), han);
    EXPECT_EQ(Value(1, "Main", "Title"), "标");
    // Another code page for German (loaded again, in Windows-1252): the same text is checked
    // again, and refused.
    folder.write("German.ini", Lines({"[Main]", "Title=Titel \xE9"}));
    langfile::EncodingChoice windows1252;
    windows1252.Add("German.ini=cp1252");
    comparison.LoadFiles(
        {.firstLanguage = "German.ini", .secondLanguage = "French.ini", .encodings = windows1252});
    ASSERT_EQ(comparison.Codec(1).codec, TextCodec::Windows1252);
    const std::optional<EditResult> german = comparison.EditRefusal(2, title, han);
    ASSERT_TRUE(german);
    EXPECT_TRUE(german->message.startsWith("The text cannot be saved in German.ini:"));
    EXPECT_EQ(checks(), 4u);
}

// One edit is one step: stored in the cell and the document, the flag set, the cell's
// findings checked again at once, and undo takes it all back.
TEST_F(EditFixture, AWrittenEditIsStoredCheckedAndUndoneAsOne) {
    Load(false);
    const int title = RowOf("Main.Title");
    ASSERT_TRUE(comparison.CellFindings(2, title).isEmpty());
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, title, "Titel %d").status,
              EditResult::Status::Written);
    EXPECT_EQ(comparison.Table().Cells(2, title), "Titel %d");
    EXPECT_EQ(Value(1, "Main", "Title"), "Titel %d");
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true}));
    // The reference has no placeholder: the typed one is found without another load.
    EXPECT_FALSE(comparison.CellFindings(2, title).isEmpty());

    comparison.EndEditStep();
    ASSERT_TRUE(comparison.Undo().has_value());
    EXPECT_EQ(comparison.Table().Cells(2, title), "Titel");
    EXPECT_EQ(Value(1, "Main", "Title"), "Titel");
}

}  // namespace
