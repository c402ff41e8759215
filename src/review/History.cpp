// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The walk is `git blame` over entries instead of lines. Every entry starts as "pending" at the
// working tree, with the value it has now. A commit that holds pending entries of a file hands
// them on to the first parent whose version of the file has the same value (all of them at once
// when that parent's file is the very same blob, which is most commits: no file is read then);
// those no parent has are settled: their value last changed in that commit. Commits are taken
// newest first by committer time, so that a commit usually has all its pending entries when its
// turn comes; one that gets more later (clocks that disagree) is simply taken again. The walk
// ends when nothing is pending, so it goes no further back than the oldest last change.
//
// Each file is walked on its own (FileWalk.cpp), the files on as many threads as there are,
// each thread with a repository of its own. The reference's versions that the translations'
// changes are compared with are read after all walks, in the order the pack stores them. A pack
// stores the versions of one file as chains of deltas, and libgit2 keeps only a few rebuilt
// versions (16 MB); read in turns across files, every version was rebuilt from the start of its
// chain, which cost more than all the rest of the check.

#include "History.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "FileWalk.h"
#include "GitRepository.h"
#include "Parallel.h"
#include "Versions.h"
#include "langfile/TextCodec.h"
#include "langfile/TextScan.h"

using namespace langfile;

namespace review {

namespace {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

class HistoryWalk {
public:
    HistoryWalk(const std::string& folder, const std::vector<ScannedFile>& files,
                std::size_t reference, FolderHistory& out)
        : folder_(folder), files_(files), reference_(reference), out_(out) {}

    // False, with `why` set, when there is nothing to compare with.
    bool Run(std::unique_ptr<GitRepository> repo, unsigned threads, NoHistory& why,
             const std::stop_token& cancel) {
        out_.changes_.resize(2);
        out_.changes_[WalkResult::kUncommitted].kind = ValueChange::Kind::Uncommitted;
        out_.change_.resize(files_.size());
        out_.then_.resize(files_.size());
        for (std::size_t f = 0; f < files_.size(); ++f) {
            out_.change_[f].assign(files_[f].entries.size(), WalkResult::kUnknown);
            if (f != reference_) out_.then_[f].assign(files_[f].entries.size(), 0);
        }
        if (!files_[reference_].doc) {
            why.reason = NoHistory::Reason::ReadError;
            why.detail = "the reference could not be read";
            return false;
        }
        const std::optional<git_oid> head = repo->Head();
        if (!head) {
            why.reason = NoHistory::Reason::NoCommits;
            return false;
        }
        // The reference first; files not read have no findings to date.
        std::vector<std::size_t> order{reference_};
        for (std::size_t f = 0; f < files_.size(); ++f) {
            if (f != reference_ && files_[f].doc) order.push_back(f);
        }
        std::vector<std::unique_ptr<RepositoryReader>> readers;
        readers.push_back(std::make_unique<RepositoryReader>(std::move(repo)));
        const std::size_t workers = std::min<std::size_t>(std::max(threads, 1u), order.size());
        for (std::size_t w = 1; w < workers; ++w) {
            std::unique_ptr<GitRepository> more = GitRepository::Open(folder_);
            if (!more) throw GitError("the repository could not be opened again");
            readers.push_back(std::make_unique<RepositoryReader>(std::move(more)));
        }

        std::vector<WalkResult> results(files_.size());
        std::mutex failedMutex;
        std::exception_ptr failed;
        // A failed walk (a damaged object) ends the others at their next commit.
        std::atomic<bool> stop{false};
        for (const auto& reader : readers) reader->StopWhen(stop);
        // So does a stop asked for from outside.
        const std::stop_callback cancelled(cancel, [&stop] { stop = true; });
        ParallelFor(
            order.size(), static_cast<unsigned>(workers), [&](std::size_t i, std::size_t worker) {
                if (stop) return;
                try {
                    results[order[i]] =
                        WalkFile(*readers[worker], *head, files_[order[i]], order[i] == reference_);
                } catch (...) {
                    stop = true;
                    const std::lock_guard lock(failedMutex);
                    if (!failed) failed = std::current_exception();
                }
            });
        if (failed) std::rethrow_exception(failed);
        if (cancel.stop_requested()) {
            why.reason = NoHistory::Reason::ReadError;
            why.detail = "the reading was cancelled";
            return false;
        }
        if (!results[reference_].committed) {
            why.reason = NoHistory::Reason::ReferenceNotCommitted;
            why.detail = files_[reference_].name;
            return false;
        }
        // In the files' order, so that the history is the same on any number of threads.
        for (const std::size_t f : order) Gather(f, results[f]);
        CompareWithReferenceThen(*readers[0], results);
        AbbreviateFindingCommits(readers[0]->Repo());
        return true;
    }

private:
    // One file's last changes, into the folder's list of changes.
    void Gather(std::size_t f, WalkResult& result) {
        std::vector<std::uint32_t> index{WalkResult::kUnknown, WalkResult::kUncommitted};
        for (auto& [commit, change] : result.commits) {
            const auto [it, added] =
                changeOf_.try_emplace(commit, static_cast<std::uint32_t>(out_.changes_.size()));
            if (added) {
                out_.changes_.push_back(std::move(change));
                commits_.push_back(commit);
            }
            index.push_back(it->second);
        }
        out_.change_[f] = std::move(result.change);
        for (std::uint32_t& c : out_.change_[f]) c = index[c];
    }

