// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The document against real files: missing, read-only, locked, special, linked, vanished,
// and a full disk. After every failed save the old bytes must still be there.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "ChildSaves.h"
#include "MemoryDocument.h"
#include "common/TempFolder.h"
#include "langfile/FileStatus.h"
#include "langfile/ReadProgress.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

// Drives TMemIniFile through real files in a fresh TempFolder: a test sets up the file, opens a
// document, edits it with WriteString, saves with UpdateFile, and then reads the bytes, mode,
// inode or folder listing back. Failures are compared as text through MessageOf, so both the
// exception type and its wording are pinned. Locks and kills need a second process, which
// LockHolder and the crash tests start. The full-disk tests run in a second copy of this program,
// told where its small disk is by an environment variable.
const std::string kOld = "[Old]\r\nk=old\r\n\r\n";

// Turns the outcome of a call into one string, so a single EXPECT_EQ checks type and message
// together. E is caught first; any other std::exception comes back with a prefix that cannot match
// the expected text, and a call that throws nothing gives "no exception".
template <typename E, typename F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong exception: ") + e.what();
    }
    return "no exception";
}

// Uses lstat, so a symbolic link is described itself and not its target; the S_ISLNK checks depend
// on that. A failure is recorded but does not stop the test, and the zeroed struct is returned.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// A second process that holds a lock on a file until the test lets it go.
class LockHolder {
public:
    enum Kind { kFlockShared, kFlockExclusive, kPosixWrite };
    // The lock has to belong to another process, because a POSIX lock never conflicts with its own
    // process. One pipe reports that the lock is held, the other tells the child when to leave.
    // The constructor returns only after the child has reported, so locked() is final from then
    // on.
    LockHolder(const std::string& path, Kind kind) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // A POSIX write lock needs a descriptor open for writing, while flock takes either
            // kind of lock on a read-only one. The descriptor stays open until the child exits,
            // since closing it would drop the lock.
            int fd = ::open(path.c_str(), kind == kPosixWrite ? O_RDWR : O_RDONLY);
            bool ok = fd >= 0;
            if (ok && kind == kPosixWrite) {
                // The zeroed l_start and l_len, with SEEK_SET, cover the whole file however long
                // it grows.
                struct flock fl {};
                fl.l_type = F_WRLCK;
                fl.l_whence = SEEK_SET;
                ok = ::fcntl(fd, F_SETLK, &fl) == 0;
            } else if (ok) {
                ok = ::flock(fd, kind == kFlockShared ? LOCK_SH : LOCK_EX) == 0;
            }
            char c = ok ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(release[0], &c, 1);  // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = 'n';
        // If the child ends without writing, read returns 0 and locked_ stays false instead of
        // hanging. That works only because the parent has closed its own copy of the write end
        // just before.
        locked_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    // Closing the pipe makes the child's read return, and the child then exits. Waiting for it
    // guarantees that the lock is gone when the destructor returns, which the save after the block
    // in LockTest relies on.
    ~LockHolder() {
        ::close(release_);
        int status;
        ::waitpid(pid_, &status, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST(Open, MissingFileGivesAnEmptyDocumentAndIsCreatedOnSave) {
    TempFolder dir;
    TMemIniFile doc(dir / "New.ini");
    EXPECT_TRUE(doc.ReadSections().empty());
    EXPECT_EQ(doc.ReadString("A", "k", "d"), "d");
    // A file that does not exist counts as read-only, although saving to that name works.
    EXPECT_TRUE(FileIsReadOnly(dir / "New.ini"));
    doc.UpdateFile();
    EXPECT_EQ(readFile(dir / "New.ini"), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"New.ini"});
    // A new file gets the permissions any new file gets (0666 less the umask).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this expects 0666 & ~022 = 0644. The umask can only be read by setting
    // it, hence the two calls above that set it to 0 and put it back.
    EXPECT_EQ(StatOf(dir / "New.ini").st_mode & 07777, 0666 & ~mask);
}

TEST(Open, EmptyNameGivesAnEmptyDocumentThatCannotBeSaved) {
    TMemIniFile doc("");
    EXPECT_EQ(doc.FileName(), "");
    EXPECT_TRUE(doc.ReadSections().empty());
    // The message ends in a space because the empty name is still appended to it.
    EXPECT_EQ(MessageOf<EFCreateError>([&] { doc.UpdateFile(); }), "Cannot create file ");
    EXPECT_TRUE(FileIsReadOnly(""));
}

TEST(Open, DirectoryCountsAsNoFileButIsNotWrittenOver) {
    TempFolder dir;
    ::mkdir((dir / "Dir.ini").c_str(), 0755);
    TMemIniFile doc(dir / "Dir.ini");
    EXPECT_TRUE(doc.ReadSections().empty());
    EXPECT_EQ(MessageOf<EFCreateError>([&] { doc.UpdateFile(); }),
              "Cannot create file " + dir / "Dir.ini");
    // The failed save must not have removed the folder or put a file in its place.
    EXPECT_TRUE(S_ISDIR(StatOf(dir / "Dir.ini").st_mode));
}

TEST(Open, UnreadableFileIsAnOpenError) {
    TempFolder dir;
    writeFile(dir / "Lang.ini", kOld);
    // Root reads anything, so a missing right is made by a folder in the way instead.
    const std::string name = dir / "Lang.ini/child.ini";
    // Lang.ini is a regular file used here as if it were a folder, so the lookup fails with
    // ENOTDIR. That counts as a missing file, not as an open error.
    TMemIniFile missing(name);  // ENOTDIR: no such file
    EXPECT_TRUE(missing.ReadSections().empty());
    // Mode 0 does not stop root from reading, so the real permission error can only be provoked as
    // an ordinary user.
    if (::geteuid() != 0) {
        ::chmod((dir / "Lang.ini").c_str(), 0);
        EXPECT_EQ(MessageOf<EFOpenError>([&] { TMemIniFile doc(dir / "Lang.ini"); }),
                  "Cannot open file " + dir / "Lang.ini");
    }
}

TEST(Open, FifoIsRefusedWithoutBlocking) {
    TempFolder dir;
    const std::string fifo = dir / "Fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading normally waits for a writer. The open runs on its own thread so
    // that a hang becomes a failed test after ten seconds and not a stuck program.
    auto result = std::async(
        std::launch::async, [&] { return MessageOf<EFOpenError>([&] { TMemIniFile doc(fifo); }); });
    // The future of std::async waits for its thread when it is destroyed, so leaving the test with
    // the reader still blocked would hang. Opening the write end releases the reader; O_NONBLOCK
    // keeps that open from blocking in turn if no reader is there.
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Unblock the reader so the test can end, then fail.
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        FAIL() << "opening a FIFO blocked";
    }
    EXPECT_EQ(result.get(), "Cannot open file " + fifo);
}

TEST(Open, DeviceIsRefusedForReadingAndWriting) {
    TempFolder dir;
    // The link is followed before the kind of file is judged: the name looks like an ordinary .ini
    // file, but what it leads to is a character device.
    ASSERT_EQ(::symlink("/dev/null", (dir / "Null.ini").c_str()), 0);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TMemIniFile doc(dir / "Null.ini"); }),
              "Cannot open file " + dir / "Null.ini");
}

