// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The modeless find dialog.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "DialogDriver.h"
#include "toolkit/Dialogs.h"
#include "toolkit/FindDialog.h"

using namespace toolkit;

// Drives a find dialog with simulated keys and clicks, then reads back its text, options, position
// and accessible names. Each test builds its own dialog on the stack, so nothing carries over
// between tests except what DialogDriver holds. Execute returns while the dialog is still open, so
// most tests wait for the window to be exposed before sending input. Where OnFind shows a message,
// the reply has to be set up with DialogDriver before the press, because the press does not return
// until the message is closed. Slots ending in _data supply the rows for the test of the same
// name.
class TestFindDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early.
    void cleanup() { DialogDriver::cancelPending(); }

    void opensWithDefaults();
    void readsAloud();
    void findTextHoldsAtMost255Characters();
    void executeIsModeless();
    void findNextRaisesOnFindPerPress();
    void onePressRaisesOnFindOnce_data();
    void onePressRaisesOnFindOnce();
    void keepsTextAndPlaceWhenClosed_data();
    void keepsTextAndPlaceWhenClosed();
    void executeWhileOpenKeepsEverything();
    void onFindMayShowAMessage();
};

void TestFindDialog::opensWithDefaults() {
    FindDialog dialog;
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.FindText().isEmpty());
    QVERIFY(dialog.searchesDown());
    QVERIFY(dialog.findChild<QRadioButton*>("directionDown")->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton*>("directionUp")->isChecked());
    QVERIFY(!dialog.matchCase());
    QVERIFY(!dialog.wholeWord());
    // focusWidget() reports the dialog's own focus child even if the window is not the active one,
    // so this does not depend on the window manager.
    QCOMPARE(dialog.focusWidget(), dialog.findTextEdit());
}

void TestFindDialog::findTextHoldsAtMost255Characters() {
    FindDialog dialog;
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // 300 keys are 45 more than fit; the surplus is dropped and the first 255 stay.
    QTest::keyClicks(dialog.findTextEdit(), QString(300, QLatin1Char('x')));
    QCOMPARE(dialog.FindText(), QString(255, QLatin1Char('x')));
    // Setting the text from code has the same limit, tried here one character over it. The new
    // letter shows that the text was replaced.
    dialog.SetFindText(QString(256, QLatin1Char('y')));
    QCOMPARE(dialog.FindText(), QString(255, QLatin1Char('y')));
}

void TestFindDialog::executeIsModeless() {
    QWidget window;
    window.show();
    // Declared after its parent, so it is destroyed first; in the other order the window would
    // delete a dialog that lives on the stack.
    FindDialog dialog(&window);
    dialog.Execute();  // returns at once
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isModal());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestFindDialog::findNextRaisesOnFindPerPress() {
    FindDialog dialog;
    QStringList seen;
    // Reads the text during the notice, so each entry is what a search would have used at that
    // press.
    dialog.OnFind = [&] { seen << dialog.FindText(); };
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClicks(dialog.findTextEdit(), "title");
    QTest::mouseClick(dialog.findNextButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.findNextButton(), Qt::LeftButton);
    // Lands after the text still in the field, giving "titles"; a press that cleared or selected
    // the text would leave just "s".
    QTest::keyClicks(dialog.findTextEdit(), "s");
    QTest::keyClick(dialog.findTextEdit(), Qt::Key_Return);  // Enter presses Find Next
    QCOMPARE(seen, (QStringList{"title", "title", "titles"}));
    QVERIFY(dialog.isVisible());  // stays open between searches

    // The other controls raise nothing.
    for (const char* name : {"directionUp", "matchCase", "wholeWord"})
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
    QCOMPARE(seen.size(), 3);
    QVERIFY(!dialog.searchesDown());
    QVERIFY(dialog.matchCase());
    QVERIFY(dialog.wholeWord());
}

// Every way of pressing Find Next is one press and one notice of it: OnFind once, and no
// signal of the dialog's own besides (a window bound to both would search twice), also when
// the search answers with a message that Enter closes.
void TestFindDialog::onePressRaisesOnFindOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("message");
    // Two passes over five ways make ten rows, such as "mouse" and "mouse, answered by a message".
    for (bool message : {false, true}) {
        const char* const suffix = message ? ", answered by a message" : "";
        // These strings are compared again in the test. One that matches no branch there ends up
        // as Return on the button.
        for (const char* how : {"mouse", "Enter", "keypad Enter", "button Space", "button Enter"})
            QTest::addRow("%s%s", how, suffix) << QString::fromLatin1(how) << message;
    }
}

