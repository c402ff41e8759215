// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Each cell's text, and the editor opened on it, reads in the text's own direction: English
// left to right under a right-to-left layout, Hebrew right to left under either.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <utility>

#include "GridHarness.h"

using namespace GridTest;

namespace {

const QString kEnglish = QStringLiteral("%1 Uninstall");
// "Shalom" in Hebrew letters.
const QString kHebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");

// The cell (2, 3) as painted, holding `text`, under the application's `direction`.
QImage CellShot(const QString& text, Qt::LayoutDirection direction) {
    QApplication::setLayoutDirection(direction);
    Harness h;
    h.start(3, 8, 1);
    h.grid->setCells(2, 3, text);
    QCoreApplication::processEvents();
    return h.shot().copy(h.grid->CellRect(2, 3));
}

// The columns of `img` that hold ink (any pixel not the first pixel's colour).
std::pair<int, int> InkColumns(const QImage& img) {
    const QRgb base = img.pixel(img.width() - 1, img.height() - 1);
    int first = img.width();
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != base) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

}  // namespace

class TestGridDirection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void englishStaysLeftToRight() {
        const QImage ltr = CellShot(kEnglish, Qt::LeftToRight);
        const QImage rtl = CellShot(kEnglish, Qt::RightToLeft);
        QCOMPARE(rtl, ltr);  // "%1 Uninstall" never reads "Uninstall %1"
        QVERIFY(InkColumns(ltr).first < ltr.width() / 4);
    }

    void hebrewReadsRightToLeftUnderEither() {
        for (const Qt::LayoutDirection d : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QImage img = CellShot(kHebrew, d);
            const auto [first, last] = InkColumns(img);
            QVERIFY2(last >= img.width() - 8 && first > img.width() / 2,
                     "set at the cell's right edge");
        }
        QCOMPARE(CellShot(kHebrew, Qt::RightToLeft), CellShot(kHebrew, Qt::LeftToRight));
    }

    void editorFollowsTheCell() {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        Harness h;
        h.grid->setCells(2, 3, kEnglish);
        h.grid->setCells(3, 3, kHebrew);
        h.start(2, 3, 1);
        h.key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->layoutDirection(), Qt::LeftToRight);
        h.key(Qt::Key_Escape);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        h.grid->setCurrentCell(3, 3);
        h.key(Qt::Key_F2);
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->layoutDirection(), Qt::RightToLeft);
    }
};

QTEST_MAIN(TestGridDirection)
#include "tst_griddirection.moc"
