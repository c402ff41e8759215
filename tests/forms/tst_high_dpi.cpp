// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The windows on a screen of twice the designed density (QT_SCALE_FACTOR=2): the sizes
// designed at 96 dots per inch, the rows, the columns and the text all take twice as many
// device pixels, together.

#include <QComboBox>
#include <QPainter>
#include <QWindow>

#include "FormsTest.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {

constexpr int kScale = 2;

const QByteArray English = "[Main]\r\nTitle=HHHH\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=HHHH\r\nOpen=Offen\r\n";

// Rows of the image whose pixels in column x are all ink of the text (darker than the fill),
// as [first, last]; empty when there is none.
std::pair<int, int> InkRows(const QImage& image, const QRect& area) {
    const QColor fill = image.pixelColor(area.topLeft());
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (fill.lightness() - image.pixelColor(x, y).lightness() > 80) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Where the grid lines between ordinary cells (the palette's Mid) cross one column of the
// image: each run of line pixels as its first row and its thickness.
std::vector<std::pair<int, int>> Lines(const QImage& image, int x, const QPalette& palette) {
    std::vector<std::pair<int, int>> lines;
    const QRgb line = palette.color(QPalette::Mid).rgb();
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != line) continue;
        if (!lines.empty() && lines.back().first + lines.back().second == y)
            ++lines.back().second;
        else
            lines.emplace_back(y, 1);
    }
    return lines;
}

}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() { folder = languageFolder(English, German, German); }
    void cleanup() { folder.reset(); }

    void comparisonWindowScales() {
        TForm1 form;
        form.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowHandle()->devicePixelRatio(), qreal(kScale));

        // The window: its designed outer size, frame included, and its inside in device pixels.
        QTRY_COMPARE(form.frameGeometry().size(), QSize(696, 480));
        QCOMPARE(form.grab().size(), form.size() * kScale);
        form.resize(1100, 480);  // every column in view
        QTRY_COMPARE(form.grab().size(), QSize(1100, 480) * kScale);

        // A row: 24 pixels and a 1-pixel line at 96 dpi, so 48 and 2 in device pixels; a
        // column likewise 400 and 2.
        StringGrid& grid = *form.StringGrid1;
        const QImage image = grid.viewport()->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), qreal(kScale));
        const QRect cell = grid.CellRect(2, rowOf(form, "Main.Title"));
        const QRect device(cell.topLeft() * kScale, cell.size() * kScale);
        QCOMPARE(device.height(), 24 * kScale);
        const auto rows = Lines(image, device.center().x(), grid.palette());
        QVERIFY2(rows.size() >= 3, "no grid lines found between the rows");
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            QCOMPARE(rows[i].second, kScale);                          // the line
            QCOMPARE(rows[i + 1].first - rows[i].first, 25 * kScale);  // a row and its line
        }
        // Across the row: the strip through its middle, turned upright.
        const QImage across = image.copy(0, device.center().y(), image.width(), 1)
                                  .transformed(QTransform().rotate(90));
        const auto cols = Lines(across, 0, grid.palette());
        QVERIFY2(cols.size() >= 2, "no grid lines found between the columns");
        QCOMPARE(cols[0].first, device.right() + 1);
        for (std::size_t i = 0; i + 1 < cols.size(); ++i) {
            QCOMPARE(cols[i].second, kScale);
            QCOMPARE(cols[i + 1].first - cols[i].first, 201 * kScale);
        }

        // The text: its ink as tall as the same font's at 96 dpi, times the scale.
        QImage designed(200, 24, QImage::Format_RGB32);
        designed.fill(Qt::white);
        {
            QPainter p(&designed);
            p.setFont(grid.font());
            p.setPen(Qt::black);
            p.drawText(QRect(2, 2, 198, 22), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("HHHH"));
        }
        const auto [top1, bottom1] = InkRows(designed, designed.rect());
        QVERIFY(top1 >= 0);
        const auto [top2, bottom2] = InkRows(image, device.adjusted(kScale, kScale, -1, -1));
        QVERIFY(top2 >= 0);
        const int height1 = bottom1 - top1 + 1, height2 = bottom2 - top2 + 1;
        QVERIFY2(std::abs(height2 - kScale * height1) <= kScale,
                 qPrintable(QStringLiteral("text %1 device pixels tall, %2 at 96 dpi")
                                .arg(height2)
                                .arg(height1)));
    }

    void chooserScales() {
        TForm2 chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(chooser.windowHandle()->devicePixelRatio(), qreal(kScale));
        QCOMPARE(chooser.grab().size(), QSize(261, 116) * kScale);
        QCOMPARE(chooser.ComboBox1->grab().size(), QSize(233, 21) * kScale);
        QCOMPARE(chooser.Button1->grab().size(), QSize(75, 25) * kScale);
    }
};

// The scale is the screen's, fixed before the application starts.
int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_dpi.moc"
