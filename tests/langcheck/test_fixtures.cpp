// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// One folder per check under fixtures/, each with the exact report it must give.

#include <gtest/gtest.h>

#include <string>

#include "RunCheck.h"
#include "common/TempFolder.h"

namespace {

struct FixtureCase;
void PrintTo(const FixtureCase& c, std::ostream* os);
struct FixtureCase {
    const char* folder;
    int exitCode;
};

std::string FixturePath(const std::string& folder) {
    return std::string(LANGCHECK_FIXTURES) + "/" + folder;
}

class LangcheckFixtureTest : public testing::TestWithParam<FixtureCase> {};

// The fixtures' history is this project's: the outdated check has its own tests
// (test_outdated.cpp), on repositories of their own.
TEST_P(LangcheckFixtureTest, GivesTheExpectedReport) {
    const std::string folder = FixturePath(GetParam().folder);
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", folder});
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
                                         FixtureCase{"terms", 0}),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             return std::string(info.param.folder);
                         });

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
