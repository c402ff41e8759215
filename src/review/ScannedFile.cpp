// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "ScannedFile.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <new>
#include <optional>

using namespace langfile;

namespace review {

LineNumbers::LineNumbers(std::string_view bytes)
    : begin_(bytes.data()), end_(bytes.data() + bytes.size()), pos_(begin_) {
    // A CR alone ends a line too; most files have none, and their line ends are counted as
    // LF bytes alone.
    for (const char* p = begin_; p < end_; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end_ - p)));
        if (p == nullptr) break;
        if (p + 1 == end_ || p[1] != '\n') {
            loneCr_ = true;
            break;
        }
    }
}

std::size_t LineNumbers::Of(const char* at) {
    if (at < begin_ || at > end_) return 0;  // not read from the file: a section of no header
    if (at <= pos_) return line_;
    if (!loneCr_) {
        line_ += static_cast<std::size_t>(std::count(pos_, at, '\n'));
    } else {
        // Each CR LF, CR and LF ends one line, as the document reads them.
        for (const char* p = pos_; p < at; ++p) {
            line_ += static_cast<std::size_t>(*p == '\n') +
                     static_cast<std::size_t>(*p == '\r' && (p + 1 == end_ || p[1] != '\n'));
        }
    }
    pos_ = at;
    return line_;
}

std::size_t EntryAt(const ScannedFile& f, const SectionInfo& s, const char* value,
                    std::size_t guess) {
    const std::size_t end = s.firstEntry + s.entryCount;
    if (guess >= s.firstEntry && guess < end && f.entries[guess].value.data() == value) {
        return guess;
    }
    const auto first = f.entries.begin() + static_cast<std::ptrdiff_t>(s.firstEntry);
    const auto last = f.entries.begin() + static_cast<std::ptrdiff_t>(end);
    const auto it = std::lower_bound(first, last, value, [](const EntryInfo& e, const char* v) {
        return std::less<const char*>()(e.value.data(), v);
    });
    if (it != last && it->value.data() == value) {
        return static_cast<std::size_t>(it - f.entries.begin());
    }
    return kNone;
}

void FindHiddenEntries(ScannedFile& f, const SectionInfo& s, const std::vector<char>* skip) {
    for (std::size_t e = s.firstEntry; e < s.firstEntry + s.entryCount; ++e) {
        if (skip && (*skip)[e]) continue;
        EntryInfo& entry = f.entries[e];
        const std::optional<std::string_view> v = f.doc->FindValue(s.name, entry.key);
        if (!v) continue;
        if (v->data() == entry.value.data()) {
            entry.value = *v;  // the document's reading of the value is the one compared
            continue;
        }
        entry.hiddenBy = EntryAt(f, s, v->data(), kNone);
    }
}

namespace {

// "40 GB", "512 MB": a file's size as a translator reads it.
std::string SizeText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"bytes", "KB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
    double size = static_cast<double>(bytes);
    while (size >= 1024 && unit + 1 < std::size(kUnits)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 || size >= 10 ? "%.0f %s" : "%.1f %s", size,
                  kUnits[unit]);
    return text;
}

// The memory there is to hold a file in: the machine's memory and swap.
std::uint64_t MemoryForFiles() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return UINT64_MAX;
    return (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
}

// Why the file cannot be checked before it is read, or "": a name of the folder that is a
// link to nothing reads as no file to the document, but here it was listed and is missing;
// a file larger than the machine's memory is refused with its size.
std::string RefusedBeforeReading(const ScannedFile& f) {
    struct stat link {};
    struct stat target {};
    if (::lstat(f.path.c_str(), &link) != 0) return {};
    if (S_ISLNK(link.st_mode) && ::stat(f.path.c_str(), &target) != 0 && errno == ENOENT) {
        return "Cannot open file " + f.path;
    }
    if (::stat(f.path.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        static_cast<std::uint64_t>(target.st_size) > MemoryForFiles()) {
        return f.name + ": too large to read (" +
               SizeText(static_cast<std::uint64_t>(target.st_size)) + ")";
    }
    return {};
}

}  // namespace

