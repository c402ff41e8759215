// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "LooseObjects.h"

#include <fcntl.h>
#include <git2/sys/odb_backend.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace review {

namespace {

// One allocation serves as both libgit2's backend and this code's state: the callbacks get a
// git_odb_backend pointer and cast it back to Guard to reach `dirs`, and Free deletes it through
// the same cast.
struct Guard {
    git_odb_backend backend;  // first, so that libgit2's pointer is the guard's
    std::vector<std::string> dirs;
};

// Leaves the message where libgit2 keeps its last error and returns the code, so that a callback
// can report and return in one statement.
int Fail(const std::string& message) {
    git_error_set_str(GIT_ERROR_ODB, message.c_str());
    return GIT_ERROR;
}

// Closes the descriptor on every way out of ReadFile, also when resizing the buffer throws; a
// failed open (-1) is left alone.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// zlib takes at most 4 GB at a time: the input and output are handed on in slices.
constexpr std::size_t kSlice = std::size_t{1} << 30;

// A zlib stream over one input buffer that keeps its position between calls to Into, so a caller
// can take the header byte by byte and the body in one go. The input is not copied and must
// outlive it.
class Inflater {
public:
    Inflater(const unsigned char* in, std::size_t size) : in_(in), left_(size) {
        ok_ = inflateInit(&z_) == Z_OK;
    }
    ~Inflater() {
        if (ok_) inflateEnd(&z_);
    }
    // Two copies would both end the same zlib state.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool Ok() const { return ok_; }

    // Inflates into out[0, room); returns zlib's last answer, `made` the bytes written.
    int Into(unsigned char* out, std::size_t room, std::size_t& made) {
        made = 0;
        int result = Z_OK;
        // Ends with Z_OK only when the room is full, and the stream may then have more to give.
        // When the input runs out first, inflate can make no progress and answers Z_BUF_ERROR,
        // which ends the loop.
        while (made < room) {
            // The next slice is handed over only once zlib has used up the last one, since setting
            // next_in earlier would drop unread bytes.
            if (z_.avail_in == 0 && left_ > 0) {
                const std::size_t n = std::min(left_, kSlice);
                z_.next_in = const_cast<unsigned char*>(in_);
                z_.avail_in = static_cast<uInt>(n);
                in_ += n;
                left_ -= n;
            }
            const std::size_t slice = std::min(room - made, kSlice);
            z_.next_out = out + made;
            z_.avail_out = static_cast<uInt>(slice);
            result = inflate(&z_, Z_NO_FLUSH);
            made += slice - z_.avail_out;
            if (result != Z_OK) break;
        }
        return result;
    }
    // Counts both what zlib was given and did not use and what was never handed to it.
    bool InputLeft() const { return z_.avail_in > 0 || left_ > 0; }

private:
    // Zeroed before inflateInit, which reads the allocator and input fields; null allocators
    // select zlib's own.
    z_stream z_{};
    const unsigned char* in_;
    std::size_t left_;
    bool ok_ = false;
};

// "blob 12\0" as git writes and reads it: a type, one space, a size without leading zeros.
bool ParseHeader(const unsigned char* bytes, std::size_t length, git_object_t& type,
                 std::size_t& size) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    const char* space = static_cast<const char*>(std::memchr(text, ' ', length));
    if (space == nullptr) return false;
    const std::string name(text, space);
    type = git_object_string2type(name.c_str());
    if (type != GIT_OBJECT_COMMIT && type != GIT_OBJECT_TREE && type != GIT_OBJECT_BLOB &&
        type != GIT_OBJECT_TAG) {
        return false;
    }
    const char* digit = space + 1;
    const char* end = text + length;  // the NUL
    // A lone "0" passes, for an empty object, while "012" and an empty size do not.
    if (digit == end || *digit < '0' || *digit > '9' || (*digit == '0' && digit + 1 != end)) {
        return false;
    }
    size = 0;
    for (; digit != end; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        const auto d = static_cast<std::size_t>(*digit - '0');
        // Tested before multiplying, so that size * 10 + d cannot wrap round to a small, plausible
        // size.
        if (size > (SIZE_MAX - d) / 10) return false;
        size = size * 10 + d;
    }
    return true;
}

