// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Suggestions from the folder's own translations: reference texts alike by tokens (100 ×
// (longer − edit distance) / longer, case and "&" ignored), with this language's translation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"
#include "comparison/Suggestions.h"

using namespace comparison;

namespace {

TEST(Suggestions, TokensAndScores) {
    EXPECT_EQ(SimilarityTokens("&Open the FILE %1 now, %s!"),
              (std::vector<QString>{"open", "the", "file", "%1", "now", "%s"}));
    EXPECT_EQ(SimilarityTokens("%n%n%1 ..."), (std::vector<QString>{"%n", "%n", "%1"}));
    const struct {
        std::vector<int> a, b;
        int score;
    } cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 100},
        {{1, 2, 3, 4}, {1, 2, 3, 5}, 75},        // one of four replaced
        {{1, 2, 3, 4}, {1, 2, 3}, 75},           // one of four left out
        {{1, 2, 3}, {1, 2, 4}, 66},              // one of three: below the threshold
        {{1, 2, 3, 4, 5}, {2, 1, 3, 4, 5}, 60},  // two swapped: two edits
        {{}, {}, 100},
        {{1}, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TokenSimilarity(c.a, c.b), c.score);
        EXPECT_EQ(TokenSimilarity(c.b, c.a), c.score);
    }
}

// The rows alike to each row, with their scores; the same text counts, the row itself not,
// nor an entry this language has not translated.
TEST(Suggestions, TheIndexFindsTheTextsAlike) {
    WorkingFolder folder;
    folder.write("English.ini",
                 Lines({"[Main]", "A=Open the file now", "B=&Open the FILE now",
                        "C=Open the file later", "D=Open the new file now", "E=Close the window",
                        "F=Open the file", "G=Open the file now"}));
    // German has no G.
    folder.write("German.ini", Lines({"[Main]",
                                      "A=Datei jetzt \xC3\xB6"
                                      "ffnen",
                                      "B=Datei jetzt &\xC3\xB6"
                                      "ffnen",
                                      "C=Datei sp\xC3\xA4ter \xC3\xB6"
                                      "ffnen",
                                      "D=Neue Datei jetzt \xC3\xB6"
                                      "ffnen",
                                      "E=Fenster schlie\xC3\x9F"
                                      "en",
                                      "F=Datei \xC3\xB6"
                                      "ffnen"}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini"});
    EXPECT_TRUE(comparison.SuggestionsOf(2, RowOfLabel(comparison.Table(), "Main.A")).empty());
    comparison.TakeSuggestionIndex(std::make_shared<const SuggestionIndex>(
        comparison.SuggestionInputOf(), comparison.ReferenceCodec()));
    const auto scores = [&](const char* label) {
        std::vector<std::pair<QString, int>> found;
        for (const Suggestion& s :
             comparison.SuggestionsOf(2, RowOfLabel(comparison.Table(), label)))
            found.emplace_back(s.reference, s.score);
        return found;
    };
    using Found = std::vector<std::pair<QString, int>>;
    EXPECT_EQ(scores("Main.A"), (Found{{"&Open the FILE now", 100},
                                       {"Open the new file now", 80},
                                       {"Open the file later", 75},
                                       {"Open the file", 75}}));
    EXPECT_EQ(scores("Main.E"), Found{});
    // G is untranslated here: its own suggestions come from A and B.
    const std::vector<Suggestion> g =
        comparison.SuggestionsOf(2, RowOfLabel(comparison.Table(), "Main.G"));
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0].number, 1);
    EXPECT_EQ(g[0].score, 100);
    EXPECT_EQ(g[0].translation, QString::fromUtf8("Datei jetzt \xC3\xB6"
                                                  "ffnen"));
    EXPECT_EQ(comparison.SuggestionTextOf(2, RowOfLabel(comparison.Table(), "Main.G"), 1),
              g[0].translation);
}

}  // namespace
