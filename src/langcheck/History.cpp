// The walk is `git blame` over entries instead of lines. Every entry starts as "pending" at the
// working tree, with the value it has now. A commit that holds pending entries of a file hands
// them on to the first parent whose version of the file has the same value (all of them at once
// when that parent's file is the very same blob, which is most commits: no file is read then);
// those no parent has are settled: their value last changed in that commit. Commits are taken
// newest first by committer time, so that a commit usually has all its pending entries when its
// turn comes; one that gets more later (clocks that disagree) is simply taken again. The walk
// ends when nothing is pending, so it goes no further back than the oldest last change.

#include "History.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <queue>
#include <unordered_map>
#include <utility>

#include "GitRepository.h"
#include "langfile/TextCodec.h"

namespace langcheck {

namespace {

constexpr std::uint32_t kUnknown = 0;
constexpr std::uint32_t kUncommitted = 1;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Values are the same when their bytes are, or, in files of different encodings, their text
// is: a file converted to UTF-8 changes no value.
// The code page of an earlier version is decided only when a value needs it (the decision reads
// the whole file).
template <typename CodecOfA>
bool SameValue(const CodecOfA& codecOfA, std::string_view a, TextCodec codecB, std::string_view b) {
    if (a == b) return true;
    if (IsAscii(a) && IsAscii(b)) return false;
    const TextCodec codecA = codecOfA();
    if (codecA == codecB) return false;
    return DecodeText(codecA, a) == DecodeText(codecB, b);
}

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

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One version of a file, read from its blob; null when it is no 8-bit text file.
using Version = std::shared_ptr<const TMemIniFile>;

// The versions read last, by blob: the walk reads a version as the parent of a newer one and
// often needs it again at once (the reference as it was in the commit of a translation).
class VersionCache {
public:
    VersionCache(GitRepository& repo, std::size_t capacity) : repo_(repo), capacity_(capacity) {}

    Version Get(const git_oid& id) {
        for (std::size_t i = 0; i < cache_.size(); ++i) {
            if (git_oid_equal(&cache_[i].first, &id)) {
                std::rotate(cache_.begin(), cache_.begin() + static_cast<std::ptrdiff_t>(i),
                            cache_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return cache_.front().second;
            }
        }
        Version version = Read(id);
        if (cache_.size() == capacity_) cache_.pop_back();
        cache_.insert(cache_.begin(), {id, version});
        return version;
    }

private:
    Version Read(const git_oid& id) {
        const BlobPtr blob = repo_.Blob(id);
        const auto size = static_cast<std::size_t>(git_blob_rawsize(blob.get()));
        std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
        std::memcpy(bytes.get(), git_blob_rawcontent(blob.get()), size);
        try {
            return std::make_shared<const TMemIniFile>(std::string(), std::move(bytes), size);
        } catch (const EFOpenError&) {
            return nullptr;  // UTF-16 or UTF-32 then: no entries of ours
        }
    }

    GitRepository& repo_;
    std::size_t capacity_;
    std::vector<std::pair<git_oid, Version>> cache_;  // most recently used first
};

// Entries of one file waiting in one commit: their value there is their value now.
struct Pending {
    std::uint32_t file = 0;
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

}  // namespace

class HistoryWalk {
public:
    HistoryWalk(GitRepository& repo, const std::vector<ScannedFile>& files, std::size_t reference,
                FolderHistory& out)
        : repo_(repo),
          files_(files),
          reference_(reference),
          out_(out),
          versions_(repo, 2 * files.size() + 4) {}

