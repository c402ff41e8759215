// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FileWalk.h"

#include <time.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <queue>
#include <thread>

#include "langfile/TextCodec.h"

namespace review {

namespace {

constexpr std::uint32_t kUnknown = WalkResult::kUnknown;
constexpr std::uint32_t kUncommitted = WalkResult::kUncommitted;

std::string Hex(const git_oid& id) {
    char text[GIT_OID_HEXSZ + 1];
    git_oid_tostr(text, sizeof text, &id);
    return text;
}

std::string DateOf(std::int64_t time, int offsetMinutes) {
    const auto local = static_cast<time_t>(time + std::int64_t{offsetMinutes} * 60);
    struct tm parts {};
    if (gmtime_r(&local, &parts) == nullptr) return "?";
    char text[32];
    if (strftime(text, sizeof text, "%Y-%m-%d", &parts) == 0) return "?";
    return text;
}

// Entries waiting in one commit: their value there is their value now.
struct Pending {
    std::string path;  // the file's path in that commit
    git_oid blob{};    // the file's blob in that commit
    std::vector<std::uint32_t> entries;
};

struct Queued {
    std::int64_t time;
    std::uint64_t order;
    git_oid commit;
    bool operator<(const Queued& other) const {
        if (time != other.time) return time < other.time;
        return order > other.order;  // of equal times, the first queued comes first
    }
};

class FileWalk {
public:
    FileWalk(RepositoryReader& reader, const ScannedFile& file, bool reference)
        : reader_(reader), repo_(reader.Repo()), file_(file), reference_(reference) {
        result_.change.assign(file.entries.size(), kUnknown);
    }

    WalkResult Run(const git_oid& head) {
        if (!StartAtWorkTree(head)) return std::move(result_);
        while (!queue_.empty() && !reader_.Stopped()) {
            const Queued next = queue_.top();
            queue_.pop();
            const auto it = pending_.find(next.commit);
            if (it == pending_.end()) continue;
            std::vector<Pending> work = std::move(it->second);
            pending_.erase(it);
            Process(next.commit, work);
        }
        return std::move(result_);
    }

private:
    // The working tree against HEAD: entries whose value differs there were changed and not
    // committed; the others wait in HEAD. False when the file is in no commit.
    bool StartAtWorkTree(const git_oid& head) {
        const TreePtr tree = repo_.Tree(reader_.Facts(head).tree);
        const std::string path = repo_.FolderPrefix() + file_.name;
        ident_ = repo_.HasIdent(path);
        std::string headPath = path;
        std::optional<git_oid> blob = repo_.BlobAt(tree.get(), path);
        if (!blob) {
            if (std::optional<std::string> old = repo_.RenamedInWorkTree(tree.get(), path)) {
                headPath = std::move(*old);
                blob = repo_.BlobAt(tree.get(), headPath);
            }
        }
        // The bytes loaded, as git would store them: when they are HEAD's blob, HEAD's version
        // is those bytes, and the file is not read again; else the file as git sees it. Their
        // id is worked out beside the look-ups below.
        // A thread costs more than the id of a small file.
        constexpr std::size_t kHashAside = std::size_t{4} << 20;
        std::optional<git_oid> loaded;
        std::jthread hashing;
        if (!file_.bom && file_.dialect.encoding == langfile::FileEncoding::Bytes &&
            repo_.Unfiltered(path)) {
            const std::string_view bytes = file_.doc->Bytes();
            if (bytes.size() < kHashAside) {
                loaded = GitRepository::BlobId(bytes);
            } else {
                hashing = std::jthread([&loaded, bytes] { loaded = GitRepository::BlobId(bytes); });
            }
        }
        std::vector<std::uint32_t> entries;
        exact_.assign(file_.entries.size(), 1);
        inOrder_ = std::is_sorted(
            file_.entries.begin(), file_.entries.end(), [](const EntryInfo& a, const EntryInfo& b) {
                return std::less<const char*>()(a.value.data(), b.value.data());
            });
        for (std::size_t e = 0; e < file_.entries.size(); ++e) {
            const Names n = NamesOf(file_, e);
            const std::optional<std::string_view> v = file_.doc->FindValue(n.section, n.key);
            if (v && v->data() == file_.entries[e].value.data()) {
                entries.push_back(static_cast<std::uint32_t>(e));
                // As git stores it, the value is not the one in the work tree.
                if (ident_ && v->find("$Id:") != std::string_view::npos) exact_[e] = 0;
            }
        }
        if (!blob) {
            result_.committed = false;
            for (std::uint32_t e : entries) result_.change[e] = kUncommitted;
            return false;
        }
        if (hashing.joinable()) hashing.join();
        if (loaded && git_oid_equal(&*loaded, &*blob)) {
            auto version = std::make_shared<const VersionText>(std::shared_ptr<const void>(),
                                                               file_.doc->Bytes(), false);
            version->validUtf8 = LoadedAsValidUtf8();
            reader_.Seed(*blob, std::move(version));
        }
        const std::optional<git_oid> now = loaded ? loaded : repo_.WorkTreeBlob(path);
        if (now && git_oid_equal(&*now, &*blob)) {
            // The same file as git sees it; a file that git re-encodes for the work tree
            // has other bytes in the blob.
            if (repo_.Attribute(path, "working-tree-encoding")) exact_.assign(exact_.size(), 0);
            headAsNow_ = *blob;
            Pass(head, headPath, *blob, std::move(entries));
            return true;
        }
        const Version version = reader_.Get(*blob);
        std::vector<std::uint32_t> committed;
        std::vector<std::uint32_t> changed;
        if (version) {
            const std::string_view bytes = file_.doc->Bytes();
            Split(*version, bytes, SplitLines(bytes), entries, committed, changed, &*blob, nullptr,
                  LoadedAsValidUtf8());
        } else {
            changed = std::move(entries);
        }
        for (std::uint32_t e : changed) result_.change[e] = kUncommitted;
        if (!committed.empty()) Pass(head, headPath, *blob, std::move(committed));
        return true;
    }

