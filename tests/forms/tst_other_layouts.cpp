// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Folders of other layouts from the command line: --reference and --files, and an installer
// builder's folder with Default.isl beside Languages/.

#include <QComboBox>
#include <QDir>

#include "FormsTest.h"
#include "forms/CommandLine.h"
#include "forms/Startup.h"

using namespace forms;
using namespace FormsTest;

class TestOtherLayouts : public QObject {
    Q_OBJECT

private slots:
    // --reference and --files: the chooser offers the pattern's files, the reference column is
    // the file given (from the parent folder here), and its tooltip says it was asked for.
    void referenceAndFilePattern() {
        const QString previous = QDir::currentPath();
        LanguageFolder root;
        root.write(QStringLiteral("Default.isl"), "[S]\r\nk=setup\r\n");
        QDir(root.path()).mkdir(QStringLiteral("Languages"));
        root.write(QStringLiteral("Languages/German.isl"), "[S]\r\nk=Setup\r\n");
        root.write(QStringLiteral("Languages/Dutch.isl"), "[S]\r\nk=\r\n");
        const StartOptions options = ParseCommandLine(
            {"langcompare", "--reference", "../Default.isl", "--files=*.isl",
             QFile::encodeName(root.file(QStringLiteral("Languages/German.isl")))});
        QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
        QCOMPARE(options.reference, std::string("../Default.isl"));
        QVERIFY(ParseCommandLine({"langcompare", "--files="}).error.contains("--files"));
        const Startup start = StartFromCommandLine(options);
        QVERIFY2(start.chooser, qPrintable(start.error));
        QCOMPARE(start.chooser->ComboBox1->count(), 2);  // Dutch.isl, German.isl
        QCOMPARE(start.chooser->ComboBox1->currentText(), QStringLiteral("German.isl"));
        start.chooser->show();
        QVERIFY(QTest::qWaitForWindowActive(start.chooser.get()));
        QString reference, value, tooltip;
        const RunResult run = pressOk(*start.chooser, [&](TForm1& form) {
            reference = form.StringGrid1->Cells(1, 0);
            value = form.StringGrid1->Cells(2, rowOf(form, QStringLiteral("S.k")));
            tooltip = form.comparison().ColumnHeaderText(1);
            form.close();
        });
        QVERIFY(run.scriptRan);
        QCOMPARE(reference, QStringLiteral("../Default.isl"));
        QCOMPARE(value, QStringLiteral("Setup"));
        QVERIFY2(tooltip.contains(QLatin1String("as asked for: ../Default.isl")),
                 qPrintable(tooltip));
        // Without options, the folder of Default.isl is worked in through its Languages/.
        QVERIFY(QDir::setCurrent(root.path()));
        const Startup beside =
            StartFromCommandLine(ParseCommandLine({"langcompare", QFile::encodeName(root.path())}));
        QVERIFY2(beside.chooser, qPrintable(beside.error));
        QCOMPARE(QDir::current().dirName(), QStringLiteral("Languages"));
        QCOMPARE(beside.chooser->ComboBox1->count(), 2);
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(TestOtherLayouts)
#include "tst_other_layouts.moc"
