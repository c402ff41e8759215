// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Suggestions.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <utility>

namespace comparison {

namespace {

// The text as tokens are read from it: case folded, "&" left out.
QString Folded(const QString& text) { return text.toCaseFolded().remove(u'&'); }

// Calls token(QStringView) for each token of a folded text, in order.
template <typename F>
void ForEachToken(const QString& folded, F&& token) {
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
        token(QStringView(folded).mid(i, end - i));
        i = end;
    }
}

}  // namespace

std::vector<QString> SimilarityTokens(const QString& text) {
    std::vector<QString> tokens;
    ForEachToken(Folded(text), [&](QStringView token) { tokens.push_back(token.toString()); });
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
    // The tokens' texts live once each, in `names`; the map looks them up by view.
    std::deque<QString> names;
    QHash<QStringView, int> ids;
    rows_.reserve(texts.size());
    offsets_.reserve(texts.size() + 1);
    offsets_.push_back(0);
    int lastRow = 0;
    for (const IndexedText& text : texts) {
        if (stop.stop_requested()) break;
        ForEachToken(Folded(langfile::DecodeText(codec, text.bytes)), [&](QStringView token) {
            int id = static_cast<int>(ids.size());
            if (const auto found = ids.constFind(token); found != ids.constEnd()) {
                id = found.value();
            } else {
                names.push_back(token.toString());
                ids.insert(QStringView(names.back()), id);
            }
            tokens_.push_back(id);
        });
        offsets_.push_back(static_cast<std::uint32_t>(tokens_.size()));
        rows_.push_back(text.row);
        lastRow = std::max(lastRow, text.row);
    }
    // Each posting by the length of its texts, so a look-up reads only the lengths that can
    // reach the threshold: the texts are posted shortest first (a counting sort by length).
    const std::size_t count = rows_.size();
    std::size_t longest = 0;
    for (std::size_t i = 0; i < count; ++i)
        longest = std::max(longest, Length(static_cast<int>(i)));
    std::vector<std::size_t> start(longest + 2, 0);
    for (std::size_t i = 0; i < count; ++i) ++start[Length(static_cast<int>(i)) + 1];
    for (std::size_t l = 1; l < start.size(); ++l) start[l] += start[l - 1];
    std::vector<int> byLength(count);
    for (std::size_t i = 0; i < count; ++i)
        byLength[start[Length(static_cast<int>(i))]++] = static_cast<int>(i);
    postings_.assign(static_cast<std::size_t>(ids.size()), {});
    for (const int text : byLength) {
        const auto [first, last] = Tokens(text);
        for (const int* t = first; t != last; ++t) {
            std::vector<int>& posting = postings_[static_cast<std::size_t>(*t)];
            // Once per text, however often the token comes in it.
            if (posting.empty() || posting.back() != text) posting.push_back(text);
        }
    }
    textOfRow_.assign(static_cast<std::size_t>(lastRow) + 1, -1);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        textOfRow_[static_cast<std::size_t>(rows_[i])] = static_cast<int>(i);
    seen_.assign(rows_.size(), 0);
    need_.assign(postings_.size(), 0);
    used_.assign(postings_.size(), 0);
}

std::vector<SuggestionIndex::Match> SuggestionIndex::Similar(int row,
                                                             const std::function<bool(int)>& accept,
                                                             std::size_t limit) const {
    std::vector<Match> matches;
    if (row < 0 || static_cast<std::size_t>(row) >= textOfRow_.size()) return matches;
    const int self = textOfRow_[static_cast<std::size_t>(row)];
    if (self < 0) return matches;
    const auto [queryFirst, queryLast] = Tokens(self);
    const std::vector<int> query(queryFirst, queryLast);
    const std::size_t n = query.size();
    if (n == 0) return matches;
    // A text at least 75% alike is at most a third longer or a quarter shorter, and lacks at
    // most a third of the query's tokens: it holds one of the third-plus-one rarest distinct
    // ones. Only those postings are read, only over the lengths that can reach the score.
    const std::size_t shortest = (3 * n + 3) / 4, longest = 4 * n / 3;
    std::vector<int> distinct = query;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::sort(distinct.begin(), distinct.end(), [&](int a, int b) {
        return postings_[static_cast<std::size_t>(a)].size() <
               postings_[static_cast<std::size_t>(b)].size();
    });
    distinct.resize(std::min(distinct.size(), n / 3 + 1));
    for (const int token : query) ++need_[static_cast<std::size_t>(token)];
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    seen_[static_cast<std::size_t>(self)] = generation_;
    const auto lengthOf = [&](int text) { return Length(text); };
    for (const int token : distinct) {
        const std::vector<int>& posting = postings_[static_cast<std::size_t>(token)];
        auto from = std::partition_point(posting.begin(), posting.end(),
                                         [&](int text) { return lengthOf(text) < shortest; });
        for (auto it = from; it != posting.end() && lengthOf(*it) <= longest; ++it) {
            const int candidate = *it;
            std::uint32_t& seen = seen_[static_cast<std::size_t>(candidate)];
            if (seen == generation_) continue;
            seen = generation_;
            const auto [first, last] = Tokens(candidate);
            const std::size_t longer = std::max(n, static_cast<std::size_t>(last - first));
            // The tokens in common bound the score from above: counted before the distance.
            std::size_t common = 0;
            for (const int* t = first; t != last; ++t)
                if (used_[static_cast<std::size_t>(*t)] < need_[static_cast<std::size_t>(*t)]) {
                    ++used_[static_cast<std::size_t>(*t)];
                    ++common;
                }
            for (const int* t = first; t != last; ++t) used_[static_cast<std::size_t>(*t)] = 0;
            if (4 * common < 3 * longer) continue;
            const int score = TokenSimilarity(query, std::vector<int>(first, last));
            if (score < kSuggestionThreshold) continue;
            const int candidateRow = rows_[static_cast<std::size_t>(candidate)];
            if (accept && !accept(candidateRow)) continue;
            matches.push_back({candidateRow, score});
        }
    }
    for (const int token : query) need_[static_cast<std::size_t>(token)] = 0;
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.score != b.score ? a.score > b.score : a.row < b.row;
    });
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
