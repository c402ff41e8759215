// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The grid widget: layout, moving the current cell by keys, clicks and the wheel, painting,
// column drags, the context menu and an outside model.

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "GridHarness.h"

using namespace toolkit;

using namespace GridTest;

// Drives a StringGrid through sent key, click, wheel and drag events and compares the resulting
// state, and in some tests the painted pixels, with fixed expectations. Each test builds its own
// grid, usually inside a Harness, so nothing carries over from one test to the next. The harness
// log holds one entry per question or report from the grid, such as "select 2,6" or "set 2,1=",
// and refusedRows names the rows whose selection is turned down. Cells are given as column, row,
// and both counts include the fixed cells: row 0 is the header, and columns 0 and 1 are fixed in
// the harness grid. Qt Test runs a test with a _data partner once per table row.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name once, before the first test.
    void initTestCase() { quietOffscreenWarnings(); }
    void layoutDefaults();
    void fixedColumnsStayWhenScrolledSideways();
    void keyboardNavigation_data();
    void keyboardNavigation();
    void wheelSteps_data();
    void wheelSteps();
    void clicks_data();
    void clicks();
    void topRowAnyRowWithoutMovingCurrent();
    void selectionDrawnWithoutCallback();
    void drawOrder();
    void fixedAndOrdinaryColours();
    void columnMoving_data();
    void columnMoving();
    void columnSizing_data();
    void columnSizing();
    void contextMenu();
    void scrollBarMovesTopRow();
    void modelRows();
    void headerToolTipsFromTheModel();
};

// Pins the geometry the other tests compute with. A line of 1 pixel follows each cell, so column 2
// starts at 2 * (200 + 1) = 402 and row 1 at 24 + 1 = 25. The first cell that is not fixed, 2,1,
// is current from the start.
void TestStringGrid::layoutDefaults() {
    StringGrid grid;
    QCOMPARE(grid.DefaultColWidth(), 200);
    QCOMPARE(grid.DefaultRowHeight(), 24);
    Harness h;
    QCOMPARE(h.grid->VisibleRowCount(), ShownRows);
    QCOMPARE(h.grid->CellRect(0, 0), QRect(0, 0, 200, 24));
    QCOMPARE(h.grid->CellRect(2, 1), QRect(402, 25, 200, 24));
    QCOMPARE(h.grid->Col(), 2);
    QCOMPARE(h.grid->Row(), 1);
    QCOMPARE(h.grid->TopRow(), 1);
    // Rows added while hidden reach the scroll bar once shown: it stops at the last page.
    QCOMPARE(h.grid->verticalScrollBar()->maximum(), Rows - ShownRows - 1);
    // Four columns of 200 pixels and all the rows do not fit the harness window, so both bars must
    // show.
    QVERIFY(h.grid->verticalScrollBar()->isVisible());
    QVERIFY(h.grid->horizontalScrollBar()->isVisible());
}

// Uses 8 columns so that there is something to scroll. With left column 4, columns 0 and 1 keep
// their places and column 4 takes the first place after them, at 402.
void TestStringGrid::fixedColumnsStayWhenScrolledSideways() {
    Harness h(8, Rows);
    h.grid->setLeftCol(4);
    QCOMPARE(h.grid->CellRect(0, 3), QRect(0, 75, 200, 24));
    QCOMPARE(h.grid->CellRect(1, 3), QRect(201, 75, 200, 24));
    QCOMPARE(h.grid->CellRect(4, 3).left(), 402);
    // Column 2 is scrolled out behind the fixed ones, and a cell out of view has an empty
    // rectangle.
    QVERIFY(h.grid->CellRect(2, 3).isEmpty());
    // The bar counts only the columns that scroll: left column 4 less the 2 fixed ones gives 2.
    QCOMPARE(h.grid->horizontalScrollBar()->value(), 2);
    // The header row stays too when scrolling down.
    h.grid->setTopRow(20);
    QCOMPARE(h.grid->CellRect(4, 0).top(), 0);
    QCOMPARE(h.grid->CellRect(4, 20).top(), 25);
}

