// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Suggestions.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <deque>
#include <span>
#include <utility>

#include "review/Parallel.h"

namespace comparison {

namespace {

// The text as tokens are read from it: case folded, "&" left out.
QString Folded(QString text) { return std::move(text).toCaseFolded().remove(u'&'); }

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

namespace {

// One part of the texts, tokenized on a thread of its own: ids of its own, numbered in order
// of first appearance, and the tokens' texts by id.
struct TokenizedPart {
    std::vector<int> tokens;
    std::vector<std::uint32_t> lengths;  // by text
    std::deque<QString> names;           // by id; a deque, so views of them stay valid
};

void Tokenize(std::span<const IndexedText> texts, langfile::TextCodec codec,
              const std::stop_token& stop, TokenizedPart& part) {
    QHash<QStringView, int> ids;
    part.lengths.reserve(texts.size());
    for (const IndexedText& text : texts) {
        if (stop.stop_requested()) return;
        const std::size_t before = part.tokens.size();
        ForEachToken(Folded(langfile::DecodeText(codec, text.bytes)), [&](QStringView token) {
            int id = static_cast<int>(ids.size());
            if (const auto found = ids.constFind(token); found != ids.constEnd()) {
                id = found.value();
            } else {
                part.names.push_back(token.toString());
                ids.insert(QStringView(part.names.back()), id);
            }
            part.tokens.push_back(id);
        });
        part.lengths.push_back(static_cast<std::uint32_t>(part.tokens.size() - before));
    }
}

// Items by key, each key's in item order: a counting sort, its two passes each on `parts`
// threads over consecutive ranges of items, so the order is the same on any number.
// `emitter(part)` gives a fresh post(item, put), called in item order, that calls
// put(key, value) for each value of an item.
template <typename Value, typename Emitter>
void SortByKey(std::size_t parts, std::size_t items, std::size_t keys, const Emitter& emitter,
               std::vector<std::size_t>& start, std::vector<Value>& values) {
    std::vector<std::vector<std::size_t>> next(parts, std::vector<std::size_t>(keys, 0));
    const auto range = [&](std::size_t part) {
        return std::pair(items * part / parts, items * (part + 1) / parts);
    };
    review::ParallelFor(parts, static_cast<unsigned>(parts), [&](std::size_t part, std::size_t) {
        std::vector<std::size_t>& count = next[part];
        auto post = emitter(part);
        const auto [first, last] = range(part);
        for (std::size_t item = first; item < last; ++item)
            post(item, [&](std::size_t key, Value) { ++count[key]; });
    });
    start.assign(keys + 1, 0);
    std::size_t total = 0;
    for (std::size_t key = 0; key < keys; ++key) {
        start[key] = total;
        for (std::size_t part = 0; part < parts; ++part)
            total += std::exchange(next[part][key], total);
    }
    start[keys] = total;
    values.resize(total);
    review::ParallelFor(parts, static_cast<unsigned>(parts), [&](std::size_t part, std::size_t) {
        std::vector<std::size_t>& at = next[part];
        auto post = emitter(part);
        const auto [first, last] = range(part);
        for (std::size_t item = first; item < last; ++item)
            post(item, [&](std::size_t key, Value value) { values[at[key]++] = value; });
    });
}

}  // namespace

SuggestionIndex::SuggestionIndex(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
                                 const std::stop_token& stop, unsigned threads) {
    Build(texts, codec, stop, threads);
    if (stop.stop_requested()) *this = SuggestionIndex({}, codec);
}

void SuggestionIndex::Build(const std::vector<IndexedText>& texts, langfile::TextCodec codec,
                            const std::stop_token& stop, unsigned threads) {
    // Threads for a few thousand texts each at least: a thread costs more than tokenizing
    // fewer. More parts than threads, each taken by the next free thread, so that a thread
    // the system runs late holds up no more than a small part.
    constexpr std::size_t kLeastPerThread = 4096, kMostPerPart = 32768;
    const std::size_t workers = std::max<std::size_t>(
        1,
        std::min<std::size_t>(
            threads != 0 ? threads
                         : std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()),
                                                 texts.size() / kLeastPerThread + 1),
            texts.size()));
    const auto threadCount = static_cast<unsigned>(workers);
    const std::size_t parts = std::max<std::size_t>(
        1, std::min(texts.size(), std::max(workers, texts.size() / kMostPerPart)));
    std::vector<TokenizedPart> tokenized(parts);
    const auto partOf = [&](std::size_t part) {
        return std::pair(texts.size() * part / parts, texts.size() * (part + 1) / parts);
    };
    review::ParallelFor(parts, threadCount, [&](std::size_t part, std::size_t) {
        const auto [first, last] = partOf(part);
        Tokenize(std::span(texts).subspan(first, last - first), codec, stop, tokenized[part]);
    });
    if (stop.stop_requested()) return;

