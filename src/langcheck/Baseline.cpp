// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Baseline.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <unordered_map>

#include "OutputParts.h"

namespace langcheck {

using namespace review;

namespace {

// Turns findings into records, stores them as JSON and later uses them to drop the same findings
// from a report. When recording, findings pass through EntryOf into a Baseline, which BaselineText
// writes out and ReadBaselineText reads back. When filtering, both a stored record and a fresh
// finding are reduced to one Identity string, and BaselineFilter pairs them by it. Filter uses up
// records as files pass, so Finish must come after the last file.
constexpr int kBaselineVersion = 1;

// The first 16 hex digits of the SHA-256, so 64 bits. Records are compared by this text, so
// another length or algorithm would leave every stored record unmatched.
std::string ValueHash(const std::string& value) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(value.data(), static_cast<qsizetype>(value.size())),
                                 QCryptographicHash::Sha256);
    return hash.toHex().left(16).toStdString();
}

BaselineEntry EntryOf(const Problem& p) {
    BaselineEntry e;
    e.file = p.file;
    e.check = std::string(CheckName(p.check));
    e.section = p.section;
    e.entry = p.entry;
    // The JSON holds a key only for entries, so a key copied for another finding would be lost on
    // reading and the record would no longer match.
    if (p.entry) e.key = p.key;
    e.valueHash = ValueHash(p.value);
    return e;
}

// The texts as the baseline file holds them (UTF-8, a name that is not valid UTF-8 with its
// replacement characters), so that a finding and its record compare alike.
std::string Identity(const BaselineEntry& e) {
    std::string id;
    for (const std::string* part : {&e.file, &e.check, &e.section, &e.key, &e.valueHash}) {
        id += JsonText(*part).toStdString();
        // The NUL keeps neighbouring fields apart: section "ab" with key "c" must not equal
        // section "a" with key "bc".
        id += '\0';
    }
    // Tells an entry with an empty key from a finding about its whole section.
    id += e.entry ? '1' : '0';
    return id;
}

std::string Subject(const BaselineEntry& e) {
    if (e.entry) return e.section + "." + e.key;
    if (!e.section.empty()) return "[" + e.section + "]";
    return {};
}

}  // namespace

void AddToBaseline(Baseline& baseline, const FileReport& f) {
    for (const Problem& p : f.problems) baseline.entries.push_back(EntryOf(p));
}

Baseline BaselineOf(const Report& report) {
    Baseline baseline;
    AddToBaseline(baseline, report.reference);
    for (const FileReport& f : report.languages) AddToBaseline(baseline, f);
    return baseline;
}

std::string BaselineText(const Baseline& baseline) {
    QJsonArray findings;
    for (const BaselineEntry& e : baseline.entries) {
        QJsonObject o;
        o[u"file"] = JsonText(e.file);
        o[u"check"] = JsonText(e.check);
        // An entry gets its section even when that is empty; a section left out reads back as
        // empty.
        if (!e.section.empty() || e.entry) o[u"section"] = JsonText(e.section);
        if (e.entry) o[u"key"] = JsonText(e.key);
        o[u"valueHash"] = JsonText(e.valueHash);
        findings.append(o);
    }
    QJsonObject root;
    root[u"langcheckBaseline"] = kBaselineVersion;
    root[u"findings"] = findings;
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// Use the baseline only when this returns true: a bad record ends the reading with the earlier
// ones already added.
bool ReadBaselineText(const std::string& text, Baseline& baseline, std::string& error) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())), &parseError);
    if (doc.isNull()) {
        error = "it is not JSON (" + parseError.errorString().toStdString() + " at byte " +
                std::to_string(parseError.offset) + ")";
        return false;
    }
    const QJsonObject root = doc.object();
    // A missing or non-numeric version reads as 0, and a top-level array as an empty object, so
    // both are refused here.
    if (root[u"langcheckBaseline"].toInt() != kBaselineVersion || !root[u"findings"].isArray()) {
        error = "it is not a baseline written by langcheck --write-baseline";
        return false;
    }
    baseline.entries.clear();
    const QJsonArray findings = root[u"findings"].toArray();
    for (const auto& value : findings) {
        const QJsonObject o = value.toObject();
        if (!o[u"file"].isString() || !o[u"check"].isString() || !o[u"valueHash"].isString()) {
            error = "a recorded finding lacks its file, check or valueHash";
            return false;
        }
        BaselineEntry e;
        e.file = o[u"file"].toString().toStdString();
        e.check = o[u"check"].toString().toStdString();
        e.section = o[u"section"].toString().toStdString();
        // The key's presence marks an entry, even when its text is empty.
        e.entry = o.contains(u"key");
        e.key = o[u"key"].toString().toStdString();
        e.valueHash = o[u"valueHash"].toString().toStdString();
        baseline.entries.push_back(std::move(e));
    }
    return true;
}

// Filled from the last record to the first, so that taking from the back of a list yields the
// earliest. If records 2 and 5 are equal, the list is {5, 2} and the first finding takes 2. The
// baseline is held by reference and must outlive the filter.
BaselineFilter::BaselineFilter(const Baseline& baseline)
    : baseline_(baseline), matched_(baseline.entries.size(), 0) {
    for (std::size_t i = baseline.entries.size(); i-- > 0;) {
        open_[Identity(baseline.entries[i])].push_back(i);
    }
}

void BaselineFilter::Filter(FileReport& f, RunFacts& run) {
    std::erase_if(f.problems, [&](const Problem& p) {
        const auto it = open_.find(Identity(EntryOf(p)));
        if (it == open_.end() || it->second.empty()) return false;
        matched_[it->second.back()] = 1;
        // A record is spent once matched: of three equal findings against two records, the third
        // stays in the report.
        it->second.pop_back();
        ++run.baselined;
        return true;
    });
    run.baselineUsed = true;
}

// Records of a file not yet filtered would be listed as fixed too.
void BaselineFilter::Finish(RunFacts& run) const {
    run.baselineUsed = true;
    for (std::size_t i = 0; i < baseline_.entries.size(); ++i) {
        if (matched_[i] != 0) continue;
        const BaselineEntry& e = baseline_.entries[i];
        run.fixed.push_back({e.file, e.check, Subject(e)});
    }
}

void ApplyBaseline(Report& report, const Baseline& baseline, RunFacts& run) {
    BaselineFilter filter(baseline);
    filter.Filter(report.reference, run);
    for (FileReport& f : report.languages) filter.Filter(f, run);
    filter.Finish(run);
}

}  // namespace langcheck
