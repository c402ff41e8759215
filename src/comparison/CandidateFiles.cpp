#include "CandidateFiles.h"

#include <dirent.h>

#include <memory>

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

bool MatchesIniPattern(const std::string& name) {
    static const std::string suffix = ".ini";
    return name.size() >= suffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

}  // namespace

bool IsReferenceFileName(const std::string& name) {
    return EqualsIgnoringCase(name, "English.ini");
}

std::vector<std::string> CandidateLanguageFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()),
                                            &closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (MatchesIniPattern(name) && !IsReferenceFileName(name)) names.push_back(name);
    }
    return names;
}
