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

// The folder's subfolder that holds its language files, when the folder holds a reference
// (by the folder rule) and none of its language files itself: a subfolder named "Languages"
// or "lang" (in any letter case) with files of the reference's extension, as an installer
// builder keeps Default.isl beside Languages/. Empty when there is none. Worked in, the
// folder rule takes the reference from its parent folder, as langcheck does for it.
std::string LanguageSubfolder(const std::string& folder);

}  // namespace comparison
