#pragma once

// What is wrong, file by file: the findings of every check, worded for a translator.

#include <vector>

#include "History.h"
#include "Report.h"
#include "ScannedFile.h"

namespace review {

// Where the outdated check finds a language file's history: files[file] of the folder's
// history, whose reference is files[reference].
struct FileHistory {
    const FolderHistory& history;
    std::size_t reference;
    std::size_t file;
};

// A language file against the reference: its findings by line, then its missing entries
// (at their lines in the reference), and its summary. Reads only the reference's scan, never
// its document, so that files can be compared on several threads at once; marks the hidden
// entries of f. Without a history, nothing is outdated.
FileReport CompareLanguage(const ScannedFile& ref, ScannedFile& f, const CheckSet& disabled,
                           const FileHistory* history = nullptr);

// The reference's own findings: duplicates that no look-up reaches.
std::vector<Problem> ReferenceFindings(const ScannedFile& ref, const CheckSet& disabled);

}  // namespace review
