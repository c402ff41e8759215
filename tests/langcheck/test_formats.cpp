// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The formats for CI, the baseline and --fail-on: one small folder with a finding of each
// severity (an error, a warning, and the info notice of the outdated check, which has no
// history there), through every format, each output checked whole against its golden file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"

namespace {

const std::string kFormats = LANGCHECK_FORMATS;

// The folder "lang" of tests/langcheck/formats, copied out of any git work tree, entered,
// so that the report names its files "lang/German.ini" wherever the test runs.
class FormatsFolder {
public:
    FormatsFolder() {
        ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(),
                 1);
        std::filesystem::copy(kFormats + "/lang", dir / "lang");
        dir.enter();
    }
    std::string Path(const std::string& name) const { return dir / name; }
    void Write(const std::string& name, std::string_view bytes) { writeFile(dir / name, bytes); }

private:
    TempFolder dir;
};

// The golden file with the program's version put in; LANGCHECK_UPDATE_GOLDEN=1 writes the
// output there instead (review the diff before committing it).
void ExpectGolden(const std::string& output, const std::string& golden) {
    const std::string path = kFormats + "/" + golden;
    const std::string version = LANGCHECK_VERSION;
    if (std::getenv("LANGCHECK_UPDATE_GOLDEN") != nullptr) {
        std::string text = output;
        for (std::size_t at = text.find(version); at != std::string::npos;
             at = text.find(version, at)) {
            text.replace(at, version.size(), "{version}");
        }
        writeFile(path, text);
        return;
    }
    std::string expected = readFile(path);
    for (std::size_t at = expected.find("{version}"); at != std::string::npos;
         at = expected.find("{version}")) {
        expected.replace(at, 9, version);
    }
    EXPECT_EQ(output, expected) << golden;
}

struct FormatCase {
    const char* format;
    const char* golden;
};

class LangcheckFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(LangcheckFormatTest, GivesTheGoldenReport) {
    FormatsFolder folder;
    const RunResult r = RunCheck({"--verbose", "--format", GetParam().format, "lang"});
    ExpectGolden(r.out, GetParam().golden);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LangcheckFormatTest,
    testing::Values(FormatCase{"text", "text.txt"}, FormatCase{"json", "json.json"},
                    FormatCase{"sarif", "sarif.json"}, FormatCase{"github", "github.txt"},
                    FormatCase{"gitlab", "gitlab.json"}, FormatCase{"junit", "junit.xml"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.format); });

// Without --verbose, the info notice is left out, and nothing else.
TEST(LangcheckVerbose, ShowsInfoOnlyWhenAsked) {
    FormatsFolder folder;
    std::string expected = readFile(kFormats + "/text.txt");
    const std::size_t notice = expected.find("langcheck: info: ");
    ASSERT_NE(notice, std::string::npos);
    expected.erase(notice, expected.find('\n', notice) + 1 - notice);
    EXPECT_EQ(RunCheck({"lang"}).out, expected);
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Valid against the SARIF 2.1.0 schema, by Debian's JSON schema validator; and the
// validator does refuse what the schema forbids.
TEST(LangcheckSarif, IsValidAgainstTheSchema) {
    FormatsFolder folder;
    const RunResult r = RunCheck({"--verbose", "--format=sarif", "lang"});
    folder.Write("out.sarif", r.out);
    const std::string validate = std::string("python3 '") + LANGCHECK_SARIF_VALIDATOR + "' ";
    EXPECT_EQ(Shell(validate + "out.sarif"), 0) << r.out;

    std::string broken = r.out;
    broken.replace(broken.find("\"level\": \"warning\""), 18, "\"level\": \"fatal\"");
    folder.Write("broken.sarif", broken);
    EXPECT_EQ(Shell(validate + "broken.sarif >/dev/null"), 1);
}

// GitHub shows 10 annotations of a level per step: the rest are plain lines (begun by
// "langcheck: ", so that no file name starts one), counted in a last notice, which itself is
// one of the 10 notices.
TEST(LangcheckGithub, AnnotatesTenOfALevelAndCountsTheRest) {
    FormatsFolder folder;
    std::string english = "[S]\n";
    for (int i = 0; i < 12; ++i) english += "K" + std::to_string(i) + "=Value\n";
    folder.Write("lang/English.ini", english);
    folder.Write("lang/German.ini", "[S]\n");
    const RunResult r = RunCheck({"--format=github", "lang"});
    std::size_t annotations = 0;
    std::size_t plain = 0;
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1) {
        if (r.out.compare(at, 8, "::error ") == 0) ++annotations;
        if (r.out.compare(at, 24, "langcheck: English.ini:1") == 0) ++plain;
    }
    EXPECT_EQ(annotations, 10u) << r.out;
    EXPECT_EQ(plain, 2u) << r.out;
    EXPECT_NE(r.out.find("::notice title=langcheck::12 errors, 0 warnings, 0 notices; 2 past the "
                         "first 10 of their level are in the log only\n"),
              std::string::npos)
        << r.out;
}

// A baseline written from the fixture's findings (Menu.Save missing, Menu.Copy untranslated),
// then the folder changed, then checked against it.
struct BaselineCase {
    const char* name;
    const char* english;  // empty: unchanged
    const char* german;
    const char* report;  // the text report's lines but the summary
    int status;
};

