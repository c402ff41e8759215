// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Suggestions.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace comparison {

std::vector<QString> SimilarityTokens(const QString& text) {
    const QString folded = text.toCaseFolded().remove(u'&');
    std::vector<QString> tokens;
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    for (qsizetype i = 0; i < folded.size();) {
        const QChar c = folded[i];
        qsizetype end = i + 1;
        if (c == u'%' && end < folded.size() && isWord(folded[end])) {
            // A placeholder: "%" with its letter or its number.
            while (end < folded.size() && folded[end].isDigit()) ++end;
            if (end == i + 1) ++end;
        } else if (isWord(c)) {
            while (end < folded.size() && isWord(folded[end])) ++end;
        } else {
            i = end;
            continue;
        }
        tokens.push_back(folded.mid(i, end - i));
        i = end;
    }
    return tokens;
}

int TokenSimilarity(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer == 0) return 100;
    // Levenshtein distance on tokens, one row at a time.
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return static_cast<int>(100 * (longer - previous[b.size()]) / longer);
}

SuggestionIndex::SuggestionIndex(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
                                 const std::stop_token& stop) {
    QHash<QString, int> ids;
    rows_.reserve(texts.size());
    tokens_.reserve(texts.size());
    int lastRow = 0;
    for (const IndexedText& text : texts) {
        if (stop.stop_requested()) break;
        std::vector<int> tokens;
        for (const QString& token : SimilarityTokens(langfile::DecodeText(codec, text.bytes))) {
            auto found = ids.find(token);
            if (found == ids.end()) {
                found = ids.insert(token, static_cast<int>(ids.size()));
                postings_.emplace_back();
            }
            tokens.push_back(found.value());
        }
        const int index = static_cast<int>(rows_.size());
        std::vector<int> distinct = tokens;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (const int token : distinct)
            postings_[static_cast<std::size_t>(token)].push_back(index);
        rows_.push_back(text.row);
        tokens_.push_back(std::move(tokens));
        lastRow = std::max(lastRow, text.row);
    }
    textOfRow_.assign(static_cast<std::size_t>(lastRow) + 1, -1);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        textOfRow_[static_cast<std::size_t>(rows_[i])] = static_cast<int>(i);
}

std::vector<SuggestionIndex::Match> SuggestionIndex::Similar(int row,
                                                             const std::function<bool(int)>& accept,
                                                             std::size_t limit) const {
    std::vector<Match> matches;
    if (row < 0 || static_cast<std::size_t>(row) >= textOfRow_.size()) return matches;
    const int self = textOfRow_[static_cast<std::size_t>(row)];
    if (self < 0) return matches;
    const std::vector<int>& query = tokens_[static_cast<std::size_t>(self)];
    const std::size_t n = query.size();
    if (n == 0) return matches;
    // A text at least 75% alike lacks at most a third of the query's tokens: it holds one of
    // the third-plus-one rarest distinct ones. Only their postings are read.
    std::vector<int> distinct = query;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::sort(distinct.begin(), distinct.end(), [&](int a, int b) {
        return postings_[static_cast<std::size_t>(a)].size() <
               postings_[static_cast<std::size_t>(b)].size();
    });
    distinct.resize(std::min(distinct.size(), n / 3 + 1));
    std::vector<int> candidates;
    for (const int token : distinct) {
        const std::vector<int>& posting = postings_[static_cast<std::size_t>(token)];
        candidates.insert(candidates.end(), posting.begin(), posting.end());
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const int candidate : candidates) {
        if (candidate == self) continue;
        const std::vector<int>& tokens = tokens_[static_cast<std::size_t>(candidate)];
        // Lengths too far apart cannot reach the threshold.
        const std::size_t m = tokens.size();
        if (4 * (std::max(n, m) - std::min(n, m)) > std::max(n, m)) continue;
        const int score = TokenSimilarity(query, tokens);
        if (score < kSuggestionThreshold) continue;
        const int candidateRow = rows_[static_cast<std::size_t>(candidate)];
        if (accept && !accept(candidateRow)) continue;
        matches.push_back({candidateRow, score});
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.score > b.score; });
    if (matches.size() > limit) matches.resize(limit);
    return matches;
}

void SuggestionRun::Cancel() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    receiver_.reset();
}

void SuggestionRun::Start(std::vector<IndexedText> texts, langfile::TextCodec codec,
                          std::function<void(std::shared_ptr<const SuggestionIndex>)> arrived) {
    Cancel();
    receiver_ = std::make_unique<QObject>();
    thread_ = std::jthread([this, texts = std::move(texts), codec,
                            arrived = std::move(arrived)](const std::stop_token& stop) mutable {
        auto index = std::make_shared<const SuggestionIndex>(texts, codec, stop);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver_.get(), [arrived = std::move(arrived), index] { arrived(index); },
            Qt::QueuedConnection);
    });
}

}  // namespace comparison
