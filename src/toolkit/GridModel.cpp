// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/GridModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace toolkit {

// Keeps the list of change listeners and a table of texts that reports its changes to them. A
// write, resize or column move first updates the stored rows and then calls changed(), which runs
// each handler in the order of its id; a call that alters nothing returns before that. Rows are
// stored only as far as they were written, so a stored row may be shorter than the column count,
// and reading past its end gives empty text.
int GridModel::addChangeHandler(ChangeHandler handler) {
    const int id = nextHandlerId_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

void GridModel::removeChangeHandler(int id) { handlers_.erase(id); }

void GridModel::changed(int col, int row, int lastCol) const {
    lastCol = std::max(col, lastCol);
    // Called for every appended row while a table loads: no copies here. A handler may
    // remove itself, not others.
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        // Taken before the call, because a handler that removes itself erases the map node that it
        // points to.
        const auto next = std::next(it);
        it->second(col, row, lastCol);
        it = next;
    }
}

StringGridData::StringGridData(int cols, int rows)
    : cols_(std::max(0, cols)), rows_(static_cast<size_t>(std::max(0, rows))) {}

int StringGridData::rowCount() const { return static_cast<int>(rows_.size()); }

int StringGridData::colCount() const { return cols_; }

QString StringGridData::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0) return {};
    const auto& cells = rows_[static_cast<size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(col)] : QString();
}

CellWriteResult StringGridData::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= cols_) return {};
    auto& cells = rows_[static_cast<size_t>(row)];
    if (col >= static_cast<int>(cells.size())) {
        // Empty text past the stored end already reads as empty, so the row stays short and nobody
        // is told.
        if (text.isEmpty()) return {};
        // Writing column 3 of a row that holds one cell grows it to four, with columns 1 and 2
        // empty.
        cells.resize(static_cast<size_t>(col) + 1);
    }
    if (cells[static_cast<size_t>(col)] == text) return {};
    cells[static_cast<size_t>(col)] = text;
    changed(col, row);
    return {};
}

void StringGridData::setRowCount(int rows) {
    rows = std::max(0, rows);
    if (rows == rowCount()) return;
    rows_.resize(static_cast<size_t>(rows));
    changed();
}

void StringGridData::setColCount(int cols) {
    cols = std::max(0, cols);
    if (cols == cols_) return;
    if (cols < cols_) {
        // Cut the stored texts too, or widening the table later would bring them back.
        for (auto& cells : rows_)
            if (static_cast<int>(cells.size()) > cols) cells.resize(static_cast<size_t>(cols));
    }
    cols_ = cols;
    changed();
}

void StringGridData::moveColumn(int from, int to) {
    if (from < 0 || from >= cols_ || to < 0 || to >= cols_ || from == to) return;
    const size_t lo = static_cast<size_t>(std::min(from, to));
    const size_t hi = static_cast<size_t>(std::max(from, to));
    for (auto& cells : rows_) {
        // A row that ends before both columns has only empty cells there, so the move leaves it as
        // it is.
        if (cells.size() <= lo) continue;
        if (cells.size() <= hi) cells.resize(hi + 1);
        // Moving 1 to 3 turns A B C D into A C D B; moving 3 to 1 turns it into A D B C.
        if (from < to)
            std::rotate(cells.begin() + lo, cells.begin() + lo + 1, cells.begin() + hi + 1);
        else
            std::rotate(cells.begin() + lo, cells.begin() + hi, cells.begin() + hi + 1);
    }
    changed();
}

}  // namespace toolkit
