// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/Translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

namespace {

// The translator for the first of the locale's languages that has a file, or null.
QTranslator* Load(QCoreApplication& app, const QLocale& locale, const QString& name,
                  const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator;
    }
    delete translator;
    return nullptr;
}

}  // namespace

void InstallTranslations(QCoreApplication& app) {
    // Ours first: langcompare_en.qm, empty, is there so that an English user with German as a
    // second choice keeps the English texts. Qt's then in the language ours took, so that its
    // dialogs' buttons never speak another; in the user's when we have none of theirs.
    const QTranslator* own =
        Load(app, QLocale(), QStringLiteral("langcompare"), QStringLiteral(":/i18n"));
    const QLocale language = own != nullptr ? QLocale(own->language()) : QLocale();
    if (language.language() == QLocale::English || language.language() == QLocale::C) return;
    Load(app, language, QStringLiteral("qtbase"),
         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace forms
