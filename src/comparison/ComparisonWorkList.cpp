// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison's part in a translator's work list: the statuses of a language cell and the
// rows a filter shows, and find and replace in a language column.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "comparison/Comparison.h"
#include "comparison/Replace.h"
#include "comparison/RowFilter.h"
#include "review/Findings.h"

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
        case FilterStatus::Check:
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
    return FilteredRows(col, filter, RowsWithLoadedText(FilterTextInputOf(col, filter.text)));
}

FilterTextInput Comparison::FilterTextInputOf(int col, const QString& text) const {
    return comparison::FilterTextInputOf(table_, col, text, rowComments_);
}

std::vector<int> Comparison::FilteredRows(int col, const RowFilter& filter,
                                          const std::vector<char>& loadedText) const {
    return FilterRows(table_, col, filter, rowComments_, loadedText, [&](int row) {
        return filter.status == FilterStatus::Check ? CellFailsCheck(col, row, filter.check)
                                                    : CellHasStatus(col, row, filter.status);
    });
}

namespace {
// The checks a value fails that mark its cell (not info), in langcheck's order.
template <typename F>
void ForEachFailingCheck(const std::vector<review::ValueFinding>& findings, F&& each) {
    for (const review::ValueFinding& f : findings)
        if (review::SeverityOf(f.check) != review::Severity::Info) each(f.check);
}
}  // namespace

std::vector<review::ValueFinding> Comparison::ValueFindingsOf(int col, int row) const {
    const int file = FileOfColumn(col);
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    if (file <= 0 || !entry) return {};
    const std::optional<std::string_view> value =
        files_[static_cast<std::size_t>(file)].document->FindValue(entry->section, entry->key);
    if (!value) return {};
    // Inside their quotes in a quoted file, as the cell's marks read them (CellFindings).
    const std::string_view refValue = TextOf(
        0, files_[0].document->FindValue(entry->section, entry->key).value_or(std::string_view()));
    return review::CheckValue(
        files_[0].codec.codec, refValue, files_[static_cast<std::size_t>(file)].codec.codec,
        TextOf(static_cast<std::size_t>(file), *value), {}, review_.percentEscapes);
}

bool Comparison::CellFailsCheck(int col, int row, review::Check check) const {
    // Only a cell marked as failing is checked again, to tell which check it fails.
    if (!CellHasStatus(col, row, FilterStatus::Failing)) return false;
    bool fails = false;
    ForEachFailingCheck(ValueFindingsOf(col, row), [&](review::Check c) { fails |= c == check; });
    return fails;
}

std::vector<std::pair<review::Check, std::size_t>> Comparison::FailingCheckCounts(int col) const {
    std::array<std::size_t, review::kCheckCount> counts{};
    for (int row = 1; row < table_.RowCount(); ++row) {
        if (!CellHasStatus(col, row, FilterStatus::Failing)) continue;
        ForEachFailingCheck(ValueFindingsOf(col, row),
                            [&](review::Check c) { ++counts[static_cast<std::size_t>(c)]; });
    }
    std::vector<std::pair<review::Check, std::size_t>> found;
    for (const review::Check check : review::kAllChecks)
        if (counts[static_cast<std::size_t>(check)] != 0)
            found.emplace_back(check, counts[static_cast<std::size_t>(check)]);
    return found;
}

std::vector<Replacement> Comparison::Replacements(int col, const ReplaceQuery& query,
                                                  const std::vector<int>* rows) const {
    if (FileOfColumn(col) <= 0) return {};
    std::vector<Replacement> found = ReplacementsInColumn(table_, col, query, rows);
    for (Replacement& r : found) r.refusal = CheckEditText(col, r.row, r.after);
    return found;
}

std::vector<EditResult> Comparison::ApplyReplacements(int col,
                                                      const std::vector<Replacement>& chosen) {
    std::vector<EditResult> results(chosen.size());
    if (FileOfColumn(col) <= 0) return results;
    std::vector<CellWrite> writes;
    std::vector<std::size_t> written;  // which of chosen each write is
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // A value that is no longer the one previewed is left as it is.
        if (table_.Cells(col, chosen[i].row) != chosen[i].before) {
            results[i] = {EditResult::Status::Refused, ChangedSincePreviewText()};
            continue;
        }
        writes.push_back({col, chosen[i].row, chosen[i].after});
        written.push_back(i);
    }
    const std::vector<EditResult> stored = WriteCells(writes);
    for (std::size_t w = 0; w < stored.size(); ++w) results[written[w]] = stored[w];
    return results;
}

}  // namespace comparison