// Each row gives the start cell, the top row, the key with its modifiers and the refused rows,
// then the expected end cell, questions and top row. An empty list of questions means the grid
// must not even ask, which differs from asking and being refused.
void TestStringGrid::keyboardNavigation_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("endTop");

    const int ctrl = Qt::ControlModifier;
    const int last = Rows - 1;
    // The largest top row that still fills the view with rows; user scrolling by keys stops here,
    // while setTopRow may go beyond it.
    const int maxTop = Rows - ShownRows;
    using L = QStringList;
    // The return type must be spelled out: the values are streamed into the table's own row, and
    // plain deduction would drop the reference and try to return a copy.
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("down") << QPoint(2, 5) << 1 << int(Qt::Key_Down) << 0 << QList<int>{} << QPoint(2, 6)
                << L{"select 2,6"} << 1;
    row("down refused: stays, no further search")
        << QPoint(2, 5) << 1 << int(Qt::Key_Down) << 0 << QList<int>{6} << QPoint(2, 5)
        << L{"select 2,6"} << 1;
    // With top row 1 the rows 1 to 10 are in view, so moving to row 11 scrolls by just one, to top
    // row 2.
    row("down scrolls the new cell into view")
        << QPoint(2, 10) << 1 << int(Qt::Key_Down) << 0 << QList<int>{} << QPoint(2, 11)
        << L{"select 2,11"} << 2;
    row("down at last row") << QPoint(2, last) << maxTop << int(Qt::Key_Down) << 0 << QList<int>{}
                            << QPoint(2, last) << L{} << maxTop;
    row("up refused") << QPoint(2, 5) << 1 << int(Qt::Key_Up) << 0 << QList<int>{4} << QPoint(2, 5)
                      << L{"select 2,4"} << 1;
    row("up never reaches the header")
        << QPoint(2, 1) << 1 << int(Qt::Key_Up) << 0 << QList<int>{} << QPoint(2, 1) << L{} << 1;
    row("left never reaches a fixed column")
        << QPoint(2, 5) << 1 << int(Qt::Key_Left) << 0 << QList<int>{} << QPoint(2, 5) << L{} << 1;
    row("right") << QPoint(2, 5) << 1 << int(Qt::Key_Right) << 0 << QList<int>{} << QPoint(3, 5)
                 << L{"select 3,5"} << 1;
    row("right at last column") << QPoint(3, 5) << 1 << int(Qt::Key_Right) << 0 << QList<int>{}
                                << QPoint(3, 5) << L{} << 1;
    // Tab goes from the last column to the first column that is not fixed, one row down: 3,5 leads
    // to 2,6.
    row("tab wraps to next row") << QPoint(3, 5) << 1 << int(Qt::Key_Tab) << 0 << QList<int>{}
                                 << QPoint(2, 6) << L{"select 2,6"} << 1;
    row("tab refused at wrap") << QPoint(3, 5) << 1 << int(Qt::Key_Tab) << 0 << QList<int>{6}
                               << QPoint(3, 5) << L{"select 2,6"} << 1;
    // Past the last cell Tab starts again at 2,1, and the view goes back to top row 1 with it.
    row("tab from last cell to first row") << QPoint(3, last) << maxTop << int(Qt::Key_Tab) << 0
                                           << QList<int>{} << QPoint(2, 1) << L{"select 2,1"} << 1;
    row("shift+tab wraps back") << QPoint(2, 6) << 1 << int(Qt::Key_Backtab)
                                << int(Qt::ShiftModifier) << QList<int>{} << QPoint(3, 5)
                                << L{"select 3,5"} << 1;
    row("shift+tab from first cell to last")
        << QPoint(2, 1) << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QList<int>{}
        << QPoint(3, last) << L{QStringLiteral("select 3,%1").arg(last)} << maxTop;
    row("home") << QPoint(3, 5) << 1 << int(Qt::Key_Home) << 0 << QList<int>{} << QPoint(2, 5)
                << L{"select 2,5"} << 1;
    row("end") << QPoint(2, 5) << 1 << int(Qt::Key_End) << 0 << QList<int>{} << QPoint(3, 5)
               << L{"select 3,5"} << 1;
    row("ctrl+home") << QPoint(3, 20) << 15 << int(Qt::Key_Home) << ctrl << QList<int>{}
                     << QPoint(2, 1) << L{"select 2,1"} << 1;
    // The view follows an accepted move only: the refused jump to 2,1 leaves the top row at 15.
    // The page keys below behave differently.
    row("ctrl+home refused: nothing moves")
        << QPoint(3, 20) << 15 << int(Qt::Key_Home) << ctrl << QList<int>{1} << QPoint(3, 20)
        << L{"select 2,1"} << 15;
    row("ctrl+end") << QPoint(2, 5) << 1 << int(Qt::Key_End) << ctrl << QList<int>{}
                    << QPoint(3, last) << L{QStringLiteral("select 3,%1").arg(last)} << maxTop;
    // A page is 9 rows, one less than the 10 in view. Cell and view move together: row 5 becomes
    // 14 and top row 1 becomes 10.
    row("page down") << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{}
                     << QPoint(2, 5 + Page) << L{"select 2,14"} << 1 + Page;
    // The view scrolls by the page even when the move is refused, so the current cell at row 5
    // ends above the new top row 10.
    row("page down refused still scrolls")
        << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{5 + Page} << QPoint(2, 5)
        << L{"select 2,14"} << 1 + Page;
    // Only the destination is asked about. Rows 6 and 7 lie on the way to 14, but their refusal
    // plays no part.
    row("page down crosses a refused row")
        << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{6, 7} << QPoint(2, 14)
        << L{"select 2,14"} << 10;
    // Both the row and the top row are cut off at their ends: 35 + 9 lands on the last row, and 28
    // + 9 on the last full page.
    row("page down near the end") << QPoint(2, 35) << 28 << int(Qt::Key_PageDown) << 0
                                  << QList<int>{} << QPoint(2, last)
                                  << L{QStringLiteral("select 2,%1").arg(last)} << maxTop;
    row("page up") << QPoint(2, 20) << 15 << int(Qt::Key_PageUp) << 0 << QList<int>{}
                   << QPoint(2, 20 - Page) << L{"select 2,11"} << 15 - Page;
    row("page up refused still scrolls")
        << QPoint(2, 20) << 15 << int(Qt::Key_PageUp) << 0 << QList<int>{20 - Page} << QPoint(2, 20)
        << L{"select 2,11"} << 15 - Page;
    // With Ctrl the arrows move the view alone. The current cell stays and nothing is asked, even
    // if the cell is no longer in view.
    row("ctrl+down scrolls one row only") << QPoint(2, 5) << 1 << int(Qt::Key_Down) << ctrl
                                          << QList<int>{} << QPoint(2, 5) << L{} << 2;
    row("ctrl+up scrolls one row only")
        << QPoint(2, 5) << 3 << int(Qt::Key_Up) << ctrl << QList<int>{} << QPoint(2, 5) << L{} << 2;
    row("ctrl+down stops at the last page") << QPoint(2, 5) << maxTop << int(Qt::Key_Down) << ctrl
                                            << QList<int>{} << QPoint(2, 5) << L{} << maxTop;
}

