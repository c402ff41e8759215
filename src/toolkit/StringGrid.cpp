// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/StringGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

#include "toolkit/GridNavigation.h"
#include "toolkit/GridPainter.h"
#include "toolkit/StringGridAccessible.h"

namespace toolkit {

namespace {
constexpr int WheelStep = 120;
}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), ownModel_(std::make_unique<StringGridData>()) {
    InstallGridAccessibility();  // screen readers see the grid as a table of cells
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);

    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    // The menu key in the editor opens the grid's menu; a right press only moves the caret.
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->hide();
    editor_->installEventFilter(this);
    // The wheel over the scroll bars moves the current cell as over the cells.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &StringGrid::editorEdited);
    // A cell's text may be of any length: the line editor would cut it at 32,767 characters.
    editor_->setMaxLength(std::numeric_limits<int>::max());

    attachModel(ownModel_.get());
    setOptions(options_);
}

StringGrid::~StringGrid() {
    if (model_) model_->removeChangeHandler(modelHandler_);
}

const GridGeometry& StringGrid::gridGeometry() const {
    // A hidden widget hears of its new size only when shown: read the size itself.
    geometry_.setViewport(viewport()->size());
    geometry_.setRightToLeft(isRightToLeft());
    return geometry_;
}

// ---- model and counts -----------------------------------------------------------------

void StringGrid::setModel(GridModel* model) {
    if (!model) model = ownModel_.get();
    if (model == model_) return;
    closeEditor(false);
    attachModel(model);
}

void StringGrid::attachModel(GridModel* model) {
    if (model_) model_->removeChangeHandler(modelHandler_);
    model_ = model;
    modelHandler_ = model_->addChangeHandler(
        [this](int col, int row, int lastCol) { modelChanged(col, row, lastCol); });
    modelChanged(-1, -1);
}

void StringGrid::modelChanged(int col, int row, int lastCol) {
    if (col >= 0 && row >= 0) {
        // One repaint of the span; only the first cell's text changed.
        updateCell(col, row, lastCol);
        StringGridAccessible::announceCellText(*this, col, row);
        return;
    }
    StringGridAccessible::announceReset(*this);
    clampState();
    // A hidden grid (a table being loaded row by row) sets its scroll bars when shown.
    if (isVisible())
        updateScrollBars();
    else
        scrollBarsDirty_ = true;
    placeEditor();
    viewport()->update();
}

void StringGrid::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    if (scrollBarsDirty_) updateScrollBars();
}

void StringGrid::clampState() {
    geometry_.setCounts(model_->colCount(), model_->rowCount());
    const int cols = ColCount();
    const int rows = RowCount();
    const int fixedCols = FixedCols(), fixedRows = FixedRows();
    curCol_ = std::clamp(curCol_, fixedCols, std::max(fixedCols, cols - 1));
    curRow_ = std::clamp(curRow_, fixedRows, std::max(fixedRows, rows - 1));
    anchorCol_ = std::clamp(anchorCol_, 0, std::max(0, cols - 1));
    anchorRow_ = std::clamp(anchorRow_, 0, std::max(0, rows - 1));
    if (editorOpen_ && (editorCol_ >= cols || editorRow_ >= rows)) closeEditor(false);
}

int StringGrid::ColCount() const { return model_->colCount(); }

void StringGrid::setColCount(int cols) {
    model_->setColCount(std::max(0, cols));
    modelChanged(-1, -1);
}

int StringGrid::RowCount() const { return model_->rowCount(); }

void StringGrid::setRowCount(int rows) {
    model_->setRowCount(std::max(0, rows));
    modelChanged(-1, -1);
}

void StringGrid::setFixedCols(int cols) {
    geometry_.setFixed(cols, FixedRows());
    if (curCol_ < FixedCols()) curCol_ = anchorCol_ = FixedCols();
    modelChanged(-1, -1);
}

void StringGrid::setFixedRows(int rows) {
    geometry_.setFixed(FixedCols(), rows);
    if (curRow_ < FixedRows()) curRow_ = anchorRow_ = FixedRows();
    modelChanged(-1, -1);
}

void StringGrid::setDefaultColWidth(int width) {
    geometry_.setDefaultColWidth(width);
    modelChanged(-1, -1);
}

void StringGrid::setDefaultRowHeight(int height) {
    geometry_.setRowHeight(height);
    modelChanged(-1, -1);
}

