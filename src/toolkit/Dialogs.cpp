// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "toolkit/ApplicationTitle.h"

namespace toolkit {

namespace {

// Builds and runs modal message boxes and hands back the result of the button that closed them.
// MessageDlg creates a MessageDialog, runs it and deletes it; the dialog makes its buttons by
// walking a fixed table, each one wired to close it with the table's result. The table only marks
// its texts for translation, and they are translated when a button is made. Escape and closing the
// window also end in done(), so exec() returns a modal result there too.
struct ButtonKind {
    TMsgDlgBtn flag;
    const char* text;
    const char* objectName;
    TModalResult result;
};

// Left-to-right order of the buttons, whatever order the caller names them in.
constexpr ButtonKind kButtons[] = {
    {mbYes, QT_TRANSLATE_NOOP("MessageDialog", "&Yes"), "buttonYes", mrYes},
    {mbNo, QT_TRANSLATE_NOOP("MessageDialog", "&No"), "buttonNo", mrNo},
    {mbOK, QT_TRANSLATE_NOOP("MessageDialog", "OK"), "buttonOK", mrOK},
    {mbCancel, QT_TRANSLATE_NOOP("MessageDialog", "Cancel"), "buttonCancel", mrCancel},
    {mbAbort, QT_TRANSLATE_NOOP("MessageDialog", "&Abort"), "buttonAbort", mrAbort},
    {mbRetry, QT_TRANSLATE_NOOP("MessageDialog", "&Retry"), "buttonRetry", mrRetry},
    {mbIgnore, QT_TRANSLATE_NOOP("MessageDialog", "&Ignore"), "buttonIgnore", mrIgnore},
    {mbAll, QT_TRANSLATE_NOOP("MessageDialog", "&All"), "buttonAll", mrAll},
    {mbNoToAll, QT_TRANSLATE_NOOP("MessageDialog", "N&o to All"), "buttonNoToAll", mrNoToAll},
    {mbYesToAll, QT_TRANSLATE_NOOP("MessageDialog", "Yes to &All"), "buttonYesToAll", mrYesToAll},
    {mbHelp, QT_TRANSLATE_NOOP("MessageDialog", "&Help"), "buttonHelp", mrHelp},
};

constexpr int kMinButtonWidth = 75;
constexpr int kIconSize = 32;

// The screen the user is looking at: that of the active window, else the primary one.
QScreen* CurrentScreen() {
    if (QWidget* active = QApplication::activeWindow()) {
        if (QScreen* screen = active->screen()) return screen;
    }
    return QGuiApplication::primaryScreen();
}

// A custom message gets a null icon, which the constructor takes as the sign to add no icon label.
QIcon TypeIcon(const QStyle* style, TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case mtError:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case mtInformation:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case mtConfirmation:
            return style->standardIcon(QStyle::SP_MessageBoxQuestion);
        case mtCustom:
            break;
    }
    return {};
}

}  // namespace

// A custom message has no caption of its own and falls through to the program's title.
QString MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QCoreApplication::translate("MessageDialog", "Warning");
        case mtError:
            return QCoreApplication::translate("MessageDialog", "Error");
        case mtInformation:
            return QCoreApplication::translate("MessageDialog", "Information");
        case mtConfirmation:
            return QCoreApplication::translate("MessageDialog", "Confirm");
        case mtCustom:
            break;
    }
    return ApplicationTitle();
}

