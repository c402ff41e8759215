// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The grid's in-place editor: what opens it, what it reports, which keys and presses close it,
// and where the keyboard goes meanwhile.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "GridHarness.h"

using namespace toolkit;

using namespace GridTest;

// Sends key and mouse events to a grid in a Harness window and compares the log of what the grid
// asks and tells its owner: "select c,r" when a move to a cell is asked for, even if refused, and
// "set c,r=text" when the editor reports. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The tests build a new Harness per run, so no grid
// state passes between rows; start takes the current column, its row and the top row. Log entries
// are compared in order, so tests clear the log once their set-up has written to it.
class TestGridEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void typingReportsEveryChange();
    void openingKeys_data();
    void openingKeys();
    void keysWhileEditing_data();
    void keysWhileEditing();
    void pressOutsideEditorCloses_data();
    void pressOutsideEditorCloses();
    void refusedPressKeepsTheKeyboard_data();
    void refusedPressKeepsTheKeyboard();
    void pressInsideTheEditor_data();
    void pressInsideTheEditor();
    void programMovesKeepEditorReportOnItsCell();
    void noDrawForEditedCell();
    void keyPreviewBeforeGrid();
    void focusStaysInGrid();
};

void TestGridEditing::typingReportsEveryChange() {
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    // The first letter opens the editor and replaces "old", so the reports start at "a" and not at
    // "olda".
    h.type(QStringLiteral("abc"));
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(QApplication::focusWidget(), h.grid->InplaceEditor());
    h.key(Qt::Key_Backspace);
    h.key(Qt::Key_Return);
    QVERIFY(!h.grid->EditorMode());
    QCOMPARE(QApplication::focusWidget(), h.grid);
    // Five reports for five keys: three letters, the backspace, and Return, which reports the
    // final text once more on closing although it has not changed since.
    QCOMPARE(h.log,
             (QStringList{"set 2,5=a", "set 2,5=ab", "set 2,5=abc", "set 2,5=ab", "set 2,5=ab"}));
    QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("ab"));
}

void TestGridEditing::openingKeys_data() {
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
    // Where open is false, openingKeys returns before it looks at an editor, so text, selected and
    // caret are placeholders in those rows.
    QTest::newRow("character replaces") << int(Qt::Key_F) << none << true << "f"
                                        << "" << 1 << L{"set 2,5=f"};
    // Some platforms give a shortcut's key event the letter as its text.
    QTest::newRow("ctrl+letter is no typing") << int(Qt::Key_F) << ctrl << false << ""
                                              << "" << 0 << L{};
    // Backspace opens an editor that is already empty and reports the empty text at once; it does
    // not just take the last letter off "old".
    QTest::newRow("backspace empties") << int(Qt::Key_Backspace) << none << true << ""
                                       << "" << 0 << L{"set 2,5="};
    // F2 and Enter both keep the text, so neither reports anything on opening. They differ in the
    // selection: after F2 the next letter is added at position 3, after Enter it would replace all
    // of "old".
    QTest::newRow("F2 keeps, caret at end") << int(Qt::Key_F2) << none << true << "old"
                                            << "" << 3 << L{};
    QTest::newRow("enter keeps, all selected") << int(Qt::Key_Return) << none << true << "old"
                                               << "old" << 3 << L{};
    QTest::newRow("escape does nothing") << int(Qt::Key_Escape) << none << false << ""
                                         << "" << 0 << L{};
    QTest::newRow("delete does nothing") << int(Qt::Key_Delete) << none << false << ""
                                         << "" << 0 << L{};
}

void TestGridEditing::openingKeys() {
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
    // The log is compared before the editor is touched, so it holds just what the opening key
    // itself caused.
    QCOMPARE(h.grid->EditorMode(), open);
    QCOMPARE(h.log, reports);
    if (!open) {
        QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("old"));
        return;
    }
    // The editor is asked for only after the early return, because the keys that open nothing
    // leave no editing under way to inspect.
    QLineEdit* ed = h.grid->InplaceEditor();
    QCOMPARE(ed->text(), text);
    QCOMPARE(ed->selectedText(), selected);
    QCOMPARE(ed->cursorPosition(), caret);
    QCOMPARE(ed->geometry(), h.grid->CellRect(2, 5));
    // The cell already holds the editor's text while the editor is still open: after Backspace
    // both are empty, after F2 both are "old".
    QCOMPARE(h.grid->Cells(2, 5), text);
}

