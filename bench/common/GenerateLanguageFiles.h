// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The language files every benchmark reads, made by one generator: a reference and its
// translations written side by side, CR LF line ends, a comment heading each file.
//
// Two sets are used:
//   LoadSet   a reference and two translations: sections of 20 to 50 keys such as
//             Menu.File.Open3, values of 5 to 80 bytes with some UTF-8, about 5% of the
//             entries missing from each translation, about 3% with the key in upper case,
//             10% written "key = value", a comment after about 1% of the entries
//   CheckSet  a reference and many translations with the faults of real ones, for langcheck:
//             sections of 20 to 80 keys, phrases with placeholders, accelerators and line
//             breaks; about 4% missing, 2% untranslated, some empty, some keys in upper
//             case, a few lost placeholders or accelerators, stray keys and duplicates
//
// The files depend only on the options: the seed is fixed, and the same options give the
// same bytes on every run.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace benchfiles {

// A chance of `count` in `outOf`. A chance of 0 draws no random number, so an option left
// at 0 does not change the rest of the files.
struct Rate {
    int count = 0;
    int outOf = 100;
};

enum class ValueStyle {
    Words,    // 5 to 80 bytes of words, drawn anew for each file
    Phrases,  // 1 to 9 words with placeholders, accelerators and line breaks; translations
              // are the reference's phrase with each language's own letters
};

// Words of section names and keys.
inline constexpr const char* const kNameWords[] = {
    "File",   "Edit",  "View",    "Open",    "Save",    "Close",   "Recent", "Options",
    "Tools",  "Help",  "Window",  "Print",   "Export",  "Import",  "Setup",  "Dialog",
    "Button", "Label", "Title",   "Message", "Error",   "Warning", "Status", "Toolbar",
    "Menu",   "Find",  "Replace", "Undo",    "Redo",    "Copy",    "Paste",  "Cut",
    "Font",   "Color", "Layout",  "Preview", "Account", "Sync",    "Share",  "Search"};
inline constexpr const char* const kFewerNameWords[] = {
    "File",  "Edit",    "View",  "Open",   "Save",    "Close",  "Recent",  "Tools",
    "Help",  "Window",  "Print", "Export", "Import",  "Dialog", "Button",  "Label",
    "Title", "Message", "Error", "Status", "Toolbar", "Find",   "Replace", "Undo"};

// Words of Russian interface texts (UTF-8), for files in a Cyrillic code page.
inline constexpr const char* const kRussianWords[] = {
    "файл",      "не",        "удалось",    "сохранить",  "открыть", "закрыть",  "окно",
    "настройки", "изменения", "документ",   "недавние",   "папка",   "выберите", "все",
    "имя",       "программа", "поиск",      "завершён",   "язык",    "перевод",  "строка",
    "таблица",   "значение",  "пожалуйста", "попробуйте", "ещё",     "раз",      "%s"};

struct LanguageFileOptions {
    std::vector<std::string> files;  // the reference first, then the translations
    int entries = 0;                 // entries of the reference
    std::uint64_t seed = 1;          // not 0
    std::string headerNote;          // after the file's name in the first comment line

    std::span<const char* const> nameWords = kNameWords;
    int sectionNameWords = 2;  // Word.Word then the section's number
    int keyWords = 3;          // Word.Word.Word then the key's number in its section
    int sectionMin = 20;
    int sectionMax = 50;
    ValueStyle values = ValueStyle::Words;
    // ValueStyle::Words: the words values are made of; empty for the mixed default list.
    std::span<const char* const> valueWords;
    std::string lastMarker;  // ends the reference's last value

    // For each translation and entry.
    Rate missing{5};
    Rate otherCase{3};     // key in upper case
    Rate untranslated{0};  // the reference's text
    Rate empty{0};         // no text
    Rate lostToken{0};     // phrases: the last word, placeholder or line break dropped
    Rate oldDuplicate{0};  // an earlier line "key=old text" before the entry
    Rate spaced{10};       // "key = value"
    Rate stray{0};         // a line "StrayN=left over" after the entry, N the key's number
    // For each entry, in every file.
    Rate comment{1};  // "; note on key" after the entry
};

// The load set: a reference of `entries` entries and one translation per further name.
inline LanguageFileOptions LoadSet(int entries, std::vector<std::string> files) {
    LanguageFileOptions options;
    options.files = std::move(files);
    options.entries = entries;
    options.seed = 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(entries);
    options.headerNote = ": language file";
    return options;
}

