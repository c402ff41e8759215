// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Spelling in the window: each language column's loaded values spelt off the GUI thread
// with langcheck's rules (review::SpellChecker), the cells marked, a typed value spelt again
// when stored, and suggestions for one cell at a time, which are slow, on a thread too.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comparison/CellTable.h"
#include "langfile/Dialect.h"
#include "langfile/TextCodec.h"
#include "review/SpellChecker.h"

namespace comparison {

class Comparison;

// What spelling the loaded values reads: the table's loaded columns, which stay unchanged
// while the window is open, and what names each file's language.
struct SpellingInput {
    struct File {
        int file = 0;  // the file index
        std::string name;
        std::string folder;  // where its word list is
        // The file's bytes as loaded (they stay while the window holds its documents), read
        // for the entries that may name its language.
        std::string_view bytes;
        langfile::Dialect dialect;
        CellTable::LoadedColumn column;
        langfile::TextCodec codec = langfile::TextCodec::Utf8;
    };
    CellTable::LoadedColumn reference;
    langfile::TextCodec referenceCodec = langfile::TextCodec::Utf8;
    std::vector<File> files;
};

// Per file of the input: its checker (null when not checked, and why), and per row 1 where a
// loaded value has a word the dictionary does not know.
struct SpellingResult {
    struct File {
        int file = 0;
        std::shared_ptr<const review::SpellChecker> checker;
        review::SpellingUnavailable notChecked;
        std::vector<char> misspelt;
    };
    std::vector<File> files;
};

// Opens each file's dictionary and spells its loaded values; stops early, with what it has,
// when a stop is requested. Safe on any thread while the table's rows stay.
SpellingResult SpellLoadedValues(const SpellingInput& input, const std::stop_token& stop = {});

// The suggestions for the unknown words of one cell's value.
struct CellSuggestions {
    int file = -1;
    int row = -1;
    QString value;                                                // the value they were made for
    std::vector<std::pair<QString, std::vector<QString>>> words;  // each word, its suggestions
};

// What the comparison keeps of spelling.
class CellSpelling {
public:
    void Reset(std::size_t files, int rows);
    bool Misspelt(int file, int row) const;
    void SetMisspelt(int file, int row, bool on);
    // The checker of a file; null before the run came and for a file not checked.
    std::shared_ptr<const review::SpellChecker> Checker(int file) const;
    // Why a file is not checked; none for a file that is (or before the run came).
    const review::SpellingUnavailable* NotChecked(int file) const;
    void Take(SpellingResult result);

    bool done = false;
    std::optional<CellSuggestions> suggestions;  // the last cell's

private:
    struct File {
        std::shared_ptr<const review::SpellChecker> checker;
        std::optional<review::SpellingUnavailable> notChecked;
        std::vector<char> misspelt;
    };
    std::vector<File> files_;  // by file index; 0 unused
    int rows_ = 0;
};

// The runs off the GUI thread: the loaded values' spelling once, and the suggestions of the
// cell last asked for. Results come back through one queued call each to the starting
// thread; Cancel, a new Start and the destructor stop and join the threads, and nothing of a
// cancelled run is applied afterwards.
class SpellingRun {
public:
    SpellingRun() = default;
    ~SpellingRun() { Cancel(); }
    SpellingRun(const SpellingRun&) = delete;
    SpellingRun& operator=(const SpellingRun&) = delete;

    // Spells the comparison's loaded values, which it keeps until the run is cancelled.
    void Start(Comparison& comparison, std::function<void()> arrived);
    // Suggestions for the words of one cell, on a thread of their own; a new ask stops the
    // last one.
    void Suggest(std::shared_ptr<const review::SpellChecker> checker, CellSuggestions ask,
                 std::function<void(CellSuggestions)> arrived);
    void Cancel();
    bool Done() const { return done_; }

private:
    // A suggestion thread, and whether it has ended (to be joined at no cost).
    struct Suggesting {
        std::shared_ptr<std::atomic<bool>> ended;
        std::jthread thread;
    };
    std::unique_ptr<QObject> receiver_;
    std::jthread spelling_;
    // nuspell's suggest cannot be stopped halfway: a new ask leaves the last one's thread to
    // end on its own (its result passed over) rather than wait for it.
    std::vector<Suggesting> suggesting_;
    std::uint64_t asked_ = 0;  // the last ask; only its result is applied
    bool done_ = false;
};

}  // namespace comparison
