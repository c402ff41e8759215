// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "comparison/RowFilter.h"

namespace comparison {

// The text of the filter line matched off the GUI thread, for a large table
// (RowsWithLoadedText on a std::jthread). The answer comes back to the thread that started
// the run through one queued call. A newer Start, Cancel and the destructor stop the run at
// its next step and join it; nothing of an older run arrives afterwards, so a slow answer to
// an older key press never replaces a newer one. The input's table and comments stay until
// the run is cancelled or its answer has arrived. Needs a running Qt event loop.
class FilterRun {
public:
    // RowsWithLoadedText's rows, or why there are none (out of memory, most likely).
    struct Answer {
        std::vector<char> rows;
        std::exception_ptr failure;
    };

    FilterRun();
    ~FilterRun();
    FilterRun(const FilterRun&) = delete;
    FilterRun& operator=(const FilterRun&) = delete;

    void Start(FilterTextInput input, std::function<void(Answer)> arrived);
    void Cancel();
    // Started, and neither arrived nor cancelled.
    bool Running() const { return running_; }

private:
    // Where the answer is delivered; a new one for each run, so that a call of a cancelled
    // run, still queued, goes with the old one.
    std::unique_ptr<QObject> receiver_;
    std::jthread thread_;
    bool running_ = false;
};

}  // namespace comparison
