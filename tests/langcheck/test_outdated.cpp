// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The outdated check on small repositories built here: each case and the exact report it gives.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"

namespace {

// Each case fills a temporary folder, usually with a small git history, runs langcheck on it and
// compares the whole text output, so wording, order and counts are all fixed. The builder returns
// its commits in order, and the test puts their short ids in place of the {cN} marks before
// comparing, since an id is known once its commit exists. The OutdatedReport tests reuse the first
// case's history to look at the JSON fields, at a repository without a commit and at one with a
// lost object. The shared texts must stand above the case table, which joins them while it is
// initialised, in the order of the definitions.
const std::string kEnglish = "[Menu]\nOpen=Open...\nSave=Save\n";
// The literal is split after \x96 because a hex escape takes in all the hex digits that follow it:
// the two f's of "ffnen" would become part of the number. Escapes are read before adjacent
// literals are joined, so the split ends the escape and leaves the text whole.
const std::string kGerman =
    "[Menu]\nOpen=\xc3\x96"
    "ffnen...\nSave=Speichern\n";
// Only Open differs from kEnglish, so a case that goes from one to the other gives Save no reason
// to be reported.
const std::string kEnglishChanged = "[Menu]\nOpen=Open File...\nSave=Save\n";

// An outdated entry still counts as translated, so the same line fits the cases with a warning and
// those without.
const std::string kSummary =
    "German.ini: 2 entries, 2 translated (100.0%), 0 missing, 0 empty, 0 untranslated; UTF-8\n";
const std::string kNoWarning =
    kSummary + "langcheck: English.ini and 1 language file: 0 errors, 0 warnings, 0 info\n";
// Without kSummary in it, unlike kNoWarning: a finding is printed before the file's summary and
// the total after it, so a case joins its warning, kSummary and this text in that order.
const std::string kOneWarning =
    "langcheck: English.ini and 1 language file: 0 errors, 1 warning, 0 info\n";

using Commits = std::vector<git_oid>;

struct OutdatedCase;
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// failure message would show the raw bytes of the object instead of the case's name.
void PrintTo(const OutdatedCase& c, std::ostream* os);
struct OutdatedCase {
    const char* name;
    // Builds the folder (a repository or not) and gives its commits, {c1} first.
    std::function<Commits(const std::string& folder)> build;
    std::string expected;  // the whole text report; {cN} stands for commit N's short id
};

// The first commit of most cases: the reference and German.ini, both translated.
git_oid Start(TestRepository& repo) {
    repo.Write("English.ini", kEnglish);
    repo.Write("German.ini", kGerman);
    // Day(0) appears in the reports as 2025-11-20, Day(1) as 2025-11-21 and so on; the dates in
    // the expected texts follow from these numbers.
    return repo.Commit("start", Day(0));
}

// The first row must stay first, with its three commits: the OutdatedReport tests build kCases[0]
// and take commits[0] as the translation's change and commits[2] as the reference's.
const OutdatedCase kCases[] = {
    {"ReferenceChangedAfterTranslation",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         // Touches Save and leaves Open alone, so German.ini as a file is newer than {c1}. The
         // report must still date Open's translation to {c1}, which shows that changes are
         // followed for each key and not for the file.
         repo.Write("German.ini",
                    "[Menu]\nOpen=\xc3\x96"
                    "ffnen...\nSave=Sichern\n");
         const git_oid c2 = repo.Commit("German: save", Day(1));
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c3 = repo.Commit("English: open", Day(2));
         return Commits{c1, c2, c3};
     },
     "German.ini:2: warning: outdated: Menu.Open: the reference changed on 2025-11-22 ({c3}) "
     "after this translation (2025-11-20, {c1}): \"Open...\" -> \"Open File...\"\n" +
         kSummary + kOneWarning},
    {"TranslationChangedAfterReference",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c2 = repo.Commit("English: open", Day(1));
         // Open is translated anew in {c3}, after the reference's change in {c2}, so nothing is
         // left to warn about.
         repo.Write("German.ini",
                    "[Menu]\nOpen=Datei \xc3\xb6"
                    "ffnen...\nSave=Speichern\n");
         const git_oid c3 = repo.Commit("German: open", Day(2));
         return Commits{c1, c2, c3};
     },
     kNoWarning},
    {"BothInOneCommit",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         // Both sides of Open change in the same commit. Neither is newer than the other, and that
         // must not count as outdated.
         repo.Write("English.ini", kEnglishChanged);
         repo.Write("German.ini",
                    "[Menu]\nOpen=Datei \xc3\xb6"
                    "ffnen...\nSave=Speichern\n");
         const git_oid c2 = repo.Commit("open, both", Day(1));
         return Commits{c1, c2};
     },
     kNoWarning},
    // Edits not committed yet are newer than every commit, on either side.
    {"UncommittedEdit",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         // The two entries test opposite sides. Save's reference changes here in {c2} and its
         // translation is edited later without a commit, so it is up to date. Open's reference is
         // edited without a commit while its translation dates from {c1}, so it is the one
         // reported.
         repo.Write("English.ini", "[Menu]\nOpen=Open...\nSave=Save File\n");
         const git_oid c2 = repo.Commit("English: save", Day(1));
         repo.Write("English.ini", "[Menu]\nOpen=Open File...\nSave=Save File\n");
         repo.Write("German.ini",
                    "[Menu]\nOpen=\xc3\x96"
                    "ffnen...\nSave=Datei speichern\n");
         return Commits{c1, c2};
     },
     "German.ini:2: warning: outdated: Menu.Open: the reference changed in an uncommitted edit "
     "after this translation (2025-11-20, {c1}): \"Open...\" -> \"Open File...\"\n" +
         kSummary + kOneWarning},
    // Blame would date the moved line to the move, and miss the change.
    {"KeyMovedToAnotherLine",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c2 = repo.Commit("English: open", Day(1));
         repo.Write("German.ini",
                    "[Menu]\nSave=Speichern\nOpen=\xc3\x96"
                    "ffnen...\n");
         const git_oid c3 = repo.Commit("German: sorted", Day(2));
         return Commits{c1, c2, c3};
     },
     "German.ini:3: warning: outdated: Menu.Open: the reference changed on 2025-11-21 ({c2}) "
     "after this translation (2025-11-20, {c1}): \"Open...\" -> \"Open File...\"\n" +
         kSummary + kOneWarning},
    // langcompare's save rewrites every line (CR LF, no spacing, no comments): no value changes.
    {"FileRewrittenBySave",
     [](const std::string& folder) {
         TestRepository repo(folder);
         repo.Write("English.ini", kEnglish);
         repo.Write("German.ini",
                    "; German\n[Menu]\nOpen = \xc3\x96"
                    "ffnen...\nSave = Speichern\n");
         const git_oid c1 = repo.Commit("start", Day(0));
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c2 = repo.Commit("English: open", Day(1));
         repo.Write("German.ini",
                    "[Menu]\r\nOpen=\xc3\x96"
                    "ffnen...\r\nSave=Speichern\r\n\r\n");
         const git_oid c3 = repo.Commit("German: saved", Day(2));
         return Commits{c1, c2, c3};
     },
     "German.ini:2: warning: outdated: Menu.Open: the reference changed on 2025-11-21 ({c2}) "
     "after this translation (2025-11-20, {c1}): \"Open...\" -> \"Open File...\"\n" +
         kSummary + kOneWarning},
    {"FileRenamed",
     [](const std::string& folder) {
         TestRepository repo(folder);
         repo.Write("English.ini", kEnglish);
         repo.Write("Deutsch.ini", kGerman);
         const git_oid c1 = repo.Commit("start", Day(0));
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c2 = repo.Commit("English: open", Day(1));
         // The move keeps the contents, so Open's history has to be followed back through
         // Deutsch.ini to reach {c1}. If it stopped at the new name, the translation would seem to
         // date from {c3} and the warning would be lost.
         repo.Move("Deutsch.ini", "German.ini");
         const git_oid c3 = repo.Commit("German: renamed", Day(2));
         return Commits{c1, c2, c3};
     },
     "German.ini:2: warning: outdated: Menu.Open: the reference changed on 2025-11-21 ({c2}) "
     "after this translation (2025-11-20, {c1}): \"Open...\" -> \"Open File...\"\n" +
         kSummary + kOneWarning},
    // The translator's branch, begun before the reference changed, merged after: the
    // translation's change is on its branch, not at the merge.
    {"BranchMergedAfterTheReferenceChanged",
     [](const std::string& folder) {
         TestRepository repo(folder);
         const git_oid c1 = Start(repo);
         repo.Write("English.ini", kEnglishChanged);
         const git_oid c2 = repo.Commit("English: open", Day(1));
         // Puts the old reference back before the branch commit, so that {c3} differs from its
         // parent {c1} in German.ini alone. Left as it was, the reference's change would be on the
         // branch too.
         repo.Write("English.ini", kEnglish);
         repo.Write("German.ini",
                    "[Menu]\nOpen=\xc3\x96"
                    "ffnen ...\nSave=Speichern\n");
         const Commits base{c1};
         // The parent is {c1} and not {c2}, so the two are on separate branches. By date the
         // translation (day 2) is newer than the reference's change (day 1), yet it was made
         // without it; hence the other wording, "was not made for", in the report.
         const git_oid c3 = repo.Commit("German: open", Day(2), &base);
         repo.Write("English.ini", kEnglishChanged);
         const Commits both{c2, c3};
         const git_oid c4 = repo.Commit("merge", Day(3), &both);
         return Commits{c1, c2, c3, c4};
     },
     "German.ini:2: warning: outdated: Menu.Open: the reference changed on 2025-11-21 ({c2}), "
     "which this translation (2025-11-22, {c3}) was not made for: \"Open...\" -> \"Open "
     "File...\"\n" +
         kSummary + kOneWarning},
    {"NotAGitFolder",
     [](const std::string& folder) {
         std::ofstream(folder + "/English.ini", std::ios::binary) << kEnglish;
         std::ofstream(folder + "/German.ini", std::ios::binary) << kGerman;
         // No commits, so the expected text is compared as it stands. The notice about the missing
         // history is not counted in the total, which stays at 0 info.
         return Commits{};
     },
     kSummary + "langcheck: info: outdated: not checked: the folder is not in a git work tree, so "
                "there is no history to compare\n"
                "langcheck: English.ini and 1 language file: 0 errors, 0 warnings, 0 info\n"},
    // Cut off at {c2}: what came before is unknown, so an entry whose changes are both at or
    // before the cut is not reported (A, C); one whose reference changed after it is (D).
    {"ShallowHistory",
     [](const std::string& folder) {
         TestRepository repo(folder);
         repo.Write("English.ini", "[S]\nA=a\nB=b\nC=c\nD=d\n");
         repo.Write("German.ini", "[S]\nA=A\nB=B\nC=C\nD=D\n");
         const git_oid c1 = repo.Commit("start", Day(0));
         // A's reference changes in {c2}, the very commit where the history will be cut. Its
         // translation is from {c1}, but seen from the cut both sides are just "at or before
         // {c2}", so their order cannot be told.
         repo.Write("English.ini", "[S]\nA=a2\nB=b\nC=c\nD=d\n");
         const git_oid c2 = repo.Commit("English: A", Day(1));
         repo.Write("English.ini", "[S]\nA=a2\nB=b\nC=c\nD=d2\n");
         // D's reference and B's translation change in the same commit, after the cut. D is
         // reported, with its translation dated no closer than "at or before" {c2}; B becomes
         // outdated only with {c4}, and both its dates are exact.
         repo.Write("German.ini", "[S]\nA=A\nB=B2\nC=C\nD=D\n");
         const git_oid c3 = repo.Commit("English: D, German: B", Day(2));
         repo.Write("English.ini", "[S]\nA=a2\nB=b2\nC=c\nD=d2\n");
         const git_oid c4 = repo.Commit("English: B", Day(3));
         repo.CutOffAt(c2, {c1});
         return Commits{c1, c2, c3, c4};
     },
     "German.ini:3: warning: outdated: S.B: the reference changed on 2025-11-23 ({c4}) after "
     "this translation (2025-11-22, {c3}): \"b\" -> \"b2\"\n"
     "German.ini:5: warning: outdated: S.D: the reference changed on 2025-11-22 ({c3}) after "
     "this translation (at or before 2025-11-21, {c2}, where the shallow history starts): "
     "\"d\" -> \"d2\"\n"
     "German.ini: 4 entries, 4 translated (100.0%), 0 missing, 0 empty, 0 untranslated; UTF-8\n"
     "langcheck: English.ini and 1 language file: 0 errors, 2 warnings, 0 info\n"},
};

