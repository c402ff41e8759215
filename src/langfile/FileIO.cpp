// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FileIO.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Errors.h"
#include "FileStatus.h"
#include "ReadProgress.h"

namespace langfile {
namespace {

constexpr std::size_t kReadPiece = std::size_t{4} << 20;

[[noreturn]] void ThrowOpen(const std::string& name) {
    throw EFOpenError("Cannot open file " + name);
}
[[noreturn]] void ThrowCreate(const std::string& name) {
    throw EFCreateError("Cannot create file " + name);
}
[[noreturn]] void ThrowWrite() { throw EWriteError("Stream write error"); }

// Closes a descriptor when it goes out of scope (which also drops its locks).
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Takes a non-blocking advisory lock of both kinds other programs use: BSD flock and
// POSIX record locks (as open-file-description locks, so closing any other descriptor of
// ours cannot drop them). False when another process holds a conflicting lock.
bool LockFile(int fd, bool exclusive) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // A file system without flock support is no reason to refuse the file.
        if (errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) return false;
    }
#ifdef F_OFD_SETLK
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        if (errno == EAGAIN || errno == EACCES || errno == EINTR) return false;
    }
#endif
    return true;
}

// Writes the pieces in order from `offset` (or the descriptor's position), a batch of them
// per call.
bool WriteAll(int fd, const OutputBytes& data, off_t offset, bool positional) {
    constexpr std::size_t kBatch = 512;
    iovec iov[kBatch];
    std::size_t piece = 0;
    std::size_t done = 0;  // bytes of pieces[piece] already written
    while (piece < data.pieces.size()) {
        int count = 0;
        for (std::size_t i = piece; i < data.pieces.size() && count < int{kBatch}; ++i) {
            const std::size_t skip = i == piece ? done : 0;
            iov[count].iov_base = const_cast<char*>(data.pieces[i].data() + skip);
            iov[count++].iov_len = data.pieces[i].size() - skip;
        }
        const ssize_t w = positional ? ::pwritev(fd, iov, count, offset) : ::writev(fd, iov, count);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        offset += w;
        for (auto left = static_cast<std::size_t>(w); left > 0;) {
            const std::size_t rest = data.pieces[piece].size() - done;
            if (left < rest) {
                done += left;
                break;
            }
            left -= rest;
            ++piece;
            done = 0;
        }
    }
    return true;
}

std::string DirName(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ResolveLinks(std::string path, std::string& out) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = path;
            return true;
        }
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n;
        for (;;) {
            n = ::readlink(path.c_str(), target.data(), target.size());
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) < target.size()) break;
            target.resize(target.size() * 2);
        }
        std::string link(target.data(), static_cast<std::size_t>(n));
        if (link.empty()) return false;
        if (link[0] == '/') {
            path = link;
        } else {
            // A relative target is relative to the folder of the link.
            const auto slash = path.find_last_of('/');
            path.erase(slash == std::string::npos ? 0 : slash + 1);
            path += link;
        }
    }
    errno = ELOOP;
    return false;
}

namespace {

// A hidden name beside `path` for a new file, different at each call.
std::string TempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static std::atomic<unsigned long long> seed{static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
    const unsigned long long mixed =
        seed.fetch_add(1442695040888963407ULL) * 6364136223846793005ULL;
    const std::string dir = DirName(path);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%lx%llx%x.tmp", static_cast<long>(::getpid()),
                  (mixed >> 40) & 0xffffffULL, counter.fetch_add(1));
    return (dir == "/" ? "/" : dir + "/") + "." + BaseName(path) + "." + suffix;
}

