// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Loading and looking up language files, against the floor no parser can beat: reading the
// same bytes and counting their lines with memchr, measured in the same run.
//
// Each set is a reference file and two translations (about 5% of keys missing, some keys in
// other letter case). The floor of a set is measured once per run, before any benchmark,
// as the median of 11 rounds into the same buffers (read into once beforehand, so that no
// round pays for fresh pages), and every benchmark of the set compares with that one figure.
// Before the benchmarks, prints the load of each set, its three files on one thread each
// as the comparison loads them, against the floor on one core, in wall time: run it under
// `taskset -c 0`, `0-1`, `0-3` for the load on 1, 2 and 4 cores. Counters:
//   floor_ratio  best time of this benchmark / the set's floor (processor time of the
//                process, both: the work of every thread it starts counts)
//   mem_ratio    bytes the three documents hold after loading / bytes of the three files
//   peak_ratio   highest bytes held while loading / bytes of the three files
//   utf16_ratio  (BM_LoadUtf16) median load of the set's UTF-16 copy / median load of the set;
//                floor16_ratio the memchr floor of the UTF-16 copy / median load of the set

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "langfile/CodecDecision.h"
#include "langfile/TMemIniFile.h"

// The instruction counts of --once need valgrind's header; without it the marks do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

using namespace langfile;

// ---------------------------------------------------------------------------------------
// Heap accounting: every operator new of the process while gCounting is set, so the
// documents' bytes can be seen. Off while timing: the accounting's atomic operations would
// otherwise be charged to each string ReadString returns, and to nearly nothing of the floor.

namespace {
std::atomic<bool> gCounting{false};
std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};

void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (gCounting.load(std::memory_order_relaxed)) {
        const std::size_t size = malloc_usable_size(p);
        const std::size_t held = gHeld.fetch_add(size) + size;
        std::size_t peak = gPeak.load();
        while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
        }
    }
    return p;
}
void Release(void* p) {
    if (!p) return;
    if (gCounting.load(std::memory_order_relaxed)) gHeld.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

struct FileSet {
    std::vector<std::string> paths;  // reference first
    std::size_t bytes = 0;
};

// A reference of `entries` entries and two translations, written once per size.
const FileSet& Files(int entries) {
    static std::map<int, FileSet> sets;
    auto it = sets.find(entries);
    if (it != sets.end()) return it->second;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("bench-langfile-" + std::to_string(::getpid()) + "-" + std::to_string(entries));
    const benchfiles::WrittenFiles written = benchfiles::WriteLanguageFiles(
        dir, benchfiles::LoadSet(entries, {"English.ini", "Deutsch.ini", "Francais.ini"}));
    FileSet set;
    for (const auto& path : written.paths) set.paths.push_back(path.string());
    set.bytes = written.bytes;
    std::atexit([] {
        for (auto& [n, s] : sets) {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(s.paths[0]).parent_path(), ec);
        }
    });
    return sets.emplace(entries, std::move(set)).first->second;
}