class OutdatedTest : public testing::TestWithParam<OutdatedCase> {
protected:
    // Names the folder's parent as git's ceiling, so that the search for a repository does not
    // climb out of the test folder into one that happens to hold the temporary directory.
    // NotAGitFolder relies on finding none. The variable is set for the whole process, anew before
    // each test.
    void SetUp() override {
        ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(),
                 1);
    }
    TempFolder dir;
};

TEST_P(OutdatedTest, GivesTheExactReport) {
    const Commits commits = GetParam().build(dir.path());
    std::string expected = GetParam().expected;
    for (std::size_t i = 0; i < commits.size(); ++i) {
        // Marks count from 1 and the vector from 0, so commits[2] replaces {c3}. The closing brace
        // is part of the mark, which keeps {c1} from matching the start of a {c10}.
        const std::string mark = "{c" + std::to_string(i + 1) + "}";
        // A mark can occur more than once, so the search starts again until none is found. It ends
        // because a short id does not contain a mark.
        for (std::size_t at = expected.find(mark); at != std::string::npos;
             at = expected.find(mark)) {
            expected.replace(at, mark.size(), TestRepository::Short(commits[i]));
        }
    }
    const RunResult r = RunCheck({"--verbose", dir.path()});
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    // Warnings alone leave the exit status at 0, so the same value holds for the cases with
    // findings and those without.
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Repositories, OutdatedTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OutdatedCase>& info) {
                             return std::string(info.param.name);
                         });

