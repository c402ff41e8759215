// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Where a grid's cells stand and how the header drags go, without a widget.

#include <QTest>

#include "toolkit/ColumnDrag.h"
#include "toolkit/GridGeometry.h"

using namespace toolkit;

namespace {
// 4 columns of 200 pixels (0 and 1 fixed), 40 rows of 24 (row 0 fixed), a line of 1 pixel
// after each: the fixed part is 402 pixels wide and 25 high.
GridGeometry geometry(QSize viewport = QSize(900, 275), int top = 1, int left = 2,
                      bool rightToLeft = false) {
    // The scroll position is set last, once the counts are final, because it is kept within the
    // free rows and columns of the table.
    GridGeometry g;
    g.setRightToLeft(rightToLeft);
    g.setFixed(2, 1);
    g.setCounts(4, 40);
    g.setViewport(viewport);
    g.setTopRow(top);
    g.setLeftCol(left);
    return g;
}

// Stands for "no cell" or "no move", so that expected values fit in one QPoint column of a data
// table. No real cell has negative indexes.
const QPoint None(-1, -1);
QPoint cellOrNone(const std::optional<GridCell>& cell) {
    return cell ? QPoint(cell->col, cell->row) : None;
}

// A mirrored grid puts each pixel column x of a viewport 900 wide at 899 - x.
QPoint mirrored(QPoint p, bool rtl) { return rtl ? QPoint(899 - p.x(), p.y()) : p; }
// Column 2 at x 402 and 200 wide moves to 900 - 402 - 200 = 298. An empty rectangle passes
// unchanged: a cell out of view gives QRect() in both directions, and mirroring that would shift
// it to x 900 and fail the comparison.
QRect mirrored(const QRect& r, bool rtl) {
    return rtl && !r.isEmpty() ? QRect(900 - r.x() - r.width(), r.y(), r.width(), r.height()) : r;
}
}  // namespace

