// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Which dictionary a language file is spelt with, and the words a team accepts besides.

#include <QSet>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace review {

// The language of a file, as its ISO 639-1 code ("de"): from its name ("German.ini",
// "de_DE.ini"), else from an entry that names it ("LanguageName=Deutsch", "LanguageID=$0407",
// a Windows language id, "Language=fr"), given as (key, value) in UTF-8; none when neither
// says.
std::optional<std::string> SpellingLanguage(
    std::string_view fileName, const std::vector<std::pair<std::string, std::string>>& entries);

// A file's language named on the command line: --spell NAME=LANG.
struct GivenLanguage {
    std::string file;      // a file name ("Dansk.ini"), letter case aside
    std::string language;  // a language code, with or without its region ("da", "da_DK")
};

// "Dansk.ini=da_DK" as a GivenLanguage; none, with error set to why, for any other form.
std::optional<GivenLanguage> ParseGivenLanguage(std::string_view text, std::string& error);

// The languages given for this run, set at the start before any check runs; and the one
// given for a file name (its last part, letter case aside), if any.
void SetGivenLanguages(std::vector<GivenLanguage> languages);
std::optional<std::string> GivenLanguageOf(std::string_view fileName);

// The language a file is spelt in: from its name, else from its entries that name it
// (key, value in UTF-8), else from the command line's.
std::optional<std::string> FileSpellingLanguage(
    std::string_view fileName, const std::vector<std::pair<std::string, std::string>>& entries);

// The folders hunspell dictionaries are looked for in: nuspell's own list ($DICPATH, the
// user's and the system's, /usr/share/hunspell among them).
std::vector<std::filesystem::path> DictionaryFolders();

// The .aff file of the dictionary for a language code, or none: "de_DE" for "de", "en_US"
// for "en", else the first of the folders' dictionaries named code or code_REGION.
std::optional<std::filesystem::path> DictionaryFor(
    std::string_view code, const std::vector<std::filesystem::path>& folders);

// The name of the team's word list in a folder of language files.
inline constexpr std::string_view kWordListName = ".langcompare-words";

// The words of a word list (UTF-8, one word per line; blank lines and the blanks around a
// word do not count). A list larger than limit bytes, or no regular file, gives none and
// sets error to why.
QSet<QString> ReadWordList(const std::string& path, std::string& error);

}  // namespace review
