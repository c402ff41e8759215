// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "toolkit/GridModel.h"

namespace toolkit {

// Some rows of another model, for a grid that shows only those: row 0 (the header) is the
// source's row 0, row i + 1 the source's row rows[i]. Cells, edits, notes and column moves go
// through to the source's own rows; its change notices come back in this model's rows.
class RowSubsetModel final : public GridModel {
public:
    explicit RowSubsetModel(GridModel& source);
    ~RowSubsetModel() override;
    RowSubsetModel(const RowSubsetModel&) = delete;
    RowSubsetModel& operator=(const RowSubsetModel&) = delete;

    // The source rows shown, ascending; one change notice for all.
    void setRows(std::vector<int> rows);
    const std::vector<int>& rows() const { return rows_; }
    // The source's row shown at row (row 0 for the header, -1 outside).
    int sourceRow(int row) const;
    // This model's row showing source row; -1 when it is not shown.
    int rowOf(int sourceRow) const;
    // The row showing the first source row from sourceRow on (the last row when none).
    int rowNear(int sourceRow) const;

    int rowCount() const override { return static_cast<int>(rows_.size()) + 1; }
    int colCount() const override { return source_.colCount(); }
    QString cell(int col, int row) const override;
    CellWriteResult setCell(int col, int row, const QString& text) override;
    CellWriteResult keepCell(int col, int row, const QString& text) override;
    void setRowCount(int /*rows*/) override {}
    void setColCount(int cols) override { source_.setColCount(cols); }
    void moveColumn(int from, int to) override { source_.moveColumn(from, to); }
    QString headerToolTip(int col) const override { return source_.headerToolTip(col); }
    QString cellNote(int col, int row) const override;

private:
    GridModel& source_;
    int handler_ = 0;
    std::vector<int> rows_;
};

}  // namespace toolkit