    // The loaded file was decided UTF-8 for being valid UTF-8 (no mark, no UTF-16, no choice).
    bool LoadedAsValidUtf8() const {
        return !file_.bom && file_.dialect.encoding == langfile::FileEncoding::Bytes &&
               file_.codecSource == langfile::CodecSource::Utf8 &&
               file_.codec == langfile::TextCodec::Utf8;
    }

    // The entry whose value the document's look-up returned: the scan's entries are in the
    // order of their lines, so of their values' bytes.
    std::size_t EntryOf(const char* value) const {
        const auto it = std::lower_bound(file_.entries.begin(), file_.entries.end(), value,
                                         [](const EntryInfo& e, const char* v) {
                                             return std::less<const char*>()(e.value.data(), v);
                                         });
        return it != file_.entries.end() && it->value.data() == value
                   ? static_cast<std::size_t>(it - file_.entries.begin())
                   : kNone;
    }

    // Hands the entries whose value `older` has as well to `same`, the others to
    // `changed`: the line diff of `older` with `newer` (where the entries have their value
    // now) tells which values to read; only those are read. The reference's walk notes what
    // the diff tells of `older` against now (newerBlob null: `newer` is now).
    void Split(const VersionText& older, std::string_view newer,
               const std::vector<LineSpan>& newerLines, const std::vector<std::uint32_t>& entries,
               std::vector<std::uint32_t>& same, std::vector<std::uint32_t>& changed,
               const git_oid* olderBlob, const git_oid* newerBlob, bool newerValidUtf8) {
        names_.clear();
        bool leftOutUtf8 = false;
        const bool diffed = inOrder_ && ChangedNames(older.Bytes(), older.Lines(), newer,
                                                     newerLines, names_, &leftOutUtf8);
        if (diffed && newerValidUtf8 && leftOutUtf8) older.validUtf8 = true;
        if (diffed) {
            mark_.resize(file_.entries.size(), 0);
            for (const Names& n : names_) {
                const std::optional<std::string_view> v = file_.doc->FindValue(n.section, n.key);
                if (!v) continue;
                const std::size_t e = EntryOf(v->data());
                if (e != kNone) mark_[e] = 1;
            }
        }
        ValueLookup lookup;
        ReferenceSinceNow since;
        std::vector<std::size_t> sinceSlots;
        const bool noting = diffed && reference_ && olderBlob != nullptr &&
                            StartSinceNow(*olderBlob, newerBlob, newer, since);
        if (noting) {
            for (const std::uint32_t r : since.entries) {
                const Names n = NamesOf(file_, r);
                sinceSlots.push_back(lookup.Want(n.section, n.key));
            }
        }
        std::vector<std::pair<std::uint32_t, std::size_t>> toRead;  // entry, slot
        for (const std::uint32_t e : entries) {
            if (diffed && exact_[e] && !mark_[e]) {
                same.push_back(e);
                continue;
            }
            const Names n = NamesOf(file_, e);
            toRead.emplace_back(e, lookup.Want(n.section, n.key));
        }
        if (diffed) {
            for (const Names& n : names_) {
                const std::optional<std::string_view> v = file_.doc->FindValue(n.section, n.key);
                if (!v) continue;
                const std::size_t e = EntryOf(v->data());
                if (e != kNone) mark_[e] = 0;
            }
        }
        if (toRead.empty() && sinceSlots.empty()) return;
        lookup.Read(older.Bytes());
        if (noting) FinishSinceNow(older, *olderBlob, lookup, sinceSlots, std::move(since));
        for (const auto& [e, slot] : toRead) {
            const std::optional<std::string_view> then = lookup.Value(slot);
            if (then && HasValueOf(older, *then, file_, e, ident_)) {
                exact_[e] = *then == file_.entries[e].value ? 1 : 0;
                same.push_back(e);
            } else {
                changed.push_back(e);
            }
        }
    }