// Checks GridGeometry by numbers worked out from the sizes in geometry(): with nothing scrolled,
// column c starts at 201 * c and row r at 25 * r, and the table is 804 pixels wide. Most
// expectations are written left to right; the tests that also run mirrored convert points and
// rectangles with mirrored(), so one table serves both directions. ColumnDrag is tested on top of
// it: it takes the geometry with each press and move and answers with widths or a column move,
// which it does not apply itself.
class TestGridGeometry : public QObject {
    Q_OBJECT

private slots:
    void cellRects_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("corner") << 1 << 2 << QPoint(0, 0) << QRect(0, 0, 200, 24);
        QTest::newRow("first free cell") << 1 << 2 << QPoint(2, 1) << QRect(402, 25, 200, 24);
        QTest::newRow("second free column") << 1 << 2 << QPoint(3, 4) << QRect(603, 100, 200, 24);
        // Scrolled to row 20, row 22 is the third one below the header: 25 + 2 * 25 = 75. Column 1
        // is fixed and keeps its x of 201 whatever the left column is.
        QTest::newRow("fixed column stays") << 20 << 3 << QPoint(1, 22) << QRect(201, 75, 200, 24);
        QTest::newRow("header stays") << 20 << 3 << QPoint(3, 0) << QRect(402, 0, 200, 24);
        // Column 2 is free but lies before the left column 3, which has taken its place at 402. It
        // must give an empty rectangle and not one underneath the fixed columns.
        QTest::newRow("scrolled past") << 20 << 3 << QPoint(2, 22) << QRect();
        QTest::newRow("above the top row") << 20 << 2 << QPoint(2, 19) << QRect();
        // Row 11 would start at 25 + 10 * 25 = 275, the first pixel below a view 275 high; row 10
        // at 250 is the last that shows.
        QTest::newRow("below the view") << 1 << 2 << QPoint(2, 11) << QRect();
        QTest::newRow("last row in view") << 1 << 2 << QPoint(2, 10) << QRect(402, 250, 200, 24);
        QTest::newRow("outside the table") << 1 << 2 << QPoint(4, 1) << QRect();
    }
    void cellRects() {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QPoint, cell);
        QFETCH(QRect, rect);
        // Mirrored under a right-to-left layout, the lines then left of the cells.
        for (const bool rtl : {false, true}) {
            const GridGeometry g = geometry(QSize(900, 275), top, left, rtl);
            QCOMPARE(g.cellRect(cell.x(), cell.y()), mirrored(rect, rtl));
            // And back: every pixel of a cell in view, and the lines right of and below it.
            if (!rect.isEmpty()) {
                // The third point lies on both lines at once. For the corner cell it is (200, 24),
                // which still belongs to (0, 0).
                for (const QPoint p :
                     {rect.topLeft(), rect.center(), rect.bottomRight() + QPoint(1, 1)})
                    QCOMPARE(cellOrNone(g.cellAt(mirrored(p, rtl))), cell);
            }
        }
    }

    void pointsToCells_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("left of the table") << 1 << QPoint(-1, 30) << None;
        // The four columns with their lines take pixels 0 to 803, so 804 is the first one outside
        // and 803 is still the line of column 3.
        QTest::newRow("right of the last column") << 1 << QPoint(804, 30) << None;
        QTest::newRow("the last column's line") << 1 << QPoint(803, 30) << QPoint(3, 1);
        // Rows 35 to 39 start at 25, 50, 75, 100 and 125, and the line of the last is at 149. A
        // top row of 35 is accepted though the view has room for ten rows, so empty space can show
        // below the table.
        QTest::newRow("below the last row") << 35 << QPoint(500, 150) << None;
        QTest::newRow("the last row") << 35 << QPoint(500, 149) << QPoint(2, 39);
        // Pixel 24 is the line below the header and counts as row 0, however far the rows are
        // scrolled.
        QTest::newRow("header over a scrolled table") << 35 << QPoint(500, 24) << QPoint(2, 0);
    }
    void pointsToCells() {
        QFETCH(int, top);
        QFETCH(QPoint, point);
        QFETCH(QPoint, cell);
        for (const bool rtl : {false, true})
            QCOMPARE(
                cellOrNone(geometry(QSize(900, 275), top, 2, rtl).cellAt(mirrored(point, rtl))),
                cell);
    }

    void viewCounts_data() {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("rows");  // visibleRowCount
        QTest::addColumn<int>("cols");  // visibleColCount
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("maxTop");
        QTest::addColumn<int>("maxLeft");
        // 250 pixels below the header hold ten rows of 25. A page is one row less, 9, and the last
        // useful top row is 40 - 10 = 30.
        QTest::newRow("ten rows, both columns") << QSize(900, 275) << 10 << 2 << 9 << 30 << 2;
        // Row 10 takes pixels 250 to 273 and the view ends at 272, so one missing pixel is enough
        // for it not to count.
        QTest::newRow("a row cut off counts not") << QSize(900, 273) << 9 << 2 << 8 << 31 << 2;
        // 298 pixels remain right of the fixed part: column 2 takes 201 and column 3 is cut off.
        // The view must then be able to scroll on to column 3.
        QTest::newRow("one free column") << QSize(700, 275) << 10 << 1 << 9 << 30 << 3;
        // A page stays at least one row, or paging would not move at all, and the largest top row
        // stays at 39, the last row of the table.
        QTest::newRow("no room below the header") << QSize(900, 40) << 0 << 2 << 1 << 39 << 2;
        // Row 1 takes pixels 25 to 48 and just fits: the line after it, at 49, need not be in view
        // for the row to count.
        QTest::newRow("one row") << QSize(900, 49) << 1 << 2 << 1 << 39 << 2;
    }
    void viewCounts() {
        QFETCH(QSize, viewport);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, page);
        QFETCH(int, maxTop);
        QFETCH(int, maxLeft);
        const GridGeometry g = geometry(viewport);
        QCOMPARE(g.visibleRowCount(), rows);
        QCOMPARE(g.visibleColCount(), cols);
        QCOMPARE(g.pageRows(), page);
        QCOMPARE(g.maxTopRow(), maxTop);
        QCOMPARE(g.maxLeftCol(), maxLeft);
    }

    void scrollToShow_data() {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("newTop");
        QTest::addColumn<int>("newLeft");
        // The wide view shows both free columns, the narrow one only one of them in full.
        const QSize wide(900, 275), narrow(700, 275);
        QTest::newRow("in view: nothing") << wide << 1 << 2 << QPoint(3, 10) << 1 << 2;
        QTest::newRow("one below: one row") << wide << 1 << 2 << QPoint(3, 11) << 2 << 2;
        // Row 30 becomes the last of the ten rows shown: 30 - 10 + 1 = 21.
        QTest::newRow("far below: at the bottom") << wide << 1 << 2 << QPoint(3, 30) << 21 << 2;
        QTest::newRow("above: at the top") << wide << 15 << 2 << QPoint(3, 5) << 5 << 2;
        QTest::newRow("fixed row: nothing") << wide << 15 << 2 << QPoint(3, 0) << 15 << 2;
        // Column 3 would end at pixel 802 in a view of 700. Being partly visible is not enough, so
        // it becomes the left column.
        QTest::newRow("right, cut off: scrolls") << narrow << 1 << 2 << QPoint(3, 5) << 1 << 3;
        QTest::newRow("left of the view") << narrow << 1 << 3 << QPoint(2, 5) << 1 << 2;
        // No row fits in full below the header, so the row asked for is made the top row and shows
        // as much as there is room for.
        QTest::newRow("no row room: at the top")
            << QSize(900, 40) << 1 << 2 << QPoint(2, 7) << 7 << 2;
    }
    void scrollToShow() {
        QFETCH(QSize, viewport);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QPoint, cell);
        QFETCH(int, newTop);
        QFETCH(int, newLeft);
        const GridGeometry g = geometry(viewport, top, left);
        // The geometry is const: both calls only answer where to scroll, each for its own axis,
        // and leave the setting to the caller.
        QCOMPARE(g.topRowShowing(cell.y()), newTop);
        QCOMPARE(g.leftColShowing(cell.x()), newLeft);
    }

    void headerHits_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("border");  // borderColumnAt, 2 pixels of grip
        QTest::addColumn<int>("drop");    // dropColumnAt
        // Column 2 covers pixels 402 to 601 and its line is at 602. The grip reaches two pixels
        // past that, so 604 still sizes column 2 although it lies on column 3, where a drop would
        // go.
        QTest::newRow("on the first free column's border") << QPoint(602, 10) << 2 << 2;
        QTest::newRow("two pixels right of it") << QPoint(604, 10) << 2 << 3;
        QTest::newRow("three pixels right of it") << QPoint(605, 10) << -1 << 3;
        // The line at 401 ends the fixed column 1, which cannot be sized. A drop there goes to
        // column 2, the first free one, since nothing may be moved among the fixed columns.
        QTest::newRow("a fixed column's border") << QPoint(401, 10) << -1 << 2;
        QTest::newRow("borders only in the header") << QPoint(602, 30) << -1 << 2;
        QTest::newRow("inside the fixed part") << QPoint(100, 10) << -1 << 2;
        // Past the end of the table a drop goes to the last column.
        QTest::newRow("right of the last column") << QPoint(890, 10) << -1 << 3;
    }
    void headerHits() {
        QFETCH(QPoint, point);
        QFETCH(int, border);
        QFETCH(int, drop);
        for (const bool rtl : {false, true}) {
            const GridGeometry g = geometry(QSize(900, 275), 1, 2, rtl);
            QCOMPARE(g.borderColumnAt(mirrored(point, rtl), ColumnDrag::BorderGrip), border);
            // Only x is passed, so a dragged column keeps its target when the mouse leaves the
            // header row; "borders only in the header" relies on that.
            QCOMPARE(g.dropColumnAt(mirrored(point, rtl).x()), drop);
        }
    }

    void rowsAndColumnsInView() {
        const GridGeometry g = geometry(QSize(900, 275), 38, 3);
        using Offsets = std::vector<std::pair<int, int>>;
        // Each pair is an index and its pixel offset. The fixed row comes first, then the rows
        // from 38 on, and the list ends with the table at row 39, not at the bottom of the view.
        QCOMPARE(g.rowsInView(), (Offsets{{0, 0}, {38, 25}, {39, 50}}));
        // Column 2 is missing because it is scrolled past; column 3 stands in its place at 402.
        QCOMPARE(g.colsInView(), (Offsets{{0, 0}, {1, 201}, {3, 402}}));
        // A geometry without fixed rows and columns, left at its default sizes: the scrolled rows
        // then start at offset 0.
        GridGeometry noFixed;
        noFixed.setFixed(0, 0);
        noFixed.setCounts(2, 3);
        noFixed.setViewport(QSize(300, 40));
        noFixed.setTopRow(1);
        // Row 2 ends at pixel 48 in a view 40 high and is listed all the same: unlike the counts
        // of visible rows, these lists include what is cut off, as it has to be painted too.
        QCOMPARE(noFixed.rowsInView(), (Offsets{{1, 0}, {2, 25}}));
        QCOMPARE(noFixed.colsInView(), (Offsets{{0, 0}, {1, 201}}));
    }

    // The scroll position stays within the table and off the fixed part; widths follow.
    void countsAndWidths() {
        GridGeometry g = geometry(QSize(900, 275), 35, 3);
        // The top row was 35; with ten rows left it falls back to the last one, 9.
        g.setCounts(4, 10);
        QCOMPARE(g.topRow(), 9);
        QVERIFY(g.setTopRow(0));  // clamped to the first free row
        QCOMPARE(g.topRow(), 1);
        // The result tells whether the position changed: from 9 to 1 it did, from 1 to 1 it did
        // not.
        QVERIFY(!g.setTopRow(1));
        g.setCounts(3, 10);
        QCOMPARE(g.leftCol(), 2);
        g.setCounts(5, 10);
        // A column that is added gets the default width.
        QCOMPARE(g.colWidth(4), 200);
        g.setColWidth(2, 150);
        g.setColWidth(9, 10);  // outside: ignored
        // The width travels with its column: the 150 goes from 2 to 4, and the columns between
        // move one place down, so 2 now has the 200 of the former column 3.
        g.moveColumn(2, 4);
        QCOMPARE(g.colWidth(4), 150);
        QCOMPARE(g.colWidth(2), 200);
        // A new default replaces widths set one by one as well, so the 150 is gone. Column 9 does
        // not exist and answers with the default.
        g.setDefaultColWidth(80);
        QCOMPARE(g.colWidth(4), 80);
        QCOMPARE(g.colWidth(9), 80);
        // The height is held to at least 1, which keeps the division of the view into rows
        // meaningful.
        g.setRowHeight(0);
        QCOMPARE(g.rowHeight(), 1);
    }

    // Press, moves with the button held, release: what the grid is told to do.
    void columnDrags_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QList<int>>("moves");  // x positions, same y
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("width");     // the last width of a sizing drag, or -1
        QTest::addColumn<QPoint>("moved");  // (from, to) of a move, or None
        QTest::newRow("size by the border")
            << QPoint(602, 10) << QList<int>{620, 652} << true << 250 << None;
        // The border of column 3 goes from 803 to 700, 103 pixels back: 200 - 103 = 97.
        QTest::newRow("narrower") << QPoint(803, 10) << QList<int>{700} << true << 97 << None;
        QTest::newRow("move onto the next column")
            << QPoint(500, 10) << QList<int>{520, 700} << true << -1 << QPoint(2, 3);
        QTest::newRow("back onto itself")
            << QPoint(500, 10) << QList<int>{700, 500} << true << -1 << None;
        QTest::newRow("less than the drag distance")
            << QPoint(500, 10) << QList<int>{505} << true << -1 << None;
        QTest::newRow("fixed header cell")
            << QPoint(100, 10) << QList<int>{700} << false << -1 << None;
        QTest::newRow("not in the header row")
            << QPoint(500, 30) << QList<int>{700} << false << -1 << None;
    }
    void columnDrags() {
        QFETCH(QPoint, press);
        QFETCH(QList<int>, moves);
        QFETCH(bool, starts);
        QFETCH(int, width);
        QFETCH(QPoint, moved);
        // Mirrored, the same drags go the other way on the screen: a border dragged leftwards
        // widens its column.
        for (const bool rtl : {false, true}) {
            const GridGeometry g = geometry(QSize(900, 275), 1, 2, rtl);
            ColumnDrag drag;
            // The two flags allow sizing and moving. Moves and the release follow even when the
            // press starts nothing, to show that they then have no effect.
            QCOMPARE(drag.press(mirrored(press, rtl), g, true, true), starts);
            int lastWidth = -1;
            for (int x : moves) {
                const ColumnDrag::Step step =
                    drag.moveTo(mirrored(QPoint(x, press.y()), rtl), g, 10);
                // The width arrives with the moves and not at the release; the last one counts, as
                // in 620 and then 652, where 200 + 50 = 250 remains.
                if (step.width) lastWidth = step.width->second;
                if (step.dropChanged) QVERIFY(drag.dropColumn() >= 2);
            }
            QCOMPARE(lastWidth, width);
            // A move is reported only here, as the pair of columns from and to, and only if the
            // drag ends on another column than it began on.
            const auto move = drag.release(g.fixedCols());
            QCOMPARE(move ? QPoint(move->first, move->second) : None, moved);
            // The release clears everything, so the same object can take the next press.
            QVERIFY(!drag.active());
            QCOMPARE(drag.dropColumn(), -1);
        }
    }

    void dragsFollowTheOptions() {
        const GridGeometry g = geometry();
        ColumnDrag drag;
        // Without sizing, the border belongs to the header cell: a move starts.
        QVERIFY(drag.press(QPoint(602, 10), g, false, true));
        // 38 pixels are well over the drag distance of 10, so the drag is under way, and it yields
        // no width.
        QVERIFY(!drag.moveTo(QPoint(640, 10), g, 10).width);
        // Ends the first drag so that the next press starts from an idle state.
        drag.release(2);
        QVERIFY(!drag.press(QPoint(500, 10), g, true, false));
    }
};

// No application object is made: both classes are called directly and need no event loop.
QTEST_APPLESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
