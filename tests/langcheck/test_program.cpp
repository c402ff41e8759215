// The command line: arguments, and the built program's exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"

using namespace langcheck;

namespace {

struct ArgumentCase;
void PrintTo(const ArgumentCase& c, std::ostream* os);
struct ArgumentCase {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
};

class LangcheckArgumentTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(LangcheckArgumentTest, AcceptsOrRefuses) {
    const Arguments a = ParseArguments(GetParam().args);
    EXPECT_EQ(a.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangcheckArgumentTest,
    testing::Values(ArgumentCase{{}, ""}, ArgumentCase{{"dir"}, ""},
                    ArgumentCase{{"--format", "json", "dir"}, ""},
                    ArgumentCase{{"--format=text"}, ""},
                    ArgumentCase{{"--format", "xml"}, "unknown format \"xml\" (use text or json)"},
                    ArgumentCase{{"--format"}, "Missing value after '--format'."},
                    ArgumentCase{{"--disable", "spelling"}, "unknown check \"spelling\""},
                    ArgumentCase{{"--disable=missing,"}, "unknown check \"\""},
                    ArgumentCase{{"--reference", "a/b.ini"},
                                 "--reference takes the name of a file in the folder, not a path"},
                    ArgumentCase{{"--verbose"}, "Unknown option 'verbose'."},
                    ArgumentCase{{"--help=yes"}, "Unexpected value after '--help'."},
                    ArgumentCase{{"one", "two"},
                                 "only one folder can be checked at a time (got \"one\" and "
                                 "\"two\")"},
                    ArgumentCase{{"--", "--odd-folder-name"}, ""}));

TEST(LangcheckArguments, ReadsEveryOption) {
    const Arguments a =
        ParseArguments({"--reference", "Base.ini", "--disable", "extra",
                        "--disable=untranslated,encoding", "--format", "json", "lang"});
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.options.folder, "lang");
    EXPECT_EQ(a.options.reference, "Base.ini");
    EXPECT_EQ(a.format, Format::Json);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Extra)]);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Untranslated)]);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Encoding)]);
    EXPECT_EQ(a.options.disabled.count(), 3u);
}

// A folder name need not be valid in the locale's encoding: it reaches the file system as
// it was typed.
TEST(LangcheckArguments, TakesTheFolderByteForByte) {
    const std::string latin1 = "Fran\xe7" + std::string("ais");
    for (const std::string& folder :
         {latin1, std::string("-"), std::string(), std::string("--x")}) {
        const Arguments a = ParseArguments({"--", folder});
        EXPECT_EQ(a.error, "");
        EXPECT_EQ(a.options.folder, folder);
    }
    EXPECT_EQ(ParseArguments({"--reference=" + latin1 + ".ini"}).options.reference,
              latin1 + ".ini");
}

TEST(LangcheckArguments, HelpNamesEveryCheckWithItsDescription) {
    const RunResult r = RunCheck({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: langcheck [options] [FOLDER]\n", 0), 0u) << r.out;
    for (const char* option :
         {"-h, --help", "--reference <NAME>", "--format <FORMAT>", "--disable <CHECK>"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    for (Check check : kAllChecks) {
        const std::size_t at = r.out.find("\n  " + std::string(CheckName(check)) + " ");
        ASSERT_NE(at, std::string::npos) << CheckName(check);
        const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(CheckDescription(check)), std::string::npos) << line;
    }
}

TEST(LangcheckArguments, WrongArgumentsExitWithTwo) {
    const RunResult r = RunCheck({"--disable", "nonsense"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "langcheck: unknown check \"nonsense\"\nTry 'langcheck --help' for more "
              "information.\n");
}

// The installed program, run as CI runs it.
int RunProgram(const std::string& args) {
    const std::string command =
        std::string("'") + LANGCHECK_EXECUTABLE + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ProgramCase;
void PrintTo(const ProgramCase& c, std::ostream* os);
struct ProgramCase {
    const char* args;
    int exitCode;
};

class LangcheckProgramTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(LangcheckProgramTest, ExitStatus) {
    std::string args = GetParam().args;
    const std::string marker = "FIXTURES";
    if (const std::size_t at = args.find(marker); at != std::string::npos) {
        args.replace(at, marker.size(), LANGCHECK_FIXTURES);
    }
    EXPECT_EQ(RunProgram(args), GetParam().exitCode) << args;
}

INSTANTIATE_TEST_SUITE_P(Cases, LangcheckProgramTest,
                         testing::Values(ProgramCase{"--help", 0},
                                         ProgramCase{"FIXTURES/missing", 1},
                                         ProgramCase{"--format json FIXTURES/missing", 1},
                                         ProgramCase{"--disable missing FIXTURES/missing", 0},
                                         ProgramCase{"FIXTURES/untranslated", 0},
                                         ProgramCase{"FIXTURES/does-not-exist", 2},
                                         ProgramCase{"--reference None.ini FIXTURES/missing", 2},
                                         ProgramCase{"--bogus", 2}));

TEST(LangcheckProgram, RunsInTheCurrentFolderByDefault) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nK=Value\n");
    dir.write("German.ini", "[S]\n");
    const std::string command =
        "cd '" + dir.path() + "' && '" + LANGCHECK_EXECUTABLE + "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "out.txt").rfind("English.ini:2: error: missing: S.K: ", 0), 0u);
}

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << Printable(a) << ' ';
}
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.args; }

}  // namespace
