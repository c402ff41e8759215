// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "langfile/Journal.h"

#include "FileIO.h"
#include "StateFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace langfile {

namespace {

// Turns a comparison's edits into framed, checksummed records, appends them to a journal file from
// a background thread, and reads such a file back after a crash. The encoders build a payload that
// Framed wraps; JournalParser undoes this piece by piece, and ReadUnclaimedJournal feeds it a file
// once a lock shows that no session holds it. Append puts records into `pending` under the mutex,
// and State::Run takes them in batches, opening the file at the first one. `wake` tells the thread
// of work or a stop, `written` tells waiting callers of progress. The state is shared with the
// thread, which may outlive its writer.
constexpr std::string_view kMagic = "langcompare journal 1\n";
// Shares its number space with JournalRecord::Type (2 and 3), so ParseRecord refuses a second
// session record and ends the journal there.
constexpr std::uint8_t kSessionType = 1;
// No record of ours comes near this; a larger length is damage, not a record.
constexpr std::uint32_t kMaxRecord = 256u << 20;

// zlib's CRC-32 (the one of gzip and PNG), over any length.
std::uint32_t Crc32(std::string_view bytes) {
    // zlib takes a 32-bit length, so the text goes through in chunks of at most 1 GiB. Carrying
    // the sum from chunk to chunk gives the same result as one pass; empty text gives 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

// Shifts rather than a memory copy, so the bytes are the same on a host of either byte order:
// 0x0102 becomes 02 01 00 00.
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
// Takes 41 bytes: the flag and five 8-byte numbers, in the order Fields::identity reads them.
// Negative numbers survive the unsigned cast, as the reader casts them back.
void PutIdentity(std::string& out, const FileIdentity& id) {
    out.push_back(id.exists ? 1 : 0);
    PutU64(out, id.device);
    PutU64(out, id.inode);
    PutU64(out, static_cast<std::uint64_t>(id.size));
    PutU64(out, static_cast<std::uint64_t>(id.seconds));
    PutU64(out, static_cast<std::uint64_t>(id.nanoseconds));
}

// The checksum covers the payload but not the length. A damaged length shows up through the size
// limit, through missing bytes or through a checksum taken over the wrong bytes.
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
    // Parsers ask this after the last field: a payload with bytes to spare is refused like one
    // that is too short.
    bool atEnd() const { return p_ == b_.size(); }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(b_[p_++]);
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        // Through uint8_t first: a char may be signed, and a byte such as 0xFF would otherwise
        // spread its sign over the higher bits.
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
        // A length that cannot be read comes back as 0 with ok_ already false, so need(0) fails
        // too and the text is empty.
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
    // Failure sticks: after one short read the later ones return zeros without moving, so a parser
    // may read its fields in a row and test ok() once. The subtraction cannot wrap because p_
    // stays within the payload, while p_ + n could overflow on a narrow size type.
    bool need(std::size_t n) {
        if (!ok_ || b_.size() - p_ < n) ok_ = false;
        return ok_;
    }
    // A view, not a copy: the payload must outlive this reader.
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
    // The count comes from the file, so the loop also ends at the first failed read and after 16
    // files. A count of 17 leaves 16 entries, which the comparison with `files` below refuses.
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
        // Tested before the cast, so that JournalRecord holds a named kind: 2 passes, 3 ends the
        // journal.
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
    // The reads above return zeros once the payload has run out, so a record counts as good only
    // after this test.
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

bool JournalParser::Feed(std::string_view bytes) {
    if (ended_) return false;
    buffer_.append(bytes);
    if (!magic_) {
        if (buffer_.size() < kMagic.size()) {
            // Too few bytes to decide, so wait only while they begin the magic line: "lang" waits
            // for more, "last" ends the journal.
            ended_ = !kMagic.starts_with(buffer_);
            return !ended_;
        }
        if (!std::string_view(buffer_).starts_with(kMagic)) {
            ended_ = true;
            return false;
        }
        magic_ = true;
        buffer_.erase(0, kMagic.size());
    }
    // A view into buffer_, so nothing may be erased from it until the loop is done; `p` marks what
    // has been consumed.
    const std::string_view all(buffer_);
    std::size_t p = 0;
    while (p < all.size()) {
        // substr gives fewer than 8 bytes near the end, which makes frame.ok() false instead of
        // reading too far.
        Fields frame(all.substr(p, 8));
        const std::uint32_t length = frame.u32();
        const std::uint32_t crc = frame.u32();
        if (!frame.ok()) break;  // the rest of the frame is still to come
        if (length > kMaxRecord) {
            ended_ = true;
            break;
        }
        // At least 8 bytes remain here, so the subtraction cannot wrap. With 20 bytes left a
        // length of 12 is complete; with 19 the loop waits for the next Feed.
        if (all.size() - p - 8 < length) break;
        const std::string_view payload = all.substr(p + 8, length);
        if (Crc32(payload) != crc) {
            ended_ = true;
            break;
        }
        // The first record has to be the session; an edit in its place ends the journal with
        // nothing read.
        if (!out_.session) {
            out_.session = ParseSession(payload);
            if (!out_.session) {
                ended_ = true;
                break;
            }
        } else {
            std::optional<JournalRecord> record = ParseRecord(payload);
            if (!record) {
                ended_ = true;
                break;
            }
            out_.records.push_back(std::move(*record));
        }
        // Reached only by accepted records. A damaged or incomplete one stays in buffer_, where
        // Finish sees it as torn and a later Feed can complete the incomplete one.
        p += 8 + length;
    }
    buffer_.erase(0, p);
    return !ended_;
}

// Leftover bytes make the journal torn; one cut exactly between two records is not, and empty
// input gives neither a session nor torn. The parser is fresh again afterwards, as its contents
// were moved out.
JournalContents JournalParser::Finish() {
    // A journal without its magic line is no journal of ours: a session only when it starts
    // with one.
    out_.torn = !buffer_.empty();
    JournalContents out = std::move(out_);
    *this = JournalParser();
    return out;
}

JournalContents ReadJournal(std::string_view bytes) {
    JournalParser parser;
    // The result is not needed: Finish returns the records before the damage either way.
    parser.Feed(bytes);
    return parser.Finish();
}

std::string JournalPathForFolder(const std::string& folder, int index) {
    const std::string state = JournalFolder();
    if (state.empty()) return {};
    // The hash gives a name of fixed length without slashes. It is taken over the path's bytes, so
    // "/a" and "/a/" have different journals.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    // Appended rather than "-" + number: GCC 12 warns falsely (-Wrestrict, its bug 105329)
    // on a literal added to a string at -O2.
    std::string path = state;
    path += '/';
    path += hash.toStdString();
    // The first name has no number, and index 1 becomes "-2". OtherName must build the same names,
    // or a start would look for journals where the writer does not put them.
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
    // "/x/ab.journal" with index 1 becomes "/x/ab-2.journal". A path without the suffix comes back
    // unchanged for every index.
    const std::size_t dot = path.rfind(".journal");
    if (index == 0 || dot == std::string::npos) return path;
    return path.substr(0, dot) + "-" + std::to_string(index + 1) + ".journal";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A bare name lies in the current folder, and "/a" lies in "/", not in an empty path.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Without a slash rfind returns npos, and npos + 1 wraps to 0: the whole path is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Closes a descriptor when it goes out of scope.
struct Closer {
    int fd;
    ~Closer() {
        if (fd >= 0) ::close(fd);
    }
};

std::string MegabytesText(std::int64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }
}  // namespace

std::optional<UnclaimedJournal> ReadUnclaimedJournal(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Only the user's own folder is read: anything another user could put there is not the
    // user's journal.
    std::string problem;
    const Closer dir{OpenPrivateFolder(FolderOf(path), false, problem)};
    if (dir.fd < 0) return std::nullopt;
    const Closer file{
        ::openat(dir.fd, NameOf(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    // The shared lock conflicts with the writer's exclusive one, and LOCK_NB turns that into
    // "none" instead of a wait. It lasts until `file` closes at return, so it covers the whole
    // read.
    struct stat st {};
    // A living session keeps its journal locked.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !IsOwnPrivateFile(st) ||
        ::flock(file.fd, LOCK_SH | LOCK_NB) != 0) {
        return std::nullopt;
    }
    UnclaimedJournal j;
    // Seconds and nanoseconds joined to milliseconds: 12 s and 345678901 ns give 12345.
    j.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 +
                 static_cast<std::int64_t>(st.st_mtim.tv_nsec) / 1000000;
    // A refused journal is returned with empty contents, so a caller has to look at `refusal`
    // before taking it for one without edits.
    if (st.st_size > kMaxJournalBytes) {
        j.refusal = "the journal " + path + " is larger than " + MegabytesText(kMaxJournalBytes);
        return j;
    }
    JournalParser parser;
    std::vector<char> buffer(std::size_t{1} << 16);
    std::int64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
        // Grown past the limit while read: the same refusal, never an unbounded read.
        if (total > kMaxJournalBytes) {
            j.refusal =
                "the journal " + path + " is larger than " + MegabytesText(kMaxJournalBytes);
            return j;
        }
        // Once the parser has met damage, the rest of the file cannot add a record, so it is not
        // read.
        if (!parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
    }
    j.contents = parser.Finish();
    return j;
}

bool DeleteJournal(const std::string& path) {
    // An empty path and a file already gone both count as deleted. errno is looked at only after
    // unlink has failed.
    return path.empty() || ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string JournalFailureText(const std::string& path, const std::string& reason) {
    if (path.empty()) {
        return "Unsaved edits cannot be kept for recovery after a crash: there is no state "
               "folder (" +
               reason + "). Editing goes on; save with Ctrl+S to keep your work.";
    }
    return "Unsaved edits cannot be kept for recovery after a crash: the journal " + path +
           " cannot be written (" + reason +
           "). Editing goes on; save with Ctrl+S to keep your work.";
}

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// write may take only part of the data, so the loop drops what was taken and goes on. `error` is
// set only on failure; a write of 0 bytes sets no errno and is reported as a full disk.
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

constexpr auto kCloseWait = std::chrono::seconds(1);
constexpr auto kFlushWait = std::chrono::seconds(5);

}  // namespace

// The mutex guards what both sides use: pending, the flags, and the changes to path and fd. `size`
// and `reason` belong to the writer's thread alone and need no lock.
struct JournalWriter::State {
    std::string path;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::string pending;
    // A batch has left `pending` but is not on disk yet; without this flag Flush would report
    // success too early.
    bool writing = false;
    bool stop = false;
    bool remove = false;    // delete the file once stopped
    bool finished = false;  // the thread has closed the file and ends
    bool failed = false;
    int fd = -1;
    std::int64_t size = 0;
    std::string reason;  // the failure's, when it is not an errno's
    // Apart, so that a writer that gave up waiting can take the callback away from a thread
    // that still runs.
    std::mutex callbackMutex;
    std::function<void(const std::string&)> onFailure;

    // On the writer's thread, without the mutex.
    bool Open(int& error) {
        if (path.empty()) {
            reason = NoStateFolderText();
            return false;
        }
        std::string problem;
        const Closer dir{OpenPrivateFolder(FolderOf(path), true, problem)};
        if (dir.fd < 0) {
            reason = problem;
            return false;
        }
        const std::string first = path;
        for (int index = 0;; ++index) {
            if (index >= kJournalNames) {
                reason = "every name for it is taken";
                return false;
            }
            const std::string name = OtherName(first, index);
            // Always a new file: a journal there is a living session's, or one still to be
            // recovered or declined, and whatever else is there (a link, a FIFO) is left alone.
            const int created =
                ::openat(dir.fd, NameOf(name).c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (created < 0) {
                // A name already taken is no failure: the next one is tried, up to kJournalNames
                // in all.
                if (errno == EEXIST) continue;
                error = errno;
                return false;
            }
            // Held while this session lives, so that no other start takes it for a crashed
            // one (a start reading it at this moment holds it only briefly).
            if (::flock(created, LOCK_EX) != 0 || ::fchmod(created, 0600) != 0) {
                // Saved before close and unlinkat, which may change errno. The file just made is
                // removed, so no empty journal stays behind.
                error = errno;
                ::close(created);
                ::unlinkat(dir.fd, NameOf(name).c_str(), 0);
                return false;
            }
            // Path() may read `path` from another thread at this moment.
            const std::lock_guard lock(mutex);
            fd = created;
            path = name;
            break;
        }
        if (!WriteAll(fd, JournalHeader(), error)) return false;
        // The header is not flushed here, as the fsync after the first batch covers it. Syncing
        // the folder is what makes the new name itself last through a crash.
        size = static_cast<std::int64_t>(JournalHeader().size());
        (void)::fsync(dir.fd);
        return true;
    }

    bool Write(const std::string& batch, int& error) {
        // A journal the next start would refuse to read is not written on.
        if (size + static_cast<std::int64_t>(batch.size()) > kMaxJournalBytes) {
            reason = "it has reached " + MegabytesText(kMaxJournalBytes);
            return false;
        }
        if (!WriteAll(fd, batch, error)) return false;
        size += static_cast<std::int64_t>(batch.size());
        // write alone leaves the data in the system's cache. Flush's promise that records are on
        // disk rests on this call.
        if (::fsync(fd) != 0) {
            error = errno;
            return false;
        }
        return true;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !pending.empty(); });
            // Pending records are written before a stop takes effect, which is how the destructor
            // saves the last edits. Remove empties `pending` first, so the loop ends here at once.
            if (pending.empty() && stop) break;
            std::string batch;
            // Takes everything appended since the last round, so a burst of edits shares one write
            // and one fsync.
            batch.swap(pending);
            writing = true;
            // Disk work runs unlocked, so Append does not wait for a slow disk.
            lock.unlock();
            int error = 0;
            // After a failure the batch is dropped: records appended while the failing write ran
            // still arrive here. The file is opened by the first batch, so a session without edits
            // leaves none.
            const bool ok = !failed && (fd >= 0 || Open(error)) && Write(batch, error);
            lock.lock();
            writing = false;
            if (!ok && !failed) {
                failed = true;
                const std::string text =
                    JournalFailureText(path, reason.empty() ? ErrnoText(error) : reason);
                // Unlocked for the callback, which may then call Path or Failed without a
                // deadlock. It must not destroy the writer or call Remove, because the thread
                // would wait for itself.
                lock.unlock();
                {
                    const std::lock_guard callback(callbackMutex);
                    if (onFailure) onFailure(text);
                }
                lock.lock();
            }
            written.notify_all();
        }
        // The file is deleted before the close releases its lock, so no other start can take it
        // for a crashed session's in between.
        if (fd >= 0) {
            if (remove) DeleteJournal(path);
            ::close(fd);
            fd = -1;
        }
        finished = true;
        written.notify_all();
    }

    // Stops the thread and waits for it, at most kCloseWait: a thread stuck in a write that
    // hangs is left to end on its own, without its callback.
    void StopAndWait(bool removeFile) {
        // After Remove the thread is joined or detached, so the destructor that follows does
        // nothing.
        if (!thread.joinable()) return;  // stopped before
        std::unique_lock lock(mutex);
        stop = true;
        if (removeFile) {
            remove = true;
            pending.clear();
        }
        wake.notify_all();
        const bool done = written.wait_for(lock, kCloseWait, [this] { return finished; });
        lock.unlock();
        if (done) {
            thread.join();
            return;
        }
        {
            // Waits for a callback that is running; after it none can start, and whatever the
            // callback refers to may be destroyed.
            const std::lock_guard callback(callbackMutex);
            onFailure = nullptr;
        }
        // Needed because a jthread still joinable joins in its destructor, which would wait on the
        // hanging disk after all.
        thread.detach();
    }

    std::jthread thread;
};

JournalWriter::JournalWriter(std::string path, std::function<void(const std::string&)> onFailure)
    : s_(std::make_shared<State>()) {
    // Both are set before the thread starts, so it sees them without a lock.
    s_->path = std::move(path);
    s_->onFailure = std::move(onFailure);
    // The thread holds the state too: it may outlive the writer (see StopAndWait).
    s_->thread = std::jthread([state = s_] { state->Run(); });
}

JournalWriter::~JournalWriter() { s_->StopAndWait(false); }

// Takes a whole framed record. The first one must come from EncodeSession, since the parser reads
// the first frame as the session. Records after a failure or a stop are dropped silently.
void JournalWriter::Append(const std::string& record) {
    {
        const std::lock_guard lock(s_->mutex);
        if (s_->failed || s_->stop) return;
        s_->pending += record;
    }
    s_->wake.notify_one();
}

bool JournalWriter::Flush() {
    std::unique_lock lock(s_->mutex);
    // Nothing may be waiting and no batch in progress. With nothing appended this holds at once,
    // and `finished` ends the wait when no thread is left to write.
    const bool done = s_->written.wait_for(
        lock, kFlushWait, [this] { return (s_->pending.empty() && !s_->writing) || s_->finished; });
    return done && !s_->failed && s_->pending.empty();
}

void JournalWriter::Remove() { s_->StopAndWait(true); }

std::string JournalWriter::Path() const {
    const std::lock_guard lock(s_->mutex);
    // Copied under the lock, as Open may replace the path with a later free name.
    return s_->path;
}

bool JournalWriter::Failed() const {
    const std::lock_guard lock(s_->mutex);
    return s_->failed;
}

}  // namespace langfile
