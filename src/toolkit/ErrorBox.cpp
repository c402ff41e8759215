// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ErrorBox.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/Dialogs.h"

namespace toolkit {

// Shows messages and exceptions in one modal error box: each text passes through ErrorBoxText into
// a newly built dialog, whose caption is replaced before it runs.
QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString& message) {
    MessageDialog* box = CreateMessageDialog(ErrorBoxText(message), mtError, mbOK);
    box->setWindowTitle(ApplicationTitle());
    // Blocks until the box is answered; box must not be used after this call.
    ExecAndDelete(box);
}

void ShowException(const std::exception& error) {
    ShowErrorBox(QString::fromLocal8Bit(error.what()));
}

}  // namespace toolkit
