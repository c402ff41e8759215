// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Checking folders built in a temporary place: the JSON report as data, which files take part,
// and what cannot be read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <string>

#include "RunCheck.h"
#include "common/TempFolder.h"
#include "langcheck/Output.h"
#include "review/FolderCheck.h"

using namespace langcheck;
using namespace review;

namespace {

// Writes small language folders to a temporary place and checks them in two ways: RunCheck takes
// command-line arguments and gives status, output and error text, while CheckFolder takes Options
// and gives the report itself, compared directly or through FormatText. JSON output goes through
// ParseJson, which records a syntax error as a test failure but still returns, so the caller
// carries on with an empty object. The tests on threads and files in flight take one run as the
// baseline and require the same text from runs with other limits. The unreadable inputs are a
// table of function pointers, where prepare fills the folder before folder gives the path to
// check.
QJsonObject ParseJson(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

TEST(LangcheckJson, HoldsTheSameReportAsData) {
    TempFolder dir;
    dir.write("English.ini", "[Menu]\nOpen=Open File\nSave=Save File\nCount=%d files\n");
    // Windows-1252: the section name must come out as UTF-8.
    dir.write("German.ini", "[Menu]\nOpen=Open File\nCount=%s Dateien\nNeu=\xc4nderung\n");
    const RunResult r = RunCheck({"--format", "json", dir.path()});
    EXPECT_EQ(r.status, 1);
    const QJsonObject root = ParseJson(r.out);
    EXPECT_EQ(root["exitCode"].toInt(), 1);
    EXPECT_EQ(root["reference"].toObject()["file"].toString(), "English.ini");
    const QJsonArray languages = root["languages"].toArray();
    ASSERT_EQ(languages.size(), 1);
    const QJsonObject german = languages[0].toObject();
    EXPECT_EQ(german["file"].toString(), "German.ini");
    EXPECT_EQ(german["encoding"].toString(), "Windows-1252");
    // The entries counted are the reference's three: Neu stands only in German.ini and is not
    // among them. Open repeats the English text, Save is missing, and Count is translated although
    // its placeholder is wrong, so the counts are 1, 1 and 1.
    const QJsonObject summary = german["summary"].toObject();
    EXPECT_EQ(summary["entries"].toInt(), 3);
    EXPECT_EQ(summary["translated"].toInt(), 1);
    EXPECT_EQ(summary["missing"].toInt(), 1);
    EXPECT_EQ(summary["untranslated"].toInt(), 1);
    // One of three is 33.333..., so the JSON number itself carries one decimal, not just the text
    // report.
    EXPECT_DOUBLE_EQ(summary["percentTranslated"].toDouble(), 33.3);

    struct Expected {
        const char* file;
        int line;
        const char* severity;
        const char* check;
        const char* key;
    };
    const Expected expected[] = {
        {"German.ini", 2, "warning", "untranslated", "Open"},
        {"German.ini", 3, "error", "placeholders", "Count"},
        {"German.ini", 4, "error", "extra", "Neu"},
        {"German.ini", 4, "warning", "encoding", nullptr},  // its first byte beyond ASCII
        {"English.ini", 3, "error", "missing", "Save"},
    };
    const QJsonArray problems = german["problems"].toArray();
    // The loop below indexes both lists by the same i, so a different count has to end the test
    // here.
    ASSERT_EQ(problems.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QJsonObject p = problems[static_cast<qsizetype>(i)].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(p["file"].toString().toStdString(), expected[i].file);
        EXPECT_EQ(p["line"].toInt(), expected[i].line);
        EXPECT_EQ(p["severity"].toString().toStdString(), expected[i].severity);
        EXPECT_EQ(p["check"].toString().toStdString(), expected[i].check);
        // A null key in the table marks a finding about the file as a whole: its JSON object
        // leaves "key" out instead of giving an empty string.
        if (expected[i].key) {
            EXPECT_EQ(p["section"].toString().toStdString(), "Menu");
            EXPECT_EQ(p["key"].toString().toStdString(), expected[i].key);
        } else {
            EXPECT_FALSE(p.contains("key"));
        }
        EXPECT_FALSE(p["message"].toString().isEmpty());
    }
    const QJsonObject totals = root["totals"].toObject();
    // The errors are placeholders, extra and missing, the warnings untranslated and encoding. The
    // errors are what makes the status 1.
    EXPECT_EQ(totals["errors"].toInt(), 3);
    EXPECT_EQ(totals["warnings"].toInt(), 2);
    EXPECT_EQ(totals["info"].toInt(), 0);
}

TEST(LangcheckJson, NamesBytesOfALegacyFileInUtf8) {
    TempFolder dir;
    dir.write("English.ini", "[Men\xc3\xbc]\nA=x\n");
    dir.write("German.ini", "[Men\xfc]\nA=y\n[\xc4nderung]\nB=z\n");
    const QJsonObject root = ParseJson(RunCheck({"--format=json", dir.path()}).out);
    const QJsonArray problems = root["languages"].toArray()[0].toObject()["problems"].toArray();
    QStringList subjects;
    for (const QJsonValue& p : problems) subjects << p.toObject()["subject"].toString();
    // Bytes differ, so the sections differ: [Menü] is missing, [Änderung] extra.
    EXPECT_TRUE(subjects.contains(QString::fromUtf8("[\xc3\x84nderung]")))
        << subjects.join("|").toStdString();
    // An entry's subject is section and key joined by a dot, a section's is its name in brackets.
    // This one is the reference's entry A, missing because German.ini has its A under a section of
    // other bytes.
    EXPECT_TRUE(subjects.contains(QString::fromUtf8("Men\xc3\xbc.A")));
}

// A name that begins with U+FEFF keeps it in the report: it is a character of the name, not
// a byte-order mark. The bytes are checked, as Qt's own JSON reader drops it again.
TEST(LangcheckJson, KeepsAU_FEFFThatBeginsAName) {
    TempFolder dir;
    dir.write("English.ini", "[\xef\xbb\xbfMain]\nA=x\n\xef\xbb\xbfKey=Text\n");
    dir.write("German.ini", "[\xef\xbb\xbfMain]\nA=y\n");
    const std::string out = RunCheck({"--format=json", dir.path()}).out;
    const QJsonArray problems =
        ParseJson(out)["languages"].toArray()[0].toObject()["problems"].toArray();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].toObject()["check"].toString(), "missing");
    // The search covers raw output, so it also depends on the single space the writer puts after
    // the colon.
    EXPECT_NE(out.find("\"section\": \"\xef\xbb\xbfMain\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"key\": \"\xef\xbb\xbfKey\""), std::string::npos) << out;
}

