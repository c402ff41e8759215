// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Small git repositories built by a test with libgit2: files written into the work tree, then
// committed at a given time, with given parents.

#include <git2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// The time of a test's commit on day n: day 0 is 2025-11-20 09:00 UTC, 10:00 in the
// commits' zone.
inline std::int64_t Day(int n) { return 1763629200 + std::int64_t(n) * 86400; }

class TestRepository {
public:
    // A new repository whose work tree is `workdir` (made if missing).
    explicit TestRepository(const std::string& workdir) : workdir_(workdir) {
        git_libgit2_init();
        Check(git_repository_init(&repo_, workdir.c_str(), 0));
    }
    ~TestRepository() {
        git_repository_free(repo_);
        git_libgit2_shutdown();
    }
    TestRepository(const TestRepository&) = delete;
    TestRepository& operator=(const TestRepository&) = delete;

    // Work tree files, by their path in the work tree.
    void Write(const std::string& path, const std::string& bytes) const {
        const std::filesystem::path full = std::filesystem::path(workdir_) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    void Remove(const std::string& path) const {
        std::filesystem::remove(std::filesystem::path(workdir_) / path);
    }
    void Move(const std::string& from, const std::string& to) const {
        const std::filesystem::path target = std::filesystem::path(workdir_) / to;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::rename(std::filesystem::path(workdir_) / from, target);
    }

    // The index made like the work tree, as `git add -A` does. Every file is read again: a
    // test rewrites files faster than their times and sizes tell apart.
    void Stage() const {
        git_index* index = nullptr;
        Check(git_repository_index(&index, repo_));
        char all[] = "*";
        char* paths[] = {all};
        const git_strarray everything{paths, 1};
        Check(git_index_update_all(index, &everything, nullptr, nullptr));  // removes the deleted
        const std::filesystem::path top(workdir_);
        for (auto it = std::filesystem::recursive_directory_iterator(top);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            if (it->path().filename() == ".git") {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) {
                Check(git_index_add_bypath(index,
                                           std::filesystem::relative(it->path(), top).c_str()));
            }
        }
        Check(git_index_write(index));
        git_index_free(index);
    }

    // Stages the work tree and commits it at `time` (seconds since the epoch, in a time zone
    // `offset` minutes east of UTC). With no parents given, the parent is HEAD's commit (none
    // for the first) and the branch moves on; with parents given, HEAD moves only when the
    // first of them is HEAD's commit (a merge); otherwise the commit is on a side branch.
    git_oid Commit(const std::string& message, std::int64_t time,
                   const std::vector<git_oid>* parents = nullptr, int offset = 60) {
        Stage();
        git_index* index = nullptr;
        Check(git_repository_index(&index, repo_));
        git_oid treeId;
        Check(git_index_write_tree(&treeId, index));
        git_index_free(index);
        git_tree* tree = nullptr;
        Check(git_tree_lookup(&tree, repo_, &treeId));
        git_signature* who = nullptr;
        Check(git_signature_new(&who, "Tester", "tester@example.org", time, offset));

        std::vector<git_oid> ids;
        bool moveHead = true;
        git_oid head;
        const bool haveHead = git_reference_name_to_id(&head, repo_, "HEAD") == 0;
        if (parents == nullptr) {
            if (haveHead) ids.push_back(head);
        } else {
            ids = *parents;
            moveHead = haveHead && !ids.empty() && git_oid_equal(&ids[0], &head);
        }
        std::vector<git_commit*> commits;
        for (const git_oid& id : ids) {
            git_commit* c = nullptr;
            Check(git_commit_lookup(&c, repo_, &id));
            commits.push_back(c);
        }
        std::vector<const git_commit*> parentPointers(commits.begin(), commits.end());
        git_oid id;
        Check(git_commit_create(&id, repo_, moveHead ? "HEAD" : nullptr, who, who, nullptr,
                                message.c_str(), tree, parentPointers.size(),
                                parentPointers.data()));
        for (git_commit* c : commits) git_commit_free(c);
        git_signature_free(who);
        git_tree_free(tree);
        return id;
    }

    // Makes the repository a shallow clone cut off at `boundary`: git's list of cuts names it,
    // and the commits before it (`older`) are gone.
    void CutOffAt(const git_oid& boundary, const std::vector<git_oid>& older) const {
        const std::string gitdir = git_repository_path(repo_);
        std::ofstream(gitdir + "shallow") << Hex(boundary) << "\n";
        for (const git_oid& id : older) {
            const std::string hex = Hex(id);
            std::filesystem::remove(gitdir + "objects/" + hex.substr(0, 2) + "/" + hex.substr(2));
        }
    }

    const std::string& Workdir() const { return workdir_; }
    git_repository* Get() const { return repo_; }

    static std::string Hex(const git_oid& id) {
        char text[GIT_OID_HEXSZ + 1];
        git_oid_tostr(text, sizeof text, &id);
        return text;
    }
    static std::string Short(const git_oid& id) { return Hex(id).substr(0, 7); }

private:
    static void Check(int result) {
        if (result < 0) {
            const git_error* e = git_error_last();
            throw std::runtime_error(e != nullptr ? e->message : "libgit2 error");
        }
    }

    std::string workdir_;
    git_repository* repo_ = nullptr;
};
