// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/GridPainter.h"

#include <QImage>
#include <QPainter>

#include "toolkit/GridModel.h"

namespace toolkit {

namespace {
// The dots a pen lays around a cell of this size, mirrored: a dash pattern starts from the left
// whichever way a rectangle is drawn.
QImage MirroredFocusDots(const QPen& pen, QSize size, qreal dpr) {
    QImage dots(size * dpr, QImage::Format_ARGB32_Premultiplied);
    dots.setDevicePixelRatio(dpr);
    dots.fill(Qt::transparent);
    QPainter p(&dots);
    p.setPen(pen);
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    p.end();
    return dots.mirrored(true, false);
}
}  // namespace

void GridPainter::paint(QPainter& p, const QRect& area) const {
    p.fillRect(area, palette_.color(QPalette::Base));
    const QColor fixedLine = palette_.color(QPalette::Dark);
    const QColor line = palette_.color(QPalette::Mid);
    const int lineWidth = GridGeometry::LineWidth;
    // Only the rows and columns in view: the fixed ones, then from the top row and left column.
    const std::vector<std::pair<int, int>> cols = g_.colsInView();
    // Laid out in logical x; each rectangle reaches the viewport through visualRect, which
    // mirrors the grid under a right-to-left layout.
    for (const auto& [row, y] : g_.rowsInView()) {
        for (const auto& [col, x] : cols) {
            const QRect rect(x, y, g_.colWidth(col), g_.rowHeight());
            if (!g_.visualRect(rect.adjusted(0, 0, lineWidth, lineWidth)).intersects(area))
                continue;
            paintCell(p, col, row, g_.visualRect(rect));
            const QColor& lc = (col < g_.fixedCols() || row < g_.fixedRows()) ? fixedLine : line;
            p.fillRect(
                g_.visualRect(QRect(rect.right() + 1, y, lineWidth, g_.rowHeight() + lineWidth)),
                lc);
            p.fillRect(
                g_.visualRect(QRect(x, rect.bottom() + 1, rect.width() + lineWidth, lineWidth)),
                lc);
        }
    }
    if (dropCol >= 0) {
        const int x = g_.colLeft(dropCol);
        if (x >= 0)
            p.fillRect(g_.visualRect(QRect(x - 1, 0, 3, g_.viewport().height())),
                       palette_.color(QPalette::Text));
    }
}

void GridPainter::paintCell(QPainter& p, int col, int row, const QRect& rect) const {
    // The editor covers its cell; the cell is not painted under it.
    if (editorCell == GridCell{col, row}) return;
    const bool fixed = col < g_.fixedCols() || row < g_.fixedRows();
    const bool isCurrent = current == GridCell{col, row};
    const bool highlighted = selection.contains(col, row) && !(isCurrent && focused);
    const QColor base = highlighted ? palette_.color(QPalette::Highlight)
                        : fixed     ? palette_.color(QPalette::Button)
                                    : palette_.color(QPalette::Base);
    const QColor ink = highlighted ? palette_.color(QPalette::HighlightedText)
                       : fixed     ? palette_.color(QPalette::ButtonText)
                                   : palette_.color(QPalette::Text);

    p.fillRect(rect, base);
    p.setFont(font_);
    p.setPen(ink);
    p.setBrush(base);
    const QString text = model_.cell(col, row);
    if (!text.isEmpty()) {
        // Each text reads in its own direction, whatever the grid's: English stays left to
        // right under a right-to-left layout, and Arabic reads right to left, from the
        // cell's right edge, under either.
        const bool rtl = text.isRightToLeft();
        const Qt::LayoutDirection grid = p.layoutDirection();
        p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        p.drawText(rtl ? rect.adjusted(0, 2, -2, 0) : rect.adjusted(2, 2, 0, 0),
                   Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop |
                       Qt::TextSingleLine,
                   text);
        p.setLayoutDirection(grid);
    }

    if (drawCell && *drawCell) {
        p.save();
        p.setBackground(base);
        (*drawCell)(col, row, rect, p);
        p.restore();
    }

    // A mirrored grid is mirrored whole: its raised edges are lit from the top right, and its
    // focus dots are the mirror image of those left to right.
    const bool rtl = g_.rightToLeft();
    const QPoint leadTop = rtl ? rect.topRight() : rect.topLeft();
    const QPoint leadBottom = rtl ? rect.bottomRight() : rect.bottomLeft();
    const QPoint trailTop = rtl ? rect.topLeft() : rect.topRight();
    const QPoint trailBottom = rtl ? rect.bottomLeft() : rect.bottomRight();
    if (fixed) {  // raised edge
        p.setPen(palette_.color(QPalette::Light));
        p.drawLine(leadTop, trailTop);
        p.drawLine(leadTop, leadBottom);
        p.setPen(palette_.color(QPalette::Dark));
        p.drawLine(leadBottom, trailBottom);
        p.drawLine(trailTop, trailBottom);
    }
    if (isCurrent && focused) {  // dotted focus rectangle
        QPen pen(palette_.color(QPalette::Text));
        pen.setDashPattern({1.0, 1.0});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (rtl)
            p.drawImage(rect.topLeft(),
                        MirroredFocusDots(pen, rect.size(), p.device()->devicePixelRatioF()));
        else
            p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

}  // namespace toolkit