    // False, with `why` set, when there is nothing to compare with.
    bool Run(NoHistory& why) {
        out_.changes_.resize(2);
        out_.changes_[kUncommitted].kind = ValueChange::Kind::Uncommitted;
        out_.change_.resize(files_.size());
        out_.then_.resize(files_.size());
        for (std::size_t f = 0; f < files_.size(); ++f) {
            out_.change_[f].assign(files_[f].entries.size(), kUnknown);
            if (f != reference_) out_.then_[f].assign(files_[f].entries.size(), 0);
        }
        codecs_.resize(files_.size());
        for (std::size_t f = 0; f < files_.size(); ++f) codecs_[f] = files_[f].codec;

        const std::optional<git_oid> head = repo_.Head();
        if (!head) {
            why.reason = NoHistory::Reason::NoCommits;
            return false;
        }
        if (!StartAtWorkTree(*head, why)) return false;
        while (!queue_.empty()) {
            const Queued next = queue_.top();
            queue_.pop();
            const auto it = pending_.find(next.commit);
            if (it == pending_.end()) continue;
            std::vector<Pending> work = std::move(it->second);
            pending_.erase(it);
            Process(next.commit, work);
        }
        AbbreviateFindingCommits();
        return true;
    }

private:
    // The working tree against HEAD: entries whose value differs there were changed and not
    // committed; the others wait in HEAD.
    bool StartAtWorkTree(const git_oid& head, NoHistory& why) {
        const TreePtr tree = repo_.Tree(Facts(head).tree);
        for (std::size_t f = 0; f < files_.size(); ++f) {
            const ScannedFile& file = files_[f];
            if (!file.doc) continue;  // not read: no findings to date
            const std::string path = repo_.FolderPrefix() + file.name;
            std::string headPath = path;
            std::optional<git_oid> blob = repo_.BlobAt(tree.get(), path);
            if (!blob) {
                if (std::optional<std::string> old = repo_.RenamedInWorkTree(tree.get(), path)) {
                    headPath = std::move(*old);
                    blob = repo_.BlobAt(tree.get(), headPath);
                }
            }
            std::vector<std::uint32_t> entries;
            for (std::size_t e = 0; e < file.entries.size(); ++e) {
                const Names n = NamesOf(f, e);
                const std::optional<std::string_view> v = file.doc->FindValue(n.section, n.key);
                if (v && v->data() == file.entries[e].value.data()) {
                    entries.push_back(static_cast<std::uint32_t>(e));
                }
            }
            if (!blob) {
                if (f == reference_) {
                    why.reason = NoHistory::Reason::ReferenceNotCommitted;
                    why.detail = file.name;
                    return false;
                }
                for (std::uint32_t e : entries) out_.change_[f][e] = kUncommitted;
                continue;
            }
            const std::optional<git_oid> now = repo_.WorkTreeBlob(path);
            if (now && git_oid_equal(&*now, &*blob)) {
                Pass(head, static_cast<std::uint32_t>(f), headPath, *blob, std::move(entries));
                continue;
            }
            const Version version = versions_.Get(*blob);
            std::vector<std::uint32_t> committed;
            for (std::uint32_t e : entries) {
                if (version && HasValueOf(*version, f, e)) {
                    committed.push_back(e);
                } else {
                    out_.change_[f][e] = kUncommitted;
                }
            }
            if (!committed.empty()) {
                Pass(head, static_cast<std::uint32_t>(f), headPath, *blob, std::move(committed));
            }
        }
        return true;
    }

    struct Names {
        std::string_view section;
        std::string_view key;
    };
    Names NamesOf(std::size_t f, std::size_t e) const {
        const EntryInfo& entry = files_[f].entries[e];
        return {files_[f].sections[entry.section].name, entry.key};
    }

    // Whether `version` gives entry e of file f the value it has now.
    bool HasValueOf(const TMemIniFile& version, std::size_t f, std::uint32_t e) const {
        const Names n = NamesOf(f, e);
        const std::optional<std::string_view> v = version.FindValue(n.section, n.key);
        return v && SameValue([&] { return CodecOf(version, f); }, *v, codecs_[f],
                              files_[f].entries[e].value);
    }

    // An earlier version of file f is read in the code page the user chose for f, if any.
    TextCodec CodecOf(const TMemIniFile& version, std::size_t f) const {
        const ScannedFile& file = files_[f];
        const std::optional<TextCodec> chosen =
            file.codecSource == CodecSource::Chosen ? std::optional(file.codec) : std::nullopt;
        return version.Codec(chosen).codec;
    }

    const CommitFacts& Facts(const git_oid& commit) {
        auto it = facts_.find(commit);
        if (it == facts_.end()) it = facts_.emplace(commit, repo_.Commit(commit)).first;
        return it->second;
    }

