// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Which entries of a folder are language files, and which one is the reference: the one rule
// that the language chooser and langcheck share. Names are bytes, as the folder lists them;
// letter case is ASCII letter case (a-z against A-Z), other bytes match only themselves.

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
