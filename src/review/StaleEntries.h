// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The stale translations of some of a folder's language files, for the comparison window:
// the outdated check of langcheck, on those files only.

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "Wording.h"
#include "langfile/CodecDecision.h"
#include "langfile/FileEncoding.h"

namespace review {

// A translation the reference's text changed after; names as UTF-8, as langcheck gives them.
struct StaleValue {
    std::string section;
    std::string key;
    Message message;  // the outdated check's words
    // The reference's text the translation was made for (its value when the translation last
    // changed), as the file stores it (quotes and all), in UTF-8; none when the reference had
    // no such entry then.
    std::optional<std::string> before;
};

struct StaleReport {
    bool read = false;    // the history was read: `languages` holds what it found
    std::string notRead;  // not empty: a repository is there but could not be read, and why
    std::vector<std::vector<StaleValue>> languages;  // in the order asked for
};

// A file the window holds loaded: its document's bytes as read (TMemIniFile::Bytes), which
// stay as they are while the window is open, edits or not, and how they were read.
struct LoadedText {
    std::string name;        // in the folder
    std::string_view bytes;  // must outlive ReadStale
    langfile::CodecDecision codec;
    bool byteOrderMark = false;
    langfile::FileEncoding encoding = langfile::FileEncoding::Bytes;
};

// Reads the history of the loaded `files` of `folder` (files[0] the reference) as langcheck's
// outdated check does, from those bytes: no file is read again, and the documents that hold
// them are never touched, so they may be edited meanwhile. Outside a git work tree nothing is
// read and the report is empty. A stop requested ends the walk at its next commit, with an
// empty report. languages[i] is of files[i + 1].
StaleReport ReadStale(const std::string& folder, const std::vector<LoadedText>& files,
                      unsigned threads = 0, const std::stop_token& stop = {});

}  // namespace review
