// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Message dialogs and the error box, driven through the keyboard and the mouse.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "DialogDriver.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"

using namespace toolkit;

// Opens message and error boxes, checks what they show and which result they return, and measures
// some dialogs that are built directly and not run modally. MessageDlg, ShowMessage and
// ShowException wait for an answer, so a test arms DialogDriver first, makes the call next, and
// reads the SeenDialog record only after the call returns. Tests with a matching _data function
// run once per row of its table. The metatype declarations let button sets, dialog types and
// results serve as columns in those tables.
Q_DECLARE_METATYPE(TMsgDlgButtons)
Q_DECLARE_METATYPE(TMsgDlgType)
Q_DECLARE_METATYPE(TModalResult)

namespace {

// Buttons of a shown dialog, left to right.
QList<QPushButton*> ButtonsLeftToRight(QWidget* dialog) {
    // findChildren returns the buttons in object tree order, which need not be their order on
    // screen. x() is relative to the parent, so sorting by it is right only for buttons that share
    // a parent and have been laid out.
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

QImage IconImage(QStyle::StandardPixmap which) {
    // Drawn from the application's current style, so the expected picture follows whatever style
    // the tests run under. The size matters, because images of different sizes compare as unequal.
    return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

// Serves both the full row order check and the check of each button's result, so a new button
// belongs here and in both of their tables.
const TMsgDlgButtons kAllButtons = mbYes | mbNo | mbOK | mbCancel | mbAbort | mbRetry | mbIgnore |
                                   mbAll | mbNoToAll | mbYesToAll | mbHelp;

}  // namespace

// Qt Test runs these slots in the order of declaration and treats the _data slots as tables, not
// as tests.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row as well as after each plain test. A failed check returns early and
    // can leave a driver timer armed on the application object, where it would outlive the test.
    void cleanup() { DialogDriver::cancelPending(); }

    void buttonsStandInFixedOrder_data();
    void buttonsStandInFixedOrder();
    void enterPressesFocusedLeftmostButton_data();
    void enterPressesFocusedLeftmostButton();
    void focusMovesWithTabAndArrows_data();
    void focusMovesWithTabAndArrows();
    void escapeAnswersCancelElseNoElseOk_data();
    void escapeAnswersCancelElseNoElseOk();
    void closeBoxAnswersCancel_data();
    void closeBoxAnswersCancel();
    void eachButtonAnswersWithItsResult_data();
    void eachButtonAnswersWithItsResult();
    void captionAndIconFollowType_data();
    void captionAndIconFollowType();
    void showMessageIsPlain();
    void readsAloud();
    void textWrapsAtHalfTheScreen_data();
    void textWrapsAtHalfTheScreen();
    void dialogIsCentredAndTextShownAsItIs();
    void errorBoxText_data();
    void errorBoxText();
    void exceptionShowsErrorBox();
    void runHandlerStopsTheFailedActionOnly();
    void driverAnswersQuestionsInTurn();
};

void TestDialogs::buttonsStandInFixedOrder_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("OK Cancel") << TMsgDlgButtons(mbCancel | mbOK) << QStringList{"OK", "Cancel"}
                               << QStringList{"buttonOK", "buttonCancel"};
    // Retry is asked for first but Cancel is expected first: the position comes from a fixed
    // order, not from the order of the flags.
    QTest::newRow("Retry Cancel") << TMsgDlgButtons(mbRetry | mbCancel)
                                  << QStringList{"Cancel", "&Retry"}
                                  << QStringList{"buttonCancel", "buttonRetry"};
    QTest::newRow("Help Yes No") << TMsgDlgButtons(mbHelp | mbNo | mbYes)
                                 << QStringList{"&Yes", "&No", "&Help"}
                                 << QStringList{"buttonYes", "buttonNo", "buttonHelp"};
    // The ampersand marks the access key and is part of text(), so the expected strings must
    // contain it.
    QTest::newRow("to-all buttons")
        << TMsgDlgButtons(mbYesToAll | mbNoToAll | mbAll | mbAbort)
        << QStringList{"&Abort", "&All", "N&o to All", "Yes to &All"}
        << QStringList{"buttonAbort", "buttonAll", "buttonNoToAll", "buttonYesToAll"};
    QTest::newRow("all") << kAllButtons
                         << QStringList{"&Yes",       "&No",         "OK",      "Cancel",
                                        "&Abort",     "&Retry",      "&Ignore", "&All",
                                        "N&o to All", "Yes to &All", "&Help"}
                         << QStringList{"buttonYes",      "buttonNo",    "buttonOK",
                                        "buttonCancel",   "buttonAbort", "buttonRetry",
                                        "buttonIgnore",   "buttonAll",   "buttonNoToAll",
                                        "buttonYesToAll", "buttonHelp"};
    // An empty set still has to give a dialog the user can answer, hence the single OK.
    QTest::newRow("none asked: OK")
        << TMsgDlgButtons() << QStringList{"OK"} << QStringList{"buttonOK"};
}

