// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Folders and arguments that once gave a wrong answer: each row a folder, the arguments and
// what the run must say.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"

namespace {

struct FaultCase;
void PrintTo(const FaultCase& c, std::ostream* os);
struct FaultCase {
    const char* name;
    // Builds the folder; false when this machine cannot (the row is skipped).
    std::function<bool(const TempFolder& dir)> build;
    std::vector<std::string> args;  // before the folder; "{dir}" stands for it
    int status;
    std::string err;  // all of standard error; "{dir}" stands for the folder
    std::string out;  // a line the report must hold, or ""
};

bool Translated(const TempFolder& dir) {
    dir.write("English.ini", "[S]\nK=Value\n");
    dir.write("German.ini", "[S]\nK=Wert\n");
    return true;
}

const FaultCase kCases[] = {
    {"DanglingReferenceIsMissing",
     [](const TempFolder& dir) {
         dir.write("German.ini", "[S]\nK=Wert\n");
         return ::symlink("Gone.ini", (dir / "English.ini").c_str()) == 0;
     },
     {},
     2,
     "Cannot open file {dir}/English.ini\n",
     ""},
    {"DanglingLanguageFileIsUnreadable",
     [](const TempFolder& dir) {
         dir.write("English.ini", "[S]\nK=Value\n");
         return ::symlink("Gone.ini", (dir / "German.ini").c_str()) == 0;
     },
     {},
     2,
     "Cannot open file {dir}/German.ini\n",
     ""},
    {"TooLargeIsRefusedWithItsSize",
     [](const TempFolder& dir) {
         Translated(dir);
         // Sparse: no disk is used, and no machine has the memory to read it.
         return ::truncate((dir / "German.ini").c_str(), std::int64_t{4} << 40) == 0;
     },
     {},
     2,
     "German.ini: too large to read (4.0 TB)\n",
     ""},
    {"EncodingForNoFileIsAWarning",
     Translated,
     {"--encoding", "Germn.ini=cp1251", "--encoding", "german.INI=cp1252"},
     0,
     "langcheck: warning: --encoding Germn.ini=cp1251 names no language file of the folder\n",
     "German.ini: 1 entry, 1 translated"},
    {"ArgumentErrorsAreEscaped",
     Translated,
     {"--format", "x\x1b[2Jy"},
     2,
     "langcheck: unknown format \"x\\x1b[2Jy\" (use text, json, sarif, github, gitlab or "
     "junit)\nTry 'langcheck --help' for "
     "more information.\n",
     ""},
};

std::string WithFolder(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, dir);
    }
    return text;
}

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, SaysWhatIsWrong) {
    TempFolder dir;
    if (!GetParam().build(dir)) GTEST_SKIP() << "this file system cannot hold the folder";
    std::vector<std::string> args = GetParam().args;
    args.push_back(dir.path());
    const RunResult r = RunCheck(args);
    EXPECT_EQ(r.status, GetParam().status);
    // The outdated check's notice (no git here) is no part of what is tested.
    EXPECT_EQ(r.err, WithFolder(GetParam().err, dir.path()));
    if (!GetParam().out.empty()) {
        EXPECT_NE(r.out.find(GetParam().out), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// Which repositories are read, as git 2.39 decides it: a repository of another user only
// where safe.directory names it ("*", or its exact path), and GIT_DIR with GIT_WORK_TREE.
struct GitCase {
    const char* name;
    bool otherOwner;
    std::vector<std::string> safe;  // safe.directory values; "{dir}" stands for the folder
    bool separateGitDir;            // GIT_DIR and GIT_WORK_TREE name the repository
    bool read;                      // false: refused for its owner
};
void PrintTo(const GitCase& c, std::ostream* os) { *os << c.name; }

const GitCase kGitCases[] = {
    {"OwnRepository", false, {}, false, true},
    {"OtherOwnerIsRefused", true, {}, false, false},
    {"OtherOwnerNamedExactly", true, {"{dir}"}, false, true},
    {"OtherOwnerNamedWithASlashIsRefused", true, {"{dir}/"}, false, false},
    {"OtherOwnerUnderStar", true, {"*"}, false, true},
    {"EmptyValueClearsTheStar", true, {"*", ""}, false, false},
    {"GitDirAndWorkTree", false, {}, true, true},
};

// Sets variables of the environment for one test and puts the old values back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = ::getenv(name);
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class GitFaultTest : public testing::TestWithParam<GitCase> {};

TEST_P(GitFaultTest, ReadsWhatGitReads) {
    const GitCase& c = GetParam();
    if (c.otherOwner && ::geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    TempFolder home;
    TempFolder dir;
    Environment env;
    env.Set("HOME", home.path().c_str());
    env.Set("XDG_CONFIG_HOME", (home / "xdg").c_str());
    env.Set("GIT_CONFIG_NOSYSTEM", "1");
    env.Set("SUDO_UID", nullptr);
    env.Set("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str());
    std::string config = "[safe]\n";
    for (const std::string& v : c.safe)
        config += "\tdirectory = " + WithFolder(v, dir.path()) + "\n";
    home.write(".gitconfig", config);
    {
        TestRepository repo(dir.path());
        repo.Write("English.ini", "[S]\nK=Value\n");
        repo.Write("German.ini", "[S]\nK=Wert\n");
        repo.Commit("first", Day(0));
        repo.Write("English.ini", "[S]\nK=New value\n");
        repo.Commit("second", Day(1));
    }
    std::string folder = dir.path();
    if (c.separateGitDir) {
        std::filesystem::rename(dir / ".git", home / "repo.git");
        env.Set("GIT_DIR", (home / "repo.git").c_str());
        env.Set("GIT_WORK_TREE", dir.path().c_str());
    }
    if (c.otherOwner) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
            ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    }
    const RunResult r = RunCheck({"--verbose", folder});
    EXPECT_EQ(r.status, 0) << r.err;
    if (c.read) {
        EXPECT_NE(r.out.find(": outdated: "), std::string::npos) << r.out;
    } else {
        EXPECT_NE(r.out.find("not checked: the git history could not be read: the repository " +
                             dir.path() + " belongs to another user"),
                  std::string::npos)
            << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GitFaultTest, testing::ValuesIn(kGitCases),
                         [](const testing::TestParamInfo<GitCase>& info) {
                             return std::string(info.param.name);
                         });

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
