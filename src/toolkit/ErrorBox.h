// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>

namespace toolkit {

// The text of the application's error box: the message, with a full stop appended when its
// last character's code is above that of "." (so "x" and "9" get one; ".", "!", ")" and a
// trailing space get none; an empty message stays empty).
QString ErrorBoxText(const QString& message);

// The application's error box, modal and centred: ErrorBoxText(message), the application's
// title as caption, the error icon and one "OK" button.
void ShowErrorBox(const QString& message);

// The error box for an exception; what() is read as text in the system's 8-bit encoding.
void ShowException(const std::exception& error);

// Runs an event handler and shows any exception that leaves it in the error box, since Qt
// lets no exception cross its event loop. Returns false when the handler failed; the
// program then goes on with the next event.
template <typename Handler>
bool RunHandler(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowErrorBox(QCoreApplication::translate("ErrorBox", "Unknown error"));
    }
    return false;
}

}  // namespace toolkit
