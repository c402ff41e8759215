// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The git repository that holds a folder, read through libgit2: the few reads the history of
// the folder's files needs. Internal to the history (History.cpp); not for several threads
// at once.

#include <git2.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace review {

// A failed read of the repository, with libgit2's own message.
class GitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OidHash {
    std::size_t operator()(const git_oid& id) const {
        std::size_t h;  // the id is a hash already
        std::memcpy(&h, id.id, sizeof h);
        return h;
    }
};
struct OidEqual {
    bool operator()(const git_oid& a, const git_oid& b) const { return git_oid_equal(&a, &b); }
};

struct TreeFree {
    void operator()(git_tree* tree) const { git_tree_free(tree); }
};
using TreePtr = std::unique_ptr<git_tree, TreeFree>;

struct CommitFacts {
    std::int64_t time = 0;  // the committer's, seconds since the epoch
    int offset = 0;         // the committer's time zone, minutes east of UTC
    git_oid tree{};
    // Empty for a first commit and where the history is cut off.
    std::vector<git_oid> parents;
    // The history is cut off here: the edge of a shallow clone, or parents that are missing.
    bool boundary = false;
};

struct BlobPtrFree {
    void operator()(git_blob* blob) const { git_blob_free(blob); }
};
using BlobPtr = std::unique_ptr<git_blob, BlobPtrFree>;

class GitRepository {
public:
    // The repository of the work tree that holds `folder`, found as git finds it (from the
    // folder upwards; GIT_DIR, GIT_CEILING_DIRECTORIES and the other variables of git are
    // respected). Null when the folder is in no work tree (a bare repository has none). Throws
    // GitError when a repository is there but cannot be opened.
    static std::unique_ptr<GitRepository> Open(const std::string& folder);
    ~GitRepository();
    GitRepository(const GitRepository&) = delete;
    GitRepository& operator=(const GitRepository&) = delete;

    // The folders the repository's objects are in: its own, then its alternates.
    const std::vector<std::string>& ObjectDirectories() const { return objectDirs_; }

    // Where the folder is in the repository: "" at its top, else "lang/" (with the slash).
    const std::string& FolderPrefix() const { return prefix_; }

    // HEAD's commit; nothing when HEAD has no commit yet.
    std::optional<git_oid> Head();
    CommitFacts Commit(const git_oid& id);
    TreePtr Tree(const git_oid& id);
    // The blob of the regular file at `path` in `tree`; nothing for no file, a folder, a
    // symbolic link or a submodule.
    std::optional<git_oid> BlobAt(const git_tree* tree, const std::string& path);
    // The path that the file at `path` of `newTree` had in `oldTree`, when git's rename
    // detection (as `git log --follow` uses it, 50% alike) pairs it with a file that
    // `newTree` lacks; nothing for a new file. The pairs of the last two trees are kept.
    std::optional<std::string> RenamedFrom(const git_tree* oldTree, const git_tree* newTree,
                                           const std::string& path);

    // The id the file at `path` of the work tree would have as a blob, its line ends made as
    // git would store them; nothing when there is no such file.
    std::optional<git_oid> WorkTreeBlob(const std::string& path);
    // Whether git stores the file at `path` (in the repository) as its bytes stand: no filter
    // of .gitattributes or the configuration applies.
    bool Unfiltered(const std::string& path);
    // The id of a blob of `bytes` (safe on any thread).
    static git_oid BlobId(std::string_view bytes);
    // The path in HEAD's tree of the file at `path` of the work tree, moved or renamed and
    // not committed yet (staged or not); nothing when it has none. Looks at the folder only.
    std::optional<std::string> RenamedInWorkTree(const git_tree* head, const std::string& path);

    // Whether the file at `path` has git's `ident` attribute: its "$Id$" is expanded in the
    // work tree and collapsed in the blob.
    bool HasIdent(const std::string& path);

    BlobPtr Blob(const git_oid& id);
    // The value git gives the attribute `name` of the file at `path` (from the work tree's
    // .gitattributes files, then the index's, .git/info/attributes and the user's file);
    // nothing when it is not set to a value.
    std::optional<std::string> Attribute(const std::string& path, const char* name);
    // The shortest unique form of a commit's id, at least core.abbrev (7) digits.
    std::string ShortId(const git_oid& commit);

private:
    GitRepository() = default;
    using PathMap = std::unordered_map<std::string, std::string>;
    PathMap Renames(git_diff* diff);

    git_repository* repo_ = nullptr;
    git_odb* odb_ = nullptr;
    std::string prefix_;
    std::vector<std::string> objectDirs_;
    std::unordered_map<git_oid, char, OidHash, OidEqual> shallow_;  // commits cut off
    git_oid renamesOld_{};
    git_oid renamesNew_{};
    bool haveRenames_ = false;
    PathMap renames_;  // new path -> old path, between renamesOld_ and renamesNew_
    std::optional<PathMap> workTreeRenames_;
};

}  // namespace review
