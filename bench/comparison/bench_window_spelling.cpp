// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Spelling in the window on a million entries (a reference and a German translation of mixed
// words, Debian's de_DE dictionary). What the GUI thread pays: gathering the run's input and
// taking its result, a cell's tooltip lines and the editor's underlines; and what the thread
// off it pays: every value spelt, one word's suggestions. The yardstick is the checks of the
// loaded values, which run off the GUI thread as well, in the same run.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

int Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::atoi(text) : 1000000;
}

template <typename F>
double MedianMs(int runs, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintFigures() {
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    const double checks =
        MedianMs(3, [&] { benchmark::DoNotOptimize(CheckLoadedValues(c.ValueCheckInputOf())); });
    SpellingInput input;
    const double gather = MedianMs(3, [&] { input = c.SpellingInputOf(); });
    SpellingResult result;
    const double spell = MedianMs(3, [&] { result = SpellLoadedValues(input); });
    std::size_t misspelt = 0;
    for (const SpellingResult::File& f : result.files)
        misspelt += static_cast<std::size_t>(std::count(f.misspelt.begin(), f.misspelt.end(), 1));
    const double apply = MedianMs(1, [&] { c.ApplySpelling(result); });
    std::printf("rows %d, %zu misspelt; the checks of the loaded values: %.1f ms (yardstick)\n",
                c.Table().RowCount(), misspelt, checks);
    std::printf("off the GUI thread: every value spelt %.1f ms (%.2fx the checks)\n", spell,
                spell / checks);
    std::printf("GUI thread: the run's input %.3f ms, taking its result %.1f ms\n", gather, apply);

    int row = 1;
    while (row < c.Table().RowCount() && !c.CellMisspelt(2, row)) ++row;
    const QString value = c.Table().Cells(2, row);
    const double lines = MedianMs(101, [&] { benchmark::DoNotOptimize(c.SpellingLines(2, row)); });
    const double ranges =
        MedianMs(101, [&] { benchmark::DoNotOptimize(c.MisspeltRanges(2, row, value)); });
    std::printf("GUI thread per cell: tooltip lines %.3f ms, editor underlines %.3f ms (\"%s\")\n",
                lines, ranges, qPrintable(value));
    const std::optional<CellSuggestions> ask = c.SpellingSuggestionsToAsk(2, row);
    if (ask && !ask->words.empty()) {
        const auto checker = c.SpellCheckerOf(2);
        const double suggest =
            MedianMs(5, [&] { benchmark::DoNotOptimize(checker->Suggest(ask->words[0].first)); });
        std::printf("off the GUI thread: suggestions for \"%s\" %.1f ms\n",
                    qPrintable(ask->words[0].first), suggest);
    }
    std::fflush(stdout);
}

void BM_SpellingInput(benchmark::State& state) {
    static Comparison c;
    static const bool loaded = [] {
        c.LoadFiles({.firstLanguage = "German.ini"});
        return true;
    }();
    benchmark::DoNotOptimize(loaded);
    for (auto _ : state) benchmark::DoNotOptimize(c.SpellingInputOf());
}
BENCHMARK(BM_SpellingInput)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    benchfiles::WriteLanguageFiles(".",
                                   benchfiles::LoadSet(Entries(), {"English.ini", "German.ini"}));
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(previous);
    return 0;
}
