// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// StringGrid's in-place editor: opening it on the current cell, reporting each change of its
// text, closing it, and the presses it keeps for itself.

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCharFormat>

#include "toolkit/StringGrid.h"
#include "toolkit/StringGridAccessible.h"

namespace toolkit {

void StringGrid::showEditor(bool selectAll) {
    if (!editorOpen_) openEditor(Cells(curCol_, curRow_), selectAll, false);
}

void StringGrid::hideEditor() { closeEditor(true); }

void StringGrid::openEditor(const QString& text, bool selectAll, bool reportIt) {
    if (!options_.testFlag(Editing) || !gridGeometry().hasCells() || editorOpen_) return;
    editorCol_ = curCol_;
    editorRow_ = curRow_;
    editorOpen_ = true;
    // An editor on a cell out of view (the view scrolled away from the current cell) would
    // take typing where the user cannot see it: the view first comes back to the cell.
    setTopRow(gridGeometry().topRowShowing(curRow_));
    setLeftCol(gridGeometry().leftColShowing(curCol_));
    editor_->setFont(font());
    editor_->setAccessibleName(CellHeaders(*this, editorCol_, editorRow_));
    // The editor reads in the direction of the text it opens with, as the cell did; an
    // empty one in the grid's.
    editor_->setLayoutDirection(text.isEmpty()         ? layoutDirection()
                                : text.isRightToLeft() ? Qt::RightToLeft
                                                       : Qt::LeftToRight);
    // Each change of the text, typed or set, is underlined anew.
    connect(editor_, &QLineEdit::textChanged, this, &StringGrid::UnderlineEditorText,
            Qt::UniqueConnection);
    editor_->setText(text);  // loaded by the grid: no report
    editorOpenText_ = text;
    editorReported_ = reportIt;
    if (selectAll)
        editor_->selectAll();
    else
        editor_->end(false);
    placeEditor();
    editor_->show();
    editor_->setFocus();
    // While the editor is open a press on the grid takes no keyboard from it: a press that is
    // refused leaves the editor as it was, and one that moves the cell gives the grid the focus.
    focusPolicyOutsideEditor_ = focusPolicy();
    setFocusPolicy(Qt::FocusPolicy(focusPolicyOutsideEditor_ & ~Qt::ClickFocus));
    if (reportIt) report(editorCol_, editorRow_, text);
}

void StringGrid::closeEditor(bool reportIt) {
    if (!editorOpen_) return;
    const int col = editorCol_, row = editorRow_;
    const QString text = editor_->text();
    const bool unchanged = !editorReported_ && text == editorOpenText_;
    editorOpen_ = false;
    editorCol_ = editorRow_ = -1;
    setFocusPolicy(focusPolicyOutsideEditor_);
    // Take the focus back before hiding, or Qt would hand it to the next widget.
    if (editor_->hasFocus() || window()->focusWidget() == editor_) setFocus();
    editor_->hide();
    updateCell(col, row);
    if (reportIt) report(col, row, text, unchanged);
}

void StringGrid::placeEditor() {
    if (!editorOpen_) return;
    const QRect r = CellRect(editorCol_, editorRow_);
    // Out of view the editor keeps the focus and goes on taking what is typed.
    editor_->setGeometry(
        r.isEmpty() ? QRect(-10000, -10000, ColWidths(editorCol_), DefaultRowHeight()) : r);
}

void StringGrid::editorEdited(const QString& text) {
    if (!editorOpen_) return;
    editorReported_ = true;
    report(editorCol_, editorRow_, text);
}

void StringGrid::report(int col, int row, const QString& text, bool unchanged) {
    // The model hears every report, changed or not, and repaints what it changes; a model of
    // plain texts keeps an unchanged text as it is.
    const CellWriteResult result =
        unchanged ? model_->keepCell(col, row, text) : model_->setCell(col, row, text);
    if (OnSetEditText) OnSetEditText(col, row, text, result);
}

bool StringGrid::editorPress(QEvent* e) {
    // Every event of the editor passes here: what an input method composes is kept in mind,
    // so that the underlines never come over it (our own event aside).
    if (e->type() == QEvent::InputMethod && !underlining_)
        editorPreedit_ = !static_cast<QInputMethodEvent*>(e)->preeditString().isEmpty();
    // A press inside the editor only moves its caret, the right button too: Qt's line edit
    // leaves the caret alone on a right press, and would pass the menu request to the grid.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::RightButton) return false;
        editor_->setCursorPosition(editor_->cursorPositionAt(m->position().toPoint()));
        return true;
    }
    if (e->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse;
    return false;
}

void StringGrid::UnderlineEditorText() {
    // Never over what an input method is composing: its own formats are shown then.
    if (editorPreedit_) return;
    std::vector<std::pair<int, int>> ranges;
    if (editorOpen_ && OnMisspeltRanges)
        ranges = OnMisspeltRanges(editorCol_, editorRow_, editor_->text());
    // The line edit keeps formats at the places they were given: the same places, the same.
    if (ranges == underlines_) return;
    underlines_ = std::move(ranges);
    // A line edit shows formats only as an input method gives them: an event with nothing
    // to compose or commit changes neither the text, nor the caret, nor the selection.
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(QColor(Qt::red));
    const int caret = editor_->cursorPosition();
    QList<QInputMethodEvent::Attribute> attributes;
    for (const auto& [start, length] : underlines_)
        attributes.append({QInputMethodEvent::TextFormat, start - caret, length, misspelt});
    QInputMethodEvent event(QString(), attributes);
    underlining_ = true;
    QCoreApplication::sendEvent(editor_, &event);
    underlining_ = false;
}

}  // namespace toolkit
