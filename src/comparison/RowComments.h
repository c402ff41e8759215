// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace comparison {

class CellTable;

// The reference's comment lines directly above each entry row's line and above its
// section's header (no blank line between), for the detail pane to show and the filter line
// to search. Built once per load from where the rows' keys and section names stand in the
// reference's bytes; most entries have none, so only rows with some are kept. The lines are
// views into those bytes, in the reference's code page, each less its blanks at both ends.
class RowComments {
public:
    // A run of comment lines, as an index into Run.
    static constexpr std::int32_t None = -1;
    struct Row {
        int row = 0;
        std::int32_t section = None;  // the run above the entry's section header
        std::int32_t entry = None;    // the run above the entry
    };

    RowComments() = default;
    RowComments(const CellTable& table, std::string_view referenceBytes);

    std::size_t RunCount() const { return runEnd_.size(); }
    std::span<const std::string_view> Run(std::size_t run) const {
        const std::size_t begin = run == 0 ? 0 : runEnd_[run - 1];
        return {lines_.data() + begin, runEnd_[run] - begin};
    }
    // The entry rows with comments above them or above their section, in row order.
    const std::vector<Row>& Rows() const { return rows_; }
    // Those of one row (both None for a row without any).
    Row Of(int row) const;

private:
    // The run of comment lines directly above the line holding p (a header's, if header),
    // added; None when there are none or p is not in bytes.
    std::int32_t RunAbove(std::string_view bytes, const char* p, bool header);

    std::vector<std::string_view> lines_;  // every run's lines, one run after the other
    std::vector<std::size_t> runEnd_;      // where each run's lines end in lines_
    std::vector<Row> rows_;
};

}  // namespace comparison
