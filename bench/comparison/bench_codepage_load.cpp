// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Opening a million-entry comparison whose translation is in Windows-1251, against the same
// set with the translation in UTF-8: a legacy file is to open as fast as a UTF-8 one.
//
// Prints the medians of runs taken in turn (so that other work on the machine weighs on both
// alike), in processor time of the process and in wall time, and their ratios.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/CpuTime.h"
#include "common/GenerateLanguageFiles.h"
#include "comparison/Comparison.h"
#include "langfile/TextCodec.h"

using namespace langfile;
using namespace comparison;

namespace {

// Reads the entry count from BENCH_ENTRIES so a shorter run needs no rebuild. Unset means a
// million, and text that does not start with a number gives 0.
int Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::atoi(text) : 1000000;
}

// English.ini and Russian.ini in `folder`, Russian.ini re-encoded to `codec`.
void WriteSet(const std::filesystem::path& folder, TextCodec codec) {
    std::filesystem::create_directories(folder);
    // Both sets come from the same entry count, and LoadSet derives its seed from that count, so
    // they hold the same text and differ only in how Russian.ini is encoded.
    benchfiles::LanguageFileOptions options =
        benchfiles::LoadSet(Entries(), {"English.ini", "Russian.ini"});
    // The default words include characters that Windows-1251 lacks, such as 保存. English.ini is
    // drawn from the Russian list too, but stays UTF-8 in both sets.
    options.valueWords = benchfiles::kRussianWords;
    const benchfiles::WrittenFiles written = benchfiles::WriteLanguageFiles(folder, options);
    if (codec == TextCodec::Utf8) return;
    const std::filesystem::path path = written.paths[1];
    std::string utf8;
    {
        // Binary mode keeps the CR LF line ends, and the block closes this stream before the same
        // path is truncated below.
        std::ifstream in(path, std::ios::binary);
        utf8.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Each Cyrillic letter shrinks from two bytes to one: "файл" takes 8 bytes in UTF-8 and 4 in
    // Windows-1251.
    const std::string bytes = EncodeText(codec, QString::fromUtf8(utf8));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// LoadFiles gets a bare file name, so the folder is chosen by changing the current directory of
// the whole process. It stays changed until the next call or the end of main.
std::unique_ptr<Comparison> Open(const std::filesystem::path& folder) {
    QDir::setCurrent(QString::fromStdString(folder.string()));
    auto comparison = std::make_unique<Comparison>();
    comparison->LoadFiles({.firstLanguage = "Russian.ini"});
    return comparison;
}

double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sorts its own copy, so the caller's order is kept. Seven runs give index 3, the fourth smallest;
// v must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::filesystem::path utf8Folder;
std::filesystem::path legacyFolder;

void PrintFigures() {
    std::vector<double> cpu[2], wall[2];
    std::string codec;
    for (int run = 0; run < 7; ++run) {
        for (int set = 0; set < 2; ++set) {
            const double c0 = CpuNow(), w0 = WallNow();
            // The comparison lives to the end of the loop body, so freeing it falls after both
            // clocks are read.
            auto comparison = Open(set == 0 ? utf8Folder : legacyFolder);
            cpu[set].push_back(CpuNow() - c0);
            wall[set].push_back(WallNow() - w0);
            if (set == 1) codec = CodecName(comparison->Codec(1).codec);
        }
    }
    std::printf("translation read as %s\n", codec.c_str());
    std::printf("UTF-8 set: %.3f s cpu, %.3f s wall; Windows-1251 set: %.3f s cpu, %.3f s wall\n",
                Median(cpu[0]), Median(wall[0]), Median(cpu[1]), Median(wall[1]));
    // Legacy over UTF-8: 1.05 s against 1.00 s prints 1.05, within the target.
    std::printf("ratio %.2f cpu, %.2f wall (target <= 1.1)\n", Median(cpu[1]) / Median(cpu[0]),
                Median(wall[1]) / Median(wall[0]));
    std::fflush(stdout);
}

void BM_OpenSet(benchmark::State& state) {
    const std::filesystem::path& folder = state.range(0) ? legacyFolder : utf8Folder;
    for (auto _ : state) {
        auto comparison = Open(folder);
        state.PauseTiming();
        comparison.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "Windows-1251" : "UTF-8");
}
BENCHMARK(BM_OpenSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The folders are filled before anything opens them, and PrintFigures runs ahead of Initialize, so
// its figures do not depend on the benchmark flags.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    const std::filesystem::path root = folder.path().toStdString();
    utf8Folder = root / "utf8";
    legacyFolder = root / "cp1251";
    WriteSet(utf8Folder, TextCodec::Utf8);
    WriteSet(legacyFolder, TextCodec::Windows1251);
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(previous);
    return 0;
}
