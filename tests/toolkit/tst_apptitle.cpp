// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The program's title from its executable's path.
#include <QtTest>

#include "toolkit/ApplicationTitle.h"

using namespace toolkit;

// Each row of a table pairs a path with the title expected from ApplicationTitleFromPath, and a
// separate test asks ApplicationTitle for the running program's own title. Qt Test ties
// titleFromPath to titleFromPath_data by the suffix and runs it once per row, so a new case needs
// only a new row.
class TestAppTitle : public QObject {
    Q_OBJECT
private slots:
    void titleFromPath_data();
    void titleFromPath();
    void runningProgram();
};

void TestAppTitle::titleFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/langcompare"
                           << "langcompare";
    QTest::newRow("first letter kept") << "/opt/LangCompare"
                                       << "Langcompare";
    QTest::newRow("all capitals") << "LANGCOMPARE"
                                  << "Langcompare";
    QTest::newRow("cut at first dot") << "/opt/Tool.v2.bin"
                                      << "Tool";
    // The cut at the first dot applies to the file name alone; searching the whole path would stop
    // inside "a.b".
    QTest::newRow("dot in folder only") << "/home/a.b/Compare"
                                        << "Compare";
    QTest::newRow("relative") << "./build/LangCompare.exe"
                              << "Langcompare";
    QTest::newRow("non-ASCII letters")
        << QString::fromUtf8("/x/ÄRGERLICH.bin") << QString::fromUtf8("Ärgerlich");
    QTest::newRow("non-letters kept") << "/bin/my-Tool_X2"
                                      << "my-tool_x2";
    // The file name here is the whole of "a\B.exe", so the first letter kept is "a" and the "B" is
    // lowered.
    QTest::newRow("backslash is no separator") << "/bin/a\\B.exe"
                                               << "a\\b";
    QTest::newRow("one letter") << "/bin/Q"
                                << "Q";
    // The first dot is also the first character, so nothing stands before the cut.
    QTest::newRow("starts with a dot") << "/bin/.hidden"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestAppTitle::titleFromPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
}

void TestAppTitle::runningProgram() {
    // Ties the test to its executable's name: renaming the target makes this fail.
    QCOMPARE(ApplicationTitle(), QStringLiteral("tst_apptitle"));
}

QTEST_GUILESS_MAIN(TestAppTitle)
#include "tst_apptitle.moc"
