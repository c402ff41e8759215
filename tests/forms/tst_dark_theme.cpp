// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window under light and dark palettes: text on the pale marks stays readable
// (a contrast of at least 4.5:1), everything else follows the palette.

#include <QPalette>
#include <QStyle>
#include <cmath>

#include "FormsTest.h"

using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {

const QByteArray English = "[Main]\r\nTitle=Title\r\nSame=Same\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\nSame=Gleich\r\nOpen=\r\n";
const QByteArray French = "[Main]\r\nTitle=Titre\r\nSame=Gleich\r\nOpen=Ouvrir\r\n";

QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Mid, QColor(70, 70, 70));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    return p;
}

QPalette LightPalette() { return QApplication::style()->standardPalette(); }

// The contrast ratio of the accessibility guidelines, from relative luminance.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel of an area that stands out most from its background: the core of the text's ink.
QColor InkOf(const QImage& image, const QRect& area, const QColor& background) {
    QColor ink = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (ContrastRatio(c, background) > ContrastRatio(ink, background)) ink = c;
        }
    return ink;
}

}  // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;
    QPalette original;

private slots:
    void initTestCase() { original = QApplication::palette(); }
    void init() { folder = languageFolder(English, German, French); }
    void cleanup() {
        QApplication::setPalette(original);
        folder.reset();
    }

    void markedTextReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("currentUnfocused");  // the grid paints it in highlight colours
        QTest::newRow("dark") << true << false;
        QTest::newRow("dark, current cell of an unfocused grid") << true << true;
        QTest::newRow("light") << false << false;
        QTest::newRow("light, current cell of an unfocused grid") << false << true;
    }
    void markedTextReads() {
        QFETCH(bool, dark);
        QFETCH(bool, currentUnfocused);
        const QPalette palette = dark ? DarkPalette() : LightPalette();
        QApplication::setPalette(palette);

        TForm1 form;
        form.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        form.resize(1100, 300);  // every column in view
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        StringGrid& grid = *form.StringGrid1;
        const int title = rowOf(form, "Main.Title");
        const int same = rowOf(form, "Main.Same");
        if (currentUnfocused) {
            clickCell(grid, 3, title);
            QCOMPARE(grid.Row(), title);
            grid.clearFocus();
            QTRY_VERIFY(!grid.hasFocus());
        }
        const QImage image = grid.viewport()->grab().toImage();

        // The changed cell: pale green, its text in an ink of at least 4.5:1 on it.
        const QRect changed = grid.CellRect(3, title);
        QCOMPARE(image.pixelColor(changed.topLeft() + QPoint(1, 1)), TForm1::ChangedColor);
        const QRect text(changed.left(), changed.top() + 4, 40, changed.height() - 8);
        const QColor ink = InkOf(image, text, TForm1::ChangedColor);
        const double ratio = ContrastRatio(ink, TForm1::ChangedColor);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("ink %1 on the pale green: %2:1")
                                              .arg(ink.name())
                                              .arg(ratio, 0, 'f', 2)));

        // An unmarked cell beside it keeps the palette: its fill and its ink.
        const QRect plain = grid.CellRect(3, same);
        const QColor base = palette.color(QPalette::Base);
        QCOMPARE(image.pixelColor(plain.topLeft() + QPoint(1, 1)), base);
        const QColor plainInk = InkOf(image, plain.adjusted(2, 2, -2, -2), base);  // "Gleich"
        QVERIFY2(ContrastRatio(plainInk, palette.color(QPalette::Text)) < 2.0,
                 qPrintable(plainInk.name()));
        QVERIFY(ContrastRatio(plainInk, base) >= 4.5);
    }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_dark_theme.moc"
