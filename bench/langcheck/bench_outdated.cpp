// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The outdated check against `git blame --porcelain`, run by git itself on the same files.
//
// The repository: a 5k-entry reference and 10 translations (the check set of
// common/GenerateLanguageFiles.h), committed, then 500 commits that each change 1 to 20
// random entries: a third of them the reference's, the others a random translation's. Built
// once with libgit2, then packed by `git gc` as a clone would have it (Arg 1) or left as
// loose objects, as libgit2 wrote them (Arg 0).
//
// Each iteration times, one right after the other, since the machine is shared:
//   check   the whole langcheck run with the outdated check (listing, loading, history,
//           findings, text report), on all cores
//   plain   the same with --disable outdated
//   blame   `git blame --porcelain` of each of the 11 files, one after the other
// Counters are the medians of the iterations, and ratio = check / blame (the target: <= 1);
// history_ms = check - plain, the outdated check's own cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestRepository.h"
#include "common/GenerateLanguageFiles.h"
#include "common/RunProgram.h"
#include "comparison/Comparison.h"
#include "langcheck/Output.h"
#include "review/FolderCheck.h"
#include "review/History.h"
#include "review/StaleEntries.h"

using namespace comparison;

namespace {

constexpr int kEntries = 5000;
constexpr int kTranslations = 10;
constexpr int kCommits = 500;

struct Repository {
    std::filesystem::path path;
    std::vector<std::string> files;  // reference first
    bool kept = false;               // in a folder given to keep
    ~Repository() {
        std::error_code ec;
        if (!kept) std::filesystem::remove_all(path, ec);
    }
};

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) lines.push_back(line);  // keeps each "\r"
    return lines;
}

