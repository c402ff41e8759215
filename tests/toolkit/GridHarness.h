// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// A grid in a shown window for the widget tests: cell texts, keys, clicks and the wheel as a
// user gives them, and every OnSelectCell and OnSetEditText in a log.

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "toolkit/StringGrid.h"

namespace GridTest {

constexpr int Cols = 4;  // columns 0 and 1 fixed, 2 and 3 not
constexpr int Rows = 40;
constexpr int ShownRows = 10;  // rows fully shown below the header row
constexpr int Page = ShownRows - 1;

// A shown and activated grid whose viewport holds exactly ShownRows rows below the header,
// with every OnSelectCell and OnSetEditText recorded in `log`.
struct Harness {
    QWidget window;
    toolkit::StringGrid* grid;
    QStringList log;
    QSet<int> refusedRows;

    explicit Harness(int cols = Cols, int rows = Rows) {
        grid = new toolkit::StringGrid(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        grid->setColCount(cols);
        grid->setRowCount(rows);
        grid->setFixedCols(2);
        grid->setFixedRows(1);
        grid->OnSelectCell = [this](int c, int r, bool& canSelect) {
            log << QStringLiteral("select %1,%2").arg(c).arg(r);
            if (refusedRows.contains(r)) canSelect = false;
        };
        grid->OnSetEditText = [this](int c, int r, const QString& value,
                                     const toolkit::CellWriteResult&) {
            // The cell must already hold the reported text.
            const QString stored = grid->Cells(c, r) == value ? QString() : QStringLiteral("!");
            log << QStringLiteral("set %1,%2=%3%4").arg(c).arg(r).arg(value, stored);
        };
        window.move(40, 40);
        window.resize(900, 400);
        window.show();
        const int frameH = grid->height() - grid->viewport()->height();
        const int pitch = grid->DefaultRowHeight() + toolkit::StringGrid::GridLineWidth;
        window.resize(900, frameH + pitch * (ShownRows + 1));
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    void start(int col, int row, int top) {
        grid->setCurrentCell(col, row);
        grid->setTopRow(top);
        log.clear();
    }

    QPoint centre(int col, int row) const { return grid->CellRect(col, row).center(); }
    void click(int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(col, row));
    }
    // Typed text goes where a user's would: to the focus widget, one character at a time.
    void type(const QString& text) {
        for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
    }
    // A wheel turn over the cells, or over another part of the grid such as a scroll bar.
    void wheel(int delta, QWidget* over = nullptr) {
        if (over == nullptr) over = grid->viewport();
        const QPointF pos =
            over == grid->viewport() ? QPointF(centre(2, 3)) : QPointF(over->rect().center());
        QWheelEvent ev(pos, over->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &ev);
    }
    QImage shot() const { return grid->viewport()->grab().toImage(); }
    // A pixel well inside a cell, away from its text and edges.
    QRgb inside(const QImage& img, int col, int row) const {
        const QRect r = grid->CellRect(col, row);
        return img.pixel(r.right() - 4, r.bottom() - 4);
    }
};

// The offscreen platform warns about what it cannot do for windows and menus.
inline void quietOffscreenWarnings() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
}

}  // namespace GridTest
