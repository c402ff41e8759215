// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Each cell's text, and the editor opened on it, reads in the text's own direction: English
// left to right under a right-to-left layout, Hebrew right to left under either. Under a
// right-to-left layout the grid itself is mirrored: what it paints, where a click lands, where
// the editor opens.

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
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

// The mirror of a viewport rectangle or point in a grid `width` pixels wide.
QRect Mirror(const QRect& r, int width) {
    return QRect(width - r.x() - r.width(), r.y(), r.width(), r.height());
}
QPoint Mirror(QPoint p, int width) { return QPoint(width - 1 - p.x(), p.y()); }

// A grid of six columns under `direction`, with columns of unequal widths, scrolled by one
// column, a column being dragged by its header (towards the next column, on the screen), and
// the texts `texts` by cell.
struct MirrorCase : Harness {
    explicit MirrorCase(Qt::LayoutDirection direction,
                        const QList<std::pair<QPoint, QString>>& texts)
        : Harness((QApplication::setLayoutDirection(direction), 6)) {
        grid->setColWidths(0, 120);
        grid->setColWidths(2, 90);
        grid->setColWidths(4, 150);
        for (const auto& [cell, text] : texts) grid->setCells(cell.x(), cell.y(), text);
        start(4, 5, 3);
        grid->setLeftCol(3);
        QCoreApplication::processEvents();
    }
    int width() const { return grid->viewport()->width(); }
};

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

    // Without texts the mirrored grid paints the exact mirror image: cells, fixed edges, grid
    // lines, the current cell's focus, the scrolled columns, the mark of a dragged column.
    void paintsTheMirrorImage() {
        QImage shots[2];
        for (const Qt::LayoutDirection d : {Qt::LeftToRight, Qt::RightToLeft}) {
            MirrorCase m(d, {});
            const QPoint from = m.centre(4, 0);
            const QPoint to = from + QPoint(d == Qt::LeftToRight ? 100 : -100, 0);
            QTest::mousePress(m.grid->viewport(), Qt::LeftButton, {}, from);
            QTest::mouseMove(m.grid->viewport(), from + (to - from) / 2);
            QTest::mouseMove(m.grid->viewport(), to);
            shots[d == Qt::RightToLeft] = m.shot();
            QTest::mouseRelease(m.grid->viewport(), Qt::LeftButton, {}, to);
        }
        QCOMPARE(shots[1].mirrored(true, false), shots[0]);
    }

    // The label column stands rightmost, the reference left of it, each cell the mirror of
    // its place left to right; the texts in them read as they did.
    void cellsStandMirrored() {
        const QList<std::pair<QPoint, QString>> texts = {{{0, 5}, QStringLiteral("Setup.Title")},
                                                         {{1, 5}, kEnglish},
                                                         {{5, 6}, kHebrew},
                                                         {{3, 0}, QStringLiteral("Deutsch.ini")}};
        QList<QRect> ltrRects;
        QImage ltrShot;
        int width = 0;
        {
            MirrorCase ltr(Qt::LeftToRight, texts);
            for (const auto& [cell, text] : texts)
                ltrRects << ltr.grid->CellRect(cell.x(), cell.y());
            ltrShot = ltr.shot();
            width = ltr.width();
        }
        MirrorCase rtl(Qt::RightToLeft, texts);
        const QImage rtlShot = rtl.shot();
        QCOMPARE(rtl.width(), width);
        QCOMPARE(rtl.grid->CellRect(0, 5).right(), width - 1);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QPoint cell = texts[i].first;
            const QRect r = ltrRects[i];
            QCOMPARE(rtl.grid->CellRect(cell.x(), cell.y()), Mirror(r, width));
            // Inside the raised edges, which are mirrored too.
            QCOMPARE(rtlShot.copy(Mirror(r, width).adjusted(1, 1, -1, -1)),
                     ltrShot.copy(r.adjusted(1, 1, -1, -1)));
        }
        QCOMPARE(rtl.grid->CellRect(2, 5), QRect());  // scrolled out of view, as left to right
    }

    // A click, the editor, a tooltip, the accessible cells and the arrow keys go by the
    // mirrored places.
    void inputFollowsTheMirror() {
        int width = 0;
        QRect ltrCell;
        {
            MirrorCase ltr(Qt::LeftToRight, {});
            width = ltr.width();
            ltrCell = ltr.grid->CellRect(3, 7);
        }
        MirrorCase m(Qt::RightToLeft, {{{3, 7}, kEnglish + QString(60, QLatin1Char('!'))}});
        const QPoint at = Mirror(ltrCell.topLeft() + QPoint(3, 3), width);
        QTest::mouseClick(m.grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m.log, QStringList{"select 3,7"});
        QTest::mouseClick(m.grid->viewport(), Qt::LeftButton, {}, at);  // opens the editor
        QVERIFY(m.grid->EditorMode());
        QCOMPARE(m.grid->InplaceEditor()->geometry(), Mirror(ltrCell, width));
        QCOMPARE(m.grid->InplaceEditor()->layoutDirection(), Qt::LeftToRight);
        m.key(Qt::Key_Return);

        QHelpEvent help(QEvent::ToolTip, at, m.grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m.grid->viewport(), &help);
        QVERIFY(QToolTip::text().startsWith(kEnglish));

        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(m.grid);
        const QPoint global = m.grid->viewport()->mapToGlobal(at);
        QAccessibleInterface* cell = table->childAt(global.x(), global.y());
        QVERIFY(cell);
        QCOMPARE(cell->rect(),
                 QRect(m.grid->viewport()->mapToGlobal(Mirror(ltrCell, width).topLeft()),
                       ltrCell.size()));
        QCOMPARE(cell->text(QAccessible::Name), m.grid->Cells(3, 7));

        // Left goes to the column on the screen's left: the next one.
        m.log.clear();
        m.key(Qt::Key_Left);
        m.key(Qt::Key_Right);
        QCOMPARE(m.log, (QStringList{"select 4,7", "select 3,7"}));

        // The scroll bar runs from the right: a press near its left end shows further columns.
        m.grid->setLeftCol(2);
        QScrollBar* bar = m.grid->horizontalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->height() + 4, bar->height() / 2));
        QCOMPARE(m.grid->LeftCol(), 3);

        // The menu key opens the menu at the grid's top right corner.
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        m.grid->setPopupMenu(&menu);
        m.key(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.geometry().topRight(), m.grid->mapToGlobal(m.grid->rect().topRight()));
        menu.hide();
    }
};

QTEST_MAIN(TestGridDirection)
#include "tst_griddirection.moc"
