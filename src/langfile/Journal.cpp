// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "langfile/Journal.h"

#include "FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace langfile {

namespace {

constexpr std::string_view kMagic = "langcompare journal 1\n";
constexpr std::uint8_t kSessionType = 1;
// No record of ours comes near this; a larger length is damage, not a record.
constexpr std::uint32_t kMaxRecord = 256u << 20;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}
void PutIdentity(std::string& out, const FileIdentity& id) {
    out.push_back(id.exists ? 1 : 0);
    PutU64(out, id.device);
    PutU64(out, id.inode);
    PutU64(out, static_cast<std::uint64_t>(id.size));
    PutU64(out, static_cast<std::uint64_t>(id.seconds));
    PutU64(out, static_cast<std::uint64_t>(id.nanoseconds));
}

std::string Framed(const std::string& payload) {
    std::string out;
    out.reserve(payload.size() + 8);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out += payload;
    return out;
}

// Reads fields off a payload; any read past its end makes the whole payload bad.
class Fields {
public:
    explicit Fields(std::string_view bytes) : b_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == b_.size(); }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(b_[p_++]);
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b_[p_++])) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        if (!need(8)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(b_[p_++])) << (8 * i);
        return v;
    }
    std::string text() {
        const std::uint32_t n = u32();
        if (!need(n)) return {};
        std::string t(b_.substr(p_, n));
        p_ += n;
        return t;
    }
    FileIdentity identity() {
        FileIdentity id;
        id.exists = u8() != 0;
        id.device = u64();
        id.inode = u64();
        id.size = static_cast<std::int64_t>(u64());
        id.seconds = static_cast<std::int64_t>(u64());
        id.nanoseconds = static_cast<std::int64_t>(u64());
        return id;
    }

private:
    bool need(std::size_t n) {
        if (!ok_ || b_.size() - p_ < n) ok_ = false;
        return ok_;
    }
    std::string_view b_;
    std::size_t p_ = 0;
    bool ok_ = true;
};

std::optional<JournalSession> ParseSession(std::string_view payload) {
    Fields f(payload);
    if (f.u8() != kSessionType) return std::nullopt;
    JournalSession s;
    s.folder = f.text();
    s.time = static_cast<std::int64_t>(f.u64());
    const std::uint32_t files = f.u32();
    for (std::uint32_t i = 0; i < files && f.ok() && i < 16; ++i) {
        JournalFile file;
        file.name = f.text();
        file.identity = f.identity();
        s.files.push_back(std::move(file));
    }
    if (!f.ok() || !f.atEnd() || s.files.size() != files) return std::nullopt;
    return s;
}

std::optional<JournalRecord> ParseRecord(std::string_view payload) {
    Fields f(payload);
    JournalRecord r;
    const std::uint8_t type = f.u8();
    r.file = f.u32();
    if (type == static_cast<std::uint8_t>(JournalRecord::Type::Edit)) {
        r.type = JournalRecord::Type::Edit;
        const std::uint8_t kind = f.u8();
        if (kind > static_cast<std::uint8_t>(JournalEditKind::NoKeyNoSection)) return std::nullopt;
        r.kind = static_cast<JournalEditKind>(kind);
        r.section = f.text();
        r.key = f.text();
        r.value = f.text();
    } else if (type == static_cast<std::uint8_t>(JournalRecord::Type::Saved)) {
        r.type = JournalRecord::Type::Saved;
        r.identity = f.identity();
    } else {
        return std::nullopt;
    }
    if (!f.ok() || !f.atEnd()) return std::nullopt;
    return r;
}

}  // namespace

std::string JournalHeader() { return std::string(kMagic); }

std::string EncodeSession(const JournalSession& session) {
    std::string p;
    p.push_back(static_cast<char>(kSessionType));
    PutText(p, session.folder);
    PutU64(p, static_cast<std::uint64_t>(session.time));
    PutU32(p, static_cast<std::uint32_t>(session.files.size()));
    for (const JournalFile& file : session.files) {
        PutText(p, file.name);
        PutIdentity(p, file.identity);
    }
    return Framed(p);
}

std::string EncodeRecord(const JournalRecord& record) {
    std::string p;
    p.push_back(static_cast<char>(record.type));
    PutU32(p, record.file);
    if (record.type == JournalRecord::Type::Edit) {
        p.push_back(static_cast<char>(record.kind));
        PutText(p, record.section);
        PutText(p, record.key);
        PutText(p, record.value);
    } else {
        PutIdentity(p, record.identity);
    }
    return Framed(p);
}

JournalContents ReadJournal(std::string_view bytes) {
    JournalContents out;
    if (!bytes.starts_with(kMagic)) {
        out.torn = !bytes.empty();
        return out;
    }
    std::size_t p = kMagic.size();
    bool first = true;
    while (p < bytes.size()) {
        Fields frame(bytes.substr(p, 8));
        const std::uint32_t length = frame.u32();
        const std::uint32_t crc = frame.u32();
        if (!frame.ok() || length > kMaxRecord || bytes.size() - p - 8 < length) break;
        const std::string_view payload = bytes.substr(p + 8, length);
        if (Crc32(payload) != crc) break;
        if (first) {
            out.session = ParseSession(payload);
            if (!out.session) break;
            first = false;
        } else {
            std::optional<JournalRecord> record = ParseRecord(payload);
            if (!record) break;
            out.records.push_back(std::move(*record));
        }
        p += 8 + length;
    }
    out.torn = p < bytes.size();
    return out;
}

