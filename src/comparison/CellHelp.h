// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace comparison {

// The same entry's value in another language file, as Alt+number puts it into a cell.
struct OtherTranslation {
    int number = 0;  // Alt+1 ... Alt+9 (and on, in the detail pane)
    QString file;    // the file's name as shown
    QString text;    // decoded in the file's own code page; empty where it has none
};

// A reference entry whose text is the same as or like the row's, with this language's
// translation of it, as Ctrl+number puts it into the cell.
struct Suggestion {
    int number = 0;  // Ctrl+1 ... Ctrl+5
    int score = 0;   // how alike the two reference texts are, in percent
    QString reference;
    QString translation;
};

// For a stale cell: the reference's text the translation was made for, and how the text now
// differs from it.
struct ReferenceChange {
    std::optional<QString> before;  // none when the reference had no such entry then
    QString words;                  // now against then, word by word (WordDiffText)
};

// What the detail pane shows of a language cell's row.
struct CellDetails {
    QString key;           // the row's label: section.key
    QString reference;     // the reference's whole text
    QStringList comments;  // the reference's comment lines above the section, then above
                           // the entry
    QStringList findings;  // why the cell needs work, in langcheck's words
    std::vector<OtherTranslation> others;  // the other files' values, empty ones left out
    std::vector<Suggestion> suggestions;   // best first
    // Of a stale cell.
    std::optional<ReferenceChange> change;
};

}  // namespace comparison
