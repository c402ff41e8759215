// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Saving a language file with one edit: the reference of the load set, 1M entries, one
// value changed in its middle section. Uses only TMemIniFile's public calls, so the same
// file builds against earlier versions of the document for a before-and-after run.
//
//   BM_SaveText    the bytes a save writes, built in memory (Text()); processor time
//   BM_UpdateFile  UpdateFile to the file's folder: write, flush to disk, rename; wall time
//   BM_SaveTextUnedited  Text() of the document without edits

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/GenerateLanguageFiles.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

struct SaveSet {
    std::string path;
    std::size_t bytes = 0;
};

const SaveSet& File(int entries) {
    static SaveSet set;
    if (!set.path.empty()) return set;
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()));
    const benchfiles::WrittenFiles written =
        benchfiles::WriteLanguageFiles(dir, benchfiles::LoadSet(entries, {"English.ini"}));
    set.path = written.paths[0].string();
    set.bytes = written.bytes;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(set.path).parent_path(), ec);
    });
    return set;
}

// The document of the file with the first value of its middle section changed.
std::unique_ptr<TMemIniFile> EditedDocument(const SaveSet& set, bool edit) {
    auto doc = std::make_unique<TMemIniFile>(set.path);
    if (!edit) return doc;
    const std::size_t s = doc->SectionCount() / 2;
    const std::string section(doc->SectionName(s));
    const std::string key(doc->LineKey(s, 0));
    doc->WriteString(section, key, "an edited value");
    return doc;
}

void Report(benchmark::State& state, const SaveSet& set) {
    state.counters["MB"] = static_cast<double>(set.bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
}

void BM_SaveText(benchmark::State& state) {
    const SaveSet& set = File(static_cast<int>(state.range(0)));
    const auto doc = EditedDocument(set, true);
    for (auto _ : state) benchmark::DoNotOptimize(doc->Text());
    Report(state, set);
}

void BM_SaveTextUnedited(benchmark::State& state) {
    const SaveSet& set = File(static_cast<int>(state.range(0)));
    const auto doc = EditedDocument(set, false);
    for (auto _ : state) benchmark::DoNotOptimize(doc->Text());
    Report(state, set);
}

void BM_UpdateFile(benchmark::State& state) {
    const SaveSet& set = File(static_cast<int>(state.range(0)));
    const auto doc = EditedDocument(set, true);
    for (auto _ : state) doc->UpdateFile();
    Report(state, set);
}

}  // namespace

BENCHMARK(BM_SaveText)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveTextUnedited)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UpdateFile)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

BENCHMARK_MAIN();
