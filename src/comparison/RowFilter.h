// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The window's filter line: which rows of the table a translator's work list shows, and the
// row search and the walk to the next cell needing work within them.

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "comparison/CellTable.h"
#include "comparison/RowComments.h"
#include "review/Checks.h"

namespace comparison {

// What a language cell of an entry row may be, for the filter's choice of status.
enum class FilterStatus {
    Any,           // no status chosen
    Missing,       // no value, or an empty one where the reference has one
    Untranslated,  // the same text as the reference (longer than two characters)
    Stale,         // the reference changed after the translation (from the history)
    Failing,       // fails one of langcheck's checks of a value
    Check,         // fails the check RowFilter::check names
};
inline constexpr std::array kFilterStatuses = {FilterStatus::Missing, FilterStatus::Untranslated,
                                               FilterStatus::Stale, FilterStatus::Failing};
// The status's name in the filter line: "missing", "untranslated", "stale", "failing a check";
// for Check, "check NAME" of the check given.
QString FilterStatusName(FilterStatus status, review::Check check = review::Check::Missing);

struct RowFilter {
    // Looked for in the key, the reference, the column's value and the reference's comment
    // lines above the entry and above its section. Plain text, or after a leading "/" a
    // regular expression; either ignores letter case unless it holds a capital.
    QString text;
    FilterStatus status = FilterStatus::Any;
    review::Check check = review::Check::Missing;  // the check of FilterStatus::Check
    // Whether it shows every row (no text, no status).
    bool ShowsAll() const { return text.isEmpty() && status == FilterStatus::Any; }
};

// Why a filter's text cannot be used (a regular expression that does not compile), in the
// user's words; empty when it can.
QString FilterTextError(const QString& text);

// What matching a filter's text reads of a table, taken on the table's thread. The loaded
// bytes stay as they are while the table's rows are not set again (CellTable::LoadedCells),
// and the rows' entries and the comments do not change: the matching may run on another
// thread while the table's cells are edited.
struct FilterTextInput {
    const CellTable* table = nullptr;  // only its rows' entries are read
    const RowComments* comments = nullptr;
    CellTable::LoadedColumn reference;
    CellTable::LoadedColumn values;
    langfile::TextCodec keyCodec = langfile::TextCodec::Utf8;
    langfile::TextCodec referenceCodec = langfile::TextCodec::Utf8;
    langfile::TextCodec valueCodec = langfile::TextCodec::Utf8;
    QString text;
};
FilterTextInput FilterTextInputOf(const CellTable& table, int col, const QString& text,
                                  const RowComments& comments);

// The text's half of a filter, on any thread: per row, 1 where an entry row's key, reference
// or value as loaded, or a comment line above the entry or its section, holds the text.
// Empty for an empty text or one that does not compile, and when stop was requested.
std::vector<char> RowsWithLoadedText(const FilterTextInput& input,
                                     const std::stop_token& stop = {});

// The rows a filter shows for language column col, in table order: each entry row whose key,
// reference, value in col or comments hold the text and whose cell in col has the status
// (hasStatus, asked only for entry rows), with the section row above it. Row 0, the header,
// is not among them; a text that does not compile shows no row. loadedText is
// RowsWithLoadedText's answer for the filter's text; the cells edited since loading are
// looked at here as they are now.
std::vector<int> FilterRows(const CellTable& table, int col, const RowFilter& filter,
                            const RowComments& comments, const std::vector<char>& loadedText,
                            const std::function<bool(int row)>& hasStatus);
// Both halves at once, on the table's thread.
std::vector<int> FilterRows(const CellTable& table, int col, const RowFilter& filter,
                            const RowComments& comments,
                            const std::function<bool(int row)>& hasStatus);

// The row search within the rows shown (shown[i] the table row at grid row i + 1): the first
// grid row below topRow whose row text holds text, ignoring letter case, as FindRowBelow
// does over the whole table; none at the end.
std::optional<int> FindShownRowBelow(const CellTable& table, const std::vector<int>& shown,
                                     int topRow, const QString& text);

}  // namespace comparison
