// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "langfile/TextCodec.h"

namespace comparison {

// The tokens of a text for comparing texts: its words (runs of letters, digits and marks) and
// placeholders ("%s", "%1", "%n"), case ignored, "&" left out; other characters part no
// token.
std::vector<QString> SimilarityTokens(const QString& text);

// How alike two token lists are, as a percentage: 100 × (longer − edit distance on tokens) /
// longer, rounded down; 100 for two empty lists.
int TokenSimilarity(const std::vector<int>& a, const std::vector<int>& b);

// The lowest score a suggestion has.
inline constexpr int kSuggestionThreshold = 75;

// One reference text to index: the row that shows it and its bytes in the reference's page.
struct IndexedText {
    int row = 0;
    std::string_view bytes;
};

// The reference's texts, tokenized once: which rows hold a text the same as or similar to a
// row's (TokenSimilarity at least kSuggestionThreshold), found through the rarest tokens
// without comparing every text.
class SuggestionIndex {
public:
    // Decodes and tokenizes every text; stops early (an index of what was read) when asked.
    SuggestionIndex(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
                    const std::stop_token& stop = {});

    struct Match {
        int row = 0;
        int score = 0;
    };
    // The rows whose text is like `row`'s, best first (then in row order), row itself left
    // out; `accept` keeps a row (this language has a translation of it); at most `limit`.
    // From one thread at a time (it keeps scratch space).
    std::vector<Match> Similar(int row, const std::function<bool(int)>& accept,
                               std::size_t limit) const;

private:
    // A text's tokens, as ids, and their count.
    std::pair<const int*, const int*> Tokens(int text) const {
        const auto t = static_cast<std::size_t>(text);
        return {tokens_.data() + offsets_[t], tokens_.data() + offsets_[t + 1]};
    }
    std::size_t Length(int text) const {
        const auto t = static_cast<std::size_t>(text);
        return offsets_[t + 1] - offsets_[t];
    }

    std::vector<int> rows_;                   // by text index
    std::vector<int> tokens_;                 // every text's token ids, one after the other
    std::vector<std::uint32_t> offsets_;      // by text index: where its tokens start; one more
    std::vector<std::vector<int>> postings_;  // by token id: text indexes holding it, in order
    std::vector<int> textOfRow_;              // by row: text index, -1 for none
    // A look-up's scratch, kept between look-ups (they come from one thread): which texts
    // it has seen, and the query's token counts against a candidate's.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t generation_ = 0;
    mutable std::vector<std::uint32_t> need_;
    mutable std::vector<std::uint32_t> used_;
};

// Builds a SuggestionIndex on a std::jthread; it comes back to the starting thread through
// one queued call to `arrived`. Cancel, a new Start and the destructor stop and join it;
// nothing of a cancelled run arrives. The texts' bytes must stay until then.
class SuggestionRun {
public:
    SuggestionRun() = default;
    ~SuggestionRun() { Cancel(); }
    SuggestionRun(const SuggestionRun&) = delete;
    SuggestionRun& operator=(const SuggestionRun&) = delete;

    void Start(std::vector<IndexedText> texts, langfile::TextCodec codec,
               std::function<void(std::shared_ptr<const SuggestionIndex>)> arrived);
    void Cancel();

private:
    std::unique_ptr<QObject> receiver_;
    std::jthread thread_;
};

}  // namespace comparison
