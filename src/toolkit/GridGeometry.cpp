// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/GridGeometry.h"

#include <cstdlib>

namespace toolkit {

// Converts between cells and pixels: rows share one pitch and are found by division, columns have
// their own widths and are found by adding them up. Fixed cells are laid out from 0, and the cells
// from topRow_ and leftCol_ on follow directly after them, so whatever is scrolled past has no
// position. Positions are worked out afresh on each call, with nothing cached to invalidate. Set
// the counts and the fixed part before the scroll position, which is clamped against the values
// held at that moment.
void GridGeometry::setCounts(int cols, int rows) {
    cols_ = std::max(0, cols);
    rows_ = std::max(0, rows);
    // Remaining columns keep their widths, but going from 5 columns to 3 and back gives columns 3
    // and 4 the default width.
    widths_.resize(static_cast<size_t>(cols_), defaultColWidth_);
    clampScroll();
}

void GridGeometry::setFixed(int cols, int rows) {
    fixedCols_ = std::max(0, cols);
    fixedRows_ = std::max(0, rows);
    clampScroll();
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
// With no rows and one fixed row the range is 1..1, not 1..-1; topRow_ then lies past the last row
// and the loops that start from it do nothing.
void GridGeometry::clampScroll() {
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows_ - 1));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, cols_ - 1));
}

void GridGeometry::setDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    std::fill(widths_.begin(), widths_.end(), defaultColWidth_);
}

void GridGeometry::setRowHeight(int height) { rowHeight_ = std::max(1, height); }

int GridGeometry::colWidth(int col) const {
    if (col < 0 || col >= cols_) return defaultColWidth_;
    return widths_[static_cast<size_t>(col)];
}

void GridGeometry::setColWidth(int col, int width) {
    if (col < 0 || col >= cols_) return;
    widths_[static_cast<size_t>(col)] = std::max(0, width);
}

// `to` is the index after the removal: widths 10, 20, 30 with column 0 moved to 2 become 20, 30,
// 10.
void GridGeometry::moveColumn(int from, int to) {
    if (from < 0 || from >= cols_ || to < 0 || to >= cols_) return;
    const int width = widths_[static_cast<size_t>(from)];
    widths_.erase(widths_.begin() + from);
    widths_.insert(widths_.begin() + to, width);
}

// The limit here is the last row, not maxTopRow(), so a caller that wants no empty space at the
// bottom must apply that limit itself.
bool GridGeometry::setTopRow(int row) {
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
    if (row == topRow_) return false;
    topRow_ = row;
    return true;
}

bool GridGeometry::setLeftCol(int col) {
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, cols_ - 1));
    if (col == leftCol_) return false;
    leftCol_ = col;
    return true;
}

int GridGeometry::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_ && c < cols_; ++c) w += colWidth(c) + LineWidth;
    return w;
}

int GridGeometry::visibleRowCount() const {
    const int avail = viewport_.height() - fixedHeight();
    // Without this test a small negative difference would be divided to 0 and counted as one row.
    if (avail < rowHeight_) return 0;
    // The last row needs no line below it. With height 24 and pitch 25, 74 pixels hold three rows
    // (50 / 25 + 1), but 73 only two.
    return (avail - rowHeight_) / rowPitch() + 1;
}

int GridGeometry::visibleColCount() const {
    int x = fixedWidth();
    int n = 0;
    for (int c = leftCol_; c < cols_; ++c) {
        if (x + colWidth(c) > viewport_.width()) break;
        x += colWidth(c) + LineWidth;
        ++n;
    }
    return n;
}

int GridGeometry::maxTopRow() const {
    // Counting at least one row keeps the result within the table when not even one fits. With 10
    // rows and 3 visible it is 7, which shows rows 7 to 9.
    return std::max(fixedRows_, rows_ - std::max(1, visibleRowCount()));
}

int GridGeometry::maxLeftCol() const {
    // The line after the last column may fall outside the viewport, so its width is added to the
    // space available.
    const int avail = viewport_.width() - fixedWidth() + LineWidth;
    int total = 0;
    for (int c = cols_ - 1; c >= fixedCols_; --c) {
        total += colWidth(c) + LineWidth;
        // Column c no longer fits, so the view starts one later; the min keeps the last column
        // when it alone is too wide.
        if (total > avail) return std::min(c + 1, cols_ - 1);
    }
    return fixedCols_;
}

int GridGeometry::colLeft(int col) const {
    if (col < 0 || col >= cols_) return -1;
    if (col < fixedCols_) {
        int x = 0;
        for (int c = 0; c < col; ++c) x += colWidth(c) + LineWidth;
        return x;
    }
    if (col < leftCol_) return -1;
    int x = fixedWidth();
    for (int c = leftCol_; c < col; ++c) {
        x += colWidth(c) + LineWidth;
        if (x >= viewport_.width()) return -1;
    }
    return x;
}

QRect GridGeometry::cellRect(int col, int row) const {
    if (row < 0 || row >= rows_) return {};
    int y;
    if (row < fixedRows_)
        y = row * rowPitch();
    else if (row >= topRow_)
        y = fixedHeight() + (row - topRow_) * rowPitch();
    else
        return {};
    if (y >= viewport_.height()) return {};
    const int x = colLeft(col);
    if (x < 0) return {};
    // Mirroring needs the width as well as x: in a viewport 300 wide, a cell at logical x 51 and
    // 100 wide moves to 149.
    return visualRect(QRect(x, y, colWidth(col), rowHeight_));
}

