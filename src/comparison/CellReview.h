// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The findings behind the window's marks of what needs work: langcheck's checks of a value
// and its stale translations, kept per language cell.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "comparison/CellTable.h"
#include "langfile/EncodingChoice.h"
#include "langfile/TextCodec.h"
#include "review/StaleEntries.h"

namespace comparison {

struct ReviewCounts {
    std::size_t missing = 0;  // missing or empty values
    std::size_t stale = 0;
    std::size_t toCheck = 0;  // values that fail a check
};

// The bytes the checks of values read off the GUI thread: the table's loaded columns, which
// stay unchanged while the window is open. files[i] is the file index of languages[i].
struct ValueCheckInput {
    CellTable::LoadedColumn reference;
    langfile::TextCodec referenceCodec = langfile::TextCodec::Utf8;
    std::vector<CellTable::LoadedColumn> languages;
    std::vector<langfile::TextCodec> codecs;
    std::vector<int> files;
};

// Per language file (as in ValueCheckInput), per row: 1 where a loaded value fails a check.
struct ValueCheckFlags {
    bool percentEscapes = false;  // the reference writes "%n" or "%t" as text somewhere
    std::vector<int> files;
    std::vector<std::vector<char>> failing;
};

// Runs the checks of every loaded language value; stops early, with what it has, when a stop
// is requested. Safe on any thread while the table's rows stay.
ValueCheckFlags CheckLoadedValues(const ValueCheckInput& input, const std::stop_token& stop = {});

// What reading the history needs; the folder is the one the window works in. The files'
// bytes are the documents' as loaded, which stay while the window holds its documents: the
// history thread reads them, never the documents, which edits write meanwhile.
struct StaleRequest {
    std::string folder = ".";
    std::vector<review::LoadedText> files;  // by file index: the reference, then 1, 2
};

class CellReview {
public:
    static constexpr std::uint8_t Failing = 1;
    static constexpr std::uint8_t Stale = 2;

    void Reset(std::size_t files, int rows);
    std::uint8_t Flags(int file, int row) const {
        if (file <= 0 || static_cast<std::size_t>(file) >= flags_.size()) return 0;
        const std::vector<std::uint8_t>& f = flags_[static_cast<std::size_t>(file)];
        return row >= 0 && static_cast<std::size_t>(row) < f.size()
                   ? f[static_cast<std::size_t>(row)]
                   : 0;
    }
    void SetFlag(int file, int row, std::uint8_t flag, bool on);
    std::size_t CountFlag(int file, std::uint8_t flag) const;

    // What the history says of a stale cell: the outdated check's words, and the reference's
    // text the translation was made for (UTF-8; none when the reference had no such entry).
    struct StaleFinding {
        std::string words;
        std::optional<std::string> before;
    };
    const StaleFinding* StaleOf(int file, int row) const;
    void SetStale(int file, int row, StaleFinding stale);

    // The term checks' lines (inconsistent, reused) by row of one file. They compare all of
    // the file's values with each other, so they are worked out off the GUI thread (TermRun)
    // for a version of the file's values; an edit makes a new version, and the lines kept
    // stay shown until the new ones come, but the edited cell's own, which are of its old
    // value.
    using TermLines = std::unordered_map<int, QStringList>;
    const TermLines* Terms(int file) const;
    // The version of the file's values: how many edits it has had.
    std::uint64_t TermVersion(int file) const;
    // Whether the lines kept are of the version now.
    bool TermsCurrent(int file) const;
    void KeepTerms(int file, std::uint64_t version, TermLines lines) const;
    void TermsEdited(int file, int row);

    bool checksDone = false;
    bool percentEscapes = false;  // as langcheck reads the reference: "%n", "%t" are text
    bool historyRead = false;
    QString historyNotRead;  // why a repository's history could not be read

private:
    static std::uint64_t Cell(int file, int row) {
        return (static_cast<std::uint64_t>(file) << 32) | static_cast<std::uint32_t>(row);
    }
    std::vector<std::vector<std::uint8_t>> flags_;  // [file][row]; file 0 unused
    // Only the stale cells.
    std::unordered_map<std::uint64_t, StaleFinding> stale_;
    struct FileTerms {
        TermLines lines;
        bool known = false;
        std::uint64_t of = 0;       // the version the lines are of
        std::uint64_t version = 0;  // the version now
    };
    mutable std::unordered_map<int, FileTerms> terms_;  // a cache: see Terms
};

}  // namespace comparison
