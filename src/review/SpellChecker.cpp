// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellChecker.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "SpellingWords.h"

namespace review {

namespace {

// Loads one file's dictionary and answers spelling questions about single values from it. Open
// goes from the file's name or entries to a language, from that to a dictionary, and then to the
// folder's word list; a failure before the word list ends it with a reason and no checker. The
// finished checker is only read. UnknownWords decides which words are bad, and MisspeltRanges
// searches the typed text for those words again to place them, with IsWordChar telling it where a
// word ends.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

}  // namespace

std::shared_ptr<const SpellChecker> SpellChecker::Open(
    std::string_view fileName, const std::string& folder,
    const std::vector<std::pair<std::string, std::string>>& entries, SpellingUnavailable& why) {
    const std::optional<std::string> language = FileSpellingLanguage(fileName, entries);
    if (!language) {
        why = {SpellingUnavailable::Reason::NoLanguage, {}, {}};
        return nullptr;
    }
    const std::vector<std::filesystem::path> folders = DictionaryFolders();
    // A code with a region matches only itself or a longer name that starts with it, so "da_DK"
    // alone would not reach an installed da_XX; hence the second search with the first two
    // letters. Three-letter codes get no second search.
    std::optional<std::filesystem::path> aff = DictionaryFor(*language, folders);
    // "da_DK" given where only another region's dictionary is installed: the language's.
    if (!aff && language->size() > 3 && (*language)[2] == '_')
        aff = DictionaryFor(language->substr(0, 2), folders);
    if (!aff) {
        std::string list;
        for (const std::filesystem::path& f : folders)
            list += (list.empty() ? "" : ", ") + f.string();
        why = {SpellingUnavailable::Reason::NoDictionary, *language, list};
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared. Callers get the checker as
    // const once it is filled.
    std::shared_ptr<SpellChecker> checker(new SpellChecker());
    // load_aff_dic throws on a dictionary it cannot read or parse; the half-filled checker is then
    // dropped with the pointer.
    try {
        checker->dictionary_.load_aff_dic(*aff);
    } catch (const std::exception& e) {
        why = {SpellingUnavailable::Reason::Unreadable, *language, aff->string() + ": " + e.what()};
        return nullptr;
    }
    checker->dictionaryName_ = aff->stem().string();
    checker->language_ = *language;
    std::string listError;  // an unreadable list is a list of no words here
    const std::filesystem::path list = folder.empty()
                                           ? std::filesystem::path(kWordListName)
                                           : std::filesystem::path(folder) / kWordListName;
    checker->accepted_ = ReadWordList(list.string(), listError);
    return checker;
}

std::vector<QString> SpellChecker::UnknownWords(const QString& value, const QString& reference,
                                                QHash<QString, bool>* known) const {
    std::vector<QString> unknown;
    if (value.isEmpty()) return unknown;
    // `known` holds only the dictionary's answers, by word: accepted words are passed over before
    // it is consulted. A map must therefore not be shared between checkers of different
    // dictionaries.
    const auto unknownOf = [&](const std::vector<QString>& words) {
        std::vector<QString> out;
        for (const QString& word : words) {
            if (accepted_.contains(word)) continue;
            bool good = false;
            if (known != nullptr) {
                auto it = known->find(word);
                if (it == known->end())
                    it = known->insert(word, dictionary_.spell(word.toStdString()));
                good = it.value();
            } else {
                good = dictionary_.spell(word.toStdString());
            }
            if (!good && std::find(out.begin(), out.end(), word) == out.end()) out.push_back(word);
        }
        return out;
    };
    unknown = unknownOf(SpellingWords(value));
    // Most values spell well: the reference's words are read only to pass over its names.
    if (!unknown.empty() && !reference.isEmpty())
        unknown = unknownOf(SpellingWords(value, reference));
    return unknown;
}

std::vector<std::pair<qsizetype, qsizetype>> SpellChecker::MisspeltRanges(
    const QString& text, const QString& reference) const {
    // UnknownWords gives words without places, so each is searched for in a copy of the text that
    // has its marks removed, and `at` leads back to the original.
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const std::vector<QString> unknown = UnknownWords(text, reference);
    if (unknown.empty()) return ranges;
    // The text as the words were read: a single "&" marks a letter and is no part of it.
    QString plain;
    std::vector<qsizetype> at;  // where each letter of plain is in text
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" is a literal ampersand: two spaces keep the words on its sides apart, and two
        // places keep `at` as long as `plain`.
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
            plain += QStringLiteral("  ");
            at.push_back(i);
            at.push_back(++i);
        } else if (text[i] != u'&') {
            plain += text[i];
            at.push_back(i);
        }
    }
    for (const QString& word : unknown) {
        for (qsizetype from = plain.indexOf(word); from >= 0;
             from = plain.indexOf(word, from + 1)) {
            const qsizetype end = from + word.size();
            // A hit inside a longer word is no hit: "an" in "can" is passed over.
            if ((from > 0 && IsWordChar(plain[from - 1])) ||
                (end < plain.size() && IsWordChar(plain[end])))
                continue;
            const qsizetype start = at[static_cast<std::size_t>(from)];
            // Measured from the last letter's own place, so marks inside count: "Sp&eling" has its
            // letters at 0, 1, 3 to 7, which gives start 0 and length 7 + 1 - 0 = 8. A mark before
            // the first letter stays outside.
            ranges.emplace_back(start, at[static_cast<std::size_t>(end - 1)] + 1 - start);
        }
    }
    // The ranges were collected word by word; callers get them in text order.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

std::vector<QString> SpellChecker::Suggest(const QString& word, std::size_t most) const {
    std::vector<std::string> found;
    dictionary_.suggest(word.toStdString(), found);
    std::vector<QString> out;
    for (const std::string& s : found) {
        // The dictionary has made its whole list by now, so a smaller `most` shortens the result
        // but not the work.
        if (out.size() >= most) break;
        out.push_back(QString::fromStdString(s));
    }
    return out;
}

}  // namespace review