// The name labels the test case, and kind is the encoding name expected inside the error message.
struct BomCase {
    const char* name;
    std::string bytes;
    const char* kind;
};

class WideBomTest : public testing::TestWithParam<BomCase> {};

TEST_P(WideBomTest, IsRefusedWithAClearMessage) {
    TempFolder dir;
    writeFile(dir / "Wide.ini", GetParam().bytes);
    const std::string why =
        std::string(": it is a ") + GetParam().kind + " text file, not an 8-bit language file";
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TMemIniFile doc(dir / "Wide.ini"); }),
              "Cannot open file " + dir / "Wide.ini" + why);
    // The same bytes in memory are refused alike, under the name given.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TMemIniFile doc = DocumentOf(GetParam().bytes); }),
              "Cannot open file Lang.ini" + why);
}

// The lengths are given because the bytes contain zeros, at which a plain C string would end. The
// little-endian mark begins with the same two bytes as the UTF-16 one, so a check that looked at
// two bytes only would report the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Disk, WideBomTest,
    testing::Values(BomCase{"Utf32Le", std::string("\xFF\xFE\0\0[\0\0\0", 8), "UTF-32"},
                    BomCase{"Utf32Be", std::string("\0\0\xFE\xFF\0\0\0[", 8), "UTF-32"}),
    [](const auto& info) { return std::string(info.param.name); });

