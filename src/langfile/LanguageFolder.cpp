// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "LanguageFolder.h"

#include <algorithm>
#include <compare>
#include <filesystem>
#include <system_error>

#include "FileIO.h"

namespace langfile {

namespace {

// Finds the files of a folder that are compared, and the saves that were cut off there. ListFolder
// reads the raw entry names; ListLanguageFiles filters them with the two name tests, drops
// directories, sorts the rest and lets FindReferenceEntry pick the reference, which is what
// ReferenceFileName asks for. InterruptedSaves runs the same name tests on the file names inside
// ".saving" copies. Nothing is kept between calls, so each one reads the disk again.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Names of different length are unequal. UpperAscii leaves bytes above 0x7F alone, so a UTF-8 "ä"
// does not equal "Ä".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, UpperAscii, UpperAscii);
}

constexpr std::string_view kLanguageFileSuffix = ".ini";

}  // namespace

bool IsReferenceName(std::string_view name, std::string_view reference) {
    return EqualsIgnoringCase(name, reference);
}

bool IsLanguageFileName(std::string_view name, std::string_view reference) {
    // The size test has to come first: for a name shorter than the suffix the subtraction would
    // wrap around and substr would throw. The bare name ".ini" passes.
    return name.size() >= kLanguageFileSuffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kLanguageFileSuffix.size()),
                              kLanguageFileSuffix) &&
           !IsReferenceName(name, reference);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
            // signed.
            return static_cast<unsigned char>(UpperAscii(x)) <=>
                   static_cast<unsigned char>(UpperAscii(y));
        });
    // The tie-break keeps this a strict order: "A.ini" and "a.ini" are equal above, and the bytes
    // (0x41 before 0x61) put "A.ini" first.
    return order != 0 ? order < 0 : a < b;
}

std::optional<std::size_t> FindReferenceEntry(const std::vector<std::string>& listing,
                                              std::string_view reference) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        // An exact match ends the search even after another spelling was remembered:
        // {"ENGLISH.INI", "English.ini"} gives 1 for "English.ini".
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
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        listing.names.push_back(it->path().filename().native());
    }
    // Looked at again after the loop, because a failed increment can also leave the iterator at
    // the end, and the loop then stops without reaching its own test.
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
        // Both tests are needed, since IsLanguageFileName turns the reference down in every letter
        // case.
        if (!IsLanguageFileName(name, reference) && !IsReferenceName(name, reference)) continue;
        // A name that cannot be examined is kept: reading it says why it fails.
        std::error_code error;
        const std::filesystem::path path =
            folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
        if (std::filesystem::is_directory(path, error)) continue;
        names.push_back(std::move(name));
    }
    // Sorting comes before the search: FindReferenceEntry takes the first spelling it meets, which
    // would otherwise depend on the directory's order.
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    const std::optional<std::size_t> found = FindReferenceEntry(names, reference);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An empty `found` equals no index. A second spelling of the reference fails both branches
        // and is left out of the result.
        if (i == found) {
            files.reference = std::move(names[i]);
        } else if (IsLanguageFileName(names[i], reference)) {
            files.languages.push_back(std::move(names[i]));
        }
    }
    return files;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    // Keeps the root folder from giving "//English.ini".
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string ReferenceFileName(const std::string& folder, std::string_view reference) {
    std::string found = ListLanguageFiles(folder, reference).reference;
    return found.empty() ? std::string(reference) : found;
}

std::vector<std::string> InterruptedSaves(const std::string& folder, std::string_view reference) {
    static constexpr std::string_view kSuffix = ".saving";
    std::vector<std::string> messages;
    std::vector<std::string> names = ListFolder(folder).names;
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    for (const std::string& entry : names) {
        // At least one character must stand between the leading dot and the suffix.
        if (entry.size() <= 1 + kSuffix.size() || entry[0] != '.' || !entry.ends_with(kSuffix)) {
            continue;
        }
        // ".German.ini.saving" has 18 bytes; 18 - 1 - 7 leaves the 10 of "German.ini".
        const std::string file = entry.substr(1, entry.size() - 1 - kSuffix.size());
        if (IsLanguageFileName(file, reference) || IsReferenceName(file, reference)) {
            std::string message = "A save of " + file;
            message += " was interrupted; its complete text is in ";
            message += entry;
            messages.push_back(std::move(message));
        }
    }
    // Copies of files whose folder took no new file, in the user's state folder.
    const std::string prefix = StateCopyPrefix(folder);
    if (prefix.empty()) return messages;
    // The prefix is a path: up to the last slash the folder to list, after it the start that the
    // names of this folder's copies share.
    const std::size_t slash = prefix.rfind('/');
    const std::string start = prefix.substr(slash + 1);
    std::vector<std::string> kept = ListFolder(prefix.substr(0, slash)).names;
    std::sort(kept.begin(), kept.end(), LessIgnoringCase);
    for (const std::string& entry : kept) {
        if (entry.size() <= start.size() + kSuffix.size() || !entry.starts_with(start) ||
            !entry.ends_with(kSuffix)) {
            continue;
        }
        const std::string file =
            entry.substr(start.size(), entry.size() - start.size() - kSuffix.size());
        if (IsLanguageFileName(file, reference) || IsReferenceName(file, reference)) {
            std::string message = "A save of " + file;
            message += " was interrupted; its complete text is in ";
            message.append(prefix, 0, slash + 1).append(entry);
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

}  // namespace langfile