// Plays one table row: places the cell and the view, then sets the refusals, so that they bear on
// the key alone, and presses the key once. The whole log is compared, so an extra question fails
// the test as much as a missing one.
void TestStringGrid::keyboardNavigation() {
    QFETCH(QPoint, start);
    QFETCH(int, top);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QList<int>, refused);
    QFETCH(QPoint, end);
    QFETCH(QStringList, asked);
    QFETCH(int, endTop);

    Harness h;
    h.start(start.x(), start.y(), top);
    h.refusedRows = QSet<int>(refused.begin(), refused.end());
    h.key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), end);
    QCOMPARE(h.log, asked);
    QCOMPARE(h.grid->TopRow(), endTop);
    // A key move, refused or not, leaves a selection of exactly the current cell.
    QCOMPARE(h.grid->Selection(), (GridRect{end.x(), end.y(), end.x(), end.y()}));
    // Qt normally uses Tab and Shift+Tab to pass the focus to another widget; the grid has to keep
    // them for itself.
    QCOMPARE(QApplication::focusWidget(), h.grid);
}

// Qt reports one ordinary wheel step as 120, negative towards the end. Each table row starts from
// cell 2,5, so -120 asks for row 6 and 120 for row 4.
void TestStringGrid::wheelSteps_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("over");  // the part of the grid under the mouse
    using L = QStringList;
    QTest::newRow("one step towards the end")
        << QList<int>{-120} << QList<int>{} << 6 << L{"select 2,6"} << "";
    // Over the scroll bars the wheel moves the current cell just the same, never the view.
    QTest::newRow("over the vertical scroll bar")
        << QList<int>{-120} << QList<int>{} << 6 << L{"select 2,6"} << "vertical";
    QTest::newRow("back over the vertical scroll bar")
        << QList<int>{120} << QList<int>{} << 4 << L{"select 2,4"} << "vertical";
    QTest::newRow("refused over the vertical scroll bar")
        << QList<int>{-120} << QList<int>{6} << 5 << L{"select 2,6"} << "vertical";
    QTest::newRow("over the horizontal scroll bar")
        << QList<int>{-120} << QList<int>{} << 6 << L{"select 2,6"} << "horizontal";
    QTest::newRow("one step back") << QList<int>{120} << QList<int>{} << 4 << L{"select 2,4"} << "";
    // A delta of -240 is two moves, each asked for in turn, and not one jump from row 5 to row 7.
    QTest::newRow("two steps in one event")
        << QList<int>{-240} << QList<int>{} << 7 << L{"select 2,6", "select 2,7"} << "";
    // The first -60 moves nothing by itself; it is kept until the second completes a step of 120,
    // so only one question is asked.
    QTest::newRow("half steps add up")
        << QList<int>{-60, -60} << QList<int>{} << 6 << L{"select 2,6"} << "";
    // The second step starts from row 5 again and asks for row 6 again. The wheel does not search
    // for the next row that would be accepted.
    QTest::newRow("refused row is not crossed")
        << QList<int>{-120, -120} << QList<int>{6} << 5 << L{"select 2,6", "select 2,6"} << "";
}

