// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "GitRepository.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cstdlib>
#include <string_view>

#include "LooseObjects.h"
#include "langfile/SuppliedFile.h"

namespace review {

using langfile::ReadSuppliedFile;
using langfile::SuppliedFile;

namespace {

[[noreturn]] void Fail() {
    const git_error* error = git_error_last();
    throw GitError(error != nullptr && error->message != nullptr ? error->message
                                                                 : "unknown libgit2 error");
}

void Check(int result) {
    if (result < 0) Fail();
}

struct DiffFree {
    void operator()(git_diff* diff) const { git_diff_free(diff); }
};
using DiffPtr = std::unique_ptr<git_diff, DiffFree>;

// The folder's real path: symbolic links resolved, no "." or "..", no trailing slash.
std::optional<std::string> RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.empty() ? "." : path.c_str(), resolved) == nullptr) return std::nullopt;
    std::string out = resolved;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Where the repository's loose objects are: its own folder of objects and its alternates, as
// git finds them (GIT_OBJECT_DIRECTORY, GIT_ALTERNATE_OBJECT_DIRECTORIES, info/alternates).
std::vector<std::string> ObjectDirs(git_repository* repo) {
    std::vector<std::string> dirs;
    const char* own = ::getenv("GIT_OBJECT_DIRECTORY");
    dirs.emplace_back(own != nullptr && *own != '\0'
                          ? std::string(own)
                          : std::string(git_repository_commondir(repo)) + "objects");
    if (const char* more = ::getenv("GIT_ALTERNATE_OBJECT_DIRECTORIES")) {
        std::string list = more;
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t colon = list.find(':', start);
            if (colon == std::string::npos) colon = list.size();
            if (colon > start) dirs.push_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
    // Read as files a repository supplies: bounded and never blocking. libgit2 reads them
    // after this with a blocking open (and the alternates' own, five deep), so a FIFO in any
    // of them must be refused first.
    std::vector<std::string> level{dirs[0]};
    for (int depth = 0; depth < 6 && !level.empty(); ++depth) {
        std::vector<std::string> next;
        for (const std::string& dir : level) {
            const std::string list = dir + "/info/alternates";
            const SuppliedFile read = ReadSuppliedFile(list, langfile::kRepositoryListLimit);
            if (read.outcome != SuppliedFile::Outcome::Read &&
                read.outcome != SuppliedFile::Outcome::Missing) {
                throw GitError(list + " " + read.Reason(langfile::kRepositoryListLimit));
            }
            std::string_view rest = read.bytes;
            while (!rest.empty() && next.size() < 64) {
                const std::size_t end = rest.find('\n');
                const std::string_view line = rest.substr(0, end);
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
                if (line.empty() || line[0] == '#') continue;
                next.push_back(line[0] == '/' ? std::string(line) : dir + "/" + std::string(line));
            }
        }
        // The loose objects are looked up in the first alternates, as before.
        if (depth == 0) dirs.insert(dirs.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return dirs;
}

// Whether the current user owns `path`, as git asks it: root started through sudo counts as
// the user that ran sudo.
bool OwnedByCurrentUser(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there to refuse
    uid_t user = ::geteuid();
    if (user == 0) {
        if (const char* sudo = ::getenv("SUDO_UID"); sudo != nullptr && *sudo != '\0') {
            char* end = nullptr;
            const unsigned long id = std::strtoul(sudo, &end, 10);
            if (*end == '\0') user = static_cast<uid_t>(id);
        }
    }
    return st.st_uid == user;
}

// Whether safe.directory, in the system's, the user's and the XDG configuration (never the
// repository's own), names `path` as git 2.39 reads it: "*" for all, an exact path (a
// trailing slash matches nothing, "~/" is the home folder), and an empty value clears what
// came before.
bool SafeDirectory(const std::string& path) {
    bool safe = false;
    git_config* all = nullptr;
    if (git_config_open_default(&all) < 0) return false;
    for (const git_config_level_t level :
         {GIT_CONFIG_LEVEL_SYSTEM, GIT_CONFIG_LEVEL_XDG, GIT_CONFIG_LEVEL_GLOBAL}) {
        git_config* one = nullptr;
        if (git_config_open_level(&one, all, level) < 0) continue;
        struct Found {
            const std::string& path;
            bool& safe;
        } found{path, safe};
        git_config_get_multivar_foreach(
            one, "safe.directory", nullptr,
            [](const git_config_entry* entry, void* payload) {
                auto& f = *static_cast<Found*>(payload);
                std::string value = entry->value != nullptr ? entry->value : "";
                if (value.rfind("~/", 0) == 0) {
                    if (const char* home = ::getenv("HOME")) value = home + value.substr(1);
                }
                if (value.empty()) {
                    f.safe = false;
                } else if (value == "*" || value == f.path) {
                    f.safe = true;
                }
                return 0;
            },
            &found);
        git_config_free(one);
    }
    git_config_free(all);
    return safe;
}

// Throws, saying so, when git would refuse the repository for its owner: git reads only
// repositories of the current user, or those that safe.directory names.
void RefuseForeignOwner(git_repository* repo) {
    const char* workdir = git_repository_workdir(repo);
    std::string top = workdir != nullptr ? workdir : git_repository_path(repo);
    std::string gitdir = git_repository_path(repo);
    while (top.size() > 1 && top.back() == '/') top.pop_back();
    while (gitdir.size() > 1 && gitdir.back() == '/') gitdir.pop_back();
    if (OwnedByCurrentUser(top) && OwnedByCurrentUser(top + "/.git") &&
        OwnedByCurrentUser(gitdir)) {
        return;
    }
    if (SafeDirectory(top)) return;
    throw GitError("the repository " + top +
                   " belongs to another user, and git reads it only where safe.directory "
                   "names it (git config --global --add safe.directory " +
                   top + ")");
}

}  // namespace

std::unique_ptr<GitRepository> GitRepository::Open(const std::string& folder) {
    // libgit2 stays initialised once opened: a last shutdown would drop the key of its
    // per-thread error state, and the state of each thread that saw an error would leak.
    [[maybe_unused]] static const int kKeptOpen = git_libgit2_init();
    git_libgit2_init();  // counted: the destructor (or the early exits below) undo it
    // libgit2 hashes every object it reads again to check its id; git itself does not, and
    // zlib's own check still finds a damaged pack. Over the versions of a history that
    // hashing is most of the time.
    git_libgit2_opts(GIT_OPT_ENABLE_STRICT_HASH_VERIFICATION, 0);
    // libgit2 1.5 reads safe.directory otherwise than git ("*" refused, a trailing slash
    // taken) and passes over a refused repository as if there were none: the test of owners
    // is made here, as git 2.39 makes it (RefuseForeignOwner).
    git_libgit2_opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
    // libgit2 keeps parsed trees of up to 4 KB only; a folder of thousands of files is one
    // large tree, which every file's walk looks into at every commit. Kept, it is read once
    // per commit and thread, so the walks grow with files plus commits, not files times
    // commits.
    git_libgit2_opts(GIT_OPT_SET_CACHE_OBJECT_LIMIT, GIT_OBJECT_TREE,
                     static_cast<std::size_t>(64) << 20);
    std::unique_ptr<GitRepository> repo(new GitRepository);
    const std::optional<std::string> real = RealPath(folder);
    if (!real) {
        return nullptr;
    }
    // GIT_DIR names the repository, found from no folder; its work tree is GIT_WORK_TREE,
    // else its core.worktree, else the current folder, as git has it. libgit2 1.5 refuses
    // GIT_WORK_TREE, so both are read here.
    const char* gitDir = ::getenv("GIT_DIR");
    const char* workTree = ::getenv("GIT_WORK_TREE");
    const bool named = gitDir != nullptr && *gitDir != '\0';
    const bool givenTree = workTree != nullptr && *workTree != '\0';
    const int opened =
        named
            ? git_repository_open_ext(&repo->repo_, gitDir, GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr)
            : git_repository_open_ext(
                  &repo->repo_, real->c_str(),
                  givenTree ? GIT_REPOSITORY_OPEN_CROSS_FS : GIT_REPOSITORY_OPEN_FROM_ENV,
                  givenTree ? ::getenv("GIT_CEILING_DIRECTORIES") : nullptr);
    if (opened == GIT_ENOTFOUND) return nullptr;
    Check(opened);
    if (givenTree || (named && git_repository_is_bare(repo->repo_) == 0)) {
        git_config* config = nullptr;
        int hasWorkTree = GIT_ENOTFOUND;
        if (!givenTree && git_repository_config_snapshot(&config, repo->repo_) == 0) {
            git_buf value = GIT_BUF_INIT;
            hasWorkTree = git_config_get_path(&value, config, "core.worktree");
            git_buf_dispose(&value);
            git_config_free(config);
        }
        if (givenTree || hasWorkTree != 0) {
            const std::optional<std::string> tree = RealPath(givenTree ? workTree : ".");
            if (!tree) return nullptr;
            // libgit2 1.5 leaks a little when the work tree is the one it has already.
            const char* had = git_repository_workdir(repo->repo_);
            if (had == nullptr || RealPath(had) != tree) {
                Check(git_repository_set_workdir(repo->repo_, tree->c_str(), 0));
            }
        }
    }
    if (git_repository_is_bare(repo->repo_)) return nullptr;
    RefuseForeignOwner(repo->repo_);
    const std::optional<std::string> top = RealPath(git_repository_workdir(repo->repo_));
    if (!top) {
        return nullptr;
    }
    const std::string under = *top == "/" ? *top : *top + "/";
    if (*real == *top) {
        repo->prefix_.clear();
    } else if (real->rfind(under, 0) == 0) {
        repo->prefix_ = real->substr(under.size()) + "/";
    } else {
        return nullptr;  // GIT_DIR named a repository whose work tree is elsewhere
    }
    if (repo->prefix_ == ".git/" || repo->prefix_.rfind(".git/", 0) == 0) {
        return nullptr;
    }

    // A shallow clone lists the commits whose parents it does not have; libgit2 does not
    // read that list, so the history stops there by our own reading of it.
    const std::string shallow = std::string(git_repository_commondir(repo->repo_)) + "shallow";
    const SuppliedFile read = ReadSuppliedFile(shallow, langfile::kRepositoryListLimit);
    if (read.outcome != SuppliedFile::Outcome::Read &&
        read.outcome != SuppliedFile::Outcome::Missing) {
        throw GitError(shallow + " " + read.Reason(langfile::kRepositoryListLimit));
    }
    std::string_view rest = read.bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        git_oid id;
        if (line.size() >= GIT_OID_HEXSZ &&
            git_oid_fromstrn(&id, line.data(), GIT_OID_HEXSZ) == 0) {
            repo->shallow_.emplace(id, 1);
        }
    }
    const std::vector<std::string> objectDirs = ObjectDirs(repo->repo_);
    Check(git_repository_odb(&repo->odb_, repo->repo_));
    repo->objectDirs_ = objectDirs;
    Check(GuardLooseObjects(repo->odb_, repo->objectDirs_));
    return repo;
}

GitRepository::~GitRepository() {
    git_odb_free(odb_);
    git_repository_free(repo_);
    git_libgit2_shutdown();
}

std::optional<git_oid> GitRepository::Head() {
    git_oid id;
    const int found = git_reference_name_to_id(&id, repo_, "HEAD");
    if (found == GIT_ENOTFOUND) return std::nullopt;  // no commit yet
    Check(found);
    return id;
}

CommitFacts GitRepository::Commit(const git_oid& id) {
    git_commit* commit = nullptr;
    Check(git_commit_lookup(&commit, repo_, &id));
    CommitFacts facts;
    facts.time = git_commit_time(commit);
    facts.offset = git_commit_time_offset(commit);
    facts.tree = *git_commit_tree_id(commit);
    if (shallow_.count(id) != 0) {
        facts.boundary = true;
    } else {
        const unsigned count = git_commit_parentcount(commit);
        for (unsigned i = 0; i < count; ++i) {
            const git_oid* parent = git_commit_parent_id(commit, i);
            if (git_odb_exists(odb_, parent) == 0) {
                // A parent that is not there (a clone cut off without its list of cuts):
                // nothing older is known.
                facts.boundary = true;
                facts.parents.clear();
                break;
            }
            facts.parents.push_back(*parent);
        }
    }
    git_commit_free(commit);
    return facts;
}

TreePtr GitRepository::Tree(const git_oid& id) {
    git_tree* tree = nullptr;
    Check(git_tree_lookup(&tree, repo_, &id));
    return TreePtr(tree);
}

std::optional<git_oid> GitRepository::BlobAt(const git_tree* tree, const std::string& path) {
    git_tree_entry* entry = nullptr;
    const int found = git_tree_entry_bypath(&entry, tree, path.c_str());
    if (found == GIT_ENOTFOUND) return std::nullopt;
    Check(found);
    std::optional<git_oid> blob;
    const git_filemode_t mode = git_tree_entry_filemode(entry);
    if (mode == GIT_FILEMODE_BLOB || mode == GIT_FILEMODE_BLOB_EXECUTABLE) {
        blob = *git_tree_entry_id(entry);
    }
    git_tree_entry_free(entry);
    return blob;
}

GitRepository::PathMap GitRepository::Renames(git_diff* diff) {
    git_diff_find_options find;
    Check(git_diff_find_options_init(&find, GIT_DIFF_FIND_OPTIONS_VERSION));
    find.flags = GIT_DIFF_FIND_RENAMES | GIT_DIFF_FIND_FOR_UNTRACKED;
    Check(git_diff_find_similar(diff, &find));
    PathMap renames;
    const std::size_t count = git_diff_num_deltas(diff);
    for (std::size_t i = 0; i < count; ++i) {
        const git_diff_delta* delta = git_diff_get_delta(diff, i);
        if (delta->status == GIT_DELTA_RENAMED) {
            renames.emplace(delta->new_file.path, delta->old_file.path);
        }
    }
    return renames;
}

std::optional<std::string> GitRepository::RenamedFrom(const git_tree* oldTree,
                                                      const git_tree* newTree,
                                                      const std::string& path) {
    const git_oid* oldId = git_tree_id(oldTree);
    const git_oid* newId = git_tree_id(newTree);
    if (!haveRenames_ || !git_oid_equal(oldId, &renamesOld_) ||
        !git_oid_equal(newId, &renamesNew_)) {
        git_diff_options options;
        Check(git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION));
        git_diff* raw = nullptr;
        Check(git_diff_tree_to_tree(&raw, repo_, const_cast<git_tree*>(oldTree),
                                    const_cast<git_tree*>(newTree), &options));
        const DiffPtr diff(raw);
        renames_ = Renames(diff.get());
        renamesOld_ = *oldId;
        renamesNew_ = *newId;
        haveRenames_ = true;
    }
    const auto it = renames_.find(path);
    if (it == renames_.end()) return std::nullopt;
    return it->second;
}