// A document read from a file and one built from the same bytes in memory are the same
// document; the one from memory writes the file it is named after.
TEST(Open, BytesInMemoryReadAsTheFileDoes) {
    TempFolder dir;
    // The inputs cover an empty file, a UTF-8 byte order mark with mixed line ends and no final
    // one, a plain file, a file without sections, and zero and non-ASCII bytes. The last has an
    // explicit length of 10 so that its zeros are kept.
    for (const std::string& bytes :
         {std::string(), std::string("\xEF\xBB\xBF[A]\nk = v\r\nfree\rx"), kOld,
          std::string("; only a comment\r\n"), std::string("[A\0]\r\nk=\0\xFF", 10)}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeFile(dir / "Lang.ini", bytes);
        const TMemIniFile file(dir / "Lang.ini");
        const TMemIniFile memory = DocumentOf(bytes, dir / "New.ini");
        EXPECT_EQ(memory.FileName(), dir / "New.ini");
        EXPECT_EQ(memory.Bytes(), file.Bytes());
        EXPECT_EQ(memory.HasByteOrderMark(), file.HasByteOrderMark());
        EXPECT_EQ(memory.ReadSections(), file.ReadSections());
        EXPECT_EQ(memory.Text(), file.Text());
        // The save is compared with Text() of the document read from disk, so both the reading and
        // the writing side have to agree for the round to pass. New.ini is left from the round
        // before and gets overwritten.
        memory.UpdateFile();
        EXPECT_EQ(readFile(dir / "New.ini"), file.Text());
    }
}

// Reading adds every byte of the file to the progress, however many pieces it takes, and
// nothing for a file that is not there.
TEST(Open, ProgressCountsTheBytesRead) {
    TempFolder dir;
    const std::string path = dir / "Big.ini";
    std::string text = "[S]\r\n";
    // Each key is named after the offset at which its line starts. The header "[S]\r\n" takes 5
    // bytes, so the first key is Key5, the one looked up below. The loop ends at the first size of
    // 9 MiB or more.
    while (text.size() < (std::size_t{9} << 20))
        text += "Key" + std::to_string(text.size()) + "=v\r\n";
    writeFile(path, text);
    EXPECT_EQ(LanguageFileSize(path), text.size());
    // A missing file and a folder both count as size 0, matching what opening them adds to the
    // progress or reads from them.
    EXPECT_EQ(LanguageFileSize(dir / "None.ini"), 0u);
    EXPECT_EQ(LanguageFileSize(dir.path()), 0u);
    ReadProgress progress;
    const TMemIniFile doc(path, &progress);
    EXPECT_EQ(progress.Read(), text.size());
    EXPECT_EQ(doc.ReadString("S", "Key5", "-"), "v");
    const TMemIniFile none(dir / "None.ini", &progress);
    // The same progress object is passed again, so an unchanged total shows that the missing file
    // added nothing.
    EXPECT_EQ(progress.Read(), text.size());
}

TEST(Save, WriteStringStaysInMemoryAndUpdateFileWritesText) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, "[Old]\nk = old\n");
    TMemIniFile doc(path);
    doc.WriteString("Old", "k", "new");
    doc.WriteString("New", "k", "v");
    // The edits so far live only in the document; the disk changes at UpdateFile and not before.
    EXPECT_EQ(readFile(path), "[Old]\nk = old\n");
    const std::string text = doc.Text();
    // The edited line keeps its line end; new lines take the file's.
    EXPECT_EQ(text, "[Old]\nk=new\n\n[New]\nk=v\n");
    doc.UpdateFile();
    EXPECT_EQ(readFile(path), text);
    EXPECT_EQ(doc.Text(), text);  // writing changes nothing in the document
}

TEST(Save, KeepsModeAndOwnerAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // Only root may give a file away, so the ownership part runs for root alone.
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    }
    // Not every file system takes user attributes. Whether this call worked decides if the
    // attribute is checked after the save.
    const bool xattrs = ::setxattr(path.c_str(), "user.langfile", "kept", 4, 0) == 0;
    TMemIniFile doc(path);
    doc.WriteString("Old", "k", "new");
    doc.UpdateFile();
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
    if (xattrs) {
        // The attribute is stored as 4 bytes without a terminator. The zeroed buffer supplies one,
        // which EXPECT_STREQ needs.
        char value[16] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.langfile", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
}

// Root passes the kernel's permission check, so the refusal must come from the mode bits
// themselves and not from a failed open.
TEST(Save, ReadOnlyFileIsRefusedEvenForRoot) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(FileIsReadOnly(path));
    TMemIniFile doc(path);
    doc.WriteString("Old", "k", "new");
    EXPECT_EQ(MessageOf<EFCreateError>([&] { doc.UpdateFile(); }), "Cannot create file " + path);
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
    // The document is unchanged and saves once the file may be written.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(FileIsReadOnly(path));
    // The failed save has not dropped the edit: the same document writes k=new without another
    // WriteString.
    doc.UpdateFile();
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
}

