// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "EncodingChoice.h"

#include <langinfo.h>
#include <locale.h>

namespace langfile {

namespace {

// Turns the user's encoding settings into one lookup from file name to codec.
// StartupEncodingChoice feeds command-line values to Add, or else the environment text to AddList,
// which splits it and calls Add for each entry. Add fills a codec for all files or an entry for
// one file, and For later reads the file's entry first and falls back to the general codec.
// Problems come back as message text, so one bad value does not stop the values after it.
std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Compares only what follows the last slash, so "lang/Ru.lng" matches "/opt/RU.LNG". Only a to z
// are folded; bytes of non-ASCII letters must be identical.
bool SameFileName(std::string_view a, std::string_view b) {
    a = BaseName(a);
    b = BaseName(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Unknown(std::string_view name) {
    return "unknown encoding " + Quoted(name) + " (known: " + KnownCodecNames() + ")";
}

}  // namespace

// Both checks come before any change, so a rejected value leaves the choice as it was.
std::string EncodingChoice::Add(std::string_view value) {
    // A file name may hold "=", a code page name never does.
    const std::size_t equals = value.rfind('=');
    if (equals == std::string_view::npos) {
        const std::optional<TextCodec> codec = CodecForName(value);
        if (!codec) return Unknown(value);
        all_ = codec;
        return {};
    }
    // Split at the last "=": "a=b.lng=CP1251" gives the file "a=b.lng" and the name "CP1251".
    const std::string_view file = value.substr(0, equals);
    const std::string_view name = value.substr(equals + 1);
    if (BaseName(file).empty()) return Quoted(value) + " names no file; write FILE=ENCODING";
    const std::optional<TextCodec> codec = CodecForName(name);
    if (!codec) return Unknown(name);
    // A repeated file replaces its earlier codec, which keeps at most one entry per file name; For
    // relies on this when it returns the first match.
    for (auto& [chosenFile, chosenCodec] : files_) {
        if (SameFileName(chosenFile, file)) {
            chosenCodec = *codec;
            return {};
        }
    }
    files_.emplace_back(std::string(file), *codec);
    return {};
}

std::string EncodingChoice::AddList(std::string_view values) {
    std::string errors;
    while (!values.empty()) {
        const std::size_t semicolon = values.find(';');
        std::string_view value = values.substr(0, semicolon);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        // Blank entries, as in "CP1251;;" or "; ", are skipped without an error.
        if (!value.empty()) {
            const std::string error = Add(value);
            if (!error.empty()) {
                if (!errors.empty()) errors += "; ";
                errors += error;
            }
        }
        if (semicolon == std::string_view::npos) break;
        values.remove_prefix(semicolon + 1);
    }
    return errors;
}

std::optional<TextCodec> EncodingChoice::For(std::string_view fileName) const {
    for (const auto& [file, codec] : files_)
        if (SameFileName(file, fileName)) return codec;
    return all_;
}

std::optional<TextCodec> CodecOfCharmap(std::string_view charmap) {
    const std::optional<TextCodec> codec = CodecForName(charmap);
    if (!codec || *codec == TextCodec::Utf8) return std::nullopt;
    if (*codec == TextCodec::Iso8859_1) return TextCodec::Windows1252;
    return codec;
}

std::string LocaleCharmap() {
    // Only the character type category is loaded from the environment, into a separate locale
    // object.
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return {};
    // Copied into a string before freelocale, since the returned pointer may not outlive the
    // locale.
    std::string charmap = ::nl_langinfo_l(CODESET, user);
    ::freelocale(user);
    return charmap;
}

EncodingChoice StartupEncodingChoice(const std::vector<std::string>& options,
                                     const char* environment, std::string_view charmap,
                                     std::string& error) {
    EncodingChoice choice;
    error.clear();
    // Any option, even an invalid one, keeps the environment variable from being read.
    if (!options.empty()) {
        for (const std::string& value : options) {
            const std::string one = choice.Add(value);
            if (one.empty()) continue;
            if (!error.empty()) error += "; ";
            error += one;
        }
    } else if (environment != nullptr) {
        const std::string errors = choice.AddList(environment);
        // Appended rather than added: GCC 12 warns falsely (-Warray-bounds, as in its bug
        // 105329) on the added strings at -O3 with _FORTIFY_SOURCE.
        if (!errors.empty()) {
            error = kEncodingVariable;
            error += ": ";
            error += errors;
        }
    }
    // Must come last: SetDefault only fills a general codec still unset, while a later Add would
    // overwrite it.
    if (const std::optional<TextCodec> locale = CodecOfCharmap(charmap)) choice.SetDefault(*locale);
    return choice;
}

}  // namespace langfile
