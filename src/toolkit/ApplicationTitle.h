// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace toolkit {

// The program's title, shown as the caption of its windows and of plain messages: the
// executable's file name without its folder, cut at its first ".", every letter after the
// first lower-cased ("/opt/LangCompare.bin" gives "Langcompare").
QString ApplicationTitleFromPath(const QString& executablePath);

// The title of the running program, from the executable's path. Needs a QCoreApplication.
QString ApplicationTitle();

}  // namespace toolkit
