// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Text taken from files and file names, made fit to print inside a line of our own: a
// terminal must not obey it, and a line break in it must not start what looks like another
// line of ours. Used for langcheck's text report and for the window's messages.

#include <QString>
#include <string>
#include <string_view>

namespace langfile {

// True when VisibleText would change utf8.
bool NeedsEscaping(std::string_view utf8);

// utf8 with every character that could act on a terminal or on the layout of the line made
// visible and inert:
//   - C0 controls and DEL as \n, \t, \r or \x1b;
//   - C1 controls (U+0080 to U+009F), the line and paragraph separators (U+2028, U+2029) and
//     the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to
//     U+2069) as \u0085;
//   - bytes that are not UTF-8 (a file name may hold any byte) as \xe9.
// A backslash of the text stays as it is when nothing else is escaped, so ordinary text
// (and its own "\n" escapes) looks as it does in the file; when something is escaped, each
// of the text's own backslashes is doubled, so that every escape reads one way.
std::string VisibleText(std::string_view utf8);

// The same for text already decoded; a byte a code page leaves undefined, kept as an escape
// (see kEscapeBase), shows as \x98 (Utf8ForOutput).
QString VisibleText(const QString& text);

}  // namespace langfile