    void Pass(const git_oid& commit, std::uint32_t file, const std::string& path,
              const git_oid& blob, std::vector<std::uint32_t> entries) {
        auto [it, added] = pending_.try_emplace(commit);
        if (added) queue_.push({Facts(commit).time, order_++, commit});
        for (Pending& p : it->second) {
            if (p.file == file && p.path == path) {
                p.entries.insert(p.entries.end(), entries.begin(), entries.end());
                return;
            }
        }
        it->second.push_back({file, path, blob, std::move(entries)});
    }

    void Process(const git_oid& commit, std::vector<Pending>& work) {
        const CommitFacts facts = Facts(commit);  // a copy: Facts() may add to the map
        const TreePtr tree = repo_.Tree(facts.tree);
        Settled settled{commit, facts, tree.get(), work};
        if (facts.parents.empty()) {
            for (Pending& p : work) Settle(settled, p, p.entries);
            return;
        }
        std::vector<TreePtr> parentTrees;
        for (const git_oid& parent : facts.parents) {
            parentTrees.push_back(repo_.Tree(Facts(parent).tree));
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
                Pass(facts.parents[same], p.file, paths[same], *blobs[same], std::move(p.entries));
                continue;
            }
            std::vector<Version> versions(n);
            for (std::size_t j = 0; j < n; ++j) {
                if (blobs[j]) versions[j] = versions_.Get(*blobs[j]);
            }
            std::vector<std::vector<std::uint32_t>> handed(n);
            std::vector<std::uint32_t> changedHere;
            for (std::uint32_t e : p.entries) {
                std::size_t j = 0;
                while (j < n && !(versions[j] && HasValueOf(*versions[j], p.file, e))) ++j;
                if (j < n) {
                    handed[j].push_back(e);
                } else {
                    changedHere.push_back(e);
                }
            }
            for (std::size_t j = 0; j < n; ++j) {
                if (!handed[j].empty()) {
                    Pass(facts.parents[j], p.file, paths[j], *blobs[j], std::move(handed[j]));
                }
            }
            if (!changedHere.empty()) Settle(settled, p, changedHere);
        }
    }

    // A commit whose entries are being settled, with what is found of it once.
    struct Settled {
        const git_oid& commit;
        const CommitFacts& facts;
        const git_tree* tree;
        const std::vector<Pending>& work;
        std::uint32_t change = kUnknown;
        bool referenceRead = false;
        Version reference = nullptr;
    };

    // Entries of p whose value last changed in the commit (or, at a cut-off, at or before it).
    void Settle(Settled& s, const Pending& p, const std::vector<std::uint32_t>& entries) {
        if (s.change == kUnknown) s.change = ChangeOf(s.commit, s.facts);
        for (std::uint32_t e : entries) out_.change_[p.file][e] = s.change;
        if (p.file == reference_) return;
        // A translation's entry: the reference as it was in the same commit.
        if (!s.referenceRead) {
            s.reference = ReferenceIn(s, p.path);
            s.referenceRead = true;
        }
        const TMemIniFile& now = *files_[reference_].doc;
        for (std::uint32_t e : entries) {
            const Names n = NamesOf(p.file, e);
            const std::optional<std::string_view> current = now.FindValue(n.section, n.key);
            if (!current) continue;  // the reference has no such entry now: nothing to follow
            const std::optional<std::string_view> then =
                s.reference ? s.reference->FindValue(n.section, n.key) : std::nullopt;
            if (then && SameValue([&] { return CodecOf(*s.reference, reference_); }, *then,
                                  codecs_[reference_], *current)) {
                continue;
            }
            FolderHistory::ReferenceThen found;
            if (then) {
                found.value = DecodeText(CodecOf(*s.reference, reference_), *then).toStdString();
            }
            out_.referenceThen_.push_back(std::move(found));
            out_.then_[p.file][e] = static_cast<std::uint32_t>(out_.referenceThen_.size());
            stale_.emplace_back(p.file, e);
        }
    }

