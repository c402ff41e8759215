// Checking a folder of a 50k-entry reference and 20 translations, against loading the same
// 21 files as the program loads a document: parse, index, and choose the codec it is shown
// with. Counters:
//   load_ratio        best check time / best time of loading the 21 files one after another
//   par_load_ratio    best check time / best time of loading them on all cores
//   plain_load_ratio  best check time / best time of parsing them one after another without
//                     choosing codecs (the document's constructor alone)
//   findings          report lines of one check (so a change that loses findings shows)
// The check includes listing the folder and formatting the text report, on all cores.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "langcheck/Output.h"
#include "langcheck/Report.h"
#include "langfile/TMemIniFile.h"

namespace {

struct Rng {
    std::uint64_t s;
    std::uint64_t Next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1DULL;
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }
    bool Chance(int perMille) { return static_cast<int>(Next() % 1000) < perMille; }
};

const char* const kKeyWords[] = {"File",   "Edit",   "View",    "Open",   "Save",    "Close",
                                 "Recent", "Tools",  "Help",    "Window", "Print",   "Export",
                                 "Import", "Dialog", "Button",  "Label",  "Title",   "Message",
                                 "Error",  "Status", "Toolbar", "Find",   "Replace", "Undo"};
const char* const kEnglish[] = {"the",      "file",    "could",    "not",    "be",    "saved",
                                "please",   "try",     "again",    "open",   "new",   "window",
                                "settings", "changes", "document", "recent", "items", "folder",
                                "export",   "picture", "album",    "select", "all",   "name"};
// Each language's words: the English word with a language mark, and some beyond ASCII.
const char* const kMarks[] = {"en", "ö", "é", "ñ", "ß", "ø", "ç", "å", "ł", "ş",
                              "ž",  "ő", "ą", "ě", "ğ", "ı", "ü", "ä", "à", "è"};

struct Token {
    enum Kind { Word, Placeholder, Accelerator, LineBreak } kind;
    int index;
};
const char* const kPlaceholders[] = {"%s", "%d", "%1", "%2", "{0}", "{name}", "%5.2f"};
const char* const kClosings[] = {"", "", "", ".", ":", "!", "?", "..."};

struct Value {
    std::vector<Token> tokens;
    int closing;
};

Value MakeValue(Rng& rng) {
    Value v;
    const int words = rng.Range(1, 9);
    for (int i = 0; i < words; ++i) {
        if (i == 0 && rng.Chance(100)) v.tokens.push_back({Token::Accelerator, 0});
        v.tokens.push_back({Token::Word, static_cast<int>(rng.Next() % std::size(kEnglish))});
        if (rng.Chance(40)) {
            v.tokens.push_back(
                {Token::Placeholder, static_cast<int>(rng.Next() % std::size(kPlaceholders))});
        }
        if (rng.Chance(15)) v.tokens.push_back({Token::LineBreak, 0});
    }
    v.closing = static_cast<int>(rng.Next() % std::size(kClosings));
    return v;
}

std::string Render(const Value& v, int language) {
    std::string out;
    bool accelerator = false;
    for (const Token& t : v.tokens) {
        switch (t.kind) {
            case Token::Accelerator:
                accelerator = true;
                continue;
            case Token::Word:
                if (!out.empty() && out.back() != 'n') out += ' ';
                if (accelerator) out += '&';
                accelerator = false;
                out += kEnglish[t.index];
                if (language > 0) out += kMarks[language % std::size(kMarks)];
                break;
            case Token::Placeholder:
                out += ' ';
                out += kPlaceholders[t.index];
                break;
            case Token::LineBreak:
                out += "\\n";
                break;
        }
    }
    return out + kClosings[v.closing];
}

struct Folder {
    std::filesystem::path path;
    std::vector<std::string> files;  // reference first
    std::size_t bytes = 0;
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A reference of `entries` entries in sections of 20 to 80 and `languages` translations with
// the faults of real ones: about 4% missing, 2% untranslated, some empty, some keys in other
// letter case, a few lost placeholders or accelerators, stray keys and duplicates, comments.
const Folder& MakeFolder(int entries, int languages) {
    static Folder folder;
    if (!folder.files.empty()) return folder;
    folder.path =
        std::filesystem::temp_directory_path() / ("bench-langcheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder.path);
    folder.files.push_back("English.ini");
    for (int l = 1; l <= languages; ++l)
        folder.files.push_back("Lang" + std::to_string(l) + ".ini");
    std::vector<std::ofstream> out(folder.files.size());
    for (std::size_t f = 0; f < out.size(); ++f) {
        out[f].open(folder.path / folder.files[f], std::ios::binary);
        out[f] << "; " << folder.files[f] << "\r\n; generated for the benchmark\r\n\r\n";
    }
    Rng rng{0x5DEECE66DULL};
    int written = 0;
    for (int section = 0; written < entries; ++section) {
        const std::string name =
            std::string(kKeyWords[rng.Next() % std::size(kKeyWords)]) + std::to_string(section);
        for (auto& o : out) o << "[" << name << "]\r\n";
        const int keys = std::min(rng.Range(20, 80), entries - written);
        for (int k = 0; k < keys; ++k, ++written) {
            const std::string key = std::string(kKeyWords[rng.Next() % std::size(kKeyWords)]) +
                                    "." + kKeyWords[rng.Next() % std::size(kKeyWords)] +
                                    std::to_string(k);
            const Value value = MakeValue(rng);
            out[0] << key << "=" << Render(value, 0) << "\r\n";
            for (int l = 1; l <= languages; ++l) {
                std::ofstream& o = out[static_cast<std::size_t>(l)];
                if (rng.Chance(40)) continue;
                std::string tkey = key;
                if (rng.Chance(30)) {
                    for (char& c : tkey) c = static_cast<char>(std::toupper(c));
                }
                std::string text;
                if (rng.Chance(20)) {
                    text = Render(value, 0);
                } else if (!rng.Chance(5)) {
                    Value changed = value;
                    if (rng.Chance(10) && !changed.tokens.empty()) changed.tokens.pop_back();
                    text = Render(changed, l);
                }
                if (rng.Chance(2))
                    o << tkey << "="
                      << "old text\r\n";
                o << tkey << (rng.Chance(100) ? " = " : "=") << text << "\r\n";
                if (rng.Chance(2)) o << "Stray" << k << "=left over\r\n";
            }
        }
        for (auto& o : out) o << "\r\n";
    }
    for (std::size_t f = 0; f < out.size(); ++f) {
        out[f].close();
        folder.bytes += std::filesystem::file_size(folder.path / folder.files[f]);
    }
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
    langcheck::Options options;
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
        const langcheck::Report report = langcheck::CheckFolder(options);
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

}  // namespace

BENCHMARK_MAIN();
