// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace toolkit {

// A cell of a grid: column and row, counted from 0 over the whole table, fixed ones included.
struct GridCell {
    int col = 0;
    int row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// A range of cells, corners included: columns left..right, rows top..bottom.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

// Where the cells of a grid stand in its viewport, and which cell stands under a point: the
// counts, the fixed rows and columns (always in view at the top and left), the column widths,
// one row height, the scroll position (top row, left column) and the viewport's size.
//
// Each cell is followed by a grid line of LineWidth pixels on its right and below it. The
// scroll position counts whole rows and columns and always names a non-fixed one (or the
// first after the fixed ones, when there is none).
//
// Under a right-to-left layout the grid is mirrored: the fixed columns stand at the right and
// the others follow leftwards, each cell's line on its left. The columns are laid out in
// logical x, counted from the grid's leading edge, and visualRect and logicalX are the one
// place where logical and viewport x meet; every function that takes or gives a viewport
// position goes through them.
class GridGeometry {
public:
    static constexpr int LineWidth = 1;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    // New columns get the default width; the scroll position stays within the table.
    void setCounts(int cols, int rows);
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    void setFixed(int cols, int rows);

    int defaultColWidth() const { return defaultColWidth_; }
    // Sets every column to this width.
    void setDefaultColWidth(int width);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // A column outside the table reads as the default width and ignores a new one.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    // The width of column `from` goes with it to index `to`.
    void moveColumn(int from, int to);

    QSize viewport() const { return viewport_; }
    void setViewport(QSize size) { viewport_ = size; }
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool rtl) { rightToLeft_ = rtl; }
    // The viewport rectangle of a logical one; being a mirror, also the logical rectangle of a
    // viewport one. Left to right both are the same.
    QRect visualRect(const QRect& logical) const {
        if (!rightToLeft_) return logical;
        return QRect(viewport_.width() - logical.x() - logical.width(), logical.y(),
                     logical.width(), logical.height());
    }
    // The logical x of a viewport pixel column, and back.
    int logicalX(int x) const { return rightToLeft_ ? viewport_.width() - 1 - x : x; }

    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    // Clamped to the non-fixed rows (columns); true when the position changed.
    bool setTopRow(int row);
    bool setLeftCol(int col);

    int rowPitch() const { return rowHeight_ + LineWidth; }
    int fixedWidth() const;
    int fixedHeight() const { return fixedRows_ * rowPitch(); }
    // Non-fixed rows (columns) shown whole below (right of) the fixed ones.
    int visibleRowCount() const;
    int visibleColCount() const;
    // The largest top row (left column) that leaves no empty space below the last row (right
    // of the last column); the first non-fixed one when everything fits.
    int maxTopRow() const;
    int maxLeftCol() const;
    // One row fewer than the rows shown whole, at least one.
    int pageRows() const { return std::max(1, visibleRowCount() - 1); }
    bool hasCells() const { return cols_ > fixedCols_ && rows_ > fixedRows_; }

    // The logical x of a column in view, or -1.
    int colLeft(int col) const;
    // The cell's viewport rectangle inside its grid lines; empty when the cell is not in view.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point, or none (outside the table's cells).
    std::optional<GridCell> cellAt(QPoint pos) const;
    // The non-fixed column whose right border, in the fixed rows, is within `grip` pixels of
    // pos; -1 when none.
    int borderColumnAt(QPoint pos, int grip) const;
    // Where a column dragged to viewport x would land among the non-fixed columns in view.
    int dropColumnAt(int x) const;

    // The scroll position that shows the cell, changing as little as needed.
    int topRowShowing(int row) const;
    int leftColShowing(int col) const;

    // The rows (columns) in view, fixed ones first, each with its viewport y (logical x).
    std::vector<std::pair<int, int>> rowsInView() const;
    std::vector<std::pair<int, int>> colsInView() const;

private:
    void clampScroll();

    int cols_ = 0;
    int rows_ = 0;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 200;
    int rowHeight_ = 24;
    std::vector<int> widths_;
    int topRow_ = 1;
    int leftCol_ = 1;
    QSize viewport_;
    bool rightToLeft_ = false;
};

}  // namespace toolkit
