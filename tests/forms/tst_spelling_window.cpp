// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Spelling in the window, with Debian's de_DE dictionary (scripts/install-deps): a misspelt
// cell's mark, its tooltip and detail pane with suggestions, the header of a file that is not
// checked, --spell for a file that names no language, and the editor's underlines as one
// types.

#include <QLineEdit>

#include "FormsTest.h"
#include "review/SpellChecker.h"
#include "toolkit/DetailPane.h"

using namespace toolkit;
using namespace forms;
using namespace FormsTest;

namespace {
const QByteArray English =
    "[Menu]\r\nFolder=Select the folder\r\nTwo=Error and word\r\nName=PPSSPP settings\r\n";
const QByteArray German =
    "[Menu]\r\nFolder=W\xC3\xA4hle den Ordnr aus\r\nTwo=Fehler und Wort\r\n"
    "Name=PPSSPP-Einstellungen\r\n";
// Its name and its entries say no language.
const QByteArray Klingon = "[Menu]\r\nFolder=Ordnr\r\nTwo=Fehlr\r\n";

// Pixels of the spelling mark's red in a rectangle of an image.
int redPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110) ++count;
        }
    }
    return count;
}

void waitForSpelling(TForm1& form) { QTRY_VERIFY_WITH_TIMEOUT(form.ReviewFinished(), 20000); }
}  // namespace

class TestSpellingWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() {
        folder = languageFolder(English, German);
        folder->write("Klingon.ini", Klingon);
        folder->write("French.ini", "[Menu]\r\nFolder=Choisir le dossier\r\n");
        // Its entry names its language.
        folder->write("Custom.ini", "[Info]\r\nLanguageName=Deutsch\r\n[Menu]\r\nFolder=Ordnr\r\n");
    }
    void cleanup() {
        review::SetGivenLanguages({});
        folder.reset();
    }

    // A misspelt cell: a red wave at its bottom (no other cell has one), the reason in its
    // tooltip and the detail pane, the suggestions once it is current; a typed fix clears it, and
    // its undo brings it back.
    void misspeltCell() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForSpelling(*form);
        StringGrid& grid = *form->StringGrid1;
        const int folderRow = rowOf(*form, "Menu.Folder"), two = rowOf(*form, "Menu.Two"),
                  name = rowOf(*form, "Menu.Name");
        QVERIFY(form->comparison().CellMisspelt(2, folderRow));
        QVERIFY(!form->comparison().CellMisspelt(2, two));
        QVERIFY(!form->comparison().CellMisspelt(2, name));  // PPSSPP: the reference's name
        clickCell(grid, 2, two);
        const QImage image = grid.viewport()->grab().toImage();
        const QRect bad = grid.CellRect(2, folderRow), good = grid.CellRect(2, two);
        QVERIFY(redPixels(image, bad.adjusted(0, bad.height() - 4, 0, 0)) > 5);
        QCOMPARE(redPixels(image, bad.adjusted(0, 0, 0, -4)), 0);  // the text and corner alone
        QCOMPARE(redPixels(image, good), 0);

        const QString reason = QString::fromUtf8(
            "Spelling: \xE2\x80\x9COrdnr\xE2\x80\x9D is not in the German dictionary (de_DE)");
        QCOMPARE(grid.CellToolTip(2, folderRow), reason);
        clickCell(grid, 2, folderRow);
        QTRY_VERIFY_WITH_TIMEOUT(form->SpellingSuggested(), 20000);
        const QStringList lines = grid.CellToolTip(2, folderRow).split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], reason);
        const QString prefix = QString::fromUtf8("Suggestions for \xE2\x80\x9COrdnr\xE2\x80\x9D: ");
        QVERIFY2(lines[1].startsWith(prefix), qPrintable(lines[1]));
        const QStringList suggestions = lines[1].mid(prefix.size()).split(QStringLiteral(", "));
        QVERIFY2(suggestions.contains("Ordner") && suggestions.size() <= 5, qPrintable(lines[1]));
        QTest::keyClick(&grid, Qt::Key_F6);
        bool shown = false;
        for (const DetailPane::Part& part : form->DetailPane1->parts())
            shown = shown || (part.title == "Findings" && part.text == lines.join(u'\n'));
        QVERIFY(shown);

        editCell(grid, 2, folderRow);
        grid.InplaceEditor()->selectAll();
        typeText(grid.InplaceEditor(), QString::fromUtf8("W\xC3\xA4hle den Ordner aus"));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QVERIFY(!form->comparison().CellMisspelt(2, folderRow));
        QCOMPARE(grid.CellToolTip(2, folderRow), QString());
        // Undone, it is misspelt again, its suggestions asked for anew.
        ctrlKey(&grid, Qt::Key_Z);
        QCOMPARE(grid.Cells(2, folderRow), QString::fromUtf8("W\xC3\xA4hle den Ordnr aus"));
        QVERIFY(form->comparison().CellMisspelt(2, folderRow));
        QTRY_COMPARE_WITH_TIMEOUT(grid.CellToolTip(2, folderRow), lines.join(u'\n'), 20000);
    }

    // A file not checked says why in its header; --spell names the language of one whose
    // name and entries do not.
    void headerOfAFileNotChecked() {
        {
            auto form = openWindow("Klingon.ini", "French.ini");
            QVERIFY(form);
            waitForSpelling(*form);
            StringGrid& grid = *form->StringGrid1;
            QVERIFY2(grid.CellToolTip(2, 0).endsWith(
                         ". Spelling not checked: neither its name nor an entry such as "
                         "LanguageName says its language (--spell NAME=LANG names it)"),
                     qPrintable(grid.CellToolTip(2, 0)));
            QVERIFY2(grid.CellToolTip(3, 0).endsWith(
                         ". Spelling not checked: no dictionary for French (fr)"),
                     qPrintable(grid.CellToolTip(3, 0)));
            QVERIFY(!form->comparison().CellMisspelt(2, rowOf(*form, "Menu.Folder")));
        }
        review::SetGivenLanguages({{"Klingon.ini", "de_DE"}});
        auto form = openWindow("Klingon.ini", "Custom.ini");
        QVERIFY(form);
        waitForSpelling(*form);
        for (const int col : {2, 3}) {
            QVERIFY(!form->StringGrid1->CellToolTip(col, 0).contains("Spelling"));
            QVERIFY(form->comparison().CellMisspelt(col, rowOf(*form, "Menu.Folder")));
        }
        QVERIFY(form->comparison().CellMisspelt(2, rowOf(*form, "Menu.Two")));
    }

    // The editor underlines each unknown word as it is typed, red and wavy, and nothing else;
    // its text, caret and selection are the typed ones.
    void aMisspeltWordUnderlined() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        waitForSpelling(*form);
        StringGrid& grid = *form->StringGrid1;
        QLineEdit* editor = grid.InplaceEditor();
        editCell(grid, 2, rowOf(*form, "Menu.Two"));
        QVERIFY(grid.EditorUnderlines().empty());
        editor->selectAll();
        typeText(editor, "Fehlr und Wort");
        QCOMPARE(editor->text(), QString("Fehlr und Wort"));
        QCOMPARE(editor->cursorPosition(), 14);
        QCOMPARE(grid.EditorUnderlines(), (std::vector<std::pair<int, int>>{{0, 5}}));
        const QImage image = editor->grab().toImage();
        const QFontMetrics metrics(editor->font());
        const int wordEnd = metrics.horizontalAdvance("Fehlr") + 4;
        QVERIFY(redPixels(image, QRect(0, 0, wordEnd, image.height())) > 3);
        QCOMPARE(
            redPixels(image, QRect(wordEnd + 2, 0, image.width() - wordEnd - 2, image.height())),
            0);
        // An accelerator inside a word is underlined with it; a fixed word loses its line.
        editor->selectAll();
        typeText(editor, "Fehler und W&rod");
        QCOMPARE(grid.EditorUnderlines(), (std::vector<std::pair<int, int>>{{11, 5}}));
        editor->setSelection(13, 3);
        typeText(editor, "ort");
        QCOMPARE(editor->text(), QString("Fehler und W&ort"));
        QVERIFY(grid.EditorUnderlines().empty());
        QCOMPARE(redPixels(editor->grab().toImage(), editor->rect()), 0);
    }
};

QTEST_MAIN(TestSpellingWindow)
#include "tst_spelling_window.moc"
