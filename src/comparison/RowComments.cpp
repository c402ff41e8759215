// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/RowComments.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "comparison/CellHelp.h"
#include "comparison/CellTable.h"

namespace comparison {

namespace {

void UpperInto(std::string_view text, std::string& upper) {
    upper.assign(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace

RowComments::RowComments(const CellTable& table, const ReferenceComments& comments) {
    // By upper-cased section name: the run above its header, and those above its entries.
    struct Section {
        std::int32_t own = None;
        std::unordered_map<std::string, std::int32_t> keys;
    };
    std::unordered_map<std::string, Section> sections;
    for (const auto& [name, lines] : comments.Runs()) {
        const auto run = static_cast<std::int32_t>(runEnd_.size());
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        runEnd_.push_back(lines_.size());
        Section& section = sections[name.first];
        if (name.second.empty())
            section.own = run;
        else
            section.keys.emplace(name.second, run);
    }
    if (sections.empty()) return;
    // A section's rows follow one another: its name is looked up once.
    std::optional<std::string_view> sectionName;
    const Section* section = nullptr;
    std::string upper;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::optional<RowEntry> entry = table.EntryOfRow(row);
        if (!entry) continue;
        if (!sectionName || sectionName->data() != entry->section.data() ||
            sectionName->size() != entry->section.size()) {
            sectionName = entry->section;
            UpperInto(entry->section, upper);
            const auto found = sections.find(upper);
            section = found == sections.end() ? nullptr : &found->second;
        }
        if (!section) continue;
        Row shown{row, section->own, None};
        if (!section->keys.empty()) {
            UpperInto(entry->key, upper);
            if (const auto found = section->keys.find(upper); found != section->keys.end())
                shown.entry = found->second;
        }
        if (shown.section != None || shown.entry != None) rows_.push_back(shown);
    }
}

RowComments::Row RowComments::Of(int row) const {
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), row,
                                        [](const Row& r, int value) { return r.row < value; });
    if (found != rows_.end() && found->row == row) return *found;
    return {row, None, None};
}

}  // namespace comparison