TEST(LangcheckFolder, TakesIniFilesInAnyLetterCaseSortedByName) {
    TempFolder dir;
    dir.write("english.ini", "[S]\nK=Text to translate\n");
    dir.write("b.INI", "[S]\nK=Text to translate\n");
    dir.write("A.ini", "[S]\nK=Übersetzt\n");
    dir.write("c.ini", "[S]\nK=Traduit\n");
    dir.write("notes.txt", "[S]\n");
    // A directory whose name ends in .ini must not be taken for a language file: the count below
    // stays at three.
    ASSERT_EQ(::mkdir((dir / "folder.ini").c_str(), 0755), 0);
    // The reference is asked for as English.ini and found as english.ini. b.INI repeats the
    // reference's text, which is only a warning, so the exit code stays 0.
    const Report report = CheckFolder(Options{dir.path(), "English.ini", {}, 0, {}, {}, {}});
    EXPECT_EQ(report.reference.file, "english.ini");
    ASSERT_EQ(report.languages.size(), 3u);
    EXPECT_EQ(report.languages[0].file, "A.ini");
    EXPECT_EQ(report.languages[1].file, "b.INI");
    EXPECT_EQ(report.languages[2].file, "c.ini");
    EXPECT_EQ(report.ExitCode(), 0);
}

TEST(LangcheckFolder, AnotherReferenceMakesEnglishALanguage) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nK=Text\nExtra=More\n");
    dir.write("Deutsch.ini", "[S]\nK=Text\n");
    const RunResult r = RunCheck({"--reference", "Deutsch.ini", dir.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("English.ini:3: error: extra: S.Extra: "), std::string::npos) << r.out;
}

