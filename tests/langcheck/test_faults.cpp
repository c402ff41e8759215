// Folders and arguments that once gave a wrong answer: each row a folder, the arguments and
// what the run must say.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"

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
     "langcheck: unknown format \"x\\x1b[2Jy\" (use text or json)\nTry 'langcheck --help' for "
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

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
