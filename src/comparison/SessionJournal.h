// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "langfile/Journal.h"

namespace comparison {

// The journal's failure (langfile::JournalFailureText, English) in the user's language, its
// file name and reason kept; any other message as it is.
QString JournalNoticeText(const std::string& message);

// Where a comparison journals its edits: the session's journal, or a test's double.
class EditJournal {
public:
    virtual ~EditJournal() = default;
    // An entry's state after an edit.
    virtual void Edit(std::size_t file, std::string_view section, std::string_view key,
                      langfile::JournalEditKind kind, std::string_view value) = 0;
    // File `file` was written: the edits before are on disk.
    virtual void Saved(std::size_t file) = 0;
    // The session's edits are saved or declined: the journal goes.
    virtual void Remove() = 0;
};

// The journal of one comparison window's session: its first record says which files of which
// folder were compared, then every edit follows. Nothing is written before the first edit, so
// a session without edits leaves no journal.
class SessionJournal final : public EditJournal {
public:
    // `fileNames` as opened, relative to `folder`; their identities are taken now.
    SessionJournal(std::string path, std::string folder, const std::vector<std::string>& fileNames,
                   std::function<void(const std::string&)> onFailure);
    ~SessionJournal() override;
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // An entry's state after an edit.
    void Edit(std::size_t file, std::string_view section, std::string_view key,
              langfile::JournalEditKind kind, std::string_view value) override;
    // File `file` was written: the edits before are on disk.
    void Saved(std::size_t file) override;
    // Returns once every record so far is on disk: true, or false when it cannot be (the
    // journal failed). True when nothing was journaled.
    bool Flush();
    // The session's edits are saved or declined: the journal goes.
    void Remove() override;
    // The file written to (the folder's next name when another window holds the first).
    std::string Path() const { return writer_ ? writer_->Path() : path_; }

private:
    void Append(const std::string& record);

    std::string path_;
    std::string folder_;
    langfile::JournalSession session_;
    std::function<void(const std::string&)> onFailure_;
    std::unique_ptr<langfile::JournalWriter> writer_;
};

}  // namespace comparison