// A fresh file beside `path`, created with the usual 0666 less umask, so that a new
// language file gets the permissions any other new file would.
int CreateTemp(const std::string& path, std::string& tempName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TempName(path);
        int fd = ::open(tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool IsSpaceError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

}  // namespace

FileIdentity IdentityOf(const struct stat& st) {
    FileIdentity id;
    id.exists = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    id.seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

namespace {

// The identity of the file open as fd, once written.
FileIdentity WrittenIdentity(int fd, const std::string& name) {
    struct stat st;
    if (::fstat(fd, &st) != 0) ThrowCreate(name);
    return IdentityOf(st);
}

// Copies extended attributes (ACLs live there). Attributes the target file system cannot
// hold are passed over; any other failure is a failure of the save.
bool CopyXattrs(int from, int to) {
    ssize_t len = ::flistxattr(from, nullptr, 0);
    if (len < 0) return errno == ENOTSUP || errno == EOPNOTSUPP;
    if (len == 0) return true;
    std::vector<char> names(static_cast<std::size_t>(len));
    len = ::flistxattr(from, names.data(), names.size());
    if (len < 0) return false;
    std::vector<char> value;
    for (std::size_t i = 0; i < static_cast<std::size_t>(len);) {
        const char* name = names.data() + i;
        i += std::strlen(name) + 1;
        ssize_t vlen = ::fgetxattr(from, name, nullptr, 0);
        if (vlen < 0) {
            if (errno == ENODATA) continue;
            return false;
        }
        value.resize(static_cast<std::size_t>(vlen));
        vlen = ::fgetxattr(from, name, value.data(), value.size());
        if (vlen < 0) return false;
        if (::fsetxattr(to, name, value.data(), static_cast<std::size_t>(vlen), 0) != 0) {
            if (errno == ENOTSUP || errno == EOPNOTSUPP) continue;
            // Unprivileged users may not set trusted or security attributes; those stay
            // with the system's defaults for the new file.
            if (errno == EPERM && ::geteuid() != 0) continue;
            return false;
        }
    }
    return true;
}

// Gives the new file open as fd the old one's owner (when root), mode and extended
// attributes, then its bytes, and flushes it to disk.
FileIdentity FillNewFile(int fd, const Fd& old, const struct stat& oldStat, const OutputBytes& data,
                         const std::string& name) {
    if (old.get() >= 0) {
        // Owner first: a change of owner clears the set-id bits that chmod then restores.
        if (::geteuid() == 0 && ::fchown(fd, oldStat.st_uid, oldStat.st_gid) != 0) {
            ThrowCreate(name);
        }
        if (::fchmod(fd, oldStat.st_mode & 07777) != 0) ThrowCreate(name);
        if (!CopyXattrs(old.get(), fd)) ThrowCreate(name);
    }
    if (!WriteAll(fd, data, 0, false)) ThrowWrite();
    if (::fsync(fd) != 0) ThrowWrite();
    return WrittenIdentity(fd, name);
}

// A rename over a file that fails for the name, not the file: a file mounted on its own
// (EBUSY), a sticky folder and a file of another user (EPERM).
bool RenameRefused(int err) { return err == EBUSY || err == EPERM; }

enum class LinkResult { Linked, Taken, Unsupported, Failed };

// Gives the unnamed file open as fd (O_TMPFILE) the name `to`. Unsupported when this system
// cannot link such a file; Failed leaves the reason in errno.
LinkResult LinkUnnamed(int fd, const std::string& to) {
    char proc[48];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return LinkResult::Linked;
    }
    if (errno == EEXIST) return LinkResult::Taken;
    if (errno != ENOENT) return LinkResult::Failed;
    // No /proc: the descriptor itself, which older kernels allow only with a privilege.
    if (::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return LinkResult::Linked;
    if (errno == EEXIST) return LinkResult::Taken;
    return errno == ENOENT || errno == EPERM || errno == EINVAL ? LinkResult::Unsupported
                                                                : LinkResult::Failed;
}

[[noreturn]] void ThrowPlacing(const std::string& name) {
    if (IsSpaceError(errno)) ThrowWrite();
    ThrowCreate(name);
}

enum class Placing { Placed, Unsupported, Refused };

// Gives the unnamed new file open as fd the name `path`, so that the name holds the old
// file or the new one at every moment. A link cannot replace a file: the new file is linked
// to a hidden name beside the target and renamed over it, so only between these two calls
// does a name of its own exist. Unsupported, with nothing named, when this system cannot link
// an unnamed file; Refused, with nothing named, when the rename over an existing file is
// refused though the file may be written (a file mounted on its own, a sticky folder).
Placing PlaceUnnamed(int fd, const std::string& path, bool exists, const std::string& name) {
    if (!exists) {
        switch (LinkUnnamed(fd, path)) {
            case LinkResult::Linked:
                return Placing::Placed;
            case LinkResult::Unsupported:
                return Placing::Unsupported;
            case LinkResult::Failed:
                ThrowPlacing(name);
            case LinkResult::Taken:
                break;  // created by another program meanwhile: replaced as any file
        }
    }
    std::string tempName;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 100) ThrowCreate(name);
        tempName = TempName(path);
        const LinkResult linked = LinkUnnamed(fd, tempName);
        if (linked == LinkResult::Linked) break;
        if (linked == LinkResult::Unsupported) return Placing::Unsupported;
        if (linked == LinkResult::Failed) ThrowPlacing(name);
    }
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempName.c_str());
        if (RenameRefused(err)) return Placing::Refused;
        errno = err;
        ThrowCreate(name);
    }
    return Placing::Placed;
}

// Makes a rename in the folder durable. The new file is in place by then, so a folder that
// cannot be flushed (some file systems refuse) does not turn the save into a failure.
void SyncFolder(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) (void)::fsync(fd.get());
}

