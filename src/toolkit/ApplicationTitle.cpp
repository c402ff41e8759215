// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ApplicationTitle.h"

#include <QCoreApplication>

namespace toolkit {

QString ApplicationTitleFromPath(const QString& executablePath) {
    // Only "/" separates folders here; a backslash is an ordinary file-name character.
    QString title = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    if (dot >= 0) title.truncate(dot);
    if (title.size() > 1) title = title.left(1) + title.mid(1).toLower();
    return title;
}

QString ApplicationTitle() {
    if (QCoreApplication::instance() == nullptr) return {};
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

}  // namespace toolkit
