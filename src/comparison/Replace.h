// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Find and replace in one language column: the list of values before and after, for the
// window's preview; Comparison::ApplyReplacements writes the ones the user keeps.

#include <QString>
#include <vector>

#include "comparison/CellTable.h"

namespace comparison {

struct ReplaceQuery {
    QString find;
    // With a regular expression, \1 to \9 stand for its groups and \\ for a backslash.
    QString replacement;
    bool regex = false;
    bool matchCase = false;
    bool wholeWords = false;
};

// One value to change: the cell's text before and after.
struct Replacement {
    int row = 0;
    QString before;
    QString after;
    // Why the column's file cannot take the new text (its code page); empty when it can.
    QString refusal;
};

// Why a query cannot be used (nothing to find, a regular expression that does not compile),
// in the user's words; empty when it can.
QString ReplaceQueryError(const ReplaceQuery& query);

// The text with every match of the query replaced; the text itself when nothing matches.
QString ReplaceInText(const QString& text, const ReplaceQuery& query);

// The values of language column col (never the label or reference column) that the query
// changes, in row order: of every entry row, or of `rows` only when it is not null.
std::vector<Replacement> ReplacementsInColumn(const CellTable& table, int col,
                                              const ReplaceQuery& query,
                                              const std::vector<int>* rows = nullptr);

}  // namespace comparison
