// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Checking a folder of a 50k-entry reference and 20 translations, against loading the same
// 21 files as the program loads a document: parse, index, and choose the codec it is shown
// with. Counters:
//   load_ratio        best check time / best time of loading the 21 files one after another
//   par_load_ratio    best check time / best time of loading them on all cores
//   plain_load_ratio  best check time / best time of parsing them one after another without
//                     choosing codecs (the document's constructor alone)
//   findings          report lines of one check (so a change that loses findings shows)
// The check includes listing the folder and formatting the text report, on all cores.
//
// BM_PspLayout: the langcheck program on a folder laid out as a PSP emulator's: en_US.ini
// of 1,000 entries and 43 translations beside it, found by the reference rule; the program
// of the unchanged checkout (LANGCHECK_BEFORE, default /work/base/build/bench's, run with
// --reference en_US.ini) runs alternately in the same benchmark. Counters: median_ms and
// before_median_ms of the runs, ratio = median_ms / before_median_ms.
//
// BM_PeakMemory/N: the program's peak resident memory (wait4's ru_maxrss) on N translations of
// the 50k-entry check set (2.4 MB each), the unchanged checkout's program alternately, and
// each on a tiny folder (20 entries, one translation) for its own baseline. Counters (medians,
// MiB): after_mb / before_mb above their baselines, file_mb the largest file, bound_mb
// = 3 x the largest file + the reference, after_ratio / before_ratio = above / file_mb; and
// the wall time of the big folder's runs: after_ms, before_ms (medians), time_ratio.
//
// BM_FormatAgainstBefore/F: the program with --format text (0) or json (1) on the 50k set of
// 20 translations, and the unchanged checkout's alternately: median_ms, before_median_ms,
// ratio.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "common/RunProgram.h"
#include "langcheck/Output.h"
#include "langfile/TMemIniFile.h"
#include "review/FolderCheck.h"

using namespace langfile;

namespace {

struct Folder {
    std::filesystem::path path;
    std::vector<std::string> files;  // reference first
    std::size_t bytes = 0;
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The check set (see common/GenerateLanguageFiles.h): a reference of `entries` entries and
// `languages` translations with the faults of real ones.
const Folder& MakeFolder(int entries, int languages) {
    static Folder folder;
    if (!folder.files.empty()) return folder;
    folder.path =
        std::filesystem::temp_directory_path() / ("bench-langcheck-" + std::to_string(::getpid()));
    const benchfiles::LanguageFileOptions options = benchfiles::CheckSet(entries, languages);
    folder.bytes = benchfiles::WriteLanguageFiles(folder.path, options).bytes;
    folder.files = options.files;
    return folder;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void LoadAll(const Folder& folder, unsigned threads, bool codecs) {
    std::vector<std::unique_ptr<TMemIniFile>> docs(folder.files.size());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            for (std::size_t i = t; i < docs.size(); i += threads) {
                docs[i] = std::make_unique<TMemIniFile>((folder.path / folder.files[i]).string());
                if (codecs) benchmark::DoNotOptimize(docs[i]->Codec());
            }
        });
    }
    for (std::thread& t : pool) t.join();
    benchmark::DoNotOptimize(docs.data());
}

