// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Saves written in place (a file with several hard links, a name that cannot be renamed
// over): killed at any moment they leave the file whole or a whole copy of the new text
// beside it, which the next start names.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ChildSaves.h"
#include "FileIO.h"  // where the save copies go: langfile's own naming
#include "MemoryDocument.h"
#include "common/TempFolder.h"
#include "langfile/LanguageFolder.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

using langfile::MakeStateFolder;
using langfile::StateCopyPrefix;
using langfile::StateSavingCopyName;

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// The two saves written in place: a file with another hard link, its copy beside it; and a
// writable file of an ordinary user in a folder that takes no new file, its copy in the
// user's state folder. Root creates files anywhere, so that child becomes user 65534.
struct KillCase {
    const char* name;
    bool lockedFolder;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class InPlaceCrash : public testing::TestWithParam<KillCase> {};

// A child process saves the file back and forth and is killed (SIGKILL) at random moments.
// The file must then be the old or the new text, or, torn, have the whole new text in its
// copy, which InterruptedSaves names; the file stays the same file.
TEST_P(InPlaceCrash, KilledSavesLeaveTheFileWholeOrAWholeCopy) {
    const KillCase& c = GetParam();
    if (c.lockedFolder && ::geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    TempFolder dir, state;
    const std::string path = dir / "Lang.ini";
    // Old text longer than the new: a torn file is then never the new text by chance.
    const std::string a = BigText(6 << 20, 'a');
    const std::string b = BigText(4 << 20, 'b');
    writeFile(path, a);
    std::vector<std::string> names{"Lang.ini"};
    if (c.lockedFolder) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(state.path().c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((state / "user").c_str(), 0755), 0);
        ASSERT_EQ(::chown((state / "user").c_str(), 65534, 65534), 0);
    } else {
        ASSERT_EQ(::link(path.c_str(), (dir / "Other.ini").c_str()), 0);
        names.emplace_back("Other.ini");
    }
    const StateHome home(state / "user");
    const std::string copy = c.lockedFolder ? StateSavingCopyName(path) : dir / ".Lang.ini.saving";
    const std::string shown = c.lockedFolder ? copy : ".Lang.ini.saving";
    const ino_t inode = InodeOf(path);
    const TMemIniFile docA = DocumentOf(a, path);
    const TMemIniFile docB = DocumentOf(b, path);
    // The saves run in a child process, as user 65534 for the locked folder.
    const std::optional<uid_t> user = c.lockedFolder ? std::optional<uid_t>(65534) : std::nullopt;

    const auto start = std::chrono::steady_clock::now();
    int status = WaitForChild(StartSaving([&] { docB.UpdateFile(); }, user));
    const auto once = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot switch to user 65534";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed";
    EXPECT_EQ(ReadBig(path), b);
    EXPECT_EQ(ReadBig(copy), "<none>");
    EXPECT_EQ(dir.names(), names);
    std::srand(static_cast<unsigned>(::getpid()));
    int lost = 0, tornCopies = 0, copies = 0, savedByCopy = 0, strays = 0;
    for (int round = 0; round < 40; ++round) {
        writeFile(path, a);
        ::unlink(copy.c_str());
        status = KillWhileSaving(
            [&] {
                for (;;) {
                    docB.UpdateFile();
                    docA.UpdateFile();
                }
            },
            3 * once, user);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child's save failed";
        EXPECT_EQ(InodeOf(path), inode);
        if (!c.lockedFolder) {
            EXPECT_EQ(InodeOf(dir / "Other.ini"), inode);
        }
        const std::string now = ReadBig(path);
        const std::string saving = ReadBig(copy);
        const std::vector<std::string> named = InterruptedSavesAs(dir.path(), user);
        if (saving != "<none>") {
            ++copies;
            if (saving != a && saving != b) ++tornCopies;
            EXPECT_EQ(named, std::vector<std::string>{"A save of Lang.ini was interrupted; its "
                                                      "complete text is in " +
                                                      shown});
            if (now != a && now != b) ++savedByCopy;
        } else {
            EXPECT_EQ(named, std::vector<std::string>{});
            if (now != a && now != b) ++lost;
        }
        for (const std::string& n : dir.names()) {
            if (std::find(names.begin(), names.end(), n) == names.end() &&
                n != ".Lang.ini.saving") {
                ++strays;
            }
        }
    }
    EXPECT_EQ(lost, 0) << "torn files without a copy";
    EXPECT_EQ(tornCopies, 0);
    std::cout << "[          ] " << copies << " of 40 kills left a copy, " << savedByCopy
              << " tore the file; every copy was whole\n";
    if (strays > 0) {
        std::cout << "[          ] " << strays << " temporary files left (no unnamed files here)\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, InPlaceCrash,
                         testing::Values(KillCase{"HardLinkedFile", false},
                                         KillCase{"LockedFolder", true}),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InPlace, HardLinkedSaveLeavesNoCopy) {
    TempFolder dir;
    writeFile(dir / "Lang.ini", "[Old]\r\nk=old\r\n\r\n");
    ASSERT_EQ(::link((dir / "Lang.ini").c_str(), (dir / "Other.ini").c_str()), 0);
    ASSERT_EQ(::chmod((dir / "Lang.ini").c_str(), 0640), 0);
    // A copy left by an earlier killed save is replaced, then removed with the new one.
    writeFile(dir / ".Lang.ini.saving", "[Old]\r\nk=half");
    TMemIniFile doc(dir / "Lang.ini");
    doc.WriteString("Old", "k", "new");
    doc.UpdateFile();
    EXPECT_EQ(readFile(dir / "Other.ini"), "[Old]\r\nk=new\r\n\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Lang.ini", "Other.ini"}));
}