std::string JournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/state";
    }
    return base + "/langcompare";
}

std::string JournalPathForFolder(const std::string& folder, int index) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    // Appended rather than "-" + number: GCC 12 warns falsely (-Wrestrict, its bug 105329)
    // on a literal added to a string at -O2.
    std::string path = JournalFolder();
    path += '/';
    path += hash.toStdString();
    if (index > 0) {
        path += '-';
        path += std::to_string(index + 1);
    }
    path += ".journal";
    return path;
}

namespace {
// The n-th other name beside a journal's first name.
std::string OtherName(const std::string& path, int index) {
    const std::size_t dot = path.rfind(".journal");
    if (index == 0 || dot == std::string::npos) return path;
    return path.substr(0, dot) + "-" + std::to_string(index + 1) + ".journal";
}
}  // namespace

std::optional<UnclaimedJournal> ReadUnclaimedJournal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<UnclaimedJournal> out;
    struct stat st {};
    // A living session keeps its journal locked.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        UnclaimedJournal j;
        j.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 +
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec) / 1000000;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            j.bytes.append(buffer, static_cast<std::size_t>(n));
        }
        out = std::move(j);
    }
    ::close(fd);
    return out;
}

bool DeleteJournal(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string JournalFailureText(const std::string& path, const std::string& reason) {
    return "Unsaved edits cannot be kept for recovery after a crash: the journal " + path +
           " cannot be written (" + reason +
           "). Editing goes on; save with Ctrl+S to keep your work.";
}

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// mkdir -p with mode 0700 for what it creates.
bool MakeFolders(const std::string& path, int& error) {
    for (std::size_t cut = 1; cut <= path.size(); ++cut) {
        if (cut != path.size() && path[cut] != '/') continue;
        const std::string part = path.substr(0, cut);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, std::string_view data, int& error) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

struct JournalWriter::State {
    std::string path;
    std::function<void(const std::string&)> onFailure;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::string pending;
    bool writing = false;
    bool stop = false;
    bool failed = false;
    int fd = -1;
    std::jthread thread;

    // On the writer's thread, without the mutex.
    bool Open(int& error) {
        const std::string folder = path.substr(0, path.rfind('/'));
        if (!MakeFolders(folder, error)) return false;
        const std::string first = path;
        for (int index = 0;; ++index) {
            const std::string name = OtherName(first, index);
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) {
                error = errno;
                return false;
            }
            // Held while this session lives, so that no other start takes it for a crashed
            // one; another window on the folder holds this name: the next one.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                const std::lock_guard lock(mutex);
                path = name;
                break;
            }
            error = errno;
            ::close(fd);
            fd = -1;
            if (error != EWOULDBLOCK || index + 1 >= kJournalNames) return false;
        }
        // An older journal here was offered for recovery at the start: it is begun afresh.
        if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0) {
            error = errno;
            return false;
        }
        std::string header = JournalHeader();
        if (!WriteAll(fd, header, error)) return false;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !pending.empty(); });
            if (pending.empty() && stop) break;
            std::string batch;
            batch.swap(pending);
            writing = true;
            lock.unlock();
            int error = 0;
            const bool ok = !failed && (fd >= 0 || Open(error)) && WriteAll(fd, batch, error) &&
                            (::fsync(fd) == 0 || (error = errno, false));
            lock.lock();
            writing = false;
            if (!ok && !failed) {
                failed = true;
                lock.unlock();
                if (onFailure) onFailure(JournalFailureText(path, ErrnoText(error)));
                lock.lock();
            }
            written.notify_all();
        }
    }
};

JournalWriter::JournalWriter(std::string path, std::function<void(const std::string&)> onFailure)
    : s_(std::make_unique<State>()) {
    s_->path = std::move(path);
    s_->onFailure = std::move(onFailure);
    s_->thread = std::jthread([state = s_.get()] { state->Run(); });
}

JournalWriter::~JournalWriter() {
    {
        const std::lock_guard lock(s_->mutex);
        s_->stop = true;
    }
    s_->wake.notify_all();
    if (s_->thread.joinable()) s_->thread.join();
    if (s_->fd >= 0) ::close(s_->fd);
}

void JournalWriter::Append(const std::string& record) {
    {
        const std::lock_guard lock(s_->mutex);
        if (s_->failed || s_->stop) return;
        s_->pending += record;
    }
    s_->wake.notify_one();
}

void JournalWriter::Flush() {
    std::unique_lock lock(s_->mutex);
    s_->written.wait(lock, [this] { return s_->pending.empty() && !s_->writing; });
}

void JournalWriter::Remove() {
    {
        const std::lock_guard lock(s_->mutex);
        s_->stop = true;
        s_->pending.clear();
    }
    s_->wake.notify_all();
    if (s_->thread.joinable()) s_->thread.join();
    if (s_->fd >= 0) {
        DeleteJournal(s_->path);
        ::close(s_->fd);
        s_->fd = -1;
    }
}

std::string JournalWriter::Path() const {
    const std::lock_guard lock(s_->mutex);
    return s_->path;
}

bool JournalWriter::Failed() const {
    const std::lock_guard lock(s_->mutex);
    return s_->failed;
}

}  // namespace langfile
