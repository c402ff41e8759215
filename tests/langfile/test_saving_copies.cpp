// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Leftover copies of interrupted saves: only a real copy is named (a regular file, not empty,
// the user's or the language file's owner's, beside an existing language file), all in one
// message; in a sticky folder another user's copy in the way sends the copy to the user's
// state folder, and the save succeeds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildSaves.h"
#include "FileIO.h"  // where the save copies go: langfile's own naming
#include "TreeSnapshot.h"
#include "common/TempFolder.h"
#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace {

constexpr uid_t kNobody = 65534;

struct Copy {
    const char* file;  // the language file, "" for none
    uid_t fileOwner;   // its owner
    const char* copy;  // the entry planted
    const char* kind;  // "text", "empty", "link", "fifo", "folder"
    uid_t copyOwner;   // the copy's owner
    bool named;        // the sound answer
};

const Copy kCopies[] = {
    {"German.ini", 0, ".German.ini.saving", "text", 0, true},
    {"French.ini", kNobody, ".French.ini.saving", "text", kNobody, true},  // the file's owner
    {"Czech.ini", 0, ".Czech.ini.saving", "text", kNobody, false},         // another user's
    {"Dutch.ini", 0, ".Dutch.ini.saving", "empty", 0, false},
    {"Polish.ini", 0, ".Polish.ini.saving", "link", 0, false},
    {"Danish.ini", 0, ".Danish.ini.saving", "fifo", 0, false},
    {"Greek.ini", 0, ".Greek.ini.saving", "folder", 0, false},
    {"", 0, ".Italian.ini.saving", "text", 0, false},  // no Italian.ini
};

void Plant(const TempFolder& dir, const Copy& c) {
    if (c.file[0] != '\0') {
        dir.write(c.file, "[S]\r\nk=v\r\n");
        ASSERT_EQ(::chown((dir / c.file).c_str(), c.fileOwner, c.fileOwner), 0);
    }
    const std::string copy = dir / c.copy;
    const std::string kind = c.kind;
    if (kind == "text") writeFile(copy, "[S]\r\nk=saved\r\n");
    if (kind == "empty") writeFile(copy, "");
    if (kind == "link") {
        ASSERT_EQ(::symlink("/etc/passwd", copy.c_str()), 0);
    } else if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0);
    } else if (kind == "folder") {
        ASSERT_EQ(::mkdir(copy.c_str(), 0700), 0);
    }
    ASSERT_EQ(::lchown(copy.c_str(), c.copyOwner, c.copyOwner), 0);
}

}  // namespace

TEST(SavingCopies, OnlyRealCopiesAreNamedInOneMessage) {
    TempFolder dir, state;
    const StateHome home(state.path());
    for (const Copy& c : kCopies) Plant(dir, c);
    const auto before = TreeSnapshot(dir.path());
    std::vector<std::string> expected;
    for (const Copy& c : kCopies) {
        if (c.named)
            expected.push_back(std::string("A save of ") + c.file +
                               " was interrupted; its complete text is in " + c.copy);
    }
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(InterruptedSaves(dir.path()), expected);
    EXPECT_EQ(InterruptedSavesMessage(dir.path()),
              "Saves of 2 files were interrupted; the complete text of each is in its copy: "
              "French.ini in .French.ini.saving, German.ini in .German.ini.saving");
    // Nothing was opened that could block, and nothing changed.
    EXPECT_EQ(TreeSnapshot(dir.path()), before);

    // One copy: the message as it always was.
    TempFolder one;
    Plant(one, kCopies[0]);
    EXPECT_EQ(InterruptedSavesMessage(one.path()),
              "A save of German.ini was interrupted; its complete text is in .German.ini.saving");
    TempFolder none;
    EXPECT_EQ(InterruptedSavesMessage(none.path()), "");
}

// Copies in a state folder that is not the user's own are not named.
TEST(SavingCopies, StateFolderCopiesOnlyFromTheUsersOwnFolder) {
    TempFolder dir, state;
    const StateHome home(state.path());
    dir.write("German.ini", "[S]\r\n");
    ASSERT_TRUE(MakeStateFolder());
    writeFile(StateSavingCopyName(dir / "German.ini"), "[S]\r\nk=saved\r\n");
    EXPECT_EQ(InterruptedSaves(dir.path()).size(), 1u);
    ASSERT_EQ(::chmod((state / "langcompare").c_str(), 0777), 0);
    EXPECT_EQ(InterruptedSaves(dir.path()), std::vector<std::string>{});
}

// A shared sticky folder (1777): another user's .German.ini.saving can neither be replaced
// nor removed by this user. The save in place puts its copy in the user's state folder, and
// succeeds; the other user's copy stays as it was.
TEST(SavingCopies, StickyFolderWithAnotherUsersCopy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to ordinary users";
    TempFolder shared, state;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    const std::string path = shared / "German.ini";
    writeFile(path, "[Old]\r\nk=old\r\n\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);  // root's, writable by all: saved in place
    writeFile(shared / ".German.ini.saving", "theirs");
    ASSERT_EQ(::chown((shared / ".German.ini.saving").c_str(), 65533, 65533), 0);
    // The saving user's own state folder.
    ASSERT_EQ(::chmod(state.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((state / "user").c_str(), 0700), 0);
    ASSERT_EQ(::chown((state / "user").c_str(), kNobody, kNobody), 0);
    const StateHome home(state / "user");
    auto before = TreeSnapshot(shared.path());

    const int code = SaveAsUser(path, kNobody);
    ASSERT_NE(code, -1);
    if (code == 3) GTEST_SKIP() << "cannot switch to user 65534";
    EXPECT_EQ(code, 0) << "the save failed";
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
    // Only German.ini's bytes changed; no copy left anywhere.
    auto after = TreeSnapshot(shared.path());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after["/.German.ini.saving"], before["/.German.ini.saving"]);
    std::vector<std::string> left;
    for (const auto& [name, facts] : TreeSnapshot(state.path()))
        if (name.ends_with(".saving")) left.push_back(name);
    EXPECT_EQ(left, std::vector<std::string>{});
}
