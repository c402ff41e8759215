// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The stale translations of some of a folder's language files, for the comparison window:
// the outdated check of langcheck, on those files only.

#include <stop_token>
#include <string>
#include <vector>

#include "Wording.h"
#include "langfile/EncodingChoice.h"

namespace review {

// A translation the reference's text changed after; names as UTF-8, as langcheck gives them.
struct StaleValue {
    std::string section;
    std::string key;
    Message message;  // the outdated check's words
};

struct StaleReport {
    bool read = false;    // the history was read: `languages` holds what it found
    std::string notRead;  // not empty: a repository is there but could not be read, and why
    std::vector<std::vector<StaleValue>> languages;  // in the order asked for
};

// Reads the history of `languages` (names in `folder`, beside `reference`) as langcheck's
// outdated check does. Outside a git work tree nothing is read and the report is empty. A stop
// requested ends the walk at its next commit, with an empty report.
StaleReport ReadStale(const std::string& folder, const std::string& reference,
                      const std::vector<std::string>& languages,
                      const langfile::EncodingChoice& encodings, unsigned threads = 0,
                      std::stop_token stop = {});

}  // namespace review
