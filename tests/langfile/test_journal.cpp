// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The recovery journal: what its reader makes of whole, torn and damaged journals, and the
// writer's file on disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "langfile/Journal.h"

using namespace langfile;

namespace {

// Builds a journal in memory from fixed values, then cuts or damages it, or has the writer put the
// same values on disk, and checks what is read back. WholeJournal() joins the header, the encoded
// session and the encoded records in that order, and RecordEnds() gives the matching offsets, so a
// test can aim at a chosen record. What a damaged journal yields is a prefix: the records before
// the first damage are kept and none after it. The last test checks how the environment decides
// the folder.
JournalSession Session() {
    JournalSession s;
    s.folder = "/home/anna/lang";
    s.time = 1700000000123;
    FileIdentity id;
    id.exists = true;
    id.device = 2049;
    id.inode = 77;
    id.size = 120;
    id.seconds = 1699999999;
    id.nanoseconds = 5;
    s.files = {{"English.ini", id}, {"German.ini", id}, {"French.ini", {}}};
    return s;
}

JournalRecord Edit(std::uint32_t file, std::string key, std::string value,
                   JournalEditKind kind = JournalEditKind::Value) {
    JournalRecord r;
    r.file = file;
    r.kind = kind;
    r.section = "Main";
    r.key = std::move(key);
    r.value = std::move(value);
    return r;
}

// Leaves section, key and value at their defaults and fills only part of the identity, so the
// comparison after reading also covers fields that were never set.
JournalRecord Saved(std::uint32_t file) {
    JournalRecord r;
    r.type = JournalRecord::Type::Saved;
    r.file = file;
    r.identity.exists = true;
    r.identity.size = 99;
    return r;
}

// Three edits (one with bytes that look like framing: NUL, CR LF, high bytes) and a save.
const std::vector<JournalRecord> kRecords = {
    Edit(1, "Title", "Titel"),
    Edit(1, "Open", std::string("\0\r\n\xff\xfe=[x]", 9)),
    Saved(1),
    Edit(2, "Title", "", JournalEditKind::NoKeyNoSection),
};

std::string WholeJournal() {
    std::string bytes = JournalHeader() + EncodeSession(Session());
    for (const JournalRecord& r : kRecords) bytes += EncodeRecord(r);
    return bytes;
}

// Where each record of WholeJournal() ends.
std::vector<std::size_t> RecordEnds() {
    std::vector<std::size_t> ends;
    std::size_t end = JournalHeader().size() + EncodeSession(Session()).size();
    // The running sum is pushed after it grows, so ends[i] is one past record i and also where
    // record i + 1 starts. With 100 bytes of header and session and records of 20 and 30 bytes,
    // the ends are 120 and 150.
    for (const JournalRecord& r : kRecords) ends.push_back(end += EncodeRecord(r).size());
    return ends;
}

// One row: apply gets its own copy of the whole journal and returns the damaged bytes; the other
// fields are what the reader must report for them. A journal that stops exactly between two parts
// is not torn, however little it holds.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
    bool session;         // the session is read
    std::size_t records;  // complete records read
    bool torn;
};

}  // namespace

