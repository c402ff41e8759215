// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Fuzz target for the language file document, in memory. For any bytes:
//  - reading them never crashes or hangs, and refuses exactly the UTF-32 files;
//  - writing the document unedited gives the same bytes (UTF-16 files included, read in
//    their UTF-8 form and written back), and reading those gives the same document;
//  - WriteString of a key and value reads back at once and changes no other entry; saved,
//    it changes the file at one place only (one line replaced, or lines inserted), and
//    reading that again gives a document that saves as it was read;
//  - removing what the WriteString added saves the bytes as they were;
//  - all of this again for the same bytes as UTF-16LE (each byte one unit, after the mark);
//  - quoting: a typed text stored in a quoted file shows as typed, or is refused, never both.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "langfile/Dialect.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

// The document of `bytes`, named after a file that is never opened.
TMemIniFile Parse(const std::string& bytes) {
    auto buffer = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return TMemIniFile("Lang.ini", std::move(buffer), bytes.size());
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_document: %s\n", what);
    std::abort();
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

bool Utf32Text(const std::string& b) {
    return b.size() >= 4 && (b.compare(0, 4, std::string("\xFF\xFE\0\0", 4)) == 0 ||
                             b.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0);
}

// A short slice of the input with no "=" (a key with one could never be found again).
std::string Slice(const std::string& b, std::size_t from, std::size_t len, bool allowEquals) {
    std::string s;
    for (std::size_t i = from; i < b.size() && s.size() < len; ++i) {
        if (allowEquals || b[i] != '=') s.push_back(b[i]);
    }
    return s;
}

// The lines of `text`, each with its line end.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// True when `after` differs from `before` at one place: the lines in between all alike
// from both ends, at most one line of `before` gives way to what `after` holds there.
bool OnePlace(std::string_view before, std::string_view after) {
    const std::vector<std::string_view> a = Lines(before);
    const std::vector<std::string_view> b = Lines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    return a.size() - head - tail <= 1;
}

bool KnownByText(FileEncoding e) {
    return e == FileEncoding::Utf16Le || e == FileEncoding::Utf16Be;
}

// Every byte as one UTF-16LE unit after a byte-order mark: the same lines, kept as UTF-16.
std::string Widened(const std::string& bytes) {
    std::string wide = "\xFF\xFE";
    for (const char c : bytes) wide += {c, '\0'};
    return wide;
}

// A quoted file's values: what is stored for a typed text shows as that text again, and
// the text shown of any stored value, typed back, is stored as a wrapped value.
void CheckQuoting(const std::string& typed, const std::string& stored) {
    for (const bool escape : {false, true}) {
        const Dialect dialect{true, escape, false, FileEncoding::Bytes};
        const std::optional<std::string> quoted = QuotedValue(dialect, typed);
        if (quoted.has_value() == QuotedValueRefusal(dialect, typed).has_value()) {
            Fail("a typed value neither stored nor refused, or both");
        }
        if (quoted && (!IsWrapped(*quoted) || ShownValue(dialect, *quoted) != typed)) {
            Fail("a quoted value does not show as it was typed");
        }
        const std::optional<std::string> again = QuotedValue(dialect, ShownValue(dialect, stored));
        if (again && !IsWrapped(*again)) Fail("a shown value is not stored wrapped");
    }
}

int CheckDocument(const std::string& bytes, const std::uint8_t* data, std::size_t size);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDocument(bytes, data, size);
    CheckDocument(Widened(bytes), data, size);
    return 0;
}

namespace {

int CheckDocument(const std::string& bytes, const std::uint8_t* data, std::size_t size) {
    std::string first;
    try {
        first = Parse(bytes).Text();
    } catch (const EFOpenError&) {
        if (!Utf32Text(bytes)) Fail("refused a file that is not UTF-32");
        return 0;
    }
    if (Utf32Text(bytes)) Fail("accepted a UTF-32 file");
    if (first != bytes) Fail("saved without edits, the bytes differ");

    // One edit. Snapshot every entry the look-ups can reach first.
    TMemIniFile doc = Parse(bytes);
    struct Seen {
        std::string section, key;
        std::optional<std::string> value;
    };
    std::vector<Seen> before;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        for (std::size_t l = 0; l < doc.LineCount(s); ++l) {
            Seen seen{std::string(doc.SectionName(s)), std::string(doc.LineKey(s, l)), {}};
            if (auto v = doc.FindValue(seen.section, seen.key)) seen.value = std::string(*v);
            before.push_back(std::move(seen));
        }
    }
    const std::uint8_t pick = size > 0 ? data[0] : 0;
    std::string section = doc.SectionCount() > 0 && pick % 3 != 0
                              ? std::string(doc.SectionName(pick % doc.SectionCount()))
                              : Slice(bytes, size / 3, pick % 5, true);
    const std::string key = Slice(bytes, size / 2, 1 + pick % 7, false);
    const std::string value = Slice(bytes, size > 12 ? size - 12 : 0, 12, true);
    const bool hadSection = doc.FindSection(section) != TMemIniFile::npos;
    std::optional<std::string> loaded;
    if (auto v = doc.FindValue(section, key)) loaded = std::string(*v);
    doc.WriteString(section, key, value);
    const auto got = doc.FindValue(section, key);
    if (!got || *got != value) Fail("written value does not read back");
    if (doc.ReadString(section, key, "") != value) Fail("ReadString differs from FindValue");
    for (const Seen& seen : before) {
        if (SameName(seen.section, section) && SameName(seen.key, key)) continue;
        const auto now = doc.FindValue(seen.section, seen.key);
        const std::optional<std::string> nowValue =
            now ? std::optional<std::string>(std::string(*now)) : std::nullopt;
        if (nowValue != seen.value) Fail("WriteString changed another entry");
    }
    const std::string edited = doc.Text();
    const TMemIniFile again = Parse(edited);
    if (again.Text() != edited) Fail("saving what an edit saved is not stable");
    // Lines are compared as the document reads them: a UTF-16 file's in their UTF-8 form.
    // Only UTF-16 without a mark is known by its text, which the edit may change (an odd
    // size made even, less ASCII, more NUL); and an edit of the first line of an 8-bit
    // file drops its blanks, which may leave its key's bytes FE FF at the start.
    if (again.Encoding() == doc.Encoding()) {
        const std::string readBefore(Parse(bytes).Bytes());
        const std::string readAfter(again.Bytes());
        if (!OnePlace(readBefore, readAfter)) {
            Fail("one edit changed the file at more than one place");
        }
    } else if (!KnownByText(doc.Encoding()) && !KnownByText(again.Encoding()) &&
               edited.compare(0, 4, bytes, 0, 4) == 0) {
        Fail("a save changed the file's encoding");
    }

    // Undone as an undo does it, the save is the file's own bytes again.
    if (!hadSection) {
        doc.EraseSection(section);
    } else if (!loaded) {
        doc.DeleteKey(section, key);
    } else {
        doc.WriteString(section, key, *loaded);
    }
    if (doc.Text() != bytes) Fail("undoing the edit does not give the file's bytes back");
    CheckQuoting(value, loaded.value_or(""));
    return 0;
}

}  // namespace
