// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Loading a million-entry comparison, the table's memory, and a search to the last row.
//
// Before the Google Benchmark runs, prints the figures that matter as ratios measured in the
// same run: the filled table against loading the three documents with one look-up per entry
// and document, the table's heap against the files' bytes, and the search against the load.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/CpuTime.h"
#include "common/GenerateLanguageFiles.h"
#include "comparison/Comparison.h"

using namespace langfile;
using namespace comparison;

namespace {

// Ends the last reference value; found by an ASCII and by a non-ASCII search text.
const std::string Marker = " zqxlast\xC3\xB6marker";
// A lower-case part of Marker. None of the generator's words contain it, so no earlier value can
// end the search early.
const QString AsciiNeedle = QStringLiteral("zqxlast");
// Marker in upper case: it matches only when the search folds case beyond ASCII, Ö to ö.
const QString UnicodeNeedle = QString::fromUtf8("ZQXLASTÖMARKER");

std::size_t Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::strtoull(text, nullptr, 10) : 1000000;
}

// Set by WriteFiles and used by PrintFigures as the divisor for the table's heap, so the files
// must be written first.
std::size_t filesBytes = 0;

// The load set of common/GenerateLanguageFiles.h, written into the current folder.
void WriteFiles() {
    // The files go to the current folder, which main has already pointed at the temporary one.
    benchfiles::LanguageFileOptions options = benchfiles::LoadSet(
        static_cast<int>(Entries()), {"English.ini", "German.ini", "French.ini"});
    options.lastMarker = Marker;
    filesBytes = benchfiles::WriteLanguageFiles(".", options).bytes;
}

// The floor: the three documents and one look-up per reference entry and document.
std::size_t DocumentsAndLookups(std::vector<std::unique_ptr<TMemIniFile>>& documents) {
    // The vector must arrive empty, because the reference is taken from index 0 below.
    for (const char* name : {"English.ini", "German.ini", "French.ini"})
        documents.push_back(std::make_unique<TMemIniFile>(name));
    const TMemIniFile& reference = *documents[0];
    std::size_t found = 0;
    for (std::size_t s = 0; s < reference.SectionCount(); ++s) {
        const std::string_view name = reference.SectionName(s);
        const std::size_t section = reference.FindSection(name);
        for (std::size_t l = 0; l < reference.LineCount(section); ++l) {
            const std::string_view key = reference.LineKey(section, l);
            // Lines without a key have nothing to look up.
            if (key.empty()) continue;
            // The reference is searched as well, so a key present in all three documents adds 3 to
            // the count, and one missing from French.ini adds 2.
            for (const auto& document : documents)
                if (document->FindValue(name, key)) ++found;
        }
    }
    return found;
}

std::unique_ptr<Comparison> LoadComparison() {
    auto comparison = std::make_unique<Comparison>();
    comparison->LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    return comparison;
}

double Seconds(double start) { return CpuNow() - start; }

// Returns the smallest of the times that run reports, since disturbances mostly add time. The
// callable measures itself, which lets it leave set-up and clean-up out. With no runs the starting
// 1e9 comes back.
template <typename F>
double BestOf(int runs, F&& run) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, run());
    return best;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void PrintFigures() {
    // The vector is declared outside the timed stretch, and the return value is worked out before
    // it is destroyed, so freeing the documents is not counted.
    const double floor = BestOf(3, [] {
        std::vector<std::unique_ptr<TMemIniFile>> documents;
        const double start = CpuNow();
        benchmark::DoNotOptimize(DocumentsAndLookups(documents));
        return Seconds(start);
    });
    const double load = BestOf(3, [] {
        const double start = CpuNow();
        auto comparison = LoadComparison();
        // Taken while the comparison is still alive, to leave its destruction out of the load
        // time, as in the floor above.
        const double seconds = Seconds(start);
        return seconds;
    });

    std::size_t heapDocuments = 0;
    {
        // Heap growth for the documents alone. The block frees them before the next baseline is
        // read, so the two measurements do not overlap.
        const std::size_t before = HeapInUse();
        std::vector<std::unique_ptr<TMemIniFile>> documents;
        DocumentsAndLookups(documents);
        heapDocuments = HeapInUse() - before;
    }
    const std::size_t before = HeapInUse();
    // This comparison is kept for the row count and the searches below.
    auto comparison = LoadComparison();
    const std::size_t heapComparison = HeapInUse() - before;
    const std::size_t tableBytes = comparison->Table().MemoryBytes();

    // The marker ends the last reference entry, so a search that starts at the top has to pass
    // over all the rows before it.
    const int lastRow = comparison->Table().RowCount() - 1;
    auto search = [&](const QString& needle) {
        return BestOf(3, [&] {
            const double start = CpuNow();
            const auto row = FindRowBelow(comparison->Table(), 1, needle);
            const double seconds = Seconds(start);
            // A wrong row is reported on stderr only; the time is still returned, so check for
            // this message before relying on the search figures.
            if (row != lastRow) std::fprintf(stderr, "search did not find the last row\n");
            return seconds;
        });
    };
    const double asciiSearch = search(AsciiNeedle);
    const double unicodeSearch = search(UnicodeNeedle);

    std::printf("rows %d, files %.1f MB\n", comparison->Table().RowCount(), filesBytes / 1e6);
    // The floor is the divisor: 1.5 s of documents and look-ups against 2.4 s for the full load
    // prints 1.60.
    std::printf(
        "documents + look-ups: %.3f s; documents + table: %.3f s; ratio %.2f (target <= 2)\n",
        floor, load, load / floor);
    std::printf(
        "table heap: %.1f MB by its arrays, %.1f MB measured; %.2f of the files' bytes "
        "(target <= 1)\n",
        tableBytes / 1e6, (double(heapComparison) - double(heapDocuments)) / 1e6,
        double(heapComparison - heapDocuments) / double(filesBytes));
    std::printf(
        "search to the last row: %.3f s ASCII text (%.2f of the load), %.3f s non-ASCII "
        "text (%.2f) (target <= 0.2)\n",
        asciiSearch, asciiSearch / load, unicodeSearch, unicodeSearch / load);
    std::fflush(stdout);
}

// Each iteration starts with a new, empty vector, as DocumentsAndLookups needs, and clears it
// while the timer is paused.
void BM_DocumentsAndLookups(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<TMemIniFile>> documents;
        benchmark::DoNotOptimize(DocumentsAndLookups(documents));
        state.PauseTiming();
        documents.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocumentsAndLookups)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadFiles(benchmark::State& state) {
    for (auto _ : state) {
        auto comparison = LoadComparison();
        state.PauseTiming();
        comparison.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The comparison is loaded once before the loop, so only the search is timed. Argument 0 takes the
// ASCII text and 1 the non-ASCII one.
void BM_SearchToLastRow(benchmark::State& state) {
    const auto comparison = LoadComparison();
    const QString& needle = state.range(0) ? UnicodeNeedle : AsciiNeedle;
    for (auto _ : state) benchmark::DoNotOptimize(FindRowBelow(comparison->Table(), 1, needle));
}
BENCHMARK(BM_SearchToLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The current folder must change before WriteFiles, because writing and loading both use relative
// names. It is put back before the temporary folder is removed at the end of main.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    WriteFiles();
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(previous);
    return 0;
}
