// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/TextCodec.h"

// What the format checks compare in one value. Values are the bytes of a file, read with its
// codec where a character beyond ASCII matters.
namespace review {

// The value as the checks read its signs. In a code page whose characters of two bytes may
// end in an ASCII byte (Shift_JIS, GBK, GB18030, Big5, UHC: "表" is 0x95 "\\"), every byte of
// such a character becomes 0x80 in a copy kept in scratch, so that no part of a character
// counts as "\\", "{", "%" or "&"; the copy has the value's length, so positions stay. In
// other code pages, and for plain ASCII, the value itself.
std::string_view SignsOf(langfile::TextCodec codec, std::string_view value, std::string& scratch);

// Placeholders in order of appearance: printf style (%s %d %5.2f %-10s %lu %1$s; "%%" is a
// literal percent sign and "% " no placeholder), positional %1 .. %99 (%1 .. %9 followed by
// a letter are %1 .. %9 and a word: "%1n"), braces {0} {name} ("{{" is a literal brace).
// With percentEscapes, "%n" and "%t" are text: a line break and a tab, as Inno Setup writes
// them, and that installer builder's named placeholders count: "[name]", "[name/ver]",
// "[mutexname]" (a lower-case word in brackets, with at most one "/").
std::vector<std::string_view> Placeholders(std::string_view value, bool percentEscapes = false);

// True when the two values hold the same placeholders, in any order.
bool SamePlaceholders(std::string_view a, std::string_view b, bool percentEscapes = false);

// True when the value writes a line break or tab as "%n" or "%t", as Inno Setup's messages do
// ("%td" and the like are printf's). A reference with such a value has them as text in every
// file compared with it.
bool HasPercentEscapes(std::string_view value);

// These three read bytes: give them SignsOf(codec, value) for a value of a file.
// Single "&" marks an accelerator key; "&&" is a literal ampersand.
std::size_t AcceleratorCount(std::string_view value);

// Line breaks written as the two characters "\n" ("\\" is an escaped backslash).
std::size_t LineBreakCount(std::string_view value);

// Line breaks written as "%n", as Inno Setup writes them ("%%" is a literal percent sign);
// they count where the reference has percent escapes (HasPercentEscapes).
std::size_t PercentLineBreakCount(std::string_view value);

enum class Closing { None, Period, Colon, Exclamation, Question, Ellipsis };

// The punctuation a value ends with, after trailing blanks and "\n" escapes; full-width and
// Arabic forms count as their ASCII counterparts, the ellipsis character as "...".
Closing ClosingPunctuation(langfile::TextCodec codec, std::string_view value);
const char* ClosingText(Closing closing);

// Letters in the value, counted up to limit + 1 (callers only ask "more than limit?").
std::size_t LetterCount(langfile::TextCodec codec, std::string_view value, std::size_t limit);

// What the format checks need of one value, computed once for a reference value.
struct ValueProfile {
    std::size_t accelerators = 0;
    std::size_t lineBreaks = 0;
    Closing closing = Closing::None;
    bool mayHavePlaceholders = false;  // holds "%" or "{"
};
ValueProfile ProfileOf(langfile::TextCodec codec, std::string_view value);

}  // namespace review
