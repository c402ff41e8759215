// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include "toolkit/ColumnDrag.h"
#include "toolkit/GridGeometry.h"
#include "toolkit/GridModel.h"

#include <QAbstractScrollArea>
#include <QFlags>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLineEdit;
class QMenu;
class QPainter;

namespace toolkit {

// A table of texts with fixed header rows and columns, a current cell that the owner may
// refuse to let move, and an in-place line editor. It paints only the cells in view and
// reads their texts from a GridModel, so its cost does not grow with the number of rows.
//
// Rules the owner can rely on:
// - The current cell is never a fixed cell. Every user move of it (click, arrow keys, Tab,
//   Shift+Tab, Home, End, Page Up, Page Down, Ctrl+Home, Ctrl+End, each wheel step of 120)
//   first raises OnSelectCell; when that answers false nothing moves and the grid does not
//   look for another cell. Page Up/Down scroll by a page even when refused; Ctrl+Up/Down
//   (and Ctrl+Left/Right) only scroll by one row (column).
// - Program calls (setTopRow, setSelection, setCells, ...) never raise OnSelectCell.
// - The editor is bound to the cell it was opened on. It reports its whole text through
//   OnSetEditText after every user change and once more when it closes, changed or not;
//   before each report the grid hands the text to the model's setCell, so the cell holds it
//   (unless the model refused it); a closing report of the text it opened with, after no
//   report, goes to the model's keepCell instead. It closes on Enter, on a press anywhere in the
//   grid outside it, when the current cell moves (the report then comes after OnSelectCell
//   for the new cell), and when the program sets the selection or current cell: the final
//   report still names the cell it was opened on. In the editor Left, Right, Home and End
//   (with or without Ctrl) move the caret; Up, Down, Page Up/Down, Tab and Enter go to the
//   grid; Esc does nothing.
// - A column dragged to another place takes its cells and width along; the current cell
//   keeps its place (column index), and columnMoved tells the owner.
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum Option {
        ColSizing = 0x1,      // drag a non-fixed column's right border in the fixed rows
        ColMoving = 0x2,      // drag a non-fixed header cell among the non-fixed columns
        Editing = 0x4,        // the in-place editor
        Tabs = 0x8,           // Tab and Shift+Tab move the current cell
        ThumbTracking = 0x10  // scroll while the scroll box is dragged
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // The cells. The grid does not own a model set here; nullptr returns to its own
    // in-memory StringGridData.
    void setModel(GridModel* model);
    GridModel* model() const { return model_; }

    int ColCount() const;
    void setColCount(int cols);
    int RowCount() const;
    void setRowCount(int rows);
    int FixedCols() const { return geometry_.fixedCols(); }
    void setFixedCols(int cols);
    int FixedRows() const { return geometry_.fixedRows(); }
    void setFixedRows(int rows);

    int DefaultColWidth() const { return geometry_.defaultColWidth(); }
    // Sets every column to this width.
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return geometry_.rowHeight(); }
    void setDefaultRowHeight(int height);
    int ColWidths(int col) const { return geometry_.colWidth(col); }
    void setColWidths(int col, int width);
    static constexpr int GridLineWidth = GridGeometry::LineWidth;

    Options options() const { return options_; }
    void setOptions(Options options);

    // Texts. Writing a cell repaints it; an unwritten cell reads as empty.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    // The row's cells in column order.
    QStringList Rows(int row) const;

    // The current cell.
    int Col() const { return curCol_; }
    int Row() const { return curRow_; }
    // Moves the current cell without OnSelectCell and without scrolling; collapses the
    // selection onto it.
    void setCurrentCell(int col, int row);

    // Anchor at (left, top), current cell at (right, bottom); no OnSelectCell, no scrolling.
    GridRect Selection() const;
    void setSelection(const GridRect& range);

    // The topmost non-fixed row shown. Any row may be set, the last one included (leaving
    // empty space below it); only the vertical position changes.
    int TopRow() const { return geometry_.topRow(); }
    void setTopRow(int row);
    // The leftmost non-fixed column shown.
    int LeftCol() const { return geometry_.leftCol(); }
    void setLeftCol(int col);
    // Non-fixed rows (columns) shown whole below (right of) the fixed ones.
    int VisibleRowCount() const { return gridGeometry().visibleRowCount(); }
    int VisibleColCount() const { return gridGeometry().visibleColCount(); }
    // The cell's rectangle in viewport coordinates, inside its grid lines; empty when the
    // cell is not in view.
    QRect CellRect(int col, int row) const { return gridGeometry().cellRect(col, row); }
    // Where the cells stand in the viewport, at the viewport's present size.
    const GridGeometry& gridGeometry() const;

