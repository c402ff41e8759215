// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The term checks, inconsistent and reused: which texts are one term, how a finding names
// the other entries, and their findings in every output format (the exact report is the
// fixture "terms").

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "review/Terms.h"

using review::Check;

namespace {

struct TermCase {
    const char* value;
    const char* term;
};

TEST(TermText, LeavesOutAcceleratorsAndTheClosing) {
    const TermCase cases[] = {
        {"&Save...", "save"}, {"Save", "save"},           {"Save && load", "save & load"},
        {"Done!\\n", "done"}, {"  Name: ", "name"},       {"確認。", "確認"},
        {"Why?!", "why"},     {"Back\\\\n", "back\\\\n"}, {"Open file", "open file"},
        {"...", ""},
    };
    for (const TermCase& c : cases) {
        EXPECT_EQ(review::TermText(langfile::TextCodec::Utf8, c.value), QString::fromUtf8(c.term))
            << c.value;
    }
}

// Six entries of one reference text in two sections, translated three ways: each finding
// names its own section's entries first, then the others in file order, three at most, and
// counts the rest; entries translated as it is are not named.
TEST(CompareTerms, NamesOwnSectionFirstAndCountsTheRest) {
    const std::vector<review::TermItem> items = {
        {"Close", "Schließen", 0, 1}, {"Close", "Zu", 0, 2},        {"Close", "Beenden", 0, 3},
        {"Close", "Zu", 1, 5},        {"Close", "Schließen", 1, 6}, {"Close", "Zumachen", 1, 7},
        {"Exit", "Beenden", 1, 8},    {"Close", "", 1, 9},          {"Close", "Close", 1, 10},
    };
    const auto name = [](std::size_t i) { return review::Message("E" + std::to_string(i)); };
    const std::vector<review::TermFinding> found =
        review::CompareTerms(langfile::TextCodec::Utf8, langfile::TextCodec::Utf8, items, name);
    std::vector<std::string> lines;
    for (const review::TermFinding& f : found) {
        lines.push_back(std::to_string(f.item) + " " + std::string(review::CheckName(f.check)) +
                        ": " + f.message.Exact());
    }
    const std::vector<std::string> expected = {
        "0 inconsistent: \"Close\" is translated otherwise at E1: \"Zu\"; E2: \"Beenden\"; E3: "
        "\"Zu\"; and 1 more entry",
        "1 inconsistent: \"Close\" is translated otherwise at E0: \"Schließen\"; E2: "
        "\"Beenden\"; E4: \"Schließen\"; and 1 more entry",
        "2 inconsistent: \"Close\" is translated otherwise at E0: \"Schließen\"; E1: \"Zu\"; E3: "
        "\"Zu\"; and 2 more entries",
        "2 reused: \"Beenden\" is also the translation of another reference text at E6: \"Exit\"",
        "3 inconsistent: \"Close\" is translated otherwise at E4: \"Schließen\"; E5: "
        "\"Zumachen\"; E0: \"Schließen\"; and 1 more entry",
        "4 inconsistent: \"Close\" is translated otherwise at E3: \"Zu\"; E5: \"Zumachen\"; E1: "
        "\"Zu\"; and 1 more entry",
        "5 inconsistent: \"Close\" is translated otherwise at E3: \"Zu\"; E4: \"Schließen\"; E0: "
        "\"Schließen\"; and 2 more entries",
        "6 reused: \"Beenden\" is also the translation of another reference text at E2: \"Close\"",
    };
    EXPECT_EQ(lines, expected);

    review::CheckSet off;
    off.set(static_cast<std::size_t>(Check::Inconsistent));
    off.set(static_cast<std::size_t>(Check::Reused));
    EXPECT_TRUE(
        review::CompareTerms(langfile::TextCodec::Utf8, langfile::TextCodec::Utf8, items, name, off)
            .empty());
}

// Thousands of distinct texts, as a large file has: each of 3,000 reference texts translated two
// ways, and each of 3,000 translations given to two reference texts, found for every item.
TEST(CompareTerms, KeepsThousandsOfTextsApart) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back("Text " + std::to_string(i));
        texts.push_back("Wert " + std::to_string(i));
        texts.push_back("Anders " + std::to_string(i));
        texts.push_back("Word " + std::to_string(i));
    }
    std::vector<review::TermItem> items;
    for (std::size_t i = 0; i < 3000; ++i) {
        items.push_back({texts[4 * i], texts[4 * i + 1], 0, 2 * i});      // Text i: Wert i
        items.push_back({texts[4 * i], texts[4 * i + 2], 0, 2 * i + 1});  // Text i: Anders i
    }
    for (std::size_t i = 0; i < 3000; ++i)
        items.push_back({texts[4 * i + 3], texts[4 * i + 2], 1, 6000 + i});  // Word i: Anders i
    const auto name = [](std::size_t i) { return review::Message("E" + std::to_string(i)); };
    const std::vector<review::TermFinding> found =
        review::CompareTerms(langfile::TextCodec::Utf8, langfile::TextCodec::Utf8, items, name);
    ASSERT_EQ(found.size(), 12000U);
    for (std::size_t i = 0; i < 3000; i += 997) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(found[3 * i].message.Exact(), "\"Text " + n + "\" is translated otherwise at E" +
                                                    std::to_string(2 * i + 1) + ": \"Anders " + n +
                                                    "\"");
        EXPECT_EQ(found[3 * i + 2].check, Check::Reused);
        EXPECT_EQ(found[3 * i + 2].message.Exact(),
                  "\"Anders " + n + "\" is also the translation of another reference text at E" +
                      std::to_string(6000 + i) + ": \"Word " + n + "\"");
    }
}

const std::string kFolder = std::string(LANGCHECK_FIXTURES) + "/terms";

// Both checks' findings reach every format with --verbose; neither without it, nor when
// turned off.
TEST(TermChecks, ReachEveryFormatAndTurnOff) {
    for (const char* format : {"text", "json", "sarif", "github", "gitlab", "junit"}) {
        const auto run = [&](std::vector<std::string> args) {
            args.insert(args.end(), {"--disable=outdated", "--format", format, kFolder});
            return RunCheck(args).out;
        };
        const std::string all = run({"--verbose"});
        EXPECT_NE(all.find("is translated otherwise at Toolbar.All (line 6)"), std::string::npos)
            << format << "\n"
            << all;
        EXPECT_NE(all.find("is also the translation of another reference text at Menu.Open "),
                  std::string::npos)
            << format;
        for (const std::string& out :
             {run({}), run({"--verbose", "--disable=inconsistent", "--disable", "reused"})}) {
            EXPECT_EQ(out.find("translated otherwise"), std::string::npos) << format << out;
            EXPECT_EQ(out.find("also the translation of"), std::string::npos) << format << out;
        }
    }
}

TEST(TermChecks, AreInfoInJson) {
    const RunResult r = RunCheck({"--verbose", "--disable=outdated", "--format=json", kFolder});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject german =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out))["languages"][0].toObject();
    std::vector<std::string> seen;
    for (const QJsonValue p : german["problems"].toArray()) {
        EXPECT_EQ(p["severity"].toString(), QStringLiteral("info"));
        seen.push_back(
            (p["check"].toString() + QLatin1Char(' ') + p["subject"].toString()).toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "inconsistent Edit.SelectAll", "inconsistent Toolbar.SelectAll",
                        "inconsistent Toolbar.All", "reused Menu.Open", "reused Menu.OpenFile"}));
}

}  // namespace
