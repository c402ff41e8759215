// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/CellTable.h"

#include <algorithm>

#include "comparison/UpperCaseSearch.h"

using namespace langfile;

namespace comparison {

// Holds a grid whose loaded cells are pointer and length pairs into bytes owned elsewhere, with
// edited texts laid over them per column. Reads look for an edit first and fall back to the loaded
// parts, which are decoded only then. Column 0 is special by position: its loaded bytes are the
// key, and the row's section index turns them into a label. The per-column arrays and the section
// index array must all stay as long as the row count. Section names have to be added before rows
// can refer to them. The search rules cells out by their raw bytes first and decodes just the
// candidates.
CellTable::CellTable(int colCount, int rowCount) {
    SetColCount(colCount);
    SetRowCount(rowCount);
}

// Leaves the cells already there as they are and fills only the new rows. The edited map is not
// touched, so a caller that shrinks the table must prune it first.
void CellTable::ResizeColumn(Column& column) const {
    column.data.resize(static_cast<std::size_t>(rowCount_), nullptr);
    column.size.resize(static_cast<std::size_t>(rowCount_), 0);
    column.isEdited.resize(static_cast<std::size_t>(rowCount_), false);
}

// Columns that stay already have rowCount_ rows, so the resize changes only the added ones. A
// negative count is taken as 0.
void CellTable::SetColCount(int count) {
    columns_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (Column& column : columns_) ResizeColumn(column);
}

void CellTable::SetRowCount(int count) {
    count = std::max(count, 0);
    // Edits of dropped rows must leave the map too: going from 10 rows to 4 erases keys 4 to 9.
    // Otherwise EditedRows and the edit scan in FindRow would still meet rows that are gone, or
    // that came back empty.
    if (count < rowCount_) {
        for (Column& column : columns_)
            std::erase_if(column.edited, [count](const auto& cell) {
                return cell.first >= static_cast<std::uint32_t>(count);
            });
    }
    // Set before the loop, because ResizeColumn takes its length from rowCount_.
    rowCount_ = count;
    for (Column& column : columns_) ResizeColumn(column);
    rowSection_.resize(static_cast<std::size_t>(rowCount_), NoSection);
}

// Grows every array by one so that they stay the same length. The old count is the new row's
// index: with 5 rows it returns 5 and leaves 6. The arrays may move in memory, which ends the use
// of a LoadedColumn taken earlier.
int CellTable::AppendRow() {
    for (Column& column : columns_) {
        column.data.push_back(nullptr);
        column.size.push_back(0);
        column.isEdited.push_back(false);
    }
    rowSection_.push_back(NoSection);
    return rowCount_++;
}

// Sets capacity aside without changing RowCount, so that many AppendRow calls need not reallocate.
// Columns added later do not get this reserve.
void CellTable::ReserveRows(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    for (Column& column : columns_) {
        column.data.reserve(n);
        column.size.reserve(n);
        column.isEdited.reserve(n);
    }
    rowSection_.reserve(n);
}

// Fills parts and returns how many are set; the rest are left as they were. With section "menu",
// key "open" gives "menu", ".", "open", and an empty key gives "[", "menu", "]". Neither col nor
// row is checked here, so callers must pass a cell inside the table.
int CellTable::LoadedParts(int col, int row, std::string_view parts[3]) const {
    const Column& column = columns_[static_cast<std::size_t>(col)];
    const auto r = static_cast<std::size_t>(row);
    const std::string_view own(column.data[r], column.size[r]);
    if (col == 0 && rowSection_[r] != NoSection) {
        const std::string_view section = sectionNames_[rowSection_[r]];
        if (own.empty()) {
            parts[0] = "[";
            parts[1] = section;
            parts[2] = "]";
        } else {
            parts[0] = section;
            parts[1] = ".";
            parts[2] = own;
        }
        return 3;
    }
    parts[0] = own;
    return 1;
}

QString CellTable::LoadedText(int col, int row) const {
    std::string_view parts[3];
    const int count = LoadedParts(col, row, parts);
    const TextCodec codec = columns_[static_cast<std::size_t>(col)].codec;
    if (count == 1) return DecodeText(codec, parts[0]);
    // The parts are decoded one by one, as the search reads them: a section name that ends
    // in the first byte of a wider character shows it as an escape, not joined to the ".".
    QString text;
    for (int i = 0; i < count; ++i) text += DecodeText(codec, parts[i]);
    return text;
}

QString CellTable::Cells(int col, int row) const {
    if (!Inside(col, row)) return {};
    const Column& column = columns_[static_cast<std::size_t>(col)];
    // An edit wins even when its text is empty, so a cleared cell does not show its loaded value
    // again.
    if (const QString* text = EditedText(column, row)) return *text;
    return LoadedText(col, row);
}

bool CellTable::SetCells(int col, int row, const QString& text) {
    if (!Inside(col, row)) return false;
    Column& column = columns_[static_cast<std::size_t>(col)];
    // The map entry and the flag must change together: EditedText dereferences the look-up's
    // result on the strength of the flag alone. The loaded bytes stay in place beneath the edit.
    column.edited.insert_or_assign(static_cast<std::uint32_t>(row), text);
    column.isEdited[static_cast<std::size_t>(row)] = true;
    return true;
}

// The pointers survive MoveColumn, since moving a vector hands over its buffer instead of copying
// it. For column 0 these are the bare keys, without sections. A column outside the table gives a
// view of 0 rows.
CellTable::LoadedColumn CellTable::LoadedCells(int col) const {
    if (col < 0 || col >= ColCount()) return {};
    const Column& column = columns_[static_cast<std::size_t>(col)];
    return {column.data.data(), column.size.data(), static_cast<std::size_t>(rowCount_)};
}

std::vector<int> CellTable::EditedRows(int col) const {
    std::vector<int> rows;
    if (col < 0 || col >= ColCount()) return rows;
    for (const auto& cell : columns_[static_cast<std::size_t>(col)].edited)
        rows.push_back(static_cast<int>(cell.first));
    // The hash map yields its rows in no set order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CellTable::CellIsEmpty(int col, int row) const {
    if (!Inside(col, row)) return true;
    const Column& column = columns_[static_cast<std::size_t>(col)];
    if (const QString* text = EditedText(column, row)) return text->isEmpty();
    // A label row is never empty, though a section row's own size is 0: even an empty section name
    // shows as "[]".
    if (col == 0 && rowSection_[static_cast<std::size_t>(row)] != NoSection) return false;
    return column.size[static_cast<std::size_t>(row)] == 0;
}

QString CellTable::Rows(int row) const {
    QString text;
    if (row < 0 || row >= rowCount_) return text;
    for (int col = 0; col < ColCount(); ++col) {
        text += Cells(col, row);
        text += QLatin1String("\r\n");
    }
    return text;
}

// Whole Column objects rotate, so codec, tag and edits travel along. With A B C D, moving 1 to 3
// gives A C D B, and moving 3 to 1 gives A D B C. Negative positions are refused by the first
// test, as fixedCols_ is never below 0.
bool CellTable::MoveColumn(int from, int to) {
    const int count = ColCount();
    if (from < fixedCols_ || to < fixedCols_ || from >= count || to >= count) return false;
    if (from == to) return true;
    const auto first = columns_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

int CellTable::ColumnTag(int col) const {
    if (col < 0 || col >= ColCount()) return NoTag;
    return columns_[static_cast<std::size_t>(col)].tag;
}

void CellTable::SetColumnTag(int col, int tag) {
    if (col >= 0 && col < ColCount()) columns_[static_cast<std::size_t>(col)].tag = tag;
}

// Affects only how loaded bytes are decoded; edited texts are already QStrings and stay as they
// are.
void CellTable::SetColumnCodec(int col, TextCodec codec) {
    if (col >= 0 && col < ColCount()) columns_[static_cast<std::size_t>(col)].codec = codec;
}

TextCodec CellTable::ColumnCodec(int col) const {
    if (col < 0 || col >= ColCount()) return TextCodec::Utf8;
    return columns_[static_cast<std::size_t>(col)].codec;
}

// Keeps the address, not a copy, and the length in 32 bits. An edit of the cell is dropped, flag
// and map entry together, or it would go on hiding the new text. The row's section is left alone,
// so in column 0 this changes only the key.
void CellTable::SetLoadedText(int col, int row, std::string_view bytes) {
    if (!Inside(col, row)) return;
    Column& column = columns_[static_cast<std::size_t>(col)];
    const auto r = static_cast<std::size_t>(row);
    column.data[r] = bytes.data();
    column.size[r] = static_cast<std::uint32_t>(bytes.size());
    if (column.isEdited[r]) {
        column.edited.erase(static_cast<std::uint32_t>(row));
        column.isEdited[r] = false;
    }
}

// Returns the index that SetSectionRow and SetEntryRow expect. Names are not compared, so adding
// one twice gives two indices.
std::uint32_t CellTable::AddSectionName(std::string_view name) {
    sectionNames_.push_back(name);
    return static_cast<std::uint32_t>(sectionNames_.size() - 1);
}

void CellTable::SetSectionRow(int row, std::uint32_t section) {
    if (!Inside(0, row) || section >= sectionNames_.size()) return;
    // The empty key is what marks a section row for LoadedParts and EntryOfRow, so a key from an
    // earlier use of the row must be cleared.
    SetLoadedText(0, row, {});
    rowSection_[static_cast<std::size_t>(row)] = section;
}

void CellTable::SetEntryRow(int row, std::uint32_t section, std::string_view key) {
    // An entry's key is never empty: an empty key marks a section row.
    if (!Inside(0, row) || section >= sectionNames_.size() || key.empty()) return;
    SetLoadedText(0, row, key);
    rowSection_[static_cast<std::size_t>(row)] = section;
}

// Reads the loaded key and section index, not the shown label, so an edit in column 0 does not
// change the entry. A size of 0 means a section row, which has no entry.
std::optional<RowEntry> CellTable::EntryOfRow(int row) const {
    if (!Inside(0, row)) return std::nullopt;
    const auto r = static_cast<std::size_t>(row);
    if (rowSection_[r] == NoSection || columns_[0].size[r] == 0) return std::nullopt;
    return RowEntry{sectionNames_[rowSection_[r]],
                    std::string_view(columns_[0].data[r], columns_[0].size[r])};
}

// The exact test behind the quick one: it judges the edit if there is one, otherwise the loaded
// parts in the column's codec. It does no bounds check; FindRow passes only cells inside the
// table.
bool CellTable::CellMatches(int col, int row, UpperCaseSearch& search) const {
    const Column& column = columns_[static_cast<std::size_t>(col)];
    if (const QString* text = EditedText(column, row)) return search.Matches(*text);
    std::string_view parts[3];
    const int count = LoadedParts(col, row, parts);
    return search.Matches(column.codec, parts, count);
}

std::optional<int> CellTable::FindRow(int first, const QString& text) const {
    if (text.isEmpty()) return std::nullopt;
    first = std::max(first, 0);
    UpperCaseSearch search(text);
    // Most cells fail the quick byte test, so it runs first and alone, without decoding and
    // without composing labels: a label's parts are tested one by one, each section name
    // once, and the bytes at their joints together, as a key may span a joint.
    std::vector<char> sectionMay(sectionNames_.size());
    for (std::size_t s = 0; s < sectionNames_.size(); ++s)
        sectionMay[s] = search.MayMatch(sectionNames_[s]);
    const auto cellMay = [&](const Column& column, bool label, std::size_t r) {
        // The quick test sees loaded bytes only, so it cannot rule out an edited cell.
        if (column.isEdited[r]) return true;
        const std::string_view own(column.data[r], column.size[r]);
        if (label && rowSection_[r] != NoSection) {
            if (sectionMay[rowSection_[r]]) return true;
            const std::string_view section = sectionNames_[rowSection_[r]];
            // Four bytes are the most a joint needs: section "menu" alone gives "[mu]", and with
            // key "open" it gives "u.o". A one-byte name is entered twice, which costs at most a
            // needless exact test.
            char joints[4];
            std::size_t count = 0;
            if (own.empty()) {
                // "[" section "]": its first and last bytes with the brackets.
                joints[count++] = '[';
                if (!section.empty()) {
                    joints[count++] = section.front();
                    joints[count++] = section.back();
                }
                joints[count++] = ']';
            } else {
                // section "." own
                if (!section.empty()) joints[count++] = section.back();
                joints[count++] = '.';
                joints[count++] = own.front();
            }
            if (search.MayMatch(std::string_view(joints, count))) return true;
        }
        return search.MayMatch(own);
    };
    const int colCount = ColCount();
    if (search.HasLineBreak()) {
        // A line break in the text can match across cells: only the whole row text will do,
        // but the row's cells must still hold the key.
        for (int row = first; row < rowCount_; ++row) {
            const auto r = static_cast<std::size_t>(row);
            bool may = false;
            for (int col = 0; col < colCount && !may; ++col)
                may = cellMay(columns_[static_cast<std::size_t>(col)], col == 0, r);
            // Rows builds the text of the whole row, so it runs only for rows where some cell
            // passed the quick test.
            if (may && search.Matches(Rows(row))) return row;
        }
        return std::nullopt;
    }
    // Without a line break, a match lies inside one cell, since every cell ends with CR LF
    // in the row text and upper-casing maps each character on its own. Edited cells are few:
    // the first that matches bounds the search of the loaded ones.
    int found = rowCount_;
    // The map has no row order, so each edit is looked at; the row comparisons come first to spare
    // the text search for rows that could not improve the result.
    for (const Column& column : columns_)
        for (const auto& [row, cellText] : column.edited)
            if (static_cast<int>(row) >= first && static_cast<int>(row) < found &&
                search.Matches(cellText))
                found = static_cast<int>(row);
    // Column by column in blocks of rows, each column's arrays in a tight loop, the first
    // match of the block being the least row any column gives.
    constexpr int blockRows = 4096;
    // Nothing at or after found can be a better answer. With first 0 and found 5000, the blocks
    // are rows 0 to 4095 and 4096 to 4999.
    for (int begin = first; begin < found; begin += blockRows) {
        const int end = std::min(begin + blockRows, found);
        int least = end;
        for (int col = 0; col < colCount; ++col) {
            const Column& column = columns_[static_cast<std::size_t>(col)];
            // The bound shrinks as columns match: after a hit at row 300, the later columns look
            // only at rows before 300.
            for (int row = begin; row < least; ++row) {
                const auto r = static_cast<std::size_t>(row);
                if (col == 0) {
                    if (!cellMay(column, true, r)) continue;
                } else {
                    // The result is an offset from row, so it is added on; landing on least means
                    // no candidate is left in this column's range.
                    row += static_cast<int>(
                        search.FirstMayMatch(column.data.data() + r, column.size.data() + r,
                                             static_cast<std::size_t>(least - row)));
                    if (row == least) break;
                }
                // An edited cell was judged above, whatever its loaded bytes hold.
                if (column.isEdited[static_cast<std::size_t>(row)]) continue;
                if (CellMatches(col, row, search)) {
                    least = row;
                    break;
                }
            }
        }
        // Earlier blocks held no match and each column was searched up to least, so this is the
        // first matching row.
        if (least < end) return least;
    }
    // No loaded cell before found matched, so the earliest matching edit is the answer, if there
    // was one.
    return found < rowCount_ ? std::optional<int>(found) : std::nullopt;
}

// An estimate: flags count as one bit each, and each edit is charged two pointers for its map node
// besides the bucket array. The bytes that loaded cells and section names point to are not
// counted, as the table does not own them.
std::size_t CellTable::MemoryBytes() const {
    std::size_t bytes = columns_.capacity() * sizeof(Column);
    for (const Column& column : columns_) {
        bytes += column.data.capacity() * sizeof(const char*);
        bytes += column.size.capacity() * sizeof(std::uint32_t);
        bytes += column.isEdited.capacity() / 8;
        bytes += column.edited.bucket_count() * sizeof(void*);
        for (const auto& cell : column.edited)
            bytes += sizeof(cell) + 2 * sizeof(void*) +
                     static_cast<std::size_t>(cell.second.capacity()) * sizeof(QChar);
    }
    bytes += sectionNames_.capacity() * sizeof(std::string_view);
    bytes += rowSection_.capacity() * sizeof(std::uint32_t);
    return bytes;
}

}  // namespace comparison