TEST(LangcheckFolder, SameReportWithOneThreadOrMany) {
    TempFolder dir;
    std::string ref = "[S]\n";
    for (int i = 0; i < 300; ++i)
        ref += "Key" + std::to_string(i) + "=Value number " + std::to_string(i) + ".\n";
    dir.write("English.ini", ref);
    for (int f = 0; f < 6; ++f) {
        std::string text = "[S]\n";
        // File f starts at key f and takes every (1 + f)th. L5 has 5, 11, ... 299, which is 50 of
        // 300 keys; 16.666...% is shown as 16.6, cut and not rounded. The lower-case "key" still
        // matches the reference's "Key".
        for (int i = f; i < 300; i += 1 + f)
            text += "key" + std::to_string(i) + "=Wert " + std::to_string(i) + "\n";
        dir.write("L" + std::to_string(f) + ".ini", text);
    }
    // The values are positional, and the fourth is the number of threads: 1 here, 4 in the second
    // run.
    const std::string one =
        FormatText(CheckFolder(Options{dir.path(), "English.ini", {}, 1, {}, {}, {}}));
    const std::string many =
        FormatText(CheckFolder(Options{dir.path(), "English.ini", {}, 4, {}, {}, {}}));
    EXPECT_EQ(one, many);
    EXPECT_NE(one.find("L5.ini: 300 entries, 50 translated (16.6%), 250 missing"),
              std::string::npos);
}

// The report with at most `filesInFlight` files loaded at once, and the most files seen
// in flight at once.
std::string CheckHolding(const std::string& folder, unsigned threads, unsigned filesInFlight,
                         std::size_t& most) {
    Options options{folder, "English.ini", {}, threads, {}, {}, {}};
    options.filesInFlight = filesInFlight;
    // Atomic because loadStarted may be called from several loading threads. The lambda holds it
    // by reference, so the callback must not be used after this function returns.
    std::atomic<std::size_t> seen{0};
    options.loadStarted = [&](std::size_t inFlight) {
        // Keeps the maximum without a lock. A failed exchange puts the current value into was, and
        // the condition is tested again: with was 1 and inFlight 2, if another thread has stored 3
        // meanwhile, was becomes 3 and the loop ends without lowering it.
        for (std::size_t was = seen; inFlight > was;) {
            if (seen.compare_exchange_weak(was, inFlight)) break;
        }
    };
    std::string text = FormatText(CheckFolder(options));
    most = seen;
    return text;
}

// Files of one size: the threads hold the files in flight, whatever their sizes.
TEST(LangcheckFolder, FilesInFlightAreHeldAndTheReportStaysAsItIs) {
    TempFolder dir;
    std::string ref = "[S]\n";
    for (int i = 0; i < 200; ++i)
        ref += "Key" + std::to_string(i) + "=Value " + std::to_string(i) + ".\n";
    dir.write("English.ini", ref);
    for (int f = 0; f < 8; ++f) {
        std::string text = "[S]\n";
        // The same length each: a missing entry is a comment.
        for (int i = 0; i < 200; ++i) {
            // File f loses each key whose number divides by f + 2. ";ey" is as long as "key" and
            // "Wart" as long as "Wert", so neither choice changes the size.
            text += (i % (f + 2) == 0 ? ";ey" : "key") + std::to_string(i) +
                    (f % 2 ? "=Wart " : "=Wert ") + std::to_string(i) + "\n";
        }
        dir.write("L" + std::to_string(f) + ".ini", text);
    }
    std::size_t most = 0;
    const std::string unbounded = CheckHolding(dir.path(), 4, 0, most);
    // L7 drops the multiples of 9 from 0 to 198, which are 23, and keeps 177 of 200, or 88.5%.
    EXPECT_NE(unbounded.find("L7.ini: 200 entries, 177 translated (88.5%), 23 missing"),
              std::string::npos)
        << unbounded;
    // Each limit is below the four threads, so it is the limit and not the thread count that has
    // to hold the files back.
    for (const unsigned held : {1u, 2u, 3u}) {
        EXPECT_EQ(CheckHolding(dir.path(), 4, held, most), unbounded) << held;
        // Shows that loadStarted was called at all: with most still 0, the upper bound below would
        // pass without testing anything.
        EXPECT_GE(most, 1u);
        EXPECT_LE(most, held);
    }
    // One thread and one place: waiting for a place that only this same thread could free would
    // never end.
    EXPECT_EQ(CheckHolding(dir.path(), 1, 1, most), unbounded);
}