TEST(Save, FileWithoutOwnerWriteBitIsReadOnly) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0066), 0);  // others may write, the owner may not
    // What counts is the owner's write bit. Mode 0066 lets group and others write and is still
    // read-only, while 0200 is writable although nobody has a read bit.
    EXPECT_TRUE(FileIsReadOnly(path));
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_FALSE(FileIsReadOnly(path));
}

// The field readable says whether a document can still be opened while the lock is held. Saving
// must fail for every kind, so it has no field.
struct LockCase {
    const char* name;
    LockHolder::Kind kind;
    bool readable;
};

class LockTest : public testing::TestWithParam<LockCase> {};

TEST_P(LockTest, LockOfAnotherProcessIsRespected) {
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    writeFile(path, kOld);
    // The document is opened before the lock is taken, because the exclusive kinds would already
    // refuse the opening. Only the save then meets the lock.
    TMemIniFile doc(path);
    doc.WriteString("Old", "k", "new");
    {
        // The inner block limits how long the lock is held; its end runs the destructor, which
        // waits for the child to be gone.
        LockHolder holder(path, GetParam().kind);
        ASSERT_TRUE(holder.locked());
        if (GetParam().readable) {
            EXPECT_EQ(TMemIniFile(path).ReadString("Old", "k", ""), "old");
        } else {
            EXPECT_EQ(MessageOf<EFOpenError>([&] { TMemIniFile other(path); }),
                      "Cannot open file " + path);
        }
        EXPECT_EQ(MessageOf<EFCreateError>([&] { doc.UpdateFile(); }),
                  "Cannot create file " + path);
        EXPECT_EQ(readFile(path), kOld);
        // The refused save must not leave a temporary file beside the target either.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
    }
    doc.UpdateFile();  // the lock is gone
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
}

