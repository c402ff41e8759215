// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Checks.h"
#include "History.h"
#include "Wording.h"
#include "langfile/CodecDecision.h"
#include "langfile/Dialect.h"
#include "langfile/TextCodec.h"

namespace review {

// What the outdated check found of one entry, for JSON.
struct OutdatedFacts {
    ValueChange reference;              // the last change of the reference's value
    ValueChange translation;            // the last change of the translation's value
    std::optional<std::string> before;  // the reference's text then, when the history has it
    std::string after;                  // the reference's text now
};

// One finding. Texts are UTF-8, decoded from each file with its own codec, and exact: the
// text report makes their control characters visible (VisibleText), JSON keeps them.
struct Problem {
    std::string file;  // the file the line number belongs to, as listed in the folder
    std::size_t line = 0;
    Check check = Check::Missing;
    std::string subject;  // "Section.Key" or "[Section]"; empty for a file-wide finding
    std::string section;
    std::string key;
    Message message;                                  // what is wrong, for a translator
    bool entry = false;                               // about one entry: section and key name it
    std::shared_ptr<const OutdatedFacts> outdated{};  // the outdated check's only
    // The bytes of the entry's value in `file`, so that a baseline knows when it changed.
    std::string value{};
};

// Something said about a check as a whole rather than a line of a file: why it was not made.
struct Notice {
    Check check = Check::Outdated;
    Message message;
};

struct Summary {
    std::size_t entries = 0;  // entries of the reference that a look-up reaches
    std::size_t translated = 0;
    std::size_t missing = 0;
    std::size_t empty = 0;
    std::size_t untranslated = 0;
    // Tenths of a percent, rounded down: 100.0% only when everything is translated.
    std::size_t PermilleTranslated() const;
};

struct FileReport {
    std::string file;  // as listed in the folder
    langfile::TextCodec codec = langfile::TextCodec::Utf8;
    langfile::CodecSource codecSource = langfile::CodecSource::Utf8;
    // Another page that reads the file as other text, between which and codec nothing
    // decides.
    std::optional<langfile::TextCodec> alternative;
    bool byteOrderMark = false;
    langfile::FileEncoding encoding = langfile::FileEncoding::Bytes;  // UTF-16 or bytes
    langfile::Dialect dialect;                                        // quoted, sectionless
    Summary summary;                                                  // language files only
    std::vector<Problem> problems;
    std::vector<Notice> notices{};  // why a check of this file was not made; moved to Report's
};

struct Report {
    std::string folder;
    FileReport reference;
    std::string referencePath;          // where the reference was read from
    std::string pattern;                // the language files' pattern, as taken ("*.ini")
    std::vector<FileReport> languages;  // sorted by file name
    // Files or the folder that could not be read, with the reader's own message.
    std::vector<std::string> readErrors;
    std::vector<Notice> notices;  // information, not findings: counted nowhere
    bool referenceRead = false;   // false: nothing was checked
    // Set when the outdated check was asked for and there was no history to read.
    std::optional<NoHistory> noHistory;

    std::size_t Count(Severity severity) const;
    // 0: no error; 1: errors found; 2: the folder or a file could not be read.
    int ExitCode() const;
};

// Checks turned off, by row in kChecks.
using CheckSet = std::bitset<kCheckCount>;

}  // namespace review
