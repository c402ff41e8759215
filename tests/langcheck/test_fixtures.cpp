// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// One folder per check under fixtures/, each with the exact report it must give.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RunCheck.h"
#include "common/TempFolder.h"

namespace {

struct FixtureCase;
void PrintTo(const FixtureCase& c, std::ostream* os);
struct FixtureCase {
    const char* folder;
    int exitCode;
    // Spelt only where the fixture is about spelling: which dictionaries a machine has
    // installed is no fixture's business.
    bool spelling = false;
};

std::string FixturePath(const std::string& folder) {
    return std::string(LANGCHECK_FIXTURES) + "/" + folder;
}

class LangcheckFixtureTest : public testing::TestWithParam<FixtureCase> {};

// The fixtures' history is this project's: the outdated check has its own tests
// (test_outdated.cpp), on repositories of their own.
TEST_P(LangcheckFixtureTest, GivesTheExpectedReport) {
    const std::string folder = FixturePath(GetParam().folder);
    const RunResult r = RunCheck(
        {"--verbose", GetParam().spelling ? "--disable=outdated" : "--disable=outdated,spelling",
         folder});
    EXPECT_EQ(r.out, readFile(folder + "/expected.txt"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Checks, LangcheckFixtureTest,
                         testing::Values(FixtureCase{"missing", 1}, FixtureCase{"empty", 1},
                                         FixtureCase{"untranslated", 0}, FixtureCase{"extra", 1},
                                         FixtureCase{"shadowed", 1}, FixtureCase{"placeholders", 1},
                                         FixtureCase{"accelerator", 1},
                                         FixtureCase{"linebreaks", 1},
                                         FixtureCase{"punctuation", 0}, FixtureCase{"encoding", 0},
                                         FixtureCase{"innosetup", 1}, FixtureCase{"declared", 0},
                                         FixtureCase{"en_us", 1}, FixtureCase{"isl/Languages", 1},
                                         FixtureCase{"named", 1}, FixtureCase{"keptempty", 0},
                                         FixtureCase{"disabled", 0}, FixtureCase{"quoted", 1},
                                         FixtureCase{"sectionless", 1}, FixtureCase{"terms", 0},
                                         FixtureCase{"termsquoted", 1},
                                         FixtureCase{"spelling", 0, true}),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             std::string name = info.param.folder;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The folders of other layouts give their JSON too: the reference taken, its path and the
// language files' pattern. The fixtures' own path stands as {fixtures}.
class LangcheckFixtureJsonTest : public testing::TestWithParam<const char*> {};

TEST_P(LangcheckFixtureJsonTest, GivesTheExpectedJson) {
    const std::string folder = FixturePath(GetParam());
    const RunResult r =
        RunCheck({"--verbose", "--disable=outdated,spelling", "--format", "json", folder});
    std::string out = r.out;
    const std::string root = LANGCHECK_FIXTURES;
    for (std::size_t at = out.find(root); at != std::string::npos; at = out.find(root, at))
        out.replace(at, root.size(), "{fixtures}");
    EXPECT_EQ(out, readFile(folder + "/expected.json"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LangcheckFixtureJsonTest,
                         testing::Values("en_us", "isl/Languages", "named", "keptempty", "disabled",
                                         "quoted", "sectionless"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// A reference without entries (no section header) leaves nothing to check against: an error
// that says so, never a pass.
TEST(LangcheckFixtures, ReferenceWithoutEntriesIsAnError) {
    const std::string folder = FixturePath("noentries");
    for (const char* format : {"text", "json"}) {
        const RunResult r = RunCheck({"--format", format, folder});
        EXPECT_EQ(r.status, 2) << format;
        EXPECT_EQ(r.err,
                  "English.ini has no entries (KEY=VALUE lines), so there is nothing to check "
                  "the language files against\n");
        EXPECT_EQ(r.out.find("0 entries"), std::string::npos) << r.out;
    }
}

// The installer builder's layout: Default.isl beside Languages/, named or found.
TEST(LangcheckFixtures, ReferenceBesideTheFolderByNameOrByRule) {
    const std::string folder = FixturePath("isl/Languages");
    const RunResult found = RunCheck({"--verbose", "--disable=outdated", folder});
    const RunResult named = RunCheck({"--verbose", "--disable=outdated", "--reference",
                                      "../Default.isl", "--files", "*.isl", folder});
    EXPECT_EQ(named.out, found.out);
    EXPECT_EQ(named.status, found.status);
    // The history is one folder's: the outdated check says why it was not made.
    const RunResult verbose = RunCheck({"--verbose", folder});
    EXPECT_NE(verbose.out.find("langcheck: info: outdated: not checked: the reference "
                               "../Default.isl is not in the folder"),
              std::string::npos)
        << verbose.out;
    // Another pattern takes other files: none here.
    const RunResult none = RunCheck(
        {"--disable=outdated", "--reference", "../Default.isl", "--files", "*.lang", folder});
    EXPECT_NE(none.out.find("langcheck: ../Default.isl and 0 language files"), std::string::npos)
        << none.out << none.err;
}

// Turning a check off removes its lines, and with them its errors, but not the summary.
TEST(LangcheckDisable, DropsOnlyThatChecksFindings) {
    const std::string folder = FixturePath("missing");
    const RunResult all = RunCheck({folder});
    const RunResult r = RunCheck({"--disable", "missing", folder});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find(": missing:"), std::string::npos);
    EXPECT_NE(all.out.find(": missing:"), std::string::npos);
    EXPECT_NE(r.out.find("German.ini: 4 entries, 2 translated (50.0%), 2 missing"),
              std::string::npos)
        << r.out;
}

TEST(LangcheckDisable, TakesSeveralChecks) {
    const std::string folder = FixturePath("placeholders");
    const RunResult r =
        RunCheck({"--disable=placeholders,punctuation", "--disable", "encoding", folder});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find(": placeholders:"), std::string::npos);
}

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.folder; }

}  // namespace