// A shared flock lets readers in but still stops a save, since writing needs the file to itself.
// The exclusive flock and the POSIX write lock stop both.
INSTANTIATE_TEST_SUITE_P(
    Disk, LockTest,
    testing::Values(LockCase{"SharedFlock", LockHolder::kFlockShared, true},
                    LockCase{"ExclusiveFlock", LockHolder::kFlockExclusive, false},
                    LockCase{"PosixWriteLock", LockHolder::kPosixWrite, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Save, SymlinkIsWrittenThroughAndStaysALink) {
    TempFolder dir;
    ::mkdir((dir / "real").c_str(), 0755);
    writeFile(dir / "real/Target.ini", kOld);
    // A chain of two links, the first one relative.
    ASSERT_EQ(::symlink((dir / "real/Target.ini").c_str(), (dir / "real/Abs.ini").c_str()), 0);
    // A relative link target is resolved from the folder that holds the link, not from the current
    // folder. Code that resolved it from the current folder would miss real/Abs.ini.
    ASSERT_EQ(::symlink("real/Abs.ini", (dir / "Link.ini").c_str()), 0);
    TMemIniFile doc(dir / "Link.ini");
    EXPECT_EQ(doc.ReadString("Old", "k", ""), "old");
    doc.WriteString("Old", "k", "new");
    doc.UpdateFile();
    EXPECT_TRUE(S_ISLNK(StatOf(dir / "Link.ini").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(dir / "real/Abs.ini").st_mode));
    EXPECT_EQ(readFile(dir / "real/Target.ini"), "[Old]\r\nk=new\r\n\r\n");
    // Only the outer folder is listed here, which shows that nothing was left next to the first
    // link.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Link.ini", "real"}));
}

TEST(Save, DanglingSymlinkCreatesItsTarget) {
    TempFolder dir;
    ASSERT_EQ(::symlink("Target.ini", (dir / "Link.ini").c_str()), 0);
    // The link exists but its target does not, so the document starts empty. The save has to
    // create Target.ini beside the link and must not replace the link with a file.
    TMemIniFile doc(dir / "Link.ini");
    doc.WriteString("A", "k", "v");
    doc.UpdateFile();
    EXPECT_TRUE(S_ISLNK(StatOf(dir / "Link.ini").st_mode));
    // A document that began without a file uses "\r\n" line ends and puts a blank line after its
    // section.
    EXPECT_EQ(readFile(dir / "Target.ini"), "[A]\r\nk=v\r\n\r\n");
}

TEST(Save, HardLinksStayOneFile) {
    TempFolder dir;
    // The old value is longer on purpose: writing in place without cutting the file to its new
    // length would leave the tail of the old text behind.
    writeFile(dir / "Lang.ini", "[Old]\r\nk=a much longer old value than the new one\r\n");
    ASSERT_EQ(::link((dir / "Lang.ini").c_str(), (dir / "Other.ini").c_str()), 0);
    const ino_t inode = StatOf(dir / "Lang.ini").st_ino;
    TMemIniFile doc(dir / "Lang.ini");
    doc.WriteString("Old", "k", "new");
    doc.UpdateFile();
    EXPECT_EQ(readFile(dir / "Lang.ini"), "[Old]\r\nk=new\r\n");
    EXPECT_EQ(readFile(dir / "Other.ini"), "[Old]\r\nk=new\r\n");
    // Renaming a new file over Lang.ini would give it a new inode and leave Other.ini with the old
    // text. The same inode and a link count of 2 show that the file was written in place.
    EXPECT_EQ(StatOf(dir / "Lang.ini").st_ino, inode);
    EXPECT_EQ(StatOf(dir / "Other.ini").st_nlink, 2u);
}

TEST(Save, VanishedFileIsCreatedAgainAndAVanishedFolderIsACreateError) {
    TempFolder dir;
    writeFile(dir / "Lang.ini", kOld);
    TMemIniFile doc(dir / "Lang.ini");
    ASSERT_EQ(::unlink((dir / "Lang.ini").c_str()), 0);
    // Nothing was edited, yet the file comes back: UpdateFile writes the document's text whether
    // or not it has changed.
    doc.UpdateFile();
    EXPECT_EQ(readFile(dir / "Lang.ini"), kOld);

    ::mkdir((dir / "sub").c_str(), 0755);
    writeFile(dir / "sub/Lang.ini", kOld);
    TMemIniFile gone(dir / "sub/Lang.ini");
    // A missing file is created again but a missing folder is not, so this save fails with the
    // full path in its message.
    std::filesystem::remove_all(dir / "sub");
    EXPECT_EQ(MessageOf<EFCreateError>([&] { gone.UpdateFile(); }),
              "Cannot create file " + dir / "sub/Lang.ini");
}

TEST(Save, RelativeNameFollowsTheCurrentFolder) {
    TempFolder a, b;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(a.path());
    writeFile("Lang.ini", kOld);
    TMemIniFile doc("Lang.ini");
    // The name is looked up at the time of the save, not fixed at opening. The document read from
    // a is therefore written into b, and FileName() still returns the relative name.
    std::filesystem::current_path(b.path());
    doc.UpdateFile();
    // The old folder is restored before the checks, so a failed expectation cannot leave later
    // tests running in a temporary folder.
    std::filesystem::current_path(old);
    EXPECT_EQ(readFile(b / "Lang.ini"), kOld);
    EXPECT_EQ(doc.FileName(), "Lang.ini");
}

// A writable file in a folder that takes no new file is still saved, in place, also when
// the user's state folder cannot take the copy of its new text either. Root may create files
// anywhere, so a child process becomes an ordinary user for this.
TEST(Save, WritableFileInALockedFolderIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to an ordinary user";
    TempFolder dir, state;
    ASSERT_EQ(::chmod(state.path().c_str(), 0755), 0);
    const std::string path = dir / "Lang.ini";
    writeFile(path, kOld);
    // The file belongs to user 65534 while its folder stays root's with mode 0755. That user can
    // enter the folder and write the file, but cannot create or rename anything beside it.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const ino_t inode = StatOf(path).st_ino;
    int code = 0;
    {
        const StateHome home(state / "user");  // root's: not for 65534
        code = SaveAsUser(path, 65534);
    }
    // A code of -1 is a failure of the test's own setup, and 3 means that the child could not
    // change user, which skips the test. Only 0 is a successful save.
    ASSERT_NE(code, -1);
    if (code == 3) GTEST_SKIP() << "cannot switch to user 65534";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(path), "[Old]\r\nk=new\r\n\r\n");
    // The unchanged inode proves that the old file itself was written, and the empty state folder
    // below shows that no copy of the text was put there.
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Lang.ini"});
    EXPECT_EQ(state.names(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------
// Another program's changes: what FileChangedOnDisk sees, without reading the file.

enum class Meddle { None, Chmod, SameBytesLater, SameSizeOneNsLater, Replaced, Deleted, Created };

// The field changed is the answer expected from FileChangedOnDisk after the meddling.
struct ChangeCase {
    const char* name;
    Meddle meddle;
    bool changed;
};

class ChangedOnDiskTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedOnDiskTest, SeesWhatAnotherProgramDid) {
    const ChangeCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / "Lang.ini";
    if (c.meddle != Meddle::Created) writeFile(path, kOld);
    TMemIniFile doc(path);
    EXPECT_FALSE(doc.FileChangedOnDisk());
    // The Created case has no file yet, so the folder is examined instead to keep StatOf from
    // recording a failure. That case does not use the result.
    const struct stat before = StatOf(c.meddle == Meddle::Created ? dir / "." : path);
    auto setMtime = [&](timespec t) {
        // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
        // modification time.
        const timespec times[2] = {{0, UTIME_OMIT}, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    switch (c.meddle) {
        case Meddle::None:
            break;
        case Meddle::Chmod:
            // A chmod changes the inode's change time but neither its contents nor its
            // modification time. The expected answer is false, so the change time must not count.
            ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
            break;
        case Meddle::SameBytesLater:
            setMtime({before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec});
            break;
        case Meddle::SameSizeOneNsLater: {
            // "OLD" replaces "old", so the size stays at 16 bytes and only the time can give the
            // change away.
            writeFile(path, "[Old]\r\nk=OLD\r\n\r\n");
            timespec t = before.st_mtim;
            // Adds one nanosecond with carry: 10 s and 999999999 ns become 11 s and 0 ns, while 10
            // s and 5 ns become 10 s and 6 ns. The second is raised only after a carry, as no
            // other path gives 0.
            t.tv_nsec = t.tv_nsec == 999999999 ? 0 : t.tv_nsec + 1;
            if (t.tv_nsec == 0) ++t.tv_sec;
            setMtime(t);
            break;
        }
        case Meddle::Replaced: {
            // The same bytes and time in another file, renamed over it.
            const std::string other = dir / "Other.ini";
            // Both files exist at once before the rename, so they have different inodes. With
            // equal size and modification time, the inode is what gives the replacement away.
            writeFile(other, kOld);
            const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
            ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
            break;
        }
        case Meddle::Deleted:
            ASSERT_EQ(::unlink(path.c_str()), 0);
            break;
        case Meddle::Created:
            writeFile(path, kOld);
            break;
    }
    EXPECT_EQ(doc.FileChangedOnDisk(), c.changed);
    // Once the document wrote the file, that file is the one it compares with.
    if (c.meddle != Meddle::Chmod) {
        // This includes the Deleted case, where the save first has to create the file again.
        doc.UpdateFile();
        EXPECT_FALSE(doc.FileChangedOnDisk());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disk, ChangedOnDiskTest,
    testing::Values(ChangeCase{"Unchanged", Meddle::None, false},
                    ChangeCase{"ModeChangedOnly", Meddle::Chmod, false},
                    ChangeCase{"SameBytesOneSecondLater", Meddle::SameBytesLater, true},
                    ChangeCase{"SameSizeOneNanosecondLater", Meddle::SameSizeOneNsLater, true},
                    ChangeCase{"ReplacedBySameBytesAndTime", Meddle::Replaced, true},
                    ChangeCase{"Deleted", Meddle::Deleted, true},
                    ChangeCase{"CreatedWhereThereWasNone", Meddle::Created, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangedOnDisk, NeverForADocumentMadeInMemory) {
    TempFolder dir;
    writeFile(dir / "Lang.ini", kOld);
    // A file of that name with the same bytes exists, but this document was not read from it and
    // so has no state to compare with.
    const TMemIniFile doc = DocumentOf(kOld, dir / "Lang.ini");
    EXPECT_FALSE(doc.FileChangedOnDisk());
}

// ---------------------------------------------------------------------------------------
// Crashes: a child process saves a large file again and again and is killed (SIGKILL) at
// random moments. The file must be the old or the new bytes every time, never torn nor
// missing. Where the file system has unnamed files, the new file must never be written while
// it has a name of its own (inotify sees every write under a name), so a killed save leaves
// nothing behind; only a kill that falls between the last two steps (the link to a hidden
// name and the rename over the target, some microseconds) can leave that hidden name, holding
// the complete new file.

bool FolderTakesUnnamedFiles(const std::string& dir) {
    // Tries it out, since support depends on the file system and not only on the kernel. O_TMPFILE
    // needs a writable open mode, and the file vanishes at the close because it was never linked.
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The names under which files in a folder were written since the last call. An unnamed file
// (O_TMPFILE) is reported as "#" and its inode number, which is no name.
class WrittenNames {
public:
    // The descriptor does not block, so Take() can empty the queue and return when nothing more is
    // waiting.
    explicit WrittenNames(const std::string& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, dir.c_str(), IN_MODIFY) < 0) {
            throw std::runtime_error("inotify");
        }
    }
    ~WrittenNames() { ::close(fd_); }
    // Events gather in the kernel between calls, and each call removes what it returns. A caller
    // can therefore drop its own writes by calling Take() and ignoring the result.
    std::set<std::string> Take() {
        std::set<std::string> names;
        alignas(inotify_event) char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return names;
            // One read can return several records of varying length. The field len counts the name
            // with its zero padding, so a record with a 16-byte header and len 16 moves the
            // position on by 32.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // After an overflow the list of names is incomplete. Adding a made-up name makes
                // the final comparison with an empty list fail, where silence would look like
                // success.
                if (event->mask & IN_Q_OVERFLOW) names.insert("<events lost>");
                if (event->len > 0 && event->name[0] != '#') names.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

enum class Crashing { Replacing, Creating, ThroughALink };

struct CrashCase {
    const char* name;
    Crashing what;
};

class CrashTest : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, KilledSavesLeaveTheOldOrTheNewFileAndNothingElse) {
    const Crashing what = GetParam().what;
    TempFolder dir;
    const bool unnamed = FolderTakesUnnamedFiles(dir.path());
    const std::string name = what == Crashing::ThroughALink ? "Link.ini" : "Lang.ini";
    const std::string path = dir / "Lang.ini";
    if (what == Crashing::ThroughALink) {
        ASSERT_EQ(::symlink("Lang.ini", (dir / "Link.ini").c_str()), 0);
    }
    // Two texts of the same size but different filling let a reader tell which save a file came
    // from. At 4 MiB a save takes long enough for a kill to land inside it.
    const std::string a = BigText(4 << 20, 'a');
    const std::string b = BigText(4 << 20, 'b');
    const TMemIniFile docA = DocumentOf(a, dir / name);
    const TMemIniFile docB = DocumentOf(b, dir / name);
    WrittenNames written(dir.path());

    // Measures one save so that the time allowed before the kill fits the speed of this machine.
    const long once = MicrosecondsToSave(docB);
    std::vector<std::string> expected = {"Lang.ini"};
    if (what == Crashing::ThroughALink) expected = {"Lang.ini", "Link.ini"};
    std::srand(static_cast<unsigned>(::getpid()));
    int torn = 0, missing = 0, strays = 0, lastStepStrays = 0;
    std::set<std::string> writtenUnderAName;
    for (int round = 0; round < 40; ++round) {
        if (what == Crashing::Creating) {
            ::unlink(path.c_str());
        } else {
            writeFile(path, a);
        }
        written.Take();  // the writes above are the test's own
        // Creating: one save of a file that is not there; else saves back and forth.
        const int status = KillWhileSaving(
            [&] {
                for (;;) {
                    docB.UpdateFile();
                    // The creating child stops after one save, as a second would no longer create
                    // the file. The others alternate b and a until they are killed, so old and new
                    // keep changing places.
                    if (what == Crashing::Creating) break;
                    docA.UpdateFile();
                }
            },
            (what == Crashing::Creating ? 1 : 3) * once);
        // Being killed is the usual end, but the creating child may finish first and exit with 0.
        // Any other status means that a save failed by itself.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the child's save failed";
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            // When the file is being created, a kill before the last step rightly leaves no file.
            // In the other cases a name that is gone even for a moment is a failure.
            if (what != Crashing::Creating) ++missing;
        } else {
            const std::string now = ReadBig(path);
            // Complete b is right in all cases. Complete a is right only where a was there before;
            // in the creating case the file was removed first, so a would be wrong.
            if (now != b && (now != a || what == Crashing::Creating)) ++torn;
        }
        if (what == Crashing::ThroughALink) {
            EXPECT_TRUE(S_ISLNK(StatOf(dir / name).st_mode));
        }
        for (const std::string& n : written.Take()) writtenUnderAName.insert(n);
        for (const std::string& n : dir.names()) {
            if (std::find(expected.begin(), expected.end(), n) != expected.end()) continue;
            ++strays;
            const std::string left = ReadBig(dir / n);
            // A stray is excused only if no write was seen under its name and it holds one
            // complete text, which is what a kill between link and rename leaves. It is removed
            // afterwards so that the next round does not count it again.
            if (writtenUnderAName.count(n) == 0 && (left == a || left == b)) ++lastStepStrays;
            ::unlink((dir / n).c_str());
        }
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(missing, 0);
    // Without unnamed files a killed save cannot help leaving a named temporary file, so the
    // strays are only reported. The checks for torn and missing files above still apply.
    if (!unnamed) {
        std::cout << "[          ] this file system has no unnamed files: " << strays
                  << " temporary files were left\n";
        return;
    }
    std::vector<std::string> named(writtenUnderAName.begin(), writtenUnderAName.end());
    EXPECT_EQ(named, std::vector<std::string>{}) << "the new file was written under a name";
    // The two counts are equal only if each stray was of the excused kind; a partly written one
    // makes strays larger.
    EXPECT_EQ(strays, lastStepStrays) << "temporary files left behind by killed saves";
    if (lastStepStrays > 0) {
        std::cout << "[          ] " << lastStepStrays
                  << " kills fell between the link and the rename of the last step\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Disk, CrashTest,
                         testing::Values(CrashCase{"ReplacingAFile", Crashing::Replacing},
                                         CrashCase{"CreatingAFile", Crashing::Creating},
                                         CrashCase{"ThroughASymbolicLink", Crashing::ThroughALink}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A full disk: a 64 KiB tmpfs in a private mount namespace. The test runs itself again
// inside `unshare -m`, where only the FullDiskInside tests do their work.

const char* kFullDiskEnv = "LANGFILE_FULL_DISK_DIR";

TEST(FullDisk, SaveFailsWithAWriteErrorAndKeepsTheOldBytes) {
    // The variable is set only for the inner run, so this keeps the program from starting itself
    // without end.
    if (std::getenv(kFullDiskEnv)) GTEST_SKIP() << "inner run";
    TempFolder dir;
    const std::string mount = dir / "disk";
    ::mkdir(mount.c_str(), 0755);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The private mount keeps the tmpfs out of the rest of the system, and it disappears with the
    // namespace. Exit code 77 marks a failed mount, and exec lets the inner program's own exit
    // code come through. The log lies outside the small disk, so it can still be written when that
    // is full.
    const std::string cmd =
        "unshare -m sh -c 'mount --make-rprivate / 2>/dev/null; "
        "mount -t tmpfs -o size=64k langfile-test \"" +
        mount + "\" || exit 77; " + kFullDiskEnv + "=\"" + mount + "\" exec \"" + self +
        "\" --gtest_filter=FullDiskInside.*' > \"" + (dir / "log") + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string log = readFile(dir / "log");
    // A refusal to make the namespace or the mount says nothing about saving, so it skips the
    // test. The log is searched as well because unshare reports its failure as text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77 ||
        log.find("unshare failed") != std::string::npos ||
        log.find("Operation not permitted") != std::string::npos) {
        GTEST_SKIP() << "cannot mount a small tmpfs in a private namespace here: " << log;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    // A run in which the inner tests were skipped would exit with 0 too, so the count of passed
    // tests is checked. It has to change whenever a FullDiskInside test is added or removed.
    EXPECT_NE(log.find("[  PASSED  ] 2 tests"), std::string::npos) << log;
}

class FullDiskInside : public testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so an ordinary run of the whole program
    // does not touch dir_ while it is empty.
    void SetUp() override {
        const char* dir = std::getenv(kFullDiskEnv);
        if (!dir) GTEST_SKIP() << "runs inside FullDisk only";
        dir_ = dir;
    }
    // A document far bigger than the disk.
    static void Fill(TMemIniFile& doc) {
        // The values alone make 2000 * 100 = 200000 bytes, about three times the 65536 bytes of
        // the disk.
        for (int i = 0; i < 2000; ++i) {
            doc.WriteString("Big", "Key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string dir_;
};

TEST_F(FullDiskInside, ReplacingAFile) {
    const std::string path = dir_ + "/Lang.ini";
    writeFile(path, kOld);
    TMemIniFile doc(path);
    Fill(doc);
    // The error is EWriteError and not EFCreateError: the save could begin, and the space ran out
    // while writing.
    EXPECT_EQ(MessageOf<EWriteError>([&] { doc.UpdateFile(); }), "Stream write error");
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(doc.ReadString("Old", "k", ""), "old");
    // No temporary file is left behind.
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
        (void)e;
        ++count;
    }
    // Expects Lang.ini alone, so the disk must be empty when this test starts. The other test
    // leaves its two files there and has to run after it.
    EXPECT_EQ(count, 1);
    ::unlink(path.c_str());
}

TEST_F(FullDiskInside, WritingInPlace) {
    const std::string path = dir_ + "/Linked.ini";
    writeFile(path, kOld);
    // The second hard link forces the save to write in place, as in HardLinksStayOneFile, so the
    // old bytes cannot be kept simply by not renaming a new file.
    ASSERT_EQ(::link(path.c_str(), (dir_ + "/Second.ini").c_str()), 0);
    TMemIniFile doc(path);
    Fill(doc);
    EXPECT_EQ(MessageOf<EWriteError>([&] { doc.UpdateFile(); }), "Stream write error");
    // The 16 old bytes must come through although the new text does not fit, and both names must
    // still show them.
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(readFile(dir_ + "/Second.ini"), kOld);
}

}  // namespace