    // Translated entries whose reference text changed since their last change get the text
    // it had then. The reference's versions are read each once, in the pack's order.
    void CompareWithReferenceThen(RepositoryReader& reader,
                                  const std::vector<WalkResult>& results) {
        struct ToCompare {
            std::int64_t time;
            std::optional<git_oid> reference;  // the reference's blob then
            std::size_t file;
            const std::vector<std::uint32_t>* entries;
            git_oid commit;
        };
        std::vector<ToCompare> all;
        std::vector<git_oid> unnamed;  // commits where the reference is not under its names
        for (std::size_t f = 0; f < files_.size(); ++f) {
            if (f == reference_) continue;
            for (const SettledEntries& s : results[f].settled) {
                all.push_back(
                    {s.time, ReferenceIn(reader, results[reference_], s), f, &s.entries, s.commit});
                if (!all.back().reference) unnamed.push_back(s.commit);
            }
        }
        if (!unnamed.empty()) {
            // Renamed where the reference's own walk did not go (on another branch): its
            // names are followed back from HEAD to those commits.
            const std::unordered_map<git_oid, std::string, OidHash, OidEqual> paths =
                ReferencePaths(reader, unnamed);
            for (ToCompare& c : all) {
                if (c.reference) continue;
                const auto it = paths.find(c.commit);
                if (it == paths.end()) continue;
                GitRepository& repo = reader.Repo();
                const TreePtr tree = repo.Tree(reader.Facts(c.commit).tree);
                c.reference = repo.BlobAt(tree.get(), it->second);
            }
        }
        std::stable_sort(all.begin(), all.end(), [](const ToCompare& a, const ToCompare& b) {
            if (a.time != b.time) return a.time > b.time;
            if (a.reference.has_value() != b.reference.has_value()) return a.reference.has_value();
            return a.reference && git_oid_cmp(&*a.reference, &*b.reference) < 0;
        });
        const ScannedFile& ref = files_[reference_];
        const bool ident = reader.Repo().HasIdent(reader.Repo().FolderPrefix() + ref.name);
        // Each version of the reference read once, for the names of all the entries that
        // are compared with it.
        std::vector<std::vector<const ToCompare*>> byVersion;
        std::unordered_map<git_oid, std::size_t, OidHash, OidEqual> versionOf;
        std::vector<const ToCompare*> none;  // the reference is not there
        for (const ToCompare& c : all) {
            if (!c.reference) {
                none.push_back(&c);
                continue;
            }
            const auto [it, added] = versionOf.try_emplace(*c.reference, byVersion.size());
            if (added) byVersion.emplace_back();
            byVersion[it->second].push_back(&c);
        }
        // In the order the pack stores them, so that each is rebuilt from the one read before
        // it (a chain that starts at the oldest version, as `git gc` may leave it, costs one
        // delta per version so, instead of the whole chain each time); others last.
        {
            using Place = std::optional<std::pair<std::size_t, std::uint64_t>>;
            std::vector<std::pair<Place, std::size_t>> places;
            for (std::size_t g = 0; g < byVersion.size(); ++g)
                places.emplace_back(reader.PlaceOf(*byVersion[g].front()->reference), g);
            std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
                return a.first.has_value() && (!b.first.has_value() || *a.first < *b.first);
            });
            std::vector<std::vector<const ToCompare*>> ordered;
            ordered.reserve(byVersion.size());
            for (const auto& p : places) ordered.push_back(std::move(byVersion[p.second]));
            byVersion = std::move(ordered);
        }
        if (!none.empty()) byVersion.push_back(std::move(none));
        // A diff of each version with the reference now tells the names whose value may
        // differ; only those are read (the values of an ident file are not the same bytes).
        const std::string_view nowBytes = ref.doc->Bytes();
        const std::vector<LineSpan> nowLines =
            ident ? std::vector<LineSpan>() : SplitLines(nowBytes);
        std::vector<Names> changed;
        constexpr std::size_t kSame = static_cast<std::size_t>(-1);
        for (const std::vector<const ToCompare*>& group : byVersion) {
            if (group.front()->reference) {
                const auto since = results[reference_].sinceNow.find(*group.front()->reference);
                if (since != results[reference_].sinceNow.end()) {
                    CompareWithNoted(group, since->second);
                    continue;
                }
            }
            const Version then =
                group.front()->reference ? reader.Get(*group.front()->reference) : nullptr;
            changed.clear();
            const bool diffed =
                then && !ident &&
                ChangedNames(then->Bytes(), then->Lines(), nowBytes, nowLines, changed);
            std::vector<const char*> differ;  // the values now of the names on those lines
            for (const Names& n : changed) {
                if (const auto v = ref.doc->FindValue(n.section, n.key))
                    differ.push_back(v->data());
            }
            std::sort(differ.begin(), differ.end(), std::less<const char*>());
            ValueLookup lookup;
            std::vector<std::size_t> places;
            for (const ToCompare* c : group) {
                for (const std::uint32_t e : *c->entries) {
                    const Names n = NamesOf(files_[c->file], e);
                    const std::optional<std::string_view> now =
                        ref.doc->FindValue(n.section, n.key);
                    const bool same = now && diffed &&
                                      !std::binary_search(differ.begin(), differ.end(), now->data(),
                                                          std::less<const char*>());
                    places.push_back(same ? kSame : lookup.Want(n.section, n.key));
                }
            }
            if (then && !lookup.Empty()) lookup.Read(then->Bytes());
            std::size_t place = 0;
            for (const ToCompare* c : group) {
                for (const std::uint32_t e : *c->entries) {
                    const std::size_t at = places[place++];
                    if (at == kSame) continue;
                    const Names n = NamesOf(files_[c->file], e);
                    const std::optional<std::string_view> now =
                        ref.doc->FindValue(n.section, n.key);
                    if (!now) continue;  // the reference has no such entry now: nothing to follow
                    const std::optional<std::string_view> value =
                        then ? lookup.Value(at) : std::nullopt;
                    if (value && SameValue(*then, *value, ref,
                                           ident ? CollapseIdent(*now) : std::string(*now))) {
                        continue;
                    }
                    FolderHistory::ReferenceThen found;
                    if (value) found.value = DecodeText(CodecOf(*then, ref), *value).toStdString();
                    out_.referenceThen_.push_back(std::move(found));
                    out_.then_[c->file][e] = static_cast<std::uint32_t>(out_.referenceThen_.size());
                    stale_.emplace_back(c->file, e);
                }
            }
        }
    }

