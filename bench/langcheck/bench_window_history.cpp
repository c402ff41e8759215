// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's stale marks on the 1M-entry load set with two languages (the set
// bench_forms opens: English.ini, German.ini, French.ini) and a history of kCommits commits
// that each change kChangesPerCommit random entries of every file, packed by `git gc` as a
// clone would have it. Built once per run, in the temporary folder, or kept in the folder
// given as --keep-repository=PATH (and used again while it exists).
//
// Each iteration runs a process of its own that opens the files as the window does
// (comparison::Comparison::LoadFiles), then sets the kernel's peak back to what it holds
// (clear_refs) and reads the history as the window's review thread does (review::ReadStale
// over the loaded documents' bytes, beside the checks of the values, then the marks put on
// the table's rows):
//   open_mb     resident with the files open, before the history
//   peak_mb     the peak while the history is read and marked
//   settled_mb  resident once the marks are on the rows
//   marks_ms    from the start of the history read to the last stale mark
// ratio = peak / settled (the target: <= 1.5); marks_ms the target: <= 1000.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "common/RepositoryFiles.h"
#include "common/RunProgram.h"
#include "comparison/Comparison.h"
#include "review/StaleEntries.h"

using namespace comparison;

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kCommits = 10;
constexpr int kChangesPerCommit = 300;

std::string gSelf;      // this program, for the measured processes
std::string gKeepPath;  // --keep-repository

struct Repository {
    std::filesystem::path path;
    std::vector<std::string> files{"English.ini", "German.ini", "French.ini"};
    bool kept = false;
    ~Repository() {
        std::error_code ec;
        if (!kept && !path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const Repository& MakeRepository() {
    static Repository r;
    if (!r.path.empty()) return r;
    r.kept = !gKeepPath.empty();
    r.path = r.kept ? std::filesystem::path(gKeepPath)
                    : std::filesystem::temp_directory_path() /
                          ("bench-window-history-" + std::to_string(::getpid()));
    if (r.kept && std::filesystem::exists(r.path / ".git")) return r;

    benchfiles::LanguageFileOptions options = benchfiles::LoadSet(kEntries, r.files);
    options.lastMarker = " last";
    benchfiles::WriteLanguageFiles(r.path, options);
    Git(r.path, {"init", "--quiet"});
    Git(r.path, {"config", "user.name", "Tester"});
    Git(r.path, {"config", "user.email", "tester@example.org"});
    auto commit = [&](const std::string& message, std::int64_t time) {
        const std::string date = std::to_string(time) + " +0100";
        ::setenv("GIT_AUTHOR_DATE", date.c_str(), 1);
        ::setenv("GIT_COMMITTER_DATE", date.c_str(), 1);
        Git(r.path, {"add", "-A"});
        Git(r.path, {"commit", "--quiet", "-m", message});
        ::unsetenv("GIT_AUTHOR_DATE");
        ::unsetenv("GIT_COMMITTER_DATE");
    };
    std::int64_t time = 1700000000;
    commit("Language files", time);
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    };
    for (int c = 1; c <= kCommits; ++c) {
        for (const std::string& name : r.files) {
            std::vector<std::string> lines = Lines(r.path / name);
            std::vector<std::size_t> entries;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& l = lines[i];
                if (!l.empty() && l[0] != '[' && l[0] != ';' && l.find('=') != std::string::npos) {
                    entries.push_back(i);
                }
            }
            for (int k = 0; k < kChangesPerCommit; ++k) {
                std::string& l = lines[entries[next() % entries.size()]];
                const bool cr = !l.empty() && l.back() == '\r';
                l = l.substr(0, l.find('=') + 1) + "changed in " + std::to_string(c) +
                    (cr ? "\r" : "");
            }
            WriteLines(r.path / name, lines);
        }
        time += 3600;
        commit("Change " + std::to_string(c), time);
    }
    Git(r.path, {"gc", "--quiet"});
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// VmRSS and VmHWM of this process, in MB.
std::pair<double, double> Resident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double now = 0, peak = 0;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        double kb = 0;
        fields >> name >> kb;
        if (name == "VmRSS:") now = kb / 1024;
        if (name == "VmHWM:") peak = kb / 1024;
    }
    return {now, peak};
}

// The window's history read, in a process of its own; prints open, peak, settled and ms.
int MarkAndExit(const std::string& folder) {
    std::filesystem::current_path(folder);
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    comparison.ResetReview();
    const double open = Resident().first;
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";  // the peak from now on
    }
    const auto t0 = std::chrono::steady_clock::now();
    ValueCheckFlags flags;
    std::jthread checks([&] { flags = CheckLoadedValues(comparison.ValueCheckInputOf()); });
    {
        const StaleRequest request = comparison.StaleRequestOf();
        const review::StaleReport report = review::ReadStale(request.folder, request.files);
        checks.join();
        comparison.ApplyValueChecks(std::move(flags));
        comparison.ApplyStale(report);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const std::size_t stale = comparison.Review().CountFlag(1, CellReview::Stale) +
                              comparison.Review().CountFlag(2, CellReview::Stale);
    const auto [settled, peak] = Resident();
    std::fprintf(stderr, "%.1f %.1f %.1f %.1f %zu\n", open, peak, settled, ms, stale);
    return stale == 0 ? 2 : 0;
}

void BM_WindowStaleMarks(benchmark::State& state) {
    const Repository& repo = MakeRepository();
    std::vector<double> open, peak, settled, ms;
    for (auto _ : state) {
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() /
            ("bench-window-history-" + std::to_string(::getpid()) + ".out");
        const std::string command =
            "'" + gSelf + "' --mark='" + repo.path.string() + "' 2>'" + out.string() + "'";
        if (std::system(command.c_str()) != 0) state.SkipWithError("the marks failed");
        std::ifstream in(out);
        double o = 0, p = 0, s = 0, m = 0;
        in >> o >> p >> s >> m;
        std::filesystem::remove(out);
        open.push_back(o);
        peak.push_back(p);
        settled.push_back(s);
        ms.push_back(m);
        state.SetIterationTime(m / 1000);
    }
    state.counters["open_mb"] = Median(open);
    state.counters["peak_mb"] = Median(peak);
    state.counters["settled_mb"] = Median(settled);
    state.counters["ratio"] = Median(peak) / Median(settled);
    state.counters["marks_ms"] = Median(ms);
}
BENCHMARK(BM_WindowStaleMarks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    const std::string mark = "--mark=";
    if (argc == 2 && std::strncmp(argv[1], mark.c_str(), mark.size()) == 0) {
        return MarkAndExit(argv[1] + mark.size());
    }
    const std::string keep = "--keep-repository=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], keep.c_str(), keep.size()) == 0) {
            gKeepPath = argv[i] + keep.size();
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
