// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "SuppliedFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace langfile {

namespace {

// Reads whole files up to a size limit and replaces files in one step. Reading checks the name,
// opens it, checks the opened file again and then reads to its end, giving either the bytes or an
// outcome that Reason turns into words. Replacing writes a fresh file in the target's folder,
// flushes it, renames it over the target and then flushes the folder. Both hold their descriptors
// in an owner that closes them on every return, and both retry calls that a signal interrupted.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller and leaves -1, so the destructor does not close it again.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

SuppliedFile Failed(SuppliedFile::Outcome outcome, int error = 0) {
    SuppliedFile file;
    file.outcome = outcome;
    file.error = error;
    return file;
}

// The folder to flush after a rename: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// ".NAME.3f9c0a1b5e7d2c48.new" beside path: 64 random bits, so that nobody can plant a link
// at the name beforehand (and the exclusive creation refuses one anyway).
std::string FreshName(const std::string& path) {
    unsigned long long bits = 0;
    // When the kernel gives no full set of random bytes, the process id and a stack address are
    // mixed in instead; a name already taken is still refused by O_EXCL.
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        bits ^= static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ULL ^
                reinterpret_cast<std::uintptr_t>(&bits);
    }
    char suffix[32];
    // The width of 16 keeps leading zeros; with the dot, ".new" and the final null this takes 22
    // of the 32 bytes.
    std::snprintf(suffix, sizeof suffix, ".%016llx.new", bits);
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return dir + "." + base + suffix;
}

}  // namespace

// limit should be the one given to ReadSuppliedFile, as the text quotes it in whole MiB, rounded
// down.
std::string SuppliedFile::Reason(std::size_t limit) const {
    switch (outcome) {
        case Outcome::Read:
            break;
        case Outcome::NotAFile:
            return "is not a file";
        case Outcome::TooLarge:
            return "is too large (more than " + std::to_string(limit >> 20) + " MiB)";
        case Outcome::Missing:
        case Outcome::Failed:
            return std::string("cannot be read (") + std::strerror(error) + ")";
    }
    return {};
}

SuppliedFile ReadSuppliedFile(const std::string& path, std::size_t limit, bool followLinks) {
    using Outcome = SuppliedFile::Outcome;
    struct stat st {};
    // Looked at before it is opened: opening a device can act on it.
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        // ENOTDIR, where a parent in the path is no folder, also means that nothing is there.
        return errno == ENOENT || errno == ENOTDIR ? Failed(Outcome::Missing, errno)
                                                   : Failed(Outcome::Failed, errno);
    }
    if (!S_ISREG(st.st_mode)) return Failed(Outcome::NotAFile);
    const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                                 (followLinks ? 0 : O_NOFOLLOW)));
    if (in.get() < 0) {
        // With O_NOFOLLOW, ELOOP tells of a link put at path since the lstat, so the answer is the
        // one lstat would have led to.
        if (errno == ELOOP) return Failed(Outcome::NotAFile);
        return errno == ENOENT ? Failed(Outcome::Missing, errno) : Failed(Outcome::Failed, errno);
    }
    // The name may have come to mean another file between stat and open, so type and size are
    // taken again from the descriptor.
    if (::fstat(in.get(), &st) != 0) return Failed(Outcome::Failed, errno);
    if (!S_ISREG(st.st_mode)) return Failed(Outcome::NotAFile);
    if (static_cast<std::size_t>(st.st_size) > limit) return Failed(Outcome::TooLarge);
    SuppliedFile file;
    file.outcome = Outcome::Read;
    // The size fstat gives may be wrong (files of /proc say 0): read until the end, one byte
    // past the limit at most.
    std::size_t done = 0;
    // The spare 4096 bytes let a file of the stated size reach its end without growing the buffer,
    // and give one of stated size 0 room to start. The cap of limit + 1 leaves one byte to show
    // that the limit was passed.
    file.bytes.resize(std::min(limit + 1, static_cast<std::size_t>(st.st_size) + 4096));
    for (;;) {
        // A full buffer is either limit + 1 bytes, which proves the file too large, or it doubles.
        // With a limit of 1 MiB and a stated size of 0 it goes 4096, 8192 and on to 1048576, then
        // 1048577.
        if (done == file.bytes.size()) {
            if (done > limit) return Failed(Outcome::TooLarge);
            file.bytes.resize(std::min(limit + 1, file.bytes.size() * 2));
        }
        const ssize_t n = ::read(in.get(), file.bytes.data() + done, file.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(Outcome::Failed, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit) return Failed(Outcome::TooLarge);
    file.bytes.resize(done);
    return file;
}

bool ReplaceWithNewFile(const std::string& path, std::string_view data) {
    std::string fresh;
    int fd = -1;
    // Only a name already taken is worth another try; any other error would come back with the
    // next name too.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        fresh = FreshName(path);
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    Descriptor out(fd);
    // unlink may change errno, so the cause of the failure is put back for the caller.
    const auto fail = [&] {
        const int error = errno;
        ::unlink(fresh.c_str());
        errno = error;
        return false;
    };
    // write may take only part of the data, so each turn goes on from done. Empty data skips the
    // loop and leaves an empty file.
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(out.get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that a crash cannot leave path naming a file whose data never
    // reached the disk.
    if (::fsync(out.get()) != 0) return fail();
    // close can report a late write error, so its result is checked here rather than lost in the
    // destructor. Release comes first because the number may already belong to another file by the
    // time out is destroyed.
    if (::close(out.Release()) != 0) return fail();
    if (::rename(fresh.c_str(), path.c_str()) != 0) return fail();
    // The rename itself reaches the disk with the folder's entry.
    const Descriptor folder(::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failure is passed over here: path already names the new file, so the replacement stands.
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

}  // namespace langfile
