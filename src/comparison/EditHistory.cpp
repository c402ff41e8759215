// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/EditHistory.h"

using namespace langfile;

namespace comparison {

// Reads an entry's state out of a document, writes one back, and moves finished steps between the
// undo and redo lists. A typed step waits in open_ until EndStep closes it; AddStep, TakeUndo and
// TakeRedo close it first, so the lists keep the order of the edits. The history only hands out
// steps, and applying their states to a document is the caller's part.
EntryState StateOfEntry(const TMemIniFile& document, std::string_view section,
                        std::string_view key) {
    EntryState state;
    state.hasSection = document.FindSection(section) != TMemIniFile::npos;
    if (const auto value = document.FindValue(section, key)) {
        state.hasKey = true;
        state.value = std::string(*value);
    }
    return state;
}

void ApplyEntryState(TMemIniFile& document, const std::string& section, const std::string& key,
                     langfile::JournalEditKind kind, const std::string& value) {
    switch (kind) {
        case langfile::JournalEditKind::Value:
            document.WriteString(section, key, value);
            break;
        case langfile::JournalEditKind::NoKey:
            document.DeleteKey(section, key);
            break;
        case langfile::JournalEditKind::NoKeyNoSection:
            // The whole section goes, with whatever else it holds, so entries added to it later
            // must be taken back first.
            document.EraseSection(section);
            break;
    }
}

void EditHistory::EndStep() {
    if (!open_) return;
    if (open_->before != open_->after) undo_.push_back(EditStep{{std::move(*open_)}});
    open_.reset();
}

void EditHistory::AddStep(EditStep step) {
    EndStep();
    std::erase_if(step.changes, [](const CellChange& c) { return c.before == c.after; });
    if (step.changes.empty()) return;
    undo_.push_back(std::move(step));
    // Undone steps no longer follow from the present state; for a typed step BeforeWrite has
    // already cleared them.
    redo_.clear();
}

std::optional<EditStep> EditHistory::TakeUndo() {
    EndStep();
    if (undo_.empty()) return std::nullopt;
    EditStep step = std::move(undo_.back());
    undo_.pop_back();
    // Copied, as the caller needs the same step to apply.
    redo_.push_back(step);
    return step;
}

std::optional<EditStep> EditHistory::TakeRedo() {
    EndStep();
    if (redo_.empty()) return std::nullopt;
    EditStep step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(step);
    return step;
}

}  // namespace comparison
