// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Suggestions from the folder's own translations: reference texts alike by tokens (100 ×
// (longer − edit distance) / longer, case and "&" ignored), with this language's translation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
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

// A quoted reference's texts go to the index inside their quotes, as its cells show them.
TEST(Suggestions, AQuotedReferenceIsReadInsideItsQuotes) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Main]", "A=\"Open the file\"", "B=\"\""}));
    folder.write("German.ini", Lines({"[Main]", "A=\"Datei\"", "B=\"\""}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini"});
    std::vector<std::string> texts;
    for (const IndexedText& text : comparison.SuggestionInputOf()) texts.emplace_back(text.bytes);
    EXPECT_EQ(texts, (std::vector<std::string>{"Open the file", ""}));
}

// Texts of a few words, many alike (an earlier one edited): every text alike to another is found,
// with its score, on one thread and on several, as comparing each text with every other finds them.
TEST(Suggestions, TheIndexFindsWhatComparingAllFinds) {
    // "&" inside a word and a word folded longer ("ß" as "ss") among them.
    const char* const words[] = {"open", "File",           "the", "%1", "S&ave", "now", "%s",
                                 "new",  "Gr\u00f6\u00dfe"};
    std::uint64_t state = 12345;
    const auto draw = [&](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    // Half of them an earlier one with a few words replaced, left out or put in.
    std::vector<std::vector<std::size_t>> drawn;
    std::vector<std::string> values;
    for (int i = 0; i < 500; ++i) {
        std::vector<std::size_t> text;
        if (i > 0 && draw(2) == 0) {
            text = drawn[draw(drawn.size())];
            for (std::uint64_t e = 0, edits = 1 + draw(3); e < edits; ++e) {
                const std::size_t at = draw(text.size() + 1);
                if (const std::uint64_t how = draw(3); how == 0 || text.empty())
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), draw(9));
                else if (how == 1)
                    text.erase(text.begin() + static_cast<std::ptrdiff_t>(at % text.size()));
                else
                    text[at % text.size()] = draw(9);
            }
        } else {
            text.resize(1 + draw(14));
            for (std::size_t& word : text) word = draw(9);
        }
        std::string value;
        for (const std::size_t word : text)
            value += std::string(value.empty() ? "" : (draw(5) == 0 ? ", " : " ")) + words[word];
        drawn.push_back(text);
        values.push_back(value);
    }
    std::vector<IndexedText> texts;
    std::map<QString, int> ids;
    std::vector<std::vector<int>> tokens;
    for (std::size_t i = 0; i < values.size(); ++i) {
        texts.push_back({static_cast<int>(2 * i + 1), values[i]});  // rows with gaps
        tokens.emplace_back();
        for (const QString& token : SimilarityTokens(QString::fromStdString(values[i])))
            tokens.back().push_back(ids.emplace(token, static_cast<int>(ids.size())).first->second);
    }
    const SuggestionIndex one(texts, langfile::TextCodec::Utf8, {}, 1);
    const SuggestionIndex several(texts, langfile::TextCodec::Utf8, {}, 5);
    const auto all = std::numeric_limits<std::size_t>::max();
    std::size_t alike = 0;  // not the same
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<SuggestionIndex::Match> expected;
        for (std::size_t j = 0; j < texts.size() && !tokens[i].empty(); ++j)  // no words: none
            if (const int score = TokenSimilarity(tokens[i], tokens[j]);
                j != i && score >= kSuggestionThreshold)
                expected.push_back({texts[j].row, score});
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
        ASSERT_EQ(one.Similar(texts[i].row, {}, all), expected) << values[i];
        ASSERT_EQ(several.Similar(texts[i].row, {}, all), expected) << values[i];
        alike += static_cast<std::size_t>(std::count_if(
            expected.begin(), expected.end(), [](const auto& m) { return m.score < 100; }));
    }
    EXPECT_GT(alike, 100u);  // the table is not all the same texts
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(SuggestionIndex(texts, langfile::TextCodec::Utf8, stopped.get_token())
                    .Similar(texts[0].row, {}, all)
                    .empty());
}

}  // namespace
