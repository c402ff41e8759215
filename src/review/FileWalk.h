// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The walk of one file's entries back through the history of the folder's repository: the
// commit in which each entry's value last changed. Internal to the history; History.cpp tells
// how the walk goes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GitRepository.h"
#include "History.h"
#include "ScannedFile.h"
#include "Versions.h"

namespace review {

// A thread's reading of the repository: a repository of its own (libgit2's objects are for
// one thread at a time), the versions it read last and the commits it has read.
class RepositoryReader {
public:
    explicit RepositoryReader(std::unique_ptr<GitRepository> repo);
    GitRepository& Repo() { return *repo_; }
    Version Get(const git_oid& blob) { return versions_.Get(blob); }
    void Seed(const git_oid& blob, Version version) { versions_.Seed(blob, std::move(version)); }
    // The order to read versions in (PackedBlobs::Place); nothing for one not in a pack.
    std::optional<std::pair<std::size_t, std::uint64_t>> PlaceOf(const git_oid& blob) {
        return versions_.Place(blob);
    }
    void LetLargeVersionsGo() { versions_.WalkDone(); }
    const CommitFacts& Facts(const git_oid& commit);
    // A walk ends early, its result unused, once `stop` is set: another walk failed.
    void StopWhen(const std::atomic<bool>& stop) { stop_ = &stop; }
    bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* stop_ = nullptr;
    std::unique_ptr<GitRepository> repo_;
    VersionCache versions_;
    std::unordered_map<git_oid, CommitFacts, OidHash, OidEqual> facts_;
};

// Entries of a translation whose value last changed in one commit, to compare with the
// reference as it was there once every file is walked.
struct SettledEntries {
    git_oid commit{};
    std::int64_t time = 0;
    std::string path;  // the translation's path in that commit
    std::vector<std::uint32_t> entries;
};

// For a version of the reference, the entries whose value there may differ from their value now
// (their names are on lines that the diffs from the version now back to it left unpaired; every
// other entry has the same bytes there as now), and what each had there: the reference's side of
// the stale check, worked out while the version is read anyway by the reference's own walk.
struct ReferenceSinceNow {
    std::vector<std::uint32_t> entries;            // of the reference, ascending
    std::vector<char> differs;                     // per entry: its value then is not its value now
    std::vector<std::optional<std::string>> then;  // per entry that differs: its text then
};

// What one file's walk found.
struct WalkResult {
    static constexpr std::uint32_t kUnknown = 0;
    static constexpr std::uint32_t kUncommitted = 1;
    // Per entry: kUnknown, kUncommitted, or 2 + its commit's place in `commits`.
    std::vector<std::uint32_t> change;
    std::vector<std::pair<git_oid, ValueChange>> commits;
    std::vector<SettledEntries> settled;
    // The file's blob in each commit the walk went through.
    std::unordered_map<git_oid, git_oid, OidHash, OidEqual> blobs;
    bool committed = true;  // false: the file is in no commit
    // The reference's walk only: by blob, for versions it diffed on a path from now.
    std::unordered_map<git_oid, ReferenceSinceNow, OidHash, OidEqual> sinceNow;
};

// Walks `file` of the folder from the work tree and HEAD back, until every entry's last change
// is found; the `reference`'s walk also fills `sinceNow`.
WalkResult WalkFile(RepositoryReader& reader, const git_oid& head, const ScannedFile& file,
                    bool reference = false);

}  // namespace review
