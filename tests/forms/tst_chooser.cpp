// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The language chooser: what it offers, its layout and keys, and how OK and Cancel end.

#include <QAccessible>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>

#include "FormsTest.h"
#include "toolkit/DialogDriver.h"

using namespace forms;

using namespace FormsTest;

// Puts the language chooser through what a user does with it: reading its lists, tabbing, pressing
// Enter or Esc, and clicking OK or Cancel. A test first fills a temporary current folder and then
// creates the chooser, whose lists are already filled when its constructor returns. OK runs the
// comparison window inside the click or key press itself, so whatever is to look at that window
// and close it must be queued beforehand, by a timer or through runChooser and pressOk. QtTest
// calls the private slots by name, and a slot ending in _data supplies the rows for the test of
// the same name.
class TestChooser : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test and every data row, also when a failed QVERIFY has left
    // the test early. A message answer prepared by one test and never used is thus not left
    // waiting for the next.
    void cleanup() { DialogDriver::cancelPending(); }

    void offersTheFolderInListingOrder() {
        LanguageFolder folder;
        // Enough names that a sorted list would differ from the directory's own order.
        const QStringList names{"zz.ini", "Deutsch.ini", "a.ini", "m.INI", "b b.ini", "x.ini"};
        for (const QString& n : names) folder.write(n, "[S]\r\nk=v\r\n");
        // English.ini and readme.txt must stay out of the lists, the one as the reference, the
        // other for its ending. The hidden file and the folder below do end in .ini and must be
        // offered.
        folder.write("English.ini", "[S]\r\nk=v\r\n");
        folder.write("readme.txt", "");
        folder.write(".hidden.ini", "");
        // QDir() is the current directory, which LanguageFolder has just set, so the folder lands
        // among the files.
        QVERIFY(QDir().mkdir("folder.ini"));

        QStringList listed;  // the directory's own order, unsorted
        // QDirIterator does not sort, while QDir::entryList sorts by name by default. The raw
        // order depends on the file system, so the expected list is read here rather than written
        // out.
        QDirIterator it(".", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            // next() gives a path such as "./zz.ini"; the part after the last slash is "zz.ini".
            const QString n = it.next().section('/', -1);
            if (n.endsWith(".ini", Qt::CaseInsensitive) &&
                n.compare("English.ini", Qt::CaseInsensitive) != 0)
                listed << n;
        }
        // Six names plus two make 8. This checks the loop above: had it found nothing, an empty
        // chooser would pass the comparisons below.
        QCOMPARE(listed.size(), names.size() + 2);  // the hidden file and the folder too

        TForm2 chooser;
        QStringList first, second;
        for (int i = 0; i < chooser.ComboBox1->count(); ++i)
            first << chooser.ComboBox1->itemText(i);
        for (int i = 0; i < chooser.ComboBox2->count(); ++i)
            second << chooser.ComboBox2->itemText(i);
        QCOMPARE(first, listed);
        QCOMPARE(second, listed);
        // The first list starts on its first entry and the second on none, so pressing OK at once
        // asks for a single language.
        QCOMPARE(chooser.ComboBox1->currentIndex(), 0);
        QCOMPARE(chooser.ComboBox1->currentText(), listed.first());
        QCOMPARE(chooser.ComboBox2->currentIndex(), -1);
        QCOMPARE(chooser.ComboBox2->currentText(), QString());
    }

    void leavesTheReferenceOut_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("as named") << "English.ini";
        QTest::newRow("upper case") << "ENGLISH.INI";
        QTest::newRow("mixed") << "eNgLiSh.Ini";
    }
    // The reference is recognised whatever its letter case, so French.ini must be the one entry
    // left in both lists.
    void leavesTheReferenceOut() {
        QFETCH(QString, reference);
        LanguageFolder folder;
        folder.write(reference, "");
        folder.write("French.ini", "");
        TForm2 chooser;
        QCOMPARE(chooser.ComboBox1->count(), 1);
        QCOMPARE(chooser.ComboBox1->itemText(0), QString("French.ini"));
        QCOMPARE(chooser.ComboBox2->count(), 1);
    }

    // A name with a control character is one line of the list, with its escape as in the
    // column header; the file chosen is the real one.
    void showsControlCharactersAsEscapes() {
        LanguageFolder folder;
        folder.write("English.ini", "[S]\r\nk=v\r\n");
        // The name holds a real line feed, which POSIX file systems allow. The list must show a
        // backslash and an "n" in its place, two characters instead of one.
        folder.write("Evil\nEnglish.ini:1: error: fake.ini", "[S]\r\nk=w\r\n");
        TForm2 chooser;
        QCOMPARE(chooser.ComboBox1->count(), 1);
        QCOMPARE(chooser.ComboBox1->itemText(0),
                 QStringLiteral("Evil\\nEnglish.ini:1: error: fake.ini"));
        QCOMPARE(chooser.ComboBox2->itemText(0), chooser.ComboBox1->itemText(0));
        // The item's data keeps the raw bytes of the name, since the escaped text shown in the
        // list would not name the file on disk.
        QCOMPARE(chooser.ComboBox1->itemData(0, Qt::UserRole).toByteArray(),
                 QByteArray("Evil\nEnglish.ini:1: error: fake.ini"));
    }

    void layoutAndKeys() {
        LanguageFolder folder;
        TForm2 chooser;
        QCOMPARE(chooser.windowTitle(), QString("Choose language"));
        QCOMPARE(chooser.size(), QSize(261, 116));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(chooser.minimumSize(), chooser.maximumSize());
        // The hint combines the minimize and maximize bits, so the test fails if either of them is
        // set.
        QVERIFY(!(chooser.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(chooser.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(chooser.ComboBox1->geometry(), QRect(16, 16, 233, 21));
        QCOMPARE(chooser.ComboBox2->geometry(), QRect(16, 48, 233, 21));
        QCOMPARE(chooser.Button1->geometry(), QRect(48, 80, 75, 25));
        QCOMPARE(chooser.Button2->geometry(), QRect(136, 80, 75, 25));
        QCOMPARE(chooser.Button1->text(), QString("OK"));
        QCOMPARE(chooser.Button2->text(), QString("Cancel"));
        QVERIFY(chooser.Button1->isDefault());
        QVERIFY(!chooser.ComboBox1->isEditable());
        QVERIFY(!chooser.ComboBox2->isEditable());
        // No labels on the window: the lists carry their names for screen readers, as their
        // accessible names and through labels that are never shown.
        const QList<QPair<QComboBox*, QString>> lists{{chooser.ComboBox1, "First language"},
                                                      {chooser.ComboBox2, "Second language"}};
        for (const auto& [list, name] : lists) {
            QCOMPARE(list->accessibleName(), name);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
            // Each relation pairs another object's interface with the kind of relation, so
            // labels[0].first is the label that names the list.
            const auto labels = iface->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels[0].first->text(QAccessible::Name), name);
        }

        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // The focus may arrive only with events handled after the activation, hence the retrying
        // comparison.
        QTRY_COMPARE(QApplication::focusWidget(), chooser.ComboBox1);
        // Starting from ComboBox1, four Tabs visit these in turn and end where they began, which
        // also checks the wrap-around. Each Tab goes to whichever widget has the focus at that
        // moment.
        const QList<QWidget*> chain{chooser.Button1, chooser.Button2, chooser.ComboBox2,
                                    chooser.ComboBox1};
        for (QWidget* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Cancel, Esc and the close box end the program without a comparison window.
    void cancelEnds_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Esc in a list") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelEnds() {
        QFETCH(int, how);
        LanguageFolder folder;
        folder.write("German.ini", "");
        TForm2 chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // The spy has to exist before the action, as it records only signals sent after its
        // creation.
        QSignalSpy finished(&chooser, &QDialog::finished);
        if (how == 0)
            QTest::mouseClick(chooser.Button2, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(chooser.ComboBox1, Qt::Key_Escape);
        else
            chooser.close();
        // Exactly one signal: a way out that rejected the dialog and then finished it again on
        // closing would count 2.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        QVERIFY(chooser.Form1() == nullptr);
        QVERIFY(!chooser.isVisible());
    }

    // Enter in either list presses OK; OK hands the shown names over and hides the chooser
    // for good once the comparison window has closed.
    void enterInAListPressesOk_data() {
        QTest::addColumn<bool>("inSecondList");
        QTest::newRow("first list") << false;
        QTest::newRow("second list") << true;
    }
    void enterInAListPressesOk() {
        QFETCH(bool, inSecondList);
        LanguageFolder folder;
        folder.write("English.ini", "[S]\r\nk=v\r\n");
        folder.write("German.ini", "[S]\r\nk=w\r\n");
        folder.write("French.ini", "[S]\r\nk=x\r\n");
        TForm2 chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // The first list stands at index 0, so index 1 picks the other file. With two different
        // names, handing them over in the wrong order would show.
        chooser.ComboBox2->setCurrentIndex(1);
        const QString first = chooser.ComboBox1->currentText();
        const QString second = chooser.ComboBox2->currentText();
        QSignalSpy finished(&chooser, &QDialog::finished);

        bool wasHidden = false;
        QString firstSeen, secondSeen;
        int columns = 0;
        // Queued before the key press, because keyClick does not return until the comparison
        // window has closed. A QVERIFY that fails in here leaves only the lambda; the test itself
        // goes on and fails at the checks below.
        QTimer::singleShot(0, [&] {
            // Nothing else may happen before the window is up: wait for it.
            QVERIFY(
                QTest::qWaitFor([&] { return chooser.Form1() && chooser.Form1()->isVisible(); }));
            TForm1* form = chooser.Form1();
            wasHidden = !chooser.isVisible();
            firstSeen = QString::fromStdString(form->comparison().FirstLanguage());
            secondSeen = QString::fromStdString(form->comparison().SecondLanguage());
            columns = form->StringGrid1->ColCount();
            form->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Hiding the comparison window ends its modal run, so a failure to close it becomes a
        // failed test after 20 seconds instead of a hang.
        connect(&watchdog, &QTimer::timeout, [&] {
            if (chooser.Form1()) chooser.Form1()->hide();
        });
        watchdog.start(20000);
        QTest::keyClick(inSecondList ? chooser.ComboBox2 : chooser.ComboBox1, Qt::Key_Return);

        QVERIFY(wasHidden);
        QCOMPARE(firstSeen, first);
        QCOMPARE(secondSeen, second);
        // One column more than the 3 that okWithNothingToChoose finds without a second language.
        QCOMPARE(columns, 4);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
        QVERIFY(!chooser.isVisible());
    }

    // Enter clicks the focused button, or OK from a list; Esc clicks Cancel; both only while
    // neither Shift, Ctrl nor Alt is held, on a button too.
    void enterAndEscape_data() {
        // The name is looked up with findChild, so it must equal the control's object name
        // exactly.
        QTest::addColumn<QString>("focus");  // objectName of the focused control
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("outcome");  // "OK", "Cancel" or "" for nothing
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        // The keypad's Enter arrives with this modifier set. It must not count as a held key:
        // alone it still gives OK, while together with Ctrl the press does nothing.
        const int keypad = Qt::KeypadModifier;
        const int enter = Qt::Key_Return, keypadEnter = Qt::Key_Enter, esc = Qt::Key_Escape;
        // The return type is spelled out because a plain lambda would return QTestData by value,
        // and that type cannot be copied.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("Enter in the first list") << "ComboBox1" << enter << 0 << "OK";
        row("keypad Enter in the second list") << "ComboBox2" << keypadEnter << keypad << "OK";
        row("Enter on OK") << "Button1" << enter << 0 << "OK";
        row("Enter on Cancel") << "Button2" << enter << 0 << "Cancel";
        row("Esc in a list") << "ComboBox1" << esc << 0 << "Cancel";
        row("Esc on OK") << "Button1" << esc << 0 << "Cancel";
        row("Shift+Enter on Cancel") << "Button2" << enter << shift << "";
        row("Ctrl+Enter on Cancel") << "Button2" << enter << ctrl << "";
        row("Alt+Enter on OK") << "Button1" << enter << alt << "";
        row("Shift+Enter in a list") << "ComboBox1" << enter << shift << "";
        row("Ctrl+keypad Enter in a list") << "ComboBox2" << keypadEnter << (ctrl | keypad) << "";
        row("Shift+Esc in a list") << "ComboBox1" << esc << shift << "";
        row("Ctrl+Esc on Cancel") << "Button2" << esc << ctrl << "";
        row("Alt+Esc on OK") << "Button1" << esc << alt << "";
    }
    void enterAndEscape() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, outcome);
        LanguageFolder folder;
        folder.write("English.ini", "[S]\r\nk=v\r\n");
        folder.write("German.ini", "[S]\r\nk=w\r\n");
        TForm2 chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QWidget* target = chooser.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QSignalSpy finished(&chooser, &QDialog::finished);
        // For "Cancel" and for no outcome, no comparison window opens; runChooser then stops its
        // polling as soon as the key press returns, without waiting for the timeout.
        const RunResult run = runChooser(
            chooser, [&] { QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(mods)); },
            [](TForm1& form) { form.close(); });
        QCOMPARE(run.scriptRan, outcome == "OK");
        // OK and Cancel each finish the chooser once. A refused key leaves the count at 0, and the
        // checks at the end want the window still open with the focus unmoved.
        QCOMPARE(finished.size(), outcome.isEmpty() ? 0 : 1);
        if (outcome == "Cancel") {
            QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
            QVERIFY(chooser.Form1() == nullptr);
        }
        if (outcome.isEmpty()) {
            QVERIFY(chooser.isVisible());
            QCOMPARE(QApplication::focusWidget(), target);
        }
    }

    // An empty folder: nothing to choose, and no reference to compare with: OK says so and
    // the chooser stays. With the reference alone, OK compares it with no language file.
    void okWithNothingToChoose() {
        LanguageFolder folder;
        TForm2 chooser;
        QCOMPARE(chooser.ComboBox1->count(), 0);
        QCOMPARE(chooser.ComboBox1->currentIndex(), -1);
        QCOMPARE(chooser.ComboBox2->currentIndex(), -1);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // Arranged before OK is pressed, since the message is modal and would hold up the click
        // until something answered it.
        auto error = DialogDriver::clickOnNextMessage("buttonOK");
        const RunResult refused = pressOk(chooser, [](TForm1&) {});
        QVERIFY(!refused.scriptRan);
        QVERIFY(error->handled);
        QCOMPARE(error->text, QString("Cannot open file English.ini."));
        QVERIFY(chooser.isVisible());
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());  // nothing written

        // The same chooser is used again, its lists still empty. The second OK succeeds because
        // the reference is looked for when OK is pressed, not when the chooser is created.
        folder.write("English.ini", "[S]\r\nk=v\r\n");
        std::vector<std::string> files;
        int cols = 0;
        QString header;
        const RunResult run = pressOk(chooser, [&](TForm1& form) {
            files = form.comparison().FileNames();
            cols = form.StringGrid1->ColCount();
            header = form.StringGrid1->Cells(2, 0);
            form.close();
        });
        QVERIFY(run.scriptRan);
        QVERIFY(run.windowClosed);
        // The empty second name stands for no language chosen. The grid still has its third
        // column, with a blank header.
        QCOMPARE(files, (std::vector<std::string>{"English.ini", ""}));
        QCOMPARE(cols, 3);
        QCOMPARE(header, QString());
        // Opening and closing the comparison has created no file for the missing language.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{"English.ini"});
    }

    // Between the chooser and the comparison window, a load that lasts shows a progress
    // window with the bytes of all the files; small files show nothing new. (The policy
    // stands in for a slow disk: no timing is assumed.)
    void longLoadShowsProgress_data() {
        QTest::addColumn<bool>("immediate");
        QTest::newRow("long load") << true;
        QTest::newRow("small files") << false;
    }
    void longLoadShowsProgress() {
        QFETCH(bool, immediate);
        LanguageFolder folder;
        const QByteArray english = "[S]\r\nk=v\r\n";
        const QByteArray german = "[S]\r\nk=w\r\nj=x\r\n";
        folder.write("English.ini", english);
        folder.write("German.ini", german);
        TForm2 chooser;
        // With both values at zero the progress window appears even for these tiny files. The
        // policy must be set before OK starts the load.
        if (immediate) chooser.LoadProgressPolicy = {std::chrono::milliseconds(0), 0};
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));

        // A filter on the application object sees the events of all its widgets, so it catches a
        // window the test has no pointer to. The label is read on the Show event, because the
        // window is gone again by the time the click returns. Returning false lets each event go
        // on to its receiver.
        struct ProgressSeen : QObject {
            QStringList texts;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Show &&
                    watched->objectName() == QStringLiteral("ProgressWindow")) {
                    const auto* label = watched->findChild<QLabel*>();
                    texts << (label ? label->text() : QString());
                }
                return false;
            }
        } seen;
        qApp->installEventFilter(&seen);
        bool opened = false;
        bool progressGone = false;
        // Events may be handled while a long load runs: wait for the window by looking.
        QTimer look;
        // Runs every 5 ms until the comparison window is visible, then stops itself before closing
        // that window. The progress window counts as gone unless a visible one is found among the
        // top-level widgets.
        connect(&look, &QTimer::timeout, [&] {
            if (!chooser.Form1() || !chooser.Form1()->isVisible()) return;
            look.stop();
            opened = true;
            progressGone = true;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("ProgressWindow") && widget->isVisible())
                    progressGone = false;
            chooser.Form1()->close();
        });
        look.start(5);
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        qApp->removeEventFilter(&seen);

        QVERIFY(opened);
        QVERIFY(progressGone);
        if (immediate) {
            // One window for the whole load, not one for each file.
            QCOMPARE(seen.texts.size(), 1);
            QVERIFY(seen.texts[0].startsWith(QStringLiteral("Reading the language files")));
            // The total covers both files: 10 bytes of English and 15 of German give 25, formatted
            // in the default locale just as the label is expected to be.
            QVERIFY(seen.texts[0].contains(
                QStringLiteral(" of ") +
                QLocale().formattedDataSize(english.size() + german.size())));
        } else {
            QCOMPARE(seen.texts.size(), 0);
        }
    }
};

// Creates the application object and runs the slots. The moc include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