    // The parts' ids as one: in order of first appearance, as one thread would number them.
    QHash<QStringView, int> ids;
    std::vector<std::vector<int>> globalId(parts);
    for (std::size_t part = 0; part < parts; ++part)
        for (const QString& name : tokenized[part].names) {
            const auto found = ids.constFind(QStringView(name));
            const int id = found != ids.constEnd() ? found.value() : static_cast<int>(ids.size());
            if (found == ids.constEnd()) ids.insert(QStringView(name), id);
            globalId[part].push_back(id);
        }
    const auto tokenCount = static_cast<std::size_t>(ids.size());

    // Texts numbered by length, shortest first (a counting sort, stable).
    const auto count = static_cast<std::uint32_t>(texts.size());
    std::vector<std::uint32_t> length;
    length.reserve(count);
    for (const TokenizedPart& part : tokenized)
        length.insert(length.end(), part.lengths.begin(), part.lengths.end());
    const std::uint32_t longest =
        length.empty() ? 0 : *std::max_element(length.begin(), length.end());
    lengthStart_.assign(static_cast<std::size_t>(longest) + 2, 0);
    for (const std::uint32_t l : length) ++lengthStart_[l + 1];
    for (std::size_t l = 1; l < lengthStart_.size(); ++l) lengthStart_[l] += lengthStart_[l - 1];
    std::vector<std::uint32_t> number(count);
    {
        std::vector<std::uint32_t> next(lengthStart_.begin(), lengthStart_.end() - 1);
        for (std::uint32_t t = 0; t < count; ++t) number[t] = next[length[t]]++;
    }
    rows_.resize(count);
    offsets_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (std::uint32_t t = 0; t < count; ++t) {
        rows_[number[t]] = texts[t].row;
        offsets_[number[t] + 1] = length[t];
    }
    for (std::size_t t = 1; t < offsets_.size(); ++t) offsets_[t] += offsets_[t - 1];
    tokens_.resize(offsets_.back());
    review::ParallelFor(parts, threadCount, [&](std::size_t part, std::size_t) {
        const TokenizedPart& from = tokenized[part];
        const std::vector<int>& global = globalId[part];
        const int* token = from.tokens.data();
        std::size_t t = partOf(part).first;
        for (const std::uint32_t l : from.lengths) {
            int* to = tokens_.data() + offsets_[number[t++]];
            for (std::uint32_t i = 0; i < l; ++i)
                to[i] = global[static_cast<std::size_t>(*token++)];
        }
    });
    tokenized.clear();
    if (stop.stop_requested()) return;

    // Each token's texts, each text once however often the token comes in it.
    SortByKey<std::uint32_t>(
        workers, count, tokenCount,
        [&](std::size_t) {
            return [&, last = std::vector<std::uint32_t>(tokenCount, 0)](std::size_t item,
                                                                         auto put) mutable {
                const auto text = static_cast<std::uint32_t>(item);
                for (const int token : Tokens(text)) {
                    std::uint32_t& seen = last[static_cast<std::size_t>(token)];
                    if (seen == text + 1) continue;
                    seen = text + 1;
                    put(static_cast<std::size_t>(token), text);
                }
            };
        },
        singleStart_, singles_);