void TestDialogs::buttonsStandInFixedOrder() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, names);
    // The test owns the returned dialog and shows it without a modal loop, so it can measure the
    // widgets directly with no driver involved.
    std::unique_ptr<MessageDialog> dialog(
        CreateMessageDialog(QStringLiteral("A question of some length to sit above the buttons"),
                            mtConfirmation, buttons));
    dialog->show();
    // Positions are read only after the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const QList<QPushButton*> row = ButtonsLeftToRight(dialog.get());
    QStringList shownTexts, shownNames;
    for (QPushButton* b : row) {
        shownTexts << b->text();
        shownNames << b->objectName();
        // An equal y for all buttons proves a single row, which the left to right sort relies on.
        QCOMPARE(b->y(), row.front()->y());
        // Below the text.
        QVERIFY(b->y() >= dialog->messageLabel()->geometry().bottom());
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownNames, names);
    // Centred: as much room left of the first button as right of the last one.
    const int left = row.front()->x();
    // QRect::right() is the last column inside the rectangle, so one more is taken off. With a
    // dialog 300 wide and a last button at x 200 that is 75 wide, right() is 274 and the room is
    // 300 - 274 - 1 = 25.
    const int right = dialog->width() - row.back()->geometry().right() - 1;
    // An odd amount of spare room cannot be halved evenly: 51 pixels split into 25 and 26.
    QVERIFY2(std::abs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
}

void TestDialogs::enterPressesFocusedLeftmostButton_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("leftmost");
    QTest::addColumn<TModalResult>("result");
    QTest::newRow("save question") << TMsgDlgButtons(mbOK | mbCancel) << "buttonOK" << mrOK;
    // Cancel stands left of Retry, so a plain Enter on this question gives up instead of trying
    // again.
    QTest::newRow("read-only question")
        << TMsgDlgButtons(mbCancel | mbRetry) << "buttonCancel" << mrCancel;
    QTest::newRow("yes no cancel")
        << TMsgDlgButtons(mbYes | mbNo | mbCancel) << "buttonYes" << mrYes;
    QTest::newRow("abort retry ignore")
        << TMsgDlgButtons(mbAbort | mbRetry | mbIgnore) << "buttonAbort" << mrAbort;
}

void TestDialogs::enterPressesFocusedLeftmostButton() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, leftmost);
    QFETCH(TModalResult, result);
    // Key_Return is the main key and Key_Enter the one on the keypad. A driver answer serves one
    // dialog only, so each pass arms a new one.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto seen = DialogDriver::keyOnNextMessage(key);
        QCOMPARE(MessageDlg(QStringLiteral("Go on?"), mtConfirmation, buttons), result);
        QVERIFY(seen->handled);
        // The focus was recorded before the key was pressed, so this is the button focused on
        // opening.
        QCOMPARE(seen->focusedButton, leftmost);
    }
}

void TestDialogs::focusMovesWithTabAndArrows_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Right") << int(Qt::Key_Right);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void TestDialogs::focusMovesWithTabAndArrows() {
    QFETCH(int, key);
    // The read-only question: Retry is reached by moving the focus to it, then Enter.
    auto seen = DialogDriver::onNextMessage([key](QWidget* d) {
        // pressKey looks up the focus widget anew on each call. The first key moves the focus from
        // Cancel to Retry, and Return then lands on Retry.
        DialogDriver::pressKey(d, key);
        DialogDriver::pressKey(d, Qt::Key_Return);
    });
    // Without the move, Enter would press Cancel and give mrCancel, so mrRetry proves that the
    // focus changed.
    QCOMPARE(MessageDlg(QStringLiteral("File de.ini is read only! do you wish save them?"), mtError,
                        mbCancel | mbRetry),
             mrRetry);
    QVERIFY(seen->handled);
}

