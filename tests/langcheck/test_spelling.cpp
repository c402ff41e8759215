// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The spelling check in every output format, with Debian's de_DE dictionary (installed by
// scripts/install-deps); the exact report is the fixture "spelling".

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "RunCheck.h"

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
