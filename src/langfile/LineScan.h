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
    Blank,    // empty after trimming: passed over
    Comment,  // first byte after leading blanks is ";": passed over
    // any other line before the first header of a file that has one: in no section, never
    // read (in a file without any header, such lines are its entries and other lines)
    BeforeFirstHeader,
    Header,  // "[" ... "]": starts a section; name is the trimmed text between
    Entry,   // holds "=": name is the trimmed key, value the trimmed value
    Other    // no "=": kept in its section, never found by a key
};

// ScannedLine::section of the lines before the first header (of a file that has one).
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

// A file without any section header, but with an entry, is one section with an empty name
// that holds all its lines: what ParseLines reports as BeforeFirstHeader then reads as an
// entry or another line of that section, split so. `eq` is the line's first "=" (null for a
// line without one, an Other line) and the key is trimmed.substr(0, keyLength).
struct HeaderlessLine {
    const char* eq = nullptr;
    std::size_t keyLength = 0;
};
inline HeaderlessLine SplitHeaderless(std::string_view trimmed) {
    const char* s = trimmed.data();
    const auto* eq = static_cast<const char*>(std::memchr(s, '=', trimmed.size()));
    if (!eq) return {};
    const char* ke = eq;
    while (ke > s && IsBlank(ke[-1])) --ke;
    return {eq, static_cast<std::size_t>(ke - s)};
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

// Numbers and indexes each line for ScanLanguageFile. The lines before the first header wait
// (only where they start is kept) until a header shows the file has sections, or the end
// that it has none; then they are read again, as what they turned out to be.
template <class Visitor>
class LineScanSink {
public:
    explicit LineScanSink(Visitor& visit) : visit_(visit) {}

    void PassedOver(LineKind kind, std::string_view line, std::string_view trimmed) {
        if (Waits(line)) {
            entryWaits_ = entryWaits_ || (kind == LineKind::BeforeFirstHeader &&
                                          SplitHeaderless(trimmed).eq != nullptr);
            return;
        }
        if (kind == LineKind::BeforeFirstHeader && headerless_) {
            const HeaderlessLine split = SplitHeaderless(trimmed);
            if (split.eq) {
                Entry(line, trimmed, split.keyLength, split.eq);
            } else {
                Other(line, trimmed);
            }
            return;
        }
        ScannedLine out = Start(kind, line, trimmed);
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Header(std::string_view line, std::string_view trimmed, std::string_view name) {
        Replay(line.data(), false);
        section_ = section_ == kNoSection ? 0 : section_ + 1;
        stored_ = 0;
        ScannedLine out = Start(LineKind::Header, line, trimmed);
        out.name = name;
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Entry(std::string_view line, std::string_view trimmed, std::size_t keyLength,
               const char* eq) {
        if (Waits(line)) return;
        ScannedLine out = Start(LineKind::Entry, line, trimmed);
        out.name = trimmed.substr(0, keyLength);
        out.value = EntryValue(eq, trimmed.data() + trimmed.size());
        out.stored = stored_++;
        visit_(static_cast<const ScannedLine&>(out));
    }
    void Other(std::string_view line, std::string_view trimmed) {
        if (Waits(line)) return;
        ScannedLine out = Start(LineKind::Other, line, trimmed);
        out.stored = stored_++;
        visit_(static_cast<const ScannedLine&>(out));
    }

    // After the last line: the lines still waiting belong to a file without headers.
    void Finish(const char* end) { Replay(end, entryWaits_); }

private:
    // Whether the line is one before the first header, held back for now.
    bool Waits(std::string_view line) {
        if (!waiting_) return false;
        if (!waitFrom_) waitFrom_ = line.data();
        return true;
    }
    // The lines held back, up to `end`, read again: as a section without a name when
    // `headerless`, else as lines before the first header.
    void Replay(const char* end, bool headerless) {
        waiting_ = false;
        if (!waitFrom_) return;
        const char* const from = waitFrom_;
        waitFrom_ = nullptr;
        headerless_ = headerless;
        if (headerless) section_ = 0;
        ParseLines(from, end, *this);
    }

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
    bool waiting_ = true;  // no header yet: lines wait
    const char* waitFrom_ = nullptr;
    bool entryWaits_ = false;  // a waiting line holds "="
    bool headerless_ = false;  // replaying the lines of a file without headers
};

// Reads bytes (the file's bytes without a byte-order mark, as TMemIniFile::Bytes gives them)
// by the document's rules and calls visit(const ScannedLine&) for every line in order;
// section indexes count headers from 0 in the order ReadSections lists them.
template <class Visitor>
void ScanLanguageFile(std::string_view bytes, Visitor&& visit) {
    LineScanSink<std::remove_reference_t<Visitor>> sink(visit);
    ParseLines(bytes.data(), bytes.data() + bytes.size(), sink);
    sink.Finish(bytes.data() + bytes.size());
}

}  // namespace langfile