std::optional<GridCell> GridGeometry::cellAt(QPoint viewportPos) const {
    const QPoint pos(logicalX(viewportPos.x()), viewportPos.y());
    // Division truncates towards zero, so a slightly negative y would otherwise pass for row 0.
    if (pos.x() < 0 || pos.y() < 0) return std::nullopt;
    const int fixedH = fixedHeight();
    // A grid line counts as part of the cell before it. With pitch 25, one fixed row and topRow_
    // 5, y = 60 gives 5 + 35 / 25 = 6.
    const int row =
        pos.y() < fixedH ? pos.y() / rowPitch() : topRow_ + (pos.y() - fixedH) / rowPitch();
    if (row >= rows_) return std::nullopt;
    int x = 0;
    int col = 0;
    for (; col < fixedCols_ && col < cols_; ++col) {
        if (pos.x() < x + colWidth(col) + LineWidth) break;
        x += colWidth(col) + LineWidth;
    }
    // No fixed column was hit, so x now stands at the end of the fixed part and the search goes on
    // from the first scrolled column.
    if (col >= fixedCols_) {
        for (col = leftCol_; col < cols_; ++col) {
            if (pos.x() < x + colWidth(col) + LineWidth) break;
            x += colWidth(col) + LineWidth;
        }
    }
    if (col >= cols_) return std::nullopt;
    return GridCell{col, row};
}

int GridGeometry::borderColumnAt(QPoint viewportPos, int grip) const {
    const QPoint pos(logicalX(viewportPos.x()), viewportPos.y());
    if (pos.y() >= fixedHeight()) return -1;
    for (int c = leftCol_; c < cols_; ++c) {
        const int x = colLeft(c);
        if (x < 0) break;
        // The first match from the leading edge wins when narrow columns put several borders
        // within the grip.
        if (std::abs(pos.x() - (x + colWidth(c))) <= grip) return c;
    }
    return -1;
}

// A point over the fixed columns gives the first non-fixed index, even when that column is
// scrolled away; a point past the last column in view gives that column.
int GridGeometry::dropColumnAt(int viewportX) const {
    const int x = logicalX(viewportX);
    int target = fixedCols_;
    if (x < fixedWidth()) return target;
    for (int c = leftCol_; c < cols_; ++c) {
        const int left = colLeft(c);
        if (left < 0) break;
        target = c;
        if (x < left + colWidth(c) + LineWidth) break;
    }
    return target;
}

int GridGeometry::topRowShowing(int row) const {
    if (row < fixedRows_) return topRow_;
    const int visible = visibleRowCount();
    // When no row fits whole, the row itself goes to the top so that as much of it as possible
    // shows.
    if (row < topRow_ || visible == 0) return row;
    // Puts the row last among those shown whole: with topRow_ 5 and 3 visible, row 9 gives 7.
    if (row > topRow_ + visible - 1) return row - visible + 1;
    return topRow_;
}

int GridGeometry::leftColShowing(int col) const {
    if (col < fixedCols_) return leftCol_;
    if (col < leftCol_) return col;
    const int avail = viewport_.width() - fixedWidth();
    // The width from column `from` to `col`, the lines between included.
    auto span = [&](int from) {
        // Starting at minus one line leaves out the line after `col`: two columns of 100 span 201.
        int w = -LineWidth;
        for (int c = from; c <= col; ++c) w += colWidth(c) + LineWidth;
        return w;
    };
    // Scrolls on only until `col` fits, and stops at `col` itself, so a column wider than the
    // space shows its leading edge.
    int left = leftCol_;
    while (left < col && span(left) > avail) ++left;
    return left;
}

// Unlike visibleRowCount, this includes a last row that is cut off by the viewport's edge. No row
// comes twice, because topRow_ is never below fixedRows_.
std::vector<std::pair<int, int>> GridGeometry::rowsInView() const {
    std::vector<std::pair<int, int>> rows;
    int y = 0;
    for (int r = 0; r < fixedRows_ && r < rows_ && y < viewport_.height(); ++r, y += rowPitch())
        rows.emplace_back(r, y);
    for (int r = topRow_; r < rows_ && y < viewport_.height(); ++r, y += rowPitch())
        rows.emplace_back(r, y);
    return rows;
}

// The x values stay logical even in a mirrored grid, so they must pass through visualRect before
// use as viewport positions.
std::vector<std::pair<int, int>> GridGeometry::colsInView() const {
    std::vector<std::pair<int, int>> cols;
    int x = 0;
    for (int c = 0; c < fixedCols_ && c < cols_ && x < viewport_.width(); ++c) {
        cols.emplace_back(c, x);
        x += colWidth(c) + LineWidth;
    }
    for (int c = leftCol_; c < cols_ && x < viewport_.width(); ++c) {
        cols.emplace_back(c, x);
        x += colWidth(c) + LineWidth;
    }
    return cols;
}

}  // namespace toolkit