void TestGridEditing::keysWhileEditing_data() {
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
    // The owner is asked about row 6 and says no, so there is no "set" entry: the report on
    // leaving a cell comes only once the move has happened. The caret stays at 4, the end of
    // "oldx".
    QTest::newRow("down refused: editor stays")
        << int(Qt::Key_Down) << 0 << true << L{"select 2,6"} << QPoint(2, 5) << true << 4;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << false << L{"select 2,4", "set 2,5=oldx"}
                        << QPoint(2, 4) << false << 0;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << false << L{"select 3,5", "set 2,5=oldx"}
                         << QPoint(3, 5) << false << 0;
    // A page is nine rows here, so the move goes from row 5 to row 14.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << false
                               << L{"select 2,14", "set 2,5=oldx"} << QPoint(2, 14) << false << 0;
    QTest::newRow("enter closes") << int(Qt::Key_Return) << 0 << false << L{"set 2,5=oldx"}
                                  << QPoint(2, 5) << false << 0;
    QTest::newRow("escape: nothing")
        << int(Qt::Key_Escape) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    // The caret starts at 4, after "oldx". Left and Home move it to 3 and 0 within the text and
    // ask for no other cell.
    QTest::newRow("left moves the caret")
        << int(Qt::Key_Left) << 0 << false << L{} << QPoint(2, 5) << true << 3;
    QTest::newRow("home moves the caret")
        << int(Qt::Key_Home) << 0 << false << L{} << QPoint(2, 5) << true << 0;
    // The caret is already at the end, where Right and End have nowhere to go in the text. They
    // must not fall through to the grid and move the current cell instead.
    QTest::newRow("right stays in the editor")
        << int(Qt::Key_Right) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    QTest::newRow("end stays in the editor")
        << int(Qt::Key_End) << 0 << false << L{} << QPoint(2, 5) << true << 4;
    // With Ctrl, Down neither asks for a new cell nor closes the editor, unlike plain Down in the
    // first row of this table.
    QTest::newRow("ctrl+down scrolls, editor stays")
        << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << L{} << QPoint(2, 5) << true
        << 4;
}

void TestGridEditing::keysWhileEditing() {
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
    // F2 keeps "old" with the caret at its end, so the x typed next gives "oldx" with the caret at
    // 4, the state that the table's rows start from.
    h.key(Qt::Key_F2);
    h.type(QStringLiteral("x"));
    // Typing the x has logged a report of its own; without this it would stand before the events
    // expected for the key under test.
    h.log.clear();
    // Row 6 is the one that Down from row 5 asks for.
    if (refuse) h.refusedRows = {6};
    h.key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(h.log, events);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), end);
    QCOMPARE(h.grid->EditorMode(), stillOpen);
    // This holds whether the editor closed or not, since the x was written to the cell when it was
    // typed.
    QCOMPARE(h.grid->Cells(2, 5), QStringLiteral("oldx"));
    if (stillOpen) {
        QCOMPARE(h.grid->InplaceEditor()->cursorPosition(), caret);
        QCOMPARE(QApplication::focusWidget(), h.grid->InplaceEditor());
        // Typing goes on into the cell the editor was opened on.
        h.log.clear();
        // The y goes in at the caret, which differs by row: "oldxy" at 4, "oldyx" at 3, "yoldx" at
        // 0. Hence the comparison with the editor's own text.
        h.type(QStringLiteral("y"));
        QCOMPARE(h.log, QStringList{"set 2,5=" + h.grid->InplaceEditor()->text()});
    } else {
        // Closing hands the keyboard back to the grid, so that the next key acts on the new
        // current cell.
        QCOMPARE(QApplication::focusWidget(), h.grid);
    }
}

void TestGridEditing::pressOutsideEditorCloses_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("events");
    using L = QStringList;
    // The text was not changed, yet closing the editor still reports it, after the select event of
    // the cell pressed.
    QTest::newRow("other cell") << QPoint(3, 8) << int(Qt::LeftButton)
                                << L{"select 3,8", "set 2,5=old"};
    QTest::newRow("refused cell: editor stays")
        << QPoint(3, 6) << int(Qt::LeftButton) << L{"select 3,6"};
    // Fixed cells and headers cannot become the current cell, so no select is asked; the press
    // still closes the editor. A right press on a free cell does the same.
    QTest::newRow("fixed cell") << QPoint(0, 8) << int(Qt::LeftButton) << L{"set 2,5=old"};
    QTest::newRow("header") << QPoint(3, 0) << int(Qt::LeftButton) << L{"set 2,5=old"};
    QTest::newRow("right button") << QPoint(3, 8) << int(Qt::RightButton) << L{"set 2,5=old"};
}