    // The entries of the reference whose value in `olderBlob` may differ from now: those of
    // `newerBlob`'s (none when it is now, or the version whose bytes are now's) and those on
    // the lines the last diff left unpaired. False where that is not known, or too many.
    bool StartSinceNow(const git_oid& olderBlob, const git_oid* newerBlob, std::string_view newer,
                       ReferenceSinceNow& since) {
        if (ident_ || result_.sinceNow.count(olderBlob) != 0) return false;
        const ReferenceSinceNow* base = nullptr;
        if (newerBlob != nullptr) {
            auto it = result_.sinceNow.find(*newerBlob);
            if (it == result_.sinceNow.end() && headAsNow_ &&
                git_oid_equal(&*headAsNow_, newerBlob) && newer == file_.doc->Bytes()) {
                it = result_.sinceNow.try_emplace(*newerBlob).first;
            }
            if (it == result_.sinceNow.end()) return false;
            base = &it->second;
        }
        std::vector<std::uint32_t> added;
        for (const Names& n : names_) {
            const std::optional<std::string_view> v = file_.doc->FindValue(n.section, n.key);
            if (!v) continue;
            const std::size_t e = EntryOf(v->data());
            if (e == kNone) return false;
            added.push_back(static_cast<std::uint32_t>(e));
        }
        std::sort(added.begin(), added.end());
        if (base != nullptr) {
            since.entries.reserve(base->entries.size() + added.size());
            std::set_union(base->entries.begin(), base->entries.end(), added.begin(), added.end(),
                           std::back_inserter(since.entries));
        } else {
            added.erase(std::unique(added.begin(), added.end()), added.end());
            since.entries = std::move(added);
        }
        // A long history would gather most names: then the reference's versions are read
        // once more after the walks, as they would be without this (which costs less than
        // noting most of a file's entries for many versions).
        const std::size_t entries = file_.entries.size();
        if (since.entries.size() > std::max<std::size_t>(64, entries / 16) ||
            sinceNoted_ + since.entries.size() > std::max<std::size_t>(1024, entries / 2)) {
            return false;
        }
        sinceNoted_ += since.entries.size();
        return true;
    }

    void FinishSinceNow(const VersionText& older, const git_oid& olderBlob,
                        const ValueLookup& lookup, const std::vector<std::size_t>& wanted,
                        ReferenceSinceNow since) {
        since.differs.assign(since.entries.size(), 0);
        since.then.resize(since.entries.size());
        for (std::size_t i = 0; i < since.entries.size(); ++i) {
            const Names n = NamesOf(file_, since.entries[i]);
            const std::optional<std::string_view> now = file_.doc->FindValue(n.section, n.key);
            const std::optional<std::string_view> then = lookup.Value(wanted[i]);
            if (!now || (then && SameValue(older, *then, file_, *now))) continue;
            since.differs[i] = 1;
            if (then) since.then[i] = DecodeText(CodecOf(older, file_), *then).toStdString();
        }
        result_.sinceNow.emplace(olderBlob, std::move(since));
    }

    void Pass(const git_oid& commit, const std::string& path, const git_oid& blob,
              std::vector<std::uint32_t> entries) {
        auto [it, added] = pending_.try_emplace(commit);
        if (added) queue_.push({reader_.Facts(commit).time, order_++, commit});
        for (Pending& p : it->second) {
            if (p.path == path) {
                p.entries.insert(p.entries.end(), entries.begin(), entries.end());
                return;
            }
        }
        it->second.push_back({path, blob, std::move(entries)});
    }

