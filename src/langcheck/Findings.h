#pragma once

// What is wrong, file by file: the findings of every check, worded for a translator.

#include <vector>

#include "Report.h"
#include "ScannedFile.h"

namespace langcheck {

// A language file against the reference: its findings by line, then its missing entries
// (at their lines in the reference), and its summary. Reads only the reference's scan, never
// its document, so that files can be compared on several threads at once; marks the hidden
// entries of f.
FileReport CompareLanguage(const ScannedFile& ref, ScannedFile& f, const CheckSet& disabled);

// The reference's own findings: duplicates that no look-up reaches.
std::vector<Problem> ReferenceFindings(const ScannedFile& ref, const CheckSet& disabled);

}  // namespace langcheck
