// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "ScannedFile.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <iterator>
#include <new>
#include <optional>

using namespace langfile;

namespace review {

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

void LoadAndScan(ScannedFile& f, bool isReference, const EncodingChoice& encodings) {
    f.error = RefusedBeforeReading(f);
    if (!f.error.empty()) return;
    try {
        f.doc = std::make_unique<TMemIniFile>(f.path);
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
    f.decision = DecideFileCodec(
        {f.name, f.doc->Bytes(), f.bom, encodings.For(f.name), f.attribute, f.doc->Encoding()});
    std::size_t lines = 0;
    for (std::size_t i = 0; i < f.doc->SectionCount(); ++i) lines += f.doc->LineCount(i);
    f.sections.reserve(f.doc->SectionCount());
    f.entries.reserve(lines);
    ScanLanguageFile(f.doc->Bytes(), [&](const ScannedLine& l) {
        if (l.kind == LineKind::Header) {
            f.sections.push_back({l.name, l.number, f.entries.size(), 0, kNone});
        } else if (l.kind == LineKind::Entry) {
            // A file without headers: its one section has no name and no header line; it
            // is found at its first entry.
            if (f.sections.empty()) f.sections.push_back({{}, l.number, 0, 0, kNone});
            f.entries.push_back({l.name, l.value, l.number, l.section, kNone});
            ++f.sections[l.section].entryCount;
        }
    });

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
        f.profiles[e] = ProfileOf(f.codec, f.entries[e].value);
        if (f.profiles[e].mayHavePlaceholders && !f.percentEscapes) {
            std::string scratch;
            f.percentEscapes = HasPercentEscapes(SignsOf(f.codec, f.entries[e].value, scratch));
        }
    }
}

}  // namespace review
