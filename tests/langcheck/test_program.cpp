// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The command line: arguments, and the built program's exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "langcheck/Arguments.h"

using namespace langcheck;
using namespace review;

namespace {

// Tests langcheck's command line at three depths: ParseArguments alone, a whole run inside the
// test process through RunCheck, and the built executable started through the shell. The first
// shows which arguments are refused and with what words, the second gives separate output, error
// text and status to compare, and the third shows that the real program ends with the same kind of
// status and speaks the user's language. The last tests write small folders of language files and
// check what a run says about interrupted saves and about the code page of each file.
struct ArgumentCase;
// Declared ahead of its use so that GoogleTest prints a failed case by its arguments. The body is
// at the end of this namespace.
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

// Options are given both as "--name value" and as "--name=value", which must be read alike. A
// trailing comma in --disable leaves an empty last name, refused as an unknown check and not
// skipped. A path is accepted for --reference but not for --files. After "--" a word that looks
// like an option is a folder name. For --jobs, 0 is a valid value and -1 is not. The messages are
// compared whole, so a change of wording, or a new encoding in the list, has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangcheckArgumentTest,
    testing::Values(
        ArgumentCase{{}, ""}, ArgumentCase{{"dir"}, ""},
        ArgumentCase{{"--format", "json", "dir"}, ""}, ArgumentCase{{"--format=text"}, ""},
        ArgumentCase{{"--format", "xml"},
                     "unknown format \"xml\" (use text, json, sarif, github, "
                     "gitlab or junit)"},
        ArgumentCase{{"--format"}, "Missing value after '--format'."},
        ArgumentCase{{"--disable", "grammar"}, "unknown check \"grammar\""},
        ArgumentCase{{"--disable=missing,"}, "unknown check \"\""},
        ArgumentCase{{"--reference", "../Default.isl", "--files", "*.isl"}, ""},
        ArgumentCase{{"--reference="},
                     "--reference takes the name of a file in the folder, or its "
                     "path"},
        ArgumentCase{{"--files", "Languages/*.isl"},
                     "--files takes a pattern of file names, such as *.isl, without "
                     "a folder (the folder is FOLDER)"},
        ArgumentCase{{"--quiet"}, "Unknown option 'quiet'."},
        ArgumentCase{{"--help=yes"}, "Unexpected value after '--help'."},
        ArgumentCase{{"one", "two"},
                     "only one folder can be checked at a time (got \"one\" and "
                     "\"two\")"},
        ArgumentCase{{"--", "--odd-folder-name"}, ""},
        ArgumentCase{{"--encoding", "cp1251", "--encoding=German.ini=koi8-u"}, ""},
        ArgumentCase{{"--encoding", "klingon"},
                     "--encoding: unknown encoding \"klingon\" (known: UTF-8, "
                     "Windows-1250, Windows-1251, Windows-1252, Windows-1253, "
                     "Windows-1254, Windows-1255, Windows-1256, Windows-1257, "
                     "Windows-1258, ISO-8859-1, ISO-8859-2, ISO-8859-3, ISO-8859-4, "
                     "ISO-8859-5, ISO-8859-6, ISO-8859-7, ISO-8859-8, ISO-8859-9, "
                     "ISO-8859-10, ISO-8859-11, ISO-8859-13, ISO-8859-14, "
                     "ISO-8859-15, ISO-8859-16, KOI8-R, KOI8-U, IBM866, Shift_JIS, "
                     "GBK, GB18030, Big5, UHC)"},
        ArgumentCase{{"--encoding"}, "Missing value after '--encoding'."},
        ArgumentCase{{"--format=sarif", "--fail-on", "warning", "--verbose"}, ""},
        ArgumentCase{{"--fail-on=always"},
                     "unknown level \"always\" for --fail-on (use error, warning or "
                     "never)"},
        ArgumentCase{{"--jobs", "1", "--jobs=0"}, ""},
        ArgumentCase{{"--jobs", "many"},
                     "--jobs takes a number of files from 0 (one per core) to 1024"},
        ArgumentCase{{"--jobs=-1"}, "--jobs takes a number of files from 0 (one per core) to 1024"},
        ArgumentCase{{"--baseline="}, "--baseline takes the name of a file"},
        ArgumentCase{{"--write-baseline", ""}, "--write-baseline takes the name of a file"}));