const Repository& MakeRepository(bool packed) {
    static Repository repo[2];
    Repository& r = repo[packed ? 1 : 0];
    if (!r.files.empty()) return r;
    r.path = std::filesystem::temp_directory_path() /
             ("bench-outdated-" + std::to_string(::getpid()) + (packed ? "-packed" : "-loose"));
    const benchfiles::LanguageFileOptions options = benchfiles::CheckSet(kEntries, kTranslations);
    benchfiles::WriteLanguageFiles(r.path, options);
    r.files = options.files;

    TestRepository git(r.path.string());
    std::int64_t time = 1700000000;
    git.Commit("Language files", time);
    // Each file as lines, and which lines are entries.
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<std::size_t>> entries;
    for (const std::string& name : r.files) {
        lines.push_back(Lines(r.path / name));
        entries.emplace_back();
        for (std::size_t i = 0; i < lines.back().size(); ++i) {
            const std::string& l = lines.back()[i];
            if (!l.empty() && l[0] != '[' && l[0] != ';' && l.find('=') != std::string::npos) {
                entries.back().push_back(i);
            }
        }
    }
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    };
    for (int c = 1; c <= kCommits; ++c) {
        std::vector<char> touched(r.files.size(), 0);
        const int changes = 1 + static_cast<int>(next() % 20);
        for (int k = 0; k < changes; ++k) {
            const std::size_t f = next() % 3 == 0 ? 0 : 1 + next() % kTranslations;
            const std::size_t line = entries[f][next() % entries[f].size()];
            std::string& l = lines[f][line];
            const std::size_t eq = l.find('=');
            l = l.substr(0, eq + 1) + "changed in " + std::to_string(c) + "\r";
            touched[f] = 1;
        }
        for (std::size_t f = 0; f < r.files.size(); ++f) {
            if (!touched[f]) continue;
            std::string text;
            for (const std::string& l : lines[f]) text += l + "\n";
            git.Write(r.files[f], text);
        }
        time += 3600;
        git.Commit("Change " + std::to_string(c), time);
    }
    if (packed && RunProgram({"git", "-C", r.path.string(), "gc", "--quiet"}).status != 0) {
        throw std::runtime_error("git gc failed");
    }
    return r;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_OutdatedAgainstBlame(benchmark::State& state) {
    const Repository& repo = MakeRepository(state.range(0) != 0);
    review::Options options;
    options.folder = repo.path.string();
    review::Options plainOptions = options;
    plainOptions.disabled.set(static_cast<std::size_t>(review::Check::Outdated));
    std::vector<double> check, plain, blame;
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::string text = langcheck::FormatText(review::CheckFolder(options));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(langcheck::FormatText(review::CheckFolder(plainOptions)));
        const auto t2 = Clock::now();
        for (const std::string& file : repo.files) {
            if (RunProgram({"git", "-C", repo.path.string(), "blame", "--porcelain", "--", file})
                    .status != 0) {
                state.SkipWithError("git blame failed");
            }
        }
        const auto t3 = Clock::now();
        check.push_back(Ms(t1 - t0));
        plain.push_back(Ms(t2 - t1));
        blame.push_back(Ms(t3 - t2));
        state.SetIterationTime((t1 - t0).count() * 1e-9);
        findings = static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return c == '\n'; }));
        if (text.find(": outdated: ") == std::string::npos) state.SkipWithError("no finding");
    }
    state.counters["check_ms"] = Median(check);
    state.counters["plain_ms"] = Median(plain);
    state.counters["history_ms"] = Median(check) - Median(plain);
    state.counters["blame_ms"] = Median(blame);
    state.counters["ratio"] = Median(check) / Median(blame);
    state.counters["report_lines"] = static_cast<double>(findings);
}
BENCHMARK(BM_OutdatedAgainstBlame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What the comparison window does for its stale marks, against langcheck on the same folder:
// with the reference and two translations open (loaded before the clock starts, as the window
// is open by then), the history of the two files (review::ReadStale) and the marks put on the
// table's rows, while the checks of the values run beside it as in the window.
//   langcheck  the whole langcheck run with the outdated check, on all cores
//   window     the window's review, from its start to the stale marks in the table
// ratio = window / langcheck (the target: <= 1.2).
void BM_StaleMarksAgainstLangcheck(benchmark::State& state) {
    const Repository& repo = MakeRepository(true);
    review::Options options;
    options.folder = repo.path.string();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(repo.path);
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = repo.files[1], .secondLanguage = repo.files[2]});
    std::vector<double> check, window;
    std::size_t stale = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(langcheck::FormatText(review::CheckFolder(options)));
        const auto t1 = Clock::now();
        comparison.ResetReview();
        ValueCheckFlags flags;
        std::jthread checks([&] { flags = CheckLoadedValues(comparison.ValueCheckInputOf()); });
        const StaleRequest request = comparison.StaleRequestOf();
        const review::StaleReport report = review::ReadStale(request.folder, request.files);
        checks.join();
        comparison.ApplyValueChecks(std::move(flags));
        comparison.ApplyStale(report);
        const auto t2 = Clock::now();
        check.push_back(Ms(t1 - t0));
        window.push_back(Ms(t2 - t1));
        state.SetIterationTime((t2 - t1).count() * 1e-9);
        stale = comparison.Review().CountFlag(1, CellReview::Stale) +
                comparison.Review().CountFlag(2, CellReview::Stale);
        if (stale == 0) state.SkipWithError("no stale mark");
    }
    std::filesystem::current_path(before);
    state.counters["langcheck_ms"] = Median(check);
    state.counters["window_ms"] = Median(window);
    state.counters["ratio"] = Median(window) / Median(check);
    state.counters["stale_cells"] = static_cast<double>(stale);
}
BENCHMARK(BM_StaleMarksAgainstLangcheck)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A folder of many small files and two commits: the reference's one entry changed in the
// second, with a tenth of the translations. Timed against `git log -p` of the repository (all
// the history's changes, as text) on the same files; ratio = check / log (the target: <= 3).
const Repository& MakeWideRepository(int files) {
    static std::map<int, Repository> repos;
    Repository& r = repos[files];
    if (!r.files.empty()) return r;
    r.path = std::filesystem::temp_directory_path() /
             ("bench-outdated-" + std::to_string(::getpid()) + "-wide-" + std::to_string(files));
    std::filesystem::create_directories(r.path);
    TestRepository git(r.path.string());
    auto text = [](int file, const std::string& value) {
        return "[Menu]\r\nOpen=" + value + "\r\nSave=Save " + std::to_string(file) +
               "\r\nClose=Close\r\n";
    };
    r.files.emplace_back("English.ini");
    git.Write("English.ini", text(0, "Open"));
    for (int f = 1; f < files; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "L%05d.ini", f);
        r.files.emplace_back(name);
        git.Write(name, text(f, "Open " + std::to_string(f)));
    }
    git.Commit("Language files", 1700000000);
    git.Write("English.ini", text(0, "Open a file"));
    for (int f = 10; f < files; f += 10) git.Write(r.files[f], text(f, "Neu " + std::to_string(f)));
    git.Commit("Open a file", 1700003600);
    return r;
}

