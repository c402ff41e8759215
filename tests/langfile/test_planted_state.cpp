// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Nothing another user or a program plants in the state folder steers the journal: a link,
// a FIFO, a hard link or another user's journal at its name is left alone (the journal takes
// the next name) and never read as the user's; a state folder that is a link, another user's
// or writable by others is refused; a journal too large is refused and kept; with no HOME
// the user database's home is taken.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ChildSaves.h"
#include "TreeSnapshot.h"
#include "common/TempFolder.h"
#include "langfile/Journal.h"

using namespace langfile;

namespace {

constexpr uid_t kNobody = 65534;

std::string OneJournal() {
    JournalSession session;
    session.folder = "/lang";
    session.files = {{"English.ini", {}}, {"German.ini", {}}};
    JournalRecord edit;
    edit.file = 1;
    edit.section = "Main";
    edit.key = "Title";
    edit.value = "Titel";
    return JournalHeader() + EncodeSession(session) + EncodeRecord(edit);
}

// Writes a journal through a writer at `path` and closes it: the path written to, and the
// failures said.
struct Written {
    std::string path;
    std::vector<std::string> failures;
};
Written WriteJournal(const std::string& path) {
    Written out;
    {
        JournalWriter writer(path, [&](const std::string& m) { out.failures.push_back(m); });
        writer.Append(OneJournal().substr(JournalHeader().size()));
        writer.Flush();
        out.path = writer.Path();
    }
    return out;
}

struct Planted {
    const char* name;
    // Plants at `journal`; `outside` is a folder of files the plant may point at.
    std::function<void(const std::string& journal, const TempFolder& outside)> plant;
};

const Planted kPlanted[] = {
    {"a symbolic link to a file elsewhere",
     [](const std::string& journal, const TempFolder& outside) {
         outside.write("bashrc", "echo hello\n");
         ASSERT_EQ(::symlink((outside / "bashrc").c_str(), journal.c_str()), 0);
     }},
    {"a dangling symbolic link",
     [](const std::string& journal, const TempFolder& outside) {
         ASSERT_EQ(::symlink((outside / "created").c_str(), journal.c_str()), 0);
     }},
    {"a FIFO", [](const std::string& journal,
                  const TempFolder&) { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); }},
    {"a hard link to a file elsewhere",
     [](const std::string& journal, const TempFolder& outside) {
         outside.write("notes.txt", "keep me\n");
         ASSERT_EQ(::link((outside / "notes.txt").c_str(), journal.c_str()), 0);
     }},
    {"another user's journal",
     [](const std::string& journal, const TempFolder&) {
         writeFile(journal, OneJournal());
         ASSERT_EQ(::chown(journal.c_str(), kNobody, kNobody), 0);
     }},
};

}  // namespace

TEST(PlantedJournal, IsLeftAloneAndNeverRead) {
    for (const Planted& c : kPlanted) {
        SCOPED_TRACE(c.name);
        TempFolder state, outside;
        const std::string journal = state / "x.journal";
        c.plant(journal, outside);
        const auto before = TreeSnapshot(state.path());
        const auto outsideBefore = TreeSnapshot(outside.path());

        // Never offered as the user's own.
        EXPECT_FALSE(ReadUnclaimedJournal(journal).has_value());
        // The writer takes the next name (a FIFO would have kept it, and the program, from
        // ever ending); nothing else changes, here or where the plant points.
        const Written written = WriteJournal(journal);
        EXPECT_EQ(written.failures, std::vector<std::string>{});
        EXPECT_EQ(written.path, state / "x-2.journal");
        EXPECT_EQ(readFile(written.path), OneJournal());
        auto after = TreeSnapshot(state.path());
        after.erase("/x-2.journal");
        EXPECT_EQ(after, before);
        EXPECT_EQ(TreeSnapshot(outside.path()), outsideBefore);
    }
}

TEST(PlantedJournal, OwnJournalIsRead) {
    TempFolder state;
    writeFile(state / "x.journal", OneJournal());
    ::chmod((state / "x.journal").c_str(), 0600);
    const std::optional<UnclaimedJournal> read = ReadUnclaimedJournal(state / "x.journal");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->refusal, "");
    EXPECT_EQ(read->contents, ReadJournal(OneJournal()));
    EXPECT_EQ(read->contents.records.size(), 1u);
}

