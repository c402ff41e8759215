// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/StringGridAccessible.h"

#include <QLineEdit>
#include <QStringList>

#include <QWidget>
#include <algorithm>
#include <limits>
#include <optional>

#include "toolkit/StringGrid.h"

namespace toolkit {

namespace {

// One cell of a grid, by position: a header cell in the fixed rows and columns, a table cell
// elsewhere. While the editor is open on it, the editor is its only child.
class GridCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Takes the grid's own column and row, fixed ones counted, and reads nothing from the grid
    // yet. StringGridAccessible::cell is the one place that builds these, after checking the
    // bounds.
    GridCellAccessible(StringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    // The counts can shrink after the cell was handed out. With RowCount down from 10 to 5, a cell
    // of row 7 turns invalid, and the methods that read the grid's contents check this first.
    bool isValid() const override {
        return grid_ && col_ < grid_->ColCount() && row_ < grid_->RowCount();
    }
    // A cell has no QObject behind it, so Qt cannot find or drop its interface through an object's
    // lifetime. That is why StringGridAccessible keeps the ids and deletes the interfaces itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    // Qt hands back the interface it already holds for the grid, so indexOfChild can compare this
    // pointer with its own this.
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && editing()
                   ? QAccessible::queryAccessibleInterface(grid_->InplaceEditor())
                   : nullptr;
    }
    int childCount() const override { return editing() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return editing() && child && child->object() == grid_->InplaceEditor() ? 0 : -1;
    }
    // x and y are screen coordinates, as is the editor's rect. With the editor closed, child(0) is
    // null and so is the answer.
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* editor = child(0);
        return editor && editor->rect().contains(x, y) ? editor : nullptr;
    }

    // Name and Value give the same text, which is why announceCellText sends an event for each. A
    // header cell gets no description, since the description is built from the headers.
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
            case QAccessible::Value:
                return grid_->Cells(col_, row_);
            case QAccessible::Description:
                return fixed() ? QString() : CellDescription(*grid_, col_, row_);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->CellRect(col_, row_);
        // A cell with an empty CellRect reports an empty rectangle, and state() marks that same
        // cell offscreen.
        if (r.isEmpty()) return {};
        // CellRect is in viewport coordinates, so the viewport maps it to the screen; mapping
        // through the grid itself would be off by any frame or margin around the viewport.
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (!grid_) return QAccessible::Cell;
        // Rows are tested before columns, so a corner cell, fixed both ways, is a column header.
        if (row_ < grid_->FixedRows()) return QAccessible::ColumnHeader;
        if (col_ < grid_->FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (grid_->CellRect(col_, row_).isEmpty()) s.offscreen = true;
        if (fixed()) {
            s.readOnly = true;
            // Header cells stop here: they never report being focusable, selectable, selected or
            // active.
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = isSelected();
        // The current cell stays active while the keyboard is elsewhere, but is focused only while
        // the grid itself has the focus. With the editor holding the keyboard, the editor is the
        // focused one.
        const bool current = grid_->Col() == col_ && grid_->Row() == row_;
        s.focused = current && grid_->hasFocus();
        s.active = current;
        if (grid_->options().testFlag(StringGrid::Editing))
            s.editable = true;
        else
            s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Header cells do not offer the table cell interface, so clients reaching a cell through
        // it get no negative columnIndex or rowIndex. A cell whose grid is gone counts as fixed
        // and gives null too.
        if (type == QAccessible::TableCellInterface && !fixed())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return grid_ && !fixed() && grid_->Selection().contains(col_, row_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QList<QAccessibleInterface*> headers;
        if (!isValid()) return headers;
        // The headers come from the table's own cell(), so they are the same interfaces a client
        // meets when walking the children.
        for (int r = 0; r < grid_->FixedRows(); ++r) headers << gridTable()->cell(col_, r);
        return headers;
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        QList<QAccessibleInterface*> headers;
        if (!isValid()) return headers;
        for (int c = 0; c < grid_->FixedCols(); ++c) headers << gridTable()->cell(c, row_);
        return headers;
    }
    // Turns the grid's numbering into the table's: with one fixed column, grid column 3 is table
    // column 2.
    int columnIndex() const override { return grid_ ? col_ - grid_->FixedCols() : -1; }
    int rowIndex() const override { return grid_ ? row_ - grid_->FixedRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int col() const { return col_; }
    int row() const { return row_; }

private:
    // A cell of a grid that is gone counts as fixed: nothing to focus, select or edit.
    bool fixed() const { return !grid_ || col_ < grid_->FixedCols() || row_ < grid_->FixedRows(); }
    bool editing() const {
        return grid_ && grid_->EditorMode() && grid_->EditorCol() == col_ &&
               grid_->EditorRow() == row_;
    }
    // The cast holds because factory() makes a StringGridAccessible for a StringGrid. Call it only
    // after isValid(), since parent() is null once the grid is gone.
    StringGridAccessible* gridTable() const { return static_cast<StringGridAccessible*>(parent()); }

    // Becomes null by itself when the grid is destroyed, so a cell that outlives its grid answers
    // with null or empty values instead of reading freed memory.
    QPointer<StringGrid> grid_;
    int col_;
    int row_;
};

// The texts of a column's fixed rows, or of a row's fixed columns, the empty ones left out.
QStringList ColumnHeaderTexts(const StringGrid& grid, int col) {
    QStringList texts;
    for (int r = 0; r < grid.FixedRows(); ++r) texts << grid.Cells(col, r);
    // An empty text would leave a stray separator once joined: "Name" and "" would read "Name, ".
    texts.removeAll(QString());
    return texts;
}
QStringList RowHeaderTexts(const StringGrid& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.FixedCols(); ++c) texts << grid.Cells(c, row);
    texts.removeAll(QString());
    return texts;
}
}  // namespace

QString CellHeaders(const StringGrid& grid, int col, int row) {
    return (ColumnHeaderTexts(grid, col) + RowHeaderTexts(grid, row)).join(QStringLiteral(", "));
}

QString CellDescription(const StringGrid& grid, int col, int row) {
    QString text = CellHeaders(grid, col, row);
    // What the cell's tooltip says of it, in the same words.
    const QString note = grid.model() ? grid.model()->cellNote(col, row) : QString();
    if (!note.isEmpty())
        text = JoinSentences(text, QString(note).replace(u'\n', QStringLiteral("; ")));
    return text;
}

QString JoinSentences(const QString& first, const QString& second) {
    // Only the last character counts: "Total:" and "sum" give "Total: sum", while "Total" and
    // "sum" give "Total. sum".
    const bool ended = !first.isEmpty() && QStringView(u".!?:\u2026").contains(first.back());
    return first + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + second;
}

void InstallGridAccessibility() {
    // The initializer of a local static runs on the first call only, so later grids can call this
    // freely without adding the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&StringGridAccessible::factory);
        return true;
    }();
    Q_UNUSED(installed);
}

