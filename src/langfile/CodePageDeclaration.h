// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "TextCodec.h"

namespace langfile {

// A language file's own word on its code page: a key named LanguageCodePage or CodePage
// holding a Windows code page number ("1251"), or Charset or Encoding holding a page's name
// ("windows-1251"), in any letter case and any section, as files made for Windows programs
// carry it. 0 and values that name no page of ours declare nothing; the first key that
// declares a page counts.
std::optional<TextCodec> DeclaredCodec(std::string_view bytes);

// The page one entry declares: key LanguageCodePage, CodePage, Charset or Encoding (in any
// letter case, spaces around it ignored) and a value that names a page of ours.
std::optional<TextCodec> DeclarationOfEntry(std::string_view key, std::string_view value);

// The page of a Windows code page number: 874, 932, 936, 949, 950, 1250-1258, 866, 20866,
// 21866, 28591-28606; nothing for 0 and others.
std::optional<TextCodec> CodecOfCodePageNumber(std::string_view number);

// True when the code page defines every byte (in the multi-byte pages, every sequence) of
// bytes; control characters in place of letters (0x80-0x9F of the ISO pages) count as
// undefined, as no text holds them.
bool AllBytesDefined(TextCodec codec, std::string_view bytes);

}  // namespace langfile
