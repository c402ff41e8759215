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
    friend bool operator==(const JournalContents&, const JournalContents&) = default;
};

// The encoded records, for the writer and for tests that build journals.
std::string JournalHeader();
std::string EncodeSession(const JournalSession& session);
std::string EncodeRecord(const JournalRecord& record);

// Reads a journal's bytes: every complete record up to the first damaged or cut one.
JournalContents ReadJournal(std::string_view bytes);

// The same, fed a piece at a time, so that a journal is read in bounded pieces: memory holds
// the records and at most one record's bytes besides.
class JournalParser {
public:
    // False once the journal has ended (a damaged or foreign record): no more bytes wanted.
    bool Feed(std::string_view bytes);
    JournalContents Finish();

private:
    std::string buffer_;
    bool magic_ = false;
    bool ended_ = false;
    JournalContents out_;
};

// The largest journal that is read: a larger one is refused with a message and kept.
inline constexpr std::int64_t kMaxJournalBytes = std::int64_t{128} << 20;

// The state folder: $XDG_STATE_HOME (when absolute), else the home folder ($HOME when
// absolute, else the user database's entry) + "/.local/state", + "/langcompare". Empty when
// no home folder is known: journaling is then off.
std::string JournalFolder();
// The journal of a folder of language files (an absolute path). A second window on the same
// folder, while the first still holds its journal, writes to the next name: `index` 0 is the
// first name, 1 to kJournalNames - 1 the others. Empty when there is no state folder.
inline constexpr int kJournalNames = 9;
std::string JournalPathForFolder(const std::string& folder, int index = 0);

// A journal file that no running session holds, read: its records and its modification
// time. None when there is no such file, a living session holds it (it keeps it locked), or
// it is not the user's own journal: the state folder is not the user's own (see
// JournalWriter), or the file is not a regular file owned by the user with one name.
struct UnclaimedJournal {
    JournalContents contents;
    std::int64_t modified = 0;  // milliseconds since the epoch: the last append
    // Not empty: the journal was not read, and why (larger than kMaxJournalBytes).
    std::string refusal;
};
std::optional<UnclaimedJournal> ReadUnclaimedJournal(const std::string& path);
// Deletes a journal file; false when it was there and could not be deleted.
bool DeleteJournal(const std::string& path);

// Appends records to a journal from a thread of its own: Append returns at once, and each
// record reaches the disk (write, then fsync) within moments. The file is created new at the
// first record (exclusively, never through a link), mode 0600 in a folder of mode 0700, and
// held locked while the writer lives. Its folder must be the user's own: not a symbolic link,
// owned by the user, writable by no one else. When any file has `path` (a living session's
// journal, or one not yet recovered or declined), the next free name of the folder is taken
// (see JournalPathForFolder): no journal is ever truncated. The first failure (no state
// folder, one that is not the user's own, a full disk, a read-only file system, a journal
// grown to kMaxJournalBytes) is reported once through onFailure, on the writer's thread, and
// the journal then takes no more records.
class JournalWriter {
public:
    JournalWriter(std::string path, std::function<void(const std::string&)> onFailure);
    // Writes what is pending, then closes the journal; the file stays. Waits at most a
    // second for the writer's thread (a disk that hangs): the thread then ends on its own.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Append(const std::string& record);
    // Returns once every record appended so far is on disk: true, or false when writing has
    // failed or has not ended within a few seconds.
    bool Flush();
    // Stops writing and deletes the journal file: the session's edits are saved or declined.
    // Waits at most a second, as the destructor.
    void Remove();
    // The file written to, once the first record is written.
    std::string Path() const;
    bool Failed() const;

private:
    struct State;
    // Shared with the writer's thread, which may outlive the writer (see the destructor).
    std::shared_ptr<State> s_;
};

// The message for a journal that cannot be written, with the reason.
std::string JournalFailureText(const std::string& path, const std::string& reason);

}  // namespace langfile
