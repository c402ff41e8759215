#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {
constexpr int WheelStep = 120;
constexpr int BorderGrip = 2;  // pixels either side of a header border that start sizing
}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), ownModel_(std::make_unique<StringGridData>()) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);

    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->setContextMenuPolicy(Qt::NoContextMenu);  // the grid's own menu serves it too
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &StringGrid::editorEdited);
    // A cell's text may be of any length: the line editor would cut it at 32,767 characters.
    editor_->setMaxLength(std::numeric_limits<int>::max());

    attachModel(ownModel_.get());
    setOptions(options_);
}

StringGrid::~StringGrid() {
    if (model_) model_->removeChangeHandler(modelHandler_);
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
    modelHandler_ = model_->addChangeHandler([this](int col, int row) { modelChanged(col, row); });
    modelChanged(-1, -1);
}

void StringGrid::modelChanged(int col, int row) {
    if (col >= 0 && row >= 0) {
        updateCell(col, row);
        return;
    }
    syncColumns();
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

void StringGrid::syncColumns() {
    colWidths_.resize(static_cast<size_t>(std::max(0, model_->columnCount())), defaultColWidth_);
}

void StringGrid::clampState() {
    const int cols = ColCount();
    const int rows = RowCount();
    auto clampCol = [&](int c) {
        return std::clamp(c, fixedCols_, std::max(fixedCols_, cols - 1));
    };
    auto clampRow = [&](int r) {
        return std::clamp(r, fixedRows_, std::max(fixedRows_, rows - 1));
    };
    curCol_ = clampCol(curCol_);
    curRow_ = clampRow(curRow_);
    anchorCol_ = std::clamp(anchorCol_, 0, std::max(0, cols - 1));
    anchorRow_ = std::clamp(anchorRow_, 0, std::max(0, rows - 1));
    topRow_ = clampRow(topRow_);
    leftCol_ = clampCol(leftCol_);
    if (editorOpen_ && (editorCol_ >= cols || editorRow_ >= rows)) closeEditor(false);
}

int StringGrid::ColCount() const { return model_->columnCount(); }

void StringGrid::setColCount(int cols) {
    model_->setColumnCount(std::max(0, cols));
    modelChanged(-1, -1);
}

int StringGrid::RowCount() const { return model_->rowCount(); }

void StringGrid::setRowCount(int rows) {
    model_->setRowCount(std::max(0, rows));
    modelChanged(-1, -1);
}

void StringGrid::setFixedCols(int cols) {
    fixedCols_ = std::max(0, cols);
    if (curCol_ < fixedCols_) curCol_ = anchorCol_ = fixedCols_;
    modelChanged(-1, -1);
}

void StringGrid::setFixedRows(int rows) {
    fixedRows_ = std::max(0, rows);
    if (curRow_ < fixedRows_) curRow_ = anchorRow_ = fixedRows_;
    modelChanged(-1, -1);
}

void StringGrid::setDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    modelChanged(-1, -1);
}

void StringGrid::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    modelChanged(-1, -1);
}

int StringGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return defaultColWidth_;
    return colWidths_[static_cast<size_t>(col)];
}

void StringGrid::setColWidths(int col, int width) {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return;
    colWidths_[static_cast<size_t>(col)] = std::max(0, width);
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
}

bool StringGrid::hasCells() const { return ColCount() > fixedCols_ && RowCount() > fixedRows_; }

bool StringGrid::userMove(int col, int row) {
    if (!hasCells()) return false;
    if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount())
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
    scrollIntoView(col, row);
    updateCell(oldCol, oldRow);
    viewport()->update();
}

void StringGrid::scrollIntoView(int col, int row) {
    if (row >= fixedRows_) {
        const int visible = VisibleRowCount();
        if (row < topRow_ || visible == 0)
            setTopRowInternal(row);
        else if (row > topRow_ + visible - 1)
            setTopRowInternal(row - visible + 1);
    }
    if (col >= fixedCols_) {
        if (col < leftCol_) {
            setLeftColInternal(col);
        } else {
            const int avail = viewport()->width() - fixedWidth();
            int left = leftCol_;
            auto span = [&](int from) {
                int w = -GridLineWidth;
                for (int c = from; c <= col; ++c) w += ColWidths(c) + GridLineWidth;
                return w;
            };
            while (left < col && span(left) > avail) ++left;
            setLeftColInternal(left);
        }
    }
}