TEST(LangcheckArguments, ReadsEveryOption) {
    const Arguments a = ParseArguments({"--reference", "Base.ini", "--disable", "extra",
                                        "--disable=untranslated,encoding", "--format", "json",
                                        "--jobs", "2", "lang"});
    // Stops the test here if the arguments are refused, as the fields checked below would then say
    // nothing.
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.options.filesInFlight, 2u);
    // Without --jobs the built-in default must remain, not 0, which as a value of --jobs means one
    // per core.
    EXPECT_EQ(ParseArguments({}).options.filesInFlight, review::Options::kFilesInFlight);
    EXPECT_EQ(a.options.folder, "lang");
    EXPECT_EQ(a.options.reference, "Base.ini");
    EXPECT_EQ(a.format, Format::Json);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Extra)]);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Untranslated)]);
    EXPECT_TRUE(a.options.disabled[static_cast<std::size_t>(Check::Encoding)]);
    // The two --disable options add up: one name from the first and two from the comma list of the
    // second make 3. The count also shows that no other check was turned off.
    EXPECT_EQ(a.options.disabled.count(), 3u);
}

// A folder name need not be valid in the locale's encoding: it reaches the file system as
// it was typed.
TEST(LangcheckArguments, TakesTheFolderByteForByte) {
    // The byte 0xE7 followed by a letter is not valid UTF-8, so a conversion to Unicode and back
    // would damage the name. The text is in two parts because the "a" after \xe7 is a hex digit
    // and would be read into the escape.
    const std::string latin1 = "Fran\xe7" + std::string("ais");
    // The other three names are ones a parser might take for something else: a lone dash, an empty
    // word and an unknown option. After "--" all of them have to come through unchanged.
    for (const std::string& folder :
         {latin1, std::string("-"), std::string(), std::string("--x")}) {
        const Arguments a = ParseArguments({"--", folder});
        EXPECT_EQ(a.error, "");
        EXPECT_EQ(a.options.folder, folder);
    }
    // The same holds for an option's value joined with "=", not only for the folder.
    EXPECT_EQ(ParseArguments({"--reference=" + latin1 + ".ini"}).options.reference,
              latin1 + ".ini");
}

TEST(LangcheckArguments, HelpNamesEveryCheckWithItsDescription) {
    const RunResult r = RunCheck({"--help"});
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // that the output begins with this text.
    EXPECT_EQ(r.out.rfind("Usage: langcheck [options] [FOLDER]\n", 0), 0u) << r.out;
    for (const char* option :
         {"-h, --help", "--reference <NAME>", "--format <FORMAT>", "--disable <CHECK>",
          "--encoding <NAME | FILE=NAME>", "--baseline <FILE>", "--write-baseline <FILE>",
          "--fail-on <LEVEL>", "--verbose", "--version", "--spell <NAME=LANG>"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    // Goes through the program's own list of checks, so a check added there without a line in the
    // help fails here.
    for (Check check : kAllChecks) {
        // The newline and two spaces tie the match to the start of a help line, and the space at
        // the end keeps a name from matching a longer one that begins with it.
        const std::size_t at = r.out.find("\n  " + std::string(CheckName(check)) + " ");
        ASSERT_NE(at, std::string::npos) << CheckName(check);
        // Cuts out the line without its newlines: with the first newline at 10 and the next at 50,
        // it takes 39 characters from position 11. The assertion above must come first, because
        // with npos for a start, at + 1 would wrap round to 0.
        const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(CheckDescription(check)), std::string::npos) << line;
    }
}

TEST(LangcheckArguments, VersionNamesTheProgram) {
    // A wrong option is refused even beside --version, so the whole command line is checked before
    // the version is printed.
    const RunResult r = RunCheck({"--version", "--bogus-is-not-read-first"});
    EXPECT_EQ(r.status, 2);
    const RunResult v = RunCheck({"--version"});
    EXPECT_EQ(v.status, 0);
    // LANGCHECK_VERSION has to be defined as a string literal, since it is joined to its
    // neighbours at compile time.
    EXPECT_EQ(v.out, "langcheck " LANGCHECK_VERSION "\n");
    EXPECT_EQ(v.err, "");
}

TEST(LangcheckArguments, WrongArgumentsExitWithTwo) {
    const RunResult r = RunCheck({"--disable", "nonsense"});
    EXPECT_EQ(r.status, 2);
    // Nothing goes to standard output, so a tool that reads a report from there gets no half-made
    // one; the reason and the hint are both on standard error.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "langcheck: unknown check \"nonsense\"\nTry 'langcheck --help' for more "
              "information.\n");
}