    void Process(const git_oid& commit, std::vector<Pending>& work) {
        const CommitFacts facts = reader_.Facts(commit);  // a copy: Facts() may add to the map
        for (const Pending& p : work) result_.blobs.try_emplace(commit, p.blob);
        if (facts.parents.empty()) {
            for (Pending& p : work) Settle(commit, facts, p, std::move(p.entries));
            return;
        }
        const TreePtr tree = repo_.Tree(facts.tree);
        std::vector<TreePtr> parentTrees;
        for (const git_oid& parent : facts.parents) {
            parentTrees.push_back(repo_.Tree(reader_.Facts(parent).tree));
        }
        const std::size_t n = facts.parents.size();
        for (Pending& p : work) {
            // The file in each parent, by its path there; all entries go to the first parent
            // whose file is the same blob.
            std::vector<std::optional<git_oid>> blobs(n);
            std::vector<std::string> paths(n, p.path);
            std::size_t same = n;
            for (std::size_t j = 0; j < n && same == n; ++j) {
                blobs[j] = repo_.BlobAt(parentTrees[j].get(), p.path);
                if (!blobs[j]) {
                    // Only a path the parent lacks is looked for under another name.
                    if (std::optional<std::string> old =
                            repo_.RenamedFrom(parentTrees[j].get(), tree.get(), p.path)) {
                        paths[j] = std::move(*old);
                        blobs[j] = repo_.BlobAt(parentTrees[j].get(), paths[j]);
                    }
                }
                if (blobs[j] && git_oid_equal(&*blobs[j], &p.blob)) same = j;
            }
            if (same < n) {
                Pass(facts.parents[same], paths[same], *blobs[same], std::move(p.entries));
                continue;
            }
            // Each entry goes to the first parent that has its value. The parents' versions are
            // read one after the other, each let go before the next: a merge of large files
            // holds the commit's own version and one of its parents'. A parent with the blob
            // of an earlier one has none of the entries left.
            const Version newer = reader_.Get(p.blob);
            std::vector<std::vector<std::uint32_t>> handed(n);
            std::vector<std::uint32_t> left = std::move(p.entries);
            for (std::size_t j = 0; j < n && !left.empty() && newer; ++j) {
                if (!blobs[j]) continue;
                bool seen = false;
                for (std::size_t k = 0; k < j && !seen; ++k) {
                    seen = blobs[k] && git_oid_equal(&*blobs[k], &*blobs[j]);
                }
                if (seen) continue;
                const Version version = reader_.Get(*blobs[j]);
                if (!version) continue;
                std::vector<std::uint32_t> still;
                Split(*version, newer->Bytes(), newer->Lines(), left, handed[j], still, &*blobs[j],
                      &p.blob, newer->validUtf8);
                left = std::move(still);
            }
            for (std::size_t j = 0; j < n; ++j) {
                if (!handed[j].empty()) {
                    Pass(facts.parents[j], paths[j], *blobs[j], std::move(handed[j]));
                }
            }
            if (!left.empty()) Settle(commit, facts, p, std::move(left));
        }
    }

    // Entries of p whose value last changed in the commit (or, at a cut-off, at or before it).
    void Settle(const git_oid& commit, const CommitFacts& facts, const Pending& p,
                std::vector<std::uint32_t> entries) {
        const auto [it, added] =
            changeOf_.try_emplace(commit, static_cast<std::uint32_t>(2 + result_.commits.size()));
        if (added) {
            ValueChange change;
            change.kind =
                facts.boundary ? ValueChange::Kind::AtOrBefore : ValueChange::Kind::Commit;
            change.commit = Hex(commit);
            change.date = DateOf(facts.time, facts.offset);
            change.time = facts.time;
            result_.commits.emplace_back(commit, std::move(change));
        }
        for (std::uint32_t e : entries) result_.change[e] = it->second;
        result_.settled.push_back({commit, facts.time, p.path, std::move(entries)});
    }

    RepositoryReader& reader_;
    GitRepository& repo_;
    const ScannedFile& file_;
    bool reference_;
    bool ident_ = false;  // the file has git's `ident` attribute
    // HEAD's blob, when git sees the work tree's file as it; whether its bytes are the ones
    // now is seen once it is read.
    std::optional<git_oid> headAsNow_;
    std::size_t sinceNoted_ = 0;  // entries in result_.sinceNow
    WalkResult result_;
    std::unordered_map<git_oid, std::vector<Pending>, OidHash, OidEqual> pending_;
    std::priority_queue<Queued> queue_;
    std::uint64_t order_ = 0;
    std::unordered_map<git_oid, std::uint32_t, OidHash, OidEqual> changeOf_;
    // Per entry: its value in the version where it waits is, byte for byte, its value now
    // (as git would store it). Only such a value is known to be kept where its line is.
    std::vector<char> exact_;
    bool inOrder_ = false;      // EntryOf can find them
    std::vector<Names> names_;  // of the last diff
    std::vector<char> mark_;    // entries on its lines
};

}  // namespace

RepositoryReader::RepositoryReader(std::unique_ptr<GitRepository> repo)
    : repo_(std::move(repo)), versions_(*repo_, 8) {}

const CommitFacts& RepositoryReader::Facts(const git_oid& commit) {
    auto it = facts_.find(commit);
    if (it == facts_.end()) it = facts_.emplace(commit, repo_->Commit(commit)).first;
    return it->second;
}

WalkResult WalkFile(RepositoryReader& reader, const git_oid& head, const ScannedFile& file,
                    bool reference) {
    WalkResult result = FileWalk(reader, file, reference).Run(head);
    // The thread's next file has other blobs; and a thread done with its files should not
    // hold versions while the others still walk.
    reader.LetLargeVersionsGo();
    return result;
}

}  // namespace review