void StringGrid::setTopRow(int row) { setTopRowInternal(row); }

void StringGrid::setTopRowInternal(int row) {
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, RowCount() - 1));
    if (row == topRow_) return;
    topRow_ = row;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setLeftCol(int col) { setLeftColInternal(col); }

void StringGrid::setLeftColInternal(int col) {
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, ColCount() - 1));
    if (col == leftCol_) return;
    leftCol_ = col;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::scrollRows(int delta) {
    if (delta > 0)
        setTopRowInternal(std::min(topRow_ + delta, std::max(maxTopRow(), topRow_)));
    else
        setTopRowInternal(topRow_ + delta);
}

int StringGrid::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_ && c < ColCount(); ++c) w += ColWidths(c) + GridLineWidth;
    return w;
}

int StringGrid::colLeft(int col) const {
    if (col < 0 || col >= ColCount()) return -1;
    if (col < fixedCols_) {
        int x = 0;
        for (int c = 0; c < col; ++c) x += ColWidths(c) + GridLineWidth;
        return x;
    }
    if (col < leftCol_) return -1;
    int x = fixedWidth();
    const int width = viewport()->width();
    for (int c = leftCol_; c < col; ++c) {
        x += ColWidths(c) + GridLineWidth;
        if (x >= width) return -1;
    }
    return x;
}

int StringGrid::VisibleRowCount() const {
    const int avail = viewport()->height() - fixedHeight();
    if (avail < rowHeight_) return 0;
    return (avail - rowHeight_) / rowPitch() + 1;
}

int StringGrid::VisibleColCount() const {
    const int width = viewport()->width();
    int x = fixedWidth();
    int n = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        if (x + ColWidths(c) > width) break;
        x += ColWidths(c) + GridLineWidth;
        ++n;
    }
    return n;
}

int StringGrid::maxTopRow() const {
    return std::max(fixedRows_, RowCount() - std::max(1, VisibleRowCount()));
}

int StringGrid::maxLeftCol() const {
    const int avail = viewport()->width() - fixedWidth() + GridLineWidth;
    int total = 0;
    for (int c = ColCount() - 1; c >= fixedCols_; --c) {
        total += ColWidths(c) + GridLineWidth;
        if (total > avail) return std::min(c + 1, ColCount() - 1);
    }
    return fixedCols_;
}

int StringGrid::pageRows() const { return std::max(1, VisibleRowCount() - 1); }

QRect StringGrid::CellRect(int col, int row) const {
    if (row < 0 || row >= RowCount()) return {};
    int y;
    if (row < fixedRows_)
        y = row * rowPitch();
    else if (row >= topRow_)
        y = fixedHeight() + (row - topRow_) * rowPitch();
    else
        return {};
    if (y >= viewport()->height()) return {};
    const int x = colLeft(col);
    if (x < 0) return {};
    return QRect(x, y, ColWidths(col), rowHeight_);
}

bool StringGrid::MouseToCell(const QPoint& pos, int& col, int& row) const {
    if (pos.x() < 0 || pos.y() < 0) return false;
    const int fixedH = fixedHeight();
    const int r =
        pos.y() < fixedH ? pos.y() / rowPitch() : topRow_ + (pos.y() - fixedH) / rowPitch();
    if (r >= RowCount()) return false;
    int x = 0;
    const int cols = ColCount();
    int c = 0;
    for (; c < fixedCols_ && c < cols; ++c) {
        if (pos.x() < x + ColWidths(c) + GridLineWidth) break;
        x += ColWidths(c) + GridLineWidth;
    }
    if (c >= fixedCols_) {
        for (c = leftCol_; c < cols; ++c) {
            if (pos.x() < x + ColWidths(c) + GridLineWidth) break;
            x += ColWidths(c) + GridLineWidth;
        }
    }
    if (c >= cols) return false;
    col = c;
    row = r;
    return true;
}