namespace {
struct BadFolder {
    const char* name;
    // Makes `folder` (inside `parent`) unfit; `target` is a folder of the user's own.
    std::function<void(const std::string& folder, const TempFolder& target)> make;
    const char* reason;
};

const BadFolder kBadFolders[] = {
    {"a symbolic link to a folder of the user's",
     [](const std::string& folder, const TempFolder& target) {
         ASSERT_EQ(::symlink(target.path().c_str(), folder.c_str()), 0);
     },
     "is a symbolic link"},
    {"writable by the group",
     [](const std::string& folder, const TempFolder&) {
         ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
         ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
     },
     "can be written by other users"},
    {"writable by everyone",
     [](const std::string& folder, const TempFolder&) {
         ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
         ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
     },
     "can be written by other users"},
    {"made by another user, who planted a journal",
     [](const std::string& folder, const TempFolder&) {
         // The other user makes it, in a child process that is that user.
         const int status = WaitForChild(StartSaving(
             [&] {
                 if (::mkdir(folder.c_str(), 0700) != 0) throw std::runtime_error("mkdir");
                 writeFile(folder + "/x.journal", OneJournal());
             },
             kNobody));
         ASSERT_TRUE(WIFEXITED(status));
         ASSERT_EQ(WEXITSTATUS(status), 0);
     },
     "belongs to another user"},
};
}  // namespace

TEST(StateFolder, NotTheUsersOwnIsRefused) {
    for (const BadFolder& c : kBadFolders) {
        SCOPED_TRACE(c.name);
        TempFolder parent, target;
        ASSERT_EQ(::chmod(parent.path().c_str(), 0777), 0);  // the other user may make it
        const std::string folder = parent / "langcompare";
        c.make(folder, target);
        const auto before = TreeSnapshot(parent.path());
        const auto targetBefore = TreeSnapshot(target.path());

        EXPECT_FALSE(ReadUnclaimedJournal(folder + "/x.journal").has_value());
        const Written written = WriteJournal(folder + "/x.journal");
        ASSERT_EQ(written.failures.size(), 1u);  // said once
        EXPECT_NE(written.failures[0].find(c.reason), std::string::npos) << written.failures[0];
        EXPECT_EQ(TreeSnapshot(parent.path()), before);
        EXPECT_EQ(TreeSnapshot(target.path()), targetBefore);
    }
}

TEST(StateFolder, MadePrivate) {
    TempFolder parent;
    const Written written = WriteJournal(parent / "a/b/x.journal");
    EXPECT_EQ(written.failures, std::vector<std::string>{});
    struct stat st {};
    ASSERT_EQ(::stat((parent / "a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((parent / "a/b/x.journal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A sparse journal far over the limit is refused at once, without reading it, and kept.
TEST(JournalSize, TooLargeIsRefusedAndKept) {
    TempFolder state;
    const std::string journal = state / "x.journal";
    writeFile(journal, OneJournal());
    ASSERT_EQ(::chmod(journal.c_str(), 0600), 0);
    ASSERT_EQ(::truncate(journal.c_str(), std::int64_t{6} << 30), 0);
    const std::optional<UnclaimedJournal> read = ReadUnclaimedJournal(journal);
    ASSERT_TRUE(read.has_value());
    EXPECT_NE(read->refusal.find("larger than 128 MiB"), std::string::npos) << read->refusal;
    EXPECT_FALSE(read->contents.session.has_value());
    struct stat st {};
    ASSERT_EQ(::stat(journal.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, std::int64_t{6} << 30);
}

// Read in pieces: every record, whatever the pieces' sizes.
TEST(JournalSize, ParserTakesAnyPieces) {
    const std::string whole = OneJournal() + OneJournal().substr(JournalHeader().size());
    for (std::size_t piece : {1u, 3u, 8u, 100u}) {
        JournalParser parser;
        for (std::size_t at = 0; at < whole.size(); at += piece)
            parser.Feed(std::string_view(whole).substr(at, piece));
        EXPECT_EQ(parser.Finish(), ReadJournal(whole)) << piece;
    }
}

// With HOME unset (or not absolute), the user database's home, as Qt and glib take it; a user
// without one has no state folder, and the journal says so.
TEST(StateFolder, WithoutHome) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> savedState =
        oldState ? std::optional<std::string>(oldState) : std::nullopt;
    const std::optional<std::string> savedHome =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    ::unsetenv("XDG_STATE_HOME");
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        if (home == nullptr)
            ::unsetenv("HOME");
        else
            ::setenv("HOME", home, 1);
        EXPECT_EQ(JournalFolder(), std::string(entry->pw_dir) + "/.local/state/langcompare");
    }
    // A user the database does not know: no state folder, journaling off with a message.
    ::unsetenv("HOME");
    const int status = WaitForChild(StartSaving(
        [] {
            if (!JournalFolder().empty() || !JournalPathForFolder("/lang").empty()) ::_exit(5);
            std::vector<std::string> said;
            {
                JournalWriter writer(JournalPathForFolder("/lang"),
                                     [&](const std::string& m) { said.push_back(m); });
                writer.Append(OneJournal());
                writer.Flush();
            }
            if (said.size() != 1 || said[0].find("HOME is not set") == std::string::npos)
                ::_exit(6);
        },
        54321));
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    if (savedState) ::setenv("XDG_STATE_HOME", savedState->c_str(), 1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
