// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/RowSubsetModel.h"

#include <algorithm>
#include <cstddef>

namespace toolkit {

// Translates row numbers between a grid and a source model: sourceRow turns a shown row into a
// source row for reads and writes, and rowOf turns the source's change notices back. Columns pass
// unchanged. Both directions rest on the list given to setRows, and the searches need it
// ascending.
RowSubsetModel::RowSubsetModel(GridModel& source) : source_(source) {
    handler_ = source_.addChangeHandler([this](int col, int row, int lastCol) {
        if (col < 0 || row < 0) {
            changed();
            return;
        }
        // A change of a row not shown shows nothing.
        if (const int shown = rowOf(row); shown >= 0) changed(col, shown, lastCol);
    });
}

// The handler captures this model, so it must go first; the source has to outlive this object.
RowSubsetModel::~RowSubsetModel() { source_.removeChangeHandler(handler_); }

void RowSubsetModel::setRows(std::vector<int> rows) {
    rows_ = std::move(rows);
    changed();
}

int RowSubsetModel::sourceRow(int row) const {
    if (row == 0) return 0;
    // The size itself is a valid row, since the header shifts the list by one.
    if (row < 0 || row > static_cast<int>(rows_.size())) return -1;
    return rows_[static_cast<std::size_t>(row - 1)];
}

int RowSubsetModel::rowOf(int sourceRow) const {
    if (sourceRow == 0) return 0;
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), sourceRow);
    // With rows 3, 7, 9, source row 7 gives 2, while 5 stops at 7 and gives -1.
    return at != rows_.end() && *at == sourceRow ? static_cast<int>(at - rows_.begin()) + 1 : -1;
}

int RowSubsetModel::rowNear(int sourceRow) const {
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), sourceRow);
    // With rows 3, 7, 9, source row 5 gives 2 and 10 is capped to 3; an empty list gives 0, the
    // header.
    return static_cast<int>(
        std::min(at - rows_.begin() + 1, static_cast<std::ptrdiff_t>(rows_.size())));
}

QString RowSubsetModel::cell(int col, int row) const {
    const int source = sourceRow(row);
    return source < 0 ? QString() : source_.cell(col, source);
}

CellWriteResult RowSubsetModel::setCell(int col, int row, const QString& text) {
    const int source = sourceRow(row);
    if (source < 0) return {false, {}, {}};
    return source_.setCell(col, source, text);
}

CellWriteResult RowSubsetModel::keepCell(int col, int row, const QString& text) {
    const int source = sourceRow(row);
    if (source < 0) return {false, {}, {}};
    return source_.keepCell(col, source, text);
}

QString RowSubsetModel::cellNote(int col, int row) const {
    const int source = sourceRow(row);
    return source < 0 ? QString() : source_.cellNote(col, source);
}

}  // namespace toolkit
