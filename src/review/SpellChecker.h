// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Spelling for a caller that checks one value at a time (the comparison window): a file's
// dictionary opened once, its values' unknown words, where they are in a text being typed,
// and suggestions.

#include <nuspell/dictionary.hxx>

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SpellingLanguage.h"

namespace review {

// Why a file is not checked.
struct SpellingUnavailable {
    enum class Reason { NoLanguage, NoDictionary, Unreadable };
    Reason reason = Reason::NoLanguage;
    std::string language;  // for NoDictionary: the code that has none
    std::string detail;    // NoDictionary: the folders looked in; Unreadable: the error
};

// One file's dictionary and its folder's word list. Its const functions may be called from
// several threads at once (nuspell's are const and keep no state between calls).
class SpellChecker {
public:
    // The checker for a file (its name, its folder, its naming entries as for
    // FileSpellingLanguage); none, with why set, when the file cannot be checked.
    static std::shared_ptr<const SpellChecker> Open(
        std::string_view fileName, const std::string& folder,
        const std::vector<std::pair<std::string, std::string>>& entries, SpellingUnavailable& why);

    // The value's words (SpellingWords, the reference's passed over) that neither the
    // dictionary nor the word list knows, each once, in order. `known`, when given, keeps
    // each word's answer for the next calls on the same thread.
    std::vector<QString> UnknownWords(const QString& value, const QString& reference,
                                      QHash<QString, bool>* known = nullptr) const;
    // Where the unknown words are in text, as (start, length) in its UTF-16 units; a word
    // with an accelerator mark inside ("Sp&eling") includes the mark.
    std::vector<std::pair<qsizetype, qsizetype>> MisspeltRanges(const QString& text,
                                                                const QString& reference) const;
    // At most `most` of the dictionary's suggestions for a word. Slow: not for every value.
    std::vector<QString> Suggest(const QString& word, std::size_t most = 5) const;

    const std::string& DictionaryName() const { return dictionaryName_; }  // "de_DE"
    const std::string& Language() const { return language_; }              // as resolved

private:
    SpellChecker() = default;
    nuspell::Dictionary dictionary_;
    QSet<QString> accepted_;
    std::string dictionaryName_;
    std::string language_;
};

}  // namespace review
