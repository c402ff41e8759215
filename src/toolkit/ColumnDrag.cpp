// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ColumnDrag.h"

#include <cstdlib>

namespace toolkit {

// Turns a press, the mouse moves after it and a release into a new column width or a new column
// position. The press picks the mode, a border winning over the cell under it; moveTo works from
// what the press stored, and release ends the drag in either mode. Distances are measured in
// logical x.
bool ColumnDrag::press(QPoint pos, const GridGeometry& g, bool sizing, bool moving) {
    kind_ = Kind::None;
    const std::optional<GridCell> cell = g.cellAt(pos);
    if (!cell || cell->row >= g.fixedRows()) return false;
    const int border = sizing ? g.borderColumnAt(pos, BorderGrip) : -1;
    if (border >= 0) {
        kind_ = Kind::Sizing;
        col_ = border;
        startX_ = g.logicalX(pos.x());
        startWidth_ = g.colWidth(border);
    } else if (moving && cell->col >= g.fixedCols()) {
        kind_ = Kind::PendingMove;
        col_ = dropCol_ = cell->col;
        startX_ = g.logicalX(pos.x());
    }
    return active();
}

ColumnDrag::Step ColumnDrag::moveTo(QPoint pos, const GridGeometry& g, int dragDistance) {
    Step step;
    switch (kind_) {
        // Measured from the press, not from the last move, so steps build up no error: a column 80
        // wide, pressed at 100 and now at 130, gets 110.
        case Kind::Sizing:
            // A mirrored grid widens a column as its border is dragged leftwards.
            step.width = std::pair(col_, startWidth_ + g.logicalX(pos.x()) - startX_);
            break;
        case Kind::PendingMove:
            // Short of this distance the step stays empty and a release moves nothing.
            if (std::abs(g.logicalX(pos.x()) - startX_) < dragDistance) break;
            kind_ = Kind::Moving;
            [[fallthrough]];
        case Kind::Moving: {
            const int target = g.dropColumnAt(pos.x());
            // The landing mark shows from the moment the drag begins.
            step.dropChanged = target != dropCol_ || kind_ != Kind::Moving;
            dropCol_ = target;
            break;
        }
        case Kind::None:
            break;
    }
    return step;
}

std::optional<std::pair<int, int>> ColumnDrag::release(int fixedCols) {
    const Kind kind = kind_;
    // Cleared first, so that each return below leaves no drag active.
    kind_ = Kind::None;
    if (kind != Kind::Moving || dropCol_ == col_ || dropCol_ < fixedCols) return std::nullopt;
    return std::pair(col_, dropCol_);
}

}  // namespace toolkit