void TestDialogs::escapeAnswersCancelElseNoElseOk_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<TModalResult>("result");
    QTest::newRow("OK Cancel") << TMsgDlgButtons(mbOK | mbCancel) << mrCancel;
    QTest::newRow("Cancel Retry") << TMsgDlgButtons(mbCancel | mbRetry) << mrCancel;
    QTest::newRow("Yes No Cancel") << TMsgDlgButtons(mbYes | mbNo | mbCancel) << mrCancel;
    QTest::newRow("Yes No") << TMsgDlgButtons(mbYes | mbNo) << mrNo;
    // No is preferred to OK when both are there and Cancel is not.
    QTest::newRow("Yes No OK") << TMsgDlgButtons(mbYes | mbNo | mbOK) << mrNo;
    QTest::newRow("OK") << TMsgDlgButtons(mbOK) << mrOK;
    // With neither Cancel nor No, Esc answers OK, although Yes is the leftmost button and would
    // take Enter.
    QTest::newRow("Yes OK") << TMsgDlgButtons(mbYes | mbOK) << mrOK;
    // None of the three: Esc acts like the close box.
    QTest::newRow("Abort Retry Ignore") << TMsgDlgButtons(mbAbort | mbRetry | mbIgnore) << mrCancel;
}

void TestDialogs::escapeAnswersCancelElseNoElseOk() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(TModalResult, result);
    auto seen = DialogDriver::keyOnNextMessage(Qt::Key_Escape);
    QCOMPARE(MessageDlg(QStringLiteral("Go on?"), mtConfirmation, buttons), result);
    QVERIFY(seen->handled);
}

void TestDialogs::closeBoxAnswersCancel_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::newRow("OK Cancel") << TMsgDlgButtons(mbOK | mbCancel);
    // Differs from Esc, which answers mrNo for this same set; closing the window gives mrCancel
    // even with no Cancel button.
    QTest::newRow("Yes No") << TMsgDlgButtons(mbYes | mbNo);
    // Here too the close box and Esc part ways: Esc gives mrOK for a lone OK button.
    QTest::newRow("OK") << TMsgDlgButtons(mbOK);
}

void TestDialogs::closeBoxAnswersCancel() {
    QFETCH(TMsgDlgButtons, buttons);
    auto seen = DialogDriver::closeNextMessage();
    QCOMPARE(MessageDlg(QStringLiteral("Go on?"), mtConfirmation, buttons), mrCancel);
    QVERIFY(seen->handled);
}

void TestDialogs::eachButtonAnswersWithItsResult_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<TModalResult>("result");
    QTest::newRow("Yes") << "buttonYes" << mrYes;
    QTest::newRow("No") << "buttonNo" << mrNo;
    QTest::newRow("OK") << "buttonOK" << mrOK;
    QTest::newRow("Cancel") << "buttonCancel" << mrCancel;
    QTest::newRow("Abort") << "buttonAbort" << mrAbort;
    QTest::newRow("Retry") << "buttonRetry" << mrRetry;
    QTest::newRow("Ignore") << "buttonIgnore" << mrIgnore;
    QTest::newRow("All") << "buttonAll" << mrAll;
    QTest::newRow("NoToAll") << "buttonNoToAll" << mrNoToAll;
    QTest::newRow("YesToAll") << "buttonYesToAll" << mrYesToAll;
    // Help ends the dialog with a result of its own, like the other buttons.
    QTest::newRow("Help") << "buttonHelp" << mrHelp;
}

void TestDialogs::eachButtonAnswersWithItsResult() {
    QFETCH(QString, button);
    QFETCH(TModalResult, result);
    auto seen = DialogDriver::clickOnNextMessage(button);
    // All buttons are present in each run, so a wrong link between a button and its result shows
    // up as another button's value.
    QCOMPARE(MessageDlg(QStringLiteral("Which one?"), mtInformation, kAllButtons), result);
    QVERIFY(seen->handled);
}