// The floor: read each file into its buffer and count its lines, one thread.
std::size_t MemchrFloor(const FileSet& set, std::vector<std::unique_ptr<char[]>>& buffers) {
    std::size_t lines = 0;
    buffers.resize(set.paths.size());
    for (std::size_t f = 0; f < set.paths.size(); ++f) {
        int fd = ::open(set.paths[f].c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        if (!buffers[f]) buffers[f] = std::make_unique_for_overwrite<char[]>(size);
        char* const buf = buffers[f].get();
        std::size_t got = 0;
        while (got < size) {
            ssize_t r = ::read(fd, buf + got, size - got);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        ::close(fd);
        const char* p = buf;
        const char* end = p + got;
        while ((p = static_cast<const char*>(
                    std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    return lines;
}

// Seconds of processor time this process has used, system time (the reads) included, in all
// its threads. The machine is shared: wall time would charge other programs' turns to
// whichever side they happened to fall in, processor time charges each side only its own
// work.
double Now() {
    timespec t;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallNow() {
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

struct Floor {
    double cpu = 0;   // seconds of processor time
    double wall = 0;  // seconds
};

// The set's floor, measured the first time it is asked for, then the same for the run.
const Floor& FloorOf(const FileSet& set) {
    static std::map<const FileSet*, Floor> floors;
    auto it = floors.find(&set);
    if (it != floors.end()) return it->second;
    std::vector<std::unique_ptr<char[]>> buffers;
    benchmark::DoNotOptimize(MemchrFloor(set, buffers));  // the buffers' pages, once
    std::vector<double> cpu, wall;
    for (int round = 0; round < 11; ++round) {
        const double w0 = WallNow();
        const double c0 = Now();
        benchmark::DoNotOptimize(MemchrFloor(set, buffers));
        cpu.push_back(Now() - c0);
        wall.push_back(WallNow() - w0);
    }
    return floors.emplace(&set, Floor{Median(cpu), Median(wall)}).first->second;
}

using Keys = std::vector<std::pair<std::string, std::string>>;

Keys ReferenceKeys(const TMemIniFile& ref) {
    Keys keys;
    for (std::size_t s = 0; s < ref.SectionCount(); ++s) {
        for (std::size_t l = 0; l < ref.LineCount(s); ++l) {
            keys.emplace_back(std::string(ref.SectionName(s)), std::string(ref.LineKey(s, l)));
        }
    }
    return keys;
}

std::size_t LookUp(const std::vector<std::unique_ptr<TMemIniFile>>& docs, const Keys& keys) {
    static const std::string empty;
    std::size_t found = 0;
    for (const auto& [section, key] : keys) {
        for (const auto& doc : docs) found += doc->ReadString(section, key, empty).size();
    }
    return found;
}

std::vector<std::unique_ptr<TMemIniFile>> Load(const FileSet& set) {
    std::vector<std::unique_ptr<TMemIniFile>> docs;
    for (const std::string& path : set.paths) docs.push_back(std::make_unique<TMemIniFile>(path));
    return docs;
}

void Report(benchmark::State& state, const FileSet& set, double best, double floor) {
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["best_ms"] = best * 1e3;
    state.counters["floor_ratio"] = best / floor;
    state.counters["MB"] = static_cast<double>(set.bytes) / 1e6;
}

void BM_MemchrFloor(benchmark::State& state) {
    const FileSet& set = Files(static_cast<int>(state.range(0)));
    const double floor = FloorOf(set).cpu;
    std::vector<std::unique_ptr<char[]>> buffers;
    double best = 1e9;
    for (auto _ : state) {
        const double t0 = Now();
        benchmark::DoNotOptimize(MemchrFloor(set, buffers));
        best = std::min(best, Now() - t0);
    }
    Report(state, set, best, floor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
}

// (a) Loading the three files.
void BM_Load(benchmark::State& state) {
    const FileSet& set = Files(static_cast<int>(state.range(0)));
    const double floor = FloorOf(set).cpu;
    double best = 1e9;
    for (auto _ : state) {
        const double t0 = Now();
        auto docs = Load(set);
        best = std::min(best, Now() - t0);
        state.PauseTiming();
        docs.clear();
        state.ResumeTiming();
    }
    Report(state, set, best, floor);
    // Memory: what the documents hold, and the most held while they were being read.
    gHeld.store(0);
    gPeak.store(0);
    gCounting.store(true);
    auto docs = Load(set);
    gCounting.store(false);
    const std::size_t held = gHeld.load();
    const std::size_t peak = gPeak.load();
    state.counters["mem_ratio"] = static_cast<double>(held) / static_cast<double>(set.bytes);
    state.counters["peak_ratio"] = static_cast<double>(peak) / static_cast<double>(set.bytes);
}

// (b) One ReadString per reference entry in each of the three documents.
void BM_Lookup(benchmark::State& state) {
    const FileSet& set = Files(static_cast<int>(state.range(0)));
    const double floor = FloorOf(set).cpu;
    auto docs = Load(set);
    const Keys keys = ReferenceKeys(*docs[0]);
    double best = 1e9;
    for (auto _ : state) {
        const double t0 = Now();
        benchmark::DoNotOptimize(LookUp(docs, keys));
        best = std::min(best, Now() - t0);
    }
    Report(state, set, best, floor);
    state.counters["lookups"] = static_cast<double>(keys.size() * docs.size());
}

// (a) + (b): what the comparison table does at start, against the floor (targets: within
// 5x on the 1M-entry set, 4x on the 50k set).
void BM_LoadAndLookup(benchmark::State& state) {
    const FileSet& set = Files(static_cast<int>(state.range(0)));
    const double floor = FloorOf(set).cpu;
    Keys keys;
    {
        TMemIniFile ref(set.paths[0]);
        keys = ReferenceKeys(ref);
    }
    double best = 1e9;
    for (auto _ : state) {
        const double t0 = Now();
        auto docs = Load(set);
        benchmark::DoNotOptimize(LookUp(docs, keys));
        best = std::min(best, Now() - t0);
        state.PauseTiming();
        docs.clear();
        state.ResumeTiming();
    }
    Report(state, set, best, floor);
}

// (c) DetectCodec over the reference's bytes in memory, against memchr counting their lines
// (langcheck decides the codec of every file it reads).
void BM_DetectCodec(benchmark::State& state) {
    const FileSet& set = Files(static_cast<int>(state.range(0)));
    const TMemIniFile ref(set.paths[0]);
    const std::string_view bytes = ref.Bytes();
    double floor = 1e9;
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        double t0 = Now();
        std::size_t lines = 0;
        for (const char *p = bytes.data(), *end = p + bytes.size();
             (p = static_cast<const char*>(
                  std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
             ++p) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        floor = std::min(floor, Now() - t0);
        state.ResumeTiming();
        t0 = Now();
        benchmark::DoNotOptimize(DetectCodec(bytes));
        best = std::min(best, Now() - t0);
    }
    Report(state, set, best, floor);
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// A reference of `entries` Russian entries in Windows-1251, written once.
const std::string& Windows1251File(int entries) {
    static std::map<int, std::string> files;
    auto it = files.find(entries);
    if (it != files.end()) return it->second;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("bench-langfile-" + std::to_string(::getpid()) + "-1251-" + std::to_string(entries));
    benchfiles::LanguageFileOptions options = benchfiles::LoadSet(entries, {"Russian.ini"});
    options.valueWords = benchfiles::kRussianWords;
    const benchfiles::WrittenFiles written = benchfiles::WriteLanguageFiles(dir, options);
    const std::string path = written.paths[0].string();
    std::string utf8;
    {
        std::ifstream in(path, std::ios::binary);
        utf8.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string bytes = EncodeText(TextCodec::Windows1251, QString::fromUtf8(utf8));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::atexit([] {
        for (auto& [n, file] : files) {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(file).parent_path(), ec);
        }
    });
    return files.emplace(entries, path).first->second;
}

// Decodes every line of bytes, each into its own text, as the window and the search decode
// cells; gives the number of units. (One text of the whole file would mostly measure the
// kernel handing out a buffer twice the file's size, which the program never asks for.)
std::size_t DecodeLines(TextCodec codec, std::string_view bytes) {
    std::size_t units = 0;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        units += static_cast<std::size_t>(DecodeText(codec, bytes.substr(0, end)).size());
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return units;
}

// (d) A file in Windows-1251: deciding its code page (the UTF-8 check, then the detector)
// and decoding all of its lines, against loading it (target: no more than 1x the load).
// Medians of the iterations, both measured in each iteration.
void BM_Windows1251DecideAndDecode(benchmark::State& state) {
    const std::string& path = Windows1251File(static_cast<int>(state.range(0)));
    std::vector<double> loads;
    std::vector<double> decodes;
    TextCodec codec = TextCodec::Utf8;
    for (auto _ : state) {
        double t0 = Now();
        const TMemIniFile doc(path);
        loads.push_back(Now() - t0);
        t0 = Now();
        const CodecDecision decision = DecideCodec(doc.Bytes(), false, std::nullopt);
        benchmark::DoNotOptimize(DecodeLines(decision.codec, doc.Bytes()));
        decodes.push_back(Now() - t0);
        codec = decision.codec;
    }
    state.counters["load_ms"] = Median(loads) * 1e3;
    state.counters["decide_decode_ms"] = Median(decodes) * 1e3;
    state.counters["ratio"] = Median(decodes) / Median(loads);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetLabel(CodecName(codec));
}

// A UTF-16LE copy (with its byte-order mark) of a set, written once beside it.
const FileSet& Utf16Files(int entries) {
    static std::map<int, FileSet> sets;
    auto it = sets.find(entries);
    if (it != sets.end()) return it->second;
    const FileSet& utf8 = Files(entries);
    FileSet set;
    for (const std::string& path : utf8.paths) {
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::u16string units = QString::fromUtf8(text).toStdU16String();
        std::string bytes = "\xFF\xFE";
        bytes.reserve(2 + units.size() * 2);
        for (const char16_t u : units) {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
        const std::string wide = path + ".utf16";
        std::ofstream(wide, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        set.paths.push_back(wide);
        set.bytes += bytes.size();
    }
    return sets.emplace(entries, std::move(set)).first->second;
}

// (e) The UTF-16 copy of a set against the set itself, both loaded in each iteration
// (target: within 1.3x). Medians of the iterations; the memory of the UTF-16 documents
// against the bytes of their files.
void BM_LoadUtf16(benchmark::State& state) {
    const FileSet& utf8 = Files(static_cast<int>(state.range(0)));
    const FileSet& wide = Utf16Files(static_cast<int>(state.range(0)));
    std::vector<double> narrowTimes;
    std::vector<double> wideTimes;
    const double wideFloor = FloorOf(wide).cpu;
    for (auto _ : state) {
        double t0 = Now();
        auto docs = Load(utf8);
        narrowTimes.push_back(Now() - t0);
        state.PauseTiming();
        docs.clear();
        state.ResumeTiming();
        t0 = Now();
        docs = Load(wide);
        wideTimes.push_back(Now() - t0);
        state.PauseTiming();
        docs.clear();
        state.ResumeTiming();
    }
    state.counters["utf8_ms"] = Median(narrowTimes) * 1e3;
    state.counters["utf16_ms"] = Median(wideTimes) * 1e3;
    state.counters["utf16_ratio"] = Median(wideTimes) / Median(narrowTimes);
    // Reading the UTF-16 copy's twice as many bytes alone, against the set's load.
    state.counters["floor16_ms"] = wideFloor * 1e3;
    state.counters["floor16_ratio"] = wideFloor / Median(narrowTimes);
    state.counters["MB16"] = static_cast<double>(wide.bytes) / 1e6;
    gHeld.store(0);
    gPeak.store(0);
    gCounting.store(true);
    auto docs = Load(wide);
    gCounting.store(false);
    state.counters["mem_ratio"] =
        static_cast<double>(gHeld.load()) / static_cast<double>(wide.bytes);
    state.counters["peak_ratio"] =
        static_cast<double>(gPeak.load()) / static_cast<double>(wide.bytes);
}

#define SIZES Arg(50'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0)
BENCHMARK(BM_MemchrFloor)->SIZES;
BENCHMARK(BM_Load)->SIZES;
BENCHMARK(BM_Lookup)->SIZES;
BENCHMARK(BM_LoadAndLookup)->SIZES;
BENCHMARK(BM_LoadUtf16)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_DetectCodec)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Windows1251DecideAndDecode)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One load of a set and one look-up pass, for counting instructions, which unlike time does
// not depend on what else the machine runs:
//   valgrind --tool=callgrind --instr-atstart=no bench_langfile --once 50000
// gives one dump for the load, one for the look-ups and one for DetectCodec over the three.
int Once(int entries) {
    const FileSet& set = Files(entries);
    Keys keys;
    {
        TMemIniFile ref(set.paths[0]);
        keys = ReferenceKeys(ref);
    }
    CALLGRIND_START_INSTRUMENTATION;
    auto docs = Load(set);
    CALLGRIND_DUMP_STATS_AT("load");
    const std::size_t found = LookUp(docs, keys);
    CALLGRIND_DUMP_STATS_AT("lookup");
    int utf8 = 0;
    for (const auto& doc : docs) utf8 += DetectCodec(doc->Bytes()) == TextCodec::Utf8;
    CALLGRIND_DUMP_STATS_AT("codec");
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("%zu entries, %zu look-ups, %zu value bytes, %d UTF-8 files\n", keys.size(),
                keys.size() * docs.size(), found, utf8);
    return 0;
}

// The three files of a set loaded at once, one thread each, as the comparison loads them.
std::vector<std::unique_ptr<TMemIniFile>> LoadInParallel(const FileSet& set) {
    std::vector<std::unique_ptr<TMemIniFile>> docs(set.paths.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t f = 0; f < set.paths.size(); ++f) {
            threads.emplace_back([&, f] { docs[f] = std::make_unique<TMemIniFile>(set.paths[f]); });
        }
    }
    return docs;
}

void PrintLoadOnCores(int entries) {
    const FileSet& set = Files(entries);
    const Floor& floor = FloorOf(set);
    std::vector<double> walls, cpus;
    for (int round = 0; round < 11; ++round) {
        const double w0 = WallNow();
        const double c0 = Now();
        auto docs = LoadInParallel(set);
        walls.push_back(WallNow() - w0);
        cpus.push_back(Now() - c0);
    }
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    const double load = Median(walls);
    // The machine's load average and the load's processor time tell a ratio above 1 on a
    // busy machine (the cores went to other programs) from work that grew.
    double average = 0;
    (void)::getloadavg(&average, 1);
    std::printf(
        "%d entries, %.1f MB, %d cores: load (a thread per file) %.1f ms, floor on one "
        "core %.1f ms; ratio %.2fx (wall time, medians of 11); processor time %.1f ms, "
        "load average %.1f\n",
        entries, static_cast<double>(set.bytes) / 1e6, count, load * 1e3, floor.wall * 1e3,
        load / floor.wall, Median(cpus) * 1e3, average);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) return Once(std::atoi(argv[2]));
    PrintLoadOnCores(50'000);
    PrintLoadOnCores(1'000'000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
