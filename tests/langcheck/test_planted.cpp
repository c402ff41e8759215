// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What a repository or a pull request can plant where langcheck writes or reads its files:
// each row a planted thing, the sound answer, and no byte changed outside the file meant.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/Snapshot.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"

namespace {

std::string WithFolder(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, dir);
    }
    return text;
}

// A folder "lang" with one finding, and a file beside it that must never change (as a
// user's .bashrc would be).
void WriteFolder(const TempFolder& dir) {
    std::filesystem::create_directory(dir / "lang");
    dir.write("lang/English.ini", "[S]\nK=Value\nL=Other\n");
    dir.write("lang/German.ini", "[S]\nK=Wert\n");
    dir.write("victim", "echo kept\n");
}

struct PlantCase {
    const char* name;
    std::function<bool(const TempFolder& dir)> plant;  // false: not on this machine
    int status;
    const char* err;  // "{dir}" stands for the folder
};
void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

bool Link(const TempFolder& dir, const char* target, const char* name) {
    return ::symlink(target, (dir / name).c_str()) == 0;
}

// --write-baseline base.json: replaced whole by a new file, never written through a link.
const PlantCase kWriteCases[] = {
    {"TemporaryNameIsALink", [](const TempFolder& d) { return Link(d, "victim", "base.json.tmp"); },
     0, ""},
    {"NameIsALink", [](const TempFolder& d) { return Link(d, "victim", "base.json"); }, 0, ""},
    {"NameIsADanglingLink", [](const TempFolder& d) { return Link(d, "made", "base.json"); }, 0,
     ""},
    {"NameIsAHardLink",
     [](const TempFolder& d) {
         return ::link((d / "victim").c_str(), (d / "base.json").c_str()) == 0;
     },
     0, ""},
    {"NameIsAFifo",
     [](const TempFolder& d) { return ::mkfifo((d / "base.json").c_str(), 0600) == 0; }, 0, ""},
    {"NameIsADirectory",
     [](const TempFolder& d) {
         std::filesystem::create_directory(d / "base.json");
         d.write("base.json/inside", "kept\n");
         return true;
     },
     2, "langcheck: the baseline {dir}/base.json cannot be written (Is a directory)\n"},
};

class PlantedBaselineWrite : public testing::TestWithParam<PlantCase> {};

TEST_P(PlantedBaselineWrite, WritesOnlyTheBaseline) {
    TempFolder dir;
    WriteFolder(dir);
    if (!GetParam().plant(dir)) GTEST_SKIP() << "this file system cannot hold it";
    auto before = Snapshot(dir.path());
    const RunResult r = RunCheck({"--write-baseline", dir / "base.json", dir / "lang"});
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.err, WithFolder(GetParam().err, dir.path()));
    auto after = Snapshot(dir.path());
    if (GetParam().status == 0) {
        // A regular file of its own that reads back as the baseline; nothing else changed.
        ASSERT_TRUE(after["base.json"].starts_with("file:{")) << after["base.json"];
        EXPECT_EQ(RunCheck({"--baseline", dir / "base.json", dir / "lang"}).status, 0);
        before.erase("base.json");
        after.erase("base.json");
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedBaselineWrite, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<PlantCase>& info) {
                             return std::string(info.param.name);
                         });

// --baseline base.json: only a regular file of at most 256 MiB that is JSON; anything else
// is bad input (exit status 2) at once, never a hang or an abort.
const PlantCase kReadCases[] = {
    {"Directory", [](const TempFolder& d) { return ::mkdir((d / "base.json").c_str(), 0700) == 0; },
     2, "langcheck: the baseline {dir}/base.json cannot be used: it is not a file\n"},
    {"Fifo", [](const TempFolder& d) { return ::mkfifo((d / "base.json").c_str(), 0600) == 0; }, 2,
     "langcheck: the baseline {dir}/base.json cannot be used: it is not a file\n"},
    {"DevZero", [](const TempFolder& d) { return Link(d, "/dev/zero", "base.json"); }, 2,
     "langcheck: the baseline {dir}/base.json cannot be used: it is not a file\n"},
    {"ProcSelfMem", [](const TempFolder& d) { return Link(d, "/proc/self/mem", "base.json"); }, 2,
     "langcheck: the baseline {dir}/base.json cannot be used: it cannot be read (Input/output "
     "error)\n"},
    {"SparseHugeFile",
     [](const TempFolder& d) {
         d.write("base.json", "{}");
         return ::truncate((d / "base.json").c_str(), std::int64_t{1} << 40) == 0;
     },
     2,
     "langcheck: the baseline {dir}/base.json cannot be used: it is too large (more than 256 "
     "MiB)\n"},
    {"NotJson",
     [](const TempFolder& d) {
         d.write("base.json", "$(touch X)");
         return true;
     },
     2,
     "langcheck: the baseline {dir}/base.json cannot be used: it is not JSON (illegal value at "
     "byte 1)\n"},
};

