// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "LanguageFolder.h"

#include <algorithm>
#include <compare>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "FileIO.h"
#include "StateFolder.h"

namespace langfile {

namespace {

// Sorts out a folder of language files: which one is the reference, which are the languages, and
// which copies an interrupted save left behind. ListLanguageFiles works with a given reference and
// the .ini suffix, while FindLanguageFolderFiles also takes a pattern and can search for an
// English reference, in the parent folder too. Both read names through ListFolder, drop folders
// and sort before choosing, so the result does not depend on the file system's order. Failures
// travel as text in the returned structs. Names are compared with only a to z folded, whatever the
// locale.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Names of different length are unequal. Bytes beyond ASCII compare as they are, so an
    // accented letter and its capital count as different.
    return std::ranges::equal(a, b, {}, UpperAscii, UpperAscii);
}

constexpr std::string_view kLanguageFileSuffix = ".ini";

}  // namespace

bool IsReferenceName(std::string_view name, std::string_view reference) {
    return EqualsIgnoringCase(name, reference);
}

bool IsLanguageFileName(std::string_view name, std::string_view reference) {
    // The size test comes first, because the subtraction would wrap on a name shorter than the
    // suffix. "DE.INI" passes; the reference does not, in any letter case.
    return name.size() >= kLanguageFileSuffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kLanguageFileSuffix.size()),
                              kLanguageFileSuffix) &&
           !IsReferenceName(name, reference);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned, so bytes beyond ASCII sort after the letters whether or not
            // char is signed.
            return static_cast<unsigned char>(UpperAscii(x)) <=>
                   static_cast<unsigned char>(UpperAscii(y));
        });
    // Names that differ only in case are ordered by their bytes, "EN.ini" before "en.ini". Without
    // this their order, and the pick of a reference among them, could change from run to run.
    return order != 0 ? order < 0 : a < b;
}

// An exact match wins even when another spelling comes first. In "EN.ini", "en.ini" the reference
// "en.ini" gives 1, while "En.ini" gives 0, the first that fits without regard to case.
std::optional<std::size_t> FindReferenceEntry(const std::vector<std::string>& listing,
                                              std::string_view reference) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        if (listing[i] == reference) return i;
        if (!found && IsReferenceName(listing[i], reference)) found = i;
    }
    return found;
}

// std::filesystem rather than QDir: a name that is not valid in the locale's encoding must
// come back byte for byte, or the file it names could not be opened.
FolderListing ListFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    FolderListing listing;
    const std::string shown = folder.empty() ? "." : folder;
    std::error_code error;
    fs::directory_iterator it(shown, error);
    if (error) {
        listing.error = "Cannot open folder " + shown + ": " + error.message();
        return listing;
    }
    // The iterator leaves out "." and "..", so no caller has to filter them.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        listing.names.push_back(it->path().filename().native());
    }
    // Tested after the loop as well, since a failed increment may leave the end iterator and
    // finish the loop without entering its body. Names read before the failure stay in the listing
    // beside the error.
    if (error) listing.error = "Cannot read folder " + shown + ": " + error.message();
    return listing;
}

