// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's own behaviour: how it opens, its keys, its colours, its context
// menu, the refusal of text a file cannot hold, the search and the session's end.

#include <QLineEdit>
#include <QMenu>

#include "FormsTest.h"
#include "common/Questions.h"
#include "toolkit/DialogDriver.h"
#include "toolkit/FindDialog.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English =
    "[Main]\r\nTitle=Title\r\nOpen=Open\r\nEmpty=\r\nLong=Long\r\n"
    "[Dialogs]\r\nOK=OK\r\nCancel=Cancel\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\nOpen=\r\nLong=Lang\r\n[Dialogs]\r\nOK=OK\r\n";
// The marks' colours, written out: the test must not take them from the code it checks.
const QColor PaleRed(255, 199, 199);
const QColor PaleGreen(165, 255, 193);

// Windows-1252: "Öffnen" with a byte that is not valid UTF-8.
const QByteArray French = "[Main]\r\nTitle=Titre\r\nOpen=Ouvrir\r\nLong=" + QByteArray(60, 'W') +
                          "\r\n[Dialogs]\r\nOK=OK\r\nCancel=Annuler \xe9\r\n";

QColor pixel(TForm1& form, int col, int row, QPoint offset = {3, 3}) {
    StringGrid& grid = *form.StringGrid1;
    const QImage image = grid.viewport()->grab().toImage();
    return image.pixelColor(grid.CellRect(col, row).topLeft() + offset);
}
}  // namespace

class TestComparisonWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German, French); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    void opensOnTheFirstRow() {
        TForm1 form;
        QCOMPARE(form.windowTitle(), QString("tst_comparison_window"));
        QCOMPARE(form.StringGrid1->FixedCols(), 2);
        QCOMPARE(form.StringGrid1->FixedRows(), 1);
        QCOMPARE(form.StringGrid1->DefaultColWidth(), 200);
        QCOMPARE(form.StringGrid1->DefaultRowHeight(), 24);
        QCOMPARE(form.StringGrid1->popupMenu(), form.PopupMenu1);
        QVERIFY(form.windowFlags() & Qt::WindowMinMaxButtonsHint);

