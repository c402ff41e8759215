// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The keys that spare the translator typing: Ctrl+B the reference's text into the cell, Alt+N
// another file's, Ctrl+N a suggestion's, F6 the detail pane, F8 in the language being worked on,
// and an editor opened and left that changes nothing.

#include <QAccessible>
#include <QLineEdit>
#include <functional>

#include "FormsTest.h"
#include "common/TestRepository.h"
#include "toolkit/DetailPane.h"
#include "toolkit/DialogDriver.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English =
    "; The main window\r\n[Main]\r\n; The window's title\r\nTitle=Title\r\n"
    "Open=Open %s\r\nOpenAll=Open %s\r\nSave=Save\r\nQuit=Quit\r\n"
    "Han=\xE4\xBF\x9D\xE5\xAD\x98\r\n[Dialogs]\r\nOK=OK\r\n";
// UTF-8; lacks Save, Han and the section Dialogs.
const QByteArray German =
    "[Main]\r\nTitle=Titel\r\nOpen=\xC3\x96"
    "ffnen %s\r\nOpenAll=Alle \xC3\xB6"
    "ffnen %s\r\nQuit=Beenden\r\n";
// Windows-1252 (no Han characters); lacks Open, Han and OK.
const QByteArray French =
    "[Main]\r\nTitle=Titr\xE9\r\nOpenAll=Ouvrir %s\r\nSave=Enregistrer\r\nQuit=Quitter\r\n";
// Not shown: read for Alt+2 and the detail pane.
const QByteArray Spanish = "[Main]\r\nTitle=T\xEDtulo\r\nSave=Guardar\r\n";

// Every text of the pane as assistive technology reads it: name, then description.
QStringList spoken(QWidget& pane) {
    QStringList texts;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr) return;
        const QString description = node->text(QAccessible::Description);
        if (!description.isEmpty() && !node->state().invisible)
            texts.append(node->text(QAccessible::Name) + " = " + description);
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&pane));
    return texts;
}
}  // namespace

class TestTranslatorHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() {
        folder = languageFolder(English, German, French);
        folder->write("Spanish.ini", Spanish);
    }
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
        QCOMPARE(grid.Row(), rowOf(*form, "Main.OpenAll"));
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

    // Alt+1 the other column's text, Alt+2 the folder's next file's, as typed (never a "2").
    void altNumberCopiesAnotherTranslation() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->OtherFilesRead(), 20000);
        StringGrid& grid = *form->StringGrid1;
        const int save = rowOf(*form, "Main.Save");
        clickCell(grid, 2, save);
        QTest::keyClick(&grid, Qt::Key_1, Qt::AltModifier);
        QCOMPARE(grid.InplaceEditor()->text(), QString("Enregistrer"));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(grid.InplaceEditor()->text(), QString("Guardar"));
        QCOMPARE(grid.InplaceEditor()->selectedText(), QString("Guardar"));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(form->comparison().IniList(1).ReadString("Main", "Save", ""), "Guardar");
        // Spanish has no Quit: nothing is written, and the window says why.
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_2, Qt::AltModifier);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(form->lastRefusal(), QString("Spanish.ini has no value for this entry."));
        QCOMPARE(form->comparison().IniList(1).ReadString("Main", "Quit", ""), "Beenden");
    }

    // F6 shows the pane for the current row and hides it again; it follows the cell and is
    // read by its parts' names. A stale cell's part tells the reference's change, word by word.
    void f6ShowsTheDetailPane() {
        {
            TestRepository repo(folder->path().toStdString());
            repo.Commit("start", Day(0));
            QByteArray english = English;
            english.replace("Quit=Quit\r\n", "Quit=Quit Setup\r\n");
            folder->write("English.ini", english);
            repo.Commit("English: quit", Day(1));
        }
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->OtherFilesRead(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(form->ReviewFinished(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(form->SuggestionsIndexed(), 20000);
        StringGrid& grid = *form->StringGrid1;
        QVERIFY(!form->DetailPane1->isVisible());
        clickCell(grid, 2, rowOf(*form, "Main.Title"));
        QTest::keyClick(&grid, Qt::Key_F6);
        QVERIFY(form->DetailPane1->isVisible());
        QVERIFY(grid.hasFocus());
        QCOMPARE(spoken(*form->DetailPane1),
                 (QStringList{"Key = Main.Title", "Reference = Title",
                              "Comments = ; The main window\n; The window's title",
                              QString::fromUtf8("Alt+1: French.ini = Titr\xC3\xA9"),
                              QString::fromUtf8("Alt+2: Spanish.ini = T\xC3\xADtulo")}));
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(
            spoken(*form->DetailPane1),
            (QStringList{"Key = Main.Open", "Reference = Open %s", "Comments = ; The main window",
                         "Findings = Missing: no entry in French.ini; the reference has "
                         "\"Open %s\"",
                         QString::fromUtf8("Alt+1: German.ini = \xC3\x96"
                                           "ffnen %s"),
                         "Ctrl+1: 100% alike = Open %s\nOuvrir %s"}));
        QTest::keyClick(&grid, Qt::Key_F6);
        QVERIFY(!form->DetailPane1->isVisible());

        // Ctrl+1 puts the first suggestion's translation in, as typed.
        ctrlKey(&grid, Qt::Key_1);
        QCOMPARE(grid.InplaceEditor()->text(), QString("Ouvrir %s"));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(form->comparison().IniList(2).ReadString("Main", "Open", ""), "Ouvrir %s");
        ctrlKey(&grid, Qt::Key_Z);
        QCOMPARE(form->comparison().IniList(2).Text(), French.toStdString());

        QTest::keyClick(&grid, Qt::Key_F6);
        clickCell(grid, 2, rowOf(*form, "Main.Quit"));
        const QStringList stale = spoken(*form->DetailPane1);
        QCOMPARE(stale.mid(0, 4),
                 (QStringList{"Key = Main.Quit", "Reference = Quit Setup",
                              "Comments = ; The main window",
                              "Reference changed = Quit {+Setup+}\nBefore: Quit"}));
        QVERIFY2(stale.value(4).startsWith("Findings = Stale: the reference changed on 2025-11-21"),
                 qPrintable(stale.value(4)));
    }

    // The term checks come to the shown pane when they arrive: after an edit the pane keeps
    // the lines it had, then shows the new ones (here: none left) by itself.
    void thePaneShowsTermChecksWhenTheyArrive() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->ReviewFinished(), 20000);
        StringGrid& grid = *form->StringGrid1;
        comparison::Comparison& comparison = form->comparison();
        comparison.SetTermsOnThreadFrom(0);  // as for a large table
        const auto findings = [&] {
            return spoken(*form->DetailPane1).filter(QStringLiteral("Findings = ")).join(u'|');
        };
        clickCell(grid, 2, rowOf(*form, "Main.Open"));
        QTest::keyClick(&grid, Qt::Key_F6);
        QTRY_VERIFY(findings().startsWith("Findings = Inconsistent: \"Open %s\""));
        QCOMPARE(comparison
                     .StringGrid1SetEditText(2, rowOf(*form, "Main.OpenAll"),
                                             QString::fromUtf8("\xC3\x96"
                                                               "ffnen %s"))
                     .status,
                 comparison::EditResult::Status::Written);
        form->ShowDetails();
        QVERIFY(findings().startsWith("Findings = Inconsistent"));
        QTRY_VERIFY_WITH_TIMEOUT(findings().isEmpty(), 10000);
    }
};

QTEST_MAIN(TestTranslatorHelp)
#include "tst_translator_help.moc"