LanguageFiles ListLanguageFiles(const std::string& folder, std::string_view reference) {
    LanguageFiles files;
    FolderListing entries = ListFolder(folder);
    if (!entries.error.empty()) {
        files.error = std::move(entries.error);
        return files;
    }
    std::vector<std::string> names;
    for (std::string& name : entries.names) {
        if (!IsLanguageFileName(name, reference) && !IsReferenceName(name, reference)) continue;
        // A name that cannot be examined is kept: reading it says why it fails.
        std::error_code error;
        const std::filesystem::path path =
            folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
        // Follows links, so a link to a folder is left out like the folder itself.
        if (std::filesystem::is_directory(path, error)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    const std::optional<std::size_t> found = FindReferenceEntry(names, reference);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An empty `found` equals no index, so a folder without the reference still gets its
        // languages listed. With "en.ini" as the reference, an "EN.ini" beside it meets neither
        // condition and is left out.
        if (i == found) {
            files.reference = std::move(names[i]);
        } else if (IsLanguageFileName(names[i], reference)) {
            files.languages.push_back(std::move(names[i]));
        }
    }
    return files;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Backtracking to the last "*" only: linear enough for file names.
    std::size_t n = 0;
    std::size_t p = 0;
    // starAt is the last "*" seen, and starName the place in the name where the text after that
    // "*" is being tried.
    std::size_t starAt = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // A "*" first stands for nothing; it takes in one more byte each time the text after
            // it fails to match.
            starAt = p++;
            starName = n;
            continue;
        }
        bool matched = false;
        // One pattern byte is used up unless a closed set below moves this past its "]".
        std::size_t next = p + 1;
        if (p < pattern.size() && pattern[p] == '[') {
            std::size_t q = p + 1;
            const bool negate = q < pattern.size() && (pattern[q] == '!' || pattern[q] == '^');
            if (negate) ++q;
            bool inSet = false;
            // A "]" directly after "[", "[!" or "[^" is a member of the set, not its end, so "[]]"
            // matches "]".
            const std::size_t first = q;
            while (q < pattern.size() && (pattern[q] != ']' || q == first)) {
                char low = UpperAscii(pattern[q]);
                char high = low;
                // A "-" just before the closing "]" is a plain member: "[a-]" holds "a" and "-".
                // Both ends of a range are folded like the name, so "[a-c]" also takes "B".
                if (q + 2 < pattern.size() && pattern[q + 1] == '-' && pattern[q + 2] != ']') {
                    high = UpperAscii(pattern[q + 2]);
                    q += 2;
                }
                const char c = UpperAscii(name[n]);
                if (static_cast<unsigned char>(c) >= static_cast<unsigned char>(low) &&
                    static_cast<unsigned char>(c) <= static_cast<unsigned char>(high))
                    inSet = true;
                ++q;
            }
            if (q < pattern.size()) {
                // For "[!a-c]" the byte "b" is in the set and fails, while "d" is not and matches.
                matched = inSet != negate;
                next = q + 1;
            } else {
                matched = name[n] == '[';  // no closing "]": a plain "["
            }
        } else if (p < pattern.size()) {
            // A "?" takes exactly one byte, so a character encoded in two bytes needs two of them.
            matched = pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]);
        }
        if (matched) {
            p = next;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // Lets the "*" take one byte more and tries again. For "*.ini" on "a.b.ini" the first
            // dot matches but "b" is no "i"; the retries move on to the second dot, and the rest
            // fits.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Only trailing "*" may be left once the name has ended. An empty pattern therefore matches
    // only an empty name.
    return p == pattern.size();
}

std::string EnglishReferenceNamesText() {
    std::string text = kReferenceFileName;
    for (std::size_t i = 0; i < kEnglishReferenceNames.size(); ++i) {
        // The last name gets " or " before it and ".isl" after it, so the array must end with the
        // name that FindEnglishReference accepts as .isl only.
        text += i + 1 == kEnglishReferenceNames.size() ? " or " : ", ";
        text += kEnglishReferenceNames[i];
    }
    return text + ".isl";
}