std::optional<git_oid> GitRepository::WorkTreeBlob(const std::string& path) {
    git_oid id;
    const std::string full = std::string(git_repository_workdir(repo_)) + path;
    if (git_repository_hashfile(&id, repo_, full.c_str(), GIT_OBJECT_BLOB, path.c_str()) < 0) {
        return std::nullopt;
    }
    return id;
}

bool GitRepository::Unfiltered(const std::string& path) {
    git_filter_list* filters = nullptr;
    if (git_filter_list_load(&filters, repo_, nullptr, path.c_str(), GIT_FILTER_TO_ODB,
                             GIT_FILTER_DEFAULT) < 0) {
        return false;
    }
    if (filters != nullptr) {
        git_filter_list_free(filters);
        return false;
    }
    return true;
}

// Qt's SHA-1 gives the same ids as libgit2's, which checks every block for a collision
// attack and takes half as long again on a large file.
git_oid GitRepository::BlobId(std::string_view bytes) {
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    std::string header = "blob " + std::to_string(bytes.size());
    header.push_back('\0');
    sha1.addData(QByteArrayView(header.data(), static_cast<qsizetype>(header.size())));
    sha1.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const QByteArray digest = sha1.result();
    git_oid id;
    git_oid_fromraw(&id, reinterpret_cast<const unsigned char*>(digest.constData()));
    return id;
}