// What is wrong with a loose object's bytes, or "" with the object in *data (allocated for
// libgit2, a NUL after it as libgit2's own reader leaves one).
std::string Inflate(git_odb_backend* backend, const std::vector<unsigned char>& file, void** data,
                    std::size_t* length, git_object_t* type) {
    if (file.empty()) return "it is empty";
    // The two bytes of a zlib header: method 8 (deflate) with a window of at most 32 KB, and a
    // 16-bit value divisible by 31. For example 0x78 0x01 is 30721, which is 31 * 991.
    if (file.size() < 2 || (file[0] & 0x8F) != 0x08 || ((file[0] << 8) | file[1]) % 31 != 0) {
        return "it is not compressed as git stores objects";
    }
    Inflater z(file.data(), file.size());
    if (!z.Ok()) return "zlib could not start";
    constexpr std::size_t kHeaderRoom = 64;
    unsigned char header[kHeaderRoom];
    std::size_t got = 0;
    int result = Z_OK;
    const unsigned char* nul = nullptr;
    // One byte at a time, so that inflating stops right after the NUL and the body can go straight
    // into its own buffer. A header with no NUL in its first 64 bytes is refused.
    while (nul == nullptr && got < kHeaderRoom) {
        std::size_t made = 0;
        result = z.Into(header + got, 1, made);
        if (made == 1 && header[got] == 0) nul = header + got;
        got += made;
        if (result != Z_OK) break;
    }
    if (nul == nullptr) {
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT)
            return "its compressed data is damaged";
        if (got == kHeaderRoom || result == Z_STREAM_END) return "its header is damaged";
        return "it is cut short";
    }
    std::size_t size = 0;
    if (!ParseHeader(header, static_cast<std::size_t>(nul - header), *type, size)) {
        return "its header is damaged";
    }
    // zlib makes at most 1032 bytes of one: a larger size is a damaged header.
    if (size / 1032 > file.size()) return "its header declares more than the file can hold";
    // The stream may end together with the header's NUL, which fits only an object of size 0.
    if (result == Z_STREAM_END) {
        if (size != 0) return "it is cut short";
    }
    // The caller of the backend frees this buffer, so it must come from libgit2's allocator. The
    // size check above keeps size + 1 from overflowing.
    auto* out = static_cast<unsigned char*>(git_odb_backend_data_alloc(backend, size + 1));
    if (out == nullptr) return "there is no memory for its " + std::to_string(size) + " bytes";
    std::size_t made = 0;
    if (result == Z_OK) result = z.Into(out, size, made);
    if (result == Z_OK && made == size) {
        // All that the header declares: the stream must end here, with nothing after it.
        unsigned char extra = 0;
        std::size_t more = 0;
        // Asking for one byte more makes zlib read on to the end of the stream and check its
        // checksum. A byte that does arrive means the body is longer than declared.
        result = z.Into(&extra, 1, more);
        if (more != 0) result = Z_DATA_ERROR;
    }
    std::string wrong;
    if (result == Z_STREAM_END) {
        if (made != size)
            wrong = "it is shorter than its header says";
        else if (z.InputLeft())
            wrong = "there is more after its end";
    } else if (result == Z_DATA_ERROR || result == Z_NEED_DICT) {
        wrong =
            made == size ? "it is longer than its header says" : "its compressed data is damaged";
    } else {
        wrong = "it is cut short";
    }
    if (!wrong.empty()) {
        // On failure the buffer is freed here and *data stays untouched, so the caller has nothing
        // to release.
        git_odb_backend_data_free(backend, out);
        return wrong;
    }
    out[size] = 0;
    *data = out;
    *length = size;
    return {};
}

// The whole file at `path`: 1 read, 0 no such file, -1 an error (errno set).
int ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    // Never blocking: a FIFO planted at an object's name is refused below, not waited for.
    const Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(in.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;  // shrunk while read: what is there is checked
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return 1;
}

// Tries the directories in order, and the first that has the file decides: a damaged or unreadable
// copy is an error even if a later directory has the object too.
int Read(void** data, std::size_t* length, git_object_t* type, git_odb_backend* backend,
         const git_oid* id) {
    const auto* guard = reinterpret_cast<const Guard*>(backend);
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, id);
    // Loose objects lie in folders named by the first two digits: an id starting with 3f9c gives
    // "/3f/9c...".
    const std::string name = std::string("/") + hex[0] + hex[1] + "/" + (hex + 2);
    for (const std::string& dir : guard->dirs) {
        std::vector<unsigned char> file;
        int read = 0;
        try {
            read = ReadFile(std::string(dir).append(name), file);
        } catch (const std::bad_alloc&) {
            return Fail(std::string("object ") + hex + " is too large to read");
        }
        if (read == 0) continue;
        if (read < 0) {
            return Fail(std::string("object ") + hex + " cannot be read: " + std::strerror(errno));
        }
        const std::string wrong = Inflate(backend, file, data, length, type);
        if (!wrong.empty()) return Fail(std::string("object ") + hex + " is damaged: " + wrong);
        return 0;
    }
    return GIT_ENOTFOUND;  // packed, or missing: the other backends say which
}

// Inflates and checks the whole object just to give its type and size, so damage in the body is
// reported here too, at the cost of a full read.
int ReadHeader(std::size_t* length, git_object_t* type, git_odb_backend* backend,
               const git_oid* id) {
    void* data = nullptr;
    const int result = Read(&data, length, type, backend, id);
    if (result == 0) git_odb_backend_data_free(backend, data);
    return result;
}

void Free(git_odb_backend* backend) { delete reinterpret_cast<Guard*>(backend); }

}  // namespace

// Once added, the guard belongs to `odb`, which releases it through Free; when a step fails it is
// deleted here and libgit2's code is returned.
int GuardLooseObjects(git_odb* odb, const std::vector<std::string>& objectDirs) {
    auto* guard = new Guard;
    const int made = git_odb_init_backend(&guard->backend, GIT_ODB_BACKEND_VERSION);
    if (made < 0) {
        delete guard;
        return made;
    }
    guard->dirs = objectDirs;
    guard->backend.read = Read;
    guard->backend.read_header = ReadHeader;
    guard->backend.free = Free;
    // libgit2's own backends have priorities 1 (loose) and 2 (packed); the higher goes first.
    const int added = git_odb_add_backend(odb, &guard->backend, 3);
    if (added < 0) delete guard;
    return added;
}

}  // namespace review
