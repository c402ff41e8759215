// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>

#include <optional>
#include <utility>

#include "toolkit/GridGeometry.h"

namespace toolkit {

// A drag with the left button that starts in a grid's fixed rows: on the right border of a
// non-fixed column it sizes that column; on a non-fixed header cell it moves the column among
// the non-fixed columns, once the mouse has gone the platform's drag distance.
class ColumnDrag {
public:
    static constexpr int BorderGrip = 2;  // pixels either side of a border that start sizing

    // A press at pos; starts a drag when it falls on a border (sizing allowed) or on a non-fixed
    // header cell (moving allowed). Returns whether one started.
    bool press(QPoint pos, const GridGeometry& g, bool sizing, bool moving);
    bool active() const { return kind_ != Kind::None; }

    struct Step {
        std::optional<std::pair<int, int>> width;  // sizing: the column and its new width
        bool dropChanged = false;                  // moving: the landing place changed
    };
    // The mouse at pos with the button still held.
    Step moveTo(QPoint pos, const GridGeometry& g, int dragDistance);

    // Where a moved column would land; -1 when no column is being moved.
    int dropColumn() const { return kind_ == Kind::Moving ? dropCol_ : -1; }

    // The button let go: the column and its new index when a move ends on another place.
    std::optional<std::pair<int, int>> release(int fixedCols);

private:
    enum class Kind { None, Sizing, PendingMove, Moving };
    Kind kind_ = Kind::None;
    int col_ = -1;
    int startX_ = 0;  // the press, in logical x
    int startWidth_ = 0;
    int dropCol_ = -1;
};

}  // namespace toolkit
