// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextCodec.h"

namespace langfile {

// The code pages the user chose: one for every file that is not UTF-8, and one per file.
// Given as "--encoding NAME" / "--encoding FILE=NAME" on the command line, or for a desktop
// start in LANGCOMPARE_ENCODING; a locale whose character map is a legacy code page
// (ru_RU.CP1251) counts as a choice for every file.
class EncodingChoice {
public:
    // Takes one value: NAME, or FILE=NAME for the file named FILE (in any folder, without
    // regard to the case of ASCII letters). Gives a message for the user when the value
    // names no code page, else an empty text.
    std::string Add(std::string_view value);
    // Takes values separated by ";" (the form of LANGCOMPARE_ENCODING).
    std::string AddList(std::string_view values);

    // The code page chosen for the file, or nothing.
    std::optional<TextCodec> For(std::string_view fileName) const;
    bool ForEveryFile() const { return all_.has_value(); }
    bool Empty() const { return !all_ && files_.empty(); }

    // A code page for every file, unless one was given already (the locale's, which any
    // explicit choice overrides).
    void SetDefault(TextCodec codec) {
        if (!all_) all_ = codec;
    }

private:
    std::optional<TextCodec> all_;
    std::vector<std::pair<std::string, TextCodec>> files_;
};

// The legacy code page a locale's character map is ("CP1251", "KOI8-R", "ISO-8859-2"), or
// nothing for UTF-8, ASCII and maps that are none of ours. A Latin-1 locale gives
// Windows-1252, the Western page of the files this program reads.
std::optional<TextCodec> CodecOfCharmap(std::string_view charmap);

// The character map of the user's locale (from LC_ALL, LC_CTYPE or LANG), without changing
// the process's locale.
std::string LocaleCharmap();

// The choice a program starts with: its --encoding values when it has any, else the
// entries of the environment variable (null when unset); then, where neither names a code
// page for every file, the locale's. Errors go to `error` (empty when there are none); the
// values that are right still count.
EncodingChoice StartupEncodingChoice(const std::vector<std::string>& options,
                                     const char* environment, std::string_view charmap,
                                     std::string& error);

inline constexpr const char* kEncodingVariable = "LANGCOMPARE_ENCODING";

}  // namespace langfile
