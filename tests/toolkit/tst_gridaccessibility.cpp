// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What a screen reader sees of the grid through Qt's accessibility interfaces: a table of
// cells with headers, the current cell as the focused child, and the events of moving,
// editing and changed texts.

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>

#include "GridHarness.h"
#include "toolkit/StringGridAccessible.h"

using namespace toolkit;

using namespace GridTest;

namespace {
// Every accessibility event while it lives, as "type role:name" lines, in place of the
// platform's bridge to assistive technology. Qt sends events only where such a bridge is on:
// the event checks run where it is (the x11 run of this test), and are skipped offscreen.
struct EventLog {
    static inline QStringList* lines = nullptr;
    QStringList events;
    QAccessible::UpdateHandler previous;
    EventLog() {
        lines = &events;
        previous = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (!lines) return;
            QAccessibleInterface* iface = e->accessibleInterface();
            const QString who =
                iface ? QString::number(int(iface->role())) + ":" + iface->text(QAccessible::Name)
                      : QStringLiteral("?");
            *lines << QStringLiteral("%1 %2").arg(int(e->type())).arg(who);
        });
    }
    ~EventLog() {
        QAccessible::installUpdateHandler(previous);
        lines = nullptr;
    }
    bool has(QAccessible::Event type, QAccessible::Role role, const QString& name) const {
        return events.contains(QStringLiteral("%1 %2:%3").arg(int(type)).arg(int(role)).arg(name));
    }
};