void TestStringGrid::wheelSteps() {
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, refused);
    QFETCH(int, endRow);
    QFETCH(QStringList, asked);
    QFETCH(QString, over);
    Harness h;
    // Top row 3 puts rows 3 to 12 in view, so every row the table reaches, 4 to 7, is visible and
    // no scrolling is due.
    h.start(2, 5, 3);
    h.refusedRows = QSet<int>(refused.begin(), refused.end());
    // The scroll bars are widgets of their own beside the viewport and would by default scroll the
    // view on a wheel event, so each is tried as the target.
    QWidget* part = over == "vertical"     ? static_cast<QWidget*>(h.grid->verticalScrollBar())
                    : over == "horizontal" ? static_cast<QWidget*>(h.grid->horizontalScrollBar())
                                           : nullptr;
    for (int d : deltas) h.wheel(d, part);
    QCOMPARE(h.grid->Row(), endRow);
    QCOMPARE(h.log, asked);
    QCOMPARE(h.grid->TopRow(), 3);  // the wheel moves the current cell, never just the view
}

// The start cell is 2,5 in each case. Clicks on fixed cells must ask nothing, while a refused
// ordinary cell is asked about once and leaves the current cell where it was.
void TestStringGrid::clicks_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QStringList>("asked");
    using L = QStringList;
    QTest::newRow("ordinary cell") << QPoint(3, 8) << false << QPoint(3, 8) << L{"select 3,8"};
    QTest::newRow("refused cell") << QPoint(3, 8) << true << QPoint(2, 5) << L{"select 3,8"};
    QTest::newRow("beyond refused rows")
        << QPoint(2, 9) << false << QPoint(2, 9) << L{"select 2,9"};
    QTest::newRow("label column") << QPoint(0, 8) << false << QPoint(2, 5) << L{};
    QTest::newRow("second fixed column") << QPoint(1, 8) << false << QPoint(2, 5) << L{};
    QTest::newRow("header row") << QPoint(3, 0) << false << QPoint(2, 5) << L{};
}

void TestStringGrid::clicks() {
    QFETCH(QPoint, cell);
    QFETCH(bool, refuse);
    QFETCH(QPoint, end);
    QFETCH(QStringList, asked);
    Harness h;
    h.start(2, 5, 1);
    // These rows lie between the start row 5 and the clicked rows 8 and 9. A click must ask only
    // about its own cell, so they must not stop it.
    h.refusedRows = {6, 7};
    if (refuse) h.refusedRows.insert(cell.y());
    h.click(cell.x(), cell.y());
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), end);
    QCOMPARE(h.log, asked);
    // A single click selects at most; it does not open the editor.
    QVERIFY(!h.grid->EditorMode());
}

