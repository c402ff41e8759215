// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The word diff the detail pane makes for a stale cell, on the GUI thread at each move: a
// sentence of a few changed words, and the worst the pane can meet, two texts of a thousand
// words that share none (the largest table compared in full; longer ones differ as a whole).
// The target: well within a frame (16 ms) for the worst.

#include <benchmark/benchmark.h>

#include <QString>

#include "comparison/WordDiff.h"

namespace {

void BM_WordDiffSentence(benchmark::State& state) {
    const QString before =
        "The installer could not create the folder %1. Check that you may write to it, then "
        "click Retry, or click Cancel to leave the installation.";
    const QString after =
        "Setup could not create the folder \"%1\". Make sure that you may write there, then "
        "click Retry to try again, or Cancel to end Setup.";
    for (auto _ : state) benchmark::DoNotOptimize(comparison::WordDiffText(before, after));
}
BENCHMARK(BM_WordDiffSentence)->Unit(benchmark::kMicrosecond);

void BM_WordDiffWorst(benchmark::State& state) {
    QString before, after;
    for (int i = 0; i < 1000; ++i) {
        before += QStringLiteral(" old%1").arg(i);
        after += QStringLiteral(" new%1").arg(i);
    }
    for (auto _ : state) benchmark::DoNotOptimize(comparison::WordDiffText(before, after));
}
BENCHMARK(BM_WordDiffWorst)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