void TestFindDialog::onePressRaisesOnFindOnce() {
    QFETCH(QString, how);
    QFETCH(bool, message);
    FindDialog dialog;
    int finds = 0;
    dialog.OnFind = [&] {
        // Counted before the message opens, so a repeated press is noticed even while the message
        // is up.
        ++finds;
        if (message) ShowMessage(QStringLiteral("Search done."));
    };
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.findTextEdit(), "title");
    // Created after the typing, so signals caused by editing the text are not counted. Held by
    // pointer because a QSignalSpy cannot be copied.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = dialog.metaObject();
    // Starting at methodOffset() leaves out inherited signals, such as those of the base widget
    // classes. A signal added to the dialog later is watched without changing this test.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&dialog, meta->method(i)));
    }
    std::shared_ptr<DialogDriver::SeenDialog> seen;
    if (message) seen = DialogDriver::keyOnNextMessage(Qt::Key_Return);

    QPushButton* findNext = dialog.findNextButton();
    if (how == "mouse") {
        QTest::mouseClick(findNext, Qt::LeftButton);
    } else if (how == "Enter") {
        QTest::keyClick(dialog.findTextEdit(), Qt::Key_Return);
    } else if (how == "keypad Enter") {
        QTest::keyClick(dialog.findTextEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    } else {
        findNext->setFocus();
        QTest::keyClick(findNext, how == "button Space" ? Qt::Key_Space : Qt::Key_Return);
    }
    // The Enter that closes the message must be dealt with before counting, since it could also
    // press Find Next again.
    if (message) QTRY_VERIFY(seen->handled);
    QTest::qWait(50);  // anything a press still had queued has arrived
    int notices = finds;
    for (const auto& spy : spies) notices += static_cast<int>(spy->count());
    // OnFind alone gives 1 + 0 = 1. A signal sent alongside it would give 2, and a lost press 0.
    QCOMPARE(notices, 1);
    QVERIFY(dialog.isVisible());
}

void TestFindDialog::keepsTextAndPlaceWhenClosed_data() {
    QTest::addColumn<QString>("how");
    // The label names the row in the output; the value picks the branch in the test, where
    // anything but "close" and "cancel" means Esc.
    QTest::newRow("close box") << "close";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
}

void TestFindDialog::keepsTextAndPlaceWhenClosed() {
    QFETCH(QString, how);
    FindDialog dialog;
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.findTextEdit(), "Speichern");
    // Differs from the default, so an option reset on reopening would show.
    dialog.findChild<QCheckBox*>("matchCase")->setChecked(true);
    const QPoint place(137, 151);
    dialog.move(place);
    // Makes sure the move took effect before closing, so that a mismatch later can only come from
    // closing or reopening.
    QCOMPARE(dialog.pos(), place);

    if (how == "close") {
        dialog.close();
    } else if (how == "cancel") {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
    } else {
        QTest::keyClick(dialog.findTextEdit(), Qt::Key_Escape);
    }
    QVERIFY(!dialog.isVisible());

    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.FindText(), QStringLiteral("Speichern"));
    QCOMPARE(dialog.pos(), place);
    QVERIFY(dialog.matchCase());
    // Reopened with the text selected, so typing replaces it.
    QTest::keyClicks(dialog.focusWidget(), "Laden");
    // Without the selection the result would be "SpeichernLaden" or similar.
    QCOMPARE(dialog.FindText(), QStringLiteral("Laden"));
}

void TestFindDialog::executeWhileOpenKeepsEverything() {
    FindDialog dialog;
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.findTextEdit(), "abc");
    // Between "a" and "b", while typing left the cursor at 3. A second Execute that selected the
    // text or moved the cursor, as reopening does, would be caught.
    dialog.findTextEdit()->setCursorPosition(1);
    const QPoint place = dialog.pos();
    dialog.Execute();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.FindText(), QStringLiteral("abc"));
    QCOMPARE(dialog.findTextEdit()->cursorPosition(), 1);
    QVERIFY(!dialog.findTextEdit()->hasSelectedText());
    QCOMPARE(dialog.pos(), place);
}

void TestFindDialog::onFindMayShowAMessage() {
    FindDialog dialog;
    dialog.OnFind = [] { ShowMessage(QStringLiteral("Search done.")); };
    dialog.Execute();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto seen = DialogDriver::clickOnNextMessage(QStringLiteral("buttonOK"));
    QTest::keyClick(dialog.findTextEdit(), Qt::Key_Return);
    // No waiting needed: the message runs inside OnFind, so it has been answered by the time the
    // key click returns.
    QVERIFY(seen->handled);
    QCOMPARE(seen->text, QStringLiteral("Search done."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// What a screen reader says for each control: the label's text for the search text, the
// controls' own texts for the rest, without the "&" of their underlined letters.
void TestFindDialog::readsAloud() {
    FindDialog dialog;
    auto nameOf = [&](const char* objectName) {
        QObject* control = dialog.findChild<QObject*>(QString::fromLatin1(objectName));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    QCOMPARE(nameOf("findText"), QStringLiteral("Find what:"));
    QCOMPARE(nameOf("directionUp"), QStringLiteral("Up"));
    QCOMPARE(nameOf("directionDown"), QStringLiteral("Down"));
    QCOMPARE(nameOf("matchCase"), QStringLiteral("Match case"));
    QCOMPARE(nameOf("wholeWord"), QStringLiteral("Match whole word only"));
    QCOMPARE(nameOf("findNext"), QStringLiteral("Find Next"));
    QCOMPARE(nameOf("cancel"), QStringLiteral("Cancel"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name),
             QStringLiteral("Find"));
}

// The .moc include that follows must stay, as the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestFindDialog)
#include "tst_finddialog.moc"
