// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/GridNavigation.h"

#include <algorithm>

namespace toolkit {

namespace {
// Only a non-fixed cell inside the table, other than the current one, is asked for.
std::optional<GridCell> Target(const NavigationState& s, int col, int row) {
    // A refused cell only leaves the target empty; NavigateKey still reports the key as handled,
    // for instance Up in the first non-fixed row.
    if (col < s.fixedCols || col >= s.colCount || row < s.fixedRows || row >= s.rowCount)
        return std::nullopt;
    if (col == s.current.col && row == s.current.row) return std::nullopt;
    return GridCell{col, row};
}

bool HasCells(const NavigationState& s) {
    return s.colCount > s.fixedCols && s.rowCount > s.fixedRows;
}
}  // namespace

NavigationState StateForNavigation(const GridGeometry& g, GridCell current, bool tabs) {
    // A snapshot of the geometry: take a new one for each key, as scrolling, resizing or new
    // counts make the old limits wrong.
    NavigationState s;
    s.colCount = g.colCount();
    s.rowCount = g.rowCount();
    s.fixedCols = g.fixedCols();
    s.fixedRows = g.fixedRows();
    s.current = current;
    s.topRow = g.topRow();
    s.leftCol = g.leftCol();
    s.maxTopRow = g.maxTopRow();
    s.maxLeftCol = g.maxLeftCol();
    s.pageRows = g.pageRows();
    s.tabs = tabs;
    return s;
}

Navigation NavigateKey(int key, Qt::KeyboardModifiers modifiers, const NavigationState& s) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int col = s.current.col;
    const int row = s.current.row;
    const int lastCol = s.colCount - 1;
    const int lastRow = s.rowCount - 1;
    Navigation n;
    // Holds for each key that breaks out of the switch; the other paths return a fresh Navigation
    // instead.
    n.handled = true;
    switch (key) {
        case Qt::Key_Up:
            // With Ctrl the arrows only scroll, and the current cell stays where it is.
            if (ctrl)
                n.topRow = std::max(s.fixedRows, s.topRow - 1);
            else
                n.target = Target(s, col, row - 1);
            break;
        case Qt::Key_Down:
            // The inner max keeps a view already past maxTopRow from jumping back: top row 12 with
            // a maximum of 10 gives min(13, 12) = 12, which counts as no scroll below.
            if (ctrl)
                n.topRow = std::min(s.topRow + 1, std::max(s.maxTopRow, s.topRow));
            else
                n.target = Target(s, col, row + 1);
            break;
        case Qt::Key_Left:
            if (ctrl)
                n.leftCol = std::max(s.fixedCols, s.leftCol - 1);
            else
                n.target = Target(s, col - 1, row);
            break;
        case Qt::Key_Right:
            if (ctrl)
                n.leftCol = std::min(s.leftCol + 1, std::max(s.maxLeftCol, s.leftCol));
            else
                n.target = Target(s, col + 1, row);
            break;
        case Qt::Key_PageUp:
            n.topRow = std::max(s.fixedRows, s.topRow - s.pageRows);
            n.target = Target(s, col, std::max(s.fixedRows, row - s.pageRows));
            break;
        case Qt::Key_PageDown:
            // View and cell move by the same page but stop at their own limits. With 15 rows, 10
            // of them visible, pageRows is 9 and maxTopRow 5: from top row 1 and current row 3,
            // the view goes to 5 and the cell to 12.
            n.topRow = std::min(s.topRow + s.pageRows, std::max(s.maxTopRow, s.topRow));
            n.target = Target(s, col, std::min(lastRow, row + s.pageRows));
            break;
        case Qt::Key_Home:
            // Sets no scroll position, only a target.
            n.target = Target(s, s.fixedCols, ctrl ? s.fixedRows : row);
            break;
        case Qt::Key_End:
            n.target = Target(s, lastCol, ctrl ? lastRow : row);
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Wraps from the end of a row to the start of the next, and from the last row to
            // the first; Shift+Tab the other way. Without cells Tab leaves the grid.
            if (!s.tabs || !HasCells(s)) return Navigation{};
            int c = col, r = row;
            // Shift+Tab may arrive as Key_Backtab or as Tab with the Shift modifier; both go
            // backwards.
            if (key == Qt::Key_Backtab || shift) {
                if (--c < s.fixedCols) {
                    c = lastCol;
                    if (--r < s.fixedRows) r = lastRow;
                }
            } else if (++c > lastCol) {
                // With columns 1 to 2 and rows 1 to 4 not fixed, Tab at column 2, row 4 goes to
                // column 1, row 1.
                c = s.fixedCols;
                if (++r > lastRow) r = s.fixedRows;
            }
            // With a single non-fixed cell the wrap returns to it, so there is no target, yet the
            // key stays handled.
            n.target = Target(s, c, r);
            break;
        }
        default:
            return Navigation{};
    }
    // A scroll to where the view already is, is none.
    if (n.topRow == s.topRow) n.topRow.reset();
    // An empty optional never equals a number, so keys that set no scroll pass through unchanged.
    if (n.leftCol == s.leftCol) n.leftCol.reset();
    return n;
}

}  // namespace toolkit