std::optional<std::string> GitRepository::RenamedInWorkTree(const git_tree* head,
                                                            const std::string& path) {
    if (!workTreeRenames_) {
        git_diff_options options;
        Check(git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION));
        options.flags = GIT_DIFF_INCLUDE_UNTRACKED | GIT_DIFF_RECURSE_UNTRACKED_DIRS;
        std::string folder = prefix_;
        if (!folder.empty()) folder.pop_back();
        char* path = folder.data();
        if (!folder.empty()) {
            options.pathspec.strings = &path;
            options.pathspec.count = 1;
        }
        git_diff* raw = nullptr;
        Check(git_diff_tree_to_workdir_with_index(&raw, repo_, const_cast<git_tree*>(head),
                                                  &options));
        const DiffPtr diff(raw);
        workTreeRenames_ = Renames(diff.get());
    }
    const auto it = workTreeRenames_->find(path);
    if (it == workTreeRenames_->end()) return std::nullopt;
    return it->second;
}

bool GitRepository::HasIdent(const std::string& path) {
    const char* value = nullptr;
    if (git_attr_get(&value, repo_, 0, path.c_str(), "ident") < 0) return false;
    return git_attr_value(value) == GIT_ATTR_VALUE_TRUE;
}

BlobPtr GitRepository::Blob(const git_oid& id) {
    git_blob* blob = nullptr;
    Check(git_blob_lookup(&blob, repo_, &id));
    return BlobPtr(blob);
}

std::string GitRepository::ShortId(const git_oid& commit) {
    git_object* object = nullptr;
    Check(git_object_lookup(&object, repo_, &commit, GIT_OBJECT_COMMIT));
    git_buf buf = GIT_BUF_INIT;
    const int made = git_object_short_id(&buf, object);
    git_object_free(object);
    Check(made);
    std::string id(buf.ptr, buf.size);
    git_buf_dispose(&buf);
    return id;
}

std::optional<std::string> GitRepository::Attribute(const std::string& path, const char* name) {
    const char* value = nullptr;
    if (git_attr_get(&value, repo_, GIT_ATTR_CHECK_FILE_THEN_INDEX, path.c_str(), name) != 0)
        return std::nullopt;
    if (git_attr_value(value) != GIT_ATTR_VALUE_STRING) return std::nullopt;
    return std::string(value);
}

}  // namespace review