void TestGridEditing::pressOutsideEditorCloses() {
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
    // Opening by a click asks for no selection and reports no text, so the events below come from
    // the second press alone.
    QVERIFY(h.log.isEmpty());
    QTest::mouseClick(h.grid->viewport(), Qt::MouseButton(button), {},
                      h.centre(cell.x(), cell.y()));
    QCOMPARE(h.log, events);
    // A log with nothing but a select entry means that the move was refused, the one case where
    // the editor stays. "other cell" logs two entries, and the remaining rows log a single one
    // that starts with "set".
    QCOMPARE(h.grid->EditorMode(), events.size() == 1 && events[0].startsWith("select"));
}

// A press on a cell that the owner refuses changes nothing: the open editor keeps the keyboard
// with its text, selection and caret, so the next key still edits.
void TestGridEditing::refusedPressKeepsTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    const int none = Qt::NoModifier;
    QTest::newRow("backspace deletes the selection") << int(Qt::Key_Backspace) << none << "" << 0;
    QTest::newRow("delete deletes the selection") << int(Qt::Key_Delete) << none << "" << 0;
    QTest::newRow("a letter replaces it") << int(Qt::Key_X) << none << "x" << 1;
    // With all of "old" selected the caret stands behind it at 3, so Left brings it to 2 and
    // leaves the text alone.
    QTest::newRow("left moves the caret") << int(Qt::Key_Left) << none << "old" << 2;
    QTest::newRow("end moves the caret, not the cell") << int(Qt::Key_End) << none << "old" << 3;
    // The six letters of "pasted" replace the selection, which puts the caret at 6.
    QTest::newRow("ctrl+v pastes") << int(Qt::Key_V) << int(Qt::ControlModifier) << "pasted" << 6;
}

void TestGridEditing::refusedPressKeepsTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(int, caret);
    // The clipboard belongs to the whole application and not to the Harness, so it is set anew in
    // each run instead of relying on what it held.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    Harness h;
    h.grid->setCells(2, 5, QStringLiteral("old"));
    h.start(2, 5, 1);
    h.refusedRows = {6};
    h.click(2, 5);  // opens the editor with all its text selected
    // This pointer is kept across the refused press: the checks below then show that the very same
    // editor still has the focus, not one opened afresh.
    QLineEdit* ed = h.grid->InplaceEditor();
    QCOMPARE(QApplication::focusWidget(), ed);
    h.click(3, 6);
    // The owner was asked, and no "set" entry follows, because the refusal came before anything
    // was closed.
    QCOMPARE(h.log, QStringList{"select 3,6"});
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(QApplication::focusWidget(), ed);
    QCOMPARE(ed->selectedText(), QStringLiteral("old"));
    h.log.clear();
    h.key(key, Qt::KeyboardModifiers(mods));
    QVERIFY(h.grid->EditorMode());
    QCOMPARE(ed->text(), text);
    QCOMPARE(ed->cursorPosition(), caret);
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(2, 5));
    // A report is due only if the key changed the text: Backspace logs "set 2,5=", whereas Left
    // and End log nothing.
    QCOMPARE(h.log, text == "old" ? QStringList{} : QStringList{"set 2,5=" + text});
}

// A press inside the open editor only moves its caret, whatever the button: the editor stays
// open and the table's context menu does not come up.
void TestGridEditing::pressInsideTheEditor_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void TestGridEditing::pressInsideTheEditor() {
    QFETCH(int, button);
    Harness h;
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    h.grid->setPopupMenu(&menu);
    h.grid->setCells(2, 5, QStringLiteral("old text"));
    h.start(2, 5, 1);
    h.click(2, 5);
    QLineEdit* ed = h.grid->InplaceEditor();
    QVERIFY(h.grid->EditorMode());
    // The click that opened the editor left the caret at the end of "old text", 8 characters in,
    // so a caret at 0 further down can only come from the second press.
    QCOMPARE(ed->cursorPosition(), 8);
    // Through the window, as the platform delivers it: the press, and the context menu request
    // that a right press brings.
    const QPoint at = ed->mapTo(&h.window, QPoint(2, ed->height() / 2));
    // Two pixels from the editor's left edge is in front of the first letter, so the press puts
    // the caret at 0 and drops the selection.
    QTest::mouseClick(h.window.windowHandle(), Qt::MouseButton(button), {}, at);
    QVERIFY(h.grid->EditorMode());
    QVERIFY(!menu.isVisible());
    QCOMPARE(QApplication::focusWidget(), ed);
    QCOMPARE(ed->cursorPosition(), 0);
    QVERIFY(!ed->hasSelectedText());
    // Neither opening the editor nor moving its caret asks for a cell or reports a text.
    QVERIFY(h.log.isEmpty());
}