        auto shown = openWindow("German.ini", "French.ini");
        QVERIFY(shown);
        // The designed place and size are the outer ones, frame included (frame_xvfb.sh checks
        // it under a real window manager, whose frame comes later than this platform's).
        QTRY_COMPARE(shown->frameGeometry(), QRect(193, 106, 696, 480));
        StringGrid& grid = *shown->StringGrid1;
        QCOMPARE(QApplication::focusWidget(), &grid);
        QCOMPARE(grid.TopRow(), 1);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.Row(), 1);
        QVERIFY(shown->comparison().CurSection().isEmpty());
        QVERIFY(shown->comparison().CurKey().isEmpty());
        QCOMPARE(grid.Cells(2, 0), QString("German.ini"));
        QCOMPARE(grid.Cells(3, rowOf(*shown, "Dialogs.Cancel")),
                 QString("Annuler \u00e9"));  // shown with its codec
        // The arrow keys cannot leave row 1: row 2 is a section row.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.Row(), 1);
    }

    // Pale red for missing values, pale green (with the text again at +0/+4) for a second
    // language that differs from the first.
    void colours() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        form->resize(1100, 480);  // every column in view, with room right of the last
        QTRY_COMPARE(form->StringGrid1->viewport()->width() > 900, true);
        const int open = rowOf(*form, "Main.Open");
        const int empty = rowOf(*form, "Main.Empty");
        const int ok = rowOf(*form, "Dialogs.OK");
        const int title = rowOf(*form, "Main.Title");
        QCOMPARE(pixel(*form, 2, open), PaleRed);
        QCOMPARE(pixel(*form, 1, empty), PaleRed);   // the fixed reference column too
        QCOMPARE(pixel(*form, 3, open), PaleGreen);  // differs from the empty cell
        QCOMPARE(pixel(*form, 3, title), PaleGreen);
        QCOMPARE(pixel(*form, 3, empty), PaleRed);  // both empty: not changed
        QVERIFY(pixel(*form, 3, ok) != PaleGreen);  // equal
        QVERIFY(pixel(*form, 2, 2) != PaleRed);     // section row

        // The changed text starts at the cell's left edge, 4 pixels down, and is not clipped.
        StringGrid& grid = *form->StringGrid1;
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.CellRect(3, title);
        auto inkIn = [&](const QRect& area) {
            if (!image.rect().contains(area)) return true;  // fails the checks for no ink
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixelColor(x, y).lightness() < 100) return true;
            return false;
        };
        QVERIFY(!inkIn(QRect(cell.left(), cell.top(), cell.width(), 4)));
        QVERIFY(inkIn(QRect(cell.left(), cell.top() + 4, 3, cell.height() - 4)));
        const QRect longCell = grid.CellRect(3, rowOf(*form, "Main.Long"));
        const QRect beyond(longCell.right() + 2, longCell.top() + 4, 40, longCell.height() - 4);
        QVERIFY(image.rect().contains(beyond));
        QVERIFY(inkIn(beyond));

        // One language: never green.
        auto single = openWindow("French.ini", "");
        QVERIFY(single);
        QVERIFY(pixel(*single, 2, rowOf(*single, "Main.Title")) != PaleGreen);
        QCOMPARE(pixel(*single, 2, rowOf(*single, "Main.Empty")), PaleRed);
    }

    void ctrlFOpensTheFindDialog_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inEditor");
        QTest::newRow("Ctrl+F") << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Shift+F") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F in the editor") << int(Qt::ControlModifier) << true;
    }
    void ctrlFOpensTheFindDialog() {
        QFETCH(int, modifiers);
        QFETCH(bool, inEditor);
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        if (inEditor)
            editCell(grid, 2, title);
        else
            clickCell(grid, 2, title);
        QCOMPARE(grid.EditorMode(), inEditor);
        QWidget* target = inEditor ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
        ctrlKey(target, Qt::Key_F, Qt::KeyboardModifiers(modifiers) & ~Qt::ControlModifier);
        QTRY_VERIFY(form->FindDialog1->isVisible());
        QCOMPARE(grid.Cells(2, title), QString("Titel"));  // the key did nothing else
        QVERIFY(!form->comparison().Modified(1));
    }

    void fWithoutCtrlTypes() {
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        clickCell(grid, 2, title);
        QVERIFY(!grid.EditorMode());
        QTest::keyClick(&grid, Qt::Key_F);
        QVERIFY(!form->FindDialog1->isVisible());
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), QString("f"));
    }

    void ctrlHomeShowsRowOne_data() {
        QTest::addColumn<bool>("inEditor");
        QTest::newRow("table") << false;
        QTest::newRow("editor") << true;
    }
    void ctrlHomeShowsRowOne() {
        QFETCH(bool, inEditor);
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int cancel = rowOf(*form, "Dialogs.Cancel");
        if (inEditor)
            editCell(grid, 3, cancel);
        else
            clickCell(grid, 3, cancel);
        grid.setTopRow(cancel);
        QCOMPARE(grid.EditorMode(), inEditor);
        QWidget* target = inEditor ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
        QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid.TopRow(), 1);
        QCOMPARE(grid.Col(), 3);
        QCOMPARE(grid.Row(), cancel);
        if (inEditor) {
            QCOMPARE(grid.InplaceEditor()->cursorPosition(), 0);
            QCOMPARE(form->comparison().CurKey(), QString("Cancel"));
        } else {
            // The table's own Ctrl+Home asked for row 1, which refuses and empties the target.
            QVERIFY(form->comparison().CurKey().isEmpty());
        }
    }

    void popupItemsChangeNothing() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        QCOMPARE(form->PopupMenu1->actions().size(), 2);
        QCOMPARE(form->Copy1->text(), QString("Copy"));
        QCOMPARE(form->Insert1->text(), QString("Insert"));
        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 2, rowOf(*form, "Main.Title"));
        QStringList before;
        for (int r = 0; r < grid.RowCount(); ++r) before << grid.Rows(r).join('|');
        const std::vector<bool> modified = form->comparison().Modified();
        form->Copy1->trigger();
        form->Insert1->trigger();
        QStringList after;
        for (int r = 0; r < grid.RowCount(); ++r) after << grid.Rows(r).join('|');
        QCOMPARE(after, before);
        QCOMPARE(form->comparison().Modified(), modified);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // A character the cell's file cannot hold is refused with a reason, however it comes.
    void refusesWhatTheFileCannotHold_data() {
        QTest::addColumn<bool>("firstKey");
        QTest::newRow("typed into the editor") << false;
        QTest::newRow("the key that opens the editor") << true;
    }
    void refusesWhatTheFileCannotHold() {
        QFETCH(bool, firstKey);
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        // French.ini is Windows-1252, which has no Han characters.
        if (firstKey)
            clickCell(grid, 3, title);
        else
            editCell(grid, 3, title);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(u'\u6f22'));
        QApplication::sendEvent(firstKey ? static_cast<QWidget*>(&grid) : grid.InplaceEditor(),
                                &press);
        QVERIFY(form->lastRefusal().contains("French.ini"));
        QVERIFY(form->lastRefusal().contains("Windows-1252"));
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), QString("Titre"));
        QCOMPARE(grid.Cells(3, title), QString("Titre"));
        QVERIFY(!form->comparison().Modified(2));

        // What it can hold goes through; the UTF-8 file takes anything.
        grid.InplaceEditor()->selectAll();
        typeText(grid.InplaceEditor(), QString("\u00c9t\u00e9"));
        QCOMPARE(grid.Cells(3, title), QString("\u00c9t\u00e9"));
        QVERIFY(form->comparison().Modified(2));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        editCell(grid, 2, title);
        QVERIFY(grid.EditorMode());
        grid.InplaceEditor()->selectAll();
        typeText(grid.InplaceEditor(), QString(u'\u6f22'));
        QCOMPARE(grid.Cells(2, title), QString(u'\u6f22'));
    }

    void searchSelectsAndReportsTheEnd() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        ctrlKey(&grid, Qt::Key_F);
        QTRY_VERIFY(form->FindDialog1->isVisible());
        form->FindDialog1->SetFindText("ok");
        const int ok = rowOf(*form, "Dialogs.OK");
        QTest::mouseClick(form->FindDialog1->findNextButton(), Qt::LeftButton);
        QCOMPARE(grid.TopRow(), ok);
        QCOMPARE(grid.Selection(), (GridRect{0, ok, 3, ok}));
        QCOMPARE(form->comparison().CurSection(), QString("Dialogs"));
        QCOMPARE(form->comparison().CurKey(), QString("OK"));

        auto seen = DialogDriver::clickOnNextMessage("buttonOK");
        QTest::mouseClick(form->FindDialog1->findNextButton(), Qt::LeftButton);
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, QString("Search done."));
        QCOMPARE(grid.TopRow(), ok);
    }

    // F3 (the platform's find next) is the dialog's Find Next with its text, the dialog shut;
    // before any text it opens the dialog.
    void findNextKey() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        QVERIFY(
            QKeySequence::keyBindings(QKeySequence::FindNext).contains(QKeySequence(Qt::Key_F3)));
        QTest::keyClick(&grid, Qt::Key_F3);
        QTRY_VERIFY(form->FindDialog1->isVisible());
        form->FindDialog1->SetFindText("ok");
        form->FindDialog1->hide();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F3);
        const int ok = rowOf(*form, "Dialogs.OK");
        QCOMPARE(grid.TopRow(), ok);
        QCOMPARE(grid.Selection(), (GridRect{0, ok, 3, ok}));
        auto seen = DialogDriver::clickOnNextMessage("buttonOK");
        QTest::keyClick(&grid, Qt::Key_F3);
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, QString("Search done."));
        QVERIFY(!form->FindDialog1->isVisible());
    }

    // A search while a cell is being edited: the typed text stays with its cell, and the
    // found row becomes the edit target.
    void searchWhileEditing() {
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 2, rowOf(*form, "Main.Title"));
        typeText(&grid, "x");
        form->FindDialog1->SetFindText("cancel");
        form->FindDialog1Find();
        QCOMPARE(grid.Cells(2, rowOf(*form, "Main.Title")), QString("x"));
        QCOMPARE(form->comparison().CurKey(), QString("Cancel"));
    }

    // Everything but moving and sizing columns works from the keyboard alone: moving, editing,
    // the search and its dialog, the context menu, back to the first row.
    void keyboardOnly() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        auto press = [](int key, Qt::KeyboardModifiers mods = {}) {
            QWidget* to = QApplication::focusWidget();
            QVERIFY(to);
            if (mods.testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
                ctrlKey(to, Qt::Key(key), mods & ~Qt::ControlModifier);
            else
                QTest::keyClick(to, Qt::Key(key), mods);
        };
        // Find a row below a section row, which the arrow keys cannot cross.
        press(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(form->FindDialog1->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), form->FindDialog1->findTextEdit());
        typeText(nullptr, "dialogs.ok");
        press(Qt::Key_Return);
        const int ok = rowOf(*form, "Dialogs.OK");
        QCOMPARE(grid.Row(), ok);
        press(Qt::Key_Escape);
        QVERIFY(!form->FindDialog1->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), &grid);
        // Edit the found row's French cell, then the German one, with keys only.
        press(Qt::Key_F2);
        QVERIFY(grid.EditorMode());
        typeText(nullptr, "!");
        press(Qt::Key_Return);
        QCOMPARE(grid.Cells(3, ok), QString("OK!"));
        press(Qt::Key_Left);
        QCOMPARE(grid.Col(), 2);
        typeText(nullptr, "Gut");
        press(Qt::Key_Return);
        QCOMPARE(grid.Cells(2, ok), QString("Gut"));
        QVERIFY(form->comparison().HasUnsavedChanges());
        // The context menu, and away again.
        press(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QTest::keyClick(form->PopupMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form->PopupMenu1->isVisible());
        // Back to the first row; Page Down and Ctrl+End go on from any row.
        press(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid.TopRow(), 1);
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.Row(), grid.RowCount() - 1);
    }

    // The desktop's log-off question runs the close query; a refusal stops it.
    void sessionEnd() {
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        QVERIFY(form->SessionMayEnd(true));  // nothing changed: no question
        QVERIFY(form->SessionMayEnd(false));

        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 2, rowOf(*form, "Main.Open"));
        typeText(&grid, "Offen");
        QVERIFY(!form->SessionMayEnd(false));  // nobody to ask: unsaved edits refuse

        QVERIFY(QFile::setPermissions("German.ini", QFileDevice::ReadOwner));
        auto answers = DialogDriver::clickOnNextMessages({"buttonOK", "buttonCancel"});
        QVERIFY(!form->SessionMayEnd(true));
        QVERIFY(answers[1]->handled);
        QCOMPARE(answers[1]->text, ReadOnlyGerman);
        QVERIFY(form->isVisible());

        QVERIFY(
            QFile::setPermissions("German.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        auto save = DialogDriver::clickOnNextMessage("buttonOK");
        QVERIFY(form->SessionMayEnd(true));
        QVERIFY(save->handled);
        QVERIFY(folder->read("German.ini").contains("Open=Offen\r\n"));
    }
};

QTEST_MAIN(TestComparisonWindow)
#include "tst_comparison_window.moc"
