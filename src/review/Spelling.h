// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The spelling check: the words of each translated value (SpellingWords) looked up in the
// hunspell dictionary of the file's language (SpellingLanguage), through nuspell, and in the
// folder's word list.

#include <cstddef>
#include <vector>

#include "Report.h"
#include "ScannedFile.h"

namespace review {

// The spelling findings of f's translated entries (entries[i] of f, matched to
// refEntries[i] of ref), as Problems at f's lines; a file that cannot be checked (no
// language, no dictionary) gives a notice that says why instead.
void ReportSpelling(const ScannedFile& ref, const ScannedFile& f,
                    const std::vector<std::size_t>& refEntries,
                    const std::vector<std::size_t>& entries, std::vector<Problem>& out,
                    std::vector<Notice>& notices);

}  // namespace review
