// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/RowComments.h"

#include <algorithm>
#include <optional>

#include "comparison/CellTable.h"
#include "langfile/LineScan.h"

namespace comparison {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where the line holding p begins.
const char* LineStart(const char* begin, const char* p) {
    while (p > begin && !IsLineEnd(p[-1])) --p;
    return p;
}

// The line from start to end less its blanks at both ends (as the parser trims it).
std::string_view Trimmed(const char* start, const char* end) {
    while (start < end && langfile::IsBlank(*start)) ++start;
    while (end > start && langfile::IsBlank(end[-1])) --end;
    return {start, static_cast<std::size_t>(end - start)};
}

}  // namespace

std::int32_t RowComments::RunAbove(std::string_view bytes, const char* p, bool header) {
    const char* const begin = bytes.data();
    if (p == nullptr || p < begin || p >= begin + bytes.size()) return None;
    const char* line = LineStart(begin, p);
    if (header && !Trimmed(line, begin + bytes.size()).starts_with('[')) return None;
    // Line by line upwards while the line above is a comment: "\r\n", or a lone "\r" or
    // "\n", ends each (the parser's own line ends), and a blank line ends the run.
    const std::size_t first = lines_.size();
    while (line > begin) {
        const char* end = line - 1;
        if (*end == '\n' && end > begin && end[-1] == '\r') --end;
        const char* const start = LineStart(begin, end);
        const std::string_view text = Trimmed(start, end);
        if (!text.starts_with(';')) break;
        lines_.push_back(text);
        line = start;
    }
    if (lines_.size() == first) return None;
    std::reverse(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end());
    runEnd_.push_back(lines_.size());
    return static_cast<std::int32_t>(runEnd_.size() - 1);
}

RowComments::RowComments(const CellTable& table, std::string_view referenceBytes) {
    // A row's key and its section's name are views into the reference's bytes: their places
    // name their lines. A section's rows follow one another; its header is looked at once.
    std::optional<std::string_view> sectionName;
    std::int32_t sectionRun = None;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::optional<RowEntry> entry = table.EntryOfRow(row);
        if (!entry) continue;
        if (!sectionName || sectionName->data() != entry->section.data() ||
            sectionName->size() != entry->section.size()) {
            sectionName = entry->section;
            sectionRun = RunAbove(referenceBytes, entry->section.data(), true);
        }
        const Row shown{row, sectionRun, RunAbove(referenceBytes, entry->key.data(), false)};
        if (shown.section != None || shown.entry != None) rows_.push_back(shown);
    }
}

RowComments::Row RowComments::Of(int row) const {
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), row,
                                        [](const Row& r, int value) { return r.row < value; });
    if (found != rows_.end() && found->row == row) return *found;
    return {row, None, None};
}

}  // namespace comparison