namespace {

// The part of a name after its last ".", or "" when it has none (or only a leading one).
std::string_view Extension(std::string_view name) {
    // "a.b.ini" gives "ini", and "name." gives nothing. The result is a view into `name`, which
    // must outlive it.
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder's entries that are no folders, sorted by LessIgnoringCase. A name that cannot
// be examined is kept: reading it says why it fails.
std::vector<std::string> SortedFiles(const std::string& folder, std::vector<std::string> names) {
    // Follows links as ListLanguageFiles does. When the question fails is_directory returns false,
    // which keeps the name.
    std::erase_if(names, [&](const std::string& name) {
        std::error_code error;
        const std::filesystem::path path =
            folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
        return std::filesystem::is_directory(path, error);
    });
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return names;
}

// Adds ".." instead of cutting off the last part, so the system resolves it: this stays right for
// a folder reached through a link and for a path that ends in "..".
std::string ParentFolder(const std::string& folder) {
    if (folder.empty() || folder == ".") return "..";
    return folder.back() == '/' ? folder + ".." : folder + "/..";
}

}  // namespace

// The usual reference name goes first, then the English names in array order: an earlier name wins
// over a later one whatever their extensions. A candidate must also fit the pattern, if there is
// one. Pass a sorted listing for a repeatable choice.
std::optional<std::size_t> FindEnglishReference(const std::vector<std::string>& listing,
                                                std::string_view pattern) {
    const auto fits = [&](const std::string& name) {
        return pattern.empty() || MatchesFilePattern(name, pattern);
    };
    std::optional<std::size_t> found = FindReferenceEntry(listing);
    if (found && fits(listing[*found])) return found;
    for (std::string_view english : kEnglishReferenceNames) {
        found.reset();
        for (std::size_t i = 0; i < listing.size(); ++i) {
            const std::string& name = listing[i];
            const std::string_view extension = Extension(name);
            // The length test leaves room for just one dot between name and extension. For a name
            // "en" the entry "en.us.ini" has 9 bytes where 2 + 1 + 3 = 6 are wanted, so it is
            // passed over.
            if (extension.empty() || name.size() != english.size() + 1 + extension.size() ||
                !EqualsIgnoringCase(std::string_view(name).substr(0, english.size()), english) ||
                !fits(name))
                continue;
            if (english == "Default" && !EqualsIgnoringCase(extension, "isl")) continue;
            // An .ini file is taken at once; another extension is remembered and used only if no
            // .ini of the same name follows.
            if (EqualsIgnoringCase(extension, "ini")) return i;
            if (!found) found = i;
        }
        if (found) return found;
    }
    return std::nullopt;
}

// A given pattern wins. Otherwise the languages are expected to share the reference's extension:
// "en.isl" gives "*.isl".
std::string LanguagePattern(std::string_view reference, std::string_view pattern) {
    if (!pattern.empty()) return std::string(pattern);
    const std::string_view extension = Extension(reference);
    if (extension.empty()) return kDefaultFilePattern;
    return "*." + std::string(extension);
}

LanguageFolderFiles FindLanguageFolderFiles(const std::string& folder, const std::string& reference,
                                            const std::string& pattern) {
    LanguageFolderFiles files;
    files.folder = folder;
    const std::string shown = folder.empty() ? "." : folder;
    FolderListing entries = ListFolder(folder);
    if (!entries.error.empty()) {
        files.error = std::move(entries.error);
        return files;
    }
    const std::vector<std::string> names = SortedFiles(folder, std::move(entries.names));
    // The reference's name when it is a file of the folder itself.
    std::optional<std::string> inFolder;
    // A slash makes the reference a path, taken from `folder` unless it is absolute. A reference
    // named by the caller need not fit the pattern, which limits only the search for an English
    // one.
    if (reference.find('/') != std::string::npos) {
        files.reference = reference;
        files.referencePath = reference.front() == '/' ? reference : JoinPath(folder, reference);
        std::error_code error;
        if (!std::filesystem::exists(files.referencePath, error) ||
            std::filesystem::is_directory(files.referencePath, error)) {
            files.error = "Cannot find the reference file " + reference + " in folder " + shown;
            return files;
        }
        // "./en.ini" or the folder's own path: still a file of the folder.
        for (const std::string& name : names) {
            // Compares the files rather than the spellings. Without the match the reference would
            // turn up again among its own languages.
            if (std::filesystem::equivalent(JoinPath(folder, name), files.referencePath, error)) {
                inFolder = name;
                break;
            }
        }
    } else if (!reference.empty()) {
        const std::optional<std::size_t> found = FindReferenceEntry(names, reference);
        if (!found) {
            files.error = "Cannot find the reference file " + reference + " in folder " + shown;
            return files;
        }
        inFolder = names[*found];
    } else if (const std::optional<std::size_t> found = FindEnglishReference(names, pattern)) {
        inFolder = names[*found];
    } else {
        // The parent is searched only when no reference was named and the folder has none of its
        // own. A parent that cannot be read and gives no names ends in the same message as one
        // without a reference.
        const std::string parent = ParentFolder(folder);
        const FolderListing above = ListFolder(parent);
        const std::vector<std::string> parentNames = SortedFiles(parent, above.names);
        const std::optional<std::size_t> up = FindEnglishReference(parentNames, pattern);
        if (!up) {
            // Appended rather than added: GCC 12 warns falsely (-Warray-bounds, as in its bug
            // 105329) on the added strings in the release build.
            files.error = "Cannot find the reference file ";
            files.error += kReferenceFileName;
            files.error += " in folder ";
            files.error += shown;
            files.error += " (looked for ";
            files.error += EnglishReferenceNamesText();
            files.error += ", in any letter case, in the folder and in its parent folder)";
            return files;
        }
        // Shown relative to the folder, while referencePath is the path to open.
        files.reference = "../" + parentNames[*up];
        files.referencePath = JoinPath(parent, parentNames[*up]);
    }
    if (inFolder) {
        // Replaces a spelling such as "./en.ini" by the folder's own name for the file.
        files.reference = *inFolder;
        files.referencePath = JoinPath(folder, *inFolder);
    }
    // Only the base name may decide the extension: in "../en" the last dot belongs to "..", and
    // "/en" would be taken for one.
    files.pattern = LanguagePattern(BaseName(files.reference), pattern);
    for (const std::string& name : names) {
        // Other spellings of the reference's name are no languages either. With a reference from
        // outside the folder nothing is skipped, so a file of the same name here is listed as a
        // language.
        if (inFolder && (name == *inFolder || IsReferenceName(name, *inFolder))) continue;
        if (MatchesFilePattern(name, files.pattern)) files.languages.push_back(name);
    }
    return files;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // The name stays bare for the current folder, and a folder ending in "/" gets no second one:
    // "/" and "a" give "/a".
    if (folder.empty() || folder == ".") return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string ReferenceFileName(const std::string& folder, std::string_view reference) {
    std::string found = ListLanguageFiles(folder, reference).reference;
    // Falls back to the name asked for when the folder cannot be read or has no such file, so the
    // result still names what was looked for.
    return found.empty() ? std::string(reference) : found;
}

namespace {

struct LeftCopy {
    std::string file;  // the language file's name
    std::string copy;  // as the message names it
};

// Whether the copy `st` may be named as a save of `file`'s: a regular file, not empty, owned
// by the user or by the language file's owner, whose language file exists. Anything else is
// no copy of a save (a link, a FIFO, an empty file, another user's, one of nothing).
bool IsCopyOfSave(const struct stat& st, const std::string& file) {
    // The language file is examined through links, while callers pass an `st` from lstat, so a
    // copy that is itself a link is not a regular file and is refused.
    struct stat language {};
    return S_ISREG(st.st_mode) && st.st_size > 0 && ::stat(file.c_str(), &language) == 0 &&
           (st.st_uid == ::geteuid() || st.st_uid == language.st_uid);
}

std::vector<LeftCopy> LeftCopies(const std::string& folder, std::string_view reference) {
    static constexpr std::string_view kSuffix = ".saving";
    std::vector<LeftCopy> copies;
    std::vector<std::string> names = ListFolder(folder).names;
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    for (const std::string& entry : names) {
        // Beside its file a copy is called "." + name + ".saving". The length test demands a name
        // in between and keeps the substr below in range.
        if (entry.size() <= 1 + kSuffix.size() || entry[0] != '.' || !entry.ends_with(kSuffix)) {
            continue;
        }
        // ".de.ini.saving" has 14 bytes, so 14 - 1 - 7 = 6 are taken from position 1: "de.ini".
        const std::string file = entry.substr(1, entry.size() - 1 - kSuffix.size());
        struct stat st {};
        if ((IsLanguageFileName(file, reference) || IsReferenceName(file, reference)) &&
            ::lstat(JoinPath(folder, entry).c_str(), &st) == 0 &&
            IsCopyOfSave(st, JoinPath(folder, file))) {
            copies.push_back({file, entry});
        }
    }
    // Copies of files whose folder took no new file, in the user's state folder: only when
    // it is the user's own.
    const std::string prefix = StateCopyPrefix(folder);
    if (prefix.empty()) return copies;
    // The prefix holds both the state folder and the beginning of its copies' names; the last
    // slash separates them.
    const std::size_t slash = prefix.rfind('/');
    const std::string state = prefix.substr(0, slash);
    std::string problem;
    // Opened only to learn whether the folder passes the check; if not, the copies found beside
    // the files are still returned.
    const int stateFd = OpenPrivateFolder(state, false, problem);
    if (stateFd < 0) return copies;
    ::close(stateFd);
    const std::string start = prefix.substr(slash + 1);
    std::vector<std::string> kept = ListFolder(state).names;
    std::sort(kept.begin(), kept.end(), LessIgnoringCase);
    for (const std::string& entry : kept) {
        // The beginning of the name picks this folder's copies out of a state folder that serves
        // others too. It takes the place of the leading dot, so the rest is cut out as above.
        if (entry.size() <= start.size() + kSuffix.size() || !entry.starts_with(start) ||
            !entry.ends_with(kSuffix)) {
            continue;
        }
        const std::string file =
            entry.substr(start.size(), entry.size() - start.size() - kSuffix.size());
        struct stat st {};
        if ((IsLanguageFileName(file, reference) || IsReferenceName(file, reference)) &&
            ::lstat(JoinPath(state, entry).c_str(), &st) == 0 &&
            IsCopyOfSave(st, JoinPath(folder, file))) {
            // Given with its full path, since a bare name would send the user to the language
            // folder.
            copies.push_back({file, prefix.substr(0, slash + 1) + entry});
        }
    }
    return copies;
}

}  // namespace

// One message for each copy: those beside the files first, then those in the state folder, each
// group sorted by name. Empty when no save was interrupted.
std::vector<std::string> InterruptedSaves(const std::string& folder, std::string_view reference) {
    std::vector<std::string> messages;
    for (const LeftCopy& left : LeftCopies(folder, reference))
        messages.push_back("A save of " + left.file + " was interrupted; its complete text is in " +
                           left.copy);
    return messages;
}

std::string InterruptedSavesMessage(const std::string& folder, std::string_view reference) {
    const std::vector<LeftCopy> copies = LeftCopies(folder, reference);
    if (copies.size() == 1) return InterruptedSaves(folder, reference).front();
    if (copies.empty()) return {};
    // Several copies share one sentence, with pairs such as "de.ini in .de.ini.saving" separated
    // by commas.
    std::string message = "Saves of " + std::to_string(copies.size()) +
                          " files were interrupted; the complete text of each is in its copy: ";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (i > 0) message += ", ";
        message += copies[i].file + " in " + copies[i].copy;
    }
    return message;
}

}  // namespace langfile
