// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Spelling.h"

#include <nuspell/dictionary.hxx>

#include <QSet>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "Parallel.h"
#include "SpellingLanguage.h"
#include "SpellingText.h"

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

// A value's text as valid UTF-8: a UTF-8 file's own bytes, else decoded (a code page's, or
// broken UTF-8's, undefined bytes read as no letter).
struct Utf8Text {
    std::string decoded;
    std::string plain;  // SpellingWordsOf's scratch

    std::string_view Of(TextCodec codec, std::string_view bytes) {
        if (codec == TextCodec::Utf8 && IsValidUtf8(bytes)) return bytes;
        decoded = DecodeText(codec, bytes).toStdString();
        return decoded;
    }
};

struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const noexcept {
        return std::hash<std::string_view>{}(word);
    }
};

// Below this many entries a file is spelt on one thread: starting threads would cost more.
constexpr std::size_t kEntriesPerPart = 32768;

// The spelling of one file's entries against its dictionary.
struct FileSpeller {
    const ScannedFile& ref;
    const ScannedFile& f;
    const std::vector<std::size_t>& refEntries;
    const std::vector<std::size_t>& entries;
    const nuspell::Dictionary& dictionary;
    const QSet<QString>& accepted;
    const std::string& name;  // the dictionary's

    // The misspelt entries of a part: entries[k] and its unknown words, which are held in
    // one buffer, each ended by a NUL (no word has one), so that nothing is allocated for
    // an entry until its finding is made.
    struct Misspelt {
        std::size_t k;
        std::size_t words;  // where its words start in Found::words
        std::size_t count;
    };
    struct Found {
        std::vector<Misspelt> entries;
        std::string words;
    };
    // The misspelt entries among entries[begin] to entries[end - 1], in order.
    void Find(std::size_t begin, std::size_t end, Found& found) const;
    // The finding of a misspelt entry; the section named last is kept for the next.
    void Make(const Found& found, const Misspelt& entry, Problem& into, std::size_t& sectionIndex,
              std::string& sectionName) const;
};

void FileSpeller::Find(std::size_t begin, std::size_t end, Found& found) const {
    // What is known of each distinct word, looked up once: most words repeat.
    struct Word {
        signed char spelled = -1;  // -1: not yet looked up; else skipped, accepted or spelt
        bool folded = false;
        std::string fold;  // the case folded word, once compared with a reference's words
    };
    std::unordered_map<std::string, Word, WordHash, std::equal_to<>> seen;
    const auto facts = [&](std::string_view word) -> Word& {
        auto it = seen.find(word);
        if (it == seen.end()) it = seen.emplace(std::string(word), Word{}).first;
        return it->second;
    };
    const auto spelled = [&](std::string_view word) {
        Word& w = facts(word);
        if (w.spelled < 0) {
            w.spelled = SkipsSpelling(word) ||
                        accepted.contains(
                            QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))) ||
                        dictionary.spell(word);
        }
        return w.spelled != 0;
    };
    const auto folded = [&](std::string_view word) -> const std::string& {
        Word& w = facts(word);
        if (!w.folded) {
            w.fold = FoldedWord(word);
            w.folded = true;
        }
        return w.fold;
    };

    Utf8Text value;
    Utf8Text reference;
    std::vector<std::string_view> words;
    std::vector<std::string_view> unknown;
    std::vector<std::string_view> referenceWords;
    std::vector<const std::string*> referenceFolds;
    for (std::size_t k = begin; k < end; ++k) {
        const EntryInfo& e = f.entries[entries[k]];
        // Inside their quotes in a quoted file, as every other check reads them.
        const std::string_view text = f.Text(e.value);
        const std::string_view refValue = ref.Text(ref.entries[refEntries[k]].value);
        if (text.empty() || text == refValue) continue;  // other checks' business
        SpellingWordsOf(value.Of(f.codec, text), value.plain, words);
        unknown.clear();
        for (const std::string_view word : words) {
            if (!spelled(word) && std::find(unknown.begin(), unknown.end(), word) == unknown.end())
                unknown.push_back(word);
        }
        if (unknown.empty()) continue;
        // Most values spell well: the reference's words are read only to pass over its names.
        SpellingWordsOf(reference.Of(ref.codec, refValue), reference.plain, referenceWords);
        referenceFolds.clear();
        for (const std::string_view word : referenceWords) referenceFolds.push_back(&folded(word));
        std::erase_if(unknown, [&](std::string_view word) {
            const std::string& fold = folded(word);
            return std::any_of(referenceFolds.begin(), referenceFolds.end(),
                               [&](const std::string* r) { return *r == fold; });
        });
        if (unknown.empty()) continue;
        found.entries.push_back({k, found.words.size(), unknown.size()});
        for (const std::string_view word : unknown) {
            found.words += word;
            found.words += '\0';
        }
    }
}

void FileSpeller::Make(const Found& found, const Misspelt& entry, Problem& into,
                       std::size_t& sectionIndex, std::string& sectionName) const {
    Message message;
    std::size_t at = entry.words;
    for (std::size_t w = 0; w < entry.count; ++w) {
        const std::size_t end = found.words.find('\0', at);
        if (w > 0) message += ", ";
        message += "\"";
        message += FromFile{std::string_view(found.words).substr(at, end - at)};
        message += "\"";
        at = end + 1;
    }
    message += entry.count == 1 ? " is" : " are";
    message += " not in the ";
    message += name;
    message += " dictionary";
    const EntryInfo& e = f.entries[entries[entry.k]];
    if (e.section != sectionIndex) {
        sectionIndex = e.section;
        sectionName = Utf8(f.codec, f.sections[e.section].name);
    }
    std::string key = Utf8(f.codec, e.key);
    std::string subject = sectionName;
    subject += '.';
    subject += key;
    into = {f.name,
            e.line,
            Check::Spelling,
            std::move(subject),
            sectionName,
            std::move(key),
            std::move(message),
            true,
            nullptr,
            std::string(e.value)};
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

    // The entries in parts, each part on a thread of its own with its own record of words:
    // the dictionary is only read (nuspell's spell is safe to call from many threads at
    // once). The findings are made where they go, in the order of the entries, once their
    // number is known: held in parts as well, they would take twice the memory.
    const std::size_t parts = std::clamp<std::size_t>(
        entries.size() / kEntriesPerPart, 1, std::max(1U, std::thread::hardware_concurrency()));
    const FileSpeller speller{ref, f, refEntries, entries, dictionary, accepted, name};
    std::vector<FileSpeller::Found> found(parts);
    ParallelFor(parts, static_cast<unsigned>(parts), [&](std::size_t part, std::size_t) {
        speller.Find(entries.size() * part / parts, entries.size() * (part + 1) / parts,
                     found[part]);
    });
    std::vector<std::size_t> first(parts);  // where each part's findings go in out
    std::size_t total = out.size();
    for (std::size_t part = 0; part < parts; ++part) {
        first[part] = total;
        total += found[part].entries.size();
    }
    // Room the caller keeps for findings to come stays (a vector full at its end would move
    // all of them to grow).
    if (out.capacity() < total) out.reserve(total + (out.capacity() - out.size()));
    out.resize(total);
    ParallelFor(parts, static_cast<unsigned>(parts), [&](std::size_t part, std::size_t) {
        std::size_t sectionIndex = kNone;
        std::string sectionName;
        const FileSpeller::Found& misspelt = found[part];
        for (std::size_t i = 0; i < misspelt.entries.size(); ++i)
            speller.Make(misspelt, misspelt.entries[i], out[first[part] + i], sectionIndex,
                         sectionName);
        found[part] = {};
    });
}

}  // namespace review
