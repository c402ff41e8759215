// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The recovery journal: every edit typed into a comparison, appended to a file in the user's
// state folder and flushed to disk within a moment, so that a crash, a kill or a lost session
// loses no typing. One journal per folder of language files.
//
// Format: the magic line "langcompare journal 1\n", then records, each a 4-byte
// little-endian payload length, the payload's CRC-32 (4 bytes, little-endian) and the payload.
// A payload starts with its type byte; text fields are a 4-byte length and the bytes; numbers
// are 8 bytes, little-endian. A record that is cut short or whose checksum fails ends the
// journal: everything before it is read, nothing after it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/FileStatus.h"

namespace langfile {

// One file of the journaled comparison: its name as opened and the file it was when read
// (or last written by the session).
struct JournalFile {
    std::string name;
    FileIdentity identity;
    friend bool operator==(const JournalFile&, const JournalFile&) = default;
};

// The first record: where and what the session compared.
struct JournalSession {
    std::string folder;              // absolute
    std::int64_t time = 0;           // milliseconds since the epoch, when the session started
    std::vector<JournalFile> files;  // file index order, the reference first
    friend bool operator==(const JournalSession&, const JournalSession&) = default;
};

// What an edit left in a document's entry.
enum class JournalEditKind : std::uint8_t {
    Value = 0,          // the entry holds `value`
    NoKey = 1,          // the entry is gone again (an undone edit had added it)
    NoKeyNoSection = 2  // the entry and its section are gone again
};

struct JournalRecord {
    enum class Type : std::uint8_t { Edit = 2, Saved = 3 };
    Type type = Type::Edit;
    std::uint32_t file = 0;  // file index
    // Edit: the entry's state after the edit.
    JournalEditKind kind = JournalEditKind::Value;
    std::string section;
    std::string key;
    std::string value;
    // Saved: the file as the session wrote it; the edits before are on disk.
    FileIdentity identity;
    friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

// What a journal's bytes hold, as far as they can be read.
struct JournalContents {
    std::optional<JournalSession> session;  // none: no journal of ours, or torn in its header
    std::vector<JournalRecord> records;     // in order
    bool torn = false;                      // bytes after the last complete record were left unread
};

// The encoded records, for the writer and for tests that build journals.
std::string JournalHeader();
std::string EncodeSession(const JournalSession& session);
std::string EncodeRecord(const JournalRecord& record);

// Reads a journal's bytes: every complete record up to the first damaged or cut one.
JournalContents ReadJournal(std::string_view bytes);

// The state folder: $XDG_STATE_HOME (when absolute), else ~/.local/state, + "/langcompare".
std::string JournalFolder();
// The journal of a folder of language files (an absolute path). A second window on the same
// folder, while the first still holds its journal, writes to the next name: `index` 0 is the
// first name, 1 to kJournalNames - 1 the others.
inline constexpr int kJournalNames = 9;
std::string JournalPathForFolder(const std::string& folder, int index = 0);

// A journal file that no running session holds: its bytes and its modification time. None
// when there is no such file, or a living session holds it (it keeps it locked).
struct UnclaimedJournal {
    std::string bytes;
    std::int64_t modified = 0;  // milliseconds since the epoch: the last append
};
std::optional<UnclaimedJournal> ReadUnclaimedJournal(const std::string& path);
// Deletes a journal file; false when it was there and could not be deleted.
bool DeleteJournal(const std::string& path);

// Appends records to a journal from a thread of its own: Append returns at once, and each
// record reaches the disk (write, then fsync) within moments. The file is created at the
// first record, mode 0600 in a folder of mode 0700, and held locked while the writer lives.
// When a living session holds `path`, the next free name of the folder is taken (see
// JournalPathForFolder). The first failure (no state folder, a full disk, a read-only file
// system) is reported once through onFailure, on the writer's thread, and the journal then
// takes no more records.
class JournalWriter {
public:
    JournalWriter(std::string path, std::function<void(const std::string&)> onFailure);
    // Writes what is pending, then closes the journal; the file stays.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Append(const std::string& record);
    // Returns once every record appended so far is on disk (or has failed).
    void Flush();
    // Stops writing and deletes the journal file: the session's edits are saved or declined.
    void Remove();
    // The file written to, once the first record is written.
    std::string Path() const;
    bool Failed() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The message for a journal that cannot be written, with the reason.
std::string JournalFailureText(const std::string& path, const std::string& reason);

}  // namespace langfile
