// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison's part in the filter line: the statuses of a language cell and the rows a
// filter shows.

#include <algorithm>

#include "comparison/Comparison.h"
#include "comparison/RowFilter.h"

namespace comparison {

namespace {
constexpr int kUntranslatedMinLetters = 2;  // as langcheck: "OK" stays as it is

int Letters(const QString& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }));
}
}  // namespace

bool Comparison::CellHasStatus(int col, int row, FilterStatus status) const {
    const int file = FileOfColumn(col);
    if (file <= 0 || !table_.EntryOfRow(row)) return false;
    switch (status) {
        case FilterStatus::Any:
            return true;
        case FilterStatus::Missing:
            return CellValueMissing(col, row);
        case FilterStatus::Untranslated: {
            if (table_.CellIsEmpty(col, row)) return false;
            // Loaded cells in one code page: their bytes tell, with no text decoded.
            if (!table_.CellIsEdited(col, row) && !table_.CellIsEdited(1, row) &&
                table_.ColumnCodec(col) == table_.ColumnCodec(1) &&
                table_.LoadedCells(col)[static_cast<std::size_t>(row)] !=
                    table_.LoadedCells(1)[static_cast<std::size_t>(row)])
                return false;
            const QString reference = table_.Cells(1, row);
            return table_.Cells(col, row) == reference &&
                   Letters(reference) > kUntranslatedMinLetters;
        }
        case FilterStatus::Stale:
            return (review_.Flags(file, row) & CellReview::Stale) != 0;
        case FilterStatus::Failing:
            return (review_.Flags(file, row) & CellReview::Failing) != 0;
    }
    return false;
}

std::size_t Comparison::StatusCount(int col, FilterStatus status) const {
    std::size_t count = 0;
    for (int row = 1; row < table_.RowCount(); ++row)
        if (CellHasStatus(col, row, status)) ++count;
    return count;
}

std::vector<int> Comparison::FilteredRows(int col, const RowFilter& filter) const {
    return FilterRows(table_, col, filter,
                      [&](int row) { return CellHasStatus(col, row, filter.status); });
}

}  // namespace comparison
