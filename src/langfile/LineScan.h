// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "TextScan.h"

// What reading a language file makes of each of its lines, with line numbers, for tools that
// report on files (langcheck). Produced by the same parsing code the document uses.
enum class LineKind {
    Blank,              // empty after trimming: passed over
    Comment,            // first byte after leading blanks is ";": passed over
    BeforeFirstHeader,  // any other line before the first header: in no section, never read
    Header,             // "[" ... "]": starts a section; name is the trimmed text between
    Entry,              // holds "=": name is the trimmed key, value the trimmed value
    Other               // no "=": kept in its section, never found by a key
};

// ScannedLine::section of the lines before the first header.
inline constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

struct ScannedLine {
    std::size_t number = 0;  // 1-based line number in the file (a byte-order mark excluded)
    LineKind kind = LineKind::Blank;
    std::string_view text;     // the line as read, line end excluded
    std::string_view trimmed;  // text less blanks (bytes 0x00 to 0x20) at both ends
    std::string_view name;     // section name (Header) or key (Entry); empty otherwise
    std::string_view value;    // value (Entry); empty otherwise
    // Index of the section the line belongs to (Header: its own; blank and comment lines:
    // the section they stand in); kNoSection before the first header.
    std::size_t section = kNoSection;
    // Entry and Other: the line's place among its section's stored lines, as
    // ReadSectionValues lists them (the document stores the trimmed line, "key=value" for
    // an entry). 0 for the other kinds.
    std::size_t stored = 0;
};

namespace langfile {

inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// An entry's value: what follows its first "=" (at `eq`) up to the trimmed line's `end`,
// less the blanks after the "=".
inline std::string_view EntryValue(const char* eq, const char* end) {
    const char* p = eq + 1;
    while (p < end && IsBlank(*p)) ++p;
    return {p, static_cast<std::size_t>(end - p)};
}

// The one reading of a language file's lines, shared by the document and the scanner.
// Calls, for every line in order, exactly one of
//   sink.PassedOver(kind, line, trimmed)   Blank, Comment or BeforeFirstHeader
//   sink.Header(line, trimmed, name)
//   sink.Entry(line, trimmed, keyLength, eq)  key = trimmed.substr(0, keyLength); the first
//                                             "=" at eq; the value is EntryValue(eq, end)
//   sink.Other(line, trimmed)
// where `line` is the line as read without its line end and `trimmed` that line less the
// blanks at both ends. A sink that has no use for a call
// leaves it empty, and the compiler drops it. `inSection` tells that a header came before
// `p`: a piece of a file read on its own continues the section of the piece before it.
template <class Sink>
inline void ParseLines(const char* p, const char* const end, Sink& sink, bool inSection = false) {
    while (p < end) {
        const char* const lineBegin = p;
        const char* eq;
        const char* const lineEnd = FindLineEnd(p, end, eq);
        // CR, then LF, each passed over once: CR LF, CR and LF end one line; LF CR two.
        p = lineEnd;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
        const std::string_view line(lineBegin, static_cast<std::size_t>(lineEnd - lineBegin));

        const char* s = lineBegin;
        const char* e = lineEnd;
        while (s < e && IsBlank(*s)) ++s;
        while (e > s && IsBlank(e[-1])) --e;
        const std::string_view trimmed(s, static_cast<std::size_t>(e - s));
        if (s == e) {
            sink.PassedOver(LineKind::Blank, line, trimmed);
            continue;
        }
        if (*s == ';') {
            sink.PassedOver(LineKind::Comment, line, trimmed);
            continue;
        }
        if (*s == '[' && e[-1] == ']' && e - s >= 2) {
            const char* ns = s + 1;
            const char* ne = e - 1;
            while (ns < ne && IsBlank(*ns)) ++ns;
            while (ne > ns && IsBlank(ne[-1])) --ne;
            sink.Header(line, trimmed, std::string_view(ns, static_cast<std::size_t>(ne - ns)));
            inSection = true;
            continue;
        }
        if (!inSection) {
            sink.PassedOver(LineKind::BeforeFirstHeader, line, trimmed);
            continue;
        }
        // The line's first "=" is the trimmed text's: blanks are never "=".
        if (eq) {
            const char* ke = eq;
            while (ke > s && IsBlank(ke[-1])) --ke;
            sink.Entry(line, trimmed, static_cast<std::size_t>(ke - s), eq);
        } else {
            sink.Other(line, trimmed);
        }
    }
}

// Numbers and indexes each line for ScanLanguageFile.
template <class Visitor>
class LineScanSink {
public:
    explicit LineScanSink(Visitor& visit) : visit_(visit) {}

    void PassedOver(LineKind kind, std::string_view line, std::string_view trimmed) {
        ScannedLine out = Start(kind, line, trimmed);
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Header(std::string_view line, std::string_view trimmed, std::string_view name) {
        section_ = section_ == kNoSection ? 0 : section_ + 1;
        stored_ = 0;
        ScannedLine out = Start(LineKind::Header, line, trimmed);
        out.name = name;
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Entry(std::string_view line, std::string_view trimmed, std::size_t keyLength,
               const char* eq) {
        ScannedLine out = Start(LineKind::Entry, line, trimmed);
        out.name = trimmed.substr(0, keyLength);
        out.value = EntryValue(eq, trimmed.data() + trimmed.size());
        out.stored = stored_++;
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Other(std::string_view line, std::string_view trimmed) {
        ScannedLine out = Start(LineKind::Other, line, trimmed);
        out.stored = stored_++;
        visit_(static_cast<const ScannedLine&>(out));
    }

private:
    ScannedLine Start(LineKind kind, std::string_view line, std::string_view trimmed) {
        ScannedLine out;
        out.number = ++number_;
        out.kind = kind;
        out.text = line;
        out.trimmed = trimmed;
        out.section = section_;
        return out;
    }

    Visitor& visit_;
    std::size_t number_ = 0;
    std::size_t section_ = kNoSection;
    std::size_t stored_ = 0;
};

// Reads bytes (the file's bytes without a byte-order mark, as TMemIniFile::Bytes gives them)
// by the document's rules and calls visit(const ScannedLine&) for every line in order;
// section indexes count headers from 0 in the order ReadSections lists them.
template <class Visitor>
void ScanLanguageFile(std::string_view bytes, Visitor&& visit) {
    LineScanSink<std::remove_reference_t<Visitor>> sink(visit);
    ParseLines(bytes.data(), bytes.data() + bytes.size(), sink);
}

}  // namespace langfile
