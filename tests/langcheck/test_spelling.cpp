// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The spelling check in every output format, with Debian's de_DE dictionary (installed by
// scripts/install-deps); the exact report is the fixture "spelling".

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"

namespace {

const std::string kFolder = std::string(LANGCHECK_FIXTURES) + "/spelling";

// Listed with --verbose in every format, neither without it nor when turned off.
TEST(SpellingCheck, ReachesEveryFormatAndTurnsOff) {
    for (const char* format : {"text", "json", "sarif", "github", "gitlab", "junit"}) {
        const auto run = [&](std::vector<std::string> args) {
            args.insert(args.end(), {"--disable=outdated", "--format", format, kFolder});
            return RunCheck(args).out;
        };
        const std::string all = run({"--verbose"});
        EXPECT_NE(all.find("is not in the de_DE dictionary"), std::string::npos) << format << "\n"
                                                                                 << all;
        for (const std::string& out : {run({}), run({"--verbose", "--disable", "spelling"})})
            EXPECT_EQ(out.find("de_DE dictionary"), std::string::npos) << format << out;
    }
}

// A file whose language nothing names is not checked, and --verbose says so.
TEST(SpellingCheck, SaysWhichFilesItCouldNotCheck) {
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", "--format=json", kFolder});
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    std::vector<std::string> notices;
    for (const QJsonValue n : root["notices"].toArray())
        notices.push_back((n["check"].toString() + ": " + n["message"].toString()).toStdString());
    EXPECT_EQ(notices, std::vector<std::string>{
                           "spelling: Klingon.ini not checked: neither its name nor an entry such "
                           "as LanguageName or LanguageID says its language"});
    for (const QJsonValue language : root["languages"].toArray()) {
        if (language["file"].toString() != QStringLiteral("Klingon.ini")) continue;
        EXPECT_TRUE(language["problems"].toArray().isEmpty());
    }
}

// A file in a code page is spelt in its own letters, and a byte the page leaves undefined ends
// a word ("Kaputt\x81er" is two words, both German).
TEST(SpellingCheck, ReadsAFileInItsCodePage) {
    TempFolder folder;
    writeFile(folder / "English.ini",
              "[Menu]\r\nOpen=Open the file\r\nSize=Size of the window\r\nBroken=Broken text\r\n");
    writeFile(folder / "German.ini",
              "[Menu]\r\nOpen=Datei \xd6"
              "ffnenn\r\nSize=Gr\xf6\xdf"
              "e des Fensterz\r\n"
              "Broken=Kaputt\x81"
              "er Tekst\r\n");
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", folder.path()});
    std::vector<std::string> found;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) {
        if (l.find(": spelling: ") != std::string::npos) found.push_back(l);
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "German.ini:2: info: spelling: Menu.Open: \"Öffnenn\" is not in the "
                         "de_DE dictionary",
                         "German.ini:3: info: spelling: Menu.Size: \"Fensterz\" is not in the "
                         "de_DE dictionary",
                         "German.ini:4: info: spelling: Menu.Broken: \"Tekst\" is not in the "
                         "de_DE dictionary"}));
}

// A quoted file is spelt inside its quotes: the finding names the word alone, and `""` (an
// empty value) is no text to spell.
TEST(SpellingCheck, ReadsAQuotedFileInsideItsQuotes) {
    TempFolder folder;
    writeFile(folder / "English.ini",
              "[Menu]\r\nOpen=\"Open the file\"\r\nSize=\"Window\"\r\nNone=\"Tekst\"\r\n");
    writeFile(folder / "German.ini",
              "[Menu]\r\nOpen=\"Datei \xc3\x96"
              "ffnenn\"\r\nSize=\"\"\r\nNone=\"Tekst\"\r\n");
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", folder.path()});
    std::vector<std::string> found;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) {
        if (l.find(": spelling: ") != std::string::npos) found.push_back(l);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"German.ini:2: info: spelling: Menu.Open: \"\xc3\x96"
                                               "ffnenn\" is not in the "
                                               "de_DE dictionary"}));
}

// A file large enough to be spelt in parts on several threads gives every finding once, in the
// order of its lines: the words each entry misspells, a misspelling shared by many entries, the
// reference's own names passed over.
TEST(SpellingCheck, LargeFileSpeltInPartsKeepsEveryFinding) {
    TempFolder folder;
    std::string english = "[Info]\nLanguageName=English\n";
    std::string german = "[Info]\nLanguageName=Deutsch\n";
    std::vector<std::string> expected;
    std::size_t line = 2;
    const auto letters = [](std::size_t n) {
        std::string word;
        for (; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
        return word;
    };
    for (std::size_t k = 0; k < 70000; ++k) {
        if (k % 1000 == 0) {
            const std::string section = "[S" + letters(k / 1000 + 1) + "]\n";
            english += section;
            german += section;
            ++line;
        }
        const std::string key = "K" + std::to_string(k);
        english += key + "=Open the file of Konami\n";
        std::string value = "Die Datei von Konami";
        std::string unknown;
        if (k % 7 == 0) {
            value += " Xqz" + letters(k) + " Xqz" + letters(k);
            unknown = "\"Xqz" + letters(k) + "\"";
        }
        if (k % 11 == 0) {
            value += " Fehlr";
            unknown += (unknown.empty() ? "\"" : ", \"") + std::string("Fehlr\"");
        }
        german += key + "=" + value + "\n";
        ++line;
        if (!unknown.empty()) {
            expected.push_back("German.ini:" + std::to_string(line) + ": info: spelling: S" +
                               letters(k / 1000 + 1) + "." + key + ": " + unknown +
                               (unknown.find(',') == std::string::npos ? " is" : " are") +
                               " not in the de_DE dictionary");
        }
    }
    writeFile(folder / "English.ini", english);
    writeFile(folder / "German.ini", german);
    const RunResult r =
        RunCheck({"--verbose", "--disable=outdated,inconsistent,reused", folder.path()});
    std::vector<std::string> found;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) {
        if (l.find(": spelling: ") != std::string::npos) found.push_back(l);
    }
    EXPECT_EQ(found, expected);
}

}  // namespace

// --spell names the language of a file that neither its name nor its entries give; a file
// that names its own keeps it; a bad form is refused with the usage message.
TEST(SpellingCheck, SpellNamesALanguageNothingElseGives) {
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", "--spell", "Klingon.ini=de_DE",
                                  "--spell=German.ini=en", kFolder});
    EXPECT_NE(r.out.find("Klingon.ini:12: info: spelling: Menu.Two: \"Fehlr\", \"Wrod\" are not in "
                         "the de_DE dictionary"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("German.ini:10: info: spelling: Menu.Folder: \"Ordnr\" is not in the "
                         "de_DE dictionary"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("not checked"), std::string::npos) << r.out;
    for (const char* bad : {"Klingon.ini", "=de", "Klingon.ini=", "Klingon.ini=d", "K.ini=de DE"}) {
        const RunResult refused = RunCheck({"--spell", bad, kFolder});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("--spell"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("Try 'langcheck --help'"), std::string::npos) << refused.err;
    }
}