    // CompareWithReferenceThen's for a version of the reference its walk noted against now.
    // An entry whose names (as they match) are none of the noted entries' has the same
    // reference value then as now: most are passed over by a hash of their names.
    template <typename Group>
    void CompareWithNoted(const Group& group, const ReferenceSinceNow& since) {
        const ScannedFile& ref = files_[reference_];
        const auto hashOf = [](std::uint64_t section, std::string_view key) {
            return section * 0x9E3779B97F4A7C15ULL ^ HashFolded(key);
        };
        std::unordered_set<std::uint64_t> noted;
        for (const std::uint32_t r : since.entries) {
            const Names n = NamesOf(ref, r);
            noted.insert(hashOf(HashFolded(n.section), n.key));
        }
        for (const auto* c : group) {
            const ScannedFile& f = files_[c->file];
            std::vector<std::uint64_t>& sections = sectionHashes_[c->file];
            if (sections.empty()) {
                for (const SectionInfo& s : f.sections) sections.push_back(HashFolded(s.name));
            }
            for (const std::uint32_t e : *c->entries) {
                if (noted.count(hashOf(sections[f.entries[e].section], f.entries[e].key)) == 0)
                    continue;
                const Names n = NamesOf(files_[c->file], e);
                const std::optional<std::string_view> now = ref.doc->FindValue(n.section, n.key);
                if (!now) continue;
                const auto it = std::lower_bound(
                    since.entries.begin(), since.entries.end(), now->data(),
                    [&ref](std::uint32_t r, const char* v) {
                        return std::less<const char*>()(ref.entries[r].value.data(), v);
                    });
                if (it == since.entries.end() || ref.entries[*it].value.data() != now->data())
                    continue;  // the same value then
                const auto i = static_cast<std::size_t>(it - since.entries.begin());
                if (!since.differs[i]) continue;
                out_.referenceThen_.push_back({since.then[i]});
                out_.then_[c->file][e] = static_cast<std::uint32_t>(out_.referenceThen_.size());
                stale_.emplace_back(c->file, e);
            }
        }
    }

