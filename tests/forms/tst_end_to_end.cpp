// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The whole program as a user drives it: a folder of language files, the chooser, edits
// typed into cells, the close with its questions, and then the bytes on disk.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "FormsTest.h"
#include "common/Questions.h"
#include "toolkit/DialogDriver.h"
#include "toolkit/FindDialog.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;
using DialogDriver::answerInTurn;
using DialogDriver::SeenDialog;
using DialogDriver::texts;

namespace {
const QByteArray English =
    "; "
    "reference\r\n[Main]\r\nTitle=Title\r\nOpen=Open\r\n\r\n[Dialogs]\r\nOK=OK\r\nCancel="
    "Cancel\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\nOpen=\r\n[Dialogs]\r\nOK=OK\r\n";
const QByteArray French =
    "[Main]\r\nTitle=Titre\r\nOpen=Ouvrir\r\n[Dialogs]\r\nOK=OK\r\nCancel=Annuler\r\n";
// French.ini is Windows-1252 (it holds a byte that is not UTF-8).
const QByteArray French1252 =
    "[Main]\r\nTitle=Titre\r\nOpen=Ouvrir\r\n[Dialogs]\r\nOK=OK\r\nCancel=Annuler \xe9\r\n";

// German and French after the edits of typeEdits().
// Only the edited lines change; the key German lacked follows its section's last entry.
const QByteArray GermanEdited =
    "[Main]\r\nTitle=Neu\r\nOpen=Offen\r\n[Dialogs]\r\nOK=OK\r\nCancel=Abbrechen\r\n";
const QByteArray FrenchEdited =
    "[Main]\r\nTitle=Titre\r\nOpen=R\xe9gl\xe9\r\n[Dialogs]\r\nOK=OK\r\nCancel=Annuler "
    "\xe9\r\n";

// Russian in Windows-1251, which the detector knows from its letters: Редактор языковых
// файлов, Открыть файл, Отмена.
const QByteArray Russian1251 =
    "[Main]\r\nTitle=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xFF\xE7\xFB\xEA\xEE\xE2\xFB\xF5 "
    "\xF4\xE0\xE9\xEB\xEE\xE2\r\nOpen=\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\n"
    "[Dialogs]\r\nCancel=\xCE\xF2\xEC\xE5\xED\xE0\r\n";

// Columns: 2 German, 3 French. Clicks, typing and key moves, as a user makes them.
void typeEdits(TForm1& form, bool german, bool french) {
    StringGrid& grid = *form.StringGrid1;
    if (german) {
        clickCell(grid, 2, rowOf(form, "Main.Title"));
        typeText(&grid, "Neu");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // leaves for Main.Open
        typeText(nullptr, "Offen");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        clickCell(grid, 2, rowOf(form, "Dialogs.Cancel"));  // an entry German lacks
        typeText(&grid, "Abbrechen");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    if (french) {
        clickCell(grid, 2, rowOf(form, "Main.Open"));
        QTest::keyClick(&grid, Qt::Key_Tab);  // one cell right: French
        typeText(&grid, QString("R\u00e9gl\u00e9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

    // The chooser on the folder with German first and, when asked, French second.
    std::unique_ptr<TForm2> startChooser(bool withFrench) {
        auto chooser = std::make_unique<TForm2>();
        chooser->show();
        if (!QTest::qWaitForWindowActive(chooser.get())) return nullptr;
        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText("German.ini"));
        if (withFrench)
            chooser->ComboBox2->setCurrentIndex(chooser->ComboBox2->findText("French.ini"));
        return chooser;
    }

private slots:
    void init() { folder = languageFolder(English, German, French1252); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // Looking around without typing asks nothing and writes nothing.
    void noEditAsksNothing() {
        auto chooser = startChooser(true);
        QVERIFY(chooser);
        QSignalSpy finished(chooser.get(), &QDialog::finished);
        auto anyQuestion = DialogDriver::clickOnNextMessage("buttonCancel");
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            StringGrid& grid = *form.StringGrid1;
            clickCell(grid, 3, rowOf(form, "Main.Title"));
            QTest::keyClick(&grid, Qt::Key_Down);
            QTest::keyClick(&grid, Qt::Key_Down);  // stops at the section row
            QTest::keyClick(&grid, Qt::Key_PageDown);
            QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
            form.close();
        });
        QVERIFY(run.scriptRan);
        QVERIFY(run.windowClosed);
        QVERIFY(!anyQuestion->handled);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
        QCOMPARE(folder->read("English.ini"), English);
        QCOMPARE(folder->read("German.ini"), German);
        QCOMPARE(folder->read("French.ini"), French1252);
    }

    void editsInBothLanguages_data() {
        QTest::addColumn<QString>("germanAnswer");
        QTest::addColumn<QString>("frenchAnswer");
        QTest::addColumn<bool>("germanSaved");
        QTest::addColumn<bool>("frenchSaved");
        QTest::newRow("OK, OK") << "buttonOK"
                                << "buttonOK" << true << true;
        QTest::newRow("Cancel, OK") << "buttonCancel"
                                    << "buttonOK" << false << true;
        QTest::newRow("OK, Cancel") << "buttonOK"
                                    << "buttonCancel" << true << false;
        QTest::newRow("Esc, close box") << "Esc"
                                        << "close box" << false << false;
    }
    void editsInBothLanguages() {
        QFETCH(QString, germanAnswer);
        QFETCH(QString, frenchAnswer);
        QFETCH(bool, germanSaved);
        QFETCH(bool, frenchSaved);
        auto chooser = startChooser(true);
        QVERIFY(chooser);
        QByteArray germanWhenAskedAboutFrench;
        std::vector<std::shared_ptr<SeenDialog>> seen;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            typeEdits(form, true, true);
            seen = answerInTurn(
                {{germanAnswer},
                 {frenchAnswer, [&] { germanWhenAskedAboutFrench = folder->read("German.ini"); }}});
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(texts(seen), (QStringList{SaveGerman, SaveFrench}));
        QCOMPARE(seen[0]->caption, QString("Confirm"));
        QCOMPARE(seen[0]->buttons, (QStringList{"OK", "Cancel"}));
        QCOMPARE(seen[0]->focusedButton, QString("buttonOK"));
        // Each file is written as soon as its question is answered.
        QCOMPARE(germanWhenAskedAboutFrench, germanSaved ? GermanEdited : German);
        QCOMPARE(folder->read("German.ini"), germanSaved ? GermanEdited : German);
        QCOMPARE(folder->read("French.ini"), frenchSaved ? FrenchEdited : French1252);
        QCOMPARE(folder->read("English.ini"), English);
    }

    // A read-only file: Retry asks again while it stays read-only and saves once it is not.
    void readOnlyFileRetried() {
        QVERIFY(QFile::setPermissions("German.ini", QFileDevice::ReadOwner |
                                                        QFileDevice::ReadGroup |
                                                        QFileDevice::ReadOther));
        auto chooser = startChooser(false);
        QVERIFY(chooser);
        std::vector<std::shared_ptr<SeenDialog>> seen;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            typeEdits(form, true, false);
            seen = answerInTurn(
                {{"buttonOK"}, {"buttonRetry"}, {"buttonRetry", [] {
                                                     QFile::setPermissions(
                                                         "German.ini", QFileDevice::ReadOwner |
                                                                           QFileDevice::WriteOwner);
                                                 }}});
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(texts(seen), (QStringList{SaveGerman, ReadOnlyGerman, ReadOnlyGerman}));
        QCOMPARE(seen[1]->caption, QString("Error"));
        QCOMPARE(seen[1]->buttons, (QStringList{"Cancel", "&Retry"}));
        QCOMPARE(seen[1]->focusedButton, QString("buttonCancel"));
        QCOMPARE(folder->read("German.ini"), GermanEdited);
    }

    // Cancel on the read-only question keeps the window, asks nothing further, and a later
    // close starts over and can save everything.
    void readOnlyCancelKeepsTheWindow() {
        QVERIFY(QFile::setPermissions("German.ini", QFileDevice::ReadOwner));
        auto chooser = startChooser(true);
        QVERIFY(chooser);
        std::vector<std::shared_ptr<SeenDialog>> first, second;
        bool openAfterCancel = false;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            typeEdits(form, true, true);
            first = answerInTurn({{"buttonOK"}, {"Esc"}});
            form.close();
            openAfterCancel = form.isVisible() && first[1]->handled;
            // Still usable: one more edit goes in.
            QTest::keyClick(form.StringGrid1, Qt::Key_Home, Qt::ControlModifier);
            QFile::setPermissions("German.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            second = answerInTurn({{"buttonOK"}, {"buttonOK"}});
            form.close();
        });
        QVERIFY(openAfterCancel);
        QCOMPARE(texts(first), (QStringList{SaveGerman, ReadOnlyGerman}));
        QVERIFY(run.windowClosed);
        QCOMPARE(texts(second), (QStringList{SaveGerman, SaveFrench}));
        QCOMPARE(folder->read("German.ini"), GermanEdited);
        QCOMPARE(folder->read("French.ini"), FrenchEdited);
    }

    // Another program holds the file: the error box, the window stays, the next file is not
    // asked about; once the lock is gone, closing saves.
    void lockedFileKeepsTheWindow() {
        auto chooser = startChooser(true);
        QVERIFY(chooser);
        std::unique_ptr<FileLock> lock;
        std::vector<std::shared_ptr<SeenDialog>> first, second;
        bool stayedOpen = false;
        QByteArray germanWhileLocked;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            typeEdits(form, true, true);
            lock = std::make_unique<FileLock>(folder->file("German.ini"));
            QVERIFY(lock->locked());
            first = answerInTurn({{"buttonOK"}, {"buttonOK"}});
            form.close();
            stayedOpen = form.isVisible();
            germanWhileLocked = folder->read("German.ini");
            lock->release();
            second = answerInTurn({{"buttonOK"}, {"buttonOK"}});
            form.close();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(texts(first), (QStringList{SaveGerman, "Cannot create file German.ini."}));
        QCOMPARE(first[1]->caption, QString("tst_end_to_end"));
        QCOMPARE(first[1]->buttons, QStringList{"OK"});
        QCOMPARE(germanWhileLocked, German);
        QVERIFY(run.windowClosed);
        QCOMPARE(texts(second), (QStringList{SaveGerman, SaveFrench}));
        QCOMPARE(folder->read("German.ini"), GermanEdited);
        QCOMPARE(folder->read("French.ini"), FrenchEdited);
    }

    // A file that cannot be opened: the error box, then the chooser again to pick anew.
    void fileThatCannotBeOpened_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("message");
        QTest::newRow("UTF-32") << false << QString();
        QTest::newRow("locked by another program")
            << true << QString("Cannot open file German.ini.");
    }
    void fileThatCannotBeOpened() {
        QFETCH(bool, locked);
        QFETCH(QString, message);
        const QByteArray utf32("\xff\xfe\0\0[\0\0\0M\0\0\0]\0\0\0", 16);
        if (!locked) folder->write("German.ini", utf32);
        std::unique_ptr<FileLock> lock;
        if (locked) {
            lock = std::make_unique<FileLock>(folder->file("German.ini"));
            QVERIFY(lock->locked());
        }
        auto chooser = startChooser(false);
        QVERIFY(chooser);
        QSignalSpy finished(chooser.get(), &QDialog::finished);
        auto error = DialogDriver::clickOnNextMessage("buttonOK");
        const RunResult failed = pressOk(*chooser, [](TForm1&) {});
        QVERIFY(!failed.scriptRan);
        QVERIFY(error->handled);
        QCOMPARE(error->caption, QString("tst_end_to_end"));
        if (!message.isEmpty()) QCOMPARE(error->text, message);
        QVERIFY(error->text.contains("German.ini"));
        QVERIFY(chooser->isVisible());
        QVERIFY(chooser->Form1() == nullptr);
        QCOMPARE(finished.size(), 0);

        // Picking again works.
        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText("French.ini"));
        QString header;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            header = form.StringGrid1->Cells(2, 0);
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(header, QString("French.ini"));
        QCOMPARE(finished.size(), 1);
        if (!locked) QCOMPARE(folder->read("German.ini"), utf32);
    }