    // What the mouse resting on a cell shows, as plain text: the model's note of the cell, and
    // the cell's whole text when it is wider than its column; for a header cell the model's
    // header tooltip.
    QString CellToolTip(int col, int row) const;

    // The in-place editor.
    bool EditorMode() const { return editorOpen_; }
    int EditorCol() const { return editorCol_; }
    int EditorRow() const { return editorRow_; }
    // The editor widget itself, e.g. to give it a validator. Open or close it only through
    // showEditor/hideEditor.
    QLineEdit* InplaceEditor() const { return editor_; }
    // Opens the editor on the current cell with the cell's text (no report).
    void showEditor(bool selectAll = true);
    // Closes the editor with its final report.
    void hideEditor();

    // The context menu: right click opens it at the mouse, the menu key at the grid's
    // top-left corner (top-right when the grid is mirrored). Not owned.
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* popupMenu() const { return popupMenu_; }

    // Raised before the current cell moves at the user's request; canSelect arrives true.
    std::function<void(int aCol, int aRow, bool& canSelect)> OnSelectCell;
    // The editor's whole text for the cell it edits, and what the model made of it.
    std::function<void(int aCol, int aRow, const QString& value, const CellWriteResult& result)>
        OnSetEditText;
    // Paints over a cell after the grid's fill and text, before its focus rectangle and the
    // edges of fixed cells. The painter is not clipped to the cell; its state is restored
    // afterwards. Not called for the editor's cell while the editor is open.
    std::function<void(int aCol, int aRow, const QRect& rect, QPainter& canvas)> OnDrawCell;
    // The ranges (start, length) of the editor's text to underline as misspelt, asked for
    // the cell the editor edits each time its text changes; red wavy underlines, shown but
    // never part of the text.
    std::function<std::vector<std::pair<int, int>>(int aCol, int aRow, const QString& text)>
        OnMisspeltRanges;
    // Asks OnMisspeltRanges again for the open editor (what it knows has changed).
    void UnderlineEditorText();
    // The ranges underlined in the open editor.
    const std::vector<std::pair<int, int>>& EditorUnderlines() const { return underlines_; }
    // Every key pressed in the grid or its editor, before they treat it (they still do).
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // Asked first about every key pressed in the grid or its editor: true when the owner took
    // the key for itself, which then goes nowhere else (not to OnKeyDown either).
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnShortcut;

signals:
    // A column and its cells were dragged from index `from` to index `to`.
    void columnMoved(int from, int to);
    // The current cell moved (by the user or the program).
    void currentCellChanged();

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void attachModel(GridModel* model);
    void modelChanged(int col, int row, int lastCol = -1);
    void clampState();

    bool userMove(int col, int row);  // asks OnSelectCell, then moves
    void moveCurrent(int col, int row);
    bool handleKey(QKeyEvent* e);
    void pressOnGrid(QMouseEvent* e);
    bool editorPress(QEvent* e);
    void openEditor(const QString& text, bool selectAll, bool report);
    void closeEditor(bool report);
    void placeEditor();
    void editorEdited(const QString& text);
    // unchanged: the closing report of an editor that closes with the text it opened with,
    // having reported nothing before (the model's keepCell hears it).
    void report(int col, int row, const QString& text, bool unchanged = false);
    void updateScrollBars();
    // Cells col to lastCol of row (col alone when lastCol is below it).
    void updateCell(int col, int row, int lastCol = -1);
    bool hasFocusLook() const;
    // Where the menu opens from the keyboard.
    QPoint menuCorner() const;

    std::unique_ptr<StringGridData> ownModel_;
    GridModel* model_ = nullptr;
    int modelHandler_ = 0;

    mutable GridGeometry geometry_;
    Options options_ = Options(ColSizing | ColMoving | Editing | Tabs | ThumbTracking);

    int curCol_ = 1;
    int curRow_ = 1;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    bool syncingScrollBars_ = false;
    bool scrollBarsDirty_ = false;

    QLineEdit* editor_ = nullptr;
    std::vector<std::pair<int, int>> underlines_;
    bool editorPreedit_ = false;  // an input method is composing in the editor
    bool underlining_ = false;    // our own event is on its way to the editor
    bool editorOpen_ = false;
    int editorCol_ = -1;
    int editorRow_ = -1;
    // What the editor opened with, and whether it has reported since.
    QString editorOpenText_;
    bool editorReported_ = false;
    Qt::FocusPolicy focusPolicyOutsideEditor_ = Qt::StrongFocus;

    QMenu* popupMenu_ = nullptr;
    int wheelRemainder_ = 0;

    ColumnDrag drag_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StringGrid::Options)

}  // namespace toolkit
