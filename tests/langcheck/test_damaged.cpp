// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Damaged objects in the history: each ends the outdated check with a notice and an ordinary
// report, never a hang (libgit2 1.5 spins for ever on a loose object cut short) or a crash.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"

namespace {

// Git's loose form of an object whose header and body are given apart.
std::string Loose(const std::string& header, const std::string& body) {
    // A loose object is the zlib stream of header, one NUL, then body. The header's stated length
    // is not compared with the body here, so "blob 999" with the five bytes of "short" packs
    // without complaint.
    const std::string raw = header + std::string(1, '\0') + body;
    // In and out: compress takes the room available from it and leaves the bytes written in it,
    // hence the resize below, which drops the unused zero bytes.
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    out.resize(size);
    return out;
}

// Used as an index into kTargetNames, so both lists must keep the same order and length.
enum class Target { Commit, Tree, Subtree, Blob };
const char* const kTargetNames[] = {"Commit", "Tree", "Subtree", "Blob"};

struct Damage {
    const char* name;
    // The damaged file from the sound one and a sound object of another type.
    std::function<std::string(const std::string& sound, const std::string& other)> make;
};

// Static storage matters: each DamageCase keeps a pointer into this array. The cuts count bytes of
// the compressed file, not of the text inside it.
const Damage kDamages[] = {
    {"CutTo2", [](const std::string& s, auto&) { return s.substr(0, 2); }},
    {"CutTo10", [](const std::string& s, auto&) { return s.substr(0, 10); }},
    {"CutTo20", [](const std::string& s, auto&) { return s.substr(0, 20); }},
    {"CutToHalf", [](const std::string& s, auto&) { return s.substr(0, s.size() / 2); }},
    {"CutByOne", [](const std::string& s, auto&) { return s.substr(0, s.size() - 1); }},
    {"Empty", [](auto&, auto&) { return std::string(); }},
    {"Garbage", [](auto&, auto&) { return std::string(300, '\x5a'); }},
    {"GarbageAfterZlibHeader",
     [](const std::string& s, auto&) { return s.substr(0, 2) + std::string(60, '\xff'); }},
    {"MoreAfterTheEnd", [](const std::string& s, auto&) { return s + "extra"; }},
    {"HeaderSaysMore", [](auto&, auto&) { return Loose("blob 999", "short"); }},
    {"HeaderSaysLess", [](auto&, auto&) { return Loose("blob 2", "longer"); }},
    {"HeaderHuge", [](auto&, auto&) { return Loose("blob 99999999999999", "x"); }},
    {"HeaderNoType", [](auto&, auto&) { return Loose("lump 3", "abc"); }},
    {"WrongType", [](auto&, const std::string& other) { return other; }},
};

struct DamageCase {
    Target target;
    const Damage* damage;
};

// Each target with each damage: 4 targets times 14 damages give 56 cases.
std::vector<DamageCase> AllCases() {
    std::vector<DamageCase> all;
    for (const Target t : {Target::Commit, Target::Tree, Target::Subtree, Target::Blob}) {
        // Taken by reference, so that &d points into kDamages and not at a loop copy that is gone
        // after the step.
        for (const Damage& d : kDamages) all.push_back({t, &d});
    }
    return all;
}

class DamagedObjectTest : public testing::TestWithParam<DamageCase> {
protected:
    // Git's upward search for a repository stops below the directory named here, so a repository
    // further up cannot stand in for the one in dir.
    void SetUp() override {
        ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(),
                 1);
    }
    // Git splits the hex id into a folder of two digits and a file name of the rest: ab12... lies
    // at objects/ab/12.... An object inside a pack has no such file.
    std::string ObjectPath(const git_oid& id) const {
        const std::string hex = TestRepository::Hex(id);
        return dir.path() + "/.git/objects/" + hex.substr(0, 2) + "/" + hex.substr(2);
    }
    TempFolder dir;
};

TEST_P(DamagedObjectTest, EndsTheCheckWithANotice) {
    git_oid target{};
    git_oid blob{};
    git_oid commit{};
    {
        // The inner scope closes the repository before its files are damaged; only the three ids,
        // copied by value, outlive it.
        TestRepository repo(dir.path());
        repo.Write("lang/English.ini", "[Menu]\nOpen=Open\n");
        repo.Write("lang/German.ini", "[Menu]\nOpen=Oeffnen\n");
        const git_oid first = repo.Commit("first", Day(0));
        // Changing German.ini gives the second commit a new blob, lang tree and root tree. The
        // first commit's versions, the ones damaged, are then reached only by walking back in the
        // history. The literal is split so that "ff" is not read as part of the \x96 escape.
        repo.Write("lang/German.ini",
                   "[Menu]\nOpen=\xc3\x96"
                   "ffnen\n");
        commit = repo.Commit("second", Day(1));

        git_commit* c = nullptr;
        ASSERT_EQ(git_commit_lookup(&c, repo.Get(), &first), 0);
        git_tree* tree = nullptr;
        ASSERT_EQ(git_commit_tree(&tree, c), 0);
        git_tree_entry* lang = nullptr;
        ASSERT_EQ(git_tree_entry_bypath(&lang, tree, "lang"), 0);
        git_tree_entry* german = nullptr;
        ASSERT_EQ(git_tree_entry_bypath(&german, tree, "lang/German.ini"), 0);
        // Set for every target, since the commit and tree cases need it later as the object of
        // another type.
        blob = *git_tree_entry_id(german);
        switch (GetParam().target) {
            case Target::Commit:
                target = first;
                break;
            case Target::Tree:
                target = *git_tree_id(tree);
                break;
            case Target::Subtree:
                target = *git_tree_entry_id(lang);
                break;
            case Target::Blob:
                target = blob;
                break;
        }
        git_tree_entry_free(german);
        git_tree_entry_free(lang);
        git_tree_free(tree);
        git_commit_free(c);
    }
    const std::string path = ObjectPath(target);
    // A blob where the walk wants a commit or a tree, a commit where it wants a blob.
    const std::string other =
        readFile(ObjectPath(GetParam().target == Target::Blob ? commit : blob));
    const std::string damaged = GetParam().damage->make(readFile(path), other);
    // Git writes loose objects read-only, so the file is removed first and made anew instead of
    // being overwritten in place.
    std::filesystem::remove(path);
    writeFile(path, damaged);

    const RunResult r = RunCheck({"--verbose", dir.path() + "/lang"});
    // Unreadable history costs only the outdated check: the exit status stays 0 and German.ini's
    // single entry is still counted.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("langcheck: info: outdated: not checked: the git history could not be "
                         "read: "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("German.ini: 1 entry, 1 translated"), std::string::npos) << r.out;
}

// The names join target and damage, as in "CommitCutTo2". GoogleTest wants them unique and made of
// letters, digits and underscores, which a new Damage name must respect.
INSTANTIATE_TEST_SUITE_P(Objects, DamagedObjectTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             return std::string(kTargetNames[static_cast<int>(info.param.target)]) +
                                    info.param.damage->name;
                         });

}  // namespace
