// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/RowFilter.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

#include "comparison/RegexMatch.h"
#include "comparison/UpperCaseSearch.h"
#include "langfile/TextCodec.h"
#include "review/Parallel.h"

using namespace langfile;

namespace comparison {

// Decides which rows of a table a filter shows. RowsWithLoadedText searches the loaded bytes and
// the comments on several threads and returns one flag per row. FilterRows corrects those flags
// for edited rows, applies the status and puts section headers above the entries shown. The flags
// must come from the same table, column, text and comments that FilterRows is given.
// FindShownRowBelow then searches within the resulting list.
QString FilterStatusName(FilterStatus status, review::Check check) {
    // The check is read only for FilterStatus::Check; Any leaves the switch and gives an empty
    // name.
    switch (status) {
        case FilterStatus::Any:
            break;
        case FilterStatus::Missing:
            return QCoreApplication::translate("RowFilter", "missing");
        case FilterStatus::Untranslated:
            return QCoreApplication::translate("RowFilter", "untranslated");
        case FilterStatus::Stale:
            return QCoreApplication::translate("RowFilter", "stale");
        case FilterStatus::Failing:
            return QCoreApplication::translate("RowFilter", "failing a check");
        case FilterStatus::Check:
            return QCoreApplication::translate("RowFilter", "check %1")
                .arg(QString::fromUtf8(review::CheckName(check)));
    }
    return {};
}

namespace {

// There is no closing slash: "/ab/" is the pattern "ab/".
bool IsRegex(const QString& text) { return text.startsWith(u'/'); }

// One capital anywhere makes the search case-sensitive: "menu" ignores case, "Menu" does not. In a
// pattern, the capital of an escape such as \S counts too.
bool HasCapital(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isUpper(); });
}

// Serves the error message; matching compiles the same pattern through RegexMatch, with the same
// rule for case.
QRegularExpression RegexOf(const QString& text) {
    const QString pattern = text.mid(1);
    return QRegularExpression(pattern, HasCapital(pattern)
                                           ? QRegularExpression::NoPatternOption
                                           : QRegularExpression::CaseInsensitiveOption);
}

// Whether a cell's text holds the filter's text. Plain text is first looked for in the bytes
// (UpperCaseSearch, no text decoded for most cells); only a candidate is decoded. A regular
// expression decodes every cell it looks at, into a buffer of its own. One per thread.
class TextMatch {
public:
    explicit TextMatch(const QString& text)
        : regex_(IsRegex(text)), text_(regex_ ? text.mid(1) : text) {
        if (regex_) {
            re_ = std::make_unique<RegexMatch>(text_, !HasCapital(text_));
        } else {
            search_ = std::make_unique<UpperCaseSearch>(text_);
            exactCase_ = HasCapital(text_);
        }
    }
    bool Usable() const { return !regex_ || re_->Usable(); }

    // For plain text the tests run from cheap to costly, and decoding comes last, only for a text
    // with a capital. With the filter "Open", a cell "OPEN" that passes the search is still turned
    // down by the exact comparison.
    bool Bytes(TextCodec codec, std::string_view bytes) {
        if (regex_) return re_->Matches(codec, bytes);
        if (!search_->MayMatch(bytes) || !search_->Matches(codec, bytes)) return false;
        return !exactCase_ || DecodeText(codec, bytes).contains(text_);
    }
    bool Text(const QString& cell) {
        if (regex_) return re_->Matches(QStringView(cell));
        return exactCase_ ? cell.contains(text_) : search_->Matches(cell);
    }
    // An edited cell is matched by its current text, since the loaded bytes still hold the old
    // one. The loaded column passed in must be that of col.
    bool Cell(const CellTable& table, const CellTable::LoadedColumn& loaded, int col, int row) {
        if (table.CellIsEdited(col, row)) return Text(table.Cells(col, row));
        return Bytes(table.ColumnCodec(col), loaded[static_cast<std::size_t>(row)]);
    }

private:
    // Must stay declared before text_: members are initialized in this order, and the initializer
    // of text_ reads it to decide whether to drop the slash.
    bool regex_;
    QString text_;
    std::unique_ptr<RegexMatch> re_;
    bool exactCase_ = false;
    std::unique_ptr<UpperCaseSearch> search_;
};

}  // namespace

QString FilterTextError(const QString& text) {
    if (!IsRegex(text)) return {};
    const QRegularExpression re = RegexOf(text);
    if (re.isValid()) return {};
    return QCoreApplication::translate("RowFilter", "This regular expression cannot be used: %1.")
        .arg(re.errorString());
}