// The installed program, run as CI runs it.
int RunProgram(const std::string& args) {
    // The program's path is quoted, but args is left for the shell to split into words, so one
    // string can carry several arguments. The output is thrown away because only the exit status
    // matters here.
    const std::string command =
        std::string("'") + LANGCHECK_EXECUTABLE + "' " + args + " >/dev/null 2>&1";
    // std::system gives a wait status, not the exit code itself, so it has to be taken apart.
    // Anything but a normal exit becomes -1, which no row of the table expects, so a crash cannot
    // pass for a result.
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
    // The fixtures' path is known only from the build, so the rows write FIXTURES and it is filled
    // in here. Rows without the word, such as --help, are run as they are.
    if (const std::size_t at = args.find(marker); at != std::string::npos) {
        args.replace(at, marker.size(), LANGCHECK_FIXTURES);
    }
    EXPECT_EQ(RunProgram(args), GetParam().exitCode) << args;
}

// The three exit statuses: 0 for no errors, 1 for errors found, 2 for a run that could not be
// made. The missing fixture gives 1, and 0 once that check is disabled, so its status comes from
// that check alone; the untranslated fixture gives 0, as its findings are not errors.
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
    // RunProgram does not serve here, since the shell must first change to the folder and the
    // output has to be kept. The folder is given by cd alone: the program gets no argument.
    const std::string command =
        "cd '" + dir.path() + "' && '" + LANGCHECK_EXECUTABLE + "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so this must hold before the next line
    // reads it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "out.txt").rfind("English.ini:2: error: missing: S.K: ", 0), 0u);
}

// The help speaks the user's language; with LANGUAGE=C it is the English help, byte for byte,
// and the check names, which tools and --disable use, stay as they are.
TEST(LangcheckProgram, HelpSpeaksTheUsersLanguage) {
    TempFolder dir;
    const auto help = [&](const std::string& language) {
        // LC_ALL is emptied because a value set by the person running the tests would override
        // LANG; an empty one counts as not set. LANGUAGE is set as well, so that an inherited list
        // of languages does not decide.
        const std::string command = "LANGUAGE=" + language + " LC_ALL= LANG=" + language + " '" +
                                    LANGCHECK_EXECUTABLE + "' --help > '" + dir.path() +
                                    "/help.txt' 2>&1";
        // A wait status of 0 means a normal exit with code 0, so it can be compared without being
        // taken apart.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(dir / "help.txt");
    };
    const std::string german = help("de");
    EXPECT_EQ(german.rfind("Aufruf: langcheck [options] [FOLDER]\n", 0), 0u) << german;
    for (const char* text : {"\nOptionen:\n", "Zeigt diese Hilfe.", "\nPrüfungen:\n",
                             "Exit-Status: 0 keine Fehler", "--fail-on <LEVEL>"}) {
        EXPECT_NE(german.find(text), std::string::npos) << text;
    }
    for (Check check : kAllChecks) {
        EXPECT_NE(german.find("\n  " + std::string(CheckName(check)) + " "), std::string::npos);
    }
    // Sets the executable's output against the in-process run, so the two ways of running the
    // program are also shown to give the same help. It relies on RunCheck giving the English text.
    EXPECT_EQ(help("C"), RunCheck({"--help"}).out);
}

// A save killed while it wrote a file in place left the file's whole text beside it: said on
// standard error before the report, which goes on as usual.
TEST(LangcheckProgram, NamesAnInterruptedSave) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nK=Value\n");
    dir.write("German.ini", "[S]\nK=Wert\n");
    // The copy's name is the file's own name between "." and ".saving". Its text equals that of
    // German.ini here and it is named all the same, so it is reported for being there, not for
    // being different.
    dir.write(".German.ini.saving", "[S]\nK=Wert\n");
    const RunResult r = RunCheck({dir.path()});
    EXPECT_EQ(r.err,
              "langcheck: A save of German.ini was interrupted; its complete text is in "
              ".German.ini.saving\n");
    // The message is a remark and no finding, so it does not change the exit status.
    EXPECT_EQ(r.status, 0);
}

