// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's keys that hand the translator a text, as if typed into the cell's
// editor: Ctrl+B the reference's, Alt+1 ... Alt+9 another language file's, Ctrl+1 ... Ctrl+5
// a suggestion's; and F6, the detail pane below the grid, which follows the current cell.

#include <QCoreApplication>
#include <QLineEdit>

#include "forms/Unit1.h"
#include "toolkit/DetailPane.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

bool TForm1::AssistKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // With the filter on, the grid's rows are not the table's.
    const int col = StringGrid1->Col(), row = TableRow(StringGrid1->Row());
    if (key == Qt::Key_B && mods == Qt::ControlModifier) {
        PutIntoCell(comparison_.ReferenceTextOf(col, row));
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_5 && mods == Qt::ControlModifier) {
        PutIntoCell(comparison_.SuggestionTextOf(col, row, key - Qt::Key_0));
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && mods == Qt::AltModifier) {
        const int number = key - Qt::Key_0;
        const std::optional<QString> text = comparison_.OtherTranslationOf(col, row, number);
        // A file without a value for the entry: said, never a silent key.
        if (!text) {
            for (const OtherTranslation& other : comparison_.OtherTranslations(col, row))
                if (other.number == number)
                    explainRefusal(
                        QCoreApplication::translate("Window", "%1 has no value for this entry.")
                            .arg(other.file));
            return true;
        }
        PutIntoCell(text);
        return true;
    }
    if (key == Qt::Key_F6 && mods == Qt::NoModifier) {
        DetailPane1->setVisible(!DetailPane1->isVisible());
        ShowDetails();
        return true;
    }
    return false;
}

void TForm1::PutIntoCell(const std::optional<QString>& text) {
    if (!text) return;
    const int col = StringGrid1->Col(), gridRow = StringGrid1->Row();
    // Refused before the editor opens: the reason is shown and nothing is written.
    if (const std::optional<EditResult> refusal =
            comparison_.EditRefusal(col, TableRow(gridRow), *text)) {
        explainRefusal(refusal->message);
        return;
    }
    // Its own step of undo, even in an editor holding typed text.
    comparison_.EndEditStep();
    StringGrid1->showEditor(true);
    QLineEdit* editor = StringGrid1->InplaceEditor();
    if (!StringGrid1->EditorMode() || StringGrid1->EditorCol() != col ||
        StringGrid1->EditorRow() != gridRow)
        return;
    // As typed: through the editor's validator and its report, the one path of an edit.
    editor->selectAll();
    editor->insert(*text);
    editor->setSelection(0, static_cast<int>(editor->text().size()));
}

namespace {

// A stale cell's change, read the same on screen and aloud: the words as git's word diff marks
// them ("[-removed-]{+added+}"), then the text the translation was made for.
QString ReferenceChangeText(const ReferenceChange& change) {
    QString before;
    if (!change.before)
        before = QCoreApplication::translate("DetailPane", "Before: no such entry");
    else if (change.before->isEmpty())
        before = QCoreApplication::translate("DetailPane", "Before: empty");
    else
        before = QCoreApplication::translate("DetailPane", "Before: %1").arg(*change.before);
    return change.words + u'\n' + before;
}

}  // namespace

void TForm1::ShowDetails() {
    // Hidden, the pane costs nothing: nothing is gathered for it.
    if (!DetailPane1->isVisible()) return;
    const CellDetails details =
        comparison_.DetailsOf(StringGrid1->Col(), TableRow(StringGrid1->Row()));
    std::vector<DetailPane::Part> parts = {
        {QCoreApplication::translate("DetailPane", "Key"), details.key},
        {QCoreApplication::translate("DetailPane", "Reference"), details.reference},
        {QCoreApplication::translate("DetailPane", "Comments"), details.comments.join(u'\n')},
        {QCoreApplication::translate("DetailPane", "Reference changed"),
         details.change ? ReferenceChangeText(*details.change) : QString()},
        {QCoreApplication::translate("DetailPane", "Findings"), details.findings.join(u'\n')},
    };
    for (const OtherTranslation& other : details.others)
        parts.push_back({other.number <= 9 ? QCoreApplication::translate("DetailPane", "Alt+%1: %2")
                                                 .arg(other.number)
                                                 .arg(other.file)
                                           : other.file,
                         other.text});
    for (const Suggestion& suggestion : details.suggestions)
        parts.push_back({QCoreApplication::translate("DetailPane", "Ctrl+%1: %2% alike")
                             .arg(suggestion.number)
                             .arg(suggestion.score),
                         suggestion.reference + u'\n' + suggestion.translation});
    DetailPane1->setParts(parts);
}

void TForm1::StartIndexingSuggestions() {
    // The texts too are gathered off the GUI thread: a look-up per row.
    suggestionRun_.Start([this] { return comparison_.SuggestionInputOf(); },
                         comparison_.ReferenceCodec(),
                         [this](std::shared_ptr<const SuggestionIndex> index) {
                             comparison_.TakeSuggestionIndex(std::move(index));
                             suggestionsIndexed_ = true;
                             ShowDetails();
                         });
}

void TForm1::StartReadingOtherFiles() {
    otherFiles_.Start(comparison_.OtherFilesRequestOf(),
                      [this](std::vector<OtherLanguageFile> files) {
                          comparison_.TakeOtherFiles(std::move(files));
                          otherFilesRead_ = true;
                          ShowDetails();
                      });
}

}  // namespace forms
