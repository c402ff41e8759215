// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window under a right-to-left layout (-reverse): the grid is mirrored, the
// marks stand in the cells' other top corner, and each text keeps its own direction, also
// where a changed value is drawn again over its fill.

#include <algorithm>

#include "FormsTest.h"

using namespace forms;
using namespace FormsTest;
using toolkit::StringGrid;

namespace {
const QByteArray English =
    "[Main]\r\nRun=Setup is already running.\r\nOpen=Open %s\r\nHello=Hello\r\nLong=Long\r\n";
// Open drops its placeholder: a finding, marked by a dot.
const QByteArray German =
    "[Main]\r\nRun=Setup l\xc3\xa4uft bereits.\r\nOpen=\xc3\x96"
    "ffnen\r\nHello=Hallo\r\nLong=Lang\r\n";
// All differ from German: drawn again over the changed fill, one in Hebrew, one far wider
// than its cell.
const QByteArray French =
    "[Main]\r\nRun=L'installation est en cours.\r\nOpen=Ouvrir %s\r\nHello="
    "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\r\nLong=" +
    QByteArray(80, 'W') + "\r\n";

// The columns of `img` inside `r` that hold pixels of neither colour given.
std::pair<int, int> InkColumns(const QImage& img, const QRect& r, QRgb fill) {
    int first = r.right() + 1, last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (img.pixel(x, y) != fill) {
                first = std::min(first, x - r.left());
                last = std::max(last, x - r.left());
            }
    return {first, last};
}

struct Shot {
    QImage image;
    QRect run, open, hello, germanLong;  // French Run, German Open, French Hello, German Long
};

void Take(Qt::LayoutDirection direction, Shot& shot) {
    QApplication::setLayoutDirection(direction);
    auto form = openWindow("German.ini", "French.ini");
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(form->ReviewFinished(), 20000);
    form->resize(1000, 480);  // both language columns whole in view
    StringGrid& grid = *form->StringGrid1;
    QTRY_VERIFY(grid.viewport()->width() > 850);
    shot.image = grid.viewport()->grab().toImage();
    shot.run = grid.CellRect(3, rowOf(*form, "Main.Run"));
    shot.open = grid.CellRect(2, rowOf(*form, "Main.Open"));
    shot.hello = grid.CellRect(3, rowOf(*form, "Main.Hello"));
    shot.germanLong = grid.CellRect(2, rowOf(*form, "Main.Long"));
}
}  // namespace

class TestReverseWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German, French); }
    void cleanup() {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        folder.reset();
    }

    void marksMirrorTextsKeepTheirDirection() {
        Shot ltr, rtl;
        Take(Qt::LeftToRight, ltr);
        Take(Qt::RightToLeft, rtl);
        QVERIFY(!ltr.image.isNull() && !rtl.image.isNull());
        QCOMPARE(rtl.run.width(), ltr.run.width());
        QVERIFY(rtl.run.left() < rtl.image.width() / 2);  // the language columns at the left

        // The dot stands left of the cell's top-right corner, or right of its top-left one.
        for (const QColor dot : {ltr.image.pixelColor(ltr.open.right() - 15, ltr.open.top() + 4),
                                 rtl.image.pixelColor(rtl.open.left() + 15, rtl.open.top() + 4)})
            QVERIFY2(dot.red() > 150 && dot.blue() < 80, qPrintable(dot.name()));
        QCOMPARE(rtl.image.pixelColor(rtl.open.right() - 15, rtl.open.top() + 4),
                 QColor(Qt::white));

        // A changed English-like text reads as it does left to right, full stop at its end;
        // the Hebrew one ends at the cell's right edge under either layout.
        const auto below = [](const QRect& cell) { return cell.adjusted(1, 10, -1, -1); };
        QCOMPARE(rtl.image.copy(below(rtl.run)), ltr.image.copy(below(ltr.run)));
        const QRgb changed = TForm1::ChangedColor.rgb();
        // The wide French text runs over no German cell, which it has beside it when mirrored.
        QCOMPARE(rtl.image.copy(rtl.germanLong.adjusted(1, 1, -1, -1)),
                 ltr.image.copy(ltr.germanLong.adjusted(1, 1, -1, -1)));
        for (const Shot* s : {&ltr, &rtl}) {
            const auto [first, last] = InkColumns(s->image, below(s->hello), changed);
            QVERIFY2(first > s->hello.width() / 2 && last >= s->hello.width() - 6,
                     qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
        }
    }
};

QTEST_MAIN(TestReverseWindow)
#include "tst_reverse_window.moc"
