// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>

namespace forms {

// Installs the translations for the user's languages (LANGUAGE, then LC_ALL, LC_MESSAGES and
// LANG, as QLocale reads them): the program's own, built into it from translations/*.ts, and
// Qt's (qtbase_*.qm from the system's Qt translations: its file dialog, its context menus).
// Nothing is installed for a language without a translation, so the texts stay English.
void InstallTranslations(QCoreApplication& app);

}  // namespace forms
