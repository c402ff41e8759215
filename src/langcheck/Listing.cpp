#include "Listing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "langfile/LanguageFolder.h"

namespace langcheck {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

Listing ListLanguageFolder(const std::string& folder, const std::string& referenceName) {
    Listing listing;
    FolderListing entries = ListFolder(folder);
    if (!entries.error.empty()) {
        listing.error = std::move(entries.error);
        return listing;
    }
    std::vector<std::string> names;
    for (std::string& name : entries.names) {
        if (!IsLanguageFileName(name, referenceName) && !IsReferenceName(name, referenceName)) {
            continue;
        }
        std::error_code error;  // a name that cannot be examined is read, and says why then
        if (std::filesystem::is_directory(JoinPath(folder, name), error)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    const std::optional<std::size_t> reference = FindReferenceEntry(names, referenceName);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == reference) {
            listing.reference = std::move(names[i]);
        } else if (IsLanguageFileName(names[i], referenceName)) {
            listing.languages.push_back(std::move(names[i]));
        }
    }
    return listing;
}

}  // namespace langcheck
