// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The words of SpellingWords read straight from UTF-8, for a check that goes through every
// value of a file: no QString is built for a value, and what depends on the word alone
// (capitals, digits, its folded case) is left to the caller, who keeps it once per distinct
// word.

#include <string>
#include <string_view>
#include <vector>

namespace review {

// The words of valid UTF-8 text, in order, as SpellingWords finds them before it skips any:
// signs of the format left out, accelerator marks taken out of their word. Each is a view
// into text or into scratch, valid until either changes.
void SpellingWordsOf(std::string_view text, std::string& scratch,
                     std::vector<std::string_view>& words);

// The text with every sign of the format (placeholders, escapes, markup tags) made a blank
// and accelerator marks gone: the text itself when it has none, else scratch. Both readings
// of a value's words, SpellingWords' and SpellingWordsOf, start from it.
std::string_view FormatBlanked(std::string_view text, std::string& scratch);

// True when SpellingWords skips the word (UTF-8) whatever the value: it has a digit, or it is
// written in capitals (upper case leaves it as it is).
bool SkipsSpelling(std::string_view word);

// The word (UTF-8) case folded, as SpellingWords compares it with the reference's words.
std::string FoldedWord(std::string_view word);

}  // namespace review