TEST(JournalReader, WholeAndDamagedJournals) {
    const std::vector<std::size_t> ends = RecordEnds();
    const std::size_t sessionEnd = JournalHeader().size() + EncodeSession(Session()).size();
    // The lambdas capture ends and sessionEnd by reference, so both must stay declared before the
    // table and outlive it.
    const std::vector<Damage> table = {
        {"whole", [](std::string b) { return b; }, true, 4, false},
        {"empty file", [](std::string) { return std::string(); }, false, 0, false},
        {"header only", [](std::string) { return JournalHeader(); }, false, 0, false},
        {"cut in the magic", [](std::string b) { return b.substr(0, 5); }, false, 0, true},
        {"not a journal", [](std::string) { return std::string("[Main]\r\nA=B\r\n"); }, false, 0,
         true},
        {"cut in the session", [&](std::string b) { return b.substr(0, sessionEnd - 3); }, false, 0,
         true},
        {"session only", [&](std::string b) { return b.substr(0, sessionEnd); }, true, 0, false},
        {"cut in a length", [&](std::string b) { return b.substr(0, ends[1] + 2); }, true, 2, true},
        {"cut after the length", [&](std::string b) { return b.substr(0, ends[1] + 8); }, true, 2,
         true},
        {"cut in the last payload", [&](std::string b) { return b.substr(0, ends[3] - 1); }, true,
         3, true},
        {"zeros after the last record (a tear on a file system that extends first)",
         [](std::string b) { return b + std::string(4096, '\0'); }, true, 4, true},
        {"a flipped bit in the second record",
         [&](std::string b) {
             // ends[0] is where the second record starts, and 12 bytes on is past its eight
             // framing bytes and the type byte. The length is untouched, so the reader has to
             // notice changed content; records three and four are intact but are not read.
             b[ends[0] + 12] = static_cast<char>(b[ends[0] + 12] ^ 0x10);
             return b;
         },
         true, 1, true},
        {"a length beyond the file",
         [&](std::string b) {
             // Changes the length field of the fourth record, the one starting at ends[2], so the
             // three before it are still expected.
             b[ends[2] + 3] = '\x7f';
             return b;
         },
         true, 3, true},
        {"a record of an unknown type",
         [&](std::string b) {
             JournalRecord bogus = Edit(1, "K", "V");
             std::string framed = EncodeRecord(bogus);
             framed[8] = 9;  // the type byte
             // Spliced in between the second and third records, so two are expected although two
             // good ones follow.
             return b.substr(0, ends[1]) + framed + b.substr(ends[1]);
         },
         true, 2, true},
        {"garbage after the last record",
         [](std::string b) { return b + std::string("\x05\x00\x00", 3); }, true, 4, true},
    };
    for (const Damage& d : table) {
        SCOPED_TRACE(d.name);
        const JournalContents read = ReadJournal(d.apply(WholeJournal()));
        EXPECT_EQ(read.session.has_value(), d.session);
        // EXPECT above does not stop the test, so a missing session must not be dereferenced here.
        if (read.session) {
            EXPECT_EQ(*read.session, Session());
        }
        // ASSERT, because the loop below indexes read.records up to d.records and a shorter result
        // would be read out of bounds.
        ASSERT_EQ(read.records.size(), d.records);
        for (std::size_t i = 0; i < d.records; ++i) EXPECT_EQ(read.records[i], kRecords[i]);
        EXPECT_EQ(read.torn, d.torn);
    }
}

TEST(JournalReader, EveryCutKeepsEveryCompleteRecord) {
    // A kill can tear the append at any byte.
    const std::string whole = WholeJournal();
    const std::vector<std::size_t> ends = RecordEnds();
    // Runs up to and including whole.size(), so the uncut journal is tried as well as the empty
    // one.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const JournalContents read = ReadJournal(std::string_view(whole).substr(0, cut));
        // Counts the records that end at or before the cut: a cut at ends[0] keeps one, a cut one
        // byte earlier keeps none. This works because the ends only grow; cuts inside the header
        // or the session also give zero.
        std::size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= cut) ++complete;
        ASSERT_EQ(read.records.size(), complete) << "cut at " << cut;
        for (std::size_t i = 0; i < complete; ++i) ASSERT_EQ(read.records[i], kRecords[i]);
    }
}

