#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int Cols = 4;  // columns 0 and 1 fixed, 2 and 3 not
constexpr int Rows = 40;
constexpr int ShownRows = 10;  // rows fully shown below the header row
constexpr int Page = ShownRows - 1;

// A shown and activated grid whose viewport holds exactly ShownRows rows below the header,
// with every OnSelectCell and OnSetEditText recorded in `log`.
struct Harness {
    QWidget window;
    StringGrid* grid;
    QStringList log;
    QSet<int> refusedRows;

    explicit Harness(int cols = Cols, int rows = Rows) {
        grid = new StringGrid(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        grid->setColCount(cols);
        grid->setRowCount(rows);
        grid->setFixedCols(2);
        grid->setFixedRows(1);
        grid->OnSelectCell = [this](int c, int r, bool& canSelect) {
            log << QStringLiteral("select %1,%2").arg(c).arg(r);
            if (refusedRows.contains(r)) canSelect = false;
        };
        grid->OnSetEditText = [this](int c, int r, const QString& value) {
            // The cell must already hold the reported text.
            const QString stored = grid->Cells(c, r) == value ? QString() : QStringLiteral("!");
            log << QStringLiteral("set %1,%2=%3%4").arg(c).arg(r).arg(value, stored);
        };
        window.move(40, 40);
        window.resize(900, 400);
        window.show();
        const int frameH = grid->height() - grid->viewport()->height();
        const int pitch = grid->DefaultRowHeight() + StringGrid::GridLineWidth;
        window.resize(900, frameH + pitch * (ShownRows + 1));
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    void start(int col, int row, int top) {
        grid->setCurrentCell(col, row);
        grid->setTopRow(top);
        log.clear();
    }

    QPoint centre(int col, int row) const { return grid->CellRect(col, row).center(); }
    void click(int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(col, row));
    }
    // Typed text goes where a user's would: to the focus widget, one character at a time.
    void type(const QString& text) {
        for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
    }
    void wheel(int delta) {
        const QPointF pos = centre(2, 3);
        QWheelEvent ev(pos, grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &ev);
    }
    QImage shot() const { return grid->viewport()->grab().toImage(); }
    // A pixel well inside a cell, away from its text and edges.
    QRgb inside(const QImage& img, int col, int row) const {
        const QRect r = grid->CellRect(col, row);
        return img.pixel(r.right() - 4, r.bottom() - 4);
    }
};

}  // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    void typingReportsEveryChange();
    void openingKeys_data();
    void openingKeys();
    void keysWhileEditing_data();
    void keysWhileEditing();
    void pressOutsideEditorCloses_data();
    void pressOutsideEditorCloses();
    void programMovesKeepEditorReportOnItsCell();
    void drawOrder();
    void noDrawForEditedCell();
    void fixedAndOrdinaryColours();
    void columnMoving_data();
    void columnMoving();
    void columnSizing_data();
    void columnSizing();
    void contextMenu();
    void keyPreviewBeforeGrid();
    void scrollBarMovesTopRow();
    void focusStaysInGrid();
    void modelRows();
    void headerToolTipsFromTheModel();
};

void TestStringGrid::initTestCase() {
    // The offscreen platform warns about what it cannot do for windows and menus.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
}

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
    QVERIFY(h.grid->verticalScrollBar()->isVisible());
    QVERIFY(h.grid->horizontalScrollBar()->isVisible());
}

