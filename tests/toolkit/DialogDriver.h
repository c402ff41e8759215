// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Answers modal dialogs in tests as a user would. A modal dialog runs its own event loop, so
// the answer has to be arranged before the dialog opens: a timer polls until the dialog is
// the active modal widget, records what it shows, then presses its keys or its buttons.
//
//   auto seen = DialogDriver::clickOnNextMessage("buttonOK");
//   form.close();                      // shows the question and waits for the answer
//   QVERIFY(seen->handled);
//   QCOMPARE(seen->text, "File de.ini is changed! do you wish save them?");
//
// Message dialogs are found by their objectName "MessageDlg"; their buttons are named
// "buttonYes", "buttonNo", "buttonOK", "buttonCancel", "buttonRetry", ... (see Dialogs.h).

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace DialogDriver {

// What a handled dialog showed at the moment the driver found it.
struct SeenDialog {
    bool handled = false;   // the dialog appeared and the action ran
    bool timedOut = false;  // no matching dialog appeared in time
    QString caption;
    QString text;           // text of the label named "message", when there is one
    QStringList buttons;    // button texts, left to right
    QString focusedButton;  // objectName of the button that had the focus
    bool hasIcon = false;   // a label named "icon" is present
};

using Match = std::function<bool(QWidget*)>;
using Action = std::function<void(QWidget*)>;

inline constexpr int kDefaultTimeoutMs = 10000;
inline const char* const kHandledProperty = "dialogDriverHandled";
inline const char* const kTimerName = "dialogDriverTimer";

inline bool isMessageDialog(QWidget* widget) {
    return widget->objectName() == QLatin1String("MessageDlg");
}

inline SeenDialog describe(QWidget* dialog) {
    SeenDialog seen;
    seen.caption = dialog->windowTitle();
    if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("message")))
        seen.text = message->text();
    seen.hasIcon = dialog->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
    QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    for (QAbstractButton* b : buttons) seen.buttons << b->text();
    if (QWidget* focused = dialog->focusWidget()) seen.focusedButton = focused->objectName();
    return seen;
}

// Runs `action` on the next active modal widget that satisfies `match` and has not been
// handled before, filling `seen` just before the action runs. Waits at most `timeoutMs`,
// then gives up and marks `seen` timed out.
inline void armOn(std::shared_ptr<SeenDialog> seen, Match match, Action action,
                  int timeoutMs = kDefaultTimeoutMs) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QLatin1String(kTimerName));
    timer->setInterval(5);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible() && !modal->property(kHandledProperty).toBool() &&
            match(modal)) {
            timer->stop();
            timer->deleteLater();
            modal->setProperty(kHandledProperty, true);
            *seen = describe(modal);
            seen->handled = true;
            action(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            seen->timedOut = true;
        }
    });
    timer->start();
}

inline std::shared_ptr<SeenDialog> onNextModal(Match match, Action action,
                                               int timeoutMs = kDefaultTimeoutMs) {
    auto seen = std::make_shared<SeenDialog>();
    armOn(seen, std::move(match), std::move(action), timeoutMs);
    return seen;
}

// Drops every answer still waiting for its dialog. Call it in a test's cleanup(), so that an
// answer meant for a dialog that never came cannot answer a later test's dialog.
inline void cancelPending() {
    const auto timers = qApp->findChildren<QTimer*>(QLatin1String(kTimerName));
    for (QTimer* timer : timers) delete timer;
}

// Presses a key on a dialog the way the keyboard does: to the widget with the focus, from
// where an unhandled key travels up to the dialog.
inline void pressKey(QWidget* dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Clicks the dialog's button with this objectName with the mouse; fails the test when the
// dialog has no such button.
inline void clickButton(QWidget* dialog, const QString& buttonName) {
    auto* button = dialog->findChild<QAbstractButton*>(buttonName);
    if (button == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no button %1 in dialog \"%2\"")
                                    .arg(buttonName, dialog->windowTitle())),
                     __FILE__, __LINE__);
        // Close it anyway so that the test does not hang in the dialog's event loop.
        dialog->close();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// The common answers to the next message dialog.
inline std::shared_ptr<SeenDialog> onNextMessage(Action action, int timeoutMs = kDefaultTimeoutMs) {
    return onNextModal(isMessageDialog, std::move(action), timeoutMs);
}

inline std::shared_ptr<SeenDialog> clickOnNextMessage(const QString& buttonName) {
    return onNextMessage([buttonName](QWidget* d) { clickButton(d, buttonName); });
}

inline std::shared_ptr<SeenDialog> keyOnNextMessage(int key, Qt::KeyboardModifiers modifiers = {}) {
    return onNextMessage([key, modifiers](QWidget* d) { pressKey(d, key, modifiers); });
}

// The close box (or Alt+F4): asks the dialog's window to close.
inline std::shared_ptr<SeenDialog> closeNextMessage() {
    return onNextMessage([](QWidget* d) { d->close(); });
}

// One answer in a row of them: the button to click by its objectName, or "Esc" for the key,
// or "close box" for the window's close; `before` runs first, while the dialog is open (say,
// to change a file's mode before Retry).
struct Answer {
    QString button;
    std::function<void()> before = nullptr;
};

namespace detail {
inline void armAnswers(const std::vector<Answer>& answers,
                       const std::vector<std::shared_ptr<SeenDialog>>& records, std::size_t i) {
    if (i >= answers.size()) return;
    armOn(records[i], isMessageDialog, [answers, records, i](QWidget* d) {
        // Armed before the answer, so the next dialog cannot open unwatched.
        armAnswers(answers, records, i + 1);
        if (answers[i].before) answers[i].before();
        if (answers[i].button == QLatin1String("Esc"))
            pressKey(d, Qt::Key_Escape);
        else if (answers[i].button == QLatin1String("close box"))
            d->close();
        else
            clickButton(d, answers[i].button);
    });
}
}  // namespace detail

// Answers several message dialogs in a row, one answer per dialog, in order. Each answer is
// armed only when the previous dialog is being answered, so a dialog never gets an answer
// meant for another one.
inline std::vector<std::shared_ptr<SeenDialog>> answerInTurn(const std::vector<Answer>& answers) {
    std::vector<std::shared_ptr<SeenDialog>> records;
    for (std::size_t i = 0; i < answers.size(); ++i)
        records.push_back(std::make_shared<SeenDialog>());
    detail::armAnswers(answers, records, 0);
    return records;
}

// The same with a click on one button per dialog.
inline std::vector<std::shared_ptr<SeenDialog>> clickOnNextMessages(const QStringList& names) {
    std::vector<Answer> answers;
    for (const QString& name : names) answers.push_back({name});
    return answerInTurn(answers);
}

// The texts of the dialogs that came, in order.
inline QStringList texts(const std::vector<std::shared_ptr<SeenDialog>>& seen) {
    QStringList out;
    for (const auto& s : seen)
        if (s->handled) out << s->text;
    return out;
}

}  // namespace DialogDriver
