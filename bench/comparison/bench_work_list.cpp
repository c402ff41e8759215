// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A translator's work list. The filter line on a million entries: the rows a text, a regular
// expression or a status shows, and the status counts the line opens with. Each is timed as a
// key press is: from the filter to the rows shown (the grid then shows them at once; it paints
// only the rows in view). The yardstick is the row search to the last row of the same table,
// in the same run. Then the same set with a comment above one entry in ten: the comments
// gathered at load, and a text found only in them. Then the regular expression again while
// BENCH_LOAD_THREADS threads of our own keep the cores busy (none unless asked). Then replace
// all of 10,000 values: the preview's list, the writing as one step of undo (checked,
// journaled), and the undo.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

int Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::atoi(text) : 1000000;
}

std::unique_ptr<Comparison> LoadCheckSet() {
    auto comparison = std::make_unique<Comparison>();
    comparison->LoadFiles({.firstLanguage = "Lang1.ini"});
    comparison->ApplyValueChecks(CheckLoadedValues(comparison->ValueCheckInputOf()));
    return comparison;
}

template <typename F>
double MedianMs(F&& run) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintFigures(const Comparison& c) {
    const double search =
        MedianMs([&] { benchmark::DoNotOptimize(FindRowBelow(c.Table(), 1, "zzqqxx")); });
    std::printf("rows %d; row search through every row: %.1f ms (yardstick)\n",
                c.Table().RowCount(), search);
    const struct {
        const char* name;
        RowFilter filter;
    } cases[] = {
        {"text \"save\"", {"save", FilterStatus::Any}},
        {"text \"Toolbar\" (case kept)", {"Toolbar", FilterStatus::Any}},
        {"text found nowhere", {"zzqqxx", FilterStatus::Any}},
        {"regular expression /^(open|save) ", {"/^(open|save) ", FilterStatus::Any}},
        {"missing", {"", FilterStatus::Missing}},
        {"untranslated", {"", FilterStatus::Untranslated}},
        {"failing a check", {"", FilterStatus::Failing}},
        {"missing + text \"save\"", {"save", FilterStatus::Missing}},
        {"check placeholders", {"", FilterStatus::Check, review::Check::Placeholders}},
    };
    for (const auto& k : cases) {
        std::size_t rows = 0;
        const double ms = MedianMs([&] { rows = c.FilteredRows(2, k.filter).size(); });
        std::printf("filter %-38s %8zu rows %8.1f ms (%.2f of the search; target <= 200 ms)\n",
                    k.name, rows, ms, ms / search);
    }
    const double counts = MedianMs([&] {
        for (const FilterStatus s : kFilterStatuses) benchmark::DoNotOptimize(c.StatusCount(2, s));
    });
    const double checks = MedianMs([&] { benchmark::DoNotOptimize(c.FailingCheckCounts(2)); });
    std::printf(
        "opening the line: the four status counts %.1f ms, each check's count %.1f ms, "
        "together %.1f ms\n",
        counts, checks, counts + checks);
    std::fflush(stdout);
}

int EnvNumber(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

void PrintCommentFigures() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    benchfiles::LanguageFileOptions options = benchfiles::CheckSet(Entries(), 1);
    options.comment = {10, 100};  // "; note on KEY" after the entry, so above the next one
    benchfiles::WriteLanguageFiles(".", options);
    const auto c = LoadCheckSet();
    const std::string_view reference = c->IniList(0).Bytes();
    const double gather =
        MedianMs([&] { benchmark::DoNotOptimize(RowComments(c->Table(), reference)); });
    std::printf(
        "with a comment above one entry in ten: gathering them by row %.1f ms "
        "(once per load, beside the columns' fill)\n",
        gather);
    const struct {
        const char* name;
        RowFilter filter;
    } cases[] = {
        {"text \"note on\" (in comments only)", {"note on", FilterStatus::Any}},
        {"text \"save\"", {"save", FilterStatus::Any}},
        {"regular expression /^; note on (open|save)",
         {"/^; note on (open|save)", FilterStatus::Any}},
    };
    for (const auto& k : cases) {
        std::size_t rows = 0;
        const double ms = MedianMs([&] { rows = c->FilteredRows(2, k.filter).size(); });
        std::printf("filter %-44s %8zu rows %8.1f ms (target <= 200 ms)\n", k.name, rows, ms);
    }
    std::fflush(stdout);
    QDir::setCurrent(previous);
}

// The regular expression while other threads keep the cores busy, as other programs would.
void PrintFiguresUnderLoad(const Comparison& c) {
    const int busy = EnvNumber("BENCH_LOAD_THREADS", 0);
    if (busy <= 0) return;
    std::atomic<bool> done{false};
    std::vector<std::jthread> load;
    for (int t = 0; t < busy; ++t)
        load.emplace_back([&done] {
            volatile std::uint64_t spin = 0;
            while (!done.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    const RowFilter filter{"/^(open|save) ", FilterStatus::Any};
    std::size_t rows = 0;
    const double ms = MedianMs([&] { rows = c.FilteredRows(2, filter).size(); });
    done = true;
    std::printf(
        "filter regular expression /^(open|save)  with %d busy threads: %zu rows "
        "%.1f ms (target <= 200 ms)\n",
        busy, rows, ms);
    std::fflush(stdout);
}

void PrintReplaceFigures() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    benchfiles::WriteLanguageFiles(".", benchfiles::LoadSet(10000, {"English.ini", "German.ini"}));
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    // The window's own journal, its writer thread and all.
    c.StartJournal((folder.path() + "/session.journal").toStdString(), folder.path().toStdString(),
                   [](const std::string&) {});
    const ReplaceQuery query{"(\\w)(\\w*)", "\\2\\1", true};
    std::vector<Replacement> found;
    std::size_t written = 0;
    double list = 0, write = 0, undo = 0;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        found = c.Replacements(2, query);
        const auto t1 = std::chrono::steady_clock::now();
        const std::vector<EditResult> results = c.ApplyReplacements(2, found);
        const auto t2 = std::chrono::steady_clock::now();
        c.Undo();
        const auto t3 = std::chrono::steady_clock::now();
        written = static_cast<std::size_t>(std::count_if(
            results.begin(), results.end(),
            [](const EditResult& r) { return r.status == EditResult::Status::Written; }));
        using Ms = std::chrono::duration<double, std::milli>;
        // The last of five runs: the same work each time.
        list = Ms(t1 - t0).count();
        write = Ms(t2 - t1).count();
        undo = Ms(t3 - t2).count();
    }
    std::printf(
        "replace all of %zu values (%zu written): list %.1f ms, write as one step %.1f ms, "
        "together %.1f ms (target < 1000 ms); undo %.1f ms\n",
        found.size(), written, list, write, list + write, undo);
    std::fflush(stdout);
    QDir::setCurrent(previous);
}

void BM_FilterText(benchmark::State& state) {
    static const auto comparison = LoadCheckSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(comparison->FilteredRows(2, {"save", FilterStatus::Any}));
}
BENCHMARK(BM_FilterText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    benchfiles::WriteLanguageFiles(".", benchfiles::CheckSet(Entries(), 1));
    {
        const auto comparison = LoadCheckSet();
        PrintFigures(*comparison);
        PrintFiguresUnderLoad(*comparison);
    }
    PrintCommentFigures();
    PrintReplaceFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(previous);
    return 0;
}
