// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "langfile/Journal.h"
#include "langfile/TMemIniFile.h"

namespace comparison {

// What one entry of one document holds: enough to put it back (the cell shows the value
// decoded, or nothing).
struct EntryState {
    bool hasSection = false;  // the document has a section of the entry's name
    bool hasKey = false;      // ... and in it an entry of the key
    std::string value;        // the entry's value bytes, when it has one
    friend bool operator==(const EntryState&, const EntryState&) = default;

    // The journal's name for the state.
    langfile::JournalEditKind Kind() const {
        if (hasKey) return langfile::JournalEditKind::Value;
        return hasSection ? langfile::JournalEditKind::NoKey
                          : langfile::JournalEditKind::NoKeyNoSection;
    }
};

// The state of an entry in a document.
EntryState StateOfEntry(const langfile::TMemIniFile& document, std::string_view section,
                        std::string_view key);

// Puts an entry of a document into a state: the value written, or the entry (and its
// section) removed again, as it was before the edit that added them.
void ApplyEntryState(langfile::TMemIniFile& document, const std::string& section,
                     const std::string& key, langfile::JournalEditKind kind,
                     const std::string& value);

// One cell's part of a step of undo: its entry before and after.
struct CellChange {
    std::size_t file = 0;  // file index
    int row = 0;
    EntryState before;
    EntryState after;
};

// One step of undo: all that was typed into one cell from the editor's opening to its
// closing, or the cells one operation wrote together (taken back together, in reverse).
struct EditStep {
    std::vector<CellChange> changes;
};

// The steps that Undo and Redo walk. The last report of a step may come after the next cell
// was asked for; a typed step ends when its editor closes or a report for another cell comes.
class EditHistory {
public:
    // Before a report writes (file, row): the open step goes on, or a new one starts with
    // `before` (which is taken only then: pass a function to spare the copy).
    template <typename BeforeState>
    void BeforeWrite(std::size_t file, int row, const BeforeState& before) {
        if (open_ && (open_->file != file || open_->row != row)) EndStep();
        if (!open_) {
            open_ = CellChange{file, row, before(), {}};
            redo_.clear();
        }
    }
    // After the report: the state the step leaves.
    void AfterWrite(EntryState after) {
        if (open_) open_->after = std::move(after);
    }
    // The editor closed: the step is complete. A step that changed nothing is dropped.
    void EndStep();
    // A step made whole at once (cells written together): the open step ends first; the
    // changes that changed nothing are dropped, and the step with them when none is left.
    void AddStep(EditStep step);

    bool CanUndo() const { return open_.has_value() || !undo_.empty(); }
    bool CanRedo() const { return !open_.has_value() && !redo_.empty(); }
    // The step to take back (moved to the redo list), or none.
    std::optional<EditStep> TakeUndo();
    // The step to do again (moved back to the undo list), or none.
    std::optional<EditStep> TakeRedo();

private:
    std::vector<EditStep> undo_;
    std::vector<EditStep> redo_;
    std::optional<CellChange> open_;
};

}  // namespace comparison