// A grid whose cells say where they are: "c2r5" in column 2, row 5; headers "H2", "L5".
void label(Harness& h) {
    for (int c = 0; c < Cols; ++c) h.grid->setCells(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < Rows; ++r) {
        h.grid->setCells(0, r, QStringLiteral("L%1").arg(r));
        h.grid->setCells(1, r, QStringLiteral("R%1").arg(r));
        for (int c = 2; c < Cols; ++c)
            h.grid->setCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
}

// Plain cells whose last column shows something that follows the cells to its left (a mark):
// a changed cell is one notice reaching to the last column.
class MarkedModel final : public GridModel {
public:
    int rowCount() const override { return cells_.rowCount(); }
    int colCount() const override { return cells_.colCount(); }
    QString cell(int col, int row) const override { return cells_.cell(col, row); }
    CellWriteResult setCell(int col, int row, const QString& text) override {
        cells_.setCell(col, row, text);
        changed(col, row, colCount() - 1);
        return {};
    }
    void setRowCount(int rows) override {
        cells_.setRowCount(rows);
        changed();
    }
    void setColCount(int cols) override {
        cells_.setColCount(cols);
        changed();
    }
    void moveColumn(int from, int to) override {
        cells_.moveColumn(from, to);
        changed();
    }

private:
    StringGridData cells_{Cols, Rows};
};

// The region of every paint of a widget while it lives.
struct PaintLog : QObject {
    QWidget* widget;
    QRegion painted;
    explicit PaintLog(QWidget* w) : widget(w) { w->installEventFilter(this); }
    ~PaintLog() override { widget->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == widget && e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

QString focusedText(StringGrid* grid) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface* focus = table ? table->focusChild() : nullptr;
    return focus ? focus->text(QAccessible::Name) : QStringLiteral("<none>");
}
}  // namespace

class TestGridAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        quietOffscreenWarnings();
        // The run under a real X server must check the events, not skip them; the bridge to
        // the accessibility bus comes up once the event loop has run.
        if (qEnvironmentVariableIsSet("EXPECT_ACCESSIBILITY")) QTRY_VERIFY(QAccessible::isActive());
    }

    // The table as a tree: children row by row, headers by role, the table's own rows and
    // columns without the fixed ones.
    void tree() {
        Harness h;
        label(h);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(h.grid);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), Cols * Rows);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), Rows - 1);
        QCOMPARE(t->columnCount(), Cols - 2);
        QCOMPARE(t->columnDescription(0), QStringLiteral("H2"));
        QCOMPARE(t->rowDescription(4), QStringLiteral("L5, R5"));

        // Walk every child of the first rows.
        for (int i = 0; i < Cols * 3; ++i) {
            QAccessibleInterface* cell = table->child(i);
            QVERIFY(cell);
            QCOMPARE(cell->parent(), table);
            QCOMPARE(table->indexOfChild(cell), i);
            const int col = i % Cols, row = i / Cols;
            const QAccessible::Role role = row == 0  ? QAccessible::ColumnHeader
                                           : col < 2 ? QAccessible::RowHeader
                                                     : QAccessible::Cell;
            QCOMPARE(cell->role(), role);
            QCOMPARE(cell->text(QAccessible::Name), h.grid->Cells(col, row));
            QCOMPARE(cell->tableCellInterface() != nullptr, role == QAccessible::Cell);
        }
        QVERIFY(!table->child(Cols * Rows));

        QAccessibleInterface* cell = t->cellAt(4, 1);  // the grid's column 3, row 5
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("c3r5"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("H3, L5, R5"));
        QAccessibleTableCellInterface* c = cell->tableCellInterface();
        QCOMPARE(c->rowIndex(), 4);
        QCOMPARE(c->columnIndex(), 1);
        QCOMPARE(c->table(), table);
        QCOMPARE(c->columnHeaderCells().size(), 1);
        QCOMPARE(c->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("H3"));
        QStringList rowHeaders;
        for (QAccessibleInterface* header : c->rowHeaderCells())
            rowHeaders << header->text(QAccessible::Name);
        QCOMPARE(rowHeaders, (QStringList{"L5", "R5"}));
        // On screen where the grid paints it.
        const QRect r = h.grid->CellRect(3, 5);
        QCOMPARE(cell->rect(), QRect(h.grid->viewport()->mapToGlobal(r.topLeft()), r.size()));
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        QVERIFY(cell->state().editable);
        QVERIFY(!cell->state().focused);
        QVERIFY(t->cellAt(0, 0)->state().focused);  // the current cell, the grid focused
        QVERIFY(table->child(0)->state().readOnly);
    }

    // The focused child follows the current cell through key moves, with a focus event each.
    void focusFollowsTheKeys() {
        Harness h;
        label(h);
        h.start(2, 5, 1);
        h.refusedRows = {7};
        EventLog log;
        const bool events = QAccessible::isActive();
        QCOMPARE(focusedText(h.grid), QStringLiteral("c2r5"));
        QVERIFY(QAccessible::queryAccessibleInterface(h.grid)->focusChild()->state().focused);
        h.key(Qt::Key_Down);
        QCOMPARE(focusedText(h.grid), QStringLiteral("c2r6"));
        QVERIFY(!events || log.has(QAccessible::Focus, QAccessible::Cell, "c2r6"));
        h.key(Qt::Key_Right);
        QCOMPARE(focusedText(h.grid), QStringLiteral("c3r6"));
        QVERIFY(!events || log.has(QAccessible::Focus, QAccessible::Cell, "c3r6"));
        log.events.clear();
        h.key(Qt::Key_Down);  // refused: nothing moves, nothing is said
        QCOMPARE(focusedText(h.grid), QStringLiteral("c3r6"));
        QVERIFY(log.events.filter(QStringLiteral("%1 ").arg(int(QAccessible::Focus))).isEmpty());
        // A search's move too, which the owner makes.
        h.grid->setSelection(GridRect{0, 20, 3, 20});
        QCOMPARE(focusedText(h.grid), QStringLiteral("c3r20"));
        QVERIFY(!events || log.has(QAccessible::Focus, QAccessible::Cell, "c3r20"));
        QVERIFY(QAccessible::queryAccessibleInterface(h.grid)->tableInterface()->isRowSelected(19));
    }

    // Opening the editor hands the focus to it, as a child of its cell; typing changes the
    // cell's value; closing gives the focus back to the cell.
    void editorAndValues() {
        Harness h;
        label(h);
        h.start(2, 5, 1);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(h.grid);
        QAccessibleInterface* cell = table->child(5 * Cols + 2);
        EventLog log;
        const bool events = QAccessible::isActive();
        h.key(Qt::Key_F2);
        QLineEdit* ed = h.grid->InplaceEditor();
        QCOMPARE(cell->childCount(), 1);
        QCOMPARE(cell->child(0)->object(), ed);
        QCOMPARE(table->focusChild()->object(), ed);
        // The editor is named after its cell's headers.
        QCOMPARE(ed->accessibleName(), QStringLiteral("H2, L5, R5"));
        h.type(QStringLiteral("x"));
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("c2r5x"));
        QVERIFY(!events || log.has(QAccessible::NameChanged, QAccessible::Cell, "c2r5x"));
        QVERIFY(!events || log.has(QAccessible::ValueChanged, QAccessible::Cell, "c2r5x"));
        if (events) {  // the editor's own show and focus events, Qt's
            QVERIFY(log.has(QAccessible::ObjectShow, QAccessible::EditableText, "H2, L5, R5"));
            QVERIFY(log.has(QAccessible::Focus, QAccessible::EditableText, "H2, L5, R5"));
        }
        h.key(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(cell->childCount(), 0);
        QCOMPARE(focusedText(h.grid), QStringLiteral("c2r5x"));
        QVERIFY(!events || log.has(QAccessible::Focus, QAccessible::Cell, "c2r5x"));
        if (events)
            QVERIFY(log.has(QAccessible::ObjectHide, QAccessible::EditableText, "H2, L5, R5"));
    }

    // A notice of a cell that reaches along its row repaints the cells it reaches with the
    // cell, and says the cell's new text; the cells after it kept theirs, so nothing is said
    // of them.
    void aChangeReachingAlongItsRow() {
        MarkedModel model;  // outlives the grid
        Harness h;
        h.grid->setModel(&model);
        label(h);
        h.start(2, 5, 1);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(h.grid);
        EventLog log;
        const bool events = QAccessible::isActive();
        h.key(Qt::Key_F2);
        QCoreApplication::processEvents();
        PaintLog paints(h.grid->viewport());
        h.type(QStringLiteral("x"));
        QTRY_VERIFY(paints.painted.contains(h.grid->CellRect(3, 5)));
        QVERIFY(paints.painted.contains(h.grid->CellRect(2, 5)));
        // On a real X server the window system may repaint more of the viewport meanwhile
        // (an expose); only the offscreen run paints nothing but what the grid asks for.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QVERIFY(!paints.painted.intersects(h.grid->CellRect(3, 6)));
        QCOMPARE(table->child(5 * Cols + 2)->text(QAccessible::Value), QStringLiteral("c2r5x"));
        QVERIFY(!events || log.has(QAccessible::NameChanged, QAccessible::Cell, "c2r5x"));
        QVERIFY(!events || log.has(QAccessible::ValueChanged, QAccessible::Cell, "c2r5x"));
        QVERIFY(!log.has(QAccessible::NameChanged, QAccessible::Cell, "c3r5"));
        QVERIFY(!log.has(QAccessible::ValueChanged, QAccessible::Cell, "c3r5"));
    }

    // Cells handed out before the table changed stay safe to ask.
    // A cell's headers and its note read as sentences: no stop read twice.
    void partsJoinWithoutDoubledStops() {
        const QList<QPair<QString, QString>> cases{
            {"German, Main.Title, computer", "German, Main.Title, computer. Stale: x"},
            {"German, Main.Title, computer.", "German, Main.Title, computer. Stale: x"},
            {"Save!", "Save! Stale: x"},
            {"Really?", "Really? Stale: x"},
            {"Note:", "Note: Stale: x"},
            {QString::fromUtf8("Wait\u2026"), QString::fromUtf8("Wait\u2026 Stale: x")},
        };
        for (const auto& [first, joined] : cases)
            QCOMPARE(JoinSentences(first, QStringLiteral("Stale: x")), joined);
    }

    void cellsOfAShrunkTable() {
        Harness h;
        label(h);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(h.grid);
        QAccessibleInterface* last = table->child(Cols * Rows - 1);
        QVERIFY(last && last->isValid());
        h.grid->setRowCount(3);
        QCOMPARE(table->childCount(), Cols * 3);
        QCOMPARE(table->tableInterface()->rowCount(), 2);
        QVERIFY(table->child(Cols * 3 - 1)->isValid());
    }
};

QTEST_MAIN(TestGridAccessibility)
#include "tst_gridaccessibility.moc"
