// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SpellingLanguage.h"

#include <nuspell/finder.hxx>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <mutex>

#include "langfile/LanguageHint.h"
#include "langfile/SuppliedFile.h"

namespace review {

namespace {

// Works out which language a file is written in and finds what is needed to spell it.
// SpellingLanguage reads the language from the file's name, then from entries that name it by a
// Windows id or in words; a language given by the user is kept in a list shared by the process,
// behind a mutex, and is asked last. The resulting code goes to DictionaryFor, which searches
// nuspell's folders for a dictionary. ReadWordList adds the words a folder accepts besides.
constexpr std::size_t kWordListLimit = 16u << 20;

// Windows language ids by their primary language (the low 10 bits), for "LanguageID=$0407".
struct PrimaryLanguage {
    std::uint32_t id;
    const char* code;
};
// The codes carry no region, as the id's upper bits are dropped: 0x0416 and 0x0816 both come down
// to 0x16, "pt". An id whose language is not listed names none.
constexpr PrimaryLanguage kPrimaryLanguages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"},
    {0x07, "de"}, {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"},
    {0x0D, "he"}, {0x0E, "hu"}, {0x0F, "is"}, {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"},
    {0x13, "nl"}, {0x14, "no"}, {0x15, "pl"}, {0x16, "pt"}, {0x18, "ro"}, {0x19, "ru"},
    {0x1A, "hr"}, {0x1B, "sk"}, {0x1D, "sv"}, {0x1E, "th"}, {0x1F, "tr"}, {0x22, "uk"},
    {0x24, "sl"}, {0x25, "et"}, {0x26, "lv"}, {0x27, "lt"}, {0x2A, "vi"},
};

// "$0407", "0x0407", "1031": a Windows language id; none for anything else.
std::optional<std::uint32_t> LanguageId(const QString& value) {
    QString digits = value.trimmed();
    int base = 10;
    if (digits.startsWith(u'$')) {
        digits.remove(0, 1);
        base = 16;
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits.remove(0, 2);
        base = 16;
    }
    // "$0407" is read as 0407 in base 16, which is 1031. Text such as "Deutsch" fails here, and
    // the caller then tries it as a name.
    bool ok = false;
    const std::uint32_t id = digits.toUInt(&ok, base);
    if (!ok || digits.isEmpty()) return std::nullopt;
    return id;
}

// A hint without a code counts as no hint, so the caller goes on to its next source.
std::optional<std::string> CodeOfName(std::string_view name) {
    const std::optional<langfile::LanguageHint> hint = langfile::LanguageOfFileName(name);
    if (!hint || hint->code.empty()) return std::nullopt;
    return std::string(hint->code);
}

// The whole key must match, in any case. The callers' own choice of entries may be looser: a key
// that merely starts with "lang" is dropped here.
bool NamesLanguage(const QString& key) {
    static const QStringList kKeys = {
        QStringLiteral("languagename"), QStringLiteral("language"), QStringLiteral("langname"),
        QStringLiteral("languageid"),   QStringLiteral("langid"),   QStringLiteral("languagecode"),
        QStringLiteral("locale"),       QStringLiteral("lcid")};
    return kKeys.contains(key.toLower());
}

std::mutex& GivenMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared list, so GivenMutex must be held for as long as the list is
// used.
std::vector<GivenLanguage>& Given() {
    static std::vector<GivenLanguage> given;
    return given;
}

// Only "/" separates folders here: "lang/Dansk.ini" becomes "Dansk.ini", and a name without one is
// returned whole.
std::string FileNamePart(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Compared as Unicode text, so that letters outside ASCII also match in either case.
bool SameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<std::string> SpellingLanguage(
    std::string_view fileName, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The name wins over the entries. With an empty list this asks the name alone, which lets
    // ReportSpelling gather the entries only when the name says nothing.
    if (std::optional<std::string> code = CodeOfName(fileName)) return code;
    for (const auto& [key, value] : entries) {
        if (!NamesLanguage(QString::fromStdString(key))) continue;
        const QString text = QString::fromStdString(value);
        if (const std::optional<std::uint32_t> id = LanguageId(text)) {
            for (const PrimaryLanguage& p : kPrimaryLanguages) {
                // The mask keeps the low 10 bits: 0x0407 & 0x3FF is 7, "de".
                if (p.id == (*id & 0x3FFu)) return std::string(p.code);
            }
            // A number is never tried as a name; the next entry may still tell the language.
            continue;
        }
        // A name as a file would be named: "Deutsch", "Português (Brasil)", "pt_BR".
        if (std::optional<std::string> code = CodeOfName(value)) return code;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> DictionaryFolders() {
    std::vector<std::filesystem::path> folders;
    nuspell::append_default_dir_paths(folders);
    return folders;
}

std::optional<std::filesystem::path> DictionaryFor(
    std::string_view code, const std::vector<std::filesystem::path>& folders) {
    if (code.empty()) return std::nullopt;
    // The code is taken as given, not lowercased. For "de" the names tried are de_DE and de; for
    // "en" they are en_US, en_EN and en.
    const std::string lower(code);
    std::string upper = lower;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    // The language's own country first: de_DE, fr_FR; English as Debian's default, en_US.
    std::vector<std::string> names = {lower + "_" + upper, lower};
    if (lower == "en") names.insert(names.begin(), "en_US");
    for (const std::string& name : names) {
        std::filesystem::path found = nuspell::search_dirs_for_one_dict(folders, name);
        if (!found.empty()) return found;
    }
    // Else any region of it, the first by name.
    std::vector<std::filesystem::path> all;
    nuspell::search_dirs_for_dicts(folders, all);
    // Sorted so that the choice does not hang on the order in which folders are listed. Whole
    // paths are compared, so the folder counts before the file's name.
    std::sort(all.begin(), all.end());
    for (const std::filesystem::path& aff : all) {
        const std::string stem = aff.stem().string();
        // The separator after the code keeps a longer code with the same first letters from
        // matching: "de" takes de_AT but not den_XX.
        if (stem.size() > lower.size() && stem.compare(0, lower.size(), lower) == 0 &&
            (stem[lower.size()] == '_' || stem[lower.size()] == '-'))
            return aff;
    }
    return std::nullopt;
}

QSet<QString> ReadWordList(const std::string& path, std::string& error) {
    QSet<QString> words;
    const langfile::SuppliedFile file = langfile::ReadSuppliedFile(path, kWordListLimit);
    // A missing list is normal and leaves `error` untouched; any other failure, such as a file
    // over the limit of 16 MiB, sets it. Both return no words.
    if (file.outcome != langfile::SuppliedFile::Outcome::Read) {
        if (file.outcome != langfile::SuppliedFile::Outcome::Missing)
            error = "it " + file.Reason(kWordListLimit);
        return words;
    }
    const QString text = QString::fromUtf8(file.bytes);
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // One word to a line; trimming also takes off the CR of Windows line ends. Case is kept,
        // and the look-ups in the set are exact.
        const QStringView word = line.trimmed();
        if (!word.isEmpty()) words.insert(word.toString());
    }
    return words;
}

std::optional<GivenLanguage> ParseGivenLanguage(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    // Split at the first "=", with text needed on both sides. A second "=" falls into the
    // language, where the pattern below refuses it.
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
    // Dictionary names are sought with "_" after the language, so "da-DK" becomes "da_DK"; the
    // next line does the same for three letters. Later separators stay: "sr-Latn-RS" becomes
    // "sr_Latn-RS".
    if (given.language.size() > 3 && given.language[2] == '-') given.language[2] = '_';
    if (given.language.size() > 4 && given.language[3] == '-') given.language[3] = '_';
    return given;
}

// Replaces the whole list, so all the languages must be passed in one call.
void SetGivenLanguages(std::vector<GivenLanguage> languages) {
    const std::lock_guard lock(GivenMutex());
    Given() = std::move(languages);
}

std::optional<std::string> GivenLanguageOf(std::string_view fileName) {
    const std::string name = FileNamePart(fileName);
    const std::lock_guard lock(GivenMutex());
    // The last one given for a name counts, as with --encoding.
    for (auto it = Given().rbegin(); it != Given().rend(); ++it) {
        // Both sides are cut to the file's name, so a language given for it holds in whatever
        // folder the file lies. The code is returned as a copy, since the list may be replaced
        // once the lock is released.
        if (SameName(FileNamePart(it->file), name)) return it->language;
    }
    return std::nullopt;
}

std::optional<std::string> FileSpellingLanguage(
    std::string_view fileName, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The given language only fills a gap: it does not override what the name or an entry says.
    // ReportSpelling asks in the same order.
    if (std::optional<std::string> code = SpellingLanguage(fileName, entries)) return code;
    return GivenLanguageOf(fileName);
}

}  // namespace review
