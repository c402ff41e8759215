// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FileEncoding.h"

namespace langfile {

class TMemIniFile;

// The layout a language file is written in, beyond the plain INI reading of TMemIniFile: what
// the window shows and langcheck checks of each value, and how a typed value is stored. The
// document itself always holds and saves the bytes as they are; these rules sit between its
// values and the people who read and type them. Decided once per file (DetectDialect), by the
// folder loader, for both programs.
struct Dialect {
    // Most values are wrapped in double quotes (KEY="value"): a value is shown and checked
    // as the text inside them (UnquotedValue, ShownValue), `""` is an empty value (work not
    // done), and a typed text is stored inside quotes (QuotedValue).
    bool quoted = false;
    // Quoted, and the file writes a double quote inside a value as \" : a typed " is stored
    // so. Without it a typed " is refused (QuotedValueRefusal).
    bool quoteEscape = false;
    // The file has no section header: its entries are one section with an empty name.
    bool sectionless = false;
    // How the file stores its text (UTF-16 in which order, with or without a mark).
    FileEncoding encoding = FileEncoding::Bytes;

    friend bool operator==(const Dialect&, const Dialect&) = default;
};

// The dialect of a document: quoted when more than half of its entries (over all sections)
// have a value of at least two bytes that begins and ends with a double quote; quoteEscape
// when one of those holds \" between its quotes; sectionless and encoding as the document
// says (TMemIniFile::Sectionless, TMemIniFile::Encoding). Reads every entry once.
Dialect DetectDialect(const TMemIniFile& doc);

// How the window's header tooltip and langcheck's summary name a dialect: "quoted values",
// "no sections", both joined by ", ", or empty for a plain file (the encoding is named by
// EncodingText of the codec decision).
std::string DialectText(const Dialect& dialect);

// Whether a stored value is wrapped in double quotes: at least two bytes, `"` first and last.
bool IsWrapped(std::string_view stored);

// The text of a stored value that checks read: in a quoted file, a wrapped value's bytes
// between its quotes (`""` gives the empty text; \" stays as the file has it); any other
// value as stored. A view into `stored`.
std::string_view UnquotedValue(const Dialect& dialect, std::string_view stored);

// The text the window shows for a stored value: UnquotedValue, with each \" read as " when
// the file uses that escape (a \ before anything else stays a \). Still bytes of the file's
// code page.
std::string ShownValue(const Dialect& dialect, std::string_view stored);

// Why a typed text (bytes of the file's code page) cannot be stored in a file of this dialect,
// in words for the translator: a " in a quoted file that has no escape for it. Nothing when
// it can be stored.
std::optional<std::string> QuotedValueRefusal(const Dialect& dialect, std::string_view typed);

// The bytes to store for a typed text (what ShownValue would give back): in a quoted file,
// `"`, the text with each " written as \" (quoteEscape), `"`, so an empty text is `""`; in
// any other file the text itself. Nothing where QuotedValueRefusal refuses it.
std::optional<std::string> QuotedValue(const Dialect& dialect, std::string_view typed);

}  // namespace langfile