void TestStringGrid::fixedColumnsStayWhenScrolledSideways() {
    Harness h(8, Rows);
    h.grid->setLeftCol(4);
    QCOMPARE(h.grid->CellRect(0, 3), QRect(0, 75, 200, 24));
    QCOMPARE(h.grid->CellRect(1, 3), QRect(201, 75, 200, 24));
    QCOMPARE(h.grid->CellRect(4, 3).left(), 402);
    QVERIFY(h.grid->CellRect(2, 3).isEmpty());
    QCOMPARE(h.grid->horizontalScrollBar()->value(), 2);
    // The header row stays too when scrolling down.
    h.grid->setTopRow(20);
    QCOMPARE(h.grid->CellRect(4, 0).top(), 0);
    QCOMPARE(h.grid->CellRect(4, 20).top(), 25);
}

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
    const int maxTop = Rows - ShownRows;
    using L = QStringList;
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("down") << QPoint(2, 5) << 1 << int(Qt::Key_Down) << 0 << QList<int>{} << QPoint(2, 6)
                << L{"select 2,6"} << 1;
    row("down refused: stays, no further search")
        << QPoint(2, 5) << 1 << int(Qt::Key_Down) << 0 << QList<int>{6} << QPoint(2, 5)
        << L{"select 2,6"} << 1;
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
    row("tab wraps to next row") << QPoint(3, 5) << 1 << int(Qt::Key_Tab) << 0 << QList<int>{}
                                 << QPoint(2, 6) << L{"select 2,6"} << 1;
    row("tab refused at wrap") << QPoint(3, 5) << 1 << int(Qt::Key_Tab) << 0 << QList<int>{6}
                               << QPoint(3, 5) << L{"select 2,6"} << 1;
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
    row("ctrl+home refused: nothing moves")
        << QPoint(3, 20) << 15 << int(Qt::Key_Home) << ctrl << QList<int>{1} << QPoint(3, 20)
        << L{"select 2,1"} << 15;
    row("ctrl+end") << QPoint(2, 5) << 1 << int(Qt::Key_End) << ctrl << QList<int>{}
                    << QPoint(3, last) << L{QStringLiteral("select 3,%1").arg(last)} << maxTop;
    row("page down") << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{}
                     << QPoint(2, 5 + Page) << L{"select 2,14"} << 1 + Page;
    row("page down refused still scrolls")
        << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{5 + Page} << QPoint(2, 5)
        << L{"select 2,14"} << 1 + Page;
    row("page down crosses a refused row")
        << QPoint(2, 5) << 1 << int(Qt::Key_PageDown) << 0 << QList<int>{6, 7} << QPoint(2, 14)
        << L{"select 2,14"} << 10;
    row("page down near the end") << QPoint(2, 35) << 28 << int(Qt::Key_PageDown) << 0
                                  << QList<int>{} << QPoint(2, last)
                                  << L{QStringLiteral("select 2,%1").arg(last)} << maxTop;
    row("page up") << QPoint(2, 20) << 15 << int(Qt::Key_PageUp) << 0 << QList<int>{}
                   << QPoint(2, 20 - Page) << L{"select 2,11"} << 15 - Page;
    row("page up refused still scrolls")
        << QPoint(2, 20) << 15 << int(Qt::Key_PageUp) << 0 << QList<int>{20 - Page} << QPoint(2, 20)
        << L{"select 2,11"} << 15 - Page;
    row("ctrl+down scrolls one row only") << QPoint(2, 5) << 1 << int(Qt::Key_Down) << ctrl
                                          << QList<int>{} << QPoint(2, 5) << L{} << 2;
    row("ctrl+up scrolls one row only")
        << QPoint(2, 5) << 3 << int(Qt::Key_Up) << ctrl << QList<int>{} << QPoint(2, 5) << L{} << 2;
    row("ctrl+down stops at the last page") << QPoint(2, 5) << maxTop << int(Qt::Key_Down) << ctrl
                                            << QList<int>{} << QPoint(2, 5) << L{} << maxTop;
}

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
    QCOMPARE(h.grid->Selection(), (GridRect{end.x(), end.y(), end.x(), end.y()}));
    QCOMPARE(QApplication::focusWidget(), h.grid);
}

void TestStringGrid::wheelSteps_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<QStringList>("asked");
    using L = QStringList;
    QTest::newRow("one step towards the end")
        << QList<int>{-120} << QList<int>{} << 6 << L{"select 2,6"};
    QTest::newRow("one step back") << QList<int>{120} << QList<int>{} << 4 << L{"select 2,4"};
    QTest::newRow("two steps in one event")
        << QList<int>{-240} << QList<int>{} << 7 << L{"select 2,6", "select 2,7"};
    QTest::newRow("half steps add up")
        << QList<int>{-60, -60} << QList<int>{} << 6 << L{"select 2,6"};
    QTest::newRow("refused row is not crossed")
        << QList<int>{-120, -120} << QList<int>{6} << 5 << L{"select 2,6", "select 2,6"};
}

