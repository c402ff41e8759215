// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A crashed session's journal is never lost: when its files cannot all be opened now, or it
// is too large to read, it is kept (and said so) and a new session writes its own beside it;
// another user's journal is never offered.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/TempFolder.h"
#include "comparison/Recovery.h"
#include "comparison/SessionJournal.h"

using namespace comparison;

namespace {

// XDG_STATE_HOME in a folder of its own while it lives.
class StateHome {
public:
    StateHome() {
        if (const char* old = std::getenv("XDG_STATE_HOME")) saved_ = old;
        ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    }
    ~StateHome() {
        if (saved_)
            ::setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;

private:
    TempFolder state_;
    std::optional<std::string> saved_;
};

// A session that typed into German.ini and ended without a close (a crash): its journal.
std::string CrashedSession(const TempFolder& folder) {
    SessionJournal journal(langfile::JournalPathForFolder(folder.path()), folder.path(),
                           {"English.ini", "German.ini"}, nullptr);
    journal.Edit(1, "Main", "Title", langfile::JournalEditKind::Value, "Neu");
    EXPECT_TRUE(journal.Flush());
    return journal.Path();
}

struct Away {
    const char* name;
    const char* file;  // the file taken away, as by a branch switch
};
const Away kAway[] = {{"the language typed into", "German.ini"}, {"the reference", "English.ini"}};

}  // namespace

TEST(Recovery, FilesAwayKeepTheJournal) {
    for (const Away& c : kAway) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        TempFolder folder;
        folder.write("English.ini", "[Main]\r\nTitle=Title\r\n");
        folder.write("German.ini", "[Main]\r\nTitle=Titel\r\n");
        const std::string path = CrashedSession(folder);
        const std::string bytes = readFile(path);
        ASSERT_EQ(::rename((folder / c.file).c_str(), (folder / "away").c_str()), 0);

        std::optional<RecoveryOffer> offer = FindRecovery(folder.path());
        ASSERT_TRUE(offer.has_value());
        EXPECT_FALSE(offer->CanRecover());
        EXPECT_EQ(offer->missingFiles, std::vector<std::string>{c.file});
        const QString said = KeptRecoveryText(*offer);
        EXPECT_TRUE(said.startsWith("1 unsaved edits from ")) << said.toStdString();
        EXPECT_TRUE(said.contains(QString(c.file) + " cannot be opened")) << said.toStdString();
        EXPECT_TRUE(said.contains("kept and offered again")) << said.toStdString();

        // The next session edits other files: its journal goes beside the old one.
        folder.write("Spanish.ini", "[Main]\r\n");
        {
            SessionJournal next(langfile::JournalPathForFolder(folder.path()), folder.path(),
                                {"English.ini", "Spanish.ini"}, nullptr);
            next.Edit(1, "Main", "Title", langfile::JournalEditKind::Value, "Nuevo");
            ASSERT_TRUE(next.Flush());
            EXPECT_NE(next.Path(), path);
            next.Remove();
        }
        EXPECT_EQ(readFile(path), bytes);

        // Back again: offered, as it was.
        ASSERT_EQ(::rename((folder / "away").c_str(), (folder / c.file).c_str()), 0);
        offer = FindRecovery(folder.path());
        ASSERT_TRUE(offer.has_value());
        EXPECT_TRUE(offer->CanRecover());
        EXPECT_EQ(offer->count, 1);
        EXPECT_EQ(offer->journalPath, path);
    }
}

// One that cannot be recovered now does not hide one that can.
TEST(Recovery, RecoverableOfferFirst) {
    const StateHome home;
    TempFolder folder;
    folder.write("English.ini", "[Main]\r\nTitle=Title\r\n");
    folder.write("German.ini", "[Main]\r\nTitle=Titel\r\n");
    folder.write("French.ini", "[Main]\r\nTitle=Titre\r\n");
    const std::string first = CrashedSession(folder);
    std::string second;
    {
        // A second window's session on the same folder, ended as a crash too.
        SessionJournal other(langfile::JournalPathForFolder(folder.path()), folder.path(),
                             {"English.ini", "French.ini"}, nullptr);
        other.Edit(1, "Main", "Title", langfile::JournalEditKind::Value, "Nouveau");
        ASSERT_TRUE(other.Flush());
        second = other.Path();
    }
    ASSERT_NE(second, first);
    ASSERT_EQ(::rename((folder / "German.ini").c_str(), (folder / "away").c_str()), 0);
    const std::optional<RecoveryOffer> offer = FindRecovery(folder.path());
    ASSERT_TRUE(offer.has_value());
    EXPECT_TRUE(offer->CanRecover());
    EXPECT_EQ(offer->journalPath, second);
    EXPECT_EQ(offer->FirstLanguage(), "French.ini");
    EXPECT_TRUE(std::filesystem::exists(first));
}

// Too large to read: kept, and said so.
TEST(Recovery, TooLargeJournalIsKept) {
    const StateHome home;
    TempFolder folder;
    folder.write("English.ini", "[Main]\r\n");
    folder.write("German.ini", "[Main]\r\n");
    const std::string path = CrashedSession(folder);
    ASSERT_EQ(::truncate(path.c_str(), langfile::kMaxJournalBytes + 1), 0);
    const std::optional<RecoveryOffer> offer = FindRecovery(folder.path());
    ASSERT_TRUE(offer.has_value());
    EXPECT_FALSE(offer->CanRecover());
    EXPECT_TRUE(KeptRecoveryText(*offer).contains("larger than 128 MiB"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, langfile::kMaxJournalBytes + 1);
}

// Another user's journal in the user's folder (planted while it was shared, say) is never
// offered, nor deleted.
TEST(Recovery, AnotherUsersJournalIsNeverOffered) {
    const StateHome home;
    TempFolder folder;
    folder.write("English.ini", "[Main]\r\nTitle=Title\r\n");
    folder.write("German.ini", "[Main]\r\nTitle=Titel\r\n");
    const std::string path = CrashedSession(folder);
    ASSERT_TRUE(FindRecovery(folder.path()).has_value());
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(FindRecovery(folder.path()).has_value());
    EXPECT_TRUE(folder.exists("German.ini"));
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
}