// Each iteration times the two loads right beside the check, since the machine is shared;
// the ratios compare the best of each.
void BM_CheckFolder(benchmark::State& state) {
    const Folder& folder = MakeFolder(static_cast<int>(state.range(0)), 20);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    review::Options options;
    options.folder = folder.path.string();
    double bestCheck = 1e9, bestLoad = 1e9, bestParLoad = 1e9, bestPlainLoad = 1e9;
    std::size_t findings = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        LoadAll(folder, 1, true);
        auto t1 = Clock::now();
        LoadAll(folder, cores, true);
        auto t2 = Clock::now();
        LoadAll(folder, 1, false);
        auto t3 = Clock::now();
        const review::Report report = review::CheckFolder(options);
        const std::string text = langcheck::FormatText(report);
        auto t4 = Clock::now();
        findings = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        bestLoad = std::min(bestLoad, Seconds(t1 - t0));
        bestParLoad = std::min(bestParLoad, Seconds(t2 - t1));
        bestPlainLoad = std::min(bestPlainLoad, Seconds(t3 - t2));
        bestCheck = std::min(bestCheck, Seconds(t4 - t3));
        state.SetIterationTime(Seconds(t4 - t3));
    }
    state.counters["load_ratio"] = bestCheck / bestLoad;
    state.counters["par_load_ratio"] = bestCheck / bestParLoad;
    state.counters["plain_load_ratio"] = bestCheck / bestPlainLoad;
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["MB"] = static_cast<double>(folder.bytes) / 1e6;
    state.counters["best_check_ms"] = bestCheck * 1e3;
    state.counters["best_load_ms"] = bestLoad * 1e3;
}
BENCHMARK(BM_CheckFolder)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The PSP emulator's folder: en_US.ini and 43 translations named by language and region.
const Folder& MakePspFolder() {
    static Folder folder;
    if (!folder.files.empty()) return folder;
    folder.path =
        std::filesystem::temp_directory_path() / ("bench-psp-" + std::to_string(::getpid()));
    benchfiles::LanguageFileOptions options = benchfiles::CheckSet(1000, 43);
    static const char* const kLanguages[] = {
        "ar_AE", "az_AZ", "bg_BG", "ca_ES", "cz_CZ", "da_DK", "de_DE", "dr_ID", "el_GR",
        "es_ES", "es_LA", "fa_IR", "fi_FI", "fr_FR", "gl_ES", "gr_EL", "he_IL", "hr_HR",
        "hu_HU", "id_ID", "it_IT", "ja_JP", "jv_ID", "ko_KR", "ky_KG", "lo_LA", "lt-LT",
        "ms_MY", "nl_NL", "no_NO", "pl_PL", "pt_BR", "pt_PT", "ro_RO", "ru_RU", "sv_SE",
        "tg_PH", "th_TH", "tr_TR", "uk_UA", "vi_VN", "zh_CN", "zh_TW"};
    options.files = {"en_US.ini"};
    for (const char* language : kLanguages) options.files.push_back(std::string(language) + ".ini");
    folder.bytes = benchfiles::WriteLanguageFiles(folder.path, options).bytes;
    folder.files = options.files;
    return folder;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_PspLayout(benchmark::State& state) {
    const Folder& folder = MakePspFolder();
    const char* env = std::getenv("LANGCHECK_BEFORE");
    const std::string before = env ? env : "/work/base/build/bench/src/langcheck/langcheck";
    const bool compare = ::access(before.c_str(), X_OK) == 0;
    const std::vector<std::string> now = {LANGCHECK_PROGRAM, "--disable=outdated",
                                          folder.path.string()};
    const std::vector<std::string> then = {before, "--disable=outdated", "--reference", "en_US.ini",
                                           folder.path.string()};
    std::vector<double> nowTimes;
    std::vector<double> thenTimes;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (RunProgram(now).status != 1) state.SkipWithError("langcheck found no errors");
        auto t1 = Clock::now();
        if (compare) RunProgram(then);
        auto t2 = Clock::now();
        nowTimes.push_back(Seconds(t1 - t0));
        if (compare) thenTimes.push_back(Seconds(t2 - t1));
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["median_ms"] = Median(nowTimes) * 1e3;
    if (compare) {
        state.counters["before_median_ms"] = Median(thenTimes) * 1e3;
        state.counters["ratio"] = Median(nowTimes) / Median(thenTimes);
    }
    state.counters["MB"] = static_cast<double>(folder.bytes) / 1e6;
}
BENCHMARK(BM_PspLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

std::string BeforeProgram() {
    const char* env = std::getenv("LANGCHECK_BEFORE");
    return env ? env : "/work/base/build/bench/src/langcheck/langcheck";
}

// A folder of the check set kept for the run, by its entries and translations.
const Folder& SetFolder(int entries, int languages) {
    static std::map<std::pair<int, int>, Folder> folders;
    Folder& folder = folders[{entries, languages}];
    if (!folder.files.empty()) return folder;
    folder.path = std::filesystem::temp_directory_path() /
                  ("bench-langcheck-set-" + std::to_string(::getpid()) + "-" +
                   std::to_string(entries) + "-" + std::to_string(languages));
    const benchfiles::LanguageFileOptions options = benchfiles::CheckSet(entries, languages);
    folder.bytes = benchfiles::WriteLanguageFiles(folder.path, options).bytes;
    folder.files = options.files;
    return folder;
}

double FileMb(const Folder& folder, std::size_t i) {
    return static_cast<double>(std::filesystem::file_size(folder.path / folder.files[i])) /
           1048576.0;
}

void BM_PeakMemory(benchmark::State& state) {
    const Folder& folder = SetFolder(50000, static_cast<int>(state.range(0)));
    const Folder& tiny = SetFolder(20, 1);
    const std::string before = BeforeProgram();
    if (::access(before.c_str(), X_OK) != 0) {
        state.SkipWithError("no program of the unchanged checkout (LANGCHECK_BEFORE)");
        return;
    }
    std::vector<double> after, then, tinyAfter, tinyThen, afterTimes, thenTimes;
    for (auto _ : state) {
        for (const std::string& program : {std::string(LANGCHECK_PROGRAM), before}) {
            const auto t0 = Clock::now();
            const ChildRun big = RunProgram({program, folder.path.string()});
            const double seconds = Seconds(Clock::now() - t0);
            const ChildRun small = RunProgram({program, tiny.path.string()});
            if (big.status != 1) state.SkipWithError("langcheck found no errors");
            const bool now = program == LANGCHECK_PROGRAM;
            (now ? after : then).push_back(big.peakMb);
            (now ? afterTimes : thenTimes).push_back(seconds);
            (now ? tinyAfter : tinyThen).push_back(small.peakMb);
        }
    }
    double largest = 0;
    for (std::size_t i = 0; i < folder.files.size(); ++i)
        largest = std::max(largest, FileMb(folder, i));
    const double afterAbove = Median(after) - Median(tinyAfter);
    const double beforeAbove = Median(then) - Median(tinyThen);
    state.counters["after_mb"] = afterAbove;
    state.counters["before_mb"] = beforeAbove;
    state.counters["file_mb"] = largest;
    state.counters["bound_mb"] = 3 * largest + FileMb(folder, 0);
    state.counters["after_ratio"] = afterAbove / largest;
    state.counters["before_ratio"] = beforeAbove / largest;
    state.counters["after_ms"] = Median(afterTimes) * 1e3;
    state.counters["before_ms"] = Median(thenTimes) * 1e3;
    state.counters["time_ratio"] = Median(afterTimes) / Median(thenTimes);
}
BENCHMARK(BM_PeakMemory)->Arg(10)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FormatAgainstBefore(benchmark::State& state) {
    const Folder& folder = SetFolder(50000, 20);
    const std::string before = BeforeProgram();
    if (::access(before.c_str(), X_OK) != 0) {
        state.SkipWithError("no program of the unchanged checkout (LANGCHECK_BEFORE)");
        return;
    }
    const std::string format = state.range(0) == 0 ? "text" : "json";
    std::vector<double> nowTimes, thenTimes;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (RunProgram({LANGCHECK_PROGRAM, "--format", format, folder.path.string()}).status != 1)
            state.SkipWithError("langcheck found no errors");
        auto t1 = Clock::now();
        RunProgram({before, "--format", format, folder.path.string()});
        auto t2 = Clock::now();
        nowTimes.push_back(Seconds(t1 - t0));
        thenTimes.push_back(Seconds(t2 - t1));
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["median_ms"] = Median(nowTimes) * 1e3;
    state.counters["before_median_ms"] = Median(thenTimes) * 1e3;
    state.counters["ratio"] = Median(nowTimes) / Median(thenTimes);
}
BENCHMARK(BM_FormatAgainstBefore)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