// Only real copies are named (not empty ones, links, or copies of no file here), all in one
// message.
TEST(LangcheckProgram, NamesInterruptedSavesInOneMessage) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nK=Value\n");
    dir.write("German.ini", "[S]\nK=Wert\n");
    dir.write("French.ini", "[S]\nK=Valeur\n");
    dir.write(".German.ini.saving", "[S]\nK=Wert\n");
    dir.write(".French.ini.saving", "[S]\nK=Valeur\n");
    // These are empty and also belong to no language file in the folder, and there are so many
    // that a message for each would be plain to see.
    for (int i = 0; i < 300; ++i) dir.write(".L" + std::to_string(i) + ".ini.saving", "");
    // English.ini exists and the link's target is a file with text in it, so being a link is what
    // keeps this copy out of the message. The test stops if the link cannot be made, as it would
    // then prove nothing about links.
    ASSERT_EQ(::symlink("/etc/passwd", (dir / ".English.ini.saving").c_str()), 0);
    const RunResult r = RunCheck({dir.path()});
    // French comes before German although its copy was written second, so the order of the names
    // does not follow the order of writing.
    EXPECT_EQ(r.err,
              "langcheck: Saves of 2 files were interrupted; the complete text of each is in its "
              "copy: French.ini in .French.ini.saving, German.ini in .German.ini.saving\n");
    EXPECT_EQ(r.status, 0);
}

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << Printable(a) << ' ';
}
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.args; }

}  // namespace

namespace {

// Russian in Windows-1251, enough of it for the detector: Редактор языковых файлов, Открыть
// файл, Сохранить изменения?
const char* const kRussian1251 =
    "[S]\r\nA=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xFF\xE7\xFB\xEA\xEE\xE2\xFB\xF5 "
    "\xF4\xE0\xE9\xEB\xEE\xE2\r\nB=\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\n"
    "C=\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF?\r\n";

}  // namespace

