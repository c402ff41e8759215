// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>

namespace toolkit {

class StringGrid;

// What assistive technology sees of a StringGrid: a table whose children are its cells, row by
// row, fixed ones included. The fixed rows are the column headers and the fixed columns the
// row headers; the table's own rows and columns are the others, so its cell (0, 0) is the
// grid's first non-fixed cell. The current cell is the focused child, or the open editor when
// it has the keyboard.
class StringGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit StringGridAccessible(StringGrid* grid);
    ~StringGridAccessible() override;

    // Qt asks this for every StringGrid once accessibility is on.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    // QAccessibleInterface: the cells as children.
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface, in the table's rows and columns.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // The user selects no ranges: these change nothing.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Any change of the counts or the columns drops the cells handed out so far.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The interface of a grid cell, by the grid's own column and row; null outside the grid.
    QAccessibleInterface* cell(int col, int row) const;

    // What the grid tells assistive technology, when any listens: the focus is on the current
    // cell; a cell's text (its name and its value) changed; the counts or columns changed.
    static void announceCurrentCell(StringGrid& grid);
    static void announceCellText(StringGrid& grid, int col, int row);
    static void announceReset(StringGrid& grid);

private:
    StringGrid* grid() const;
    void dropCells();

    // The cells handed out so far, by (column, row).
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

// Makes Qt ask StringGridAccessible for every StringGrid; once per program, from any grid.
void InstallGridAccessibility();
// The names a cell goes by: its column's header texts, then its row's, joined with ", ".
QString CellHeaders(const StringGrid& grid, int col, int row);
// A body cell's accessible description: its headers, then the model's note of the cell.
QString CellDescription(const StringGrid& grid, int col, int row);
// Two parts read aloud one after the other: ". " between them, or a space only when the first
// already ends a sentence (". ! ? : …"), so that no stop is read twice.
QString JoinSentences(const QString& first, const QString& second);

}  // namespace toolkit
