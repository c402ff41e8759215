// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The findings a project has accepted for now: recorded once (--write-baseline), then left out
// of every report (--baseline) until they are fixed or their entry's value changes.

#include <string>
#include <unordered_map>
#include <vector>

#include "Output.h"
#include "review/Report.h"

namespace langcheck {

// One recorded finding. It is matched by file, check, section, key and the hash of the entry's
// value, never by line, so that moving lines keeps it and changing the value reports it again.
struct BaselineEntry {
    std::string file;
    std::string check;
    std::string section;
    std::string key;
    bool entry = false;  // key names an entry (a finding about a section or file has none)
    std::string valueHash;
};

struct Baseline {
    std::vector<BaselineEntry> entries;
};

// Every finding of the report, of every severity, in its order.
Baseline BaselineOf(const review::Report& report);
// The file's findings added to a baseline being recorded, as the files pass.
void AddToBaseline(Baseline& baseline, const review::FileReport& f);

// The file's text, JSON, and back. Reading fails with a reason when the text is no baseline.
std::string BaselineText(const Baseline& baseline);
bool ReadBaselineText(const std::string& text, Baseline& baseline, std::string& error);

// Removes the findings the baseline records, each record matching one finding, counts them in
// run.baselined, and lists the records that matched none in run.fixed, in the baseline's order.
void ApplyBaseline(review::Report& report, const Baseline& baseline, RunFacts& run);

// The same a file at a time, as the files pass: Filter each file's report (the reference's
// first, then the language files' in order), then Finish lists the fixed ones.
class BaselineFilter {
public:
    explicit BaselineFilter(const Baseline& baseline);
    void Filter(review::FileReport& f, RunFacts& run);
    void Finish(RunFacts& run) const;

private:
    const Baseline& baseline_;
    std::unordered_map<std::string, std::vector<std::size_t>> open_;
    std::vector<char> matched_;
};

}  // namespace langcheck