void LoadAndScan(ScannedFile& f, bool isReference, const EncodingChoice& encodings, bool scan,
                 ReadProgress* progress) {
    f.error = RefusedBeforeReading(f);
    if (!f.error.empty()) return;
    try {
        f.doc = std::make_unique<TMemIniFile>(f.path, progress);
    } catch (const std::bad_alloc&) {
        struct stat st {};
        const std::uint64_t size =
            ::stat(f.path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        f.error = f.name + ": too large to read (" + SizeText(size) + ")";
        return;
    } catch (const std::exception& e) {
        f.error = e.what();
        return;
    }
    f.bom = f.doc->HasByteOrderMark();
    f.dialect = DetectDialect(*f.doc);
    f.decision = DecideFileCodec(
        {f.name, f.doc->Bytes(), f.bom, encodings.For(f.name), f.attribute, f.doc->Encoding()});
    if (scan) ScanDocument(f, isReference);
}

void ScanDocument(ScannedFile& f, bool isReference) {
    // The document's own lines, with their numbers: the file is parsed once, by the document.
    const TMemIniFile& doc = *f.doc;
    LineNumbers numbers(doc.Bytes());
    std::size_t lines = 0;
    for (std::size_t i = 0; i < doc.SectionCount(); ++i) lines += doc.LineCount(i);
    f.sections.reserve(doc.SectionCount());
    f.entries.reserve(lines);
    for (std::size_t i = 0; i < doc.SectionCount(); ++i) {
        const std::string_view name = doc.SectionName(i);
        f.sections.push_back({name, numbers.Of(name.data()), f.entries.size(), 0, kNone});
        const std::size_t count = doc.LineCount(i);
        for (std::size_t l = 0; l < count; ++l) {
            const std::optional<std::string_view> value = doc.LineValue(i, l);
            if (!value) continue;
            const std::string_view key = doc.LineKey(i, l);
            f.entries.push_back({key, *value, numbers.Of(key.data()), i, kNone});
        }
        SectionInfo& section = f.sections.back();
        section.entryCount = f.entries.size() - section.firstEntry;
        // A file without headers: its one section has no header line; it is found at its
        // first entry.
        if (section.line == 0 && section.entryCount > 0)
            section.line = f.entries[section.firstEntry].line;
    }

    // Which copies the look-ups reach: the document's own answer, so the rules cannot drift.
    for (std::size_t i = 0; i < f.sections.size(); ++i) {
        SectionInfo& s = f.sections[i];
        const std::size_t found = f.doc->FindSection(s.name);
        if (found != i && found < f.sections.size()) s.hiddenBy = found;
    }
    if (isReference) {
        // A language file's entries are reached by the walk over the reference's instead;
        // only those it does not reach are looked up (FindHiddenEntries).
        for (const SectionInfo& s : f.sections) {
            if (s.hiddenBy == kNone) FindHiddenEntries(f, s, nullptr);
        }
    }
}

void ApplyCodec(ScannedFile& f, bool isReference) {
    f.codec = f.decision.decision.codec;
    f.codecSource = f.decision.decision.source;
    f.decision.sample = {};
    if (!isReference || !f.doc) return;
    f.profiles.resize(f.entries.size());
    for (std::size_t e = 0; e < f.entries.size(); ++e) {
        if (!f.Reachable(f.entries[e])) continue;
        const std::string_view text = f.Text(f.entries[e].value);
        f.profiles[e] = ProfileOf(f.codec, text);
        if (f.profiles[e].mayHavePlaceholders && !f.percentEscapes) {
            std::string scratch;
            f.percentEscapes = HasPercentEscapes(SignsOf(f.codec, text, scratch));
        }
    }
}

}  // namespace review
