// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/ComparisonGridModel.h"

#include <QStringList>
#include <utility>

using namespace comparison;

namespace forms {

QString ComparisonGridModel::cellNote(int col, int row) const {
    QStringList notes = c_.CellFindings(col, row);
    if (QString recovered = c_.CellToolTip(col, row); !recovered.isEmpty()) notes.append(recovered);
    return notes.join(u'\n');
}

void ComparisonGridModel::setCell(int col, int row, const QString& text) {
    failure_ = nullptr;
    try {
        lastEdit_ = c_.StringGrid1SetEditText(col, row, text);
    } catch (...) {
        lastEdit_ = EditResult{};
        failure_ = std::current_exception();
        return;
    }
    if (lastEdit_.status == EditResult::Status::Written) cellChanged(col, row);
}

EditResult ComparisonGridModel::takeLastEdit() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return lastEdit_;
}

void ComparisonGridModel::setRowCount(int rows) {
    c_.Table.SetRowCount(rows);
    changed();
}

void ComparisonGridModel::setColCount(int cols) {
    c_.Table.SetColCount(cols);
    changed();
}

void ComparisonGridModel::moveColumn(int from, int to) {
    if (c_.MoveColumn(from, to)) changed();
}

void ComparisonGridModel::cellChanged(int col, int row) const {
    // With two languages the last column's mark compares it with the cell to its left: one
    // notice from the cell to the last column.
    changed(col, row, c_.Table.ColCount() - 1);
}

}  // namespace forms