// The check set: English.ini of `entries` entries and Lang1.ini to Lang<translations>.ini.
inline LanguageFileOptions CheckSet(int entries, int translations) {
    LanguageFileOptions options;
    options.files.push_back("English.ini");
    for (int l = 1; l <= translations; ++l)
        options.files.push_back("Lang" + std::to_string(l) + ".ini");
    options.entries = entries;
    options.seed = 0x5DEECE66DULL;
    options.nameWords = kFewerNameWords;
    options.sectionNameWords = 1;
    options.keyWords = 2;
    options.sectionMax = 80;
    options.values = ValueStyle::Phrases;
    options.missing = {40, 1000};
    options.otherCase = {30, 1000};
    options.untranslated = {20, 1000};
    options.empty = {5, 1000};
    options.lostToken = {10, 1000};
    options.oldDuplicate = {2, 1000};
    options.spaced = {100, 1000};
    options.stray = {2, 1000};
    options.comment = {};
    return options;
}

struct WrittenFiles {
    std::vector<std::filesystem::path> paths;  // in the order of options.files
    std::size_t bytes = 0;                     // of all of them
};

namespace detail {

class Generator {
public:
    explicit Generator(const LanguageFileOptions& options) : o_(options), state_(options.seed) {}

    void Write(std::vector<std::ofstream>& out) {
        const std::size_t languages = out.size();
        int written = 0;
        for (int section = 0; written < o_.entries; ++section) {
            const std::string name = Name(o_.sectionNameWords) + std::to_string(section);
            for (auto& o : out) o << "[" << name << "]\r\n";
            const int keys = std::min(Range(o_.sectionMin, o_.sectionMax), o_.entries - written);
            for (int k = 0; k < keys; ++k, ++written) {
                const std::string key = Name(o_.keyWords) + std::to_string(k);
                const bool last = written + 1 == o_.entries;
                Phrase phrase;
                std::string reference;
                if (o_.values == ValueStyle::Words) {
                    reference = Words();
                } else {
                    phrase = MakePhrase();
                    reference = Render(phrase, 0);
                }
                out[0] << key << "=" << reference << (last ? o_.lastMarker : std::string())
                       << "\r\n";
                for (std::size_t l = 1; l < languages; ++l)
                    Translation(out[l], static_cast<int>(l), key, k, reference, phrase);
                if (Chance(o_.comment))
                    for (auto& o : out) o << "; note on " << key << "\r\n";
            }
            for (auto& o : out) o << "\r\n";
        }
    }

private:
    struct Token {
        enum Kind { Word, Placeholder, Accelerator, LineBreak } kind;
        int index;
    };
    struct Phrase {
        std::vector<Token> tokens;
        int closing = 0;
    };

    static constexpr const char* kText[] = {
        "the",     "file",   "could",   "not",     "be",       "saved",  "please",    "try",
        "again",   "open",   "new",     "window",  "settings", "Öffnen", "Schließen", "Größe",
        "Fenster", "Éditer", "Fichier", "Закрыть", "保存",     "ñandú",  "changes",   "document",
        "recent",  "items",  "…",       "%s",      "%d",       "&File"};
    static constexpr const char* kEnglish[] = {
        "the",   "file",   "could",  "not",     "be",       "saved",   "please",   "try",
        "again", "open",   "new",    "window",  "settings", "changes", "document", "recent",
        "items", "folder", "export", "picture", "album",    "select",  "all",      "name"};
    // Each language's words: the English word with a language mark, mostly beyond ASCII.
    static constexpr const char* kMarks[] = {"en", "ö", "é", "ñ", "ß", "ø", "ç", "å", "ł", "ş",
                                             "ž",  "ő", "ą", "ě", "ğ", "ı", "ü", "ä", "à", "è"};
    static constexpr const char* kPlaceholders[] = {"%s",  "%d",     "%1",   "%2",
                                                    "{0}", "{name}", "%5.2f"};
    static constexpr const char* kClosings[] = {"", "", "", ".", ":", "!", "?", "..."};