void TestStringGrid::wheelSteps() {
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, refused);
    QFETCH(int, endRow);
    QFETCH(QStringList, asked);
    Harness h;
    h.start(2, 5, 3);
    h.refusedRows = QSet<int>(refused.begin(), refused.end());
    for (int d : deltas) h.wheel(d);
    QCOMPARE(h.grid->Row(), endRow);
    QCOMPARE(h.log, asked);
    QCOMPARE(h.grid->TopRow(), 3);  // the wheel moves the current cell, never just the view
}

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
    h.refusedRows = {6, 7};
    if (refuse) h.refusedRows.insert(cell.y());
    h.click(cell.x(), cell.y());
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), end);
    QCOMPARE(h.log, asked);
    QVERIFY(!h.grid->EditorMode());
}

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
    QCOMPARE(img.pixel(500, 25 + 25 + 30), h.grid->palette().color(QPalette::Base).rgb());
    QCOMPARE(h.grid->verticalScrollBar()->value(), Rows - 2);
    // A click below the last row moves nothing.
    QTest::mouseClick(h.grid->viewport(), Qt::LeftButton, {}, QPoint(500, 25 + 25 + 30));
    QVERIFY(h.log.isEmpty());
}

void TestStringGrid::selectionDrawnWithoutCallback() {
    Harness h;
    h.start(2, 3, 1);
    h.grid->setSelection(GridRect{0, 5, 3, 5});
    QVERIFY(h.log.isEmpty());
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

void TestStringGrid::typingReportsEveryChange() {
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    h.type(QStringLiteral("abc"));
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(QApplication::focusWidget(), h.grid->InplaceEditor());
    h.key(Qt::Key_Backspace);
    h.key(Qt::Key_Return);
    QVERIFY(!h.grid->EditorMode());
    QCOMPARE(QApplication::focusWidget(), h.grid);
    QCOMPARE(h.log,
             (QStringList{"set 2,5=a", "set 2,5=ab", "set 2,5=abc", "set 2,5=ab", "set 2,5=ab"}));
    QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("ab"));
}

void TestStringGrid::openingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("reports");
    using L = QStringList;
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("character replaces") << int(Qt::Key_F) << none << true << "f"
                                        << "" << 1 << L{"set 2,5=f"};
    // Some platforms give a shortcut's key event the letter as its text.
    QTest::newRow("ctrl+letter is no typing") << int(Qt::Key_F) << ctrl << false << ""
                                              << "" << 0 << L{};
    QTest::newRow("backspace empties") << int(Qt::Key_Backspace) << none << true << ""
                                       << "" << 0 << L{"set 2,5="};
    QTest::newRow("F2 keeps, caret at end") << int(Qt::Key_F2) << none << true << "old"
                                            << "" << 3 << L{};
    QTest::newRow("enter keeps, all selected") << int(Qt::Key_Return) << none << true << "old"
                                               << "old" << 3 << L{};
    QTest::newRow("escape does nothing") << int(Qt::Key_Escape) << none << false << ""
                                         << "" << 0 << L{};
    QTest::newRow("delete does nothing") << int(Qt::Key_Delete) << none << false << ""
                                         << "" << 0 << L{};
}

void TestStringGrid::openingKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, open);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, caret);
    QFETCH(QStringList, reports);
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    h.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(h.grid->EditorMode(), open);
    QCOMPARE(h.log, reports);
    if (!open) {
        QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("old"));
        return;
    }
    QLineEdit* ed = h.grid->InplaceEditor();
    QCOMPARE(ed->text(), text);
    QCOMPARE(ed->selectedText(), selected);
    QCOMPARE(ed->cursorPosition(), caret);
    QCOMPARE(ed->geometry(), h.grid->CellRect(2, 5));
    QCOMPARE(h.grid->Cells(2, 5), text);
}

void TestStringGrid::keysWhileEditing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<int>("caret");
    using L = QStringList;
    // The report for the cell left comes after the select event of the new cell.
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << false << L{"select 2,6", "set 2,5=oldx"}
                          << QPoint(2, 6) << false << 0;
    QTest::newRow("down refused: editor stays")
        << int(Qt::Key_Down) << 0 << true << L{"select 2,6"} << QPoint(2, 5) << true << 4;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << false << L{"select 2,4", "set 2,5=oldx"}
                        << QPoint(2, 4) << false << 0;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << false << L{"select 3,5", "set 2,5=oldx"}
                         << QPoint(3, 5) << false << 0;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << false
                               << L{"select 2,14", "set 2,5=oldx"} << QPoint(2, 14) << false << 0;
    QTest::newRow("enter closes") << int(Qt::Key_Return) << 0 << false << L{"set 2,5=oldx"}
                                  << QPoint(2, 5) << false << 0;
    QTest::newRow("escape: nothing")
        << int(Qt::Key_Escape) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    QTest::newRow("left moves the caret")
        << int(Qt::Key_Left) << 0 << false << L{} << QPoint(2, 5) << true << 3;
    QTest::newRow("home moves the caret")
        << int(Qt::Key_Home) << 0 << false << L{} << QPoint(2, 5) << true << 0;
    QTest::newRow("right stays in the editor")
        << int(Qt::Key_Right) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    QTest::newRow("end stays in the editor")
        << int(Qt::Key_End) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    QTest::newRow("ctrl+down scrolls, editor stays")
        << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << L{} << QPoint(2, 5) << true
        << 4;
}