void TestDialogs::captionAndIconFollowType_data() {
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");  // a QStyle::StandardPixmap, or -1 for none
    QTest::newRow("confirmation") << mtConfirmation << "Confirm"
                                  << int(QStyle::SP_MessageBoxQuestion);
    QTest::newRow("error") << mtError << "Error" << int(QStyle::SP_MessageBoxCritical);
    QTest::newRow("warning") << mtWarning << "Warning" << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("information") << mtInformation << "Information"
                                 << int(QStyle::SP_MessageBoxInformation);
    // A custom dialog has no caption of its own kind and takes the program's title, which is this
    // test's executable name.
    QTest::newRow("custom") << mtCustom << "tst_dialogs" << -1;
}

void TestDialogs::captionAndIconFollowType() {
    QFETCH(TMsgDlgType, type);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    // The icon is examined inside the action, while the dialog is still open, since MessageDlg
    // hands back only a result. The click on OK comes last because it ends the dialog.
    auto seen = DialogDriver::onNextMessage([icon](QWidget* d) {
        auto* label = d->findChild<QLabel*>(QStringLiteral("icon"));
        if (icon < 0) {
            QVERIFY(label == nullptr);
        } else {
            QVERIFY(label != nullptr);
            // Compares pixels, so a label with the wrong standard icon fails even though an icon
            // is present.
            QCOMPARE(label->pixmap().toImage(),
                     IconImage(static_cast<QStyle::StandardPixmap>(icon)));
        }
        DialogDriver::clickButton(d, QStringLiteral("buttonOK"));
    });
    QCOMPARE(MessageDlg(QStringLiteral("Something happened"), type, mbOK), mrOK);
    QVERIFY(seen->handled);
    QCOMPARE(seen->caption, caption);
}

void TestDialogs::showMessageIsPlain() {
    // Checked first because the caption expected below is this same title; a failure here points
    // to the title and not to the dialog.
    QCOMPARE(ApplicationTitle(), QStringLiteral("tst_dialogs"));
    auto seen = DialogDriver::keyOnNextMessage(Qt::Key_Escape);
    ShowMessage(QStringLiteral("Search done."));
    QVERIFY(seen->handled);
    QCOMPARE(seen->caption, QStringLiteral("tst_dialogs"));
    QCOMPARE(seen->text, QStringLiteral("Search done."));
    QCOMPARE(seen->buttons, QStringList{"OK"});
    // The absence of an icon sets this box apart from the error box, which must have one.
    QVERIFY(!seen->hasIcon);
}

void TestDialogs::textWrapsAtHalfTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("short") << "File de.ini is changed! do you wish save them?" << false;
    QString words;
    // Sixty repeats of twelve characters make a text of 720, meant to overrun half the screen. The
    // trailing space is trimmed off before use.
    for (int i = 0; i < 60; ++i) words += QStringLiteral("translation ");
    QTest::newRow("many words") << words.trimmed() << true;
    // Line breaks in the text give several lines without any wrapping, so this row expects false.
    QTest::newRow("lines") << "first line\nsecond line\nthird" << false;
}

