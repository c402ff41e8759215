// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellChecker.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>

#include "SpellingLanguage.h"
#include "SpellingWords.h"

namespace review {

namespace {

std::mutex& GivenMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<GivenLanguage>& Given() {
    static std::vector<GivenLanguage> given;
    return given;
}

std::string FileNamePart(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

bool SameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

}  // namespace

std::optional<GivenLanguage> ParseGivenLanguage(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
        error =
            "--spell takes NAME=LANG, a language file's name and its language, such as "
            "Dansk.ini=da_DK (got \"" +
            std::string(text) + "\")";
        return std::nullopt;
    }
    GivenLanguage given{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
    // A hunspell dictionary's name: the language's letters, then its region and variants.
    static const QRegularExpression kCode(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]+)*$"));
    if (!kCode.match(QString::fromStdString(given.language)).hasMatch()) {
        error = "--spell: \"" + given.language +
                "\" is no language code such as da or da_DK (in \"" + std::string(text) + "\")";
        return std::nullopt;
    }
    if (given.language.size() > 3 && given.language[2] == '-') given.language[2] = '_';
    if (given.language.size() > 4 && given.language[3] == '-') given.language[3] = '_';
    return given;
}

void SetGivenLanguages(std::vector<GivenLanguage> languages) {
    const std::lock_guard lock(GivenMutex());
    Given() = std::move(languages);
}

std::optional<std::string> GivenLanguageOf(std::string_view fileName) {
    const std::string name = FileNamePart(fileName);
    const std::lock_guard lock(GivenMutex());
    // The last one given for a name counts, as with --encoding.
    for (auto it = Given().rbegin(); it != Given().rend(); ++it) {
        if (SameName(FileNamePart(it->file), name)) return it->language;
    }
    return std::nullopt;
}

std::optional<std::string> FileSpellingLanguage(
    std::string_view fileName, const std::vector<std::pair<std::string, std::string>>& entries) {
    if (std::optional<std::string> code = SpellingLanguage(fileName, entries)) return code;
    return GivenLanguageOf(fileName);
}

std::shared_ptr<const SpellChecker> SpellChecker::Open(
    std::string_view fileName, const std::string& folder,
    const std::vector<std::pair<std::string, std::string>>& entries, SpellingUnavailable& why) {
    const std::optional<std::string> language = FileSpellingLanguage(fileName, entries);
    if (!language) {
        why = {SpellingUnavailable::Reason::NoLanguage, {}, {}};
        return nullptr;
    }
    const std::vector<std::filesystem::path> folders = DictionaryFolders();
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
    std::shared_ptr<SpellChecker> checker(new SpellChecker());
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
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const std::vector<QString> unknown = UnknownWords(text, reference);
    if (unknown.empty()) return ranges;
    // The text as the words were read: a single "&" marks a letter and is no part of it.
    QString plain;
    std::vector<qsizetype> at;  // where each letter of plain is in text
    for (qsizetype i = 0; i < text.size(); ++i) {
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
            if ((from > 0 && IsWordChar(plain[from - 1])) ||
                (end < plain.size() && IsWordChar(plain[end])))
                continue;
            const qsizetype start = at[static_cast<std::size_t>(from)];
            ranges.emplace_back(start, at[static_cast<std::size_t>(end - 1)] + 1 - start);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

std::vector<QString> SpellChecker::Suggest(const QString& word, std::size_t most) const {
    std::vector<std::string> found;
    dictionary_.suggest(word.toStdString(), found);
    std::vector<QString> out;
    for (const std::string& s : found) {
        if (out.size() >= most) break;
        out.push_back(QString::fromStdString(s));
    }
    return out;
}

}  // namespace review