void StringGrid::setColWidths(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    geometry_.setColWidth(col, width);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setOptions(Options options) {
    options_ = options;
    verticalScrollBar()->setTracking(options_.testFlag(ThumbTracking));
    horizontalScrollBar()->setTracking(options_.testFlag(ThumbTracking));
    if (!options_.testFlag(Editing)) closeEditor(true);
}

// ---- cells ----------------------------------------------------------------------------

QString StringGrid::Cells(int col, int row) const { return model_->cell(col, row); }

void StringGrid::setCells(int col, int row, const QString& text) {
    model_->setCell(col, row, text);
    updateCell(col, row);
}

QStringList StringGrid::Rows(int row) const {
    QStringList cells;
    const int cols = ColCount();
    cells.reserve(cols);
    for (int c = 0; c < cols; ++c) cells.append(model_->cell(c, row));
    return cells;
}

// ---- current cell, selection, scrolling -----------------------------------------------

void StringGrid::setCurrentCell(int col, int row) { setSelection(GridRect{col, row, col, row}); }

GridRect StringGrid::Selection() const {
    return GridRect{std::min(anchorCol_, curCol_), std::min(anchorRow_, curRow_),
                    std::max(anchorCol_, curCol_), std::max(anchorRow_, curRow_)};
}

void StringGrid::setSelection(const GridRect& range) {
    anchorCol_ = range.left;
    anchorRow_ = range.top;
    curCol_ = range.right;
    curRow_ = range.bottom;
    clampState();
    viewport()->update();
    // The editor stays bound to its own cell: its last report names that cell.
    if (editorOpen_ && (editorCol_ != curCol_ || editorRow_ != curRow_)) closeEditor(true);
    StringGridAccessible::announceCurrentCell(*this);
    emit currentCellChanged();
}

bool StringGrid::userMove(int col, int row) {
    if (!gridGeometry().hasCells()) return false;
    if (col < FixedCols() || col >= ColCount() || row < FixedRows() || row >= RowCount())
        return false;
    if (col == curCol_ && row == curRow_) return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    if (!canSelect) return false;
    // The handler may have changed the table.
    if (col >= ColCount() || row >= RowCount()) return false;
    moveCurrent(col, row);
    return true;
}

void StringGrid::moveCurrent(int col, int row) {
    const int oldCol = curCol_, oldRow = curRow_;
    curCol_ = anchorCol_ = col;
    curRow_ = anchorRow_ = row;
    // The final report of the old cell comes after the select event of the new one.
    closeEditor(true);
    setTopRow(gridGeometry().topRowShowing(row));
    setLeftCol(gridGeometry().leftColShowing(col));
    updateCell(oldCol, oldRow);
    viewport()->update();
    StringGridAccessible::announceCurrentCell(*this);
    emit currentCellChanged();
}

void StringGrid::setTopRow(int row) {
    if (!geometry_.setTopRow(row)) return;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setLeftCol(int col) {
    if (!geometry_.setLeftCol(col)) return;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::updateScrollBars() {
    const GridGeometry& g = gridGeometry();
    scrollBarsDirty_ = false;
    syncingScrollBars_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(g.maxTopRow(), g.topRow()) - g.fixedRows());
    v->setPageStep(std::max(1, g.visibleRowCount()));
    v->setSingleStep(1);
    v->setValue(g.topRow() - g.fixedRows());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(g.maxLeftCol(), g.leftCol()) - g.fixedCols());
    h->setPageStep(std::max(1, g.visibleColCount()));
    h->setSingleStep(1);
    h->setValue(g.leftCol() - g.fixedCols());
    syncingScrollBars_ = false;
}

void StringGrid::scrollContentsBy(int, int) {
    // The scroll bars count whole rows and columns; the picture is repainted, not shifted.
    if (syncingScrollBars_) return;
    setTopRow(FixedRows() + verticalScrollBar()->value());
    setLeftCol(FixedCols() + horizontalScrollBar()->value());
}

void StringGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
    placeEditor();
}

void StringGrid::updateCell(int col, int row, int lastCol) {
    QRect r;
    for (int c = col; c <= std::max(col, lastCol); ++c) r |= CellRect(c, row);
    // With the cell's lines: right of and below it, left of it when the grid is mirrored.
    const int lead = isRightToLeft() ? GridLineWidth : 0;
    if (!r.isEmpty()) viewport()->update(r.adjusted(-lead, 0, GridLineWidth - lead, GridLineWidth));
}