    // The reference's blob in the commit of `settled`: where the reference's walk had it
    // there, else beside the translation under its name now, else at its path now.
    std::optional<git_oid> ReferenceIn(RepositoryReader& reader, const WalkResult& reference,
                                       const SettledEntries& settled) {
        if (const auto it = reference.blobs.find(settled.commit); it != reference.blobs.end()) {
            return it->second;
        }
        GitRepository& repo = reader.Repo();
        const TreePtr tree = repo.Tree(reader.Facts(settled.commit).tree);
        const std::string& name = files_[reference_].name;
        for (const std::string& path :
             {DirectoryOf(settled.path) + name, repo.FolderPrefix() + name}) {
            if (std::optional<git_oid> blob = repo.BlobAt(tree.get(), path)) return blob;
        }
        return std::nullopt;
    }

    // The reference's path in each of `targets`, followed from HEAD through every parent, newest
    // commit first, under the names git's rename detection gives it where a parent lacks it.
    std::unordered_map<git_oid, std::string, OidHash, OidEqual> ReferencePaths(
        RepositoryReader& reader, const std::vector<git_oid>& targets) {
        GitRepository& repo = reader.Repo();
        std::unordered_map<git_oid, char, OidHash, OidEqual> wanted;
        for (const git_oid& t : targets) wanted.emplace(t, 1);
        std::unordered_map<git_oid, std::string, OidHash, OidEqual> pathAt;
        std::unordered_map<git_oid, std::string, OidHash, OidEqual> found;
        struct Next {
            std::int64_t time;
            git_oid commit;
            bool operator<(const Next& other) const { return time < other.time; }
        };
        std::priority_queue<Next> queue;
        const git_oid head = *repo.Head();
        {
            const TreePtr tree = repo.Tree(reader.Facts(head).tree);
            std::string path = repo.FolderPrefix() + files_[reference_].name;
            if (!repo.BlobAt(tree.get(), path)) {
                if (std::optional<std::string> old = repo.RenamedInWorkTree(tree.get(), path)) {
                    path = std::move(*old);
                }
            }
            pathAt.emplace(head, std::move(path));
            queue.push({reader.Facts(head).time, head});
        }
        std::unordered_map<git_oid, char, OidHash, OidEqual> done;
        while (!queue.empty() && found.size() < wanted.size()) {
            const git_oid commit = queue.top().commit;
            queue.pop();
            if (!done.emplace(commit, 1).second) continue;
            const std::string path = pathAt[commit];
            if (wanted.count(commit) != 0) found.emplace(commit, path);
            const CommitFacts facts = reader.Facts(commit);  // a copy: Facts() may add
            if (facts.parents.empty()) continue;
            const TreePtr tree = repo.Tree(facts.tree);
            for (const git_oid& parent : facts.parents) {
                if (pathAt.count(parent) != 0) continue;
                const TreePtr parentTree = repo.Tree(reader.Facts(parent).tree);
                std::string parentPath = path;
                if (!repo.BlobAt(parentTree.get(), path)) {
                    if (std::optional<std::string> old =
                            repo.RenamedFrom(parentTree.get(), tree.get(), path)) {
                        parentPath = std::move(*old);
                    }
                }
                pathAt.emplace(parent, std::move(parentPath));
                queue.push({reader.Facts(parent).time, parent});
            }
        }
        return found;
    }