// Takes over the folder and SetUp for plain TEST_F tests. They have no parameter, so they must
// pick a row of kCases themselves and not call GetParam().
class OutdatedReport : public OutdatedTest {};

// The report must hold at least one language with at least one problem, since both arrays are
// indexed at 0. A missing field, by contrast, comes back as an empty value and shows up as a
// failed comparison.
QJsonObject FirstProblem(const std::string& json) {
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    return root["languages"].toArray()[0].toObject()["problems"].toArray()[0].toObject();
}

TEST_F(OutdatedReport, JsonHasTheFactsAsFields) {
    const Commits commits = kCases[0].build(dir.path());
    const QJsonObject p = FirstProblem(RunCheck({"--format=json", dir.path()}).out);
    EXPECT_EQ(p["check"].toString(), "outdated");
    EXPECT_EQ(p["key"].toString(), "Open");
    const QJsonObject reference = p["referenceChange"].toObject();
    EXPECT_EQ(reference["state"].toString(), "commit");
    // commits[2] is "English: open" and commits[0] is the start. commits[1], which changed only
    // Save in German.ini, must not turn up as the translation's change.
    EXPECT_EQ(reference["commit"].toString().toStdString(), TestRepository::Hex(commits[2]));
    EXPECT_EQ(reference["shortCommit"].toString().toStdString(), TestRepository::Short(commits[2]));
    EXPECT_EQ(reference["date"].toString(), "2025-11-22");
    const QJsonObject translation = p["translationChange"].toObject();
    EXPECT_EQ(translation["commit"].toString().toStdString(), TestRepository::Hex(commits[0]));
    EXPECT_EQ(translation["date"].toString(), "2025-11-20");
    EXPECT_EQ(p["referenceBefore"].toString(), "Open...");
    EXPECT_EQ(p["referenceAfter"].toString(), "Open File...");
}

