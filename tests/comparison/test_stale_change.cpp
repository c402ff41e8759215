// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A stale translation's reference change, from the history to the detail pane's words: the
// reference's text when the translation last changed, and the text now against it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "Lines.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

class StaleChangeTest : public ::testing::Test {
protected:
    // The history of the window's files read as its review thread reads it, and applied.
    review::StaleReport ReadHistory() {
        comparison.LoadFiles({.firstLanguage = "German.ini"});
        comparison.ResetReview();
        const StaleRequest request = comparison.StaleRequestOf();
        review::StaleReport report = review::ReadStale(request.folder, request.files, 2);
        comparison.ApplyStale(report);
        return report;
    }
    std::optional<ReferenceChange> ChangeOf(const char* label) {
        return comparison.ReferenceChangeOf(2, RowOfLabel(comparison.Table(), label));
    }

    int argc = 0;
    QCoreApplication app{argc, nullptr};
    WorkingFolder folder;
    Comparison comparison;
};

TEST_F(StaleChangeTest, TheReferenceTextTheTranslationWasMadeFor) {
    {
        TestRepository repo(folder.path());
        folder.write("English.ini", Lines({"[S]", "A=Open", "B=Save", "C=Close"}));
        folder.write("German.ini", Lines({"[S]",
                                          "A=\xc3\x96"
                                          "ffnen",
                                          "B=Speichern",
                                          "C=Schlie\xc3\x9f"
                                          "en",
                                          "D=Neu"}));
        repo.Commit("first", Day(0));
        // Changed twice since the translation: the text it was made for is the first.
        folder.write("English.ini", Lines({"[S]", "A=Open...", "B=Save", "C=Close"}));
        repo.Commit("second", Day(1));
        folder.write("English.ini", Lines({"[S]", "A=Open File...", "B=Save", "C=Close", "D=New"}));
        repo.Commit("third", Day(2));
    }
    const review::StaleReport report = ReadHistory();
    ASSERT_TRUE(report.read);
    ASSERT_EQ(report.languages.size(), 1u);
    ASSERT_EQ(report.languages[0].size(), 2u);
    EXPECT_EQ(report.languages[0][0].key, "A");
    EXPECT_EQ(report.languages[0][0].before, "Open");
    // Translated before the reference had the entry.
    EXPECT_EQ(report.languages[0][1].key, "D");
    EXPECT_EQ(report.languages[0][1].before, std::nullopt);

    const std::optional<ReferenceChange> a = ChangeOf("S.A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->before, QString("Open"));
    EXPECT_EQ(a->words, QString("Open {+File...+}"));
    const std::optional<ReferenceChange> d = ChangeOf("S.D");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->before, std::nullopt);
    EXPECT_EQ(d->words, QString("{+New+}"));
    EXPECT_FALSE(ChangeOf("S.B"));
    EXPECT_FALSE(comparison.ReferenceChangeOf(1, RowOfLabel(comparison.Table(), "S.A")));
    // A translation typed now is made for the text now.
    ASSERT_EQ(comparison
                  .StringGrid1SetEditText(2, RowOfLabel(comparison.Table(), "S.A"),
                                          "Datei \xc3\xb6"
                                          "ffnen...")
                  .status,
              EditResult::Status::Written);
    EXPECT_FALSE(ChangeOf("S.A"));
}

// In a file of quoted values the text then reads as the cell reads the text now: inside its
// quotes.
TEST_F(StaleChangeTest, AQuotedTextThenIsShownInsideItsQuotes) {
    {
        TestRepository repo(folder.path());
        folder.write("English.ini", Lines({"[S]", "A=\"Open \\\"it\\\"\"", "B=\"Save\""}));
        folder.write("German.ini", Lines({"[S]", "A=\"Offen\"", "B=\"Sichern\""}));
        repo.Commit("first", Day(0));
        folder.write("English.ini", Lines({"[S]", "A=\"Open \\\"all\\\"\"", "B=\"Save\""}));
        repo.Commit("second", Day(1));
    }
    ReadHistory();
    const std::optional<ReferenceChange> a = ChangeOf("S.A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->before, QString("Open \"it\""));
    EXPECT_EQ(a->words, QString("Open \"[-it-]{+all+}\""));
}

}  // namespace
