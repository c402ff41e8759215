#include <QApplication>
#include <QIcon>

#include "forms/ChooseLanguage.h"
#include "toolkit/ApplicationTitle.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/langcompare.svg")));
    // The program ends when the chooser is done, not when no window is left: the chooser
    // is hidden while files load and an error box may be the only window for a moment.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm2 form;
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