void TestStringGrid::keysWhileEditing() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, refuse);
    QFETCH(QStringList, events);
    QFETCH(QPoint, end);
    QFETCH(bool, stillOpen);
    QFETCH(int, caret);
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    h.key(Qt::Key_F2);
    h.type(QStringLiteral("x"));
    h.log.clear();
    if (refuse) h.refusedRows = {6};
    h.key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(h.log, events);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), end);
    QCOMPARE(h.grid->EditorMode(), stillOpen);
    QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("oldx"));
    if (stillOpen) {
        QCOMPARE(h.grid->InplaceEditor()->cursorPosition(), caret);
        QCOMPARE(QApplication::focusWidget(), h.grid->InplaceEditor());
        // Typing goes on into the cell the editor was opened on.
        h.log.clear();
        h.type(QStringLiteral("y"));
        QCOMPARE(h.log, QStringList{"set 2,5=" + h.grid->InplaceEditor()->text()});
    } else {
        QCOMPARE(QApplication::focusWidget(), h.grid);
    }
}

void TestStringGrid::pressOutsideEditorCloses_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("events");
    using L = QStringList;
    QTest::newRow("other cell") << QPoint(3, 8) << int(Qt::LeftButton)
                                << L{"select 3,8", "set 2,5=old"};
    QTest::newRow("refused cell: editor stays")
        << QPoint(3, 6) << int(Qt::LeftButton) << L{"select 3,6"};
    QTest::newRow("fixed cell") << QPoint(0, 8) << int(Qt::LeftButton) << L{"set 2,5=old"};
    QTest::newRow("header") << QPoint(3, 0) << int(Qt::LeftButton) << L{"set 2,5=old"};
    QTest::newRow("right button") << QPoint(3, 8) << int(Qt::RightButton) << L{"set 2,5=old"};
}

void TestStringGrid::pressOutsideEditorCloses() {
    QFETCH(QPoint, cell);
    QFETCH(int, button);
    QFETCH(QStringList, events);
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    h.refusedRows = {6};
    h.click(2, 5);  // a click on the current cell opens the editor, all text selected
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(h.grid->InplaceEditor()->selectedText(), QStringLiteral("old"));
    QVERIFY(h.log.isEmpty());
    QTest::mouseClick(h.grid->viewport(), Qt::MouseButton(button), {},
                      h.centre(cell.x(), cell.y()));
    QCOMPARE(h.log, events);
    QCOMPARE(h.grid->EditorMode(), events.size() == 1 && events[0].startsWith("select"));
}

