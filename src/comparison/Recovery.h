// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "langfile/Journal.h"

namespace comparison {

class Comparison;

// Edits of a session that did not end, found in its folder's journal at the next start.
struct RecoveryOffer {
    std::string journalPath;
    langfile::JournalSession session;
    // Per file index, the edits made since the file was last saved, in order.
    std::vector<std::vector<langfile::JournalRecord>> edits;
    std::int64_t time = 0;  // milliseconds since the epoch: the last edit journaled
    int count = 0;          // entries whose value the edits change
    // File indexes whose file another program changed since the edits: not applied.
    std::vector<std::size_t> changedFiles;
    // Files of the session (as it named them) that cannot be opened now: a branch switched
    // away, a file moved. The edits cannot be recovered now; the journal stays for a later
    // start.
    std::vector<std::string> missingFiles;
    // Not empty: the journal cannot be read (too large), and why. It stays too.
    std::string refusal;

    // Whether the edits can be recovered now (else KeptRecoveryText says why not).
    bool CanRecover() const { return missingFiles.empty() && refusal.empty(); }

    std::string FirstLanguage() const;
    std::string SecondLanguage() const;
};

// The current folder as the journal knows it: absolute, links resolved.
std::string CurrentFolderPath();

// The offer of the journal of `folder` (absolute): none when there is none, a running
// session holds it, it is not the user's own, or its edits change nothing any more (such a
// journal is deleted). An offer that can be recovered comes first; one that cannot now
// (CanRecover false) only when there is no other.
std::optional<RecoveryOffer> FindRecovery(const std::string& folder);

// An offer that cannot be recovered now: "N unsaved edits from DATE TIME cannot be recovered
// now: ..." with what is missing, and that they are kept for the next start.
QString KeptRecoveryText(const RecoveryOffer& offer);

// "Recover N unsaved edits from DATE TIME?", with the files changed since named.
QString RecoveryQuestionText(const RecoveryOffer& offer);

// No: the journal goes.
void DeclineRecovery(const RecoveryOffer& offer);

// Yes: Comparison::ApplyRecovery, once the comparison has loaded the same files.

}  // namespace comparison
