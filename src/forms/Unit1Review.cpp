// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's part in leading the translator to the work: the keys to the next
// cell that needs work, the marks of stale cells and failing checks, and the review off the
// GUI thread that finds them.

#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include "forms/Unit1.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

bool TForm1::NeedsWorkKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F8 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        GoToCellNeedingWork(mods == Qt::ShiftModifier);
        return true;
    }
    if (key == Qt::Key_J &&
        (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        GoToCellNeedingWork(mods.testFlag(Qt::ShiftModifier));
        return true;
    }
    return false;
}

void TForm1::GoToCellNeedingWork(bool backwards) {
    // With the filter on, the cells of rows it hides are passed over.
    std::optional<std::pair<int, int>> target = comparison_.NextCellNeedingWork(
        StringGrid1->Col(), TableRow(StringGrid1->Row()), backwards);
    while (target && GridRow(target->second) < 0)
        target = comparison_.NextCellNeedingWork(target->first, target->second, backwards);
    if (!target) {
        ShowMessage(Comparison::SearchDoneText());
        return;
    }
    const int col = target->first, tableRow = target->second, row = GridRow(tableRow);
    // As Find Next: setting the selection closes an open editor, whose last report names its
    // own cell; the edit target is taken from the new row afterwards, and the row goes to the
    // top.
    StringGrid1->setSelection(GridRect{col, row, col, row});
    comparison_.TakeEditTarget(tableRow);
    StringGrid1->setTopRow(row);
    // A language column scrolled out of view comes back, so that the cell can be seen.
    if (StringGrid1->CellRect(col, row).isEmpty()) StringGrid1->setLeftCol(col);
}

namespace {
// The marks' colours: dark enough for pale red, pale green and white, with a light rim that
// keeps them visible on a dark theme's cells.
const QColor StaleMarkColor{0, 80, 200};  // blue triangle: the reference changed since
const QColor CheckMarkColor{200, 80, 0};  // orange dot: a check of the value fails
const QColor MarkRimColor{255, 255, 255};
constexpr int MarkSize = 8;
}  // namespace

void TForm1::DrawReviewMarks(int aCol, int aRow, const QRect& rect, QPainter& canvas) {
    if (aCol < Comparison::FixedColCount || aRow < 1) return;
    const std::uint8_t flags = comparison_.Review().Flags(comparison_.FileOfColumn(aCol), aRow);
    if (flags == 0) return;
    // Too narrow a cell keeps its text: no mark there.
    if (rect.width() < 4 * MarkSize || rect.height() < MarkSize + 2) return;
    canvas.save();
    canvas.setClipRect(rect);
    // A mirrored grid has them in the top-left corner: drawn as below, through a mirror.
    if (StringGrid1->isRightToLeft()) {
        canvas.translate(rect.left() + rect.right() + 1, 0);
        canvas.scale(-1, 1);
    }
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(QPen(MarkRimColor, 1));
    const int right = rect.right() + 1, top = rect.top();
    if ((flags & CellReview::Stale) != 0) {
        QPainterPath corner;
        corner.moveTo(right - MarkSize - 1, top);
        corner.lineTo(right, top);
        corner.lineTo(right, top + MarkSize + 1);
        corner.closeSubpath();
        canvas.setBrush(StaleMarkColor);
        canvas.drawPath(corner);
    }
    if ((flags & CellReview::Failing) != 0) {
        const int left = right - 2 * MarkSize - 3;
        canvas.setBrush(CheckMarkColor);
        canvas.drawEllipse(QRectF(left, top + 1, MarkSize - 1, MarkSize - 1));
    }
    canvas.restore();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) StartReviewSoon();
}

void TForm1::StartReviewSoon() {
    if (reviewStarted_ || comparison_.FileCount() < 2) return;
    reviewStarted_ = true;
    emit ReviewWanted();
}

void TForm1::StartReview() {
    // The window may have gone on to other files, or be closing, since it asked.
    if (comparison_.FileCount() < 2) return;
    spellingStarted_ = false;
    review_.Start(comparison_, [this] {
        StringGrid1->viewport()->update();
        ShowDetails();
        FillFilterChoices();  // the filter line's counts, when it is open
        // Spelling, the longest of the runs, takes its cores once the checks are in, well
        // after the first paint.
        if (review_.ChecksDone() && !spellingStarted_) {
            spellingStarted_ = true;
            StartSpelling();
        }
    });
    StartReadingOtherFiles();
    StartIndexingSuggestions();
    // So that the term checks are there by the time the pane or a tooltip asks.
    for (int file = 1; file < static_cast<int>(comparison_.FileCount()); ++file)
        comparison_.StartTermChecks(file);
}

}  // namespace forms