TEST_F(OutdatedReport, JsonSaysWhyTheCheckWasNotMade) {
    kCases[0].build(dir.path());
    // HEAD names a branch that has no commit.
    std::filesystem::remove_all(dir / ".git/refs");
    // The refs folder is put back empty because git takes a folder for a repository only if it has
    // one. Without it the message would be that there is no repository, not that it has no commit.
    std::filesystem::create_directories(dir / ".git/refs/heads");
    const std::string json = RunCheck({"--verbose", "--format=json", dir.path()}).out;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const QJsonArray notices = root["notices"].toArray();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].toObject()["check"].toString(), "outdated");
    EXPECT_EQ(notices[0].toObject()["severity"].toString(), "info");
    EXPECT_EQ(notices[0].toObject()["message"].toString(),
              "not checked: the folder's git repository has no commit yet");
    // The notice has severity "info" but is no finding, so the total does not count it.
    EXPECT_EQ(root["totals"].toObject()["info"].toInt(), 0);
}

// A repository that cannot be read is said once, as information; turned off, the check reads
// no history at all, and says nothing.
TEST_F(OutdatedReport, DisabledReadsNoHistory) {
    const Commits commits = kCases[0].build(dir.path());
    const std::string hex = TestRepository::Hex(commits[2]);
    // Deletes the newest commit's loose object. Git stores it under the first two hex digits of
    // its id as the folder and the rest as the file name: an id beginning ab12cd is in
    // .git/objects/ab/ under a name beginning 12cd.
    std::filesystem::remove(dir / (".git/objects/" + hex.substr(0, 2) + "/" + hex.substr(2)));
    const RunResult on = RunCheck({"--verbose", dir.path()});
    EXPECT_EQ(on.status, 0);
    // Matched only up to the colon, since the reason that follows depends on the library's own
    // message. The leading newline shows that the notice begins a line of its own after other
    // output.
    EXPECT_NE(on.out.find("\nlangcheck: info: outdated: not checked: the git history could not "
                          "be read: "),
              std::string::npos)
        << on.out;
    const RunResult off = RunCheck({"--verbose", "--disable", "outdated", dir.path()});
    // The object is still gone here, so a run that tried to read the history would print the
    // notice again. The exact match with kNoWarning shows that it did not try.
    EXPECT_EQ(off.out, kNoWarning);
    EXPECT_EQ(off.err, "");
}

void PrintTo(const OutdatedCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