    // The short ids of the commits a finding may name: both last changes of every translated
    // entry whose reference text changed since.
    void AbbreviateFindingCommits(GitRepository& repo) {
        if (stale_.empty()) return;
        const ScannedFile& ref = files_[reference_];
        // The reference's entry of a value the look-up returned: the scan lists entries in
        // the order of their lines, so of their values' bytes, and a search finds it without
        // an index of a million entries.
        const auto byPlace = [](const EntryInfo& a, const EntryInfo& b) {
            return std::less<const char*>()(a.value.data(), b.value.data());
        };
        const bool inOrder = std::is_sorted(ref.entries.begin(), ref.entries.end(), byPlace);
        std::unordered_map<const char*, std::uint32_t> referenceEntry;
        if (!inOrder) {
            for (std::size_t e = 0; e < ref.entries.size(); ++e)
                referenceEntry.emplace(ref.entries[e].value.data(), static_cast<std::uint32_t>(e));
        }
        const auto entryOf = [&](const char* value) -> std::optional<std::uint32_t> {
            if (!inOrder) {
                const auto it = referenceEntry.find(value);
                if (it == referenceEntry.end()) return std::nullopt;
                return it->second;
            }
            const auto it = std::lower_bound(ref.entries.begin(), ref.entries.end(), value,
                                             [](const EntryInfo& e, const char* v) {
                                                 return std::less<const char*>()(e.value.data(), v);
                                             });
            if (it == ref.entries.end() || it->value.data() != value) return std::nullopt;
            return static_cast<std::uint32_t>(it - ref.entries.begin());
        };
        std::vector<char> wanted(out_.changes_.size(), 0);
        for (const auto& [f, e] : stale_) {
            wanted[out_.change_[f][e]] = 1;
            const Names n = NamesOf(files_[f], e);
            const std::optional<std::string_view> v = ref.doc->FindValue(n.section, n.key);
            if (!v) continue;
            if (const std::optional<std::uint32_t> r = entryOf(v->data()))
                wanted[out_.change_[reference_][*r]] = 1;
        }
        for (std::size_t c = 2; c < out_.changes_.size(); ++c) {
            if (wanted[c]) out_.changes_[c].shortId = repo.ShortId(commits_[c - 2]);
        }
    }

    const std::string& folder_;
    const std::vector<ScannedFile>& files_;
    std::size_t reference_;
    FolderHistory& out_;
    std::unordered_map<git_oid, std::uint32_t, OidHash, OidEqual> changeOf_;
    std::vector<git_oid> commits_;                              // of changes_[2...]
    std::vector<std::pair<std::size_t, std::uint32_t>> stale_;  // (file, entry)
    std::unordered_map<std::size_t, std::vector<std::uint64_t>> sectionHashes_;  // by file
};

std::unique_ptr<FolderHistory> FolderHistory::Read(const std::string& folder,
                                                   const std::vector<ScannedFile>& files,
                                                   std::size_t reference, unsigned threads,
                                                   NoHistory& why, const std::stop_token& stop) {
    try {
        std::unique_ptr<GitRepository> repo = GitRepository::Open(folder);
        if (!repo) {
            why.reason = NoHistory::Reason::NoWorkTree;
            return nullptr;
        }
        std::unique_ptr<FolderHistory> history(new FolderHistory);
        HistoryWalk walk(folder, files, reference, *history);
        if (!walk.Run(std::move(repo), threads, why, stop)) return nullptr;
        return history;
    } catch (const GitError& e) {
        why.reason = NoHistory::Reason::ReadError;
        why.detail = e.what();
        return nullptr;
    } catch (const std::bad_alloc&) {
        why.reason = NoHistory::Reason::ReadError;
        why.detail = "an earlier version is too large to read";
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

}  // namespace review
