// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The words of a value that a spelling check looks up: what the other checks know as
// signs of the format is no word.

#include <QString>
#include <vector>

namespace review {

// The words of value, in order: accelerator marks (single "&") taken out of the word they
// mark, and placeholders of every kind the checks know ("%s", "%1", "{0}", "%n", "[name]"),
// escapes ("\n", "\t", "\\") and markup tags ("<b>", "</a>") left out. Skipped: words in
// capitals ("PSP", "OK"), words with a digit ("x64", "MP3"), and words the reference's value
// also has, letter case aside (names and terms kept as the reference writes them).
std::vector<QString> SpellingWords(const QString& value, const QString& reference = {});

}  // namespace review
