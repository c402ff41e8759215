// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The spelling and term checks of langcheck on one German file of a million entries, against
// the checks without them. The file is the check set's (common/GenerateLanguageFiles.h) with
// its words in German, spelt with Debian's de_DE dictionary; Arg 0 has about one word in 200
// misspelt (a file that mostly spells well), Arg 1 one word in 10 (findings on about half
// the values).
//
// BM_SpellingProgram/N: the program with --verbose, as a translator asks for spelling, with the
// spelling check (on_ms) and without it (off_ms: --disable spelling), the term checks off in
// both; the unchanged checkout's program (LANGCHECK_BEFORE, default /work/base/build/bench's)
// alternately, the same two ways. Counters (medians): on_ms, off_ms, ratio = on / off, and
// before_on_ms, before_off_ms, before_ratio, speedup = before_on / on; same_output is 1 when
// both programs wrote the same report with spelling on.
//
// BM_TermsProgram/N: the same with the term checks (inconsistent, reused) in place of spelling.
//
// BM_SpellingCheck/N: the check alone, in this process, without the program's report:
// review::CheckFolder with spelling against without (best of the runs). Counters: on_ms,
// off_ms, ratio, findings.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "review/FolderCheck.h"

extern char** environ;

namespace {

constexpr int kEntries = 1000000;

// The check set's English words with the first translation's mark, and their German.
constexpr std::pair<std::string_view, std::string_view> kGerman[] = {{"the", "die"},
                                                                     {"file", "Datei"},
                                                                     {"could", "konnte"},
                                                                     {"not", "nicht"},
                                                                     {"be", "werden"},
                                                                     {"saved", "gespeichert"},
                                                                     {"please", "bitte"},
                                                                     {"try", "versuchen"},
                                                                     {"again", "erneut"},
                                                                     {"open", "öffnen"},
                                                                     {"new", "neu"},
                                                                     {"window", "Fenster"},
                                                                     {"settings", "Einstellungen"},
                                                                     {"changes", "Änderungen"},
                                                                     {"document", "Dokument"},
                                                                     {"recent", "zuletzt"},
                                                                     {"items", "Elemente"},
                                                                     {"folder", "Ordner"},
                                                                     {"export", "exportieren"},
                                                                     {"picture", "Bild"},
                                                                     {"album", "Album"},
                                                                     {"select", "auswählen"},
                                                                     {"all", "alle"},
                                                                     {"name", "Name"}};
constexpr std::string_view kMark = "ö";

// The first translation's text with each marked word in German; one in `typoEvery` gets a
// stray letter.
std::string InGerman(std::string_view text, int typoEvery) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    int words = 0;
    for (std::size_t at = text.find(kMark); at != std::string_view::npos;
         at = text.find(kMark, at + kMark.size())) {
        std::string_view german;
        std::size_t start = at;
        for (const auto& [english, translation] : kGerman) {
            if (english.size() > at - from || english.size() <= at - start) continue;
            if (text.substr(at - english.size(), english.size()) != english) continue;
            start = at - english.size();
            german = translation;
        }
        if (german.empty()) continue;
        out.append(text.substr(from, start - from));
        out.append(german);
        if (++words % typoEvery == 0) out += 'x';
        from = at + kMark.size();
    }
    out.append(text.substr(from));
    return out;
}

