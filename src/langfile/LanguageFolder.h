// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Which entries of a folder are language files, and which one is the reference: the one rule
// that the language chooser and langcheck share. Names are bytes, as the folder lists them;
// letter case is ASCII letter case (a-z against A-Z), other bytes match only themselves.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace langfile {

// The reference file that every language file is compared with.
inline constexpr char kReferenceFileName[] = "English.ini";

// True when name is `reference` in any letter case.
bool IsReferenceName(std::string_view name, std::string_view reference = kReferenceFileName);

// True when an entry of this name is offered as a language file: the name matches "*.ini"
// in any letter case and is not `reference` in any letter case. Whether the entry is a
// file is not asked: the chooser offers folders named so too.
bool IsLanguageFileName(std::string_view name, std::string_view reference = kReferenceFileName);

// The reference's entry in a folder listing: the entry named exactly `reference` when there
// is one, else the first one, in the listing's order, that names it in another letter case;
// none when no entry does.
std::optional<std::size_t> FindReferenceEntry(const std::vector<std::string>& listing,
                                              std::string_view reference = kReferenceFileName);

// Orders names letter case ignored, and names that differ only in letter case by their
// bytes, so that a sorted list is the same on every machine.
bool LessIgnoringCase(std::string_view a, std::string_view b);

// The files of a folder that are compared: the language files (IsLanguageFileName) and the
// reference, found by FindReferenceEntry. Entries that are folders hold no text and are left
// out. Sorted by name (LessIgnoringCase), so that reports come out in the same order on every
// machine and a reference in another letter case is the same entry everywhere. The comparison
// window and langcheck both take their files from here. An empty folder name means the
// current folder.
struct LanguageFiles {
    std::string reference;  // empty when the folder has none
    std::vector<std::string> languages;
    std::string error;  // not empty: the folder could not be read (ListFolder's message)
};
LanguageFiles ListLanguageFiles(const std::string& folder,
                                std::string_view reference = kReferenceFileName);

// The pattern of language files when none is given.
inline constexpr char kDefaultFilePattern[] = "*.ini";

// True when name matches the file-name pattern: "*" any run of bytes, "?" one byte, "[abc]",
// "[a-z]" and "[!abc]" one byte of a set; letters match in any ASCII letter case.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// The names under which a folder without English.ini keeps its reference, in the order they
// are tried, each with any extension (the file's own): "en_US.ini", "en.lang". "Default"
// only as "Default.isl", an installer builder's reference beside its Languages/ folder.
inline constexpr std::array<std::string_view, 7> kEnglishReferenceNames = {
    "en_US", "en-US", "en", "en_GB", "en-GB", "English (United States)", "Default"};

// What the reference rule looked for, for the message when it found nothing:
// "English.ini, en_US, en-US, en, en_GB, en-GB, English (United States) or Default.isl".
std::string EnglishReferenceNamesText();

// The reference of a listing when none is named: English.ini in any letter case (the window's
// rule), else the first name of kEnglishReferenceNames with an extension, letter case
// ignored. With a pattern given (not empty), only names that match it count; of several
// extensions of one name, ".ini" first, then the first in the listing's order.
std::optional<std::size_t> FindEnglishReference(const std::vector<std::string>& listing,
                                                std::string_view pattern = {});

// The pattern of a folder's language files: `pattern` when given, else "*" and the extension
// of the reference ("*.isl" for "Default.isl"), else kDefaultFilePattern.
std::string LanguagePattern(std::string_view reference, std::string_view pattern);

// A folder's reference and language files, by the one rule langcheck and the window share.
// `reference` names the reference: a name in the folder (in any letter case, as before), or a
// path with "/" (relative to the folder, or absolute; "../Default.isl"); empty: the rule of
// FindEnglishReference in the folder, else in its parent folder. `pattern` selects the
// language files (empty: LanguagePattern's). Sorted as ListLanguageFiles sorts.
struct LanguageFolderFiles {
    std::string folder;         // as given; "" the current folder
    std::string reference;      // as a finding names it: "en_US.ini", "../Default.isl"
    std::string referencePath;  // the path to read it by
    std::string pattern;        // the language files' pattern, as taken
    std::vector<std::string> languages;
    // Not empty: the folder could not be listed (ListFolder's message), or no reference was
    // found: "Cannot find the reference file ... in folder ...", naming what was looked for.
    std::string error;
};
LanguageFolderFiles FindLanguageFolderFiles(const std::string& folder, const std::string& reference,
                                            const std::string& pattern);

// The path of a file of the folder; its bare name when the folder is the current one ("" or
// "."), so that messages name it as the user sees it.
std::string JoinPath(const std::string& folder, const std::string& name);

// The name under which the comparison window opens a folder's reference: the one
// ListLanguageFiles finds, or `reference` itself when the folder has none or cannot be
// listed (it then reads as a file that does not exist).
std::string ReferenceFileName(const std::string& folder,
                              std::string_view reference = kReferenceFileName);

// The names of a folder's entries ("." and ".." left out), byte for byte, in the order the
// directory lists them. An empty folder name means the current folder.
struct FolderListing {
    std::vector<std::string> names;
    // Not empty when the folder could not be listed: "Cannot open folder X: reason" or
    // "Cannot read folder X: reason"; names then holds what was read before the failure.
    std::string error;
};
FolderListing ListFolder(const std::string& folder);

// Saves of the folder's files that were killed while the file was written in place (its
// hidden copy, SavingCopyName in FileIO.h, still beside it): one message for each, "A save of
// German.ini was interrupted; its complete text is in .German.ini.saving". The file itself
// may be torn; the copy holds the whole text that was being saved. Copies that went to the
// user's state folder, where the folder took no new file (StateSavingCopyName in FileIO.h),
// are named by their whole path. An empty folder name means the current folder. Only a
// regular file that is not empty, owned by the user or by the language file's owner, whose
// language file exists, is named: anything else (a link, a FIFO, another user's file) is no
// copy of a save; copies in the state folder only when it is the user's own.
std::vector<std::string> InterruptedSaves(const std::string& folder,
                                          std::string_view reference = kReferenceFileName);
// The same as one message: InterruptedSaves' one message, or for several "Saves of N files
// were interrupted; the complete text of each is in its copy: German.ini in
// .German.ini.saving, French.ini in .French.ini.saving"; empty when there is none.
std::string InterruptedSavesMessage(const std::string& folder,
                                    std::string_view reference = kReferenceFileName);

}  // namespace langfile
