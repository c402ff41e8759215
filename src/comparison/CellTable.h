// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "langfile/TextCodec.h"

namespace comparison {

class UpperCaseSearch;

// The section and key of the entry a row shows, as the reference document spells them.
struct RowEntry {
    std::string_view section;
    std::string_view key;
};

// The comparison table: rows x columns of text, as the grid shows it.
//
// A million rows must fit, so loaded text is never copied: a loaded cell is a view into a
// document's bytes (which outlive the table), decoded with its column's codec when read. Only
// cells written with SetCells hold a QString. Column 0 composes its labels from the row's
// section and key, which also record the entry each row shows.
class CellTable {
public:
    static constexpr std::uint32_t NoSection = UINT32_MAX;
    static constexpr int NoTag = -1;

    CellTable() = default;
    CellTable(int colCount, int rowCount);

    int ColCount() const { return static_cast<int>(columns_.size()); }
    // Added columns are empty; removed columns lose their cells.
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    // Raising appends empty rows at the bottom; lowering drops rows from the bottom.
    void SetRowCount(int count);
    // Appends one empty row and gives its index.
    int AppendRow();
    void ReserveRows(int count);

    // Leading columns that can neither be moved nor be the target of a move.
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count) { fixedCols_ = count < 0 ? 0 : count; }

    // The text of one cell; a cell never written, or outside the table, reads empty.
    QString Cells(int col, int row) const;
    // Stores text in a cell; writes outside the table are ignored and give false.
    bool SetCells(int col, int row, const QString& text);
    // Cheaper than Cells(col, row).isEmpty().
    bool CellIsEmpty(int col, int row) const;
    // The row's cells in column order, each followed by CR LF.
    QString Rows(int row) const;

    // Moves column from to position to; the columns in between shift by one. Fixed columns
    // neither move nor are moved over. Gives false, changing nothing, when the move is refused.
    bool MoveColumn(int from, int to);

    // A number that travels with its column (the comparison keeps the file index there).
    int ColumnTag(int col) const;
    void SetColumnTag(int col, int tag);

    // Loaded text: bytes that must stay valid and unchanged for the table's life.
    void SetColumnCodec(int col, langfile::TextCodec codec);
    langfile::TextCodec ColumnCodec(int col) const;
    void SetLoadedText(int col, int row, std::string_view bytes);

    // A column's loaded bytes, row by row (an edited cell keeps the bytes it was loaded with
    // here). They stay where they are, unchanged, until the table's rows are set again,
    // whatever is edited or moved, so that another thread may read them meanwhile.
    struct LoadedColumn {
        const char* const* data = nullptr;
        const std::uint32_t* size = nullptr;
        std::size_t rows = 0;
        std::string_view operator[](std::size_t row) const { return {data[row], size[row]}; }
    };
    LoadedColumn LoadedCells(int col) const;
    // The rows of a column's cells written with SetCells, in order.
    std::vector<int> EditedRows(int col) const;
    // Whether the cell holds text written with SetCells.
    bool CellIsEdited(int col, int row) const {
        return Inside(col, row) && EditedText(columns_[static_cast<std::size_t>(col)], row);
    }

    // Row labels of column 0, composed from reference bytes: "[" + section + "]" on a section
    // row, section + "." + key on an entry row.
    std::uint32_t AddSectionName(std::string_view name);
    void SetSectionRow(int row, std::uint32_t section);
    void SetEntryRow(int row, std::uint32_t section, std::string_view key);
    // The entry a row shows, kept apart from the label's text; none on other rows.
    std::optional<RowEntry> EntryOfRow(int row) const;

    // The first row from first to RowCount() - 1 whose Rows text, upper-cased, contains the
    // upper-cased text; none for an empty text.
    std::optional<int> FindRow(int first, const QString& text) const;

    // Bytes the table holds on the heap (capacity of its arrays and edited texts).
    std::size_t MemoryBytes() const;

private:
    struct Column {
        langfile::TextCodec codec = langfile::TextCodec::Utf8;
        int tag = NoTag;
        // Loaded text per row: pointer and length apart, to keep a cell at 12 bytes.
        std::vector<const char*> data;
        std::vector<std::uint32_t> size;
        std::unordered_map<std::uint32_t, QString> edited;
        std::vector<bool> isEdited;  // per row: whether edited holds it, to skip the look-up
    };
    const QString* EditedText(const Column& column, int row) const {
        if (!column.isEdited[static_cast<std::size_t>(row)]) return nullptr;
        return &column.edited.find(static_cast<std::uint32_t>(row))->second;
    }

    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < ColCount() && row < rowCount_;
    }
    void ResizeColumn(Column& column) const;
    // The bytes of a loaded cell in up to three parts (a label is composed of three).
    int LoadedParts(int col, int row, std::string_view parts[3]) const;
    QString LoadedText(int col, int row) const;
    bool CellMatches(int col, int row, UpperCaseSearch& search) const;

    std::vector<Column> columns_;
    int rowCount_ = 0;
    int fixedCols_ = 0;
    std::vector<std::string_view> sectionNames_;
    std::vector<std::uint32_t> rowSection_;  // per row, NoSection on rows without a label
};

}  // namespace comparison
