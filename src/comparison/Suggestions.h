// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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
// row's (TokenSimilarity at least kSuggestionThreshold), found through the rarest tokens and
// pairs of adjacent tokens without comparing every text.
class SuggestionIndex {
public:
    // Decodes and tokenizes every text, on `threads` threads (0: one per core); the index is
    // the same on any number. Stops early when asked, with an index of no text.
    SuggestionIndex(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
                    const std::stop_token& stop = {}, unsigned threads = 0);

    struct Match {
        int row = 0;
        int score = 0;
        bool operator==(const Match&) const = default;
    };
    // The rows whose text is like `row`'s, best first (then in row order), row itself left
    // out; `accept` keeps a row (this language has a translation of it); at most `limit`.
    // From one thread at a time (it keeps scratch space).
    std::vector<Match> Similar(int row, const std::function<bool(int)>& accept,
                               std::size_t limit) const;

private:
    using Posting = std::span<const std::uint32_t>;
    // A text's tokens, as ids. Texts are numbered shortest first (then in the given order),
    // so the texts of a range of lengths are a range of numbers.
    std::span<const int> Tokens(std::uint32_t text) const {
        return {tokens_.data() + offsets_[text], tokens_.data() + offsets_[text + 1]};
    }
    // The first text at least `length` tokens long.
    std::uint32_t FirstOfLength(std::size_t length) const;
    // The texts holding a token, and those holding two tokens one after the other; each in
    // number order, each text once.
    Posting TextsWith(int token) const;
    Posting TextsWith(int first, int second) const;
    void Build(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
               const std::stop_token& stop, unsigned threads);

    std::vector<int> rows_;                    // by text: the row showing it
    std::vector<int> tokens_;                  // every text's token ids, one after the other
    std::vector<std::uint32_t> offsets_{0};    // by text: where its tokens start; one more
    std::vector<std::uint32_t> lengthStart_;   // by length: its first text
    std::vector<std::size_t> singleStart_{0};  // by token id: its texts in `singles_`
    std::vector<std::uint32_t> singles_;
    // The pairs of adjacent tokens by their first token's id (`pairStart_`), then their
    // second's: each pair's texts in `pairTexts_`, up to the next pair's.
    struct Pair {
        int second = 0;
        std::uint32_t texts = 0;
    };
    std::vector<std::size_t> pairStart_{0};
    std::vector<Pair> pairs_{Pair{}};
    std::vector<std::uint32_t> pairTexts_;
    std::vector<int> textOfRow_;  // by row: its text, -1 for none
    // A look-up's scratch, kept between look-ups (they come from one thread): which texts
    // it has seen, and the query's token counts against a candidate's.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t generation_ = 0;
    mutable std::vector<std::uint32_t> need_;
    mutable std::vector<std::uint32_t> used_;
};

// Gathers the texts (`texts()`) and builds a SuggestionIndex of them on a std::jthread; it
// comes back to the starting thread through one queued call to `arrived`. Cancel, a new
// Start and the destructor stop and join it; nothing of a cancelled run arrives. What
// `texts` reads, and the texts' bytes, must stay until then.
class SuggestionRun {
public:
    SuggestionRun() = default;
    ~SuggestionRun() { Cancel(); }
    SuggestionRun(const SuggestionRun&) = delete;
    SuggestionRun& operator=(const SuggestionRun&) = delete;

    void Start(std::function<std::vector<IndexedText>()> texts, langfile::TextCodec codec,
               std::function<void(std::shared_ptr<const SuggestionIndex>)> arrived);
    void Cancel();

private:
    std::unique_ptr<QObject> receiver_;
    std::jthread thread_;
};

}  // namespace comparison
