// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/WordDiff.h"

#include <QStringView>
#include <algorithm>

namespace comparison {

namespace {

// A token: its word and the white space before it, both views into the text.
struct Token {
    QStringView lead;
    QStringView word;
};

bool IsMark(QChar c) { return c.isPunct() || c.isSymbol(); }

std::vector<Token> Tokens(const QString& text) {
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && text[i].isSpace()) ++i;
        if (i == n) break;  // trailing white space: no word
        const qsizetype word = i;
        if (IsMark(text[i])) {
            ++i;
        } else {
            while (i < n && !text[i].isSpace() && !IsMark(text[i])) ++i;
        }
        tokens.push_back(
            {QStringView(text).mid(start, word - start), QStringView(text).mid(word, i - word)});
    }
    return tokens;
}

// Beyond this many pairs of tokens the middle of two texts is one change: the table of the
// longest common sequence would take more than a moment and a few megabytes.
constexpr std::size_t kMaxPairs = std::size_t{1} << 20;

void Append(std::vector<WordRun>& runs, WordRun::Kind kind, const Token& token) {
    if (runs.empty() || runs.back().kind != kind) runs.push_back({kind, QString()});
    runs.back().text += token.lead;
    runs.back().text += token.word;
}

}  // namespace

std::vector<WordRun> WordDiff(const QString& before, const QString& after) {
    const std::vector<Token> a = Tokens(before), b = Tokens(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].word == b[head].word) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail].word == b[b.size() - 1 - tail].word)
        ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;

    std::vector<WordRun> runs;
    for (std::size_t i = 0; i < head; ++i) Append(runs, WordRun::Kind::Same, b[i]);
    // lcs[i * (m + 1) + j]: the longest common sequence of the middle's a[i...] and b[j...].
    std::vector<std::uint32_t> lcs;
    const bool compared = n != 0 && m != 0 && n * m <= kMaxPairs;
    if (compared) {
        lcs.assign((n + 1) * (m + 1), 0);
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                lcs[i * (m + 1) + j] =
                    a[head + i].word == b[head + j].word
                        ? lcs[(i + 1) * (m + 1) + j + 1] + 1
                        : std::max(lcs[(i + 1) * (m + 1) + j], lcs[i * (m + 1) + j + 1]);
    }
    // Removed words first, then the added ones, between two shared words.
    std::vector<const Token*> added;
    const auto flush = [&] {
        for (const Token* t : added) Append(runs, WordRun::Kind::Added, *t);
        added.clear();
    };
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (compared && i < n && j < m && a[head + i].word == b[head + j].word) {
            flush();
            Append(runs, WordRun::Kind::Same, b[head + j]);
            ++i;
            ++j;
        } else if (i < n && (j == m || !compared ||
                             lcs[(i + 1) * (m + 1) + j] >= lcs[i * (m + 1) + j + 1])) {
            Append(runs, WordRun::Kind::Removed, a[head + i++]);
        } else {
            added.push_back(&b[head + j++]);
        }
    }
    flush();
    for (std::size_t k = b.size() - tail; k < b.size(); ++k)
        Append(runs, WordRun::Kind::Same, b[k]);
    return runs;
}

QString WordDiffText(const QString& before, const QString& after) {
    const std::vector<WordRun> runs = WordDiff(before, after);
    QString text;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const WordRun& run = runs[r];
        if (run.kind == WordRun::Kind::Same) {
            text += run.text;
            continue;
        }
        // The space before a change stays outside its marks; a removal followed by its
        // replacement gets the replacement's space, none between the two.
        QStringView words(run.text);
        qsizetype lead = 0;
        while (lead < words.size() && words[lead].isSpace()) ++lead;
        const bool replaced = run.kind == WordRun::Kind::Removed && r + 1 < runs.size() &&
                              runs[r + 1].kind == WordRun::Kind::Added;
        const bool replacing =
            run.kind == WordRun::Kind::Added && r > 0 && runs[r - 1].kind == WordRun::Kind::Removed;
        if (!replaced && !replacing) text += words.first(lead);
        if (replaced) {
            const QString& next = runs[r + 1].text;
            qsizetype nextLead = 0;
            while (nextLead < next.size() && next[nextLead].isSpace()) ++nextLead;
            text += QStringView(next).first(nextLead);
        }
        const bool removed = run.kind == WordRun::Kind::Removed;
        text += removed ? QStringLiteral("[-") : QStringLiteral("{+");
        text += words.sliced(lead);
        text += removed ? QStringLiteral("-]") : QStringLiteral("+}");
    }
    return text;
}

}  // namespace comparison