TEST(JournalWriter, AppendsPrivatelyAndRemoves) {
    TempFolder state;
    const std::string path = state / "deep/er/x.journal";
    {
        // The folders deep/er do not exist yet, so the writer has to create them. Any failure it
        // reports fails the test.
        JournalWriter writer(path, [](const std::string& m) { ADD_FAILURE() << m; });
        writer.Append(EncodeSession(Session()));
        for (const JournalRecord& r : kRecords) writer.Append(EncodeRecord(r));
        // The checks below look at the file by its path, so what was appended must have reached it
        // first.
        writer.Flush();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type bits of st_mode and leaves the permissions: owner only, for
        // the file here and for its folder below.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat((state / "deep/er").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // A living session's journal is not offered to another start.
        EXPECT_FALSE(ReadUnclaimedJournal(path).has_value());
        // Only the session and the records were appended, so the header in these bytes comes from
        // the writer itself.
        EXPECT_EQ(readFile(path), WholeJournal());
    }
    // Closed: the file stays, and is unclaimed now.
    const std::optional<UnclaimedJournal> left = ReadUnclaimedJournal(path);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->contents, ReadJournal(WholeJournal()));
    EXPECT_EQ(left->contents.records.size(), kRecords.size());

    // A new session never truncates a journal it did not recover or decline: it writes its
    // own beside it, and removes only its own.
    JournalWriter again(path, nullptr);
    again.Append(EncodeSession(Session()));
    again.Flush();
    EXPECT_EQ(again.Path(), state / "deep/er/x-2.journal");
    again.Remove();
    EXPECT_FALSE(std::filesystem::exists(state / "deep/er/x-2.journal"));
    // The earlier journal still holds every byte after the second writer wrote and removed its
    // own.
    EXPECT_EQ(readFile(path), WholeJournal());
}

// Both writers are alive at once and were given the same path. The first is created and flushed
// first, so it gets the plain name and the second gets "-2".
TEST(JournalWriter, ASecondWindowTakesTheNextName) {
    TempFolder state;
    const std::string path = state / "x.journal";
    JournalWriter first(path, [](const std::string& m) { ADD_FAILURE() << m; });
    JournalWriter second(path, [](const std::string& m) { ADD_FAILURE() << m; });
    first.Append(EncodeSession(Session()));
    first.Flush();
    second.Append(EncodeSession(Session()));
    second.Flush();
    EXPECT_EQ(first.Path(), path);
    EXPECT_EQ(second.Path(), state / "x-2.journal");
    EXPECT_FALSE(ReadUnclaimedJournal(second.Path()).has_value());
}

TEST(JournalWriter, FailureIsSaidOnce) {
    TempFolder state;
    // A regular file stands where a folder is needed, so creating anything below it fails for
    // every user, root included; permissions alone would not stop root.
    const std::string blocked = state / "file";
    writeFile(blocked, "not a folder");
    int failures = 0;
    std::string message;
    JournalWriter writer(blocked + "/langcompare/x.journal", [&](const std::string& m) {
        ++failures;
        message = m;
    });
    // Five rounds of append and flush go on after the first failure; they must neither report
    // again nor clear Failed().
    for (int i = 0; i < 5; ++i) {
        writer.Append(EncodeRecord(Edit(1, "Title", "T")));
        writer.Flush();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(writer.Failed());
    EXPECT_NE(message.find("cannot be written"), std::string::npos) << message;
}

TEST(JournalPath, PerFolderUnderTheStateFolder) {
    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards old
    // serves only to tell a variable that was unset from one that was empty.
    const std::string saved = old != nullptr ? old : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("XDG_STATE_HOME", "/tmp/st", 1);
    // EXPECT rather than ASSERT throughout: an early return would skip the restoring below, and
    // the environment is shared with the other tests of this process.
    EXPECT_EQ(JournalFolder(), "/tmp/st/langcompare");
    EXPECT_TRUE(JournalPathForFolder("/a").starts_with("/tmp/st/langcompare/"));
    EXPECT_NE(JournalPathForFolder("/a"), JournalPathForFolder("/b"));
    ::setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored, as XDG says
    ::setenv("HOME", "/home/x", 1);
    // With the relative value ignored, the path is built from HOME plus .local/state.
    EXPECT_EQ(JournalFolder(), "/home/x/.local/state/langcompare");
    ::setenv("HOME", home.c_str(), 1);
    if (old != nullptr)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}