// Scrolling from code may put even the last row at the top, past the last full page, and leaves
// the current cell out of view without asking anything.
void TestStringGrid::topRowAnyRowWithoutMovingCurrent() {
    Harness h;
    h.start(3, 5, 1);
    h.grid->setTopRow(Rows - 1);
    QCOMPARE(h.grid->TopRow(), Rows - 1);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(3, 5));
    QVERIFY(h.log.isEmpty());
    QCOMPARE(h.grid->CellRect(2, Rows - 1).top(), 25);
    // Empty space below the last row; the scroll bar reaches the row too.
    const QImage img = h.shot();
    // The header covers y 0 to 24 and the last row 25 to 49, so y 80 is in the empty space below.
    // x 500 lies within column 2, which spans 402 to 601.
    QCOMPARE(img.pixel(500, 25 + 25 + 30), h.grid->palette().color(QPalette::Base).rgb());
    // The bar's value is the top row less the header row. The value lies beyond the usual maximum
    // of Rows - ShownRows - 1, and a Qt scroll bar clamps to its range, so the range has to grow
    // as well.
    QCOMPARE(h.grid->verticalScrollBar()->value(), Rows - 2);
    // A click below the last row moves nothing.
    QTest::mouseClick(h.grid->viewport(), Qt::LeftButton, {}, QPoint(500, 25 + 25 + 30));
    QVERIFY(h.log.isEmpty());
}

// Code may set a selection of several cells, fixed ones included, without the question a user's
// move would raise.
void TestStringGrid::selectionDrawnWithoutCallback() {
    Harness h;
    h.start(2, 3, 1);
    h.grid->setSelection(GridRect{0, 5, 3, 5});
    QVERIFY(h.log.isEmpty());
    // The rectangle spans columns 0 to 3 of row 5, and its far corner, 3,5, becomes the current
    // cell.
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(3, 5));
    QCOMPARE(h.grid->Selection(), (GridRect{0, 5, 3, 5}));
    const QPalette& pal = h.grid->palette();
    QImage img = h.shot();
    for (int c = 0; c < 3; ++c) QCOMPARE(h.inside(img, c, 5), pal.color(QPalette::Highlight).rgb());
    QCOMPARE(h.inside(img, 3, 5), pal.color(QPalette::Base).rgb());  // the current cell
    QCOMPARE(h.inside(img, 2, 4), pal.color(QPalette::Base).rgb());
    // A user move collapses the selection onto the new current cell.
    h.key(Qt::Key_Down);
    QCOMPARE(h.grid->Selection(), (GridRect{3, 6, 3, 6}));
    img = h.shot();
    QCOMPARE(h.inside(img, 0, 5), pal.color(QPalette::Button).rgb());
    QCOMPARE(h.inside(img, 2, 5), pal.color(QPalette::Base).rgb());
}