// ---- keys -----------------------------------------------------------------------------

bool StringGrid::event(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange) {
        // The grid mirrors: the editor goes with its cell.
        const bool done = QAbstractScrollArea::event(e);
        placeEditor();
        viewport()->update();
        return done;
    }
    // Tab belongs to the grid, not to the focus chain.
    if (e->type() == QEvent::KeyPress && options_.testFlag(Tabs)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool StringGrid::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const GridGeometry& g = gridGeometry();
        const std::optional<GridCell> cell = g.cellAt(help->pos());
        const QString tip = cell ? CellToolTip(cell->col, cell->row) : QString();
        // Texts come from files: shown as plain text, never read as markup.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip,
                               viewport(), g.cellRect(cell->col, cell->row));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

QString StringGrid::CellToolTip(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    if (row < FixedRows()) return model_->headerToolTip(col);
    QString tip = model_->cellNote(col, row);
    // The text starts 2 pixels into the cell; a text cut off at the column's edge is shown
    // whole.
    const QString text = Cells(col, row);
    if (!text.isEmpty() && QFontMetrics(font()).horizontalAdvance(text) + 2 > ColWidths(col)) {
        if (!tip.isEmpty()) tip += QStringLiteral("\n\n");
        tip += text;
    }
    return tip;
}

