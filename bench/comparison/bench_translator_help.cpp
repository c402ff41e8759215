// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What the translator is handed at a million entries: the suggestion index built against the
// load it follows, and the detail pane's texts (suggestions included) for a cell at the last
// rows, per move of the cursor.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

std::size_t Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::strtoull(text, nullptr, 10) : 1000000;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename F>
double BestOf(int runs, F&& run) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, run());
    return best;
}

std::unique_ptr<Comparison> LoadComparison() {
    auto comparison = std::make_unique<Comparison>();
    comparison->LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    return comparison;
}

void PrintFigures() {
    const double load = BestOf(3, [] {
        const double start = Now();
        auto comparison = LoadComparison();
        return Now() - start;
    });
    auto comparison = LoadComparison();
    const double index = BestOf(3, [&] {
        const double start = Now();
        SuggestionIndex built(comparison->SuggestionInputOf(), comparison->ReferenceCodec());
        benchmark::DoNotOptimize(&built);
        return Now() - start;
    });
    comparison->TakeSuggestionIndex(std::make_shared<const SuggestionIndex>(
        comparison->SuggestionInputOf(), comparison->ReferenceCodec()));
    // A move of the cursor with the pane shown: its texts for the new cell.
    std::vector<double> moves;
    const int last = comparison->Table().RowCount() - 1;
    std::size_t suggested = 0;
    const double firstStart = Now();
    for (int row = last; row > last - 1000 && row > 1; --row) {
        const double start = Now();
        const CellDetails details = comparison->DetailsOf(2, row);
        moves.push_back(Now() - start);
        suggested += details.suggestions.size();
    }
    const double first = moves.front();
    // The term checks the first move started, as the window's event loop takes them.
    const int file = comparison->FileOfColumn(2);
    while (comparison->Review().Terms(file) == nullptr && Now() - firstStart < 60)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double termsCame = Now() - firstStart;
    // The first move after an edit: the terms kept, worked out again off the GUI thread.
    comparison->StringGrid1SetEditText(2, last, QStringLiteral("edited"));
    const double afterEditStart = Now();
    benchmark::DoNotOptimize(comparison->DetailsOf(2, last - 1));
    const double afterEdit = Now() - afterEditStart;
    std::sort(moves.begin(), moves.end());
    const double median = moves[moves.size() / 2];
    const double p99 = moves[moves.size() * 99 / 100];
    std::printf("rows %d\n", comparison->Table().RowCount());
    std::printf("load %.3f s; suggestion index %.3f s: ratio %.2f (target <= 2)\n", load, index,
                index / load);
    std::printf(
        "detail pane texts per move at the last 1000 rows: median %.3f ms, p99 %.3f ms "
        "(target < 16 ms); %.2f suggestions per cell\n",
        median * 1e3, p99 * 1e3, double(suggested) / double(moves.size()));
    std::printf(
        "first move with the pane shown: %.1f ms (its term checks off the GUI thread "
        "came after %.2f s)\n",
        first * 1e3, termsCame);
    std::printf("first move after an edit, the pane shown: %.1f ms\n", afterEdit * 1e3);
    std::fflush(stdout);
}

void BM_SuggestionIndex(benchmark::State& state) {
    const auto comparison = LoadComparison();
    const std::vector<IndexedText> input = comparison->SuggestionInputOf();
    for (auto _ : state) {
        SuggestionIndex built(input, comparison->ReferenceCodec());
        benchmark::DoNotOptimize(&built);
    }
}
BENCHMARK(BM_SuggestionIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    benchfiles::WriteLanguageFiles(
        ".", benchfiles::LoadSet(static_cast<int>(Entries()),
                                 {"English.ini", "German.ini", "French.ini"}));
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(previous);
    return 0;
}
