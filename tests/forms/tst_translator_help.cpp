// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The keys that spare the translator typing: Ctrl+B the reference's text into the cell, F8 in
// the language being worked on, and an editor opened and left that changes nothing.

#include <QLineEdit>

#include "FormsTest.h"
#include "toolkit/DialogDriver.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English =
    "[Main]\r\nTitle=Title\r\nOpen=Open %s\r\nSave=Save\r\nQuit=Quit\r\n"
    "Han=\xE4\xBF\x9D\xE5\xAD\x98\r\n[Dialogs]\r\nOK=OK\r\n";
// UTF-8; lacks Save, Han and the section Dialogs.
const QByteArray German =
    "[Main]\r\nTitle=Titel\r\nOpen=\xC3\x96"
    "ffnen %s\r\nQuit=Beenden\r\n";
// Windows-1252 (no Han characters); lacks Open, Han and OK.
const QByteArray French = "[Main]\r\nTitle=Titr\xE9\r\nSave=Enregistrer\r\nQuit=Quitter\r\n";
}  // namespace

class TestTranslatorHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German, French); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // F2 then Up on a value the file lacks writes nothing and asks for no save; on a value it
    // has, the value goes back as it was.
    void anEditorOpenedAndLeftChangesNothing() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 2, rowOf(*form, "Main.Save"));
        QTest::keyClick(&grid, Qt::Key_F2);
        QVERIFY(grid.EditorMode());
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Up);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(grid.Row(), rowOf(*form, "Main.Open"));
        QCOMPARE(form->comparison().IniList(1).Text(), German.toStdString());
        QVERIFY(!form->comparison().HasUnsavedChanges());

        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Down);
        QCOMPARE(form->comparison().IniList(1).Text(), German.toStdString());
        QVERIFY(form->comparison().Modified(1));
    }

    // From a cell of the second language F8 walks that column only.
    void f8StaysInTheCurrentColumn() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->ReviewFinished(), 20000);
        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 3, rowOf(*form, "Main.Title"));
        for (const char* label : {"Main.Open", "Main.Han", "Dialogs.OK"}) {
            QTest::keyClick(&grid, Qt::Key_F8);
            QCOMPARE(grid.Col(), 3);
            QCOMPARE(grid.Row(), rowOf(*form, label));
        }
        QTest::keyClick(&grid, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(grid.Col(), 3);
        QCOMPARE(grid.Row(), rowOf(*form, "Main.Han"));
    }

    // Ctrl+B: the reference's text into the editor, selected, as one typed step; Ctrl+Z gives
    // the file's bytes back. A text the file's page cannot hold is refused with its reason.
    void ctrlBCopiesTheReference() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int save = rowOf(*form, "Main.Save");
        clickCell(grid, 2, save);
        ctrlKey(&grid, Qt::Key_B);
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), QString("Save"));
        QCOMPARE(grid.InplaceEditor()->selectedText(), QString("Save"));
        QCOMPARE(form->comparison().IniList(1).ReadString("Main", "Save", "<none>"), "Save");
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(grid.Cells(2, save), QString("Save"));
        ctrlKey(&grid, Qt::Key_Z);
        QCOMPARE(form->comparison().IniList(1).Text(), German.toStdString());
        QCOMPARE(grid.Cells(2, save), QString());

        // Inside an open editor it replaces what was typed.
        const int title = rowOf(*form, "Main.Title");
        clickCell(grid, 3, title);
        typeText(&grid, "x");
        ctrlKey(grid.InplaceEditor(), Qt::Key_B);
        QCOMPARE(grid.InplaceEditor()->text(), QString("Title"));

        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        clickCell(grid, 3, rowOf(*form, "Main.Han"));
        const std::string before = form->comparison().IniList(2).Text();
        ctrlKey(&grid, Qt::Key_B);
        QVERIFY(!grid.EditorMode());
        QVERIFY2(form->lastRefusal().startsWith("The text cannot be saved in French.ini"),
                 qPrintable(form->lastRefusal()));
        QCOMPARE(form->comparison().IniList(2).Text(), before);
    }
};

QTEST_MAIN(TestTranslatorHelp)
#include "tst_translator_help.moc"