void StringGrid::updateScrollBars() {
    scrollBarsDirty_ = false;
    syncingScrollBars_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(maxTopRow(), topRow_) - fixedRows_);
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    v->setValue(topRow_ - fixedRows_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(maxLeftCol(), leftCol_) - fixedCols_);
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    h->setValue(leftCol_ - fixedCols_);
    syncingScrollBars_ = false;
}

void StringGrid::scrollContentsBy(int, int) {
    // The scroll bars count whole rows and columns; the picture is repainted, not shifted.
    if (syncingScrollBars_) return;
    setTopRowInternal(fixedRows_ + verticalScrollBar()->value());
    setLeftColInternal(fixedCols_ + horizontalScrollBar()->value());
}

void StringGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
    placeEditor();
}

void StringGrid::updateCell(int col, int row) {
    const QRect r = CellRect(col, row);
    if (!r.isEmpty()) viewport()->update(r.adjusted(0, 0, GridLineWidth, GridLineWidth));
}

// ---- editor ---------------------------------------------------------------------------

void StringGrid::showEditor(bool selectAll) {
    if (!editorOpen_) openEditor(Cells(curCol_, curRow_), selectAll, false);
}

void StringGrid::hideEditor() { closeEditor(true); }

void StringGrid::openEditor(const QString& text, bool selectAll, bool reportIt) {
    if (!options_.testFlag(Editing) || !hasCells() || editorOpen_) return;
    editorCol_ = curCol_;
    editorRow_ = curRow_;
    editorOpen_ = true;
    editor_->setFont(font());
    editor_->setText(text);  // loaded by the grid: no report
    if (selectAll)
        editor_->selectAll();
    else
        editor_->end(false);
    placeEditor();
    editor_->show();
    editor_->setFocus();
    if (reportIt) report(editorCol_, editorRow_, text);
}

void StringGrid::closeEditor(bool reportIt) {
    if (!editorOpen_) return;
    const int col = editorCol_, row = editorRow_;
    const QString text = editor_->text();
    editorOpen_ = false;
    editorCol_ = editorRow_ = -1;
    // Take the focus back before hiding, or Qt would hand it to the next widget.
    if (editor_->hasFocus() || window()->focusWidget() == editor_) setFocus();
    editor_->hide();
    updateCell(col, row);
    if (reportIt) report(col, row, text);
}

void StringGrid::placeEditor() {
    if (!editorOpen_) return;
    const QRect r = CellRect(editorCol_, editorRow_);
    // Out of view the editor keeps the focus and goes on taking what is typed.
    editor_->setGeometry(r.isEmpty() ? QRect(-10000, -10000, ColWidths(editorCol_), rowHeight_)
                                     : r);
}

void StringGrid::editorEdited(const QString& text) {
    if (editorOpen_) report(editorCol_, editorRow_, text);
}

void StringGrid::report(int col, int row, const QString& text) {
    if (model_->cell(col, row) != text) setCells(col, row, text);
    if (OnSetEditText) OnSetEditText(col, row, text);
}

// ---- keys -----------------------------------------------------------------------------

bool StringGrid::event(QEvent* e) {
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

bool StringGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched == editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (OnKeyDown) OnKeyDown(k->key(), k->modifiers());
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
    if (OnKeyDown) OnKeyDown(e->key(), e->modifiers());
    if (handleKey(e))
        e->accept();
    else
        e->ignore();
}