// The table and the comments are held by pointer, so both must outlive the input and any search
// running on it.
FilterTextInput FilterTextInputOf(const CellTable& table, int col, const QString& text,
                                  const RowComments& comments) {
    FilterTextInput input;
    input.table = &table;
    input.comments = &comments;
    input.reference = table.LoadedCells(1);
    input.values = table.LoadedCells(col);
    input.keyCodec = table.ColumnCodec(0);
    input.referenceCodec = table.ColumnCodec(1);
    input.valueCodec = table.ColumnCodec(col);
    input.text = text;
    return input;
}

namespace {

constexpr int kChunk = 1 << 14;

// hardware_concurrency may return 0 when the number is unknown; the clamp makes that one thread.
unsigned Threads() { return std::clamp(std::thread::hardware_concurrency(), 1U, 8U); }

// Each line is matched alone, so a text that runs across two comment lines is not found.
bool RunMatches(TextMatch& match, TextCodec codec, std::span<const std::string_view> run) {
    return std::any_of(run.begin(), run.end(),
                       [&](std::string_view line) { return match.Bytes(codec, line); });
}

// Whether an entry row's comments hold the text, given which runs do.
bool CommentsMatch(const RowComments::Row& r, const std::vector<char>& runs) {
    return (r.section != RowComments::None && runs[static_cast<std::size_t>(r.section)] != 0) ||
           (r.entry != RowComments::None && runs[static_cast<std::size_t>(r.entry)] != 0);
}

// Whether the comments above one row's entry or its section hold the text.
bool CommentsHold(TextMatch& match, const RowComments& comments, TextCodec codec, int row) {
    const RowComments::Row above = comments.Of(row);
    for (const std::int32_t run : {above.section, above.entry})
        if (run != RowComments::None &&
            RunMatches(match, codec, comments.Run(static_cast<std::size_t>(run))))
            return true;
    return false;
}

}  // namespace

// Returns one flag per table row, nonzero for a match. The result is empty if the text is empty,
// the pattern cannot be used or a stop was requested.
std::vector<char> RowsWithLoadedText(const FilterTextInput& input, const std::stop_token& stop) {
    std::vector<char> byText;
    if (input.text.isEmpty() || !TextMatch(input.text).Usable()) return byText;
    const CellTable& table = *input.table;
    const int rowCount = table.RowCount();
    // Chars rather than bools: threads write neighbouring elements at the same time, which the
    // packed bits of vector<bool> do not allow.
    byText.assign(static_cast<std::size_t>(std::max(rowCount, 0)), 0);
    // On all cores, a match of its own per thread (a regular expression decodes every cell it
    // looks at).
    const unsigned threads = Threads();
    // One slot per worker, filled at its first chunk and used again for the comment runs. The
    // slots have no lock, so two threads must not use the same worker number at once.
    std::vector<std::unique_ptr<TextMatch>> matches(threads);
    const auto matchOf = [&](std::size_t worker) -> TextMatch& {
        std::unique_ptr<TextMatch>& match = matches[worker];
        if (!match) match = std::make_unique<TextMatch>(input.text);
        return *match;
    };
    // 40000 rows make 40000 / 16384 + 1 = 3 chunks, the last from 32768 to 39999. An exact
    // multiple of the chunk size only adds an empty chunk at the end.
    review::ParallelFor((static_cast<std::size_t>(rowCount) / kChunk) + 1, threads,
                        [&](std::size_t chunk, std::size_t worker) {
                            // Looked at once per chunk, so a stop takes effect after the chunks
                            // already under way.
                            if (stop.stop_requested()) return;
                            TextMatch& match = matchOf(worker);
                            const int first = static_cast<int>(chunk) * kChunk;
                            const int last = std::min(rowCount, first + kChunk);
                            for (int row = std::max(first, 1); row < last; ++row) {
                                const std::optional<RowEntry> entry = table.EntryOfRow(row);
                                if (!entry) continue;
                                const auto r = static_cast<std::size_t>(row);
                                byText[r] = match.Bytes(input.keyCodec, entry->key) ||
                                            match.Bytes(input.referenceCodec, input.reference[r]) ||
                                            (input.values.rows != 0 &&
                                             match.Bytes(input.valueCodec, input.values[r]));
                            }
                        });
    // Then the comment runs, each looked at once however many rows it stands above.
    const RowComments& comments = *input.comments;
    std::vector<char> runs(comments.RunCount(), 0);
    review::ParallelFor(
        (runs.size() / kChunk) + 1, threads, [&](std::size_t chunk, std::size_t worker) {
            if (stop.stop_requested()) return;
            TextMatch& match = matchOf(worker);
            const std::size_t first = chunk * kChunk;
            const std::size_t last = std::min(runs.size(), first + kChunk);
            for (std::size_t run = first; run < last; ++run)
                runs[run] = RunMatches(match, input.referenceCodec, comments.Run(run));
        });
    // Flags of a stopped search are incomplete and would pass for a full result, so none are
    // returned.
    if (stop.stop_requested()) return {};
    // Only sets flags: a row that matched by its own cells stays matched.
    for (const RowComments::Row& r : comments.Rows())
        if (CommentsMatch(r, runs)) byText[static_cast<std::size_t>(r.row)] = 1;
    return byText;
}

