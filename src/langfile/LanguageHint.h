// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "TextCodec.h"

namespace langfile {

// The language a file's name gives, as a hint for detecting its code page: "Russian.ini",
// "Русский.ini", "ru.ini", "pt_BR.ini", "Portuguese (Brazil).ini", "ChineseTraditional.ini".

enum class Script : std::uint8_t { Latin, Cyrillic, Greek, Hebrew, Arabic, Thai, Cjk };

struct LanguageHint {
    const char* name;  // the English name, for messages and tests
    Script script;
    // The code pages its files are written in, the most usual first.
    std::span<const TextCodec> pages;
    // Latin script: the lower-case letters beyond ASCII it writes; empty for any.
    QString letters;
    // The ISO 639-1 code ("de"), as dictionaries are named.
    std::string_view code{};
};

// The language the name of a file (a path, or a name alone) gives, or nothing.
std::optional<LanguageHint> LanguageOfFileName(std::string_view fileName);

// The script a code page holds letters of.
Script ScriptOfCodec(TextCodec codec);

// True when c is a letter the language writes (its own letters beyond ASCII, in either case,
// or any letter of its script).
bool IsLanguageLetter(const LanguageHint& language, char16_t c);

}  // namespace langfile
