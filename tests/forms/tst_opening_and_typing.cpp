// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Choices in the chooser that once lost work or said nothing, and typing after the view has
// scrolled away from the current cell; each checked down to the bytes on disk.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "FormsTest.h"
#include "common/Questions.h"
#include "toolkit/DialogDriver.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English = "; reference\r\n[Main]\r\nTitle=Title\r\nOpen=Open\r\n";
const QByteArray German =
    "; Deutsch, von Jan\r\n[Main]\r\nTitle = Titel\r\n\r\n; offen\r\nOpen=\r\n";
}  // namespace

class TestOpeningAndTyping : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

    std::unique_ptr<TForm2> startChooser(const QString& first, const QString& second) {
        auto chooser = std::make_unique<TForm2>();
        chooser->show();
        if (!QTest::qWaitForWindowActive(chooser.get())) return nullptr;
        chooser->ComboBox1->setCurrentIndex(chooser->ComboBox1->findText(first));
        if (!second.isEmpty())
            chooser->ComboBox2->setCurrentIndex(chooser->ComboBox2->findText(second));
        return chooser;
    }

private slots:
    void init() { folder = std::make_unique<LanguageFolder>(); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // German.ini as first and second language: one column of it, one question, and the
    // edit saved once, with the file's comments and blank lines.
    void sameFileTwiceOpensAsOneLanguage() {
        folder->write("English.ini", English);
        folder->write("German.ini", German);
        auto chooser = startChooser("German.ini", "German.ini");
        QVERIFY(chooser);
        int columns = 0;
        // A second question would go unanswered and the run would time out.
        auto question = DialogDriver::clickOnNextMessage("buttonOK");
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            columns = form.StringGrid1->ColCount();
            clickCell(*form.StringGrid1, 2, rowOf(form, "Main.Open"));
            typeText(form.StringGrid1, "Offen");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            form.close();
        });
        QVERIFY(!run.timedOut);
        QVERIFY(run.windowClosed);
        QCOMPARE(columns, 3);
        QVERIFY(question->handled);
        QCOMPARE(question->text, SaveGerman);
        QCOMPARE(folder->read("German.ini"),
                 QByteArray("; Deutsch, von Jan\r\n[Main]\r\nTitle = Titel\r\n\r\n; offen\r\n"
                            "Open=Offen\r\n"));
    }

    // No English.ini in the folder, in any letter case: the error box, and the chooser to
    // pick again; nothing is written.
    void folderWithoutReferenceSaysSo() {
        folder->write("German.ini", German);
        folder->write("english.ini.bak", English);
        auto chooser = startChooser("German.ini", QString());
        QVERIFY(chooser);
        QSignalSpy finished(chooser.get(), &QDialog::finished);
        auto error = DialogDriver::clickOnNextMessage("buttonOK");
        const RunResult run = pressOk(*chooser, [](TForm1&) {});
        QVERIFY(!run.scriptRan);
        QVERIFY(error->handled);
        QCOMPARE(error->text, QString("Cannot open file English.ini."));
        QCOMPARE(error->caption, QString("tst_opening_and_typing"));
        QVERIFY(chooser->isVisible());
        QVERIFY(chooser->Form1() == nullptr);
        QCOMPARE(finished.size(), 0);
        QVERIFY(!QFile::exists(folder->file("English.ini")));
        QCOMPARE(folder->read("German.ini"), German);

        // With the reference in another letter case the same choice opens.
        folder->write("ENGLISH.INI", English);
        const RunResult again = pressOk(*chooser, [](TForm1& form) { form.close(); });
        QVERIFY(again.windowClosed);
    }

    // Ctrl+Home scrolls to the top and leaves the current cell far below; what is typed then
    // shows in that cell, scrolled back into view, and is saved there.
    void typingBringsTheCurrentCellBackIntoView() {
        QByteArray english = "[Main]\r\n";
        QByteArray german = "; Deutsch\r\n[Main]\r\n";
        for (int i = 0; i < 300; ++i) {
            english += "Key" + QByteArray::number(i) + "=Text " + QByteArray::number(i) + "\r\n";
            german += "Key" + QByteArray::number(i) + "=Wort " + QByteArray::number(i) + "\r\n";
        }
        folder->write("English.ini", english);
        folder->write("German.ini", german);
        auto chooser = startChooser("German.ini", QString());
        QVERIFY(chooser);
        int row = 0, topRowBefore = 0, topRowAfter = 0, visibleRows = 0;
        QString label;
        bool editorInView = false;
        auto question = DialogDriver::clickOnNextMessage("buttonOK");
        const RunResult run = pressOk(*chooser, [&](TForm1& form) {
            StringGrid& grid = *form.StringGrid1;
            clickCell(grid, 2, 2);
            for (int i = 0; i < 8; ++i) QTest::keyClick(&grid, Qt::Key_PageDown);
            row = grid.Row();
            label = grid.Cells(0, row);
            ctrlKey(&grid, Qt::Key_Home);
            topRowBefore = grid.TopRow();
            typeText(&grid, "Neu");
            topRowAfter = grid.TopRow();
            visibleRows = grid.VisibleRowCount();
            const QRect editor = grid.InplaceEditor()->geometry();
            editorInView = grid.viewport()->rect().contains(editor.center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            form.close();
        });
        QVERIFY(run.windowClosed);
        QVERIFY(row > 100);
        QCOMPARE(topRowBefore, 1);
        QVERIFY(row >= topRowAfter && row < topRowAfter + visibleRows);
        QVERIFY(editorInView);
        QVERIFY(question->handled);
        QVERIFY(label.startsWith("Main.Key"));
        const QByteArray key = label.mid(5).toLatin1();
        QByteArray expected = german;
        expected.replace(key + "=Wort " + key.mid(3) + "\r\n", key + "=Neu\r\n");
        QVERIFY(expected != german);
        QCOMPARE(folder->read("German.ini"), expected);
    }
};

QTEST_MAIN(TestOpeningAndTyping)
#include "tst_opening_and_typing.moc"
