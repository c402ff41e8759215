#include "ScannedFile.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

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

void LoadAndScan(ScannedFile& f, bool isReference, const EncodingChoice& encodings) {
    try {
        f.doc = std::make_unique<TMemIniFile>(f.path);
    } catch (const std::exception& e) {
        f.error = e.what();
        return;
    }
    f.bom = f.doc->HasByteOrderMark();
    f.decision =
        DecideFileCodec({f.name, f.doc->Bytes(), f.bom, encodings.For(f.name), f.attribute});
    std::size_t lines = 0;
    for (std::size_t i = 0; i < f.doc->SectionCount(); ++i) lines += f.doc->LineCount(i);
    f.sections.reserve(f.doc->SectionCount());
    f.entries.reserve(lines);
    ScanLanguageFile(f.doc->Bytes(), [&](const ScannedLine& l) {
        if (l.kind == LineKind::Header) {
            f.sections.push_back({l.name, l.number, f.entries.size(), 0, kNone});
        } else if (l.kind == LineKind::Entry) {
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