    // The reference in the commit being settled: where the walk has it there, else beside the
    // translation under its name now, else at its path now.
    Version ReferenceIn(const Settled& s, const std::string& translationPath) {
        for (const Pending& p : s.work) {
            if (p.file == reference_) return versions_.Get(p.blob);
        }
        const std::string& name = files_[reference_].name;
        for (const std::string& path :
             {DirectoryOf(translationPath) + name, repo_.FolderPrefix() + name}) {
            if (const std::optional<git_oid> blob = repo_.BlobAt(s.tree, path)) {
                return versions_.Get(*blob);
            }
        }
        return nullptr;
    }

    std::uint32_t ChangeOf(const git_oid& commit, const CommitFacts& facts) {
        const auto [it, added] =
            changeOf_.try_emplace(commit, static_cast<std::uint32_t>(out_.changes_.size()));
        if (added) {
            ValueChange change;
            change.kind =
                facts.boundary ? ValueChange::Kind::AtOrBefore : ValueChange::Kind::Commit;
            change.commit = Hex(commit);
            change.date = DateOf(facts.time, facts.offset);
            change.time = facts.time;
            out_.changes_.push_back(std::move(change));
            commits_.push_back(commit);
        }
        return it->second;
    }

    // The short ids of the commits a finding may name: both last changes of every translated
    // entry whose reference text changed since.
    void AbbreviateFindingCommits() {
        if (stale_.empty()) return;
        const ScannedFile& ref = files_[reference_];
        std::unordered_map<const char*, std::uint32_t> referenceEntry;
        for (std::size_t e = 0; e < ref.entries.size(); ++e) {
            referenceEntry.emplace(ref.entries[e].value.data(), static_cast<std::uint32_t>(e));
        }
        std::vector<char> wanted(out_.changes_.size(), 0);
        for (const auto& [f, e] : stale_) {
            wanted[out_.change_[f][e]] = 1;
            const Names n = NamesOf(f, e);
            const std::optional<std::string_view> v = ref.doc->FindValue(n.section, n.key);
            if (!v) continue;
            const auto it = referenceEntry.find(v->data());
            if (it != referenceEntry.end()) wanted[out_.change_[reference_][it->second]] = 1;
        }
        for (std::size_t c = 2; c < out_.changes_.size(); ++c) {
            if (wanted[c]) out_.changes_[c].shortId = repo_.ShortId(commits_[c - 2]);
        }
    }

    GitRepository& repo_;
    const std::vector<ScannedFile>& files_;
    std::size_t reference_;
    FolderHistory& out_;
    VersionCache versions_;
    std::vector<TextCodec> codecs_;  // each file's now
    std::unordered_map<git_oid, std::vector<Pending>, OidHash, OidEqual> pending_;
    std::priority_queue<Queued> queue_;
    std::uint64_t order_ = 0;
    std::unordered_map<git_oid, CommitFacts, OidHash, OidEqual> facts_;
    std::unordered_map<git_oid, std::uint32_t, OidHash, OidEqual> changeOf_;
    std::vector<git_oid> commits_;                                // of changes_[2...]
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stale_;  // (file, entry)
};

std::unique_ptr<FolderHistory> FolderHistory::Read(const std::string& folder,
                                                   const std::vector<ScannedFile>& files,
                                                   std::size_t reference, NoHistory& why) {
    try {
        const std::unique_ptr<GitRepository> repo = GitRepository::Open(folder);
        if (!repo) {
            why.reason = NoHistory::Reason::NoWorkTree;
            return nullptr;
        }
        std::unique_ptr<FolderHistory> history(new FolderHistory);
        HistoryWalk walk(*repo, files, reference, *history);
        if (!walk.Run(why)) return nullptr;
        return history;
    } catch (const GitError& e) {
        why.reason = NoHistory::Reason::ReadError;
        why.detail = e.what();
        return nullptr;
    }
}

void KeepFreedMemoryForHistory() {
    // Buffers up to 32 MB from the heap, not from their own mappings; and up to 256 MB freed
    // at the top of the heap kept.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

bool FolderHistory::InWorkTree(const std::string& folder) {
    try {
        return GitRepository::Open(folder) != nullptr;
    } catch (const GitError&) {
        return true;
    }
}

}  // namespace langcheck
