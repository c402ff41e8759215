// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QFlags>
#include <QString>

class QLabel;
class QPushButton;

namespace toolkit {

// Kind of a message dialog: sets its caption and icon.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message dialog can show. They always stand in this order, left to right.
enum TMsgDlgBtn {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// The answer of a message dialog: the button pressed. The close box answers mrCancel.
enum TModalResult {
    mrNone = 0,
    mrOK,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrAll,
    mrNoToAll,
    mrYesToAll,
    mrHelp,
};

// A message dialog built by hand rather than with QMessageBox, whose button box sorts the
// buttons by the desktop's conventions: here they keep one fixed order on every desktop.
//
// Findable by tests: objectName "MessageDlg", the text label "message", the icon label
// "icon" (absent when the type has no icon), the buttons "buttonYes", "buttonNo",
// "buttonOK", "buttonCancel", "buttonAbort", "buttonRetry", "buttonIgnore", "buttonAll",
// "buttonNoToAll", "buttonYesToAll", "buttonHelp".
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // An empty button set shows "OK", so the dialog can always be answered from the keyboard.
    MessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                  QWidget* parent = nullptr);

    TMsgDlgType dialogType() const { return type_; }
    QLabel* messageLabel() const { return message_; }
    QPushButton* button(TMsgDlgBtn which) const;
    // The button that Esc presses: Cancel, else No, else OK; null when there is none of them.
    QPushButton* escapeButton() const { return escape_; }

    // Recomputes the size and centres the dialog on the screen; call after changing the
    // caption or the text label's font.
    void placeOnScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    // The close box, Alt+F4 and Esc without an escape button all answer Cancel.
    void reject() override;

private:
    TMsgDlgType type_;
    QLabel* message_ = nullptr;
    QPushButton* escape_ = nullptr;
    QList<QPair<TMsgDlgBtn, QPushButton*>> buttons_;
};

// The caption for a dialog type: "Warning", "Error", "Information", "Confirm", and the
// application's title for mtCustom.
QString MessageDlgCaption(TMsgDlgType type);

// Builds the dialog that MessageDlg shows, without showing it. The caller owns it.
MessageDialog* CreateMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// Shows a modal message dialog centred on the screen and returns the button that answered it.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// A plain message: the application's title as caption, no icon, one "OK" button.
void ShowMessage(const QString& text);

// Runs a dialog modally and deletes it afterwards (unless something else deleted it while
// it was open); returns its result.
int ExecAndDelete(QDialog* dialog);

}  // namespace toolkit