void TestDialogs::textWrapsAtHalfTheScreen() {
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    std::unique_ptr<MessageDialog> dialog(CreateMessageDialog(text, mtConfirmation, mbOK));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Uses the available area of the dialog's own screen, which leaves out space reserved by
    // panels or task bars.
    const int half = dialog->screen()->availableGeometry().width() / 2;
    const QFontMetrics metrics(dialog->messageLabel()->font());
    const QRect label = dialog->messageLabel()->geometry();
    // Two line breaks make three lines; a text without any counts as one.
    const int explicitLines = int(text.count(QLatin1Char('\n'))) + 1;
    QVERIFY2(label.width() <= half, qPrintable(QString::number(label.width())));
    // Word wrapping leaves less than one word of unused room on a full line. If half the screen is
    // 400 pixels and the word takes 70, the label must be wider than 330.
    if (wraps) {
        // Filled to nearly half the screen, and more lines than the text has.
        QVERIFY(label.width() > half - metrics.horizontalAdvance(QStringLiteral("translation ")));
        // The long text has no line break of its own, so being taller than one line shows that it
        // wrapped.
        QVERIFY(label.height() > explicitLines * metrics.lineSpacing() + 1);
    } else {
        // The label is one pixel wider than the measured text: a text of 250 pixels needs a label
        // of 251.
        QCOMPARE(label.width() - 1,
                 metrics.boundingRect(QRect(0, 0, half, 10000), Qt::TextWordWrap, text).width());
        // Leaves slack for less than one extra line: a text of three lines must stay below four
        // line spacings.
        QVERIFY(label.height() < (explicitLines + 1) * metrics.lineSpacing());
    }
    // The whole text fits in the label as it wraps there.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label.width(), 100000),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    // Measured again at the label's real width, because a label narrower than the limit could
    // break the words into more lines than the limit suggests.
    QVERIFY(needed.height() <= label.height());
}

void TestDialogs::dialogIsCentredAndTextShownAsItIs() {
    // The tags would be drawn as bold type if the label treated the text as rich text, and the
    // user would not see the real file name.
    const QString text = QStringLiteral("Cannot create file <b>a&b</b>.ini");
    auto seen = DialogDriver::onNextMessage([](QWidget* d) {
        QCOMPARE(QApplication::activeModalWidget(), d);
        // Modality and position exist only while the dialog is open, so they are checked before
        // the key that closes it.
        QVERIFY(d->isModal());
        const QPoint screenCentre = d->screen()->availableGeometry().center();
        const QPoint centre = d->geometry().center();
        // manhattanLength adds the horizontal and vertical distances, so a rounding difference of
        // one pixel in each direction is still accepted.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
        auto* label = d->findChild<QLabel*>(QStringLiteral("message"));
        // text() returns the same string in either format, so comparing the text alone would not
        // show that the tags are displayed literally.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        DialogDriver::pressKey(d, Qt::Key_Return);
    });
    QCOMPARE(MessageDlg(text, mtError, mbOK), mrOK);
    QVERIFY(seen->handled);
    QCOMPARE(seen->text, text);
}

// The rows fit one rule: a full stop is added when the last character's code is above that of "."
// (46). The slash (47), digits, letters and "?" (63) get one; "!" (33), ")" (41), "," (44), "-"
// (45), the space and the line break do not.
void TestDialogs::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot create file de.ini"
                            << "Cannot create file de.ini.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("slash") << "Cannot open file /tmp/"
                           << "Cannot open file /tmp/.";
    // A question mark gets a full stop while an exclamation mark does not, so the ending is not
    // judged as punctuation in general.
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    // The last letter lies outside ASCII and takes two bytes in UTF-8, yet it must count as one
    // letter.
    QTest::newRow("non-ASCII") << QString::fromUtf8("Datei Übersetzung.ini kaputt é")
                               << QString::fromUtf8("Datei Übersetzung.ini kaputt é.");
    QTest::newRow("full stop") << "Stream write error."
                               << "Stream write error.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("parenthesis") << "Failed (disk full)"
                                 << "Failed (disk full)";
    QTest::newRow("hyphen") << "Half-"
                            << "Half-";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("space") << "Trailing "
                           << "Trailing ";
    QTest::newRow("newline") << "Line\n"
                             << "Line\n";
    // There is no last character to look at, and nothing is added.
    QTest::newRow("empty") << ""
                           << "";
}

void TestDialogs::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestDialogs::exceptionShowsErrorBox() {
    auto seen = DialogDriver::keyOnNextMessage(Qt::Key_Return);
    // An exception carries plain bytes; C3 BC is the letter ü in UTF-8, so the box must decode the
    // message as UTF-8. The final "i" then earns the added full stop.
    ShowException(std::runtime_error("Cannot create file \xC3\xBC.ini"));
    QVERIFY(seen->handled);
    QCOMPARE(seen->text, QString::fromUtf8("Cannot create file ü.ini."));
    QCOMPARE(seen->caption, QStringLiteral("tst_dialogs"));
    QCOMPARE(seen->buttons, QStringList{"OK"});
    QVERIFY(seen->hasIcon);
}

