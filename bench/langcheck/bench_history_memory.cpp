// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The outdated check's peak memory on two large files, against `git blame` of the same files.
//
// The repository: English.ini of 107 MB and Lang1.ini of 125 MB (the check set of
// common/GenerateLanguageFiles.h), committed, then kCommits commits that each change some
// hundreds of random entries of the translation and, every other commit, of the reference;
// packed by `git gc` as a clone would have it. Built once per run, in the temporary folder, or
// kept in the folder given as --keep-repository=PATH (and used again while it exists).
//
// Each check runs in a process of its own, and its peak resident memory is the kernel's
// (wait4's ru_maxrss, what `/usr/bin/time -v` shows as "Maximum resident set size"):
//   check   this program again, running langcheck's check of the folder (review::CheckFolder
//           and the text report, with langcheck's allocator settings) on Arg threads (one
//           walk per file: the two files use two at most)
//   plain   the same with --disable outdated: the files and their findings, no history
//   blame   `git blame --porcelain -- FILE` of each file, one after the other; its peak is
//           the larger of the two
// Counters: the peaks in MB, history_mb = check - plain (what the history adds) and ratio =
// check / blame (the target: <= 1.5). A peak varies by a percent or two from run to run, and
// a run takes minutes: one iteration each, --benchmark_repetitions for more.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "common/RepositoryFiles.h"
#include "common/RunProgram.h"
#include "langcheck/Output.h"
#include "review/FolderCheck.h"
#include "review/History.h"

namespace {

constexpr int kEntries = 2'385'000;  // 107 MB of the reference, 125 MB of the translation
constexpr int kCommits = 6;
constexpr int kChangesPerCommit = 300;

std::string gSelf;      // this program, for the checks' own processes
std::string gKeepPath;  // --keep-repository

struct Repository {
    std::filesystem::path path;
    std::vector<std::string> files{"English.ini", "Lang1.ini"};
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
                          ("bench-history-memory-" + std::to_string(::getpid()));
    if (r.kept && std::filesystem::exists(r.path / ".git")) return r;

    benchfiles::LanguageFileOptions options = benchfiles::CheckSet(kEntries, 1);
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
        for (std::size_t f = 0; f < r.files.size(); ++f) {
            if (f == 0 && c % 2 == 0) continue;  // the reference every other commit
            std::vector<std::string> lines = Lines(r.path / r.files[f]);
            std::vector<std::size_t> entries;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& l = lines[i];
                if (!l.empty() && l[0] != '[' && l[0] != ';' && l.find('=') != std::string::npos) {
                    entries.push_back(i);
                }
            }
            for (int k = 0; k < kChangesPerCommit; ++k) {
                std::string& l = lines[entries[next() % entries.size()]];
                l = l.substr(0, l.find('=') + 1) + "changed in " + std::to_string(c) + "\r";
            }
            WriteLines(r.path / r.files[f], lines);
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

void BM_HistoryMemoryAgainstBlame(benchmark::State& state) {
    const Repository& repo = MakeRepository();
    const std::string threads = std::to_string(state.range(0));
    std::vector<double> check, plain, blame;
    for (auto _ : state) {
        const ChildRun c =
            RunProgram({gSelf, "--check-folder=" + repo.path.string(), threads, "1"});
        const ChildRun p =
            RunProgram({gSelf, "--check-folder=" + repo.path.string(), threads, "0"});
        double b = 0;
        for (const std::string& file : repo.files) {
            const ChildRun one =
                RunProgram({"git", "-C", repo.path.string(), "blame", "--porcelain", "--", file});
            if (one.status != 0) state.SkipWithError("git blame failed");
            b = std::max(b, one.peakMb);
        }
        // The check's exit status tells the findings: 0 none, 1 some; more is an error.
        if (c.status > 1 || p.status > 1) state.SkipWithError("the check failed");
        check.push_back(c.peakMb);
        plain.push_back(p.peakMb);
        blame.push_back(b);
    }
    state.counters["check_mb"] = Median(check);
    state.counters["plain_mb"] = Median(plain);
    state.counters["history_mb"] = Median(check) - Median(plain);
    state.counters["blame_mb"] = Median(blame);
    state.counters["ratio"] = Median(check) / Median(blame);
    state.counters["file_mb"] =
        static_cast<double>(std::filesystem::file_size(repo.path / repo.files[0])) / 1048576.0;
}
BENCHMARK(BM_HistoryMemoryAgainstBlame)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The check of one folder, in a process of its own: exit status 0 without findings, 1 with
// findings, 2 when the check outdated was asked for and could not be made.
int CheckFolderAndExit(const std::string& folder, unsigned threads, bool outdated) {
    review::KeepFreedMemoryForHistory();  // as langcheck's main does
    review::Options options;
    options.folder = folder;
    options.threads = threads;
    if (!outdated) options.disabled.set(static_cast<std::size_t>(review::Check::Outdated));
    const review::Report report = review::CheckFolder(options);
    const std::string text = langcheck::FormatText(report);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (outdated && text.find(": outdated: ") == std::string::npos) return 2;
    return text.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    const std::string check = "--check-folder=";
    if (argc == 4 && std::strncmp(argv[1], check.c_str(), check.size()) == 0) {
        return CheckFolderAndExit(argv[1] + check.size(), static_cast<unsigned>(std::atoi(argv[2])),
                                  argv[3][0] == '1');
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