void TestGridEditing::programMovesKeepEditorReportOnItsCell() {
    Harness h;
    h.start(2, 5, 1);
    h.type(QStringLiteral("ab"));
    h.log.clear();
    QPoint currentAtReport;
    // This takes the place of the handler used so far, so it writes the log entry itself. It also
    // notes which cell is current when the report arrives.
    h.grid->OnSetEditText = [&](int c, int r, const QString& v, const CellWriteResult&) {
        h.log << QStringLiteral("set %1,%2=%3").arg(c).arg(r).arg(v);
        currentAtReport = QPoint(h.grid->Col(), h.grid->Row());
    };
    // The rectangle covers columns 0 to 3 of row 20, and its end (3, 20) becomes the current cell.
    h.grid->setSelection(GridRect{0, 20, 3, 20});  // e.g. a search
    h.grid->setTopRow(20);
    QCOMPARE(h.log, QStringList{"set 2,5=ab"});
    // By the time of the report the current cell is already the new one. A handler must therefore
    // go by the column and row it is given; Col() and Row() would put "ab" into (3, 20).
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
    // With row 3 on top, row 5 is third below the header: the header and rows 3 and 4 take 25
    // pixels each, so it starts at 75.
    QCOMPARE(h.grid->CellRect(2, 5).top(), 25 * 3);
}

void TestGridEditing::noDrawForEditedCell() {
    Harness h;
    h.start(2, 5, 1);
    QList<QPoint> drawn;
    h.grid->OnDrawCell = [&](int c, int r, const QRect&, QPainter&) { drawn << QPoint(c, r); };
    h.key(Qt::Key_F2);
    // repaint paints before it returns, so the list is complete for the checks that follow; update
    // would wait for the event loop.
    h.grid->viewport()->repaint();
    QVERIFY(!drawn.contains(QPoint(2, 5)));
    QVERIFY(drawn.contains(QPoint(3, 5)));
    // Fixed cells go through the draw handler as well.
    QVERIFY(drawn.contains(QPoint(0, 0)));
    // Only the rows in view are painted.
    for (const QPoint& p : drawn) QVERIFY(p.y() <= 1 + ShownRows);
    // The list is emptied so that the last check sees only what is drawn once the editor has
    // closed.
    drawn.clear();
    h.key(Qt::Key_Return);
    h.grid->viewport()->repaint();
    QVERIFY(drawn.contains(QPoint(2, 5)));
}

void TestGridEditing::keyPreviewBeforeGrid() {
    // The window sees each key first, as when it makes row 1 the top row on Ctrl+Home.
    Harness h;
    // Row 1 is refused so that Ctrl+Home cannot move the current cell. The view then shows the
    // effect of the handler alone.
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
    // The refusal left the current cell at (3, 20), although that row is now far below the view.
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(3, 20));
    // In the editor the same key moves the caret to the start and the editor stays open.
    h.start(3, 8, 5);
    h.key(Qt::Key_F2);
    h.type(QStringLiteral("ab"));
    h.key(Qt::Key_Home, Qt::ControlModifier);
    // The handler ran for the key pressed in the editor too: it took the top row from 5 to 1.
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

void TestGridEditing::focusStaysInGrid() {
    Harness h;
    auto* other = new QLineEdit(&h.window);
    // This second field gives Tab somewhere to go in the window, without which the focus could not
    // leave the grid anyway.
    h.window.layout()->addWidget(other);
    h.start(2, 5, 1);
    h.grid->setFocus();
    h.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.grid);
    h.key(Qt::Key_F2);
    h.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.grid);
    // The first Tab went from (2, 5) to (3, 5). The second, pressed in the editor, passes the last
    // column and wraps to the first free column of the next row.
    QCOMPARE(QPoint(h.grid->Col(), h.grid->Row()), QPoint(2, 6));
}

// The grid is a widget and the tests use the focus and the clipboard, so a full QApplication is
// needed.
QTEST_MAIN(TestGridEditing)
#include "tst_gridediting.moc"
