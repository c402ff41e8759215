// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The navigation keys as a function of the grid's state, without a widget.

#include <QTest>

#include "toolkit/GridNavigation.h"

using namespace toolkit;

namespace {
constexpr int Cols = 4;  // columns 0 and 1 fixed
constexpr int Rows = 40;
// Page and MaxTop fit a view of ten rows: the last page shows rows 30 to 39, and a page step of
// nine keeps one row in view.
constexpr int Page = 9;
constexpr int MaxTop = 30;

// Builds the table the tests share, with the free cells from 2,1 to 3,39. The tabs member keeps
// its default, with which the Tab rows of keys_data move between cells.
NavigationState state(QPoint current, int top, int left = 2) {
    NavigationState s;
    s.colCount = Cols;
    s.rowCount = Rows;
    s.fixedCols = 2;
    s.fixedRows = 1;
    s.current = GridCell{current.x(), current.y()};
    s.topRow = top;
    s.leftCol = left;
    s.maxTopRow = MaxTop;
    s.maxLeftCol = 3;
    s.pageRows = Page;
    return s;
}

const QPoint None(-1, -1);
}  // namespace

// Gives NavigateKey a key and a state and checks the answer: whether the key is handled, which
// cell is asked for and where the view should scroll. The function only answers; moving, scrolling
// and asking the owner are left to its caller.
class TestGridNavigation : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QPoint>("target");  // None: no cell asked for
        QTest::addColumn<int>("newTop");     // -1: no scrolling
        QTest::addColumn<int>("newLeft");

        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        // The rows are counted from 0, so the last one is 39.
        const int last = Rows - 1;
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // key, modifiers, current, top, left -> target, new top, new left
        row("down") << int(Qt::Key_Down) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(2, 6) << -1 << -1;
        row("up") << int(Qt::Key_Up) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(2, 4) << -1 << -1;
        row("up never asks for the header")
            << int(Qt::Key_Up) << 0 << QPoint(2, 1) << 1 << 2 << None << -1 << -1;
        row("down never leaves the table")
            << int(Qt::Key_Down) << 0 << QPoint(2, last) << MaxTop << 2 << None << -1 << -1;
        row("left never asks for a fixed column")
            << int(Qt::Key_Left) << 0 << QPoint(2, 5) << 1 << 2 << None << -1 << -1;
        row("right") << int(Qt::Key_Right) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(3, 5) << -1
                     << -1;
        row("right at the last column")
            << int(Qt::Key_Right) << 0 << QPoint(3, 5) << 1 << 2 << None << -1 << -1;
        row("alt does not change an arrow") << int(Qt::Key_Down) << int(Qt::AltModifier)
                                            << QPoint(2, 5) << 1 << 2 << QPoint(2, 6) << -1 << -1;
        row("ctrl+down scrolls one row only")
            << int(Qt::Key_Down) << ctrl << QPoint(2, 5) << 1 << 2 << None << 2 << -1;
        row("ctrl+down stops at the last page")
            << int(Qt::Key_Down) << ctrl << QPoint(2, 5) << MaxTop << 2 << None << -1 << -1;
        // The top row is beyond the last page already. It must not be pulled back to 30, as that
        // would scroll up on Down.
        row("ctrl+down beyond the last page stays")
            << int(Qt::Key_Down) << ctrl << QPoint(2, 5) << 35 << 2 << None << -1 << -1;
        row("ctrl+up scrolls one row only")
            << int(Qt::Key_Up) << ctrl << QPoint(2, 5) << 3 << 2 << None << 2 << -1;
        row("ctrl+up at the first row")
            << int(Qt::Key_Up) << ctrl << QPoint(2, 5) << 1 << 2 << None << -1 << -1;
        row("ctrl+right scrolls one column")
            << int(Qt::Key_Right) << ctrl << QPoint(2, 5) << 1 << 2 << None << -1 << 3;
        row("ctrl+right at the last column")
            << int(Qt::Key_Right) << ctrl << QPoint(2, 5) << 1 << 3 << None << -1 << -1;
        row("ctrl+left scrolls one column")
            << int(Qt::Key_Left) << ctrl << QPoint(3, 5) << 1 << 3 << None << -1 << 2;
        // The cell and the view move by the same nine rows, from 5 to 14 and from 1 to 10, so the
        // cell keeps its place on the screen.
        row("page down scrolls and asks a page further")
            << int(Qt::Key_PageDown) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(2, 5 + Page)
            << 1 + Page << -1;
        // Both are limited on their own: 35 + 9 = 44 becomes row 39, and 28 + 9 = 37 becomes the
        // last page, 30.
        row("page down near the end") << int(Qt::Key_PageDown) << 0 << QPoint(2, 35) << 28 << 2
                                      << QPoint(2, last) << MaxTop << -1;
        // The cell cannot go further, so none is asked for, but the view still goes from 25 to 30.
        row("page down on the last row scrolls only to the last page")
            << int(Qt::Key_PageDown) << 0 << QPoint(2, last) << 25 << 2 << None << MaxTop << -1;
        row("page up scrolls and asks a page back")
            << int(Qt::Key_PageUp) << 0 << QPoint(2, 20) << 15 << 2 << QPoint(2, 20 - Page)
            << 15 - Page << -1;
        // 3 - 9 lies before the table, so the target is row 1, the first free one. The view is at
        // its start already and needs no scrolling.
        row("page up near the start")
            << int(Qt::Key_PageUp) << 0 << QPoint(2, 3) << 1 << 2 << QPoint(2, 1) << -1 << -1;
        row("ctrl+page down as page down") << int(Qt::Key_PageDown) << ctrl << QPoint(2, 5) << 1
                                           << 2 << QPoint(2, 5 + Page) << 1 + Page << -1;
        row("home") << int(Qt::Key_Home) << 0 << QPoint(3, 5) << 1 << 2 << QPoint(2, 5) << -1 << -1;
        row("home on the first column")
            << int(Qt::Key_Home) << 0 << QPoint(2, 5) << 1 << 2 << None << -1 << -1;
        row("end") << int(Qt::Key_End) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(3, 5) << -1 << -1;
        // Ctrl changes Home from the first free column of the row to the first free cell of the
        // table. No new top row is given, though the view starts at row 15.
        row("ctrl+home: the first cell")
            << int(Qt::Key_Home) << ctrl << QPoint(3, 20) << 15 << 2 << QPoint(2, 1) << -1 << -1;
        row("ctrl+shift+home as ctrl+home") << int(Qt::Key_Home) << (ctrl | shift) << QPoint(3, 20)
                                            << 15 << 2 << QPoint(2, 1) << -1 << -1;
        row("ctrl+end: the last cell")
            << int(Qt::Key_End) << ctrl << QPoint(2, 5) << 1 << 2 << QPoint(3, last) << -1 << -1;
        row("tab") << int(Qt::Key_Tab) << 0 << QPoint(2, 5) << 1 << 2 << QPoint(3, 5) << -1 << -1;
        // After the last column comes the first free one, 2, and not the fixed column 0.
        row("tab wraps to the next row")
            << int(Qt::Key_Tab) << 0 << QPoint(3, 5) << 1 << 2 << QPoint(2, 6) << -1 << -1;
        row("tab from the last cell to the first")
            << int(Qt::Key_Tab) << 0 << QPoint(3, last) << MaxTop << 2 << QPoint(2, 1) << -1 << -1;
        row("shift+tab wraps back")
            << int(Qt::Key_Backtab) << shift << QPoint(2, 6) << 1 << 2 << QPoint(3, 5) << -1 << -1;
        // Shift+Tab can come as Key_Backtab or as Key_Tab with Shift held; both must go back, here
        // from 2,6 to the end of row 5.
        row("tab with shift as shift+tab")
            << int(Qt::Key_Tab) << shift << QPoint(2, 6) << 1 << 2 << QPoint(3, 5) << -1 << -1;
        row("shift+tab from the first cell to the last")
            << int(Qt::Key_Backtab) << shift << QPoint(2, 1) << 1 << 2 << QPoint(3, last) << -1
            << -1;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QPoint, current);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QPoint, target);
        QFETCH(int, newTop);
        QFETCH(int, newLeft);
        const Navigation n =
            NavigateKey(key, Qt::KeyboardModifiers(mods), state(current, top, left));
        // Holds for the rows without a target too: a key that can go no further is still the
        // grid's, so that for example Left at the first free column is not passed on.
        QVERIFY(n.handled);
        QCOMPARE(n.target ? QPoint(n.target->col, n.target->row) : None, target);
        // -1 is no valid row or column, so it can stand for "no scrolling" in the table.
        QCOMPARE(n.topRow.value_or(-1), newTop);
        QCOMPARE(n.leftCol.value_or(-1), newLeft);
    }

    // Keys the grid leaves to others: editing keys, and Tab where it does not move cells.
    void notNavigation_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("tabs");
        QTest::addColumn<int>("rows");
        QTest::newRow("a letter") << int(Qt::Key_A) << true << Rows;
        QTest::newRow("F2") << int(Qt::Key_F2) << true << Rows;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true << Rows;
        QTest::newRow("Tab without the tab option") << int(Qt::Key_Tab) << false << Rows;
        QTest::newRow("Shift+Tab without the tab option") << int(Qt::Key_Backtab) << false << Rows;
        // With the header as the only row Tab has no cell to go to and is left to others, while
        // the arrows stay handled, as noCellsNoTarget shows.
        QTest::newRow("Tab without a non-fixed row") << int(Qt::Key_Tab) << true << 1;
    }
    void notNavigation() {
        QFETCH(int, key);
        QFETCH(bool, tabs);
        QFETCH(int, rows);
        NavigationState s = state(QPoint(2, 1), 1);
        s.tabs = tabs;
        s.rowCount = rows;
        const Navigation n = NavigateKey(key, {}, s);
        QVERIFY(!n.handled);
        // A key that is not handled must not carry a leftover target or scroll position.
        QVERIFY(!n.target && !n.topRow && !n.leftCol);
    }

    // A table with only its fixed row: arrows are still the grid's, and ask for nothing.
    void noCellsNoTarget() {
        NavigationState s = state(QPoint(2, 1), 1);
        // The current cell 2,1 now lies outside the table. NavigateKey must cope with that and
        // offer no cell, even for End, which in a table with rows would go to column 3.
        s.rowCount = 1;
        s.maxTopRow = 1;
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) {
            const Navigation n = NavigateKey(key, {}, s);
            QVERIFY(n.handled);
            QVERIFY(!n.target);
        }
    }
};

QTEST_APPLESS_MAIN(TestGridNavigation)
#include "tst_gridnavigation.moc"