// Checks the layers of a cell from bottom to top: the grid's fill and text, the OnDrawCell paint,
// then the focus rectangle or the raised edge. Wide text is put in both cells so that any of it
// left showing through would be found.
void TestStringGrid::drawOrder() {
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("WWWWWWWW"));
    h.grid->setCells(0, 5, QStringLiteral("WWWWWWWW"));
    h.start(2, 5, 1);
    const QRgb red = qRgb(255, 0, 0);
    h.grid->OnDrawCell = [&](int, int, const QRect& rect, QPainter& canvas) {
        canvas.fillRect(rect, QColor(red));
    };
    const QImage img = h.shot();
    const QPalette& pal = h.grid->palette();
    for (const QPoint cell : {QPoint(2, 5), QPoint(0, 5)}) {
        const QRect r = h.grid->CellRect(cell.x(), cell.y());
        // The callback paints over the grid's fill and text: no text pixel survives.
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) QCOMPARE(img.pixel(x, y), red);
    }
    // The focus rectangle of the current cell is drawn over the callback's paint.
    const QRect cur = h.grid->CellRect(2, 5);
    int dots = 0;
    for (int x = cur.left(); x <= cur.right(); ++x) dots += img.pixel(x, cur.top()) != red;
    QVERIFY2(dots > cur.width() / 3 && dots < cur.width(), qPrintable(QString::number(dots)));
    // A fixed cell's raised edge too.
    const QRect fixed = h.grid->CellRect(0, 5);
    // Ten pixels in from the left keeps the sample clear of the corner, where the light and dark
    // edges meet.
    QCOMPARE(img.pixel(fixed.left() + 10, fixed.top()), pal.color(QPalette::Light).rgb());
    QCOMPARE(img.pixel(fixed.left() + 10, fixed.bottom()), pal.color(QPalette::Dark).rgb());
    // Without the callback the text is there, drawn 2 pixels in from the cell's corner.
    h.grid->OnDrawCell = nullptr;
    const QImage plain = h.shot();
    int ink = 0;
    for (int y = cur.top() + 1; y < cur.top() + 2; ++y)
        for (int x = cur.left() + 1; x < cur.right(); ++x)
            ink += plain.pixel(x, y) != pal.color(QPalette::Base).rgb();
    // ink is known to be 0 after this check, so the loop below can go on adding to it and count
    // the text alone.
    QCOMPARE(ink, 0);  // nothing above the text's top line but the focus dots
    for (int y = cur.top() + 2; y < cur.bottom(); ++y)
        for (int x = cur.left() + 2; x < cur.left() + 60; ++x)
            ink += plain.pixel(x, y) != pal.color(QPalette::Base).rgb();
    QVERIFY(ink > 0);
}

// The current cell is put at 3,8, away from the sampled cells, so that neither selection nor focus
// colours them.
void TestStringGrid::fixedAndOrdinaryColours() {
    Harness h;
    h.start(3, 8, 1);
    const QImage img = h.shot();
    const QPalette& pal = h.grid->palette();
    QCOMPARE(h.inside(img, 0, 3), pal.color(QPalette::Button).rgb());
    QCOMPARE(h.inside(img, 1, 3), pal.color(QPalette::Button).rgb());
    QCOMPARE(h.inside(img, 2, 0), pal.color(QPalette::Button).rgb());
    QCOMPARE(h.inside(img, 2, 3), pal.color(QPalette::Base).rgb());
    // Grid lines between ordinary cells.
    const QRect r = h.grid->CellRect(2, 3);
    // QRect::right() is the last pixel inside the cell, so one more is the grid line: cell 2,3
    // ends at 601 and its line is at 602.
    QCOMPARE(img.pixel(r.right() + 1, r.center().y()), pal.color(QPalette::Mid).rgb());
    QCOMPARE(img.pixel(r.center().x(), r.bottom() + 1), pal.color(QPalette::Mid).rgb());
}

// The to column is the final index of the dragged column. Fixed columns neither leave their place
// nor give it up: 3 dropped on 0 ends at 2, the first place that is not fixed.
void TestStringGrid::columnMoving_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("to");  // -1: nothing moves
    QTest::newRow("first onto last") << 2 << 4 << 4;
    QTest::newRow("last onto first") << 4 << 2 << 2;
    QTest::newRow("onto a fixed column stops at the first free place") << 3 << 0 << 2;
    QTest::newRow("fixed column cannot be dragged") << 1 << 3 << -1;
    QTest::newRow("onto itself") << 3 << 3 << -1;
}

