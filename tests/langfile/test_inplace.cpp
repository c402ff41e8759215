// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Saves written in place (a file with several hard links, a name that cannot be renamed
// over): killed at any moment they leave the file whole or a whole copy of the new text
// beside it, which the next start names.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ChildSaves.h"
#include "MemoryDocument.h"
#include "common/TempFolder.h"
#include "langfile/LanguageFolder.h"
#include "langfile/TMemIniFile.h"

namespace {

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// A child process saves a hard-linked file back and forth and is killed (SIGKILL) at random
// moments. The file must then be the old or the new text, or, torn, have the whole new text
// in its hidden copy, which InterruptedSaves names; the names stay one file.
TEST(InPlaceCrash, KilledSavesLeaveTheFileWholeOrAWholeCopy) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    const std::string copy = dir / ".Lang.ini.saving";
    // Old text longer than the new: a torn file is then never the new text by chance.
    const std::string a = BigText(6 << 20, 'a');
    const std::string b = BigText(4 << 20, 'b');
    writeFile(path, a);
    ASSERT_EQ(::link(path.c_str(), (dir / "Other.ini").c_str()), 0);
    const ino_t inode = InodeOf(path);
    const TMemIniFile docA = DocumentOf(a, path);
    const TMemIniFile docB = DocumentOf(b, path);

    const long once = MicrosecondsToSave(docB);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Lang.ini", "Other.ini"}));
    std::srand(static_cast<unsigned>(::getpid()));
    int lost = 0, tornCopies = 0, savedByCopy = 0, strays = 0;
    for (int round = 0; round < 40; ++round) {
        writeFile(path, a);
        ::unlink(copy.c_str());
        const int status = KillWhileSaving(
            [&] {
                for (;;) {
                    docB.UpdateFile();
                    docA.UpdateFile();
                }
            },
            3 * once);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child's save failed";
        EXPECT_EQ(InodeOf(path), inode);
        EXPECT_EQ(InodeOf(dir / "Other.ini"), inode);
        const std::string now = ReadBig(path);
        const std::string saving = ReadBig(copy);
        const std::vector<std::string> named = InterruptedSaves(dir.path());
        if (saving != "<none>") {
            if (saving != a && saving != b) ++tornCopies;
            EXPECT_EQ(named, std::vector<std::string>{"A save of Lang.ini was interrupted; its "
                                                      "complete text is in .Lang.ini.saving"});
            if (now != a && now != b) ++savedByCopy;
        } else {
            EXPECT_EQ(named, std::vector<std::string>{});
            if (now != a && now != b) ++lost;
        }
        for (const std::string& n : dir.names()) {
            if (n != "Lang.ini" && n != "Other.ini" && n != ".Lang.ini.saving") ++strays;
        }
    }
    EXPECT_EQ(lost, 0) << "torn files without a copy";
    EXPECT_EQ(tornCopies, 0);
    std::cout << "[          ] " << savedByCopy
              << " of 40 kills tore the file; its copy was whole\n";
    if (strays > 0) {
        std::cout << "[          ] " << strays << " temporary files left (no unnamed files here)\n";
    }
}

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
    ASSERT_NE(code, -1) << "the child did not exit";
    if (code == 3) GTEST_SKIP() << "cannot switch to user 65533";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
}

TEST(InPlace, InterruptedSavesNamesCopiesOfLanguageFilesOnly) {
    TempFolder dir;
    for (const char* name : {".German.ini.saving", ".english.ini.saving", ".notes.txt.saving",
                             ".saving", "French.ini.saving", ".Polish.ini.saving.tmp"}) {
        writeFile(dir / name, "x");
    }
    EXPECT_EQ(
        InterruptedSaves(dir.path()),
        (std::vector<std::string>{"A save of english.ini was interrupted; its complete text is in "
                                  ".english.ini.saving",
                                  "A save of German.ini was interrupted; its complete text is in "
                                  ".German.ini.saving"}));
}

}  // namespace
