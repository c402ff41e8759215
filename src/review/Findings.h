// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// What is wrong, file by file: the findings of every check, worded for a translator.

#include <optional>
#include <string_view>
#include <vector>

#include "History.h"
#include "Report.h"
#include "ScannedFile.h"

namespace review {

// Where the outdated check finds a language file's history: files[file] of the folder's
// history, whose reference is files[reference].
struct FileHistory {
    const FolderHistory& history;
    std::size_t reference;
    std::size_t file;
};

// A language file against the reference: its findings by line, then its missing entries
// (at their lines in the reference), and its summary. Reads only the reference's scan, never
// its document, so that files can be compared on several threads at once; marks the hidden
// entries of f. Without a history, nothing is outdated.
FileReport CompareLanguage(const ScannedFile& ref, ScannedFile& f, const CheckSet& disabled,
                           const FileHistory* history = nullptr);

// The outdated findings of CompareLanguage, in its order, made for only the entries whose last
// change the history gives a reference text then (no other entry is outdated). Reads the
// reference's document: one call at a time. The reference needs no profiles
// (ApplyCodec(ref, false)).
std::vector<Problem> OutdatedFindings(const ScannedFile& ref, ScannedFile& f,
                                      const FileHistory& history);

// One finding of one value, for a caller that knows where the value is.
struct ValueFinding {
    Check check = Check::Empty;
    Message message;
};

// A disabled entry: a key that starts with "#" ("#Font = ..."), as INI files often switch an
// entry off. Never missing, extra or untranslated, and not counted.
bool IsDisabledKey(std::string_view key);

// Whether a reference entry asks for a translation: it is not disabled and its value is not
// empty (a value the reference keeps empty needs none: never missing nor empty, and counted
// as translated).
// The window's marks, F8 and counts ask the same.
bool NeedsTranslation(std::string_view referenceKey, std::string_view referenceValue);

// The checks of one language file's value against the reference's value of the same entry,
// worded as CompareLanguage words them: empty, untranslated, then placeholders, accelerator,
// line breaks and closing punctuation; a value filled where the reference's is empty only
// gives the info finding keptempty. Values are the files' bytes, each in its own codec;
// percentEscapes as the reference's ScannedFile has it (any value writes "%n" or "%t").
std::vector<ValueFinding> CheckValue(langfile::TextCodec refCodec, std::string_view refValue,
                                     langfile::TextCodec codec, std::string_view value,
                                     const CheckSet& disabled = {}, bool percentEscapes = false);

// The missing check's words for an entry that `file` lacks; with missingSection, the file
// lacks the whole section of that name (bytes of the reference).
Message MissingMessage(langfile::TextCodec refCodec, std::string_view refValue,
                       std::string_view file,
                       std::optional<std::string_view> missingSection = std::nullopt);

// The reference's own findings: duplicates that no look-up reaches.
std::vector<Problem> ReferenceFindings(const ScannedFile& ref, const CheckSet& disabled);

}  // namespace review