void TestStringGrid::programMovesKeepEditorReportOnItsCell() {
    Harness h;
    h.start(2, 5, 1);
    h.type(QStringLiteral("ab"));
    h.log.clear();
    QPoint currentAtReport;
    h.grid->OnSetEditText = [&](int c, int r, const QString& v) {
        h.log << QStringLiteral("set %1,%2=%3").arg(c).arg(r).arg(v);
        currentAtReport = QPoint(h.grid->Col(), h.grid->Row());
    };
    h.grid->setSelection(GridRect{0, 20, 3, 20});  // e.g. a search
    h.grid->setTopRow(20);
    QCOMPARE(h.log, QStringList{"set 2,5=ab"});
    QCOMPARE(currentAtReport, QPoint(3, 20));
    QVERIFY(!h.grid->EditorMode());
    QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("ab"));
    QCOMPARE(h.grid->Cells(3, 20), QString());
    QCOMPARE(h.grid->Selection(), (GridRect{0, 20, 3, 20}));
    // The editor follows its cell when only the view scrolls.
    h.start(2, 5, 1);
    h.key(Qt::Key_F2);
    h.grid->setTopRow(3);
    QCOMPARE(h.grid->InplaceEditor()->geometry(), h.grid->CellRect(2, 5));
    QCOMPARE(h.grid->CellRect(2, 5).top(), 25 * 3);
}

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
    QCOMPARE(img.pixel(fixed.left() + 10, fixed.top()), pal.color(QPalette::Light).rgb());
    QCOMPARE(img.pixel(fixed.left() + 10, fixed.bottom()), pal.color(QPalette::Dark).rgb());
    // Without the callback the text is there, drawn 2 pixels in from the cell's corner.
    h.grid->OnDrawCell = nullptr;
    const QImage plain = h.shot();
    int ink = 0;
    for (int y = cur.top() + 1; y < cur.top() + 2; ++y)
        for (int x = cur.left() + 1; x < cur.right(); ++x)
            ink += plain.pixel(x, y) != pal.color(QPalette::Base).rgb();
    QCOMPARE(ink, 0);  // nothing above the text's top line but the focus dots
    for (int y = cur.top() + 2; y < cur.bottom(); ++y)
        for (int x = cur.left() + 2; x < cur.left() + 60; ++x)
            ink += plain.pixel(x, y) != pal.color(QPalette::Base).rgb();
    QVERIFY(ink > 0);
}

void TestStringGrid::noDrawForEditedCell() {
    Harness h;
    h.start(2, 5, 1);
    QList<QPoint> drawn;
    h.grid->OnDrawCell = [&](int c, int r, const QRect&, QPainter&) { drawn << QPoint(c, r); };
    h.key(Qt::Key_F2);
    h.grid->viewport()->repaint();
    QVERIFY(!drawn.contains(QPoint(2, 5)));
    QVERIFY(drawn.contains(QPoint(3, 5)));
    QVERIFY(drawn.contains(QPoint(0, 0)));
    // Only the rows in view are painted.
    for (const QPoint& p : drawn) QVERIFY(p.y() <= 1 + ShownRows);
    drawn.clear();
    h.key(Qt::Key_Return);
    h.grid->viewport()->repaint();
    QVERIFY(drawn.contains(QPoint(2, 5)));
}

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
    QCOMPARE(img.pixel(r.right() + 1, r.center().y()), pal.color(QPalette::Mid).rgb());
    QCOMPARE(img.pixel(r.center().x(), r.bottom() + 1), pal.color(QPalette::Mid).rgb());
}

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

void TestStringGrid::columnMoving() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, to);
    Harness h(5, 6);
    h.window.resize(1200, h.window.height());
    QCoreApplication::processEvents();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r) h.grid->setCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    h.grid->setColWidths(from, 150 + from);
    QSignalSpy moved(h.grid, &StringGrid::columnMoved);
    QWidget* vp = h.grid->viewport();
    const QPoint a = h.centre(from, 0), b = h.centre(onto, 0);
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = a + (b - a) * i / 4;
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

void TestStringGrid::columnSizing() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, width);
    Harness h;
    QWidget* vp = h.grid->viewport();
    const QRect r = h.grid->CellRect(col, row);
    const QPoint a(r.right() + 1, r.center().y()), b = a + QPoint(50, 0);
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QMouseEvent ev(QEvent::MouseMove, b, vp->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    QCOMPARE(h.grid->ColWidths(col), width);
}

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
    QCOMPARE(menu.pos(), h.grid->mapToGlobal(QPoint(0, 0)));
    menu.hide();
    QVERIFY(h.log.isEmpty());
}

void TestStringGrid::keyPreviewBeforeGrid() {
    // The window sees each key first, as when it makes row 1 the top row on Ctrl+Home.
    Harness h;
    h.refusedRows = {1};
    QStringList keys;
    h.grid->OnKeyDown = [&](int key, Qt::KeyboardModifiers mods) {
        keys << QString::number(key);
        if (key == Qt::Key_Home && mods.testFlag(Qt::ControlModifier)) h.grid->setTopRow(1);
    };
    h.start(3, 20, 15);
    h.key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(h.log, QStringList{"select 2,1"});  // asked after the window's own rule ran
    QCOMPARE(h.grid->TopRow(), 1);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(3, 20));
    // In the editor the same key moves the caret to the start and the editor stays open.
    h.start(3, 8, 5);
    h.key(Qt::Key_F2);
    h.type(QStringLiteral("ab"));
    h.key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(h.grid->TopRow(), 1);
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(h.grid->InplaceEditor()->cursorPosition(), 0);
    // Each key once, Ctrl itself included; none twice on its way from the editor.
    const QString ctrl = QString::number(Qt::Key_Control), home = QString::number(Qt::Key_Home);
    QCOMPARE(keys, (QStringList{ctrl, home, QString::number(Qt::Key_F2), QString::number(Qt::Key_A),
                                QString::number(Qt::Key_B), ctrl, home}));
    // Left at the start of the text stays in the editor and moves no cell.
    h.log.clear();
    h.key(Qt::Key_Left);
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(3, 8));
    QVERIFY(h.log.isEmpty());
}

