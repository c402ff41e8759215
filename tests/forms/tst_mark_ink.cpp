// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The contrast rule for text on a mark's fill: the palette's ink where it reads (4.5:1 or
// more), black where it would not.

#include <QColor>
#include <QtTest>

#include "forms/MarkInk.h"
#include "forms/Unit1.h"

using namespace forms;

// Checks the contrast arithmetic and the choice of ink as plain functions on colours, with no
// window opened. Qt Test pairs each slot with the _data slot of the same name and runs it once per
// row, so the column names and types there must match the QFETCH calls.
class TestMarkInk : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The swapped pair must give the same 21, (1 + 0.05) / (0 + 0.05): the lighter colour is
        // divided by the darker, whichever argument it is.
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself")
            << QColor(165, 255, 193) << QColor(165, 255, 193) << 1.0;
        // The guidelines' own examples either side of 4.5.
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    }
    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance; it is still far
        // narrower than the 0.06 between 4.48 and 4.54.
        QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(a, b))));
    }

    void ink_data() {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("drawn");
        const QColor changed = TForm1::ChangedColor;
        QTest::newRow("light theme's black stays")
            << changed << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("dark navy reads, stays")
            << changed << QColor(0, 0, 128) << QColor(0, 0, 128);
        QTest::newRow("dark theme's light text turns black")
            << changed << QColor(238, 238, 238) << QColor(Qt::black);
        // White is the lightest fill, so 4.48:1 is the most this grey can reach on any light one.
        QTest::newRow("mid grey on the fill turns black")
            << changed << QColor(0x77, 0x77, 0x77) << QColor(Qt::black);
        // Just under 4.5:1 falls back; just over keeps the palette's ink.
        QTest::newRow("#777777 on white, 4.48:1")
            << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << QColor(Qt::black);
        QTest::newRow("#767676 on white, 4.54:1")
            << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << QColor(0x76, 0x76, 0x76);
    }
    void ink() {
        QFETCH(QColor, fill);
        QFETCH(QColor, ink);
        QFETCH(QColor, drawn);
        QCOMPARE(InkOn(fill, ink), drawn);
        // Holds for the fallback too: a fill on which black fell short would fail here even if the
        // expected colour matched.
        QVERIFY(ContrastRatio(fill, InkOn(fill, ink)) >= ReadableContrast);
    }
};

QTEST_MAIN(TestMarkInk)
#include "tst_mark_ink.moc"
