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
#include <optional>
#include <ostream>

#include "Arguments.h"
#include "Baseline.h"
#include "Output.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"
#include "langfile/SuppliedFile.h"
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
    const LanguageFolderFiles listing =
        FindLanguageFolderFiles(options.folder, options.reference, options.files);
    if (!listing.error.empty()) return;
    std::vector<std::string> names = listing.languages;
    names.push_back(listing.reference);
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

// Info findings and the notices of the run are for --verbose: nobody acts on them in CI.
void HideInfo(Report& report) {
    const auto info = [](const Problem& p) { return SeverityOf(p.check) == Severity::Info; };
    std::erase_if(report.reference.problems, info);
    for (FileReport& f : report.languages) std::erase_if(f.problems, info);
    report.notices.clear();
}

}  // namespace

namespace {

int RunParsed(const Arguments& a, std::ostream& out, std::ostream& err);

}  // namespace

int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a = ParseArguments(args);
    if (a.error.empty() && a.format == Format::Github) {
        // The runner reads commands on the error stream too.
        GithubErrorBuffer inert(err);
        std::ostream errors(&inert);
        return RunParsed(a, out, errors);
    }
    return RunParsed(a, out, err);
}

namespace {

int RunParsed(const Arguments& a, std::ostream& out, std::ostream& err) {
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
    const std::string& named =
        options.reference.empty() ? std::string(kReferenceFileName) : options.reference;
    if (const std::string saving = InterruptedSavesMessage(options.folder, named);
        !saving.empty()) {
        err << "langcheck: " << VisibleText(saving) << '\n';
    }
    // The baseline is read before the check, so that a wrong name fails at once.
    std::optional<Baseline> baseline;
    if (!a.baseline.empty()) {
        std::string error;
        baseline.emplace();
        // Bounded and never blocking: the baseline comes with the repository.
        const SuppliedFile file = ReadSuppliedFile(a.baseline, kBaselineLimit);
        if (file.outcome != SuppliedFile::Outcome::Read) {
            error = "it " + file.Reason(kBaselineLimit);
        } else {
            ReadBaselineText(file.bytes, *baseline, error);
        }
        if (!error.empty()) {
            err << "langcheck: the baseline " << VisibleText(a.baseline)
                << " cannot be used: " << VisibleText(error) << '\n';
            return 2;
        }
    }
    // The term checks compare every value of a file with every other, and spelling looks up
    // every word, for findings that only --verbose lists: not made when nothing would show
    // them or record them in a baseline.
    const CheckSet asked = options.disabled;  // what the report says was turned off
    if (!a.verbose && a.baseline.empty() && a.writeBaseline.empty()) {
        options.disabled.set(static_cast<std::size_t>(Check::Inconsistent));
        options.disabled.set(static_cast<std::size_t>(Check::Reused));
        options.disabled.set(static_cast<std::size_t>(Check::Spelling));
    }
    Report report = CheckFolder(options);
    RunFacts run;
    run.failOn = a.failOn;
    run.disabled = asked;
    // The reader's messages hold file names: one line each, like the report.
    for (const std::string& e : report.readErrors) err << VisibleText(e) << '\n';
    if (!a.writeBaseline.empty()) {
        // A baseline of a run that missed files would forget their findings.
        if (!report.readErrors.empty()) {
            err << "langcheck: the baseline " << VisibleText(a.writeBaseline)
                << " was not written: not every file could be read\n";
        } else {
            Baseline written = BaselineOf(report);
            const std::string text = BaselineText(written);
            // Written whole or not at all, through a new file of its own: a link planted at
            // the name or beside it never steers the write elsewhere.
            std::string why;
            if (text.size() > kBaselineLimit) {
                why = "it would be larger than --baseline reads, " +
                      std::to_string(kBaselineLimit >> 20) + " MiB";
            } else if (!ReplaceWithNewFile(a.writeBaseline, text)) {
                why = std::strerror(errno);
            }
            if (!why.empty()) {
                err << "langcheck: the baseline " << VisibleText(a.writeBaseline)
                    << " cannot be written (" << why << ")\n";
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

}  // namespace

}  // namespace langcheck
