// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The whole run of langcheck: the arguments, the encodings, the baseline, the check of the
// folder and its report, each failure said on the error stream with its exit status.

#include "Program.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "Arguments.h"
#include "Baseline.h"
#include "Output.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"

using namespace langfile;

namespace langcheck {

using namespace review;

namespace {

// An --encoding FILE=NAME whose FILE is no file of the folder is most likely a typing error:
// said, and the check goes on.
void WarnOfUnusedEncodings(const std::vector<std::string>& values, const Options& options,
                           std::ostream& err) {
    std::vector<std::string> perFile;
    for (const std::string& value : values) {
        if (value.find('=') != std::string::npos) perFile.push_back(value);
    }
    if (perFile.empty()) return;
    const LanguageFiles listing = ListLanguageFiles(options.folder, options.reference);
    if (!listing.error.empty()) return;
    std::vector<std::string> names = listing.languages;
    if (!listing.reference.empty()) names.push_back(listing.reference);
    for (const std::string& value : perFile) {
        EncodingChoice one;
        if (!one.Add(value).empty()) continue;
        const bool used = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& n) { return one.For(n).has_value(); });
        if (!used) {
            err << "langcheck: warning: --encoding " << VisibleText(value)
                << " names no language file of the folder\n";
        }
    }
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written whole or not at all, like a language file, so that a failed write never leaves
// half a baseline.
bool WriteWholeFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Info findings and the notices of the run are for --verbose: nobody acts on them in CI.
void HideInfo(Report& report) {
    const auto info = [](const Problem& p) { return SeverityOf(p.check) == Severity::Info; };
    std::erase_if(report.reference.problems, info);
    for (FileReport& f : report.languages) std::erase_if(f.problems, info);
    report.notices.clear();
}

}  // namespace

int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a = ParseArguments(args);
    if (!a.error.empty()) {
        err << "langcheck: " << VisibleText(a.error)
            << "\nTry 'langcheck --help' for more information.\n";
        return 2;
    }
    if (a.help) {
        out << HelpText();
        return 0;
    }
    if (a.version) {
        out << "langcheck " << LANGCOMPARE_VERSION << '\n';
        return 0;
    }
    Options options = a.options;
    std::string encodingError;
    options.encodings = StartupEncodingChoice(a.encodings, std::getenv(kEncodingVariable),
                                              LocaleCharmap(), encodingError);
    if (!encodingError.empty()) {
        err << "langcheck: " << VisibleText(encodingError) << '\n';
        return 2;
    }
    WarnOfUnusedEncodings(a.encodings, options, err);
    if (const std::string saving = InterruptedSavesMessage(options.folder, options.reference);
        !saving.empty()) {
        err << "langcheck: " << VisibleText(saving) << '\n';
    }
    // The baseline is read before the check, so that a wrong name fails at once.
    std::optional<Baseline> baseline;
    if (!a.baseline.empty()) {
        std::string text;
        std::string error;
        baseline.emplace();
        if (!ReadWholeFile(a.baseline, text)) {
            error = std::string("it cannot be read (") + std::strerror(errno) + ")";
        } else {
            ReadBaselineText(text, *baseline, error);
        }
        if (!error.empty()) {
            err << "langcheck: the baseline " << VisibleText(a.baseline)
                << " cannot be used: " << VisibleText(error) << '\n';
            return 2;
        }
    }
    Report report = CheckFolder(options);
    RunFacts run;
    run.failOn = a.failOn;
    run.disabled = options.disabled;
    // The reader's messages hold file names: one line each, like the report.
    for (const std::string& e : report.readErrors) err << VisibleText(e) << '\n';
    if (!a.writeBaseline.empty()) {
        // A baseline of a run that missed files would forget their findings.
        if (!report.readErrors.empty()) {
            err << "langcheck: the baseline " << VisibleText(a.writeBaseline)
                << " was not written: not every file could be read\n";
        } else {
            Baseline written = BaselineOf(report);
            if (!WriteWholeFile(a.writeBaseline, BaselineText(written))) {
                err << "langcheck: the baseline " << VisibleText(a.writeBaseline)
                    << " cannot be written (" << std::strerror(errno) << ")\n";
                return 2;
            }
            if (!baseline) baseline = std::move(written);
        }
    }
    if (baseline) ApplyBaseline(report, *baseline, run);
    if (!a.verbose) HideInfo(report);
    out << FormatReport(report, run, a.format);
    out.flush();
    return ExitCode(report, run);
}

}  // namespace langcheck