MessageDialog::MessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                             QWidget* parent)
    : QDialog(parent), type_(type) {
    setObjectName(QStringLiteral("MessageDlg"));
    setWindowTitle(MessageDlgCaption(type));
    setModal(true);
    // An empty set becomes OK, so that buttons_ has an entry for front() below and the user has a
    // button to close with.
    if (buttons == TMsgDlgButtons()) buttons = mbOK;

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    const QIcon icon = TypeIcon(style(), type);
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("icon"));
        iconLabel->setAccessibleName(MessageDlgCaption(type));  // a picture says nothing aloud
        iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
        iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        top->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    // Plain text always: a file name holding "<b>" must show as it is.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    message_->setText(text);
    // A screen reader reads a dialog's description with its title, when it opens.
    setAccessibleDescription(text);
    top->addWidget(message_, 1, Qt::AlignTop);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const ButtonKind& kind : kButtons) {
        if (!buttons.testFlag(kind.flag)) continue;
        auto* button =
            new QPushButton(QCoreApplication::translate("MessageDialog", kind.text), this);
        button->setObjectName(QString::fromLatin1(kind.objectName));
        // Enter presses whichever button has the focus.
        button->setAutoDefault(true);
        const TModalResult result = kind.result;
        // Captures the result by value, as the lambda outlives this loop. Every button closes the
        // dialog, Help included.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons_.append({kind.flag, button});
        row->addWidget(button);
    }
    row->addStretch(1);

    // All buttons share the widest one's width: hints of 60, 80 and 92 make each 92 wide, while 60
    // and 70 make both 75.
    int width = kMinButtonWidth;
    for (const auto& entry : buttons_) width = std::max(width, entry.second->sizeHint().width());
    for (const auto& entry : buttons_) entry.second->setFixedWidth(width);

    // Escape stands for the first of these present: No in a Yes/No question, OK in a plain
    // message. With none of them, as in Abort/Retry, escape_ stays unset and Escape rejects the
    // dialog.
    for (TMsgDlgBtn candidate : {mbCancel, mbNo, mbOK}) {
        if (QPushButton* b = button(candidate)) {
            escape_ = b;
            break;
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(row);
    // The dialog keeps to its layout's size hint, so the user can't resize it and the text keeps
    // the wrapping measured for it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first button in table order, not in the caller's order, starts with the focus and so
    // answers Enter: Yes in a Yes/No question.
    buttons_.front().second->setFocus();
    placeOnScreen();
}

QPushButton* MessageDialog::button(TMsgDlgBtn which) const {
    for (const auto& entry : buttons_) {
        if (entry.first == which) return entry.second;
    }
    return nullptr;
}

// Runs after the layout is installed and filled, since it activates that layout and centres the
// dialog by its final size.
void MessageDialog::placeOnScreen() {
    QScreen* screen = CurrentScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Wrap at half the screen's width. The label draws plain text with the same flags as
    // below, so it wraps exactly where this measurement does. A single word wider than that
    // widens the label rather than being cut off.
    const QFontMetrics metrics(message_->font());
    // The height of 1 << 20 only leaves room for long texts; the width does the wrapping. On a
    // screen area 1920 wide, lines break at 960.
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, std::max(1, area.width() / 2), 1 << 20),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message_->text());
    message_->setFixedSize(std::min(bounds.width() + 1, area.width()), bounds.height());
    layout()->activate();
    adjustSize();
    // On an area of 1920 by 1080 at the origin the centre is (959, 539), so a dialog of 400 by 200
    // goes to (759, 439).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// The keypad modifier is ignored, so Enter on the keypad counts as plain. With any other modifier,
// or when no button has the focus on Enter, the key goes on to QDialog.
void MessageDialog::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (escape_ != nullptr) {
            // Clicking rather than closing gives the button's own result, so Escape in a Yes/No
            // question returns mrNo.
            escape_->click();
        } else {
            reject();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing the window comes here through QDialog, and so returns mrCancel even when the dialog has
// no Cancel button.
void MessageDialog::reject() { done(mrCancel); }

MessageDialog* CreateMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // Parented to the active window so that window managers keep the question above it.
    return new MessageDialog(text, type, buttons, QApplication::activeWindow());
}

// Takes over the dialog, which must come from new. It may be destroyed while exec() runs its event
// loop, for example along with its parent; the guard is then null and the delete does nothing.
int ExecAndDelete(QDialog* dialog) {
    QPointer<QDialog> guard(dialog);
    const int result = dialog->exec();
    delete guard.data();
    return result;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return static_cast<TModalResult>(ExecAndDelete(CreateMessageDialog(text, type, buttons)));
}

// With the custom type the box has no icon and the program's title as its caption. OK is its only
// button, so the result tells nothing and is dropped.
void ShowMessage(const QString& text) { MessageDlg(text, mtCustom, mbOK); }

}  // namespace toolkit