// A file that only the folder's other files decide is handed on last: the files after it
// still go, and their reports keep their places.
TEST(LangcheckFolder, FilesInFlightWaitForNoFileTheFolderDecides) {
    TempFolder dir;
    dir.write("English.ini", "[S]\r\nA=Price\r\nB=Already paid\r\n");
    // Sorts before D0.ini to D5.ini, so it comes up while the files that decide its encoding are
    // still to be read.
    dir.write("A.ini", "[S]\r\nA=\xE8\xED\r\n");  // "čí" or "ин": nothing in it decides
    for (int f = 0; f < 6; ++f) {
        dir.write("D" + std::to_string(f) + ".ini",
                  "[L]\r\nLanguageCodePage=1250\r\n[S]\r\nA=Cena\r\nB=\x9A\r\n");
    }
    std::size_t most = 0;
    const std::string unbounded = CheckHolding(dir.path(), 4, 0, most);
    // Windows-1250 comes from the D files, which name that code page; A.ini names none.
    EXPECT_NE(unbounded.find("A.ini: 2 entries, 1 translated (50.0%), 1 missing, 0 empty, 0 "
                             "untranslated; Windows-1250"),
              std::string::npos)
        << unbounded;
    // With a single place, A.ini must not keep it while waiting for the others, or none of them
    // could be loaded and the run would hang.
    EXPECT_EQ(CheckHolding(dir.path(), 4, 1, most), unbounded);
}

struct UnreadableCase;
// Declared before the table is instantiated so that GoogleTest prints a case by its name; without
// it the parameter would be shown as raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os);
struct UnreadableCase {
    const char* name;
    void (*prepare)(const TempFolder& dir);
    // Called once, after prepare, and may write files of its own, as AFile does. Both runs then
    // use the path it returned.
    std::string (*folder)(const TempFolder& dir);
    const char* message;  // the start of the message on standard error
};

class LangcheckUnreadableTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(LangcheckUnreadableTest, ExitsWithTwoAndSaysWhy) {
    TempFolder dir;
    GetParam().prepare(dir);
    const std::string folder = GetParam().folder(dir);
    const RunResult r = RunCheck({folder});
    EXPECT_EQ(r.status, 2);
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // path and the system's reason open.
    EXPECT_EQ(r.err.rfind(GetParam().message, 0), 0u) << r.err;
    const RunResult json = RunCheck({"--format", "json", folder});
    EXPECT_EQ(json.status, 2);
    // The JSON report is still written in full to standard output when the status is 2.
    const QJsonObject root = ParseJson(json.out);
    EXPECT_EQ(root["exitCode"].toInt(), 2);
    EXPECT_FALSE(root["unreadable"].toArray().isEmpty());
}

void Nothing(const TempFolder&) {}
void OnlyLanguage(const TempFolder& dir) { dir.write("German.ini", "[S]\nK=V\n"); }
void FifoLanguage(const TempFolder& dir) {
    dir.write("English.ini", "[S]\nK=V\n");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
    // checker has to refuse it without waiting. A failed ASSERT leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(::mkfifo((dir / "German.ini").c_str(), 0644), 0);
}
std::string NoSuchFolder(const TempFolder& dir) { return dir / "nowhere"; }
std::string AFile(const TempFolder& dir) {
    dir.write("English.ini", "[S]\n");
    return dir / "English.ini";
}
std::string TheFolder(const TempFolder& dir) { return dir.path(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LangcheckUnreadableTest,
    testing::Values(UnreadableCase{"NoFolder", Nothing, NoSuchFolder, "Cannot open folder "},
                    UnreadableCase{"FileAsFolder", Nothing, AFile, "Cannot open folder "},
                    UnreadableCase{"NoReference", OnlyLanguage, TheFolder,
                                   "Cannot find the reference file English.ini in folder "},
                    UnreadableCase{"FifoLanguage", FifoLanguage, TheFolder, "Cannot open file"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique within the suite.
        return std::string(info.param.name);
    });

// Without read permission; root reads everything, so this only runs as another user.
TEST(LangcheckUnreadable, FolderWithoutPermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may read any folder";
    TempFolder dir;
    const std::string locked = dir / "locked";
    // Mode 0 takes every permission from the owner too, so even the user who made the folder
    // cannot list it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0), 0);
    const RunResult r = RunCheck({locked});
    // From here on the checks must not end the test early, or the chmod that opens the folder
    // again would be skipped.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Cannot open folder " + locked + ": Permission denied\n");
    ::chmod(locked.c_str(), 0755);
}

// One unreadable language file does not hide the findings of the others.
TEST(LangcheckUnreadable, OtherFilesAreStillChecked) {
    TempFolder dir;
    // Supplies English.ini as well as the FIFO, so French.ini has a reference to be checked
    // against.
    FifoLanguage(dir);
    dir.write("French.ini", "[S]\n");
    const RunResult r = RunCheck({dir.path()});
    // The missing entry alone would give 1; the file that could not be read raises the status to
    // 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("English.ini:2: error: missing: S.K: no entry in French.ini"),
              std::string::npos)
        << r.out;
}

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
