// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ErrorBox.h"

#include <QCoreApplication>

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

namespace {

// The file errors are thrown in English by code that knows no Qt: their known openings are
// put in the user's language here, the file name left as it is.
QString TranslatedMessage(const QString& message) {
    if (message == QLatin1String("Stream write error"))
        return QCoreApplication::translate("ErrorBox", "Stream write error");
    // The file name stands between a known opening and a known ending (most have none).
    static const struct {
        QLatin1String prefix;
        QLatin1String suffix;
        const char* text;
    } kFileErrors[] = {
        {QLatin1String("Cannot open file "),
         QLatin1String(": it is a UTF-32 text file, not an 8-bit language file"),
         QT_TRANSLATE_NOOP("ErrorBox",
                           "Cannot open file %1: it is a UTF-32 text file, not an 8-bit "
                           "language file")},
        {QLatin1String("Cannot open file "), QLatin1String(),
         QT_TRANSLATE_NOOP("ErrorBox", "Cannot open file %1")},
        {QLatin1String("Cannot create file "), QLatin1String(),
         QT_TRANSLATE_NOOP("ErrorBox", "Cannot create file %1")},
    };
    for (const auto& error : kFileErrors) {
        if (message.size() > error.prefix.size() + error.suffix.size() &&
            message.startsWith(error.prefix) && message.endsWith(error.suffix)) {
            const qsizetype length = message.size() - error.prefix.size() - error.suffix.size();
            return QCoreApplication::translate("ErrorBox", error.text)
                .arg(message.mid(error.prefix.size(), length));
        }
    }
    return message;
}

}  // namespace

void ShowException(const std::exception& error) {
    ShowErrorBox(TranslatedMessage(QString::fromLocal8Bit(error.what())));
}

}  // namespace toolkit