// Each file's code page in the summary and in JSON, with where it came from; the encoding
// check compares code pages.
TEST(LangcheckProgram, NamesEachFilesCodePage) {
    TempFolder dir;
    dir.write("English.ini", "[S]\r\nA=Editor\r\nB=Open a file\r\nC=Save the changes?\r\n");
    dir.write("Russian.ini", kRussian1251);
    // The bytes 0xF3 and 0xE6 are "ó" and "ć" in Windows-1250. The page is given by --encoding in
    // both of the first two runs, so the test does not depend on what would be detected for so
    // short a text.
    dir.write("Polish.ini", "[S]\r\nA=Edytor\r\nB=Otw\xF3rz\r\nC=Zapisa\xE6?\r\n");
    // The name is in lower case while the file is Polish.ini: the option must find it regardless
    // of case, which the "(chosen)" below confirms. The JSON run gives the name exactly.
    const RunResult text = RunCheck({"--encoding", "polish.ini=cp1250", dir.path()});
    EXPECT_NE(text.out.find("Russian.ini: 3 entries, 3 translated (100.0%), 0 missing, 0 empty, "
                            "0 untranslated; Windows-1251 (detected)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("untranslated; Windows-1250 (chosen)\n"), std::string::npos);
    EXPECT_NE(text.out.find("Russian.ini:2: warning: encoding: read as Windows-1251 (detected), "
                            "not valid UTF-8, but the reference English.ini is UTF-8"),
              std::string::npos)
        << text.out;

    const RunResult json =
        RunCheck({"--format", "json", "--encoding=Polish.ini=cp1250", dir.path()});
    // The JSON is searched as plain text, newline and indentation included, so a change of its
    // layout breaks this even with the same data. The fields are indented by 12 spaces for a
    // language file and by 8 for the reference in the next check.
    EXPECT_NE(json.out.find("\"encoding\": \"Windows-1251\",\n            \"encodingSource\": "
                            "\"detected\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"encoding\": \"UTF-8\",\n        \"encodingSource\": \"utf8\""),
              std::string::npos);
    EXPECT_NE(json.out.find("\"encodingSource\": \"chosen\""), std::string::npos);

    // Two legacy code pages that differ are reported too, not only UTF-8 against the rest.
    dir.write("English.ini",
              "[S]\r\nA=\xC9"
              "diteur\r\nB=Ouvrir\r\nC=Enregistrer?\r\n");
    // The byte 0xC9 before a "d" is not valid UTF-8, so the reference is no longer UTF-8 and its
    // page is given as Windows-1252. The warning for Russian.ini has to name that page and its
    // source in place of UTF-8.
    const RunResult legacy = RunCheck({"--encoding", "English.ini=cp1252", dir.path()});
    EXPECT_NE(legacy.out.find("read as Windows-1251 (detected), not valid UTF-8, but the "
                              "reference English.ini is Windows-1252 (chosen)"),
              std::string::npos)
        << legacy.out;
}

// The pages a file declares and .gitattributes give, in JSON and in the summary, with the
// other page where nothing decides; outside git the .gitattributes files are read.
TEST(LangcheckProgram, DeclaredAndAttributePagesAndTheOtherPage) {
    TempFolder dir;
    dir.write("English.ini", "[S]\r\nA=Price\r\nB=Already paid\r\n");
    // Windows-1251 declared; the bytes read as Russian in it.
    dir.write("Misc.ini", std::string("[L]\r\nLanguageCodePage=1251\r\n") + kRussian1251);
    // 0xA4 is "¤" in Windows-1252 and "€" in ISO-8859-15: nothing decides.
    dir.write("French.ini", "[S]\r\nA=Prix: 5 \xA4\r\nB=D\xE9j\xE0 pay\xE9\r\n");
    // The byte 0x9E is "ž" in Windows-1250 and in Windows-1252 alike, so it does not tell the two
    // apart; the line in .gitattributes does.
    dir.write("Czech.ini", "[S]\r\nA=Cena\r\nB=U\x9E zaplaceno\r\n");
    dir.write(".gitattributes", "Czech.ini encoding=cp1250\n");
    const RunResult text = RunCheck({dir.path()});
    EXPECT_NE(text.out.find("untranslated; Windows-1251 (declared in the file)\n"),
              std::string::npos)
        << text.out;
    // Both pages are shown in the summary because the file gives no ground to choose. In JSON the
    // second one has a field of its own, encodingAlternative.
    EXPECT_NE(text.out.find("untranslated; Windows-1252 or ISO-8859-15 (detected)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("untranslated; Windows-1250 (from .gitattributes)\n"),
              std::string::npos)
        << text.out;
    // Read in the page it declares: no warning that it differs from the reference.
    EXPECT_EQ(text.out.find("encoding: read as Windows-1251"), std::string::npos) << text.out;

    const RunResult json = RunCheck({"--format", "json", dir.path()});
    EXPECT_NE(json.out.find("\"encodingSource\": \"declared\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"encodingSource\": \"attribute\""), std::string::npos);
    EXPECT_NE(json.out.find("\"encodingAlternative\": \"ISO-8859-15\""), std::string::npos);
}

// A file its own bytes leave undecided waits for the folder's other files, also where each
// file is compared as soon as it is loaded (outside git): it takes the page they declare.
TEST(LangcheckProgram, UndecidedFileTakesTheFolderPageOutsideGit) {
    TempFolder dir;
    dir.write("English.ini", "[S]\r\nA=Price\r\nB=Already paid\r\n");
    // The byte 0x9A makes these files invalid as UTF-8, so the page they declare is really needed
    // to read them, which would not be so for plain ASCII.
    const std::string declared = "[L]\r\nLanguageCodePage=1250\r\n[S]\r\nA=Cena\r\nB=\x9A\r\n";
    dir.write("A.ini", declared);
    dir.write("B.ini", declared);
    dir.write("C.ini", "[S]\r\nA=\xE8\xED\r\n");  // "čí" or "ин": nothing in it decides
    const RunResult text = RunCheck({dir.path()});
    // The space after the colon picks out the summary line: a finding in this file would begin
    // with "C.ini:" and a line number.
    const std::size_t line = text.out.find("C.ini: ");
    ASSERT_NE(line, std::string::npos) << text.out;
    // The source is given as "detected" and not "declared", because C.ini itself declares nothing.
    // The page must be the last thing on the line, so an "or" with a second page would fail here.
    EXPECT_TRUE(text.out.substr(line, text.out.find('\n', line) - line)
                    .ends_with("; Windows-1250 (detected)"))
        << text.out;
}
