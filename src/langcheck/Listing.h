#pragma once

#include <string>
#include <vector>

namespace langcheck {

// The files of a folder that langcheck checks.
struct Listing {
    std::string reference;  // empty when the folder has none
    std::vector<std::string> languages;
    std::string error;  // not empty: the folder could not be read
};

// The chooser's rule (IsLanguageFileName: every "*.ini" entry except the reference in any
// letter case) with `referenceName` as the reference, and the reference found as the window
// finds it (FindReferenceEntry). Folders named like a language file hold no text and are
// left out. Sorted by name (LessIgnoringCase), so that reports come out in the same order on
// every machine and the reference in another letter case is the same one everywhere.
Listing ListLanguageFolder(const std::string& folder, const std::string& referenceName);

// The path of a file of the folder; its bare name when the folder is the current one, so
// that messages name it as the user sees it.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace langcheck
