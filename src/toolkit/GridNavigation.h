// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Qt>

#include <optional>

#include "toolkit/GridGeometry.h"

namespace toolkit {

// What a navigation key needs to know of a grid.
struct NavigationState {
    int colCount = 0;
    int rowCount = 0;
    int fixedCols = 0;
    int fixedRows = 0;
    GridCell current;
    int topRow = 0;
    int leftCol = 0;
    int maxTopRow = 0;   // GridGeometry::maxTopRow
    int maxLeftCol = 0;  // GridGeometry::maxLeftCol
    int pageRows = 1;    // GridGeometry::pageRows
    bool tabs = true;    // Tab and Shift+Tab move the current cell
};

// The state of a grid with this geometry and current cell.
NavigationState StateForNavigation(const GridGeometry& geometry, GridCell current, bool tabs);

// What a key asks of the grid, in this order: scroll to the new top row or left column, then
// ask for the target cell, which becomes current only if the owner allows it. A target is
// always a non-fixed cell other than the current one.
struct Navigation {
    bool handled = false;  // a navigation key: the grid takes it, even when nothing moves
    std::optional<int> topRow;
    std::optional<int> leftCol;
    std::optional<GridCell> target;
};

// The navigation keys: arrows, Tab, Shift+Tab (Backtab), Home, End, Page Up, Page Down, with
// and without Ctrl. Arrows, Tab and Home/End ask for the next cell that way (Ctrl+Home and
// Ctrl+End for the first and last cell); Page Up/Down scroll a page and ask for the cell a
// page away; Ctrl+arrows only scroll by one row or column. Any other key is not handled.
Navigation NavigateKey(int key, Qt::KeyboardModifiers modifiers, const NavigationState& state);

}  // namespace toolkit
