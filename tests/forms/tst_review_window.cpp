// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The window leads the translator to the work: F8 and Ctrl+J to the next language cell that
// needs work, the marks and tooltips that say why, the counts in the header, a typed fix, and
// stale translations from the folder's git history.

#include <QAccessible>
#include <QLineEdit>

#include "FormsTest.h"
#include "common/TestRepository.h"
#include "toolkit/DialogDriver.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English =
    "[Main]\r\nTitle=Title\r\nOpen=Open %s\r\nSave=Save\r\nQuit=&Quit\r\nLong=" +
    QByteArray(60, 'W') + "\r\n[Dialogs]\r\nOK=OK\r\nCancel=Cancel\r\n";
// Open drops the placeholder, Save is missing, Cancel is empty.
const QByteArray German =
    "[Main]\r\nTitle=Titel\r\nOpen=\xc3\x96"
    "ffnen\r\nQuit=&Beenden\r\nLong=Lang\r\n"
    "[Dialogs]\r\nOK=OK\r\nCancel=\r\n";
// Save is missing here too, Quit lost its accelerator.
const QByteArray French =
    "[Main]\r\nTitle=Titre\r\nOpen=Ouvrir %s\r\nQuit=Quitter\r\nLong=Long\r\n"
    "[Dialogs]\r\nOK=OK\r\nCancel=Annuler\r\n";

struct Cell {
    int col;
    QString row;
};

void waitForReview(TForm1& form) { QTRY_VERIFY_WITH_TIMEOUT(form.ReviewFinished(), 20000); }

QString description(StringGrid& grid, int col, int row) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleInterface* cell =
        table->tableInterface()->cellAt(row - grid.FixedRows(), col - grid.FixedCols());
    return cell ? cell->text(QAccessible::Description) : QString();
}

}  // namespace

class TestReviewWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German, French); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // Both keys, both ways, in row order down the current language column, to "Search done.".
    void keysWalkTheCellsThatNeedWork_data() {
        QTest::addColumn<bool>("ctrlJ");
        QTest::newRow("F8") << false;
        QTest::newRow("Ctrl+J") << true;
    }
    void keysWalkTheCellsThatNeedWork() {
        QFETCH(bool, ctrlJ);
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        auto press = [&](bool back) {
            if (ctrlJ)
                ctrlKey(&grid, Qt::Key_J, back ? Qt::ShiftModifier : Qt::NoModifier);
            else
                QTest::keyClick(&grid, Qt::Key_F8, back ? Qt::ShiftModifier : Qt::NoModifier);
        };
        // From a language cell the walk stays in its column (French's are tried elsewhere).
        const QList<Cell> order = {{2, "Main.Open"}, {2, "Main.Save"}, {2, "Dialogs.Cancel"}};
        for (const Cell& c : order) {
            press(false);
            const int row = rowOf(*form, c.row);
            QCOMPARE(grid.Col(), c.col);
            QCOMPARE(grid.Row(), row);
            QCOMPARE(grid.TopRow(), row);
            QCOMPARE(form->comparison().CurKey(), c.row.section(u'.', 1));
        }
        auto seen = DialogDriver::clickOnNextMessage("buttonOK");
        press(false);
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, QString("Search done."));
        QCOMPARE(grid.Row(), rowOf(*form, "Dialogs.Cancel"));
        press(true);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.Row(), rowOf(*form, "Main.Save"));
    }

    // From inside the editor: the editor closes with its text kept, as Up and Down close it.
    void fromInsideTheEditor() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        clickCell(grid, 2, title);
        typeText(&grid, "Kopf");
        QVERIFY(grid.EditorMode());
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_F8);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(grid.Cells(2, title), QString("Kopf"));
        QCOMPARE(grid.Row(), rowOf(*form, "Main.Open"));
        QCOMPARE(grid.Col(), 2);
    }

    // Tooltips and accessible descriptions in langcheck's words; a cut text shown whole.
    void tooltipsAndDescriptions() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        const struct {
            Cell cell;
            QString words;
        } cases[] = {
            {{2, "Main.Open"}, "Placeholders: placeholders here: none; in the reference: %s"},
            {{2, "Main.Save"}, "Missing: no entry in German.ini; the reference has \"Save\""},
            {{3, "Main.Quit"}, "Accelerator: 0 accelerator marks (&) here; the reference has 1"},
            {{2, "Dialogs.Cancel"}, "Empty: the value is empty; the reference has \"Cancel\""},
            {{2, "Main.Title"}, ""},
        };
        for (const auto& c : cases) {
            const int row = rowOf(*form, c.cell.row);
            QCOMPARE(grid.CellToolTip(c.cell.col, row), c.words);
            QVERIFY2(c.words.isEmpty() ? !description(grid, c.cell.col, row).contains(u':')
                                       : description(grid, c.cell.col, row).endsWith(c.words),
                     qPrintable(description(grid, c.cell.col, row)));
        }
        const int longRow = rowOf(*form, "Main.Long");
        QCOMPARE(grid.CellToolTip(1, longRow), QString(60, u'W'));
        QCOMPARE(grid.CellToolTip(2, longRow), QString());
        // Outside a git work tree the header says nothing of history.
        QCOMPARE(grid.CellToolTip(2, 0), QString("German.ini: UTF-8. 2 missing, 1 to check"));
        // French has no dictionary here (scripts/install-deps installs en_US and de_DE only).
        QCOMPARE(grid.CellToolTip(3, 0),
                 QString("French.ini: UTF-8. 1 missing, 1 to check. Spelling not checked: no "
                         "dictionary for French (fr)"));
    }

    // A typed fix leaves the counts and the cell's findings at once; a dropped placeholder
    // is marked.
    void aTypedFix() {
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        const int open = rowOf(*form, "Main.Open"), save = rowOf(*form, "Main.Save"),
                  title = rowOf(*form, "Main.Title");
        const auto type = [&](int row, const QString& text) {
            editCell(grid, 2, row);
            grid.InplaceEditor()->selectAll();
            typeText(grid.InplaceEditor(), text);
        };
        type(open, QString::fromUtf8("\xc3\x96"
                                     "ffnen %s"));
        type(save, "Speichern");
        type(title, "Titel %d");
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(grid.CellToolTip(2, open), QString());
        QCOMPARE(grid.CellToolTip(2, save), QString());
        QCOMPARE(grid.CellToolTip(2, title),
                 QString("Placeholders: placeholders here: %d; in the reference: none"));
        QCOMPARE(grid.CellToolTip(2, 0), QString("German.ini: UTF-8. 1 missing, 1 to check"));
        QVERIFY(form->comparison().CellNeedsWork(2, title));
        QVERIFY(!form->comparison().CellNeedsWork(2, open));
    }

    // The marks sit in the top-right corner over the fills, apart by colour and shape; the
    // text's start and the fill stay as they were.
    void marks() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        form->resize(1000, 480);  // both language columns whole in view
        QTRY_VERIFY(grid.viewport()->width() > 850);
        const int open = rowOf(*form, "Main.Open"), quit = rowOf(*form, "Main.Quit");
        const QImage image = grid.viewport()->grab().toImage();
        const QRect openCell = grid.CellRect(2, open), quitCell = grid.CellRect(3, quit);
        // German Open fails a check: an orange dot left of the corner; no triangle.
        const QColor dot = image.pixelColor(openCell.right() - 8 - 3 - 8 + 4, openCell.top() + 4);
        QVERIFY2(dot.red() > 150 && dot.blue() < 80, qPrintable(dot.name()));
        // French Quit differs from German: pale green, the fill intact at its left.
        QCOMPARE(image.pixelColor(quitCell.right() - 30, quitCell.bottom() - 2),
                 QColor(165, 255, 193));
        const QColor quitDot =
            image.pixelColor(quitCell.right() - 8 - 3 - 8 + 4, quitCell.top() + 4);
        QVERIFY2(quitDot.red() > 150 && quitDot.blue() < 80, qPrintable(quitDot.name()));
    }

    // Stale translations from a repository built here; the words are the outdated check's.
    void staleFromHistory() {
        {
            TestRepository repo(folder->path().toStdString());
            repo.Write("English.ini", "[Menu]\nOpen=Open...\nSave=Save\n");
            repo.Write("German.ini",
                       "[Menu]\nOpen=\xc3\x96"
                       "ffnen...\nSave=Sichern\n");
            repo.Commit("start", Day(0));
            repo.Write("English.ini", "[Menu]\nOpen=Open File...\nSave=Save\n");
            repo.Commit("English: open", Day(2));
        }
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        waitForReview(*form);
        StringGrid& grid = *form->StringGrid1;
        const int open = rowOf(*form, "Menu.Open");
        QVERIFY(
            grid.CellToolTip(2, open).startsWith("Stale: the reference changed on 2025-11-22 ("));
        QVERIFY(grid.CellToolTip(2, open).contains(") after this translation (2025-11-20, "));
        QVERIFY(grid.CellToolTip(2, open).endsWith("): \"Open...\" -> \"Open File...\""));
        QCOMPARE(grid.CellToolTip(2, 0),
                 QString("German.ini: UTF-8. 0 missing, 1 stale, 0 to check"));
        // A stale cell is marked by a blue corner, and found by F8.
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.CellRect(2, open);
        const QColor corner = image.pixelColor(cell.right() - 1, cell.top() + 2);
        QVERIFY2(corner.blue() > 150 && corner.red() < 80, qPrintable(corner.name()));
        QTest::keyClick(&grid, Qt::Key_F8);
        QCOMPARE(grid.Row(), open);
        // Typing a new translation makes it current.
        editCell(grid, 2, open);
        grid.InplaceEditor()->selectAll();
        typeText(grid.InplaceEditor(), QString::fromUtf8("Datei \xc3\xb6"
                                                         "ffnen..."));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(grid.CellToolTip(2, open), QString());
    }

    // A repository that cannot give a history costs no box: the header says why.
    void historyNotRead() {
        { TestRepository repo(folder->path().toStdString()); }
        auto form = openWindow("German.ini", "");
        QVERIFY(form);
        waitForReview(*form);
        QCOMPARE(form->StringGrid1->CellToolTip(2, 0),
                 QString("German.ini: UTF-8. 2 missing, 1 to check. history not read: the "
                         "folder's git repository has no commit yet"));
    }
};

QTEST_MAIN(TestReviewWindow)
#include "tst_review_window.moc"
