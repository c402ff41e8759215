// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/ComparisonGridModel.h"

#include <QStringList>

using namespace comparison;

namespace forms {

QString ComparisonGridModel::cellNote(int col, int row) const {
    QStringList notes = c_.CellFindings(col, row);
    if (QString recovered = c_.CellToolTip(col, row); !recovered.isEmpty()) notes.append(recovered);
    return notes.join(u'\n');
}

EditResult ComparisonGridModel::edit(int col, int row, const QString& text, bool kept) {
    EditResult result = kept ? c_.StringGrid1KeepEditText(col, row, text)
                             : c_.StringGrid1SetEditText(col, row, text);
    if (result.status == EditResult::Status::Written) cellChanged(col, row);
    return result;
}

toolkit::CellWriteResult ComparisonGridModel::setCell(int col, int row, const QString& text) {
    return write(col, row, text, false);
}

toolkit::CellWriteResult ComparisonGridModel::keepCell(int col, int row, const QString& text) {
    return write(col, row, text, true);
}

toolkit::CellWriteResult ComparisonGridModel::write(int col, int row, const QString& text,
                                                    bool kept) {
    try {
        const EditResult result = edit(col, row, text, kept);
        if (result.status == EditResult::Status::Written) return {};
        const bool say = result.status == EditResult::Status::Refused ||
                         (result.status == EditResult::Status::NoEntry && !text.isEmpty());
        return {false, say ? result.message : QString(), nullptr};
    } catch (...) {
        return {false, {}, std::current_exception()};
    }
}

// The comparison's table takes its shape from its files only.
void ComparisonGridModel::setRowCount(int /*rows*/) {}

void ComparisonGridModel::setColCount(int /*cols*/) {}

void ComparisonGridModel::moveColumn(int from, int to) {
    if (c_.MoveColumn(from, to)) changed();
}

void ComparisonGridModel::cellChanged(int col, int row) const {
    // With two languages the last column's mark compares it with the cell to its left: one
    // notice from the cell to the last column.
    changed(col, row, c_.Table().ColCount() - 1);
}

}  // namespace forms
