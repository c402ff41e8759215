// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>

#include <functional>
#include <optional>

#include "toolkit/GridGeometry.h"

class QPainter;

namespace toolkit {

class GridModel;

// Paints the cells of a grid that are in view: each cell's fill and text, the owner's own
// paint over it, the raised edges of fixed cells, the grid lines, the focus rectangle of the
// current cell and the mark where a dragged column would land.
class GridPainter {
public:
    using DrawCell = std::function<void(int col, int row, const QRect& rect, QPainter& canvas)>;

    GridPainter(const GridGeometry& geometry, const GridModel& model, const QPalette& palette,
                const QFont& font)
        : g_(geometry), model_(model), palette_(palette), font_(font) {}

    GridRect selection;
    GridCell current;
    bool focused = false;                // the grid or its editor has the keyboard
    std::optional<GridCell> editorCell;  // covered by the editor: left unpainted
    int dropCol = -1;                    // a dragged column lands here; -1 for none
    const DrawCell* drawCell = nullptr;  // the owner's paint, after the grid's fill and text

    // Paints the cells that meet `area` of the viewport.
    void paint(QPainter& p, const QRect& area) const;

private:
    void paintCell(QPainter& p, int col, int row, const QRect& rect) const;

    const GridGeometry& g_;
    const GridModel& model_;
    const QPalette& palette_;
    const QFont& font_;
};

}  // namespace toolkit