StringGridAccessible::StringGridAccessible(StringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

// The registered cells belong to Qt's cache, not to the hash, so clearing the hash alone would
// leave them registered with no one to delete them.
StringGridAccessible::~StringGridAccessible() { dropCells(); }

QAccessibleInterface* StringGridAccessible::factory(const QString& className, QObject* object) {
    // Qt tries the factories with an object's class name and then with those of its base classes,
    // so a subclass of StringGrid arrives here under this name too. Null lets Qt go on looking.
    if (className == QLatin1String(StringGrid::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new StringGridAccessible(static_cast<StringGrid*>(object));
    return nullptr;
}

StringGrid* StringGridAccessible::grid() const { return static_cast<StringGrid*>(widget()); }

// Deletes the interfaces through their ids, so pointers obtained from cell() earlier are dead
// afterwards. A later cell() builds new ones.
void StringGridAccessible::dropCells() {
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

// Cells are made on first request and then reused, so until dropCells() a position keeps one
// interface and one id. The const method fills the cache, hence the mutable hash.
QAccessibleInterface* StringGridAccessible::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= grid()->ColCount() || row >= grid()->RowCount())
        return nullptr;
    const QPair<int, int> key(col, row);
    const auto found = cells_.constFind(key);
    if (found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* iface = new GridCellAccessible(grid(), col, row);
    // Registering hands the ownership to Qt and yields the id that dropCells() needs to delete the
    // interface.
    cells_.insert(key, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

QAccessibleInterface* StringGridAccessible::child(int index) const {
    const int cols = grid()->ColCount();
    // Testing cols first keeps the division below from dividing by zero.
    if (index < 0 || cols <= 0 || index >= childCount()) return nullptr;
    // Children run row by row: with 5 columns, index 12 is column 12 % 5 = 2 and row 12 / 5 = 2.
    // indexOfChild and the announcements use the inverse, 2 * 5 + 2 = 12, and must change together
    // with this.
    return cell(index % cols, index / cols);
}

int StringGridAccessible::childCount() const {
    // Multiplied in 64 bits, because 100000 columns by 100000 rows overflow an int. The count is
    // then capped at the largest int, and cells past that have no child index.
    const qint64 count = qint64(grid()->ColCount()) * grid()->RowCount();
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* asCell = dynamic_cast<const GridCellAccessible*>(child);
    // Rejects the open editor, which is a child of its cell and not of the table, as well as cells
    // of another grid and cells the grid no longer has.
    if (!asCell || !asCell->isValid() || asCell->parent() != this) return -1;
    return asCell->row() * grid()->ColCount() + asCell->col();
}

QAccessibleInterface* StringGridAccessible::childAt(int x, int y) const {
    const QPoint local = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const std::optional<GridCell> at = grid()->gridGeometry().cellAt(local);
    return at ? cell(at->col, at->row) : nullptr;
}

QAccessibleInterface* StringGridAccessible::focusChild() const {
    StringGrid* g = grid();
    // The editor is asked first, because while it has the keyboard the grid's own hasFocus() is
    // false and the next check would return null.
    if (g->EditorMode() && g->InplaceEditor()->hasFocus())
        return QAccessible::queryAccessibleInterface(g->InplaceEditor());
    if (!g->hasFocus() || !g->gridGeometry().hasCells()) return nullptr;
    return cell(g->Col(), g->Row());
}

void* StringGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* StringGridAccessible::cellAt(int row, int column) const {
    // Checked in table numbers before shifting: row -1 with one fixed row would otherwise land on
    // a header cell.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    // The table interface passes row first, cell() takes column first. With one fixed row and
    // column, table row 0, column 2 is cell(3, 1).
    return cell(column + grid()->FixedCols(), row + grid()->FixedRows());
}

int StringGridAccessible::columnCount() const {
    // Never negative, even when the fixed columns are as many as the grid has or more.
    return std::max(0, grid()->ColCount() - grid()->FixedCols());
}

int StringGridAccessible::rowCount() const {
    return std::max(0, grid()->RowCount() - grid()->FixedRows());
}

QString StringGridAccessible::columnDescription(int column) const {
    return ColumnHeaderTexts(*grid(), column + grid()->FixedCols()).join(QStringLiteral(", "));
}

QString StringGridAccessible::rowDescription(int row) const {
    return RowHeaderTexts(*grid(), row + grid()->FixedRows()).join(QStringLiteral(", "));
}

QList<QAccessibleInterface*> StringGridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> selected;
    const GridRect s = grid()->Selection();
    // The selection is in grid numbers and is clipped so that header cells are left out.
    for (int r = std::max(s.top, grid()->FixedRows()); r <= s.bottom; ++r)
        for (int c = std::max(s.left, grid()->FixedCols()); c <= s.right; ++c)
            if (QAccessibleInterface* i = cell(c, r)) selected << i;
    return selected;
}

// Counting goes through selectedCells(), so it also creates the interface of each selected cell
// not yet handed out.
int StringGridAccessible::selectedCellCount() const { return int(selectedCells().size()); }

QList<int> StringGridAccessible::selectedColumns() const {
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c)) columns << c;
    return columns;
}

QList<int> StringGridAccessible::selectedRows() const {
    QList<int> rows;
    const GridRect s = grid()->Selection();
    // Walks only the rows the selection spans, not the whole grid: with 2 fixed rows, a selection
    // of grid rows 4 to 6 checks table rows 2 to 4.
    for (int r = std::max(0, s.top - grid()->FixedRows()); r <= s.bottom - grid()->FixedRows(); ++r)
        if (isRowSelected(r)) rows << r;
    return rows;
}

bool StringGridAccessible::isColumnSelected(int column) const {
    const GridRect s = grid()->Selection();
    const int col = column + grid()->FixedCols();
    // A column is selected when the selection covers it from the first non-fixed row to the last
    // row: with 1 fixed row of 10, top is at most 1 and bottom at least 9. Without the rowCount()
    // test, a grid of header rows alone could pass.
    return rowCount() > 0 && s.left <= col && col <= s.right && s.top <= grid()->FixedRows() &&
           s.bottom >= grid()->RowCount() - 1;
}

bool StringGridAccessible::isRowSelected(int row) const {
    const GridRect s = grid()->Selection();
    const int r = row + grid()->FixedRows();
    // The same test turned sideways: the selection must span the first non-fixed column to the
    // last one, and there must be such a column.
    return columnCount() > 0 && s.top <= r && r <= s.bottom && s.left <= grid()->FixedCols() &&
           s.right >= grid()->ColCount() - 1;
}

void StringGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { dropCells(); }

void StringGridAccessible::announceCurrentCell(StringGrid& grid) {
    if (!QAccessible::isActive() || !grid.hasFocus() || !grid.gridGeometry().hasCells()) return;
    QAccessibleEvent focus(&grid, QAccessible::Focus);
    // The event names the grid plus a child index, which Qt resolves through child(), so the index
    // has to count the fixed cells as well.
    focus.setChild(grid.Row() * grid.ColCount() + grid.Col());
    QAccessible::updateAccessibility(&focus);
}

void StringGridAccessible::announceCellText(StringGrid& grid, int col, int row) {
    if (!QAccessible::isActive() || col >= grid.ColCount() || row >= grid.RowCount()) return;
    QAccessibleEvent name(&grid, QAccessible::NameChanged);
    name.setChild(row * grid.ColCount() + col);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(&grid, grid.Cells(col, row));
    // Each event carries its own child index; without it this one would report a new value for the
    // grid as a whole.
    value.setChild(row * grid.ColCount() + col);
    QAccessible::updateAccessibility(&value);
}

void StringGridAccessible::announceReset(StringGrid& grid) {
    if (!QAccessible::isActive()) return;
    // Qt hands it to modelChange, which lets go of the cells handed out so far.
    QAccessibleTableModelChangeEvent reset(&grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

}  // namespace toolkit
