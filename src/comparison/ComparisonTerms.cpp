// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The term checks of the comparison's language files: worked out off the GUI thread, as they
// compare each value with all of the file's others, and again after edits, the lines kept
// meanwhile.

#include "comparison/Comparison.h"

#include <tuple>

using namespace langfile;

namespace comparison {

TermInput Comparison::TermInputOf(int file) const {
    TermInput input;
    input.file = file;
    input.table = &table_;
    const int col = ColumnOfFile(static_cast<std::size_t>(file));
    if (col < 0 || files_.empty()) return input;
    input.reference = table_.LoadedCells(1);
    input.values = table_.LoadedCells(col);
    input.referenceCodec = files_[0].codec.codec;
    input.codec = files_[static_cast<std::size_t>(file)].codec.codec;
    // The cells edited since the load, as the documents hold them now: few, copied.
    for (const auto& [c, f, edited] :
         {std::tuple(1, std::size_t{0}, &input.editedReference),
          std::tuple(col, static_cast<std::size_t>(file), &input.editedValues)}) {
        for (const int row : table_.EditedRows(c)) {
            const std::optional<RowEntry> entry = table_.EntryOfRow(row);
            const std::optional<std::string_view> stored =
                entry ? files_[f].document->FindValue(entry->section, entry->key) : std::nullopt;
            (*edited)[row] = stored ? ShownValue(files_[f].dialect, *stored) : std::string();
        }
    }
    return input;
}

void Comparison::StartTermChecks(int file) const {
    const std::uint64_t version = review_.TermVersion(file);
    if (review_.TermsCurrent(file) || termRun_.Running(file, version)) return;
    if (ColumnOfFile(static_cast<std::size_t>(file)) < 0) return;
    if (table_.RowCount() < termsOnThreadFrom_) {
        review_.KeepTerms(file, version, TermLinesOf(TermInputOf(file)));
        return;
    }
    termRun_.Start(TermInputOf(file), version,
                   [this](int f, std::uint64_t of, CellReview::TermLines lines) {
                       review_.KeepTerms(f, of, std::move(lines));
                       if (termsArrived_) termsArrived_();
                   });
}

const CellReview::TermLines* Comparison::TermsOf(int file) const {
    StartTermChecks(file);
    return review_.Terms(file);
}

bool Comparison::TermChecksRunning(int file) const {
    return termRun_.Running(file, review_.TermVersion(file));
}

}  // namespace comparison