struct Folder {
    std::filesystem::path path;
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const Folder& GermanFolder(int typoEvery) {
    static std::map<int, Folder> folders;
    Folder& folder = folders[typoEvery];
    if (!folder.path.empty()) return folder;
    folder.path =
        std::filesystem::temp_directory_path() /
        ("bench-spelling-" + std::to_string(::getpid()) + "-" + std::to_string(typoEvery));
    const benchfiles::WrittenFiles written =
        benchfiles::WriteLanguageFiles(folder.path, benchfiles::CheckSet(kEntries, 1));
    std::string text;
    {
        std::ifstream in(written.paths[1], std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(written.paths[1]);
    std::ofstream(folder.path / "German.ini", std::ios::binary) << InGerman(text, typoEvery);
    return folder;
}

int TypoEvery(const benchmark::State& state) { return state.range(0) == 0 ? 200 : 10; }

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs args with standard output into the file `out` (or /dev/null); its exit status.
int Run(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program now and before, with the checks `checks` on and off, alternately.
void AgainstBefore(benchmark::State& state, const std::string& checks) {
    const Folder& folder = GermanFolder(TypoEvery(state));
    const char* env = std::getenv("LANGCHECK_BEFORE");
    const std::string before = env ? env : "/work/base/build/bench/src/langcheck/langcheck";
    if (::access(before.c_str(), X_OK) != 0) {
        state.SkipWithError("no program of the unchanged checkout (LANGCHECK_BEFORE)");
        return;
    }
    const std::string others = checks == "spelling" ? "inconsistent,reused" : "spelling";
    const auto args = [&](const std::string& program, bool on) {
        return std::vector<std::string>{program, "--verbose",
                                        "--disable=outdated," + others + (on ? "" : "," + checks),
                                        folder.path.string()};
    };
    const std::string nowOut = folder.path.string() + ".now";
    const std::string thenOut = folder.path.string() + ".then";
    std::vector<double> on, off, beforeOn, beforeOff;
    bool same = true;
    for (auto _ : state) {
        const auto timed = [&](const std::vector<std::string>& a, std::vector<double>& times,
                               const std::string& out) {
            const auto t0 = Clock::now();
            if (Run(a, out) < 0) state.SkipWithError("the program did not run");
            times.push_back(Seconds(Clock::now() - t0));
        };
        timed(args(LANGCHECK_PROGRAM, true), on, nowOut);
        timed(args(LANGCHECK_PROGRAM, false), off, "/dev/null");
        timed(args(before, true), beforeOn, thenOut);
        timed(args(before, false), beforeOff, "/dev/null");
        same = same && ReadAll(nowOut) == ReadAll(thenOut);
        state.SetIterationTime(on.back());
    }
    std::filesystem::remove(nowOut);
    std::filesystem::remove(thenOut);
    state.counters["on_ms"] = Median(on) * 1e3;
    state.counters["off_ms"] = Median(off) * 1e3;
    state.counters["ratio"] = Median(on) / Median(off);
    state.counters["before_on_ms"] = Median(beforeOn) * 1e3;
    state.counters["before_off_ms"] = Median(beforeOff) * 1e3;
    state.counters["before_ratio"] = Median(beforeOn) / Median(beforeOff);
    state.counters["speedup"] = Median(beforeOn) / Median(on);
    state.counters["same_output"] = same ? 1 : 0;
}

void BM_SpellingProgram(benchmark::State& state) { AgainstBefore(state, "spelling"); }
BENCHMARK(BM_SpellingProgram)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TermsProgram(benchmark::State& state) { AgainstBefore(state, "inconsistent,reused"); }
BENCHMARK(BM_TermsProgram)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_SpellingCheck(benchmark::State& state) {
    const Folder& folder = GermanFolder(TypoEvery(state));
    review::Options on;
    on.folder = folder.path.string();
    for (const review::Check check :
         {review::Check::Outdated, review::Check::Inconsistent, review::Check::Reused})
        on.disabled.set(static_cast<std::size_t>(check));
    review::Options off = on;
    off.disabled.set(static_cast<std::size_t>(review::Check::Spelling));
    double bestOn = 1e9, bestOff = 1e9;
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const review::Report withSpelling = review::CheckFolder(on);
        const auto t1 = Clock::now();
        const review::Report without = review::CheckFolder(off);
        const auto t2 = Clock::now();
        findings = 0;
        for (const review::Problem& p : withSpelling.languages.at(0).problems)
            findings += p.check == review::Check::Spelling ? 1 : 0;
        bestOn = std::min(bestOn, Seconds(t1 - t0));
        bestOff = std::min(bestOff, Seconds(t2 - t1));
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["on_ms"] = bestOn * 1e3;
    state.counters["off_ms"] = bestOff * 1e3;
    state.counters["ratio"] = bestOn / bestOff;
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_SpellingCheck)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