// Drags one header cell onto another and checks the signal, the cell texts and the width. Each
// text names its original column and row, so any cell left behind shows up.
void TestStringGrid::columnMoving() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, to);
    Harness h(5, 6);
    // Five columns of 200 with their lines need 1005 pixels; the window is widened so that both
    // ends of each drag are in view, and the events are processed to let the new size take effect.
    h.window.resize(1200, h.window.height());
    QCoreApplication::processEvents();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r) h.grid->setCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    // A width of its own, 152 for column 2, tells the dragged column from the others at 200, so
    // that the last check can show the width moved with it.
    h.grid->setColWidths(from, 150 + from);
    QSignalSpy moved(h.grid, &StringGrid::columnMoved);
    QWidget* vp = h.grid->viewport();
    const QPoint a = h.centre(from, 0), b = h.centre(onto, 0);
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    // Four moves, each a quarter of the way, imitate a real drag; the last one arrives at b, where
    // the button is released.
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = a + (b - a) * i / 4;
        // A move event changes no button, hence NoButton, but must report the left one as held for
        // the grid to see a drag.
        QMouseEvent ev(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    if (to < 0) {
        QCOMPARE(moved.count(), 0);
        for (int c = 0; c < 5; ++c) QCOMPARE(h.grid->Cells(c, 0), QStringLiteral("c%1r0").arg(c));
        return;
    }
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0], (QVariantList{from, to}));
    QStringList order;
    for (int c = 0; c < 5; ++c) order << QString::number(c);
    // Works out the expected order with the same kind of move: taking 2 to 4 turns 0 1 2 3 4 into
    // 0 1 3 4 2, so column 2 must now hold the texts of column 3.
    order.move(from, to);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r)
            QCOMPARE(h.grid->Cells(c, r), QStringLiteral("c%1r%2").arg(order[c]).arg(r));
    QCOMPARE(h.grid->ColWidths(to), 150 + from);
}

void TestStringGrid::columnSizing_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("width");
    QTest::newRow("non-fixed column in the header") << 2 << 0 << 250;
    QTest::newRow("fixed column keeps its width") << 1 << 0 << 200;
    QTest::newRow("only in the header row") << 2 << 3 << 200;
}

// Drags the grid line to the right of a cell by 50 pixels. Only in the header, and only for a
// column that is not fixed, may this change the width, from 200 to 250.
void TestStringGrid::columnSizing() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, width);
    Harness h;
    QWidget* vp = h.grid->viewport();
    const QRect r = h.grid->CellRect(col, row);
    // The press has to land on the line itself, one pixel past the cell: for column 2 that is x
    // 602, dragged to 652.
    const QPoint a(r.right() + 1, r.center().y()), b = a + QPoint(50, 0);
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QMouseEvent ev(QEvent::MouseMove, b, vp->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    QCOMPARE(h.grid->ColWidths(col), width);
}

// Opens the same menu by mouse, menu key and Shift+F10. It is hidden after each step, as otherwise
// the next isVisible() would prove nothing.
void TestStringGrid::contextMenu() {
    Harness h;
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    h.grid->setPopupMenu(&menu);
    QWidget* vp = h.grid->viewport();
    const QPoint at = h.centre(2, 3);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &byMouse);
    QVERIFY(menu.isVisible());
    QCOMPARE(menu.pos(), vp->mapToGlobal(at));
    menu.hide();
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            h.grid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(h.grid, &byKey);
    QVERIFY(menu.isVisible());
    // Opened by key, the menu goes to the grid's top left corner; the event's own position, 5,5,
    // differs from it on purpose so that the two can be told apart.
    QCOMPARE(menu.pos(), h.grid->mapToGlobal(QPoint(0, 0)));
    menu.hide();
    // Shift+F10 as the menu key, from the grid and from the open editor.
    h.grid->setFocus();
    h.key(Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(menu.isVisible());
    QCOMPARE(menu.pos(), h.grid->mapToGlobal(QPoint(0, 0)));
    menu.hide();
    h.grid->setFocus();
    // F2 opens the editor on the current cell, 2,1. Shift+F10 must then both close it and show the
    // menu.
    h.key(Qt::Key_F2);
    h.key(Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(menu.isVisible());
    QVERIFY(!h.grid->EditorMode());
    menu.hide();
    h.key(Qt::Key_F10);  // F10 alone: nothing
    QVERIFY(!menu.isVisible());
    // The whole log is this one entry, so the context menu event over cell 2,3 did not ask to
    // select that cell.
    QCOMPARE(h.log, QStringList{"set 2,1="});  // the menu closed the editor, which reported
}

void TestStringGrid::scrollBarMovesTopRow() {
    Harness h;
    h.start(2, 5, 1);
    h.grid->verticalScrollBar()->setValue(12);
    // Bar value 0 stands for top row 1, the first below the header, so value 12 gives top row 13.
    QCOMPARE(h.grid->TopRow(), 13);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(2, 5));
    QVERIFY(h.log.isEmpty());
    // The wheel over the scroll bar is no exception: it asks for the next row, which is out of
    // view, so the view follows it there.
    h.wheel(-120, h.grid->verticalScrollBar());
    QCOMPARE(h.grid->Row(), 6);
    // Row 6 lies above the view, which started at 13, so the view scrolls back just far enough to
    // make it the top row.
    QCOMPARE(h.grid->TopRow(), 6);
}

