// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace comparison {

// The language files a folder offers: every entry that IsLanguageFileName accepts (a name
// matching "*.ini" in any letter case, the reference kReferenceFileName left out in any
// letter case; see langfile/LanguageFolder.h). Entries come in the order the directory
// listing gives them, unsorted; directories and hidden entries are offered like files. An
// unreadable folder offers nothing.
//
// With a reference or a pattern given, or a folder without English.ini whose reference the
// folder rule finds (en_US.ini, Default.isl, the parent folder's; langfile::
// FindLanguageFolderFiles), the folder's files of that pattern (the reference's extension by
// default), sorted, the reference left out: the files the window then compares.
std::vector<std::string> CandidateLanguageFiles(const std::string& folder,
                                                const std::string& reference = {},
                                                const std::string& pattern = {});

}  // namespace comparison
