// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Saving a language file with one edit: the reference of the load set, 1M entries, one
// value changed in its middle section. Uses only TMemIniFile's public calls, so the same
// file builds against earlier versions of the document for a before-and-after run.
//
//   BM_SaveText    the bytes a save writes, built in memory (Text()); processor time
//   BM_UpdateFile  UpdateFile to the file's folder: write, flush to disk, rename; wall time
//   BM_SaveTextUnedited  Text() of the document without edits
//   BM_WriteFloor  the floor no save can beat: the same bytes written to a new file in the
//                  same folder, flushed (fsync) and renamed over another; wall time
//
// Before those, prints UpdateFile against the floor, each the median of 11 rounds taken in
// turn, so that both see the same disk and the same load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// Writes `bytes` to a new file beside `set`'s, flushes it and renames it over "Floor.ini".
void WriteFloor(const SaveSet& set, const std::string& bytes) {
    const std::filesystem::path dir = std::filesystem::path(set.path).parent_path();
    const std::string temp = (dir / ".Floor.ini.tmp").string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0) std::abort();
        done += static_cast<std::size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
    if (std::rename(temp.c_str(), (dir / "Floor.ini").c_str()) != 0) std::abort();
}

void BM_WriteFloor(benchmark::State& state) {
    const SaveSet& set = File(static_cast<int>(state.range(0)));
    const std::string bytes = EditedDocument(set, true)->Text();
    for (auto _ : state) WriteFloor(set, bytes);
    Report(state, set);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F>
double WallMs(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void PrintAgainstFloor(int entries) {
    const SaveSet& set = File(entries);
    const auto doc = EditedDocument(set, true);
    const std::string bytes = doc->Text();
    std::vector<double> saves, floors;
    for (int round = 0; round < 11; ++round) {
        saves.push_back(WallMs([&] { doc->UpdateFile(); }));
        floors.push_back(WallMs([&] { WriteFloor(set, bytes); }));
    }
    const double save = Median(saves), floor = Median(floors);
    std::printf(
        "%d entries, %.1f MB: UpdateFile %.1f ms, write + fsync + rename %.1f ms; "
        "ratio %.2fx (target <= 1.2x), medians of 11\n",
        entries, static_cast<double>(set.bytes) / 1e6, save, floor, save / floor);
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_SaveText)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveTextUnedited)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UpdateFile)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);
BENCHMARK(BM_WriteFloor)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

int main(int argc, char** argv) {
    PrintAgainstFloor(1'000'000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