// Returns table row numbers in ascending order, section rows included. Without a filter text,
// loadedText is not looked at. hasStatus is called only when a status is chosen, and only for rows
// whose text has matched.
std::vector<int> FilterRows(const CellTable& table, int col, const RowFilter& filter,
                            const RowComments& comments, const std::vector<char>& loadedText,
                            const std::function<bool(int row)>& hasStatus) {
    std::vector<int> rows;
    const int rowCount = table.RowCount();
    std::optional<TextMatch> match;
    if (!filter.text.isEmpty()) {
        match.emplace(filter.text);
        // A pattern that cannot be used, or flags that do not fit the table, such as the empty
        // result of a stopped search, show no rows rather than all of them.
        if (!match->Usable() || loadedText.size() != static_cast<std::size_t>(rowCount))
            return rows;
    }
    // A row whose cells were edited since loading is matched again as it is now.
    std::vector<char> byText;
    if (match) {
        byText = loadedText;
        const CellTable::LoadedColumn reference = table.LoadedCells(1);
        const CellTable::LoadedColumn values = table.LoadedCells(col);
        // A row edited in both columns stands here twice; matching it again gives the same flag.
        std::vector<int> edited = table.EditedRows(1);
        const std::vector<int> more = table.EditedRows(col);
        edited.insert(edited.end(), more.begin(), more.end());
        // The flag is replaced, not added to. With the filter "save", a value edited from "Save"
        // to "Store" loses its match unless the key, the reference or a comment holds the text.
        for (const int row : edited)
            if (const std::optional<RowEntry> entry = table.EntryOfRow(row))
                byText[static_cast<std::size_t>(row)] =
                    CommentsHold(*match, comments, table.ColumnCodec(1), row) ||
                    match->Bytes(table.ColumnCodec(0), entry->key) ||
                    match->Cell(table, reference, 1, row) ||
                    (values.rows != 0 && match->Cell(table, values, col, row));
    }
    int sectionRow = -1;  // the section row above, until an entry of it is shown
    for (int row = 1; row < rowCount; ++row) {
        const std::optional<RowEntry> entry = table.EntryOfRow(row);
        if (!entry) {
            // A header is only remembered here, so a section without a shown entry leaves no
            // header behind. Any other row without an entry clears it.
            sectionRow = table.Cells(0, row).startsWith(u'[') ? row : -1;
            continue;
        }
        if (match && byText[static_cast<std::size_t>(row)] == 0) continue;
        if (filter.status != FilterStatus::Any && !hasStatus(row)) continue;
        // With a header in row 5 and matches in rows 7 and 8, the result is 5, 7, 8: the header
        // goes in before the first match, and the reset keeps it from being added again.
        if (sectionRow >= 0) rows.push_back(sectionRow);
        sectionRow = -1;
        rows.push_back(row);
    }
    return rows;
}

// Does both steps in one call and returns when the search of the loaded text has finished.
std::vector<int> FilterRows(const CellTable& table, int col, const RowFilter& filter,
                            const RowComments& comments,
                            const std::function<bool(int row)>& hasStatus) {
    const std::vector<char> loaded =
        RowsWithLoadedText(FilterTextInputOf(table, col, filter.text, comments));
    return FilterRows(table, col, filter, comments, loaded, hasStatus);
}

// Takes and returns grid rows, which count from 1. The search starts at shown[topRow], the row
// just below topRow: with shown rows 5, 7, 8 and topRow 1 it starts at table row 7, and a match in
// row 8 returns 3.
std::optional<int> FindShownRowBelow(const CellTable& table, const std::vector<int>& shown,
                                     int topRow, const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // Grid row g shows table row shown[g - 1]; the table's own search finds the next match,
    // and a match among rows not shown goes on from the next row shown.
    auto next = shown.begin() + std::clamp(topRow, 0, static_cast<int>(shown.size()));
    while (next != shown.end()) {
        const std::optional<int> found = table.FindRow(*next, text);
        if (!found) return std::nullopt;
        // With shown rows 5, 7, 12, a match in row 9 moves on to 12 and searches again from there.
        // The loop ends only if FindRow never returns a row before the one it was given.
        next = std::lower_bound(next, shown.end(), *found);
        if (next != shown.end() && *next == *found)
            return static_cast<int>(next - shown.begin()) + 1;
    }
    return std::nullopt;
}

}  // namespace comparison
