// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CandidateFiles.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace comparison {

std::vector<std::string> CandidateLanguageFiles(const std::string& folder,
                                                const std::string& reference,
                                                const std::string& pattern) {
    FolderListing listing = ListFolder(folder);
    // True when the caller named neither a reference nor a pattern of its own; only then may the
    // plain name filter below be used.
    const bool englishFamily =
        reference.empty() && (pattern.empty() || pattern == kDefaultFilePattern);
    if (!englishFamily || !FindReferenceEntry(listing.names)) {
        LanguageFolderFiles found = FindLanguageFolderFiles(folder, reference, pattern);
        // An error here ends the search for a caller's own reference or pattern, but a default
        // request goes on to the name filter.
        if (found.error.empty()) return std::move(found.languages);
        // Nothing to compare with: the *.ini files are offered, and opening one says why.
        if (!englishFamily) return {};
    }
    std::vector<std::string> names;
    std::ranges::copy_if(listing.names, std::back_inserter(names),
                         [](const std::string& name) { return IsLanguageFileName(name); });
    return names;
}

std::string LanguageSubfolder(const std::string& folder) {
    const LanguageFolderFiles here = FindLanguageFolderFiles(folder, {}, {});
    // Goes on only if the reference lies in this folder itself; a slash in its name, as in
    // "../Default.isl", means it was found elsewhere.
    if (!here.error.empty() || !here.languages.empty() ||
        here.reference.find('/') != std::string::npos)
        return {};
    for (const std::string& name : ListFolder(folder).names) {
        if (!IsReferenceName(name, "Languages") && !IsReferenceName(name, "lang")) continue;
        const std::string path = JoinPath(folder, name);
        // With an error code, an entry that can't be examined is skipped instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) continue;
        const LanguageFolderFiles inside = FindLanguageFolderFiles(path, {}, {});
        // For "Default.isl" here, the subfolder must resolve to "../Default.isl"; one that has its
        // own reference is passed over.
        if (inside.error.empty() && !inside.languages.empty() &&
            inside.reference == "../" + here.reference)
            return name;
    }
    return {};
}

}  // namespace comparison
