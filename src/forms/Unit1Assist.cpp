// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's keys that hand the translator a text: Ctrl+B the reference's, as if
// typed into the cell's editor.

#include <QLineEdit>

#include "forms/Unit1.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

bool TForm1::AssistKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int col = StringGrid1->Col(), row = StringGrid1->Row();
    if (key == Qt::Key_B && mods == Qt::ControlModifier) {
        PutIntoCell(comparison_.ReferenceTextOf(col, row));
        return true;
    }
    return false;
}

void TForm1::PutIntoCell(const std::optional<QString>& text) {
    if (!text) return;
    const int col = StringGrid1->Col(), row = StringGrid1->Row();
    // Refused before the editor opens: the reason is shown and nothing is written.
    if (const std::optional<EditResult> refusal = comparison_.EditRefusal(col, row, *text)) {
        explainRefusal(refusal->message);
        return;
    }
    // Its own step of undo, even in an editor holding typed text.
    comparison_.EndEditStep();
    StringGrid1->showEditor(true);
    QLineEdit* editor = StringGrid1->InplaceEditor();
    if (!StringGrid1->EditorMode() || StringGrid1->EditorCol() != col ||
        StringGrid1->EditorRow() != row)
        return;
    // As typed: through the editor's validator and its report, the one path of an edit.
    editor->selectAll();
    editor->insert(*text);
    editor->setSelection(0, static_cast<int>(editor->text().size()));
}

}  // namespace forms
