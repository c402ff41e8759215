// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The software centres' screenshot (packaging/screenshots/window.png, named by the metainfo):
// the window on the demo files, German and French side by side, drawn offscreen into the
// build folder. The kept picture must be one of this window: of its size, and a PNG. To
// renew it, run this test with LANGCOMPARE_SCREENSHOT=packaging/screenshots/window.png.

#include <QDir>
#include <QImage>

#include "FormsTest.h"

using namespace forms;
using namespace FormsTest;

class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void window() {
        LanguageFolder folder;
        for (const char* name : {"English.ini", "German.ini", "French.ini"}) {
            QFile file(QStringLiteral(LANGCOMPARE_SOURCE_DIR "/examples/") +
                       QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            folder.write(QString::fromLatin1(name), file.readAll());
        }
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        const QImage shot = form->grab().toImage();
        QVERIFY(!shot.isNull());

        QString out = qEnvironmentVariable("LANGCOMPARE_SCREENSHOT");
        if (out.isEmpty()) out = QStringLiteral(LANGCOMPARE_BINARY_DIR "/window.png");
        QVERIFY(shot.save(QDir(QStringLiteral(LANGCOMPARE_SOURCE_DIR)).absoluteFilePath(out)));

        const QImage kept(
            QStringLiteral(LANGCOMPARE_SOURCE_DIR "/packaging/screenshots/window.png"));
        QVERIFY2(!kept.isNull(), "packaging/screenshots/window.png is missing");
        QCOMPARE(kept.size(), shot.size());
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