    // xorshift64*
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    int Range(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(Rate rate) {
        return rate.count > 0 &&
               static_cast<int>(Next() % static_cast<std::uint64_t>(rate.outOf)) < rate.count;
    }
    template <std::size_t N>
    std::size_t Pick(const char* const (&)[N]) {
        return static_cast<std::size_t>(Next() % N);
    }

    // `words` name words joined by dots. They are drawn last word first, which keeps the
    // files the benchmarks have always measured.
    std::string Name(int words) {
        std::vector<const char*> drawn;
        for (int w = 0; w < words; ++w)
            drawn.push_back(o_.nameWords[static_cast<std::size_t>(Next() % o_.nameWords.size())]);
        std::string name;
        for (auto word = drawn.rbegin(); word != drawn.rend(); ++word) {
            if (!name.empty()) name += '.';
            name += *word;
        }
        return name;
    }

    std::string Words() {
        const auto want = static_cast<std::size_t>(Range(5, 80));
        std::string value;
        while (value.size() < want) {
            if (!value.empty()) value.push_back(' ');
            if (o_.valueWords.empty())
                value += kText[Pick(kText)];
            else
                value += o_.valueWords[static_cast<std::size_t>(Next() % o_.valueWords.size())];
        }
        return value;
    }

    Phrase MakePhrase() {
        Phrase phrase;
        const int words = Range(1, 9);
        for (int i = 0; i < words; ++i) {
            if (i == 0 && Chance({100, 1000})) phrase.tokens.push_back({Token::Accelerator, 0});
            phrase.tokens.push_back({Token::Word, static_cast<int>(Pick(kEnglish))});
            if (Chance({40, 1000}))
                phrase.tokens.push_back(
                    {Token::Placeholder, static_cast<int>(Pick(kPlaceholders))});
            if (Chance({15, 1000})) phrase.tokens.push_back({Token::LineBreak, 0});
        }
        phrase.closing = static_cast<int>(Pick(kClosings));
        return phrase;
    }

    static std::string Render(const Phrase& phrase, int language) {
        std::string out;
        bool accelerator = false;
        for (const Token& t : phrase.tokens) {
            switch (t.kind) {
                case Token::Accelerator:
                    accelerator = true;
                    continue;
                case Token::Word:
                    if (!out.empty() && out.back() != 'n') out += ' ';
                    if (accelerator) out += '&';
                    accelerator = false;
                    out += kEnglish[t.index];
                    if (language > 0)
                        out += kMarks[static_cast<std::size_t>(language) % std::size(kMarks)];
                    break;
                case Token::Placeholder:
                    out += ' ';
                    out += kPlaceholders[t.index];
                    break;
                case Token::LineBreak:
                    out += "\\n";
                    break;
            }
        }
        return out + kClosings[phrase.closing];
    }

    void Translation(std::ofstream& o, int language, const std::string& key, int number,
                     const std::string& reference, const Phrase& phrase) {
        if (Chance(o_.missing)) return;
        std::string translatedKey = key;
        if (Chance(o_.otherCase))
            for (char& c : translatedKey) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        enum { Translated, Untranslated, Empty } kind = Translated;
        bool lost = false;
        if (Chance(o_.untranslated))
            kind = Untranslated;
        else if (Chance(o_.empty))
            kind = Empty;
        else
            lost = Chance(o_.lostToken);
        const bool old = Chance(o_.oldDuplicate);
        const bool spaced = Chance(o_.spaced);
        std::string text;
        if (kind == Untranslated) {
            text = reference;
        } else if (kind == Translated) {
            if (o_.values == ValueStyle::Words) {
                text = Words();
            } else {
                Phrase changed = phrase;
                if (lost && !changed.tokens.empty()) changed.tokens.pop_back();
                text = Render(changed, language);
            }
        }
        if (old) o << translatedKey << "=old text\r\n";
        o << translatedKey << (spaced ? " = " : "=") << text << "\r\n";
        if (Chance(o_.stray)) o << "Stray" << number << "=left over\r\n";
    }

    const LanguageFileOptions& o_;
    std::uint64_t state_;
};

}  // namespace detail

// Writes the files of `options` into `folder` (made if missing) and to the disk, so that the
// kernel's flushing does not slow the first timings of the benchmark that made them.
inline WrittenFiles WriteLanguageFiles(const std::filesystem::path& folder,
                                       const LanguageFileOptions& options) {
    std::filesystem::create_directories(folder);
    WrittenFiles files;
    std::vector<std::ofstream> out(options.files.size());
    for (std::size_t f = 0; f < out.size(); ++f) {
        files.paths.push_back(folder / options.files[f]);
        out[f].open(files.paths.back(), std::ios::binary);
        out[f] << "; " << options.files[f] << options.headerNote
               << "\r\n; generated for the benchmark\r\n\r\n";
    }
    detail::Generator(options).Write(out);
    for (std::size_t f = 0; f < out.size(); ++f) {
        out[f].close();
        files.bytes += std::filesystem::file_size(files.paths[f]);
        const int fd = ::open(files.paths[f].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return files;
}

}  // namespace benchfiles
