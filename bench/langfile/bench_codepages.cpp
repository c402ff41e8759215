// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// How well two detectors tell the code page of the fixtures in tests/langfile/codepages,
// and how long they take: uchardet, which the program uses, and ICU's charset detector,
// measured here only. Both get the same lines (the lines with bytes above 0x7F, as the
// program feeds its detector), and their answers go through the same restriction to the
// program's code pages; ICU's list of candidates is read best first until one is ours.
//
// The table: per fixture, each detector's answer, the code page it gives, and whether the
// file then reads as its text ("same text" also where the page differs but reads the
// file the same, as an ISO page and its Windows sibling may).

#include <benchmark/benchmark.h>
#include <uchardet/uchardet.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "langfile/CodecDecision.h"
#include "langfile/CodecDetection.h"
#include "langfile/TextCodec.h"

using namespace langfile;

namespace {

struct Fixture {
    std::string name;
    TextCodec written;
    std::string bytes;
    DetectionSample sample;
};

const std::vector<Fixture>& Fixtures() {
    static const std::vector<Fixture> fixtures = [] {
        std::vector<Fixture> all;
        for (const auto& entry : std::filesystem::directory_iterator(CODEPAGE_FIXTURES)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() != ".ini") continue;
            const std::string stem = file.substr(0, file.size() - 4);
            const std::optional<TextCodec> codec = CodecForName(stem.substr(stem.find('.') + 1));
            if (!codec) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes(std::istreambuf_iterator<char>(in), {});
            DetectionSample sample = SampleForDetection(bytes);
            all.push_back({stem, *codec, std::move(bytes), std::move(sample)});
        }
        std::sort(all.begin(), all.end(), [](const Fixture& a, const Fixture& b) {
            return a.written != b.written ? a.written < b.written : a.name < b.name;
        });
        return all;
    }();
    return fixtures;
}

struct Answer {
    std::string raw;                 // the detector's own name
    std::optional<TextCodec> codec;  // ours, after the restriction
};

Answer Uchardet(const DetectionSample& sample) {
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, sample.lines.data(), sample.lines.size());
    uchardet_data_end(detector);
    Answer answer{uchardet_get_charset(detector), std::nullopt};
    uchardet_delete(detector);
    answer.codec = CodecOfDetectorAnswer(answer.raw, sample);
    return answer;
}

Answer Icu(const DetectionSample& sample) {
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    ucsdet_setText(detector, sample.lines.data(), static_cast<int32_t>(sample.lines.size()),
                   &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    Answer answer;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* name = ucsdet_getName(matches[i], &status);
        if (i == 0) answer.raw = name;
        if ((answer.codec = CodecOfDetectorAnswer(name, sample))) {
            if (i > 0) answer.raw += std::string(" (then ") + name + ")";
            break;
        }
    }
    ucsdet_close(detector);
    return answer;
}

// The page the program ends with: too few bytes above 0x7F, or no answer of ours, give the
// default, Windows-1252.
TextCodec Result(const Fixture& f, const Answer& answer) {
    if (f.sample.highBytes < 8 || !answer.codec) return TextCodec::Windows1252;
    return *answer.codec;
}

const char* Verdict(const Fixture& f, TextCodec got) {
    if (got == f.written) return "right";
    return DecodeText(got, f.bytes) == DecodeText(f.written, f.bytes) ? "same text" : "WRONG";
}

void PrintTable() {
    std::printf("%-26s %-13s | %-16s %-13s %-9s | %-28s %-13s %-9s\n", "fixture", "written in",
                "uchardet says", "read as", "result", "ICU says", "read as", "result");
    int rightU = 0, textU = 0, rightI = 0, textI = 0, rightD = 0, textD = 0;
    for (const Fixture& f : Fixtures()) {
        const Answer u = Uchardet(f.sample);
        const Answer i = Icu(f.sample);
        const TextCodec ru = Result(f, u);
        const TextCodec ri = Result(f, i);
        const char* vu = Verdict(f, ru);
        const char* vi = Verdict(f, ri);
        const TextCodec rd = DecideCodec(CodecQuestion{f.name + ".ini", f.bytes}).codec;
        rightD += rd == f.written;
        textD += std::string(Verdict(f, rd)) != "WRONG";
        rightU += ru == f.written;
        textU += std::string(vu) != "WRONG";
        rightI += ri == f.written;
        textI += std::string(vi) != "WRONG";
        std::printf("%-26s %-13s | %-16s %-13s %-9s | %-28s %-13s %-9s\n",
                    f.name.substr(0, f.name.find('.')).c_str(), CodecName(f.written), u.raw.c_str(),
                    CodecName(ru), vu, i.raw.c_str(), CodecName(ri), vi);
    }
    const auto n = static_cast<int>(Fixtures().size());
    std::printf(
        "\n%d fixtures. uchardet: %d the written page, %d read right. ICU: %d the "
        "written page, %d read right.\n\n",
        n, rightU, textU, rightI, textI);
    std::printf("The decision under the fixtures' names: %d the written page, %d read right.\n\n",
                rightD, textD);
}

void BM_Uchardet(benchmark::State& state) {
    for (auto _ : state)
        for (const Fixture& f : Fixtures()) benchmark::DoNotOptimize(Uchardet(f.sample));
    state.counters["per_file_us"] = benchmark::Counter(
        static_cast<double>(Fixtures().size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

void BM_Icu(benchmark::State& state) {
    for (auto _ : state)
        for (const Fixture& f : Fixtures()) benchmark::DoNotOptimize(Icu(f.sample));
    state.counters["per_file_us"] = benchmark::Counter(
        static_cast<double>(Fixtures().size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

// The whole decision of each fixture's code page as the program makes it, from its bytes
// (the UTF-8 check, the declaration, the sample, the candidates, the detector, the scores).
void BM_DecideFromBytes(benchmark::State& state) {
    for (auto _ : state)
        for (const Fixture& f : Fixtures())
            benchmark::DoNotOptimize(DecideCodec(f.bytes, false, std::nullopt));
    state.counters["per_file_us"] = benchmark::Counter(
        static_cast<double>(Fixtures().size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DecideFromBytes)->Unit(benchmark::kMillisecond);

// The same with the file's name, whose language is a hint.
void BM_DecideWithName(benchmark::State& state) {
    for (auto _ : state)
        for (const Fixture& f : Fixtures())
            benchmark::DoNotOptimize(DecideCodec(CodecQuestion{f.name + ".ini", f.bytes}));
    state.counters["per_file_us"] = benchmark::Counter(
        static_cast<double>(Fixtures().size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DecideWithName)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Uchardet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Icu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    PrintTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
