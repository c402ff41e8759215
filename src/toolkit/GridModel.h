// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <exception>

#include <functional>
#include <map>
#include <vector>

namespace toolkit {

// The cells a StringGrid shows. The grid asks only for the cells it paints or is told to
// read, so a model may hold millions of rows and produce their texts on demand.
// Columns and rows are counted from 0 over the whole table, fixed ones included. Counts are
// spelled like the grid's own ColCount and RowCount, as everywhere in the toolkit except in
// the overrides of Qt's interfaces (columnCount of the accessible table).
// What became of a cell's new text: a model may refuse it (and say why) or fail.
struct CellWriteResult {
    bool written = true;
    QString refusal;             // why not written, for the user; may be empty
    std::exception_ptr failure;  // an error met on the way, for OnSetEditText to raise
};

class GridModel {
public:
    virtual ~GridModel() = default;

    virtual int rowCount() const = 0;
    virtual int colCount() const = 0;
    // A cell never written, or outside the table, reads as empty text.
    virtual QString cell(int col, int row) const = 0;
    // Also the editor's text at each of its reports, changed or not.
    virtual CellWriteResult setCell(int col, int row, const QString& text) = 0;
    // The editor's closing report when it closes with the text it opened with and reported
    // nothing in between: by default a report as any other.
    virtual CellWriteResult keepCell(int col, int row, const QString& text) {
        return setCell(col, row, text);
    }
    // Raising a count appends empty rows or columns; lowering it drops the last ones.
    virtual void setRowCount(int rows) = 0;
    virtual void setColCount(int cols) = 0;
    // Moves column `from` with all its cells to index `to`; the columns between shift by one.
    virtual void moveColumn(int from, int to) = 0;
    // What the grid shows when the mouse rests on column col's header: nothing by default.
    virtual QString headerToolTip(int /*col*/) const { return {}; }
    // Why a cell of the body deserves a look, for its tooltip and its accessible description:
    // nothing by default.
    virtual QString cellNote(int /*col*/, int /*row*/) const { return {}; }

    // Views hear here about changes. (col, row) names one cell whose text changed, and
    // lastCol (at least col) how far along its row cells show something that follows it (a
    // mark comparing them), to be repainted with it in one go; (-1, -1) means the counts or
    // many cells changed. Returns an id for removeChangeHandler.
    using ChangeHandler = std::function<void(int col, int row, int lastCol)>;
    int addChangeHandler(ChangeHandler handler);
    void removeChangeHandler(int id);

protected:
    // Implementations call this after every change they make; a lastCol below col is col.
    void changed(int col = -1, int row = -1, int lastCol = -1) const;

private:
    std::map<int, ChangeHandler> handlers_;
    int nextHandlerId_ = 1;
};

// A plain in-memory table of texts: the grid's default model. Rows keep only the cells that
// were written, so a million empty rows cost one small record each.
class StringGridData final : public GridModel {
public:
    StringGridData(int cols = 5, int rows = 5);

    int rowCount() const override;
    int colCount() const override;
    QString cell(int col, int row) const override;
    CellWriteResult setCell(int col, int row, const QString& text) override;
    void setRowCount(int rows) override;
    void setColCount(int cols) override;
    void moveColumn(int from, int to) override;

private:
    int cols_;
    // rows_[r] holds the cells of row r up to its last written column.
    std::vector<std::vector<QString>> rows_;
};

}  // namespace toolkit