void TestDialogs::runHandlerStopsTheFailedActionOnly() {
    int steps = 0;
    // No answer is armed here because a handler that succeeds opens no dialog and returns true.
    QVERIFY(RunHandler([&] { ++steps; }));
    QCOMPARE(steps, 1);

    auto seen = DialogDriver::clickOnNextMessage(QStringLiteral("buttonOK"));
    // The exception must not leave RunHandler: it is shown in the box and reported as false, so
    // the caller carries on.
    QVERIFY(!RunHandler([&] {
        ++steps;
        throw std::runtime_error("Stream write error");
        ++steps;
    }));
    // One step from the first handler and one from the second before its throw; the increment
    // after the throw would have made it 3.
    QCOMPARE(steps, 2);
    QVERIFY(seen->handled);
    QCOMPARE(seen->text, QStringLiteral("Stream write error."));
}

void TestDialogs::driverAnswersQuestionsInTurn() {
    // A modal window of the program's own is open; only the questions above it are answered.
    QDialog window;
    // Shown without exec(), so the test goes on while this is the active modal window. The
    // driver's timer finds it too, but its objectName is not "MessageDlg", so the answers keep
    // waiting for the questions.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QApplication::activeModalWidget(), &window);

    // Only the first answer is armed now; each later one is armed while the dialog before it is
    // being answered. The records keep the order of the names given.
    const auto seen =
        DialogDriver::clickOnNextMessages({"buttonOK", "buttonCancel", "buttonRetry"});
    QList<TModalResult> answers;
    answers << MessageDlg(QStringLiteral("File de.ini is changed! do you wish save them?"),
                          mtConfirmation, mbOK | mbCancel);
    answers << MessageDlg(QStringLiteral("File fr.ini is changed! do you wish save them?"),
                          mtConfirmation, mbOK | mbCancel);
    // Retry is clicked with the mouse, so the focus on Cancel does not decide the answer.
    answers << MessageDlg(QStringLiteral("File fr.ini is read only! do you wish save them?"),
                          mtError, mbCancel | mbRetry);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(answers, (QList<TModalResult>{mrOK, mrCancel, mrRetry}));
    QCOMPARE(seen[0]->text, QStringLiteral("File de.ini is changed! do you wish save them?"));
    QCOMPARE(seen[1]->text, QStringLiteral("File fr.ini is changed! do you wish save them?"));
    QCOMPARE(seen[2]->caption, QStringLiteral("Error"));
    QCOMPARE(seen[2]->buttons, (QStringList{"Cancel", "&Retry"}));
    QCOMPARE(seen[2]->focusedButton, QStringLiteral("buttonCancel"));
    QVERIFY(window.isVisible());
    // Once the last question closes, the window below must again be the active modal one, still
    // open and unanswered.
    QCOMPARE(QApplication::activeModalWidget(), &window);
}

// A screen reader reads the message with the dialog's caption, names the icon by the dialog's
// kind and each button by its text.
void TestDialogs::readsAloud() {
    const QString text = QStringLiteral("File German.ini is changed! do you wish save them?");
    // The accessible texts are read without showing the dialog, so no driver answer is needed.
    std::unique_ptr<MessageDialog> dialog(
        CreateMessageDialog(text, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel));
    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog.get());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Confirm"));
    QCOMPARE(iface->text(QAccessible::Description), text);
    auto nameOf = [&](const char* objectName) {
        QObject* control = dialog->findChild<QObject*>(QString::fromLatin1(objectName));
        QAccessibleInterface* child = QAccessible::queryAccessibleInterface(control);
        // A missing control or interface gives a marker text, so the comparison fails with a
        // readable value instead of using a null pointer.
        return child ? child->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    QCOMPARE(nameOf("message"), text);
    // The icon has no text of its own, so the kind shown in the caption serves as its name.
    QCOMPARE(nameOf("icon"), QStringLiteral("Confirm"));
    QCOMPARE(nameOf("buttonOK"), QStringLiteral("OK"));
    QCOMPARE(nameOf("buttonCancel"), QStringLiteral("Cancel"));
}

// Creates a QApplication, which widgets need; a main without a GUI would not do here.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