    // A Windows-1251 file found by detection: shown in Cyrillic, its code page named on the
    // header, and Cyrillic typed into it saved as its bytes, the rest of the file unchanged.
    void cyrillicTypedIntoAWindows1251File() {
        folder->write("Russian.ini", Russian1251);
        auto chooser = std::make_unique<TForm2>();
        chooser->show();
        QVERIFY(QTest::qWaitForWindowActive(chooser.get()));
        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText("Russian.ini"));
        std::vector<std::shared_ptr<SeenDialog>> seen;
        QString shown, tip;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            StringGrid& grid = *form.StringGrid1;
            const int title = rowOf(form, "Main.Title");
            shown = grid.Cells(2, rowOf(form, "Main.Open"));
            tip = grid.model()->headerToolTip(2);
            clickCell(grid, 2, title);
            typeText(&grid, QString("\u041f\u0440\u0438\u0432\u0435\u0442"));  // Привет
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen = answerInTurn({{"buttonOK"}});
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(shown,
                 QString("\u041e\u0442\u043a\u0440\u044b\u0442\u044c \u0444\u0430\u0439\u043b"));
        // The code page, then the file's counts (the checks may not have come back yet).
        QVERIFY2(tip.startsWith("Russian.ini: Windows-1251, detected. 1 missing"), qPrintable(tip));
        QCOMPARE(texts(seen), QStringList{saveQuestion("Russian.ini")});
        QCOMPARE(folder->read("Russian.ini"),
                 QByteArray("[Main]\r\nTitle=\xCF\xF0\xE8\xE2\xE5\xF2\r\nOpen=\xCE\xF2\xEA\xF0"
                            "\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\n[Dialogs]\r\nCancel=\xCE\xF2"
                            "\xEC\xE5\xED\xE0\r\n"));
    }

    // A file name with a line break shows on one line, with the escape, in the error box
    // and in the save question.
    void namesWithLineBreaksStayOnOneLine() {
        folder->write("Ger\nman.ini", QByteArray("\xff\xfe\0\0[\0\0\0M\0\0\0]\0\0\0", 16));
        folder->write("Fr\nench.ini", French);
        auto chooser = std::make_unique<TForm2>();
        chooser->show();
        QVERIFY(QTest::qWaitForWindowActive(chooser.get()));
        // The chooser lists each name on one line, with its escape.
        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText("Ger\\nman.ini"));
        auto error = DialogDriver::clickOnNextMessage("buttonOK");
        pressOk(*chooser, [](TForm1&) {});
        QVERIFY(error->handled);
        QCOMPARE(error->text, QString("Cannot open file Ger\\nman.ini: it is a UTF-32 text file, "
                                      "not an 8-bit language file."));

        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText("Fr\\nench.ini"));
        std::vector<std::shared_ptr<SeenDialog>> seen;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            clickCell(*form.StringGrid1, 2, rowOf(form, "Main.Title"));
            typeText(form.StringGrid1, "Neu");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen = answerInTurn({{"buttonCancel"}});
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(texts(seen), QStringList{saveQuestion("Fr\\nench.ini")});
        QCOMPARE(folder->read("Fr\nench.ini"), French);
    }

    // Ctrl+F, a search text, find-next; the found row takes what is typed next.
    void searchThenType() {
        auto chooser = startChooser(true);
        QVERIFY(chooser);
        std::vector<std::shared_ptr<SeenDialog>> seen;
        int topRow = 0, row = 0, cancelRow = 0;
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            StringGrid& grid = *form.StringGrid1;
            ctrlKey(&grid, Qt::Key_F);
            QTRY_VERIFY(form.FindDialog1->isVisible());
            QTest::keyClicks(form.FindDialog1->findTextEdit(), "annul");
            QTest::keyClick(form.FindDialog1->findTextEdit(), Qt::Key_Return);
            topRow = grid.TopRow();
            row = grid.Row();
            cancelRow = rowOf(form, "Dialogs.Cancel");
            form.FindDialog1->close();
            form.activateWindow();
            grid.setFocus();
            typeText(&grid, "Fermer");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen = answerInTurn({{"buttonOK"}});
            form.close();
        });
        QVERIFY(run.windowClosed);
        QCOMPARE(topRow, cancelRow);
        QCOMPARE(row, cancelRow);
        QCOMPARE(texts(seen), QStringList{SaveFrench});
        QCOMPARE(folder->read("French.ini"),
                 QByteArray("[Main]\r\nTitle=Titre\r\nOpen=Ouvrir\r\n[Dialogs]\r\nOK="
                            "OK\r\nCancel=Fermer\r\n"));
        QCOMPARE(folder->read("German.ini"), German);
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
