// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The work list of one language: Ctrl+L's filter line and the rows it shows, F8 and the row
// search within them, a fixed row staying put, Esc back to the whole table; Ctrl+H's preview
// and its replacing as one step of undo.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "FormsTest.h"
#include "toolkit/DialogDriver.h"
#include "toolkit/FilterBar.h"
#include "toolkit/FindDialog.h"
#include "toolkit/ReplaceDialog.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English =
    "[Main]\r\nTitle=Title\r\nOpen=Open file\r\nSave=Save file\r\nQuit=Quit\r\n"
    "[Dialogs]\r\nOK=OK\r\nCancel=Cancel\r\nClose=Close file\r\n";
// Save and Close missing, Cancel empty, Quit as the reference.
const QByteArray German =
    "[Main]\r\nTitle=Titel\r\nOpen=Datei \xc3\xb6"
    "ffnen\r\nQuit=Quit\r\n"
    "[Dialogs]\r\nOK=OK\r\nCancel=\r\n";

void waitForReview(TForm1& form) { QTRY_VERIFY_WITH_TIMEOUT(form.ReviewFinished(), 20000); }

// The labels of the rows the grid shows below its header.
QStringList shownLabels(StringGrid& grid) {
    QStringList labels;
    for (int row = 1; row < grid.RowCount(); ++row) labels << grid.Cells(0, row);
    return labels;
}
}  // namespace