    if (stop.stop_requested()) return;
    // Each pair's texts, by first token, second token and text: sorted by the second token,
    // then by the first (both stable), and each text kept once.
    std::vector<std::size_t> bySecond, byFirst;
    std::vector<std::uint64_t> entries;  // first token and text, then second token and text
    SortByKey<std::uint64_t>(
        workers, count, tokenCount,
        [&](std::size_t) {
            return [&](std::size_t item, auto put) {
                const std::span<const int> tokens = Tokens(static_cast<std::uint32_t>(item));
                for (std::size_t i = 1; i < tokens.size(); ++i)
                    put(static_cast<std::size_t>(tokens[i]),
                        (static_cast<std::uint64_t>(tokens[i - 1]) << 32) | item);
            };
        },
        bySecond, entries);
    {
        std::vector<std::uint64_t> bySecondEntries = std::move(entries);
        SortByKey<std::uint64_t>(
            workers, bySecondEntries.size(), tokenCount,
            [&](std::size_t) {
                return [&, second = std::size_t{0}](std::size_t item, auto put) mutable {
                    while (bySecond[second + 1] <= item) ++second;
                    const std::uint64_t entry = bySecondEntries[item];
                    put(static_cast<std::size_t>(entry >> 32),
                        (static_cast<std::uint64_t>(second) << 32) | (entry & 0xFFFFFFFFU));
                };
            },
            byFirst, entries);
    }
    if (stop.stop_requested()) return;
    std::vector<std::size_t> kept(tokenCount), distinct(tokenCount);
    review::ParallelFor(tokenCount, threadCount, [&](std::size_t first, std::size_t) {
        const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(byFirst[first]);
        const auto end =
            std::unique(begin, entries.begin() + static_cast<std::ptrdiff_t>(byFirst[first + 1]));
        kept[first] = static_cast<std::size_t>(end - begin);
        for (auto it = begin; it != end; ++it)
            if (it == begin || (*it >> 32) != (*(it - 1) >> 32)) ++distinct[first];
    });
    pairStart_.assign(tokenCount + 1, 0);
    std::vector<std::size_t> textsStart(tokenCount + 1, 0);
    for (std::size_t t = 0; t < tokenCount; ++t) {
        pairStart_[t + 1] = pairStart_[t] + distinct[t];
        textsStart[t + 1] = textsStart[t] + kept[t];
    }
    pairs_.resize(pairStart_.back() + 1);
    pairTexts_.resize(textsStart.back());
    pairs_.back() = {0, static_cast<std::uint32_t>(pairTexts_.size())};
    review::ParallelFor(tokenCount, threadCount, [&](std::size_t first, std::size_t) {
        std::size_t pair = pairStart_[first], at = textsStart[first];
        for (std::size_t e = byFirst[first]; e < byFirst[first] + kept[first]; ++e, ++at) {
            const auto second = static_cast<int>(entries[e] >> 32);
            if (e == byFirst[first] || second != pairs_[pair - 1].second)
                pairs_[pair++] = {second, static_cast<std::uint32_t>(at)};
            pairTexts_[at] = static_cast<std::uint32_t>(entries[e]);
        }
    });

    int lastRow = 0;
    for (const IndexedText& text : texts) lastRow = std::max(lastRow, text.row);
    textOfRow_.assign(static_cast<std::size_t>(lastRow) + 1, -1);
    for (std::uint32_t t = 0; t < count; ++t)
        textOfRow_[static_cast<std::size_t>(rows_[t])] = static_cast<int>(t);
    seen_.assign(count, 0);
    need_.assign(tokenCount, 0);
    used_.assign(tokenCount, 0);
}

std::uint32_t SuggestionIndex::FirstOfLength(std::size_t length) const {
    return length < lengthStart_.size() ? lengthStart_[length]
                                        : static_cast<std::uint32_t>(rows_.size());
}

SuggestionIndex::Posting SuggestionIndex::TextsWith(int token) const {
    const auto t = static_cast<std::size_t>(token);
    return Posting(singles_).subspan(singleStart_[t], singleStart_[t + 1] - singleStart_[t]);
}

SuggestionIndex::Posting SuggestionIndex::TextsWith(int first, int second) const {
    const auto t = static_cast<std::size_t>(first);
    const auto begin = pairs_.begin() + static_cast<std::ptrdiff_t>(pairStart_[t]);
    const auto end = pairs_.begin() + static_cast<std::ptrdiff_t>(pairStart_[t + 1]);
    const auto pair =
        std::lower_bound(begin, end, second, [](const Pair& p, int s) { return p.second < s; });
    if (pair == end || pair->second != second) return {};
    return Posting(pairTexts_).subspan(pair->texts, (pair + 1)->texts - pair->texts);
}

