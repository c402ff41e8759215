// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The whole run of langcheck: the arguments, the encodings, the baseline, the check of the
// folder and its report, each failure said on the error stream with its exit status.

#include "Program.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>

#include "Arguments.h"
#include "Baseline.h"
#include "Output.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"
#include "langfile/SuppliedFile.h"
#include "langfile/VisibleText.h"
#include "review/FolderCheck.h"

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

// Info findings are for --verbose: nobody acts on them in CI.
void HideInfo(FileReport& f) {
    std::erase_if(f.problems,
                  [](const Problem& p) { return SeverityOf(p.check) == Severity::Info; });
}

// What a run holds while the folder is checked.
struct Run {
    const Arguments& a;
    const RunHooks& hooks;
    std::size_t findings = 0;  // made so far, for a run out of memory
    CheckSet asked{};          // the checks the user turned off
};

int RunParsed(Run& run, std::ostream& out, std::ostream& err);
int RunChecked(Run& run, const Options& options, std::optional<Baseline>& baseline,
               std::ostream& out, std::ostream& err);

// Every finding of the run, as it is handed on: counted, and the test's failure met.
void Made(Run& run, const FileReport& f) {
    run.findings += f.problems.size();
    if (run.hooks.outOfMemoryAfter != 0 && run.findings >= run.hooks.outOfMemoryAfter)
        throw std::bad_alloc();
}

int RunGuarded(const Arguments& a, const RunHooks& hooks, std::ostream& out, std::ostream& err) {
    Run run{a, hooks};
    try {
        return RunParsed(run, out, err);
    } catch (const std::bad_alloc&) {
        // The run's boundary: a translator or CI learns why, and never sees an abort.
        out.flush();
        err << "langcheck: out of memory after " << run.findings << " findings\n";
        return 2;
    }
}

}  // namespace

int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunLangcheck(args, out, err, RunHooks{});
}

int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const RunHooks& hooks) {
    const Arguments a = ParseArguments(args);
    if (a.error.empty() && a.format == Format::Github) {
        // The runner reads commands on the error stream too.
        GithubErrorBuffer inert(err);
        std::ostream errors(&inert);
        return RunGuarded(a, hooks, out, errors);
    }
    return RunGuarded(a, hooks, out, err);
}

namespace {

int RunParsed(Run& run, std::ostream& out, std::ostream& err) {
    const Arguments& a = run.a;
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
    review::SetGivenLanguages(a.spellLanguages);  // for this run's spelling check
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
    run.asked = options.disabled;  // what the report says was turned off
    if (!a.verbose && a.baseline.empty() && a.writeBaseline.empty()) {
        options.disabled.set(static_cast<std::size_t>(Check::Inconsistent));
        options.disabled.set(static_cast<std::size_t>(Check::Reused));
        options.disabled.set(static_cast<std::size_t>(Check::Spelling));
    }
    return RunChecked(run, options, baseline, out, err);
}

constexpr std::size_t kFilesPerTrim = 16;

// The text, JSON and GitHub reports as the check goes, each file's findings written and let go once
// it and the files before it are checked.
int RunStreamed(Run& run, const Options& options, const std::optional<Baseline>& baseline,
                std::ostream& out, std::ostream& err) {
    const Arguments& a = run.a;
    const bool json = a.format == Format::Json;
    RunFacts facts;
    facts.failOn = a.failOn;
    facts.disabled = run.asked;
    std::optional<BaselineFilter> filter;
    if (baseline) filter.emplace(*baseline);
    Tally tally;
    bool started = false;
    const auto pass = [&](FileReport& f) {
        Made(run, f);
        if (filter) filter->Filter(f, facts);
        if (!a.verbose) HideInfo(f);
        tally.Add(f);
    };
    FolderSink sink;
    std::optional<GithubWriter> github;
    sink.start = [&](const Report& h) {
        Report head = h;
        pass(head.reference);
        if (a.format == Format::Github) {
            github.emplace(head);
            out << github->Start(head);
        } else {
            out << (json ? JsonStart(head) : TextStart(head));
        }
        started = true;
    };
    sink.file = [&](FileReport&& f) {
        pass(f);
        ++tally.languages;
        if (github) {
            out << github->File(f);
        } else {
            out << (json ? JsonFile(f, tally.languages == 1) : TextFile(f));
        }
        // The heap keeps what is freed for the history's speed (KeepFreedMemoryForHistory):
        // what the files checked so far held goes back to the system now and then (a trim
        // costs milliseconds), or a folder's memory would still grow with its number of files.
        if (tally.languages % kFilesPerTrim == 0) ::malloc_trim(0);
    };
    Report tail = CheckFolder(options, {}, sink);
    // The reader's messages hold file names: one line each, like the report.
    for (const std::string& e : tail.readErrors) err << VisibleText(e) << '\n';
    if (filter) filter->Finish(facts);
    // The notices of the run are for --verbose too.
    if (!a.verbose) tail.notices.clear();
    if (json) {
        if (!started) out << JsonStart(tail);
        out << JsonEnd(tail, facts, tally);
    } else if (a.format == Format::Github) {
        if (github) out << github->End(tail, facts, tally);
    } else {
        out << TextEnd(tail, facts, tally);
    }
    out.flush();
    return ExitCode(!tail.readErrors.empty(), tally, facts);
}

int RunChecked(Run& run, const Options& options, std::optional<Baseline>& baseline,
               std::ostream& out, std::ostream& err) {
    const Arguments& a = run.a;
    // A baseline being written records every finding anyway, and SARIF, GitLab and JUnit are
    // written whole: those runs keep the report.
    if ((a.format == Format::Text || a.format == Format::Json || a.format == Format::Github) &&
        a.writeBaseline.empty()) {
        return RunStreamed(run, options, baseline, out, err);
    }
    Report head;
    std::vector<FileReport> languages;
    FolderSink sink;
    sink.start = [&](const Report& h) {
        head = h;
        Made(run, head.reference);
    };
    sink.file = [&](FileReport&& f) {
        Made(run, f);
        languages.push_back(std::move(f));
    };
    Report report = CheckFolder(options, {}, sink);
    report.reference.problems = std::move(head.reference.problems);
    report.languages = std::move(languages);
    RunFacts facts;
    facts.failOn = a.failOn;
    facts.disabled = run.asked;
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
    if (baseline) ApplyBaseline(report, *baseline, facts);
    if (!a.verbose) {
        HideInfo(report.reference);
        for (FileReport& f : report.languages) HideInfo(f);
        report.notices.clear();
    }
    out << FormatReport(report, facts, a.format);
    out.flush();
    return ExitCode(report, facts);
}

}  // namespace

}  // namespace langcheck