// The new bytes of an in-place save, whole and flushed, under `copy`: written unnamed where
// the file system can and named at the end, so that the name never holds part of them. False
// when the folder takes no new file, or when the name cannot be replaced: in a sticky folder
// (mode 1777) another user's file there may be neither replaced nor removed.
bool WriteSavingCopy(const std::string& copy, const OutputBytes& data, mode_t mode,
                     const std::string& name) {
    const std::string dir = DirName(copy);
    struct stat st {};
    const bool exists = ::lstat(copy.c_str(), &st) == 0;
    Fd unnamed(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (unnamed.get() >= 0) {
        if (::fchmod(unnamed.get(), mode & 0666) != 0) ThrowCreate(name);
        if (!WriteAll(unnamed.get(), data, 0, false)) ThrowWrite();
        if (::fsync(unnamed.get()) != 0) ThrowWrite();
        const Placing placed = PlaceUnnamed(unnamed.get(), copy, exists, name);
        if (placed == Placing::Placed) {
            SyncFolder(dir);
            return true;
        }
        if (placed == Placing::Refused) return false;
    }
    unnamed.Reset();
    std::string tempName;
    Fd temp(CreateTemp(copy, tempName));
    if (temp.get() < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) return false;
        if (IsSpaceError(errno)) ThrowWrite();
        ThrowCreate(name);
    }
    bool ok = ::fchmod(temp.get(), mode & 0666) == 0 && WriteAll(temp.get(), data, 0, false) &&
              ::fsync(temp.get()) == 0 && ::close(temp.Release()) == 0 &&
              ::rename(tempName.c_str(), copy.c_str()) == 0;
    if (!ok) {
        const int err = errno;
        ::unlink(tempName.c_str());
        if (exists && RenameRefused(err)) return false;
        errno = err;
        ThrowPlacing(name);
    }
    SyncFolder(dir);
    return true;
}

// Writes over an existing file in place (used where a rename would break hard links, the
// folder takes no new file, or the name cannot be renamed over). Its new bytes are first
// written whole to a hidden copy beside it (SavingCopyName), or in the user's state folder
// where its folder takes no new file (StateSavingCopyName), flushed, and removed only once
// the file itself is flushed: a save killed meanwhile leaves the file whole or the copy,
// which the next start names. Space is reserved first; if a write fails anyway, the old bytes
// are put back.
FileIdentity WriteInPlace(int fd, const OutputBytes& data, const std::string& path,
                          const std::string& name) {
    struct stat st;
    if (::fstat(fd, &st) != 0) ThrowCreate(name);
    std::string old(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < old.size()) {
        ssize_t r = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) ThrowCreate(name);
        got += static_cast<std::size_t>(r);
    }
    if (data.size > old.size()) {
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(data.size)) != 0 &&
            IsSpaceError(errno)) {
            ThrowWrite();
        }
    }
    std::string copy = SavingCopyName(path);
    bool copied = WriteSavingCopy(copy, data, st.st_mode, name);
    if (!copied) {
        // The folder takes no new file: the copy goes to the user's state folder, where the
        // next start looks too. A copy that cannot be made there either (no home, a full
        // disk elsewhere) does not stop the save, which then goes on without one.
        copy = StateSavingCopyName(path);
        try {
            copied =
                !copy.empty() && MakeStateFolder() && WriteSavingCopy(copy, data, st.st_mode, name);
        } catch (const Exception&) {
            copied = false;
        }
    }
    bool ok = WriteAll(fd, data, 0, true) && ::ftruncate(fd, static_cast<off_t>(data.size)) == 0 &&
              ::fsync(fd) == 0;
    if (!ok) {
        if (WriteAll(fd, OutputBytes(old), 0, true) &&
            ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0 && copied) {
            ::unlink(copy.c_str());
        }
        ThrowWrite();
    }
    if (copied) ::unlink(copy.c_str());
    return WrittenIdentity(fd, name);
}

}  // namespace

