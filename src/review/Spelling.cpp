// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Spelling.h"

#include <nuspell/dictionary.hxx>

#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "SpellingLanguage.h"
#include "SpellingWords.h"

using namespace langfile;

namespace review {

namespace {

std::string Utf8(TextCodec codec, std::string_view bytes) {
    if (codec == TextCodec::Utf8) return std::string(bytes);
    return Utf8ForOutput(DecodeText(codec, bytes));
}

// The entries that may name the file's language, as (key, value) in UTF-8.
std::vector<std::pair<std::string, std::string>> NamingEntries(const ScannedFile& f) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const EntryInfo& e : f.entries) {
        if (!f.Reachable(e) || e.key.size() > 16) continue;
        const QString key = QString::fromUtf8(e.key.data(), static_cast<qsizetype>(e.key.size()));
        if (key.startsWith(QLatin1String("lang"), Qt::CaseInsensitive) ||
            key.startsWith(QLatin1String("locale"), Qt::CaseInsensitive) ||
            key.compare(QLatin1String("lcid"), Qt::CaseInsensitive) == 0)
            entries.emplace_back(Utf8(f.codec, e.key), Utf8(f.codec, e.value));
    }
    return entries;
}

std::string FolderList(const std::vector<std::filesystem::path>& folders) {
    std::string list;
    for (const std::filesystem::path& folder : folders) {
        if (!list.empty()) list += ", ";
        list += folder.string();
    }
    return list.empty() ? "no folder" : list;
}

}  // namespace

void ReportSpelling(const ScannedFile& ref, const ScannedFile& f,
                    const std::vector<std::size_t>& refEntries,
                    const std::vector<std::size_t>& entries, std::vector<Problem>& out,
                    std::vector<Notice>& notices) {
    const auto notice = [&](const Message& why) {
        notices.push_back({Check::Spelling, Message() + FromFile{f.name} + " not checked: " + why});
    };
    std::optional<std::string> language = SpellingLanguage(f.name, {});
    if (!language) language = SpellingLanguage(f.name, NamingEntries(f));
    if (!language) language = GivenLanguageOf(f.name);  // --spell NAME=LANG
    if (!language) {
        notice(
            Message("neither its name nor an entry such as LanguageName or LanguageID says "
                    "its language"));
        return;
    }
    const std::vector<std::filesystem::path> folders = DictionaryFolders();
    const std::optional<std::filesystem::path> aff = DictionaryFor(*language, folders);
    if (!aff) {
        notice(Message("no dictionary for its language (" + *language + ") in " +
                       FolderList(folders)));
        return;
    }
    nuspell::Dictionary dictionary;
    try {
        dictionary.load_aff_dic(*aff);
    } catch (const std::exception& e) {
        notice(Message("the dictionary ") + FromFile{aff->string()} +
               " cannot be read: " + FromFile{e.what()});
        return;
    }
    const std::string name = aff->stem().string();

    std::string listError;
    const std::filesystem::path folder = std::filesystem::path(f.path).parent_path();
    const std::string listPath =
        (folder.empty() ? std::filesystem::path(kWordListName) : folder / kWordListName).string();
    const QSet<QString> accepted = ReadWordList(listPath, listError);
    if (!listError.empty()) {
        notices.push_back({Check::Spelling, Message("the word list ") + FromFile{listPath} +
                                                " is not used: " + FromFile{listError}});
    }

    QHash<QString, bool> known;  // a word is looked up once per file
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const EntryInfo& e = f.entries[entries[k]];
        const std::string_view refValue = ref.entries[refEntries[k]].value;
        if (e.value.empty() || e.value == refValue) continue;  // other checks' business
        const auto unknownOf = [&](const std::vector<QString>& words) {
            std::vector<QString> unknown;
            for (const QString& word : words) {
                if (accepted.contains(word)) continue;
                auto it = known.find(word);
                if (it == known.end())
                    it = known.insert(word, dictionary.spell(word.toStdString()));
                if (!it.value() && std::find(unknown.begin(), unknown.end(), word) == unknown.end())
                    unknown.push_back(word);
            }
            return unknown;
        };
        const QString value = DecodeText(f.codec, e.value);
        std::vector<QString> unknown = unknownOf(SpellingWords(value));
        // Most values spell well: the reference's words are read only to pass over its names.
        if (!unknown.empty())
            unknown = unknownOf(SpellingWords(value, DecodeText(ref.codec, refValue)));
        if (unknown.empty()) continue;
        Message message;
        for (std::size_t w = 0; w < unknown.size(); ++w) {
            if (w > 0) message += ", ";
            message += Message("\"") + FromFile{unknown[w].toStdString()} + "\"";
        }
        message += std::string(unknown.size() == 1 ? " is" : " are") + " not in the " + name +
                   " dictionary";
        std::string section = Utf8(f.codec, f.sections[e.section].name);
        std::string key = Utf8(f.codec, e.key);
        std::string subject = section;
        subject += '.';
        subject += key;
        out.push_back({f.name, e.line, Check::Spelling, std::move(subject), std::move(section),
                       std::move(key), std::move(message), true, nullptr, std::string(e.value)});
    }
}

}  // namespace review
