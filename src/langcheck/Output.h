// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "review/Report.h"

namespace langcheck {

// A finding recorded in the baseline that this run no longer finds.
struct FixedFinding {
    std::string file;
    std::string check;    // as recorded: the check may be gone by now
    std::string subject;  // "Section.Key", "[Section]" or empty, as on a report line
};

// Which findings make the run fail (exit status 1): errors (the default), warnings and
// errors, or none. Info never does.
enum class FailOn { Error, Warning, Never };

constexpr bool Fails(review::Severity severity, FailOn failOn) {
    switch (failOn) {
        case FailOn::Error:
            return severity == review::Severity::Error;
        case FailOn::Warning:
            return severity == review::Severity::Error || severity == review::Severity::Warning;
        case FailOn::Never:
            break;
    }
    return false;
}

// What the command line adds to the folder's review: which findings fail the run, the
// checks turned off, and what the baseline took out.
struct RunFacts {
    FailOn failOn = FailOn::Error;
    review::CheckSet disabled;
    bool baselineUsed = false;
    std::size_t baselined = 0;  // findings left out because the baseline records them
    std::vector<FixedFinding> fixed;
};

// The findings of a run by severity and the language files reported, counted as the files
// pass, so that the totals need no file kept.
struct Tally {
    std::array<std::size_t, 3> bySeverity{};  // by review::Severity
    std::size_t languages = 0;
    void Add(const review::FileReport& f);  // its findings; a language file counts itself apart
    std::size_t Count(review::Severity severity) const {
        return bySeverity[static_cast<std::size_t>(severity)];
    }
};
// The reference's findings and every language file's.
Tally TallyOf(const review::Report& report);

// 0: nothing that fails the run by run.failOn; 1: findings that do; 2: the folder or a file
// could not be read.
int ExitCode(const review::Report& report, const RunFacts& run);
int ExitCode(bool readErrors, const Tally& tally, const RunFacts& run);

enum class Format { Text, Json, Sarif, Github, Gitlab, Junit };
// The names --format takes, in the order of Format.
inline constexpr std::array<std::string_view, 6> kFormatNames = {"text",   "json",   "sarif",
                                                                 "github", "gitlab", "junit"};
std::optional<Format> FormatFromName(std::string_view name);

// The report in the format; each is empty when nothing could be checked, but for the JSON
// formats, which then say so in their own way.
std::string FormatReport(const review::Report& report, const RunFacts& run, Format format);

// Compiler-style lines ("German.ini:120: warning: untranslated: Menu.Open: ..."), the
// reference's own findings first, then each language file's with its summary line, then the
// totals. Names and values from the files are VisibleText, so that no file can act on the
// terminal or make a line that looks like a finding of ours. Empty when nothing could be
// checked.
std::string FormatText(const review::Report& report, const RunFacts& run = {});

// The same as one JSON document (UTF-8, indented), with the exact texts. Its keys come in
// the order it is written in as the check goes: what needs the whole run last.
std::string FormatJson(const review::Report& report, const RunFacts& run = {});

// The text and JSON reports in parts, written as the check goes (FormatText and FormatJson
// are their concatenation): the head (the reference's own findings), each language file, in
// order of name, then the end (tail: the report CheckFolder returns, with its read errors and
// notices). The text's parts are empty when nothing could be checked.
std::string TextStart(const review::Report& head);
std::string TextFile(const review::FileReport& f);
std::string TextEnd(const review::Report& tail, const RunFacts& run, const Tally& tally);
// `first` for the first language file.
std::string JsonStart(const review::Report& head);
std::string JsonFile(const review::FileReport& f, bool first);
std::string JsonEnd(const review::Report& tail, const RunFacts& run, const Tally& tally);

// SARIF 2.1.0, for code scanning: one run, a rule per check (its name, description and
// severity), a result per finding at its file and line, the entry as its logical location.
// Notices of the run and read errors are the invocation's notifications.
std::string FormatSarif(const review::Report& report);

// GitHub Actions workflow commands ("::error file=F,line=L,title=CHECK::MESSAGE"). GitHub shows
// 10 annotations of each level per step: the rest are plain lines of the text report, and a
// last notice gives the counts. The runner obeys commands in any line it reads: every line
// but the annotations begins "langcheck: ", and "##[" from a file is written "#\#[".
std::string FormatGithub(const review::Report& report, const RunFacts& run);

// The same as the check goes (FormatGithub is Start, File for each language file, End).
class GithubWriter {
public:
    explicit GithubWriter(const review::Report& head);
    ~GithubWriter();
    GithubWriter(const GithubWriter&) = delete;
    GithubWriter& operator=(const GithubWriter&) = delete;
    std::string Start(const review::Report& head);  // the head given to the constructor
    std::string File(const review::FileReport& f);
    std::string End(const review::Report& tail, const RunFacts& run, const Tally& tally);

private:
    struct State;
    void Finding(std::string& out, const review::Problem& p);
    void Line(std::string& out, review::Severity severity, const std::string& plainLine,
              const std::string& annotation);
    void Emit(std::string& out, const std::string& text);
    void Resolve(std::string& out, bool overflow);
    review::Report head_;  // its folder and whether the reference was read
    std::unique_ptr<State> state_;
};

// The error stream of a run for the GitHub runner, which reads commands there too: each line
// passed on once complete, made inert as FormatGithub's plain lines are.
class GithubErrorBuffer : public std::streambuf {
public:
    explicit GithubErrorBuffer(std::ostream& to);
    ~GithubErrorBuffer() override;
    GithubErrorBuffer(const GithubErrorBuffer&) = delete;
    GithubErrorBuffer& operator=(const GithubErrorBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void PassLine();
    std::ostream& to_;
    std::string line_;
};

// GitLab Code Quality: a JSON array, a finding each, with a fingerprint of file, check,
// section and key that stays when lines move.
std::string FormatGitlab(const review::Report& report);

// JUnit XML: a test suite per file (the reference first), a test case per check. A check
// fails a suite when it found something of a severity that fails the run (--fail-on); its
// other findings are the test case's output.
std::string FormatJunit(const review::Report& report, const RunFacts& run);

}  // namespace langcheck
