// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CandidateFiles.h"

#include <algorithm>
#include <iterator>

#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace comparison {

std::vector<std::string> CandidateLanguageFiles(const std::string& folder) {
    std::vector<std::string> names;
    // Names are appended in the order they are visited, which is what keeps the listing's order;
    // when no name passes, the result is an empty vector.
    std::ranges::copy_if(ListFolder(folder).names, std::back_inserter(names),
                         [](const std::string& name) { return IsLanguageFileName(name); });
    return names;
}

}  // namespace comparison