class LangcheckBaselineTest : public testing::TestWithParam<BaselineCase> {};

TEST_P(LangcheckBaselineTest, ReportsOnlyWhatIsNew) {
    FormatsFolder folder;
    const RunResult written = RunCheck({"--write-baseline", "base.json", "lang"});
    EXPECT_EQ(written.status, 0) << written.out;
    EXPECT_EQ(written.err, "");
    if (*GetParam().english != '\0') folder.Write("lang/English.ini", GetParam().english);
    if (*GetParam().german != '\0') folder.Write("lang/German.ini", GetParam().german);
    const RunResult r = RunCheck({"--baseline", "base.json", "lang"});
    // The summary line's counts are not the baseline's business.
    std::string report;
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1) {
        const std::string line = r.out.substr(at, r.out.find('\n', at) + 1 - at);
        if (!line.starts_with("German.ini: ")) report += line;
    }
    EXPECT_EQ(report, GetParam().report);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangcheckBaselineTest,
    testing::Values(
        BaselineCase{"Kept", "", "",
                     "langcheck: English.ini and 1 language file: 0 errors, 0 warnings, 0 info; "
                     "2 in the baseline, 0 fixed\n",
                     0},
        BaselineCase{"Fixed", "", "[Menu]\nOpen=Öffnen\nSave=Speichern\nCopy=Kopieren\n",
                     "langcheck: fixed: German.ini: untranslated: Menu.Copy: recorded in the "
                     "baseline, no longer found\n"
                     "langcheck: fixed: English.ini: missing: Menu.Save: recorded in the "
                     "baseline, no longer found\n"
                     "langcheck: English.ini and 1 language file: 0 errors, 0 warnings, 0 info; "
                     "0 in the baseline, 2 fixed\n",
                     0},
        BaselineCase{"MovedLines",
                     "; Menu\n\n[Menu]\nCopy=Copy 100%, now: done\nOpen=Open\n\nSave=Save the "
                     "file\n",
                     "\n\n[Menu]\n\nCopy=Copy 100%, now: done\nOpen=Öffnen\n",
                     "langcheck: English.ini and 1 language file: 0 errors, 0 warnings, 0 info; "
                     "2 in the baseline, 0 fixed\n",
                     0},
        // Save's reference text changed: its missing entry is another finding now; the
        // untranslated Copy changed on both sides alike.
        BaselineCase{"ChangedValue", "[Menu]\nOpen=Open\nSave=Save all files\nCopy=Copy it all\n",
                     "[Menu]\nOpen=Öffnen\nCopy=Copy it all\n",
                     "German.ini:3: warning: untranslated: Menu.Copy: same text as the "
                     "reference: \"Copy it all\"\n"
                     "English.ini:3: error: missing: Menu.Save: no entry in German.ini; the "
                     "reference has \"Save all files\"\n"
                     "langcheck: fixed: German.ini: untranslated: Menu.Copy: recorded in the "
                     "baseline, no longer found\n"
                     "langcheck: fixed: English.ini: missing: Menu.Save: recorded in the "
                     "baseline, no longer found\n"
                     "langcheck: English.ini and 1 language file: 1 error, 1 warning, 0 info; "
                     "0 in the baseline, 2 fixed\n",
                     1}),
    [](const testing::TestParamInfo<BaselineCase>& info) { return std::string(info.param.name); });

TEST(LangcheckBaseline, RefusesAFileThatIsNoBaseline) {
    FormatsFolder folder;
    folder.Write("base.json", "{\"findings\": []}");
    for (const char* name : {"base.json", "none.json"}) {
        const RunResult r = RunCheck({"--baseline", name, "lang"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(
            r.err.rfind(std::string("langcheck: the baseline ") + name + " cannot be used: ", 0),
            0u)
            << r.err;
    }
}

// The fixture has an error (missing), a warning (untranslated) and an info notice.
struct FailOnCase {
    std::vector<std::string> args;
    int status;
};

// The test's name: its arguments.
void PrintTo(const FailOnCase& c, std::ostream* os) {
    if (c.args.empty()) *os << "no arguments";
    for (std::size_t i = 0; i < c.args.size(); ++i) *os << (i > 0 ? " " : "") << c.args[i];
}

class LangcheckFailOnTest : public testing::TestWithParam<FailOnCase> {};

TEST_P(LangcheckFailOnTest, ExitStatus) {
    FormatsFolder folder;
    std::vector<std::string> args = GetParam().args;
    args.emplace_back("lang");
    EXPECT_EQ(RunCheck(args).status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangcheckFailOnTest,
    testing::Values(FailOnCase{{}, 1}, FailOnCase{{"--fail-on=error"}, 1},
                    FailOnCase{{"--fail-on=warning"}, 1}, FailOnCase{{"--fail-on=never"}, 0},
                    FailOnCase{{"--disable=missing"}, 0},
                    FailOnCase{{"--disable=missing", "--fail-on", "warning"}, 1},
                    FailOnCase{{"--disable=missing,untranslated", "--fail-on=warning"}, 0},
                    FailOnCase{{"--disable=missing", "--fail-on=warning", "--verbose"}, 1},
                    FailOnCase{{"--fail-on=never", "--reference=None.ini"}, 2},
                    FailOnCase{{"--fail-on=sometimes"}, 2}));

}  // namespace
