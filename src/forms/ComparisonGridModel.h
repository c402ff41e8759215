// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "comparison/Comparison.h"
#include "toolkit/GridModel.h"

namespace forms {

// The comparison's cell table as the grid's model. The grid hands it the editor's text at
// every report, changed or not; it makes that edit through Comparison::StringGrid1SetEditText
// (checked and stored once there) and gives back what became of it, which the grid hands to
// the window's OnSetEditText handler. A stored edit is one change notice: the cell and the
// last column's mark, which may follow it, repainted together.
class ComparisonGridModel final : public toolkit::GridModel {
public:
    explicit ComparisonGridModel(comparison::Comparison& comparison) : c_(comparison) {}

    int rowCount() const override { return c_.Table().RowCount(); }
    int colCount() const override { return c_.Table().ColCount(); }
    QString cell(int col, int row) const override { return c_.Table().Cells(col, row); }
    // The code page of the file a column shows and its counts: "German.ini: Windows-1251,
    // detected. 12 missing, 3 stale, 2 to check".
    QString headerToolTip(int col) const override { return c_.ColumnHeaderText(col); }
    // Why a language cell needs work, in langcheck's words, and a recovered edit that was
    // not applied.
    QString cellNote(int col, int row) const override;

    // An edit of the cell: text the cell's file cannot take, or a row without an entry,
    // leaves the cell as it was. Errors leave as exceptions.
    comparison::EditResult edit(int col, int row, const QString& text, bool kept = false);
    // edit, for the grid: it runs inside the grid's event handling, where no exception may
    // pass, so a failure comes back in the result; a refusal says why (not for emptying a
    // row without an entry, which asked to store nothing).
    toolkit::CellWriteResult setCell(int col, int row, const QString& text) override;
    // The closing report of an editor left as it opened: Comparison::StringGrid1KeepEditText.
    toolkit::CellWriteResult keepCell(int col, int row, const QString& text) override;

    void setRowCount(int rows) override;
    void setColCount(int cols) override;
    void moveColumn(int from, int to) override;

    // A cell's text changed (an edit, undo, redo): one notice, which repaints it and the last
    // column's mark in one go.
    void cellChanged(int col, int row) const;
    // The whole table changed (loaded, recovered).
    void reset() const { changed(); }

private:
    toolkit::CellWriteResult write(int col, int row, const QString& text, bool kept);

    comparison::Comparison& c_;
};

}  // namespace forms