std::vector<SuggestionIndex::Match> SuggestionIndex::Similar(int row,
                                                             const std::function<bool(int)>& accept,
                                                             std::size_t limit) const {
    std::vector<Match> matches;
    if (row < 0 || static_cast<std::size_t>(row) >= textOfRow_.size()) return matches;
    const int self = textOfRow_[static_cast<std::size_t>(row)];
    if (self < 0) return matches;
    const std::span<const int> tokens = Tokens(static_cast<std::uint32_t>(self));
    const std::vector<int> query(tokens.begin(), tokens.end());
    const std::size_t n = query.size();
    if (n == 0) return matches;
    for (const int token : query) ++need_[static_cast<std::size_t>(token)];
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    seen_[static_cast<std::size_t>(self)] = generation_;
    const auto consider = [&](std::uint32_t candidate) {
        std::uint32_t& seen = seen_[candidate];
        if (seen == generation_) return;
        seen = generation_;
        const std::span<const int> other = Tokens(candidate);
        const std::size_t longer = std::max(n, other.size());
        // The tokens in common bound the score from above: counted before the distance.
        std::size_t common = 0;
        for (const int t : other)
            if (used_[static_cast<std::size_t>(t)] < need_[static_cast<std::size_t>(t)]) {
                ++used_[static_cast<std::size_t>(t)];
                ++common;
            }
        for (const int t : other) used_[static_cast<std::size_t>(t)] = 0;
        if (4 * common < 3 * longer) return;
        const int score = TokenSimilarity(query, std::vector<int>(other.begin(), other.end()));
        if (score < kSuggestionThreshold) return;
        const int candidateRow = rows_[candidate];
        if (accept && !accept(candidateRow)) return;
        matches.push_back({candidateRow, score});
    };
    // A text at least 75% alike is at most a third longer or a quarter shorter, and at most
    // a quarter of the longer text's length of edits away. With d edits allowed, of d + 1
    // parts of the query one at least comes whole in the text (an edit breaks one part at
    // most): only texts holding a token or pair of a part are read, each part's rarest,
    // over the lengths allowing d edits.
    const std::size_t shortest = (3 * n + 3) / 4, longest = 4 * n / 3;
    const auto editsAllowed = [&](std::size_t length) { return std::max(n, length) / 4; };
    for (std::size_t low = shortest; low <= longest;) {
        const std::size_t edits = editsAllowed(low);
        std::size_t high = low;
        while (high < longest && editsAllowed(high + 1) == edits) ++high;
        const std::uint32_t from = FirstOfLength(low), to = FirstOfLength(high + 1);
        low = high + 1;
        if (from >= to) continue;
        if (edits >= n) {  // more edits than tokens: any text of these lengths
            for (std::uint32_t t = from; t < to; ++t) consider(t);
            continue;
        }
        for (std::size_t part = 0; part <= edits; ++part) {
            const std::size_t begin = part * n / (edits + 1), end = (part + 1) * n / (edits + 1);
            Posting texts = TextsWith(query[begin]);
            for (std::size_t i = begin + 1; i < end; ++i) {
                const Posting pair = TextsWith(query[i - 1], query[i]);
                if (i == begin + 1 || pair.size() < texts.size()) texts = pair;
            }
            for (auto it = std::lower_bound(texts.begin(), texts.end(), from);
                 it != texts.end() && *it < to; ++it)
                consider(*it);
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

void SuggestionRun::Start(std::function<std::vector<IndexedText>()> texts,
                          langfile::TextCodec codec,
                          std::function<void(std::shared_ptr<const SuggestionIndex>)> arrived) {
    Cancel();
    receiver_ = std::make_unique<QObject>();
    thread_ = std::jthread([this, texts = std::move(texts), codec,
                            arrived = std::move(arrived)](const std::stop_token& stop) mutable {
        auto index = std::make_shared<const SuggestionIndex>(texts(), codec, stop);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver_.get(), [arrived = std::move(arrived), index] { arrived(index); },
            Qt::QueuedConnection);
    });
}

}  // namespace comparison
