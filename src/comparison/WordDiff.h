// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace comparison {

// One run of a word diff: words both texts have, or words only the old or only the new has.
struct WordRun {
    enum class Kind : std::uint8_t { Same, Removed, Added };
    Kind kind = Kind::Same;
    QString text;  // the words with the spaces between them, as the text they come from has
                   // them; a run's leading spaces are part of it
};

// How the new text differs from the old, word by word: the longest common sequence of their
// tokens (split at white space; each punctuation mark or symbol a token of its own, so that
// "Open..." and "Open File..." share "Open" and the dots). Exact: letter case counts, white
// space does not. Removed runs come before the added run that takes their place. Texts too long
// to compare within a moment (more than about a million pairs of tokens between their common
// start and end) differ there as a whole.
std::vector<WordRun> WordDiff(const QString& before, const QString& after);

// The same as one plain text that reads aloud as it reads on screen, git's word diff:
// "[-removed-]{+added+}" and the shared words as they are.
QString WordDiffText(const QString& before, const QString& after);

}  // namespace comparison
