// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Typed work is never lost: Ctrl+S with the close's questions, undo and redo across cells,
// and a session killed while typing recovered at the next start.

#include <sys/stat.h>

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

#include "FormsTest.h"
#include "common/Questions.h"
#include "comparison/Recovery.h"
#include "langfile/Journal.h"
#include "toolkit/DialogDriver.h"
#include "toolkit/NoticeBar.h"

using namespace comparison;
using namespace toolkit;
using namespace forms;

using namespace FormsTest;
using DialogDriver::SeenDialog;

namespace {
const QByteArray English =
    "[Main]\r\nTitle=Title\r\nOpen=Open\r\n\r\n[Dialogs]\r\nOK=OK\r\nCancel=Cancel\r\n\r\n";
// German lacks the section Dialogs, so an edit there adds a section and an entry; its
// comment and spacing must come back when every edit is undone.
const QByteArray German = "; German\r\n[Main]\r\n  Title = Titel\r\nOpen=\r\n\r\n";
const QByteArray GermanEdited =
    "; German\r\n[Main]\r\nTitle=Neu\r\nOpen=Offen\r\n\r\n[Dialogs]\r\nCancel=Abbrechen\r\n";
const QByteArray GermanTitleEdited = "; German\r\n[Main]\r\nTitle=Neu\r\nOpen=\r\n\r\n";

// Types text into a cell of the German column, ended with Enter.
void typeInto(TForm1& form, const QString& label, const QString& text) {
    StringGrid& grid = *form.StringGrid1;
    clickCell(grid, 2, rowOf(form, label));
    typeText(&grid, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Three steps of undo: two values changed, one entry (and its section) added.
void typeEdits(TForm1& form) {
    typeInto(form, "Main.Title", "Neu");
    typeInto(form, "Main.Open", "Offen");
    typeInto(form, "Dialogs.Cancel", "Abbrechen");
}

// Answers the next message dialog with this button (objectName, or "none": the dialog is
// not expected, and is closed when it comes).
std::shared_ptr<SeenDialog> answer(const QString& button, std::function<void()> before = {},
                                   int timeoutMs = DialogDriver::kDefaultTimeoutMs) {
    return DialogDriver::onNextModal(
        DialogDriver::isMessageDialog,
        [button, before](QWidget* d) {
            if (before) before();
            DialogDriver::clickButton(d, button);
        },
        timeoutMs);
}

// Ctrl and a key, as the keyboard sends them to the window's widget that has the focus.
void keys(TForm1& form, Qt::Key key, Qt::KeyboardModifiers more = {}) {
    QWidget* focus = QApplication::focusWidget();
    ctrlKey(focus != nullptr && form.isAncestorOf(focus) ? focus : form.StringGrid1, key, more);
}

void setWritable(const QString& path, bool writable) {
    ::chmod(path.toLocal8Bit().constData(), writable ? 0644 : 0444);
}

// The child's part of the recovery test: types the edits in the folder given, says so once
// they are in the journal, and waits to be killed.
int typeAndWait(const QString& folder) {
    QDir::setCurrent(folder);
    std::unique_ptr<TForm1> form = openWindow("German.ini");
    if (!form) return 3;
    typeEdits(*form);
    form->comparison().Journal()->Flush();
    std::puts("typed");
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}
// For scripts/journal-kills: types into random cells of the German column until killed,
// with random pauses, Backspace and Ctrl+Z among the keys, and after every key appends
// "milliseconds-since-epoch<TAB>row<TAB>cell text" for the cell it changed to `log`.
int typeUntilKilled(const QString& folder, const QString& logPath) {
    QDir::setCurrent(folder);
    std::FILE* log = std::fopen(logPath.toLocal8Bit().constData(), "w");
    std::unique_ptr<TForm1> form = openWindow("German.ini");
    if (!form || log == nullptr) return 3;
    StringGrid& grid = *form->StringGrid1;
    const CellTable& table = form->comparison().Table();
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    std::vector<int> rows;
    for (int r = 2; r < table.RowCount(); ++r)
        if (table.EntryOfRow(r) && !table.Cells(0, r).startsWith(u'[')) rows.push_back(r);
    auto note = [&](int row) {
        std::fprintf(log, "%lld\t%d\t%s\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), row,
                     table.Cells(2, row).toUtf8().constData());
        std::fflush(log);
    };
    for (;;) {
        const int row = rows[random.bounded(static_cast<int>(rows.size()))];
        if (random.bounded(6) == 0) {
            keys(*form, Qt::Key_Z);
            note(grid.Row());
            continue;
        }
        clickCell(grid, 2, row);
        for (int n = 1 + random.bounded(12); n > 0; --n) {
            if (random.bounded(8) == 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                typeText(QApplication::focusWidget(), QString(QChar(u'a' + random.bounded(26))));
            note(row);
            QTest::qWait(random.bounded(80));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

// For scripts/journal-kills: what the next start recovers, as "row<TAB>cell text" for every
// entry row of the German column, after Yes.
int printRecovered(const QString& folder) {
    QDir::setCurrent(folder);
    TForm1 form;
    form.LoadFiles({.firstLanguage = "German.ini"});
    const std::optional<RecoveryOffer> offer = FindRecovery(CurrentFolderPath());
    if (offer && !form.ApplyRecovery(*offer)) return 4;
    const CellTable& table = form.comparison().Table();
    for (int r = 2; r < table.RowCount(); ++r)
        if (table.EntryOfRow(r) && !table.Cells(0, r).startsWith(u'['))
            std::printf("%d\t%s\n", r, table.Cells(2, r).toUtf8().constData());
    return 0;
}
}  // namespace

class TestJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;
    std::unique_ptr<TempFolder> state;

    QByteArray uninterruptedSession() {
        LanguageFolder other;
        other.write("English.ini", English);
        other.write("German.ini", German);
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        if (!form) return {};
        typeEdits(*form);
        answer("buttonOK");
        form->close();
        const QByteArray bytes = other.read("German.ini");
        form.reset();
        QDir::setCurrent(folder->path());
        return bytes;
    }

private slots:
    void init() {
        state = std::make_unique<TempFolder>();
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state->path()));
        folder = languageFolder(English, German);
    }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
        state.reset();
    }

    // Ctrl+S writes at once, without the save question; the file saved is not offered at
    // the close until it is edited again.
    void ctrlSSavesNow() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        typeInto(*form, "Main.Title", "Neu");
        auto none = answer("buttonCancel", {}, 300);
        keys(*form, Qt::Key_S);
        QCOMPARE(folder->read("German.ini"), GermanTitleEdited);
        QTRY_VERIFY(none->timedOut);
        QVERIFY(form->isVisible());

        // Edited again: offered at the close.
        typeInto(*form, "Main.Open", "Offen");
        auto asked = answer("buttonCancel");
        form->close();
        QVERIFY(asked->handled);
        QCOMPARE(asked->text, SaveGerman);
        QVERIFY(!form->isVisible());
        QCOMPARE(folder->read("German.ini"), GermanTitleEdited);
    }

    void ctrlSThenCloseAsksNothing() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        // Ctrl+S while the editor is open saves the text typed so far; the editor's closing
        // report of that same text changes nothing.
        clickCell(*form->StringGrid1, 2, rowOf(*form, "Main.Title"));
        typeText(form->StringGrid1, "Neu");
        keys(*form, Qt::Key_S);
        QCOMPARE(folder->read("German.ini"), GermanTitleEdited);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto none = answer("buttonCancel", {}, 300);
        form->close();
        QVERIFY(!form->isVisible());
        QVERIFY(!none->handled);
    }

