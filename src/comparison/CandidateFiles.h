#pragma once

#include <string>
#include <vector>

// The language files a folder offers: every entry whose name matches "*.ini" (letter case
// ignored, as the name pattern of the listing it mirrors), except the reference "English.ini"
// in any letter case. Entries come in the order the directory listing gives them, unsorted;
// directories and hidden entries are offered like files. An unreadable folder offers nothing.
std::vector<std::string> CandidateLanguageFiles(const std::string& folder);

// True when name is the reference file's name in any letter case.
bool IsReferenceFileName(const std::string& name);
