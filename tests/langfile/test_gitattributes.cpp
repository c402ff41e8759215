// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// .gitattributes outside a work tree, read as git reads it: wildmatch's patterns (in time
// linear in pattern times path), macros, and only regular files of bounded size.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/Snapshot.h"
#include "common/TempFolder.h"
#include "langfile/GitAttributes.h"
#include "langfile/TextCodec.h"

using namespace langfile;

namespace {

TEST(GitAttributesWildmatch, MatchesAsGitDoes) {
    const std::string stars(60, '*');
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"**/German.ini", "German.ini", true},  // "**/" matches no folder too
        {"lang/**/German.ini", "lang/German.ini", true},
        {"lang/**/German.ini", "lang/a/b/German.ini", true},
        {"lang/**", "lang/a/German.ini", true},
        {"**/German.ini", "x*German.ini", false},  // no folder, or folders: nothing between
        {"a**/German.ini", "a/German.ini", true},  // after the text before any wildcard, as git
        {"a**/German.ini", "a/b/c/German.ini", true},
        {"lang/a**.ini", "lang/abc.ini", true},  // "**" not between slashes is "*"
        {"lang/a**.ini", "lang/ab/c.ini", false},
        {"*/German.ini", "lang/German.ini", true},
        {"*/German.ini", "a/lang/German.ini", false},
        {"lang?German.ini", "lang/German.ini", false},  // "?" is no "/"
        {"***.ini", "German.ini", true},
        {"[a-c]x.ini", "bx.ini", true},
        {"[]]x.ini", "]x.ini", true},  // "]" first is a member
        {"[!]]x.ini", "]x.ini", false},
        {"[^G]erman.ini", "German.ini", false},
        {"[[:upper:]]*.ini", "German.ini", true},
        {"[[:lower:]]*.ini", "German.ini", false},
        {"[[:bogus:]]*.ini", "German.ini", false},  // an unknown class matches nothing
        {"[G", "[G", false},                        // nor does a set that never ends
        {"German.ini\\", "German.ini\\", false},    // nor a pattern ending in "\"
        {"\\*.ini", "*.ini", true},
        {"\\*.ini", "a.ini", false},
        {stars + "{", "lang/German.ini", false},
        {stars + "{", std::string(4000, 'a'), false},
        {"lang/" + stars + "{", "lang/" + std::string(4000, 'a') + "{", true},
    };
    for (const auto& [pattern, path, matches] : cases)
        EXPECT_EQ(AttributePatternMatches(pattern, path), matches) << pattern << " " << path;
    // Patterns that a backtracking matcher takes exponential time on: no answer takes long.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "*a";
    EXPECT_FALSE(AttributePatternMatches(many + "b", std::string(3000, 'a')));
    std::string folders = "/";
    for (int i = 0; i < 100; ++i) folders += "**/a/";
    EXPECT_FALSE(AttributePatternMatches(folders + "b", "a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/c"));
}

// Macros as git expands them: a macro set by a line sets its attributes with that line's
// precedence; a later line that unsets the macro keeps it from expanding.
TEST(GitAttributesMacros, AreExpandedAsGitExpandsThem) {
    const std::string koi = "[attr]koi working-tree-encoding=koi8-r\n";
    const std::vector<std::tuple<std::string, std::optional<std::string>>> cases = {
        {koi + "*.ini koi\n", "koi8-r"},
        {"*.ini koi\n" + koi, "koi8-r"},  // defined after its use, still one file
        {koi + "*.ini koi\n*.ini -koi\n", std::nullopt},
        {koi + "*.ini working-tree-encoding=cp1251\n*.ini koi\n", "koi8-r"},
        {koi + "*.ini koi\n*.ini working-tree-encoding=cp1251\n", "cp1251"},
        {koi + "*.ini koi working-tree-encoding=cp1251\n", "cp1251"},
        {"[attr]a b\n[attr]b working-tree-encoding=cp866\n*.ini a\n", "cp866"},
        {"[attr]a a working-tree-encoding=cp866\n*.ini a\n", "cp866"},  // refers to itself
        {koi + "[attr]koi working-tree-encoding=cp1250\n*.ini koi\n", "cp1250"},  // latest
        {"!*.ini working-tree-encoding=cp1251\n", std::nullopt},  // negative: ignored
        {"*.ini working-tree-encoding=cp1251 " + std::string(2048, 'x') + "\n", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(AttributeFromText(text, "lang/Russian.ini", "working-tree-encoding"), value)
            << text.substr(0, 200);
}

TEST(GitAttributesMacros, DefinedInAParentFolderServeItsChildren) {
    TempFolder dir;
    dir.write(".gitattributes", "[attr]koi working-tree-encoding=koi8-r\n");
    std::filesystem::create_directory(dir / "lang");
    dir.write("lang/.gitattributes", "*.ini koi\n");
    EXPECT_EQ(AttributeCodecFromFiles(dir / "lang/Russian.ini"), TextCodec::Koi8R);
}

// What a repository can plant at lang/.gitattributes: none of it is read, none hangs or
// exhausts memory, the parent's file still counts, and nothing changes on disk.
struct PlantedCase {
    const char* name;
    std::function<bool(const TempFolder& dir)> plant;
};
void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

const std::string kPlanted = "lang/.gitattributes";

const PlantedCase kPlantedCases[] = {
    {"Directory",
     [](const TempFolder& dir) { return ::mkdir((dir / kPlanted).c_str(), 0700) == 0; }},
    {"Fifo", [](const TempFolder& dir) { return ::mkfifo((dir / kPlanted).c_str(), 0600) == 0; }},
    {"LinkToDevZero",
     [](const TempFolder& dir) { return ::symlink("/dev/zero", (dir / kPlanted).c_str()) == 0; }},
    // git reads no link of the work tree as its .gitattributes.
    {"LinkToAFile",
     [](const TempFolder& dir) {
         dir.write("elsewhere", "*.ini encoding=koi8-r\n");
         return ::symlink("../elsewhere", (dir / kPlanted).c_str()) == 0;
     }},
    {"SparseHugeFile",
     [](const TempFolder& dir) {
         dir.write(kPlanted, "*.ini encoding=koi8-r\n");
         return ::truncate((dir / kPlanted).c_str(), std::int64_t{1} << 40) == 0;
     }},
    {"OverTheLimit",
     [](const TempFolder& dir) {
         dir.write(kPlanted, "*.ini encoding=koi8-r\n" + std::string((1 << 20) + 1, '#'));
         return true;
     }},
};

class GitAttributesPlanted : public testing::TestWithParam<PlantedCase> {};

TEST_P(GitAttributesPlanted, IsPassedOver) {
    TempFolder dir;
    dir.write(".gitattributes", "*.ini encoding=cp1251\n");
    std::filesystem::create_directory(dir / "lang");
    dir.write("lang/Russian.ini", "[S]\nK=V\n");
    if (!GetParam().plant(dir)) GTEST_SKIP() << "this file system cannot hold it";
    const auto before = Snapshot(dir.path());
    EXPECT_EQ(AttributeCodecFromFiles(dir / "lang/Russian.ini"), TextCodec::Windows1251);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, GitAttributesPlanted, testing::ValuesIn(kPlantedCases),
                         [](const testing::TestParamInfo<PlantedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