class PlantedBaselineRead : public testing::TestWithParam<PlantCase> {};

TEST_P(PlantedBaselineRead, IsBadInput) {
    TempFolder dir;
    WriteFolder(dir);
    if (!GetParam().plant(dir)) GTEST_SKIP() << "this file system cannot hold it";
    const auto before = Snapshot(dir.path());
    const RunResult r = RunCheck({"--baseline", dir / "base.json", dir / "lang"});
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.err, WithFolder(GetParam().err, dir.path()));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedBaselineRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<PlantCase>& info) {
                             return std::string(info.param.name);
                         });

// A repository's own lists that langcheck reads besides libgit2: .git/shallow and the
// alternates. Planted as anything but a regular file of bounded size, the history is not
// read, said with --verbose, and the rest of the check goes on.
struct RepositoryCase {
    const char* name;
    const char* list;  // below .git
    std::function<bool(const std::string& path)> plant;
    const char* why;
};
void PrintTo(const RepositoryCase& c, std::ostream* os) { *os << c.name; }

const RepositoryCase kRepositoryCases[] = {
    {"ShallowIsAFifo", "shallow",
     [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "is not a file"},
    {"ShallowIsDevZero", "shallow",
     [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, "is not a file"},
    {"ShallowIsADirectory", "shallow",
     [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }, "is not a file"},
    {"ShallowIsHuge", "shallow",
     [](const std::string& p) {
         writeFile(p, "0123456789012345678901234567890123456789\n");
         return ::truncate(p.c_str(), std::int64_t{1} << 40) == 0;
     },
     "is too large (more than 64 MiB)"},
    {"AlternatesIsAFifo", "objects/info/alternates",
     [](const std::string& p) {
         std::filesystem::create_directories(std::filesystem::path(p).parent_path());
         return ::mkfifo(p.c_str(), 0600) == 0;
     },
     "is not a file"},
    // libgit2 reads the alternates of an alternate too.
    {"AlternatesOfAnAlternateIsAFifo", "../other/objects/info/alternates",
     [](const std::string& p) {
         const std::filesystem::path objects = std::filesystem::path(p).parent_path().parent_path();
         std::filesystem::create_directories(objects / "info");
         const std::filesystem::path git = objects.parent_path().parent_path() / ".git";
         std::filesystem::create_directories(git / "objects/info");
         writeFile((git / "objects/info/alternates").string(),
                   std::filesystem::weakly_canonical(objects).string() + "\n");
         return ::mkfifo(p.c_str(), 0600) == 0;
     },
     "is not a file"},
};

class PlantedRepository : public testing::TestWithParam<RepositoryCase> {};

TEST_P(PlantedRepository, HistoryIsNotRead) {
    const RepositoryCase& c = GetParam();
    TempFolder dir;
    ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(), 1);
    {
        TestRepository repo(dir.path());
        repo.Write("English.ini", "[S]\nK=Value\n");
        repo.Write("German.ini", "[S]\nK=Wert\n");
        repo.Commit("first", Day(0));
    }
    const std::string list =
        (std::filesystem::path(dir.path()) / ".git" / c.list).lexically_normal().string();
    if (!c.plant(list)) GTEST_SKIP() << "this file system cannot hold it";
    const auto before = Snapshot(dir.path());
    const RunResult r = RunCheck({"--verbose", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("not checked: the git history could not be read: " + list + " " + c.why),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("German.ini: 1 entry, 1 translated"), std::string::npos) << r.out;
    EXPECT_EQ(Snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedRepository, testing::ValuesIn(kRepositoryCases),
                         [](const testing::TestParamInfo<RepositoryCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