// Covers the grid's own storage first, then an outside model, then the return to its own.
void TestStringGrid::modelRows() {
    StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCells(0, 1, QStringLiteral("a"));
    grid.setCells(2, 1, QStringLiteral("c"));
    QCOMPARE(grid.Cells(1, 1), QString());
    // Reading a cell outside the grid gives an empty text and is no error.
    QCOMPARE(grid.Cells(7, 70), QString());
    QCOMPARE(grid.Rows(1), (QStringList{"a", "", "c"}));
    grid.setRowCount(3);
    // Adding a row keeps the earlier ones, and the new row reads as one empty text per column.
    QCOMPARE(grid.Rows(2), (QStringList{"", "", ""}));
    QCOMPARE(grid.Rows(1), (QStringList{"a", "", "c"}));
    // An outside model is used as it is, and the grid follows its changes.
    StringGridData data(4, 1'000'000);
    grid.setModel(&data);
    QCOMPARE(grid.RowCount(), 1'000'000);
    QCOMPARE(grid.ColCount(), 4);
    // Written to the model directly, not through the grid; the grid must read the model at the
    // time of asking and not a copy taken in setModel.
    data.setCell(3, 999'999, QStringLiteral("last"));
    QCOMPARE(grid.Cells(3, 999'999), QStringLiteral("last"));
    grid.setTopRow(999'999);
    QCOMPARE(grid.TopRow(), 999'999);
    // Without an outside model the grid shows its own data again, still with the 3 rows set above.
    // data is declared after grid and so is destroyed first, which is why it is taken off here.
    grid.setModel(nullptr);
    QCOMPARE(grid.RowCount(), 3);
}

// A model that names each column in its header's tooltip, and nothing for column 0.
class TipModel final : public GridModel {
public:
    // All storage is passed on to data_, so the model behaves like an ordinary StringGridData and
    // differs only in its header tooltips.
    int rowCount() const override { return data_.rowCount(); }
    int colCount() const override { return data_.colCount(); }
    QString cell(int col, int row) const override { return data_.cell(col, row); }
    CellWriteResult setCell(int col, int row, const QString& text) override {
        return data_.setCell(col, row, text);
    }
    void setRowCount(int rows) override { data_.setRowCount(rows); }
    void setColCount(int cols) override { data_.setColCount(cols); }
    void moveColumn(int from, int to) override { data_.moveColumn(from, to); }
    QString headerToolTip(int col) const override {
        return col == 0 ? QString() : QStringLiteral("column %1").arg(col);
    }

private:
    // 4 columns and 6 rows, the header row included.
    StringGridData data_{4, 6};
};

// Checks that a tooltip appears over header cells only, with the model's text, and goes away where
// there is none.
void TestStringGrid::headerToolTipsFromTheModel() {
    TipModel model;
    StringGrid grid;
    grid.setModel(&model);
    grid.resize(700, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const auto hover = [&](int col, int row) {
        const QPoint pos = grid.CellRect(col, row).center();
        // Sending the help event directly spares the test Qt's waiting time before a tooltip.
        QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid.viewport(), &help);
    };
    hover(2, 0);
    QCOMPARE(QToolTip::text(), QStringLiteral("column 2"));
    hover(3, 0);
    QCOMPARE(QToolTip::text(), QStringLiteral("column 3"));
    hover(2, 3);  // not a header cell
    // QToolTip hides its label with a short delay, so the check has to be repeated until it is
    // gone.
    QTRY_VERIFY(!QToolTip::isVisible());
    // The tooltip is brought back first; otherwise it would be hidden already and the check for
    // column 0 would pass without testing anything.
    hover(2, 0);
    QTRY_VERIFY(QToolTip::isVisible());
    hover(0, 0);  // the model has none
    QTRY_VERIFY(!QToolTip::isVisible());
    grid.setModel(nullptr);
}

// QTEST_MAIN supplies the QApplication that widgets need. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp has its meta-object code compiled along with it.
QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