class TestWorkList : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // A status with its count, then a text narrowing it; F8 walks the rows shown; a fixed row
    // stays until the filter changes; Esc brings the whole table back, the cell kept.
    void filterByStatusAndText() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        const int allRows = grid.RowCount();
        QVERIFY(!form->FilterBar1->isVisible());
        ctrlKey(&grid, Qt::Key_L);
        QVERIFY(form->FilterBar1->isVisible());
        QComboBox* status = form->FilterBar1->choiceBox();
        QCOMPARE(status->itemText(1), QString("missing (3)"));
        QCOMPARE(status->itemText(2), QString("untranslated (1)"));
        QCOMPARE(status->itemText(5), QString("check untranslated (1)"));
        QCOMPARE(status->count(), 6);
        status->setCurrentIndex(1);
        QVERIFY(form->FilterOn());
        QCOMPARE(shownLabels(grid), QStringList({"[Main]", "Main.Save", "[Dialogs]",
                                                 "Dialogs.Cancel", "Dialogs.Close"}));
        typeText(form->FilterBar1->textLine(), "file");
        QCOMPARE(shownLabels(grid),
                 QStringList({"[Main]", "Main.Save", "[Dialogs]", "Dialogs.Close"}));

        // F8 from the top: Save, then Close (Cancel needs work but is not shown).
        grid.setFocus();
        grid.setCurrentCell(2, 1);
        QTest::keyClick(&grid, Qt::Key_F8);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(form->comparison().CurKey(), QString("Save"));
        QTest::keyClick(&grid, Qt::Key_F8);
        QCOMPARE(grid.Row(), 4);
        QCOMPARE(form->comparison().CurKey(), QString("Close"));
        auto seen = DialogDriver::clickOnNextMessage("buttonOK");
        QTest::keyClick(&grid, Qt::Key_F8);
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, QString("Search done."));

        // Fixed: the row no longer matches, and stays where it is, in its own entry.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        grid.setFocus();
        typeText(&grid, "Schliessen");
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(grid.Row(), 4);
        QCOMPARE(grid.Cells(0, 4), QString("Dialogs.Close"));
        QCOMPARE(grid.Cells(2, 4), QString("Schliessen"));
        QCOMPARE(form->comparison().Table().Cells(2, rowOf(*form, "Dialogs.Close")),
                 QString("Schliessen"));
        // The row search looks only at the rows shown.
        form->FindDialog1->SetFindText("file");
        grid.setTopRow(1);
        form->FindDialog1Find();
        QCOMPARE(grid.Row(), 2);
        form->FindDialog1Find();
        QCOMPARE(grid.Row(), 4);

        // Esc in the table: the whole table back, the current cell on the same entry.
        QTest::keyClick(&grid, Qt::Key_Escape);
        QVERIFY(!form->FilterOn());
        QVERIFY(!form->FilterBar1->isVisible());
        QCOMPARE(grid.RowCount(), allRows);
        QCOMPARE(grid.Row(), rowOf(*form, "Dialogs.Close"));
        QCOMPARE(grid.Col(), 2);
    }

    // The rows shown change under the current cell: it goes to the next entry row shown,
    // never to a section's heading.
    void currentCellLandsOnAnEntry() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        grid.setCurrentCell(2, rowOf(*form, "Main.Quit"));
        ctrlKey(&grid, Qt::Key_L);
        form->FilterBar1->choiceBox()->setCurrentIndex(1);
        QCOMPARE(grid.Cells(0, grid.Row()), QString("Dialogs.Cancel"));
        QCOMPARE(form->comparison().CurKey(), QString("Cancel"));
    }

    // Screen readers hear what the status list and the clear button are for.
    void filterLineIsNamedForScreenReaders() {
        FilterBar bar;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar.choiceBox());
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QString("Status"));
        const QList<QToolButton*> buttons = bar.textLine()->findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons[0])->text(QAccessible::Name),
                 QString("Clear filter"));
    }

    // The counts follow the review when it comes back after the line opened; the status
    // taken stays taken.
    void countsFollowTheReview() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForReview(*form);
        form->comparison().ResetReview();
        ctrlKey(form->StringGrid1, Qt::Key_L);
        QComboBox* status = form->FilterBar1->choiceBox();
        QCOMPARE(status->itemText(4), QString("failing a check (0)"));
        QCOMPARE(status->count(), 5);
        status->setCurrentIndex(1);
        form->StartReview();
        waitForReview(*form);
        QTRY_COMPARE(status->itemText(4), QString("failing a check (1)"));
        QCOMPARE(status->itemText(5), QString("check untranslated (1)"));
        QCOMPARE(status->currentIndex(), 1);
        QVERIFY(form->FilterOn());
    }

    // A large table's text is matched off the GUI thread: the rows shown stay until its
    // answer comes, and an older key press's answer, queued already, neither replaces the
    // rows of a newer one nor opens the filter again once it is closed.
    void filterTextOffTheGuiThread() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForReview(*form);
        form->SetFilterThreadRows(0);
        StringGrid& grid = *form->StringGrid1;
        const int allRows = grid.RowCount();
        ctrlKey(&grid, Qt::Key_L);
        form->FilterBar1->choiceBox()->setCurrentIndex(1);
        const QStringList missing = {"[Main]", "Main.Save", "[Dialogs]", "Dialogs.Cancel",
                                     "Dialogs.Close"};
        QCOMPARE(shownLabels(grid), missing);
        QLineEdit* line = form->FilterBar1->textLine();
        typeText(line, "file");
        QVERIFY(form->FilterRunning());
        QCOMPARE(shownLabels(grid), missing);
        QTRY_COMPARE(shownLabels(grid),
                     QStringList({"[Main]", "Main.Save", "[Dialogs]", "Dialogs.Close"}));
        line->clear();
        typeText(line, "quit");  // no missing row holds it
        QTest::qSleep(300);      // its answer is queued by now
        line->clear();           // the status alone, at once
        QCOMPARE(shownLabels(grid), missing);
        QTest::qWait(300);
        QCOMPARE(shownLabels(grid), missing);
        typeText(line, "title");
        QTest::qSleep(300);
        QTest::keyClick(line, Qt::Key_Escape);
        QVERIFY(!form->FilterOn());
        QTest::qWait(300);
        QVERIFY(!form->FilterOn());
        QCOMPARE(grid.RowCount(), allRows);
    }

    // A regular expression; one that does not compile keeps the rows and says why; Esc in
    // the line and an emptied line close it.
    void regexAndClosing() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int allRows = grid.RowCount();
        ctrlKey(&grid, Qt::Key_L);
        QLineEdit* line = form->FilterBar1->textLine();
        typeText(line, "/^(ok|quit)$");
        QCOMPARE(shownLabels(grid),
                 QStringList({"[Main]", "Main.Quit", "[Dialogs]", "Dialogs.OK"}));
        typeText(line, "(");
        QVERIFY(form->FilterBar1->problem().startsWith("This regular expression cannot be used"));
        QCOMPARE(grid.RowCount(), 5);
        line->clear();
        QVERIFY(!form->FilterOn());
        QVERIFY(!form->FilterBar1->isVisible());
        QCOMPARE(grid.RowCount(), allRows);
        ctrlKey(&grid, Qt::Key_L);
        typeText(form->FilterBar1->textLine(), "title");
        QCOMPARE(shownLabels(grid), QStringList({"[Main]", "Main.Title"}));
        grid.setCurrentCell(2, 2);
        QTest::keyClick(form->FilterBar1->textLine(), Qt::Key_Escape);
        QVERIFY(!form->FilterOn());
        QCOMPARE(grid.RowCount(), allRows);
        QCOMPARE(grid.Row(), rowOf(*form, "Main.Title"));
    }

    // Ctrl+H: the preview of the current language column, a line unticked, Replace as one
    // step that one undo takes back; within the filter's rows when one is on.
    void replaceWithPreview() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title"), open = rowOf(*form, "Main.Open"),
                  quit = rowOf(*form, "Main.Quit");
        ctrlKey(&grid, Qt::Key_H);
        ReplaceDialog* dialog = form->ReplaceDialog1;
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->replaceButton()->isEnabled());
        dialog->findEdit()->setText("t");
        dialog->replacementEdit()->setText("T");
        QTest::keyClick(dialog->findEdit(), Qt::Key_Return);
        QCOMPARE(dialog->lineCount(), 3);
        QTreeWidget* list = dialog->list();
        QCOMPARE(list->topLevelItem(0)->text(0), QString("Main.Title"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString("Titel"));
        QCOMPARE(list->topLevelItem(0)->text(2), QString("TiTel"));
        QCOMPARE(list->topLevelItem(2)->text(0), QString("Main.Quit"));
        // The entries read whole; Before and After as wide as each other.
        QVERIFY(list->columnWidth(0) > list->fontMetrics().horizontalAdvance("Main.Title"));
        QVERIFY(qAbs(list->columnWidth(1) - list->columnWidth(2)) <= 1);
        dialog->setTicked(2, false);
        QTest::mouseClick(dialog->replaceButton(), Qt::LeftButton);
        QCOMPARE(dialog->status(), QString("2 replaced (one step of undo)."));
        QCOMPARE(grid.Cells(2, title), QString("TiTel"));
        QCOMPARE(grid.Cells(2, open), QString::fromUtf8("DaTei öffnen"));
        QCOMPARE(grid.Cells(2, quit), QString("Quit"));
        QCOMPARE(grid.Cells(1, title), QString("Title"));  // never the reference
        QCOMPARE(dialog->lineCount(), 1);                  // what is left: Quit
        QVERIFY(form->comparison().Modified(1));

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        ctrlKey(&grid, Qt::Key_Z);
        QCOMPARE(grid.Cells(2, title), QString("Titel"));
        QCOMPARE(grid.Cells(2, open), QString::fromUtf8("Datei öffnen"));

        // With the filter on: its rows only.
        ctrlKey(&grid, Qt::Key_L);
        typeText(form->FilterBar1->textLine(), "quit");
        grid.setFocus();
        ctrlKey(&grid, Qt::Key_H);
        QVERIFY(dialog->isVisible());
        dialog->findEdit()->setText("t");
        QTest::mouseClick(dialog->previewButton(), Qt::LeftButton);
        QCOMPARE(dialog->lineCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("Main.Quit"));

        // Every match refused: the status says so, and Replace stays off.
        dialog->replacementEdit()->setText("a\nb");  // a value holds no line break
        QTest::mouseClick(dialog->previewButton(), Qt::LeftButton);
        QCOMPARE(dialog->lineCount(), 1);
        QCOMPARE(dialog->status(), QString("1 refused: none can be replaced."));
        QVERIFY(!dialog->replaceButton()->isEnabled());
    }
};

QTEST_MAIN(TestWorkList)
#include "tst_work_list.moc"