void BM_ManyFilesAgainstLog(benchmark::State& state) {
    const Repository& repo = MakeWideRepository(static_cast<int>(state.range(0)));
    review::Options options;
    options.folder = repo.path.string();
    review::Options plainOptions = options;
    plainOptions.disabled.set(static_cast<std::size_t>(review::Check::Outdated));
    std::vector<double> check, plain, log;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::string text = langcheck::FormatText(review::CheckFolder(options));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(langcheck::FormatText(review::CheckFolder(plainOptions)));
        const auto t2 = Clock::now();
        if (RunProgram({"git", "-C", repo.path.string(), "log", "-p"}).status != 0) {
            state.SkipWithError("git log failed");
        }
        const auto t3 = Clock::now();
        check.push_back(Ms(t1 - t0));
        plain.push_back(Ms(t2 - t1));
        log.push_back(Ms(t3 - t2));
        state.SetIterationTime((t1 - t0).count() * 1e-9);
        if (text.find(": outdated: ") == std::string::npos) state.SkipWithError("no finding");
    }
    state.counters["check_ms"] = Median(check);
    state.counters["plain_ms"] = Median(plain);
    state.counters["history_ms"] = Median(check) - Median(plain);
    state.counters["log_ms"] = Median(log);
    state.counters["ratio"] = Median(check) / Median(log);
}
BENCHMARK(BM_ManyFilesAgainstLog)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A long history: a reference of kLongEntries entries and two translations (the check set),
// then kLongCommits commits that each change 1 to 20 random entries of random files, written
// by `git fast-import` (each version stored as a delta of the one before, as it packs them).
// Built once per run, or kept in the folder given as --keep-long-repository=PATH.
constexpr int kLongEntries = 50000;
constexpr int kLongCommits = 2000;
std::string gSelf;
std::string gKeepLong;

const Repository& MakeLongRepository() {
    static Repository r;
    if (!r.files.empty()) return r;
    const benchfiles::LanguageFileOptions options = benchfiles::CheckSet(kLongEntries, 2);
    r.files = options.files;
    r.kept = !gKeepLong.empty();
    r.path = r.kept ? std::filesystem::path(gKeepLong)
                    : std::filesystem::temp_directory_path() /
                          ("bench-outdated-" + std::to_string(::getpid()) + "-long");
    if (r.kept && std::filesystem::exists(r.path / ".git")) return r;
    benchfiles::WriteLanguageFiles(r.path, options);
    if (RunProgram({"git", "init", "--quiet", r.path.string()}).status != 0) {
        throw std::runtime_error("git init failed");
    }
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<std::size_t>> entries;
    for (const std::string& name : r.files) {
        lines.push_back(Lines(r.path / name));
        entries.emplace_back();
        for (std::size_t i = 0; i < lines.back().size(); ++i) {
            const std::string& l = lines.back()[i];
            if (!l.empty() && l[0] != '[' && l[0] != ';' && l.find('=') != std::string::npos) {
                entries.back().push_back(i);
            }
        }
    }
    // The changes first, then each file's versions in order (fast-import stores a version as
    // a delta of the blob written before it), then the commits.
    struct Change {
        int commit;
        std::size_t file;
        std::size_t line;
    };
    std::vector<Change> changes;
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    };
    for (int c = 1; c <= kLongCommits; ++c) {
        const int n = 1 + static_cast<int>(next() % 20);
        for (int k = 0; k < n; ++k) {
            const std::size_t f = next() % r.files.size();
            changes.push_back({c, f, entries[f][next() % entries[f].size()]});
        }
    }
    const std::string command = "git -C '" + r.path.string() + "' fast-import --quiet";
    FILE* in = ::popen(command.c_str(), "w");
    if (in == nullptr) throw std::runtime_error("cannot run git fast-import");
    // Marks: commit c's version of file f is 1 + c * files + f.
    const std::size_t files = r.files.size();
    std::vector<std::vector<char>> touched(kLongCommits + 1, std::vector<char>(files, 0));
    for (std::size_t f = 0; f < files; ++f) {
        std::size_t at = 0;
        for (int c = 0; c <= kLongCommits; ++c) {
            bool changed = c == 0;
            for (; at < changes.size() && changes[at].commit == c; ++at) {
                if (changes[at].file != f) continue;
                std::string& l = lines[f][changes[at].line];
                l = l.substr(0, l.find('=') + 1) + "changed in " + std::to_string(c) + "\r";
                changed = true;
            }
            if (!changed) continue;
            touched[static_cast<std::size_t>(c)][f] = 1;
            std::string text;
            for (const std::string& l : lines[f]) text += l + "\n";
            std::fprintf(in, "blob\nmark :%zu\ndata %zu\n",
                         1 + static_cast<std::size_t>(c) * files + f, text.size());
            std::fwrite(text.data(), 1, text.size(), in);
            std::fputc('\n', in);
        }
        std::string now;  // the work tree: the last version
        for (const std::string& l : lines[f]) now += l + "\n";
        std::ofstream(r.path / r.files[f], std::ios::binary | std::ios::trunc) << now;
    }
    std::int64_t time = 1700000000;
    for (int c = 0; c <= kLongCommits; ++c) {
        std::string modify;
        for (std::size_t f = 0; f < files; ++f) {
            if (!touched[static_cast<std::size_t>(c)][f]) continue;
            modify += "M 100644 :" + std::to_string(1 + static_cast<std::size_t>(c) * files + f) +
                      " " + r.files[f] + "\n";
        }
        const std::string message = c == 0 ? "Language files" : "Change " + std::to_string(c);
        std::fprintf(in,
                     "commit refs/heads/main\ncommitter Tester <tester@example.org> %lld +0100\n"
                     "data %zu\n%s\n%s",
                     static_cast<long long>(time), message.size(), message.c_str(), modify.c_str());
        time += 3600;
    }
    if (::pclose(in) != 0) throw std::runtime_error("git fast-import failed");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"symbolic-ref", "HEAD", "refs/heads/main"},
          std::vector<std::string>{"reset", "--quiet"}}) {
        std::vector<std::string> full{"git", "-C", r.path.string()};
        full.insert(full.end(), args.begin(), args.end());
        if (RunProgram(full).status != 0) throw std::runtime_error("git " + args[0] + " failed");
    }
    return r;
}

