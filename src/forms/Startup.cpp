// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <cstdlib>

#include "comparison/CandidateFiles.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"

using namespace langfile;
using namespace toolkit;

namespace forms {

namespace {

Startup Refused(const StartOptions& options, const QString& reason) {
    Startup start;
    start.exitCode = 2;
    start.error = reason;
    if (options.chooseFolder && !reason.isEmpty())
        ShowErrorBox(reason.left(1).toUpper() + reason.mid(1));
    return start;
}

}  // namespace

Startup StartFromCommandLine(const StartOptions& options) {
    if (!options.error.isEmpty()) return Refused(options, options.error);
    review::SetGivenLanguages(options.spellLanguages);  // for the spelling of the window

    QByteArray path = options.path;
    if (path.isEmpty() && options.chooseFolder) {
        const QString chosen = QFileDialog::getExistingDirectory(
            nullptr, QCoreApplication::translate("Startup", "Open a folder of language files"),
            QDir::homePath());
        if (chosen.isEmpty()) return {};  // Cancel: the program ends quietly
        path = QFile::encodeName(chosen);
    }

    QByteArray firstLanguage;
    if (!path.isEmpty()) {
        const StartFolder folder = LocateStartFolder(path, options.files, options.reference);
        if (!folder.error.isEmpty()) return Refused(options, folder.error);
        if (const QString error = EnterFolder(folder.folder); !error.isEmpty())
            return Refused(options, error);
        firstLanguage = folder.firstLanguage;
    }

    // An installer builder's folder: its translations are in Languages/ beside the reference.
    if (options.reference.empty() && options.files.empty() && firstLanguage.isEmpty()) {
        if (const std::string inside = comparison::LanguageSubfolder({}); !inside.empty()) {
            if (const QString error = EnterFolder(QByteArray::fromStdString(inside));
                !error.isEmpty())
                return Refused(options, error);
        }
    }

    // A save killed while it wrote a file in place: the file may be torn, its text is whole
    // in the copy beside it. Said before the files are offered, all in one message.
    if (const std::string saving = InterruptedSavesMessage(std::string()); !saving.empty())
        ShowMessage(VisibleText(QString::fromStdString(saving)));

    Startup start;
    start.chooser = std::make_unique<TForm2>();
    if (!options.reference.empty() || !options.files.empty())
        start.chooser->SetLanguageFiles(options.reference, options.files);
    if (!firstLanguage.isEmpty()) start.chooser->PickFirstLanguage(firstLanguage);
    // The options' code pages, else the environment's (a desktop start has no other way to
    // say them), and the locale's where a legacy one is its character map. The options were
    // checked; a wrong environment is reported and the rest of it used.
    std::string error;
    start.chooser->Encodings = StartupEncodingChoice(
        options.encodings, std::getenv(kEncodingVariable), LocaleCharmap(), error);
    if (!error.empty()) {
        start.error = QString::fromStdString(error);
        if (options.chooseFolder) ShowErrorBox(start.error);
    }
    return start;
}

}  // namespace forms