bool StringGrid::handleKey(QKeyEvent* e) {
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = e->modifiers().testFlag(Qt::ShiftModifier);
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    switch (e->key()) {
        case Qt::Key_Up:
            if (ctrl)
                scrollRows(-1);
            else
                userMove(curCol_, curRow_ - 1);
            return true;
        case Qt::Key_Down:
            if (ctrl)
                scrollRows(1);
            else
                userMove(curCol_, curRow_ + 1);
            return true;
        case Qt::Key_Left:
            if (ctrl)
                setLeftColInternal(leftCol_ - 1);
            else
                userMove(curCol_ - 1, curRow_);
            return true;
        case Qt::Key_Right:
            if (ctrl)
                setLeftColInternal(std::min(leftCol_ + 1, std::max(maxLeftCol(), leftCol_)));
            else
                userMove(curCol_ + 1, curRow_);
            return true;
        case Qt::Key_PageUp: {
            const int page = pageRows();
            scrollRows(-page);
            userMove(curCol_, std::max(fixedRows_, curRow_ - page));
            return true;
        }
        case Qt::Key_PageDown: {
            const int page = pageRows();
            scrollRows(page);
            userMove(curCol_, std::min(lastRow, curRow_ + page));
            return true;
        }
        case Qt::Key_Home:
            userMove(fixedCols_, ctrl ? fixedRows_ : curRow_);
            return true;
        case Qt::Key_End:
            userMove(lastCol, ctrl ? lastRow : curRow_);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            if (!options_.testFlag(Tabs) || !hasCells()) return false;
            int col = curCol_, row = curRow_;
            if (e->key() == Qt::Key_Backtab || shift) {
                if (--col < fixedCols_) {
                    col = lastCol;
                    if (--row < fixedRows_) row = lastRow;
                }
            } else if (++col > lastCol) {
                col = fixedCols_;
                if (++row > lastRow) row = fixedRows_;
            }
            userMove(col, row);
            return true;
        }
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

int StringGrid::borderColumnAt(const QPoint& pos) const {
    if (pos.y() >= fixedHeight()) return -1;
    for (int c = leftCol_; c < ColCount(); ++c) {
        const int x = colLeft(c);
        if (x < 0) break;
        const int right = x + ColWidths(c);
        if (std::abs(pos.x() - right) <= BorderGrip) return c;
    }
    return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    setFocus();
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton) {
        closeEditor(true);  // any press outside the editor ends editing
        return;
    }
    int col = -1, row = -1;
    const bool onCell = MouseToCell(pos, col, row);
    if (onCell && row < fixedRows_) {
        closeEditor(true);
        const int border = options_.testFlag(ColSizing) ? borderColumnAt(pos) : -1;
        if (border >= 0) {
            drag_ = Drag::Sizing;
            dragCol_ = border;
            dragStartX_ = pos.x();
            dragStartWidth_ = ColWidths(border);
        } else if (options_.testFlag(ColMoving) && col >= fixedCols_) {
            drag_ = Drag::PendingMove;
            dragCol_ = dropCol_ = col;
            dragStartX_ = pos.x();
        }
        return;
    }
    if (!onCell || col < fixedCols_) {
        closeEditor(true);
        return;
    }
    if (col == curCol_ && row == curRow_) {
        if (!editorOpen_) openEditor(Cells(col, row), true, false);
        return;
    }
    userMove(col, row);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void StringGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    switch (drag_) {
        case Drag::Sizing:
            setColWidths(dragCol_, dragStartWidth_ + pos.x() - dragStartX_);
            return;
        case Drag::PendingMove:
            if (std::abs(pos.x() - dragStartX_) < QApplication::startDragDistance()) return;
            drag_ = Drag::Moving;
            [[fallthrough]];
        case Drag::Moving: {
            int target = fixedCols_;
            if (pos.x() >= fixedWidth()) {
                for (int c = leftCol_; c < ColCount(); ++c) {
                    const int x = colLeft(c);
                    if (x < 0) break;
                    target = c;
                    if (pos.x() < x + ColWidths(c) + GridLineWidth) break;
                }
            }
            if (target != dropCol_) {
                dropCol_ = target;
                viewport()->update();
            }
            return;
        }
        case Drag::None:
            break;
    }
    const bool onBorder = options_.testFlag(ColSizing) && borderColumnAt(pos) >= 0;
    if (onBorder)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void StringGrid::mouseReleaseEvent(QMouseEvent*) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag != Drag::Moving || dropCol_ == dragCol_ || dropCol_ < fixedCols_) {
        viewport()->update();
        return;
    }
    const int from = dragCol_, to = dropCol_;
    const int width = colWidths_[static_cast<size_t>(from)];
    colWidths_.erase(colWidths_.begin() + from);
    colWidths_.insert(colWidths_.begin() + to, width);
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
    popupMenu_->popup(e->reason() == QContextMenuEvent::Mouse ? e->globalPos()
                                                              : mapToGlobal(QPoint(0, 0)));
}

void StringGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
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
    QPainter p(viewport());
    const QRect area = e->rect();
    p.fillRect(area, palette().color(QPalette::Base));
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int rows = RowCount();
    const int cols = ColCount();

    // Only the rows and columns in view: the fixed ones, then from TopRow / LeftCol on.
    std::vector<std::pair<int, int>> visibleRows;  // row, y
    for (int r = 0, y = 0; r < rows && y < height;) {
        visibleRows.emplace_back(r, y);
        y += rowPitch();
        r = (r + 1 == fixedRows_) ? std::max(topRow_, fixedRows_) : r + 1;
    }
    std::vector<std::pair<int, int>> visibleCols;  // col, x
    for (int c = 0, x = 0; c < cols && x < width;) {
        visibleCols.emplace_back(c, x);
        x += ColWidths(c) + GridLineWidth;
        c = (c + 1 == fixedCols_) ? std::max(leftCol_, fixedCols_) : c + 1;
    }
    if (fixedRows_ == 0 && !visibleRows.empty()) {
        visibleRows.clear();
        for (int r = topRow_, y = 0; r < rows && y < height; ++r, y += rowPitch())
            visibleRows.emplace_back(r, y);
    }
    if (fixedCols_ == 0 && !visibleCols.empty()) {
        visibleCols.clear();
        for (int c = leftCol_, x = 0; c < cols && x < width; ++c) {
            visibleCols.emplace_back(c, x);
            x += ColWidths(c) + GridLineWidth;
        }
    }

    const QColor fixedLine = palette().color(QPalette::Dark);
    const QColor line = palette().color(QPalette::Mid);
    for (const auto& [row, y] : visibleRows) {
        for (const auto& [col, x] : visibleCols) {
            const QRect rect(x, y, ColWidths(col), rowHeight_);
            if (!rect.adjusted(0, 0, GridLineWidth, GridLineWidth).intersects(area)) continue;
            paintCell(p, col, row, rect);
            const QColor& lc = (col < fixedCols_ || row < fixedRows_) ? fixedLine : line;
            p.fillRect(QRect(rect.right() + 1, y, GridLineWidth, rowHeight_ + GridLineWidth), lc);
            p.fillRect(QRect(x, rect.bottom() + 1, rect.width() + GridLineWidth, GridLineWidth),
                       lc);
        }
    }

    if (drag_ == Drag::Moving && dropCol_ >= 0) {
        const int x = colLeft(dropCol_);
        if (x >= 0) p.fillRect(QRect(x - 1, 0, 3, height), palette().color(QPalette::Text));
    }
}

void StringGrid::paintCell(QPainter& p, int col, int row, const QRect& rect) {
    // The editor covers its cell; the cell is not painted under it.
    if (editorOpen_ && col == editorCol_ && row == editorRow_) return;
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    const bool current = col == curCol_ && row == curRow_;
    const GridRect sel = Selection();
    const bool inSelection =
        col >= sel.left && col <= sel.right && row >= sel.top && row <= sel.bottom;
    const bool focused = hasFocusLook();
    const bool highlighted = inSelection && !(current && focused);
    const QPalette& pal = palette();
    const QColor base = highlighted ? pal.color(QPalette::Highlight)
                        : fixed     ? pal.color(QPalette::Button)
                                    : pal.color(QPalette::Base);
    const QColor ink = highlighted ? pal.color(QPalette::HighlightedText)
                       : fixed     ? pal.color(QPalette::ButtonText)
                                   : pal.color(QPalette::Text);

    p.fillRect(rect, base);
    p.setFont(font());
    p.setPen(ink);
    p.setBrush(base);
    const QString text = model_->cell(col, row);
    if (!text.isEmpty())
        p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);

    if (OnDrawCell) {
        p.save();
        p.setBackground(base);
        OnDrawCell(col, row, rect, p);
        p.restore();
    }

    if (fixed) {  // raised edge
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
    }
    if (current && focused) {  // dotted focus rectangle
        QPen pen(pal.color(QPalette::Text));
        pen.setDashPattern({1.0, 1.0});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}
