// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CandidateFiles.h"

#include <algorithm>
#include <iterator>

#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace comparison {

std::vector<std::string> CandidateLanguageFiles(const std::string& folder,
                                                const std::string& reference,
                                                const std::string& pattern) {
    FolderListing listing = ListFolder(folder);
    const bool englishFamily =
        reference.empty() && (pattern.empty() || pattern == kDefaultFilePattern);
    if (!englishFamily || !FindReferenceEntry(listing.names)) {
        LanguageFolderFiles found = FindLanguageFolderFiles(folder, reference, pattern);
        if (found.error.empty()) return std::move(found.languages);
        // Nothing to compare with: the *.ini files are offered, and opening one says why.
        if (!englishFamily) return {};
    }
    std::vector<std::string> names;
    std::ranges::copy_if(listing.names, std::back_inserter(names),
                         [](const std::string& name) { return IsLanguageFileName(name); });
    return names;
}

}  // namespace comparison
