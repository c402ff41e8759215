// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What the window hands the translator for a cell: the reference's text (Ctrl+B), the same
// entry in the folder's other language files (Alt+1 ...), and the detail pane's texts.

#include "comparison/CellHelp.h"

#include "comparison/CloseQuery.h"
#include "comparison/Comparison.h"
#include "comparison/WordDiff.h"
#include "langfile/Dialect.h"

using namespace langfile;

namespace comparison {

std::optional<QString> Comparison::ReferenceTextOf(int col, int row) const {
    if (!CanEditCell(col, row)) return std::nullopt;
    return table_.Cells(1, row);
}

// Numbers run from 1, first over the other language columns, then over others_. A file takes its
// number even when it has no text for the entry, so within a column the same number means the same
// file on every row.
std::vector<OtherTranslation> Comparison::OtherTranslations(int col, int row) const {
    std::vector<OtherTranslation> others;
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    if (!CanEditCell(col, row) || !entry) return others;
    int number = 0;
    // The other language column first: it is the one beside the cell.
    for (int c = FixedColCount; c < table_.ColCount(); ++c) {
        if (c == col) continue;
        const int file = FileOfColumn(c);
        // File 0 is the reference, so only files from 1 up count as translations.
        if (file < 1) continue;
        others.push_back({++number, DisplayFileName(files_[static_cast<std::size_t>(file)].name),
                          table_.Cells(c, row)});
    }
    for (const OtherLanguageFile& other : others_) {
        // These files have no column in the table, so the text is read from the document, with the
        // file's own quoting rules and code page. A missing entry gives an empty text but still
        // takes a number.
        const std::optional<std::string_view> value =
            other.document->FindValue(entry->section, entry->key);
        others.push_back(
            {++number, QString::fromStdString(other.name),
             value ? DecodeText(other.codec, ShownValue(other.dialect, *value)) : QString()});
    }
    return others;
}

// Builds the list again and picks by number. An empty text counts as nothing to insert, the same
// as an unknown number.
std::optional<QString> Comparison::OtherTranslationOf(int col, int row, int number) const {
    for (OtherTranslation& other : OtherTranslations(col, row))
        if (other.number == number)
            return other.text.isEmpty() ? std::nullopt : std::optional(std::move(other.text));
    return std::nullopt;
}

// Needs only an entry and an open file, not an editable cell: for other cells the key, reference
// and comments are still filled, while the change, the other translations and the suggestions come
// back empty from their own checks.
CellDetails Comparison::DetailsOf(int col, int row) const {
    CellDetails details;
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    if (!entry || FileCount() == 0) return details;
    details.key = table_.Cells(0, row);
    details.reference = table_.Cells(1, row);
    const RowComments::Row above = rowComments_.Of(row);
    // The comments are decoded with the code page of file 0, the reference.
    const TextCodec codec = files_[0].codec.codec;
    // The section's comment lines come before the entry's own; either run may be absent.
    for (const std::int32_t run : {above.section, above.entry})
        if (run != RowComments::None)
            for (const std::string_view line : rowComments_.Run(static_cast<std::size_t>(run)))
                details.comments.append(DecodeText(codec, line));
    details.change = ReferenceChangeOf(col, row);
    details.findings = CellFindings(col, row);
    // Dropping empty texts leaves the numbers as they were, so the list may show 1 and 3, and 3
    // still finds the same text in OtherTranslationOf.
    for (OtherTranslation& other : OtherTranslations(col, row))
        if (!other.text.isEmpty()) details.others.push_back(std::move(other));
    details.suggestions = SuggestionsOf(col, row);
    return details;
}

std::optional<ReferenceChange> Comparison::ReferenceChangeOf(int col, int row) const {
    if (!CanEditCell(col, row)) return std::nullopt;
    const int file = FileOfColumn(col);
    const CellReview::StaleFinding* stale = review_.StaleOf(file, row);
    // A recorded finding is not enough: the cell must also carry the Stale flag at this moment.
    if (stale == nullptr || (review_.Flags(file, row) & CellReview::Stale) == 0)
        return std::nullopt;
    ReferenceChange change;
    // As the reference's cell shows its text now: inside its quotes.
    if (stale->before)
        change.before = QString::fromStdString(ShownValue(files_[0].dialect, *stale->before));
    // Without a known earlier text the words are compared with an empty one, while change.before
    // stays unset.
    change.words = WordDiffText(change.before.value_or(QString()), table_.Cells(1, row));
    return change;
}

// Row 0 is skipped, and so are rows without an entry or whose key the reference lacks. Each text
// carries its row number, which SuggestionsOf later gets back as match.row. The texts are not
// decoded here; ReferenceCodec gives their code page.
std::vector<IndexedText> Comparison::SuggestionInputOf() const {
    // The reference's texts inside their quotes, as its cells show them.
    std::vector<IndexedText> texts;
    if (FileCount() == 0) return texts;
    const TMemIniFile& reference = *files_[0].document;
    for (int row = 1; row < table_.RowCount(); ++row)
        if (const std::optional<RowEntry> entry = table_.EntryOfRow(row))
            if (const auto value = reference.FindValue(entry->section, entry->key))
                texts.push_back({row, UnquotedValue(files_[0].dialect, *value)});
    return texts;
}

TextCodec Comparison::ReferenceCodec() const {
    return FileCount() == 0 ? TextCodec::Utf8 : files_[0].codec.codec;
}

// Replaces the index as a whole; a null pointer turns the suggestions off, as SuggestionsOf checks
// for it.
void Comparison::TakeSuggestionIndex(std::shared_ptr<const SuggestionIndex> index) {
    suggestions_ = std::move(index);
}

std::vector<Suggestion> Comparison::SuggestionsOf(int col, int row) const {
    std::vector<Suggestion> found;
    if (!suggestions_ || !CanEditCell(col, row)) return found;
    // Only entries this language has translated: their translation is the suggestion.
    const auto translated = [&](int other) { return !table_.CellIsEmpty(col, other); };
    int number = 0;
    // match.row is used directly as a table row, so the index has to come from the same row order
    // as the table now shows.
    for (const SuggestionIndex::Match& match : suggestions_->Similar(row, translated, 5))
        found.push_back(
            {++number, match.score, table_.Cells(1, match.row), table_.Cells(col, match.row)});
    return found;
}

// No test for empty text is needed as in OtherTranslationOf, because the filter in SuggestionsOf
// admits only rows whose cell in this column is filled.
std::optional<QString> Comparison::SuggestionTextOf(int col, int row, int number) const {
    for (Suggestion& suggestion : SuggestionsOf(col, row))
        if (suggestion.number == number) return std::move(suggestion.translation);
    return std::nullopt;
}

OtherFilesRequest Comparison::OtherFilesRequestOf() const {
    return {request_.folder, request_.reference, FileNames(), request_.files, request_.encodings};
}

// The order of this list sets the numbers that follow the columns' own, so a new list can give a
// file another number.
void Comparison::TakeOtherFiles(std::vector<OtherLanguageFile> files) {
    others_ = std::move(files);
}

}  // namespace comparison