    void ctrlSReadOnly_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("Retry once writable") << true;
        QTest::newRow("Cancel") << false;
    }
    void ctrlSReadOnly() {
        QFETCH(bool, retry);
        const QString path = folder->file("German.ini");
        setWritable(path, false);
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        typeInto(*form, "Main.Title", "Neu");
        auto seen = retry ? answer("buttonRetry", [&] { setWritable(path, true); })
                          : answer("buttonCancel");
        keys(*form, Qt::Key_S);
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, ReadOnlyGerman);
        setWritable(path, true);
        QCOMPARE(folder->read("German.ini"), retry ? GermanTitleEdited : German);
        QVERIFY(form->isVisible());
        // Not saved: the close offers it; saved: it does not.
        auto atClose = answer("buttonCancel", {}, retry ? 300 : DialogDriver::kDefaultTimeoutMs);
        form->close();
        QCOMPARE(atClose->handled, !retry);
        QVERIFY(!form->isVisible());
    }

    void ctrlSChangedByAnotherProgram() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        typeInto(*form, "Main.Title", "Neu");
        const QByteArray theirs = "[Main]\r\nTitle=Their title, longer\r\n";
        folder->write("German.ini", theirs);
        auto kept = answer("buttonCancel");
        keys(*form, Qt::Key_S);
        QCOMPARE(kept->text, ChangedGerman);
        QCOMPARE(folder->read("German.ini"), theirs);
        auto overwritten = answer("buttonOK");
        keys(*form, Qt::Key_S);
        QCOMPARE(overwritten->text, ChangedGerman);
        QCOMPARE(folder->read("German.ini"), GermanTitleEdited);
    }

    void ctrlSWriteError() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        typeInto(*form, "Main.Title", "Neu");
        auto lock = std::make_unique<FileLock>(folder->file("German.ini"));
        QVERIFY(lock->locked());
        auto error = answer("buttonOK");
        keys(*form, Qt::Key_S);
        QCOMPARE(error->text, QString("Cannot create file German.ini."));
        QCOMPARE(folder->read("German.ini"), German);
        QVERIFY(form->isVisible());
        QCOMPARE(form->comparison().Table().Cells(2, rowOf(*form, "Main.Title")), QString("Neu"));
        lock.reset();
        // The edits are kept: the close offers them and writes them.
        auto asked = answer("buttonOK");
        form->close();
        QCOMPARE(asked->text, SaveGerman);
        QCOMPARE(folder->read("German.ini"), GermanTitleEdited);
    }

    // Each Ctrl+Z takes back one cell's typing and shows its cell; undoing everything and
    // saving writes the original bytes.
    void undoAndRedoAcrossCells() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        typeEdits(*form);
        const int title = rowOf(*form, "Main.Title"), open = rowOf(*form, "Main.Open"),
                  cancel = rowOf(*form, "Dialogs.Cancel");
        const CellTable& table = form->comparison().Table();

        grid.setTopRow(1);
        keys(*form, Qt::Key_Z);
        QCOMPARE(grid.Row(), cancel);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(table.Cells(2, cancel), QString());
        keys(*form, Qt::Key_Z);
        QCOMPARE(grid.Row(), open);
        QCOMPARE(table.Cells(2, open), QString());
        keys(*form, Qt::Key_Y);  // redo
        QCOMPARE(table.Cells(2, open), QString("Offen"));
        keys(*form, Qt::Key_Z);
        keys(*form, Qt::Key_Z);
        QCOMPARE(grid.Row(), title);
        QCOMPARE(table.Cells(2, title), QString("Titel"));
        keys(*form, Qt::Key_Z);  // nothing left: nothing happens
        QCOMPARE(grid.Row(), title);

        // Redo everything with Ctrl+Shift+Z: the last cell is shown, scrolled into view.
        grid.setTopRow(grid.RowCount() - 1);
        keys(*form, Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(grid.Row(), title);
        QVERIFY(!grid.CellRect(2, title).isEmpty());
        keys(*form, Qt::Key_Z, Qt::ShiftModifier);
        keys(*form, Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(table.Cells(2, cancel), QString("Abbrechen"));
        keys(*form, Qt::Key_S);
        QCOMPARE(folder->read("German.ini"), GermanEdited);

        for (int i = 0; i < 3; ++i) keys(*form, Qt::Key_Z);
        keys(*form, Qt::Key_S);
        QCOMPARE(folder->read("German.ini"), German);
    }

    // Inside an open editor Ctrl+Z is the editor's own; the whole opening is one step.
    void ctrlZInTheEditorIsTheEditors() {
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        const int title = rowOf(*form, "Main.Title");
        clickCell(*form->StringGrid1, 2, title);
        typeText(form->StringGrid1, "Ne");
        typeText(nullptr, "u");
        QLineEdit* editor = form->StringGrid1->InplaceEditor();
        keys(*form, Qt::Key_Z);
        QVERIFY(form->StringGrid1->EditorMode());
        QVERIFY(editor->text() != QString("Neu"));
        typeText(nullptr, "X");
        const QString typed = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(form->comparison().Table().Cells(2, title), typed);
        keys(*form, Qt::Key_Z);
        QCOMPARE(form->comparison().Table().Cells(2, title), QString("Titel"));
    }

    // A session killed with SIGKILL while typing: the next start offers its edits, Yes
    // opens them in the same comparison, and saving writes what the session would have.
    void recoveryAfterAKill_data() {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("files as they were") << false;
        QTest::newRow("German.ini changed by another program") << true;
    }
    void recoveryAfterAKill() {
        QFETCH(bool, changedSince);
        const QByteArray expected = uninterruptedSession();
        QCOMPARE(expected, GermanEdited);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--type-and-wait", folder->path()});
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readAll(), QByteArray("typed\n"));
        child.kill();  // SIGKILL
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(folder->read("German.ini"), German);

        const QByteArray theirs = "[Main]\r\nTitle=Their title, longer\r\nOpen=\r\n";
        if (changedSince) folder->write("German.ini", theirs);

        TForm2 chooser;
        auto question = answer("buttonYes");
        QVERIFY(chooser.OfferRecovery());
        QVERIFY(question->text.startsWith("Recover 3 unsaved edits from "));
        QCOMPARE(question->buttons, (QStringList{"&Yes", "&No"}));
        QCOMPARE(question->caption, QString("Confirm"));
        QCOMPARE(question->text.contains("German.ini"), changedSince);
        QCOMPARE(chooser.ComboBox1->currentText(), QString("German.ini"));

        std::shared_ptr<SeenDialog> save;
        QString tip, cell;
        bool modified = false;
        const RunResult run = runChooser(
            chooser, [&] { chooser.Button1->click(); },
            [&](TForm1& form) {
                const int title = rowOf(form, "Main.Title");
                cell = form.comparison().Table().Cells(2, title);
                tip = form.comparison().CellToolTip(2, title);
                modified = form.comparison().Modified(1);
                save = answer("buttonOK", {}, changedSince ? 300 : DialogDriver::kDefaultTimeoutMs);
                form.close();
            });
        QVERIFY(run.scriptRan);
        QVERIFY(run.windowClosed);
        QCOMPARE(modified, !changedSince);
        QCOMPARE(save->handled, !changedSince);
        if (changedSince) {
            QCOMPARE(cell, QString("Their title, longer"));
            QVERIFY2(tip.contains("\u201cNeu\u201d"), qPrintable(tip));
            QCOMPARE(folder->read("German.ini"), theirs);
        } else {
            QCOMPARE(cell, QString("Neu"));
            QCOMPARE(folder->read("German.ini"), expected);
        }
        // The close removed the journal: nothing is offered at the next start.
        TForm2 next;
        QVERIFY(!next.OfferRecovery());
    }

    void noDeclinesAndDeletes() {
        {
            std::unique_ptr<TForm1> form = openWindow("German.ini");
            QVERIFY(form);
            typeInto(*form, "Main.Title", "Neu");
            form->comparison().Journal()->Flush();
            // The window goes without a close, as at a crash: the journal stays.
            form->hide();
        }
        TForm2 chooser;
        auto question = answer("buttonNo");
        QVERIFY(!chooser.OfferRecovery());
        QVERIFY(question->text.startsWith("Recover 1 unsaved edits from "));
        TForm2 next;
        QVERIFY(!next.OfferRecovery());
        QCOMPARE(folder->read("German.ini"), German);
    }

    // A crashed session whose file is away (a branch switch) is not asked about: the start
    // says what is missing and keeps the journal; a session in between writes its own beside
    // it; once the file is back, the edits are offered as they were.
    void recoveryWithAFileAway() {
        {
            std::unique_ptr<TForm1> form = openWindow("German.ini");
            QVERIFY(form);
            typeInto(*form, "Main.Title", "Neu");
            QVERIFY(form->comparison().Journal()->Flush());
            form->hide();  // gone without a close, as at a crash
        }
        const std::string journal = langfile::JournalPathForFolder(CurrentFolderPath());
        const std::string bytes = readFile(journal);
        QVERIFY(QFile::rename(folder->file("German.ini"), folder->file("German.away")));
        folder->write("French.ini", "[Main]\r\nTitle=Titre\r\n");
        {
            TForm2 chooser;
            auto said = answer("buttonOK");
            QVERIFY(!chooser.OfferRecovery());
            QVERIFY(said->handled);
            QVERIFY2(said->text.startsWith("1 unsaved edits from "), qPrintable(said->text));
            QVERIFY2(said->text.contains("German.ini cannot be opened in this folder"),
                     qPrintable(said->text));
            QCOMPARE(said->buttons, QStringList{"OK"});
        }
        {
            std::unique_ptr<TForm1> form = openWindow("French.ini");
            QVERIFY(form);
            for (const char* text : {"N", "No", "Nou", "Nouv"}) {
                typeInto(*form, "Main.Title", text);
                QVERIFY(form->comparison().Journal()->Flush());
                QCOMPARE(readFile(journal), bytes);
            }
            auto save = answer("buttonOK");
            form->close();
        }
        QCOMPARE(readFile(journal), bytes);
        QVERIFY(QFile::rename(folder->file("German.away"), folder->file("German.ini")));
        TForm2 chooser;
        auto question = answer("buttonYes");
        QVERIFY(chooser.OfferRecovery());
        QVERIFY2(question->text.startsWith("Recover 1 unsaved edits from "),
                 qPrintable(question->text));
        QCOMPARE(chooser.ComboBox1->currentText(), QString("German.ini"));
    }

    // A journal that cannot be written is said once, in the window's notice bar and never in a
    // modal box: keys typed as it comes reach the cell ("full disk typing" is not "fdisk
    // typing"), and editing goes on.
    void journalThatCannotBeWritten_data() {
        QTest::addColumn<bool>("sharedFolder");
        QTest::newRow("a file where the folder would be") << false;
        QTest::newRow("a state folder other users can write") << true;
    }
    void journalThatCannotBeWritten() {
        QFETCH(bool, sharedFolder);
        const std::string stateFolder = state->path() + "/langcompare";
        if (sharedFolder) {
            QVERIFY(::mkdir(stateFolder.c_str(), 0700) == 0);
            QVERIFY(::chmod(stateFolder.c_str(), 0777) == 0);
        } else {
            writeFile(stateFolder, "a file where the folder would be");
        }
        std::unique_ptr<TForm1> form = openWindow("German.ini");
        QVERIFY(form);
        auto none = answer("buttonOK", {}, 300);
        StringGrid& grid = *form->StringGrid1;
        clickCell(grid, 2, rowOf(*form, "Main.Title"));
        typeText(&grid, "full");
        QTRY_VERIFY(form->Notice1->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        typeText(QApplication::focusWidget(), " disk typing");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form->comparison().Table().Cells(2, rowOf(*form, "Main.Title")),
                 QString("full disk typing"));
        const QString said = form->Notice1->Text();
        QVERIFY2(said.contains("cannot be written") || said.contains("cannot be kept"),
                 qPrintable(said));
        if (sharedFolder) QVERIFY2(said.contains("other users"), qPrintable(said));
        typeInto(*form, "Main.Open", "Offen");
        QTest::qWait(400);
        QVERIFY(!none->handled);
        QCOMPARE(form->Notice1->Text(), said);  // said once
        keys(*form, Qt::Key_S);
        QCOMPARE(folder->read("German.ini"),
                 "; German\r\n[Main]\r\nTitle=full disk typing\r\nOpen=Offen\r\n\r\n");
        // Nothing was written into the folder other users can write.
        if (sharedFolder) QVERIFY(QDir(QString::fromStdString(stateFolder)).isEmpty());
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--type-and-wait") return typeAndWait(argv[2]);
    if (argc == 4 && QByteArray(argv[1]) == "--type-until-killed")
        return typeUntilKilled(argv[2], argv[3]);
    if (argc == 3 && QByteArray(argv[1]) == "--print-recovered") return printRecovered(argv[2]);
    TestJournal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journal.moc"