void TestStringGrid::scrollBarMovesTopRow() {
    Harness h;
    h.start(2, 5, 1);
    h.grid->verticalScrollBar()->setValue(12);
    QCOMPARE(h.grid->TopRow(), 13);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(2, 5));
    QVERIFY(h.log.isEmpty());
    // The wheel over the scroll bar is no exception: it asks for the next row.
    h.wheel(-120);
    QCOMPARE(h.grid->Row(), 6);
}

void TestStringGrid::focusStaysInGrid() {
    Harness h;
    auto* other = new QLineEdit(&h.window);
    h.window.layout()->addWidget(other);
    h.start(2, 5, 1);
    h.grid->setFocus();
    h.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.grid);
    h.key(Qt::Key_F2);
    h.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.grid);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(2, 6));
}

void TestStringGrid::modelRows() {
    StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCells(0, 1, QStringLiteral("a"));
    grid.setCells(2, 1, QStringLiteral("c"));
    QCOMPARE(grid.Cells(1, 1), QString());
    QCOMPARE(grid.Cells(7, 70), QString());
    QCOMPARE(grid.Rows(1), (QStringList{"a", "", "c"}));
    grid.setRowCount(3);
    QCOMPARE(grid.Rows(2), (QStringList{"", "", ""}));
    QCOMPARE(grid.Rows(1), (QStringList{"a", "", "c"}));
    // An outside model is used as it is, and the grid follows its changes.
    StringGridData data(4, 1'000'000);
    grid.setModel(&data);
    QCOMPARE(grid.RowCount(), 1'000'000);
    QCOMPARE(grid.ColCount(), 4);
    data.setCell(3, 999'999, QStringLiteral("last"));
    QCOMPARE(grid.Cells(3, 999'999), QStringLiteral("last"));
    grid.setTopRow(999'999);
    QCOMPARE(grid.TopRow(), 999'999);
    grid.setModel(nullptr);
    QCOMPARE(grid.RowCount(), 3);
}

// A model that names each column in its header's tooltip, and nothing for column 0.
class TipModel final : public GridModel {
public:
    int rowCount() const override { return data_.rowCount(); }
    int columnCount() const override { return data_.columnCount(); }
    QString cell(int col, int row) const override { return data_.cell(col, row); }
    void setCell(int col, int row, const QString& text) override { data_.setCell(col, row, text); }
    void setRowCount(int rows) override { data_.setRowCount(rows); }
    void setColumnCount(int cols) override { data_.setColumnCount(cols); }
    void moveColumn(int from, int to) override { data_.moveColumn(from, to); }
    QString headerToolTip(int col) const override {
        return col == 0 ? QString() : QStringLiteral("column %1").arg(col);
    }

private:
    StringGridData data_{4, 6};
};

void TestStringGrid::headerToolTipsFromTheModel() {
    TipModel model;
    StringGrid grid;
    grid.setModel(&model);
    grid.resize(700, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const auto hover = [&](int col, int row) {
        const QPoint pos = grid.CellRect(col, row).center();
        QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid.viewport(), &help);
    };
    hover(2, 0);
    QCOMPARE(QToolTip::text(), QStringLiteral("column 2"));
    hover(3, 0);
    QCOMPARE(QToolTip::text(), QStringLiteral("column 3"));
    hover(2, 3);  // not a header cell
    QTRY_VERIFY(!QToolTip::isVisible());
    hover(2, 0);
    QTRY_VERIFY(QToolTip::isVisible());
    hover(0, 0);  // the model has none
    QTRY_VERIFY(!QToolTip::isVisible());
    grid.setModel(nullptr);
}

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
