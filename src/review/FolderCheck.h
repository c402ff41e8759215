// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "Report.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"

namespace review {

struct Options {
    std::string folder = ".";
    // The reference: a name in the folder, or a path ("../Default.isl"); empty: English.ini,
    // else a file of a common English name, here or in the parent folder
    // (langfile::FindLanguageFolderFiles).
    std::string reference;
    CheckSet disabled;
    unsigned threads = 0;                // 0: one per core
    langfile::EncodingChoice encodings;  // the code pages chosen for files that are not UTF-8
    std::stop_token stop = {};           // ends the history's walk at its next commit
    std::string files;  // the language files' pattern; empty: "*." and the reference's extension
    // Without the history, the language files loaded and checked at once (the threads of the
    // load), with the reports of a few times as many that wait to be handed on after an
    // earlier file's (LoadWindow), so that memory follows the largest files, not the number
    // of files or of cores; 0: a file per thread, as many as the threads.
    unsigned filesInFlight = kFilesInFlight;
    // Told each time a language file starts loading, with the number then in flight (tests).
    std::function<void(std::size_t inFlight)> loadStarted = {};

    static constexpr unsigned kFilesInFlight = 4;
};

// Why the outdated check could not be made, for a translator: "the folder's git repository has
// no commit yet".
Message NoHistoryText(const NoHistory& why);

// Reads the folder's reference and language files (FindLanguageFolderFiles, LoadFolderFiles) and
// checks every language file against the reference. Files that cannot be read are named in
// readErrors; the others are still checked. A reference without entries is named there too, and
// nothing is checked against it.
Report CheckFolder(const Options& options);
// The same for only these language files of the folder (the window's); all when empty.
Report CheckFolder(const Options& options, const std::vector<std::string>& only);

// Where a streamed check hands its findings, so that only the files being checked are held:
// `start` once the reference is read (the report's head: folder, reference with its own
// findings, referencePath, pattern, referenceRead; no language file yet), then `file` for each
// language file checked, in order of name. Both are called one at a time, on any thread of the
// check. start is not called when nothing could be checked.
struct FolderSink {
    std::function<void(const Report& head)> start;
    std::function<void(FileReport&& file)> file;
};

// CheckFolder handing each language file's findings to `sink` as soon as it and the files
// before it are checked: the returned report holds the head, the read errors and the notices,
// never a language file. A std::bad_alloc met on any thread of the check is thrown here once
// the threads are joined.
Report CheckFolder(const Options& options, const std::vector<std::string>& only,
                   const FolderSink& sink);

}  // namespace review
