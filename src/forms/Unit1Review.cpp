// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's part in leading the translator to the work: the keys to the next
// cell that needs work, the marks of stale cells and failing checks, and the review off the
// GUI thread that finds them.

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <memory>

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
    const std::optional<std::pair<int, int>> target =
        comparison_.NextCellNeedingWork(StringGrid1->Col(), StringGrid1->Row(), backwards);
    if (!target) {
        ShowMessage(Comparison::SearchDoneText());
        return;
    }
    const auto [col, row] = *target;
    // As Find Next: setting the selection closes an open editor, whose last report names its
    // own cell; the edit target is taken from the new row afterwards, and the row goes to the
    // top.
    StringGrid1->setSelection(GridRect{col, row, col, row});
    comparison_.TakeEditTarget(row);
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
    // After the grid's first paint: the window shows as fast as without the review.
    reviewAfterPaint_ = true;
    reviewViewport_ = StringGrid1->viewport();
    reviewViewport_->installEventFilter(this);
    StringGrid1->viewport()->update();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (reviewAfterPaint_ && event->type() == QEvent::Paint && watched == reviewViewport_) {
        reviewAfterPaint_ = false;
        reviewViewport_->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { StartReview(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::StartReview() {
    checksBack_ = false;
    historyBack_ = false;
    cancelChecks_ = std::make_shared<std::atomic<bool>>(false);
    QPointer<TForm1> self(this);
    // Results of a review of files loaded before are dropped.
    const int generation = ++reviewGeneration_;

    // The checks read the table's loaded bytes, which stay as they are while the window
    // waits for this thread before letting the documents go.
    const ValueCheckInput input = comparison_.ValueCheckInputOf();
    std::shared_ptr<std::atomic<bool>> cancel = cancelChecks_;
    checksThread_ = QThread::create([input, cancel, self, generation] {
        auto flags = std::make_shared<ValueCheckFlags>(CheckLoadedValues(input, *cancel));
        if (cancel->load()) return;
        QMetaObject::invokeMethod(
            qApp,
            [self, flags, generation] {
                if (!self || self->reviewGeneration_ != generation) return;
                self->comparison_.ApplyValueChecks(std::move(*flags));
                self->checksBack_ = true;
                self->StringGrid1->viewport()->update();
            },
            Qt::QueuedConnection);
    });
    checksThread_->start(QThread::LowPriority);

    // The history reads the files anew, in their own buffers: it may outlive the window.
    const StaleRequest request = comparison_.StaleRequestOf();
    QThread* history = QThread::create([request, self, generation] {
        auto report = std::make_shared<review::StaleReport>(review::ReadStale(
            request.folder, request.reference, request.languages, request.encodings));
        QMetaObject::invokeMethod(
            qApp,
            [self, report, generation] {
                if (!self || self->reviewGeneration_ != generation) return;
                self->comparison_.ApplyStale(*report);
                self->historyBack_ = true;
                self->StringGrid1->viewport()->update();
            },
            Qt::QueuedConnection);
    });
    connect(history, &QThread::finished, history, &QObject::deleteLater);
    history->start(QThread::LowPriority);
}

void TForm1::StopReview() {
    if (!checksThread_) return;
    cancelChecks_->store(true);
    checksThread_->wait();
    delete checksThread_;
    checksThread_ = nullptr;
}

}  // namespace forms