FileBytes ReadWholeFile(const std::string& name, ReadProgress* progress) {
    FileBytes result;
    if (name.empty()) return result;
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return result;
        ThrowOpen(name);
    }
    if (S_ISDIR(st.st_mode)) return result;
    // Never open a FIFO, socket or device: the open or the read could block or have effects.
    if (!S_ISREG(st.st_mode)) ThrowOpen(name);
    Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;  // vanished meanwhile
        ThrowOpen(name);
    }
    if (::fstat(fd.get(), &st) != 0) ThrowOpen(name);
    if (S_ISDIR(st.st_mode)) return result;
    if (!S_ISREG(st.st_mode)) ThrowOpen(name);
    if (!LockFile(fd.get(), false)) ThrowOpen(name);

    std::size_t capacity = static_cast<std::size_t>(st.st_size);
    auto data = std::make_unique_for_overwrite<char[]>(capacity > 0 ? capacity : 1);
    std::size_t size = 0;
    if (!ReadInPieces(fd.get(), data.get(), capacity, progress, size)) ThrowOpen(name);
    for (;;) {
        if (size == capacity) {
            // The file grew since fstat (or reports no size): make room and read on.
            char probe[4096];
            ssize_t r = ::read(fd.get(), probe, sizeof probe);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) ThrowOpen(name);
            if (r == 0) break;
            if (progress) progress->Add(static_cast<std::uint64_t>(r));
            std::size_t grown = capacity + capacity / 2 + sizeof probe;
            auto bigger = std::make_unique_for_overwrite<char[]>(grown);
            if (size > 0) std::memcpy(bigger.get(), data.get(), size);
            std::memcpy(bigger.get() + size, probe, static_cast<std::size_t>(r));
            data = std::move(bigger);
            capacity = grown;
            size += static_cast<std::size_t>(r);
            continue;
        }
        // Pieces of a few megabytes: reading costs no more, and progress is seen.
        const std::size_t want = std::min(capacity - size, kReadPiece);
        ssize_t r = ::read(fd.get(), data.get() + size, want);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ThrowOpen(name);
        if (r == 0) break;
        size += static_cast<std::size_t>(r);
        if (progress) progress->Add(static_cast<std::uint64_t>(r));
    }
    result.exists = true;
    result.data = std::move(data);
    result.size = size;
    // As it was before the first byte was read: a change made during the read then shows
    // as a change afterwards.
    result.identity = IdentityOf(st);
    return result;
}

std::uint64_t RegularFileSize(const std::string& name) {
    struct stat st;
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

FileIdentity SaveWholeFile(const std::string& name, const OutputBytes& data) {
    if (name.empty()) ThrowCreate(name);
    std::string path;
    if (!ResolveLinks(name, path)) ThrowCreate(name);

    struct stat st {};
    bool exists = false;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) ThrowCreate(name);
        exists = true;
    } else if (errno != ENOENT) {
        ThrowCreate(name);
    }

    Fd old;
    if (exists) {
        if (FileIsReadOnly(path)) ThrowCreate(name);
        old.Reset(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
        if (old.get() < 0) ThrowCreate(name);
        if (::fstat(old.get(), &st) != 0 || !S_ISREG(st.st_mode)) ThrowCreate(name);
        if (!LockFile(old.get(), true)) ThrowCreate(name);
        // More than one name for the file: replacing it would split the names apart.
        if (st.st_nlink > 1) return WriteInPlace(old.get(), data, path, name);
    }

    // The new file is written unnamed where the file system can (O_TMPFILE) and named only
    // at the end, so that a crash meanwhile leaves no file behind.
    const std::string dir = DirName(path);
    Fd unnamed(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0) {
        const FileIdentity written = FillNewFile(unnamed.get(), old, st, data, name);
        const Placing placed = PlaceUnnamed(unnamed.get(), path, exists, name);
        if (placed == Placing::Placed) {
            // Flushed already: closing can lose nothing any more.
            unnamed.Reset();
            SyncFolder(dir);
            return written;
        }
        if (placed == Placing::Refused) {
            if (old.get() < 0) ThrowCreate(name);  // created by another program meanwhile
            return WriteInPlace(old.get(), data, path, name);
        }
    }
    unnamed.Reset();

    // Elsewhere a named temporary file, removed again on any failure.
    std::string tempName;
    Fd temp(CreateTemp(path, tempName));
    if (temp.get() < 0) {
        int err = errno;
        // A folder that takes no new file: a writable file in it is still written, in place.
        if (exists && (err == EACCES || err == EPERM)) {
            return WriteInPlace(old.get(), data, path, name);
        }
        if (IsSpaceError(err)) ThrowWrite();
        ThrowCreate(name);
    }
    // From here on, every failure removes the temporary file.
    struct TempGuard {
        const std::string& name;
        bool armed = true;
        ~TempGuard() {
            if (armed) ::unlink(name.c_str());
        }
    } guard{tempName};

    const FileIdentity written = FillNewFile(temp.get(), old, st, data, name);
    if (::close(temp.Release()) != 0) ThrowWrite();
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        if (!exists || !RenameRefused(errno)) ThrowCreate(name);
        ::unlink(tempName.c_str());
        guard.armed = false;
        return WriteInPlace(old.get(), data, path, name);
    }
    guard.armed = false;
    SyncFolder(dir);
    return written;
}

std::string SavingCopyName(const std::string& path) {
    const std::string dir = DirName(path);
    // Appended rather than "." + name: GCC 12 warns falsely (-Wrestrict, its bug 105329) on
    // a literal added to a string at -O2.
    std::string base(1, '.');
    base += BaseName(path);
    base += ".saving";
    return path.find('/') == std::string::npos ? base : (dir == "/" ? "/" : dir + "/") + base;
}

}  // namespace langfile