bool StringGrid::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel &&
        (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    }
    if (watched == editor_ && editorPress(e)) return true;
    if (watched == editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (OnShortcut && OnShortcut(k->key(), k->modifiers())) return true;
        if (OnKeyDown) OnKeyDown(k->key(), k->modifiers());
        // The owner acted on the key and closed the editor: the key is spent, and must not
        // reach the grid again on its way up.
        if (!editorOpen_) return true;
        switch (k->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                handleKey(k);
                return true;
            case Qt::Key_F10:
                return handleKey(k);
            case Qt::Key_Home:
            case Qt::Key_End:
                // Ctrl+Home and Ctrl+End too only move the caret: to the text's start or end.
                if (!k->modifiers().testFlag(Qt::ControlModifier)) return false;
                if (k->key() == Qt::Key_Home)
                    editor_->home(k->modifiers().testFlag(Qt::ShiftModifier));
                else
                    editor_->end(k->modifiers().testFlag(Qt::ShiftModifier));
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if (!options_.testFlag(Tabs)) return false;
                handleKey(k);
                return true;
            default:
                return false;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    // A key the editor left alone passes by on its way to the window: the editor's filter
    // has reported it already, and the grid must not act on it (Left at the caret's start).
    if (editorOpen_ && QApplication::focusWidget() == editor_) {
        e->ignore();
        return;
    }
    if (OnShortcut && OnShortcut(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    if (OnKeyDown) OnKeyDown(e->key(), e->modifiers());
    if (handleKey(e))
        e->accept();
    else
        e->ignore();
}

bool StringGrid::handleKey(QKeyEvent* e) {
    // Left and Right go the way the arrow points on the screen: in a mirrored grid Left goes
    // to the next column and Right to the previous one.
    int key = e->key();
    if (isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    const Navigation nav = NavigateKey(
        key, e->modifiers(),
        StateForNavigation(gridGeometry(), GridCell{curCol_, curRow_}, options_.testFlag(Tabs)));
    if (nav.handled) {
        // Page Up and Page Down scroll even when the cell they ask for is refused.
        if (nav.topRow) setTopRow(*nav.topRow);
        if (nav.leftCol) setLeftCol(*nav.leftCol);
        if (nav.target) userMove(nav.target->col, nav.target->row);
        return true;
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (editorOpen_)
                closeEditor(true);
            else
                openEditor(Cells(curCol_, curRow_), true, false);
            return true;
        case Qt::Key_F2:
            openEditor(Cells(curCol_, curRow_), false, false);
            return true;
        case Qt::Key_Escape:
            return true;  // neither closes nor undoes; kept from the window
        case Qt::Key_Backspace:
            if (!editorOpen_) openEditor(QString(), false, true);
            return true;
        case Qt::Key_Delete:
            return false;
        case Qt::Key_F10:
            // Shift+F10 opens the context menu as the menu key does, for keyboards without one.
            if (e->modifiers() != Qt::ShiftModifier) return false;
            closeEditor(true);
            if (popupMenu_) popupMenu_->popup(menuCorner());
            return true;
        default:
            break;
    }
    // A Ctrl shortcut is no typing, even where the platform gives it the letter as text;
    // Ctrl+Alt stays typing, as AltGr reaches some layouts so.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool shortcut = (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier)) ||
                          mods.testFlag(Qt::MetaModifier);
    const QString text = e->text();
    if (!shortcut && !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
        if (editorOpen_) {
            editor_->setFocus();
            QCoreApplication::sendEvent(editor_, e);
        } else {
            openEditor(text, false, true);
        }
        return true;
    }
    return false;
}

// ---- mouse ----------------------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* e) {
    pressOnGrid(e);
    // The grid takes the keyboard unless the press left the editor open, which keeps it.
    if (!editorOpen_) setFocus(Qt::MouseFocusReason);
}

void StringGrid::pressOnGrid(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton) {
        closeEditor(true);  // any press outside the editor ends editing
        return;
    }
    const GridGeometry& g = gridGeometry();
    const std::optional<GridCell> cell = g.cellAt(pos);
    if (cell && cell->row < g.fixedRows()) {
        closeEditor(true);
        drag_.press(pos, g, options_.testFlag(ColSizing), options_.testFlag(ColMoving));
        return;
    }
    if (!cell || cell->col < g.fixedCols()) {
        closeEditor(true);
        return;
    }
    if (cell->col == curCol_ && cell->row == curRow_) {
        if (!editorOpen_) openEditor(Cells(cell->col, cell->row), true, false);
        return;
    }
    userMove(cell->col, cell->row);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void StringGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (drag_.active()) {
        const ColumnDrag::Step step =
            drag_.moveTo(pos, gridGeometry(), QApplication::startDragDistance());
        if (step.width) setColWidths(step.width->first, step.width->second);
        if (step.dropChanged) viewport()->update();
        return;
    }
    if (options_.testFlag(ColSizing) &&
        gridGeometry().borderColumnAt(pos, ColumnDrag::BorderGrip) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void StringGrid::mouseReleaseEvent(QMouseEvent*) {
    const std::optional<std::pair<int, int>> move = drag_.release(FixedCols());
    if (!move) {
        viewport()->update();
        return;
    }
    const auto [from, to] = *move;
    geometry_.moveColumn(from, to);
    model_->moveColumn(from, to);
    modelChanged(-1, -1);
    emit columnMoved(from, to);
}

void StringGrid::wheelEvent(QWheelEvent* e) {
    // Each step asks for the row above or below; the wheel scrolls no other way.
    wheelRemainder_ += e->angleDelta().y();
    while (wheelRemainder_ >= WheelStep) {
        wheelRemainder_ -= WheelStep;
        userMove(curCol_, curRow_ - 1);
    }
    while (wheelRemainder_ <= -WheelStep) {
        wheelRemainder_ += WheelStep;
        userMove(curCol_, curRow_ + 1);
    }
    e->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* e) {
    if (!popupMenu_) {
        e->ignore();
        return;
    }
    e->accept();
    closeEditor(true);
    popupMenu_->popup(e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : menuCorner());
}

QPoint StringGrid::menuCorner() const {
    // The grid's top-left corner; a right-to-left menu opens leftwards from the point given,
    // so in a mirrored grid that is just past its top-right pixel.
    return mapToGlobal(QPoint(isRightToLeft() ? width() : 0, 0));
}

void StringGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    // After the focus event Qt gives the grid as a whole: the focus is on its current cell.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { StringGridAccessible::announceCurrentCell(*this); },
            Qt::QueuedConnection);
}

void StringGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// ---- painting -------------------------------------------------------------------------

bool StringGrid::hasFocusLook() const {
    const QWidget* focus = window()->focusWidget();
    return hasFocus() || focus == this || focus == editor_;
}

void StringGrid::paintEvent(QPaintEvent* e) {
    GridPainter painter(gridGeometry(), *model_, palette(), font());
    painter.selection = Selection();
    painter.current = GridCell{curCol_, curRow_};
    painter.focused = hasFocusLook();
    if (editorOpen_) painter.editorCell = GridCell{editorCol_, editorRow_};
    painter.dropCol = drag_.dropColumn();
    painter.drawCell = &OnDrawCell;
    QPainter p(viewport());
    painter.paint(p, e->rect());
}

}  // namespace toolkit
