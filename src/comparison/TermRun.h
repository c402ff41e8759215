// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The term checks (inconsistent, reused) of one language file, off the GUI thread: they
// compare all of the file's values with each other, which takes seconds at a million entries.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comparison/CellReview.h"
#include "comparison/CellTable.h"
#include "langfile/TextCodec.h"

namespace comparison {

// What the term checks of a file read: the table's loaded columns of the reference and the
// file, which stay while the table's rows stay, and the cells edited since the load, copied.
// The table gives the rows' entries and labels (column 0, which no edit writes).
struct TermInput {
    int file = 0;
    const CellTable* table = nullptr;
    CellTable::LoadedColumn reference;
    CellTable::LoadedColumn values;
    langfile::TextCodec referenceCodec = langfile::TextCodec::Utf8;
    langfile::TextCodec codec = langfile::TextCodec::Utf8;
    // By row: the texts now, where they differ from the loaded bytes.
    std::map<int, std::string> editedReference;
    std::map<int, std::string> editedValues;
};

// The term findings of the file, by row; each names the other entries by their rows' labels.
// Stops early, with nothing, when a stop is requested.
CellReview::TermLines TermLinesOf(const TermInput& input, const std::stop_token& stop = {});

// The term checks of the comparison's files, a std::jthread per run. A file's result comes
// back to the starting thread through one queued call; a newer Start for the same file stops
// the older run, whose result is then never delivered. The GUI thread never waits for a run
// but in Cancel (and the destructor), which stop every run and join them. Needs a running Qt
// event loop on the starting thread for the results to arrive.
class TermRun {
public:
    // The file's lines, and the version of its values they were worked out for.
    using Arrived = std::function<void(int file, std::uint64_t version, CellReview::TermLines)>;

    TermRun() = default;
    ~TermRun();
    TermRun(const TermRun&) = delete;
    TermRun& operator=(const TermRun&) = delete;

    void Start(TermInput input, std::uint64_t version, Arrived arrived);
    // Whether a run for this version of the file's values is under way.
    bool Running(int file, std::uint64_t version) const;
    void Cancel();

private:
    struct Thread {
        int file = 0;
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    struct Current {
        std::uint64_t run = 0;  // which run's result counts
        std::uint64_t version = 0;
        bool done = false;
    };
    // Joins the threads that have ended, so that edit after edit keeps no stopped ones.
    void Reap();

    // Where the results are delivered; it outlives every thread (Cancel joins them first).
    std::unique_ptr<QObject> receiver_;
    std::vector<Thread> threads_;
    std::map<int, Current> current_;
    std::uint64_t runs_ = 0;
};

}  // namespace comparison