// A file of another user in a sticky folder (as /tmp): writable, but the rename over it is
// refused (EPERM); the save falls back to writing in place. Root renames anything, so a
// child process becomes an ordinary user for this.
TEST(InPlace, RenameRefusedFallsBackToWritingInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to ordinary users";
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, "[Old]\r\nk=old\r\n\r\n");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    const ino_t inode = InodeOf(path);
    const int code = SaveAsUser(path, 65533);
    ASSERT_NE(code, -1);
    if (code == 3) GTEST_SKIP() << "cannot switch to user 65533";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
}

TEST(InPlace, InterruptedSavesNamesCopiesOfLanguageFilesOnly) {
    TempFolder dir, other, state;
    const StateHome home(state.path());
    for (const char* name : {".German.ini.saving", ".english.ini.saving", ".notes.txt.saving",
                             ".saving", "French.ini.saving", ".Polish.ini.saving.tmp"}) {
        writeFile(dir / name, "x");
    }
    // A copy is named only beside its language file.
    for (const char* name :
         {"German.ini", "english.ini", "notes.txt", "French.ini", "Polish.ini", "Dutch.ini"}) {
        writeFile(dir / name, "[S]\r\n");
    }
    // Copies in the state folder: of this folder's files (a language file, not a text file),
    // and of another folder's.
    ASSERT_TRUE(MakeStateFolder());
    const std::string prefix = StateCopyPrefix(dir.path());
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(StateSavingCopyName(dir / "Dutch.ini"), prefix + "Dutch.ini.saving");
    EXPECT_NE(StateCopyPrefix(other.path()), prefix);
    for (const std::string& name :
         {prefix + "Dutch.ini.saving", prefix + "notes.txt.saving", prefix + ".saving",
          StateCopyPrefix(other.path()) + "Italian.ini.saving"}) {
        writeFile(name, "x");
    }
    EXPECT_EQ(
        InterruptedSaves(dir.path()),
        (std::vector<std::string>{"A save of english.ini was interrupted; its complete text is in "
                                  ".english.ini.saving",
                                  "A save of German.ini was interrupted; its complete text is in "
                                  ".German.ini.saving",
                                  "A save of Dutch.ini was interrupted; its complete text is in " +
                                      prefix + "Dutch.ini.saving"}));
    // The folder reached by another name (a relative one) finds the same copies.
    dir.enter();
    EXPECT_EQ(StateCopyPrefix(""), prefix);
    EXPECT_EQ(InterruptedSaves("").size(), 3u);
}

}  // namespace

// A save writes the unchanged stretches from the document's buffer and the new text between
// them, more pieces than one call writes at once: replaced (one name) and written in place
// (two hard links), the file holds exactly what Text() gives, in order.
TEST(Save, ManyEditsReachTheFileInOrder) {
    for (const bool linked : {false, true}) {
        TempFolder dir;
        std::string original = "[A]\n";
        for (int i = 0; i < 3000; ++i) original += "k" + std::to_string(i) + "=old\n";
        writeFile(dir / "Lang.ini", original);
        if (linked) {
            ASSERT_EQ(::link((dir / "Lang.ini").c_str(), (dir / "Other.ini").c_str()), 0);
        }
        TMemIniFile doc(dir / "Lang.ini");
        for (int i = 0; i < 3000; i += 2) doc.WriteString("A", "k" + std::to_string(i), "new");
        doc.WriteString("B", "added", "value");
        doc.UpdateFile();
        const std::string text = doc.Text();
        EXPECT_EQ(readFile(dir / "Lang.ini"), text) << linked;
        EXPECT_NE(text.find("k2998=new\nk2999=old\n\n[B]\nadded=value\n"), std::string::npos);
        TMemIniFile again(dir / "Lang.ini");
        EXPECT_EQ(again.Text(), text);
    }
}