// The check of one folder with the outdated check only, in a process of its own (exit
// status 0 with findings).
int CheckFolderAndExit(const std::string& folder) {
    review::KeepFreedMemoryForHistory();  // as langcheck's main does
    review::Options options;
    options.folder = folder;
    options.disabled.set();
    options.disabled.reset(static_cast<std::size_t>(review::Check::Outdated));
    const std::string text = langcheck::FormatText(review::CheckFolder(options));
    return text.find(": outdated: ") == std::string::npos ? 2 : 0;
}

// The outdated check on the long history against `git blame --porcelain` of its three files,
// each in processes of their own, one right after the other:
//   check   the outdated check alone (listing, loading, history, findings, text report)
//   blame   git blame of each file, one after the other
// Counters are medians: wall time (ms), processor time (s) and peak memory (MB, the
// largest of blame's three); ratio = check / blame in wall time (the target: <= 0.5). Run it
// under `taskset -c 0,1` for two cores.
void BM_LongHistoryAgainstBlame(benchmark::State& state) {
    const Repository& repo = MakeLongRepository();
    std::vector<double> check, checkCpu, checkMb, blame, blameCpu, blameMb;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const ChildRun c = RunProgram({gSelf, "--check-folder=" + repo.path.string()});
        const auto t1 = Clock::now();
        double cpu = 0;
        double mb = 0;
        for (const std::string& file : repo.files) {
            const ChildRun b =
                RunProgram({"git", "-C", repo.path.string(), "blame", "--porcelain", "--", file});
            if (b.status != 0) state.SkipWithError("git blame failed");
            cpu += b.cpuSeconds;
            mb = std::max(mb, b.peakMb);
        }
        const auto t2 = Clock::now();
        if (c.status != 0) state.SkipWithError("the check found nothing outdated");
        check.push_back(Ms(t1 - t0));
        checkCpu.push_back(c.cpuSeconds);
        checkMb.push_back(c.peakMb);
        blame.push_back(Ms(t2 - t1));
        blameCpu.push_back(cpu);
        blameMb.push_back(mb);
        state.SetIterationTime((t1 - t0).count() * 1e-9);
    }
    state.counters["check_ms"] = Median(check);
    state.counters["blame_ms"] = Median(blame);
    state.counters["ratio"] = Median(check) / Median(blame);
    state.counters["check_cpu_s"] = Median(checkCpu);
    state.counters["blame_cpu_s"] = Median(blameCpu);
    state.counters["check_mb"] = Median(checkMb);
    state.counters["blame_mb"] = Median(blameMb);
}
BENCHMARK(BM_LongHistoryAgainstBlame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    const std::string check = "--check-folder=";
    if (argc == 2 && std::strncmp(argv[1], check.c_str(), check.size()) == 0) {
        return CheckFolderAndExit(argv[1] + check.size());
    }
    const std::string keep = "--keep-long-repository=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], keep.c_str(), keep.size()) == 0) {
            gKeepLong = argv[i] + keep.size();
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    review::KeepFreedMemoryForHistory();  // as langcheck's main does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
