// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Nothing typed and nothing stored is lost through the comparison window: values of any
// length, every character of a value, a language file that is missing when the window closes,
// a file that another program changed after the window opened, and a reference file named in
// another letter case. After each case the bytes on disk are checked.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>

#include "FormsTest.h"
#include "common/Questions.h"
#include "comparison/Comparison.h"
#include "toolkit/DialogDriver.h"

using namespace comparison;
using namespace toolkit;
using namespace forms;

using namespace FormsTest;
using DialogDriver::SeenDialog;
using DialogDriver::texts;

namespace {

const QByteArray English = "[Main]\r\nTitle=Title\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\nOpen=Offen\r\n";
// German after "Neu" was typed into its Title cell.
const QByteArray GermanEdited = "[Main]\r\nTitle=Neu\r\nOpen=Offen\r\n";

// The whole file, or a null array when there is none.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Types text into a cell as a user does: a click on the cell, the keys, Enter.
void typeInto(TForm1& form, int col, const QString& label, const QString& text) {
    // Back from a question, the window takes the keyboard again.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    StringGrid& grid = *form.StringGrid1;
    clickCell(grid, col, rowOf(form, label));
    typeText(&grid, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Closes the window and answers its message dialogs in turn with these buttons ("Esc" for the
// key). A dialog beyond them is recorded and closed (its Cancel), so an unexpected question
// shows in the texts rather than hanging the test.
std::vector<std::shared_ptr<SeenDialog>> closeAnswering(TForm1& form, const QStringList& buttons) {
    std::vector<DialogDriver::Answer> answers;
    for (const QString& button : buttons) answers.push_back({button});
    answers.push_back({"close box"});
    const auto seen = DialogDriver::answerInTurn(answers);
    form.close();
    DialogDriver::cancelPending();
    return seen;
}

// A text of n characters that shows where it would have been cut.
QString longText(qsizetype n, QChar filler) {
    QString text(n, filler);
    for (qsizetype i = 0; i < n; i += 1000) text[i] = QChar(char16_t(u'0' + (i / 1000) % 10));
    return text;
}

QByteArray latin1(const QString& text) { return text.toLatin1(); }

timespec mtimeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

bool setMtime(const QString& path, timespec mtime) {
    const timespec times[2] = {{0, UTIME_OMIT}, mtime};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// What another program does to German.ini while the window is open.
enum class Change {
    None,
    RewrittenInPlace,    // other bytes, same file
    SameSizeOneNsLater,  // same length, modification time 1 ns later
    ReplacedByRename,    // same bytes and time, another file renamed over it
    Deleted,
    LinkRetargeted,  // German.ini is a link; now it names another file with the same bytes
    Created,         // German.ini did not exist when the window opened
};

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestNothingLost : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

    // Does to German.ini what another program would.
    void change(Change how) {
        const QString german = folder->file("German.ini");
        const QString other = folder->file("Other.ini");
        switch (how) {
            case Change::None:
                break;
            case Change::RewrittenInPlace: {
                QFile file(german);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write("[Main]\r\nTitle=Anders\r\n");
                break;
            }
            case Change::SameSizeOneNsLater: {
                timespec t = mtimeOf(german);
                QFile file(german);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.seek(14));
                file.write("X");  // Titel -> Xitel
                file.close();
                t.tv_nsec += 1;
                if (t.tv_nsec == 1000000000) t = {t.tv_sec + 1, 0};
                QVERIFY(setMtime(german, t));
                break;
            }
            case Change::ReplacedByRename:
                writeBytes(other, bytesOf(german));
                QVERIFY(setMtime(other, mtimeOf(german)));
                QVERIFY(::rename(QFile::encodeName(other).constData(),
                                 QFile::encodeName(german).constData()) == 0);
                break;
            case Change::Deleted:
                QVERIFY(QFile::remove(german));
                break;
            case Change::Created:
                writeBytes(german, "[Main]\r\nTitle=Anders\r\n");
                break;
            case Change::LinkRetargeted: {
                const QString target = folder->file("Target.ini");
                writeBytes(other, bytesOf(target));
                QVERIFY(setMtime(other, mtimeOf(target)));
                QVERIFY(QFile::remove(german));
                QVERIFY(QFile::link("Other.ini", german));
                break;
            }
        }
    }

private slots:
    void init() { folder = languageFolder(English, German); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // A value longer than a line editor holds by default (32,767) comes back whole, whether
    // its editor was only opened and closed or typed in at its end.
    void valuesOfAnyLength_data() {
        QTest::addColumn<QByteArray>("stored");  // the value's bytes in German.ini
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");  // at its end; empty: opened and closed only
        QTest::addColumn<QByteArray>("saved");
        const QString ascii = longText(100000, u'a');
        // French in a Windows-1252 file: real text, so that the file's code page is found.
        QString accented;
        while (accented.size() < 100000)
            accented += QString::fromUtf8("Crème brûlée à la française, déjà vu. ");
        accented.truncate(100000);
        QTest::newRow("100,000 characters, opened and closed")
            << ascii.toUtf8() << ascii << QString() << ascii.toUtf8();
        QTest::newRow("100,000 characters, typed at the end")
            << ascii.toUtf8() << ascii << "xyz" << (ascii + "xyz").toUtf8();
        QTest::newRow("100,000 in Windows-1252, opened and closed")
            << latin1(accented) << accented << QString() << latin1(accented);
        QTest::newRow("100,000 in Windows-1252, typed at the end")
            << latin1(accented) << accented << QString("\u00e8!")
            << latin1(accented + QString("\u00e8!"));
    }
    void valuesOfAnyLength() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        folder->write("German.ini", "[Main]\r\nTitle=" + stored + "\r\n");
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        QCOMPARE(grid.Cells(2, title), shown);
        editCell(grid, 2, title);
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), shown);
        if (!typed.isEmpty()) {
            QTest::keyClick(grid.InplaceEditor(), Qt::Key_End);
            typeText(grid.InplaceEditor(), typed);
        }
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(grid.Cells(2, title), shown + typed);
        QVERIFY(form->comparison().Modified(1));

        const auto seen = closeAnswering(*form, {"buttonOK"});
        QCOMPARE(texts(seen), QStringList{SaveGerman});
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")), "[Main]\r\nTitle=" + saved + "\r\n");
    }

    // Every character of a value is shown and written back as it was: opening and closing a
    // cell's editor changes no byte, and the row search finds the value as shown.
    void everyCharacterKept_data() {
        QTest::addColumn<QByteArray>("file");    // German.ini's first bytes, up to the value
        QTest::addColumn<QByteArray>("stored");  // the value's bytes
        QTest::addColumn<QString>("shown");
        const QByteArray plain = "[Main]\r\nTitle=";
        const QByteArray bom = "\xef\xbb\xbf";
        // Built from QChar: QString's own conversions from UTF-8 and UTF-16 drop a leading
        // U+FEFF.
        const QString feff(QChar(0xfeff));
        QTest::newRow("U+FEFF first") << plain << bom + "Titel" << feff + "Titel";
        QTest::newRow("U+FEFF alone") << plain << bom << feff;
        QTest::newRow("U+FEFF twice first") << plain << bom + bom + "x" << feff + feff + "x";
        QTest::newRow("U+FEFF inside and last")
            << plain << "a" + bom + "b" + bom << "a" + feff + "b" + feff;
        QTest::newRow("U+FEFF first, in a file with a byte-order mark")
            << bom + plain << bom + "Titel" << feff + "Titel";
        QTest::newRow("separators, NEL, a combining mark, beyond the basic plane")
            << plain
            << QByteArray(
                   "a\xe2\x80\xa8"
                   "b\xe2\x80\xa9"
                   "c\xc2\x85"
                   "e\xcc\x81\xf0\x9f\x98\x80")
            << QString("a\u2028b\u2029c\u0085e\u0301\U0001F600");
        QTest::newRow("noncharacters")
            << plain << QByteArray("\xef\xbf\xbe\xef\xbf\xbf\xef\xb7\x90z")
            << QString("\ufffe\uffff\ufdd0z");
        QTest::newRow("NUL and control bytes inside") << plain
                                                      << QByteArray(
                                                             "a\0b\x01\x1f\x7f"
                                                             "c",
                                                             7)
                                                      << QString::fromLatin1(
                                                             "a\0b\x01\x1f\x7f"
                                                             "c",
                                                             7);
        // Windows-1252, with its five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D: they
        // show as the escapes that keep them (U+DC00 + byte).
        QByteArray high;
        for (int b = 0x80; b <= 0xff; ++b) high += char(b);
        QString highShown;
        const char16_t table[32] = {0x20AC, 0xDC81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xDC8D, 0x017D, 0xDC8F,
                                    0xDC90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xDC9D, 0x017E, 0x0178};
        for (int b = 0x80; b <= 0xff; ++b)
            highShown += QChar(b < 0xa0 ? table[b - 0x80] : char16_t(b));
        QTest::newRow("every byte above ASCII in Windows-1252") << plain << "<" + high + ">"
                                                                << "<" + highShown + ">";
    }
    void everyCharacterKept() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        const QByteArray bytes = file + stored + "\r\nOpen=Offen\r\n\r\n";
        folder->write("German.ini", bytes);
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        QCOMPARE(grid.Cells(2, title), shown);
        QCOMPARE(FindRowBelow(form->comparison().Table(), 1, shown), std::optional<int>(title));
        editCell(grid, 2, title);
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), shown);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(grid.Cells(2, title), shown);
        QVERIFY(form->comparison().Modified(1));

        const auto seen = closeAnswering(*form, {"buttonOK"});
        QCOMPARE(texts(seen), QStringList{SaveGerman});
        QCOMPARE(bytesOf(folder->file("German.ini")), bytes);
    }

    // A language file that does not exist when the window closes is not read-only: saving
    // creates it. Where even its folder is gone, the write error shows and the window stays
    // open with the edits, which a later close can still save.
    void missingFileIsSaved_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("never created")
            << "never created" << QStringList{"buttonOK"} << QStringList{SaveGerman};
        QTest::newRow("deleted after the window opened")
            << "deleted" << QStringList{"buttonOK", "buttonOK"}
            << QStringList{SaveGerman, ChangedGerman};
        QTest::newRow("a link to a file never created")
            << "dangling link" << QStringList{"buttonOK"} << QStringList{SaveGerman};
        QTest::newRow("its folder gone")
            << "folder gone" << QStringList{"buttonOK", "buttonOK", "buttonOK"}
            << QStringList{SaveGerman, ChangedGerman, "Cannot create file German.ini."};
    }
    void missingFileIsSaved() {
        QFETCH(QString, situation);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, questions);
        if (situation != "deleted" && situation != "folder gone")
            QVERIFY(QFile::remove(folder->file("German.ini")));
        if (situation == "dangling link")
            QVERIFY(QFile::link("Target.ini", folder->file("German.ini")));
        auto form = openWindow("German.ini");
        QVERIFY(form);
        if (situation == "deleted") change(Change::Deleted);
        typeInto(*form, 2, "Main.Title", "Neu");
        QTemporaryDir elsewhere;
        if (situation == "folder gone") {
            for (const char* name : {"English.ini", "German.ini"})
                QVERIFY(QFile::remove(folder->file(name)));
            QVERIFY(QDir().rmdir(folder->path()));
        }
        auto seen = closeAnswering(*form, answers);
        QCOMPARE(texts(seen), questions);
        const QByteArray created = situation == "never created" || situation == "dangling link"
                                       ? QByteArray("[Main]\r\nTitle=Neu\r\n\r\n")
                                       : GermanEdited;
        if (situation != "folder gone") {
            QVERIFY(!form->isVisible());
            const QString written =
                folder->file(situation == "dangling link" ? "Target.ini" : "German.ini");
            QCOMPARE(bytesOf(written), created);
            if (situation == "dangling link")
                QCOMPARE(QFileInfo(folder->file("German.ini")).symLinkTarget(), written);
            return;
        }
        // The window and the edits stay; in a folder that exists the next close saves them.
        QVERIFY(form->isVisible());
        QCOMPARE(form->StringGrid1->Cells(2, rowOf(*form, "Main.Title")), QString("Neu"));
        QVERIFY(form->comparison().Modified(1));
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        seen = closeAnswering(*form, {"buttonOK", "buttonOK"});
        QCOMPARE(texts(seen), (QStringList{SaveGerman, ChangedGerman}));
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(elsewhere.filePath("German.ini")), GermanEdited);
        QVERIFY(QDir().mkpath(folder->path()));  // for the folder's own clean-up
    }

    // A file that another program changed or replaced after the window opened is not
    // overwritten unasked. OK writes the edits; Cancel writes nothing, keeps the window and
    // its edits, and the next close asks again.
    void changedByAnotherProgram_data() {
        QTest::addColumn<Change>("how");
        QTest::addColumn<bool>("linked");            // German.ini a link to Target.ini
        QTest::addColumn<QByteArray>("otherBytes");  // German.ini as the other program left it
        QTest::addColumn<bool>("overwrite");         // the answer OK, else Cancel
        QTest::newRow("unchanged") << Change::None << false << German << true;
        const struct {
            const char* name;
            Change how;
            bool linked;
            QByteArray otherBytes;
        } changes[] = {
            {"rewritten in place", Change::RewrittenInPlace, false, "[Main]\r\nTitle=Anders\r\n"},
            {"same size, 1 ns later", Change::SameSizeOneNsLater, false,
             "[Main]\r\nTitle=Xitel\r\nOpen=Offen\r\n"},
            {"replaced by rename", Change::ReplacedByRename, false, German},
            {"deleted", Change::Deleted, false, QByteArray()},
            {"link now names another file", Change::LinkRetargeted, true, German},
            {"link's target rewritten in place", Change::RewrittenInPlace, true,
             "[Main]\r\nTitle=Anders\r\n"},
            {"created where there was none", Change::Created, false, "[Main]\r\nTitle=Anders\r\n"},
        };
        for (const auto& c : changes) {
            for (const bool overwrite : {true, false}) {
                QTest::addRow("%s, %s", c.name, overwrite ? "OK" : "Cancel")
                    << c.how << c.linked << c.otherBytes << overwrite;
            }
        }
    }
    void changedByAnotherProgram() {
        QFETCH(Change, how);
        QFETCH(bool, linked);
        QFETCH(QByteArray, otherBytes);
        QFETCH(bool, overwrite);
        const QString german = folder->file("German.ini");
        if (linked) {
            folder->write("Target.ini", German);
            QVERIFY(QFile::remove(german));
            QVERIFY(QFile::link("Target.ini", german));
        }
        if (how == Change::Created) QVERIFY(QFile::remove(german));
        auto form = openWindow("German.ini");
        QVERIFY(form);
        typeInto(*form, 2, "Main.Title", "Neu");
        change(how);
        // The edited document: of an empty one where the file was missing.
        const QByteArray edited =
            how == Change::Created ? QByteArray("[Main]\r\nTitle=Neu\r\n\r\n") : GermanEdited;
        // The file a save writes: the link's present target.
        const QString written = how == Change::LinkRetargeted ? folder->file("Other.ini") : german;
        auto seen = closeAnswering(*form, {"buttonOK", overwrite ? "buttonOK" : "buttonCancel"});
        if (how == Change::None) {
            QCOMPARE(texts(seen), QStringList{SaveGerman});
            QCOMPARE(bytesOf(german), edited);
            return;
        }
        QCOMPARE(texts(seen), (QStringList{SaveGerman, ChangedGerman}));
        QCOMPARE(seen[1]->caption, QString("Warning"));
        QCOMPARE(seen[1]->buttons, (QStringList{"OK", "Cancel"}));
        QCOMPARE(seen[1]->focusedButton, QString("buttonCancel"));
        if (overwrite) {
            QVERIFY(!form->isVisible());
            QCOMPARE(bytesOf(written), edited);
            if (linked) QVERIFY(QFileInfo(german).isSymLink());
            return;
        }
        QVERIFY(form->isVisible());
        QCOMPARE(bytesOf(written), otherBytes);
        QCOMPARE(form->StringGrid1->Cells(2, rowOf(*form, "Main.Title")), QString("Neu"));
        QVERIFY(form->comparison().Modified(1));
        // The next close asks again, and OK now writes.
        seen = closeAnswering(*form, {"buttonOK", "buttonOK"});
        QCOMPARE(texts(seen), (QStringList{SaveGerman, ChangedGerman}));
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(written), edited);
    }

    // Cancel on the changed question stops the whole close: a second language file is
    // neither asked about nor written.
    void cancelOnChangedStopsTheClose() {
        folder->write("French.ini", "[Main]\r\nTitle=Titre\r\n");
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        typeInto(*form, 2, "Main.Title", "Neu");
        typeInto(*form, 3, "Main.Title", "Nouveau");
        change(Change::RewrittenInPlace);
        auto seen = closeAnswering(*form, {"buttonOK", "Esc"});
        QCOMPARE(texts(seen), (QStringList{SaveGerman, ChangedGerman}));
        QVERIFY(form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")), QByteArray("[Main]\r\nTitle=Anders\r\n"));
        QCOMPARE(bytesOf(folder->file("French.ini")), QByteArray("[Main]\r\nTitle=Titre\r\n"));
    }

    // Our own save is no change by another program: a later close of the same window asks
    // only whether to save, whether the file was replaced or, having two names, written in
    // place.
    void ownSaveIsNoChange_data() {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("replaced") << false;
        QTest::newRow("written in place") << true;
    }
    void ownSaveIsNoChange() {
        QFETCH(bool, hardLinked);
        if (hardLinked)
            QVERIFY(::link(QFile::encodeName(folder->file("German.ini")).constData(),
                           QFile::encodeName(folder->file("Second.ini")).constData()) == 0);
        folder->write("French.ini", "[Main]\r\nTitle=Titre\r\n");
        QVERIFY(QFile::setPermissions(folder->file("French.ini"), QFileDevice::ReadOwner));
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        typeInto(*form, 2, "Main.Title", "Neu");
        typeInto(*form, 3, "Main.Title", "Nouveau");
        // German is saved; French is read-only and its question cancelled: the window stays.
        auto seen = closeAnswering(*form, {"buttonOK", "buttonOK", "buttonCancel"});
        QCOMPARE(texts(seen), (QStringList{SaveGerman, SaveFrench, ReadOnlyFrench}));
        QVERIFY(form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")), GermanEdited);
        if (hardLinked) QCOMPARE(bytesOf(folder->file("Second.ini")), GermanEdited);

        typeInto(*form, 2, "Main.Open", "Auf");
        QVERIFY(QFile::setPermissions(folder->file("French.ini"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        seen = closeAnswering(*form, {"buttonOK", "buttonOK"});
        QCOMPARE(texts(seen), (QStringList{SaveGerman, SaveFrench}));
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")),
                 QByteArray("[Main]\r\nTitle=Neu\r\nOpen=Auf\r\n"));
        QCOMPARE(bytesOf(folder->file("French.ini")), QByteArray("[Main]\r\nTitle=Nouveau\r\n"));
    }

    // Without an entry named exactly English.ini, the window opens the one langcheck takes:
    // English.ini in another letter case, the first by name, a folder of that name passed
    // over. Its name heads the column, its rows show, and it is never written.
    void referenceInAnyLetterCase_data() {
        QTest::addColumn<QStringList>("files");  // reference files, each holding its own name
        QTest::addColumn<QString>("folderNamed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("english.ini") << QStringList{"english.ini"} << QString() << "english.ini";
        QTest::newRow("ENGLISH.INI") << QStringList{"ENGLISH.INI"} << QString() << "ENGLISH.INI";
        QTest::newRow("the exact name before the first by name")
            << QStringList{"english.ini", "English.ini", "ENGLISH.INI"} << QString()
            << "English.ini";
        QTest::newRow("two other spellings: the first by name")
            << QStringList{"english.ini", "ENGLISH.INI"} << QString() << "ENGLISH.INI";
        QTest::newRow("a folder first by name passed over")
            << QStringList{"english.ini"} << "ENGLISH.INI"
            << "english.ini";
    }
    void referenceInAnyLetterCase() {
        QFETCH(QStringList, files);
        QFETCH(QString, folderNamed);
        QFETCH(QString, opened);
        QVERIFY(QFile::remove(folder->file("English.ini")));
        auto referenceBytes = [](const QString& name) {
            return "[Main]\r\nTitle=" + name.toUtf8() + "\r\nOpen=Open\r\n";
        };
        for (const QString& name : files) folder->write(name, referenceBytes(name));
        if (!folderNamed.isEmpty()) QVERIFY(QDir(folder->path()).mkdir(folderNamed));
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        QCOMPARE(grid.Cells(1, 0), opened);
        const int title = rowOf(*form, "Main.Title");
        QVERIFY(title > 0);
        QCOMPARE(grid.Cells(1, title), opened);
        QCOMPARE(grid.Cells(2, title), QString("Titel"));
        QCOMPARE(grid.Cells(2, rowOf(*form, "Main.Open")), QString("Offen"));

        typeInto(*form, 2, "Main.Title", "Neu");
        const auto seen = closeAnswering(*form, {"buttonOK"});
        QCOMPARE(texts(seen), QStringList{SaveGerman});
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")), GermanEdited);
        for (const QString& name : files)
            QCOMPARE(bytesOf(folder->file(name)), referenceBytes(name));
        if (!files.contains("English.ini")) QVERIFY(!QFile::exists(folder->file("English.ini")));
    }
};

QTEST_MAIN(TestNothingLost)
#include "tst_nothing_lost.moc"
