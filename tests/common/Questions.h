// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The questions the close asks, written out once for every test that answers them: a test
// must not take them from the code it checks.

#include <QString>

inline QString saveQuestion(const QString& file) {
    return QStringLiteral("File %1 is changed! do you wish save them?").arg(file);
}
inline QString readOnlyQuestion(const QString& file) {
    return QStringLiteral("File %1 is read only! do you wish save them?").arg(file);
}
inline QString changedQuestion(const QString& file) {
    return QStringLiteral(
               "File %1 was changed by another program after it was opened. Overwrite it with "
               "your edits?")
        .arg(file);
}

// The same for the two languages most tests compare.
inline const QString SaveGerman = saveQuestion(QStringLiteral("German.ini"));
inline const QString SaveFrench = saveQuestion(QStringLiteral("French.ini"));
inline const QString ReadOnlyGerman = readOnlyQuestion(QStringLiteral("German.ini"));
inline const QString ReadOnlyFrench = readOnlyQuestion(QStringLiteral("French.ini"));
inline const QString ChangedGerman = changedQuestion(QStringLiteral("German.ini"));
