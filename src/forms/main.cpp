// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "forms/CommandLine.h"
#include "forms/Startup.h"
#include "forms/Translations.h"
#include "toolkit/ApplicationTitle.h"

using namespace forms;
using namespace toolkit;

namespace {

QList<QByteArray> Arguments(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help and version need no display: they are answered before the windows' application
    // exists, which would refuse to start without one.
    if (const StartOptions early = ParseCommandLine(Arguments(argc, argv));
        early.help || early.version) {
        QCoreApplication app(argc, argv);
        InstallTranslations(app);
        Print(stdout, early.help ? HelpText() : VersionText());
        return 0;
    }

    // Takes Qt's own options (-platform, -style, ...) out of argv before ours are read.
    QApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle());
    // The desktop entry's id: Wayland compositors and task bars match the window to the entry
    // (its name and icon) by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(LANGCOMPARE_APP_ID));
    InstallTranslations(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/langcompare.svg")));
    // The program ends when the chooser is done, not when no window is left: the chooser
    // is hidden while files load and an error box may be the only window for a moment.
    QApplication::setQuitOnLastWindowClosed(false);

    const StartOptions options = ParseCommandLine(Arguments(argc, argv));
    if (!options.error.isEmpty()) {
        Print(stderr, QStringLiteral("langcompare: %1\n%2\n")
                          .arg(options.error,
                               QCoreApplication::translate(
                                   "main", "Try 'langcompare --help' for more information.")));
        return 2;
    }
    const Startup start = StartFromCommandLine(options);
    if (!start.error.isEmpty()) Print(stderr, QStringLiteral("langcompare: %1\n").arg(start.error));
    if (!start.chooser) return start.exitCode;

    TForm2& form = *start.chooser;
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A session here that did not end: its edits are offered first, and Yes opens them.
    if (form.OfferRecovery()) QTimer::singleShot(0, &form, [&form] { form.Button1->click(); });
    form.show();
    return app.exec();
}
