// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// GitHub Actions workflow commands: findings as annotations on the changed files.

#include <array>
#include <memory>
#include <optional>

#include "Output.h"
#include "OutputParts.h"

namespace langcheck {

using namespace review;

namespace {

// GitHub shows this many annotations of each level per step, and drops the rest.
constexpr std::size_t kAnnotationsShown = 10;

// GitHub's commands are named as the severities, but for info: "notice".
std::string_view CommandOf(Severity severity) {
    return severity == Severity::Info ? std::string_view("notice") : SeverityName(severity);
}

// The escapes GitHub reads back in a command's message and, with ':' and ',', in a property.
std::string Escaped(std::string_view text, bool property) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            case ':':
                out += property ? "%3A" : ":";
                break;
            case ',':
                out += property ? "%2C" : ",";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// What starts every line of ours that is no workflow command: the runner reads a command at
// the start of a line (after any white space, U+3000 too), so no text of a file may start one.
constexpr std::string_view kPlainStart = "langcheck: ";

// The runner also reads "##[command]" anywhere in a line: from a file it is written "#\#[",
// which it reads as nothing. Ours never hold it.
void AppendInert(std::string& out, std::string_view text) {
    for (std::size_t at = 0;;) {
        const std::size_t hit = text.find("##[", at);
        if (hit == std::string_view::npos) {
            out.append(text.substr(at));
            return;
        }
        out.append(text.substr(at, hit + 1 - at));
        out += '\\';
        at = hit + 1;
    }
}

// A file name that could act on the log is shown escaped, as in the text report.
std::string VisiblePath(const Report& report, const std::string& file) {
    std::string path;
    AppendVisible(path, PathInRun(report, file));
    return path;
}

}  // namespace

// The annotations' budget of each level, kept as the findings pass. The info level's depends
// on the whole run: when any level has more than its 10, the counts' own notice takes one of
// the notices' places. So the 10th info finding waits, and what follows it with it, until
// that is known: at the 11th finding of some level, or at the end. What waits is at most the
// first 10 errors and 10 warnings.
struct GithubWriter::State {
    std::array<std::size_t, 3> count{};
    std::array<std::size_t, 3> annotated{};
    std::optional<bool> overflow;
    std::size_t plain = 0;
    bool holding = false;
    std::string held;               // what follows the waiting one
    std::string waiting;            // the 10th info finding as a plain line...
    std::string waitingAnnotation;  // ...and as an annotation
};

GithubWriter::GithubWriter(const Report& head) : state_(std::make_unique<State>()) {
    head_.folder = head.folder;
    head_.referenceRead = head.referenceRead;
}
GithubWriter::~GithubWriter() = default;

void GithubWriter::Emit(std::string& out, const std::string& text) {
    if (state_->holding) {
        state_->held += text;
    } else {
        AppendInert(out, text);
    }
}

void GithubWriter::Resolve(std::string& out, bool overflow) {
    State& s = *state_;
    s.overflow = overflow;
    if (!s.holding) return;
    s.holding = false;
    if (overflow) {
        ++s.plain;
        AppendInert(out, s.waiting);
    } else {
        ++s.annotated[static_cast<std::size_t>(Severity::Info)];
        AppendInert(out, s.waitingAnnotation);
    }
    AppendInert(out, s.held);
    s.held.clear();
}

void GithubWriter::Line(std::string& out, Severity severity, const std::string& plainLine,
                        const std::string& annotation) {
    State& s = *state_;
    const std::size_t level = static_cast<std::size_t>(severity);
    if (++s.count[level] > kAnnotationsShown && !s.overflow) Resolve(out, true);
    std::size_t budget = kAnnotationsShown;
    if (severity == Severity::Info) {
        if (!s.overflow && s.annotated[level] == kAnnotationsShown - 1) {
            // Annotated only if no level overflows: known later.
            s.holding = true;
            s.waiting = plainLine;
            s.waitingAnnotation = annotation;
            return;
        }
        if (s.overflow && *s.overflow) budget = kAnnotationsShown - 1;
    }
    if (s.annotated[level] < budget) {
        ++s.annotated[level];
        Emit(out, annotation);
    } else {
        ++s.plain;
        Emit(out, plainLine);
    }
}

void GithubWriter::Finding(std::string& out, const Problem& p) {
    const Severity severity = SeverityOf(p.check);
    std::string plainLine(kPlainStart);
    AppendProblemLine(plainLine, p);
    std::string annotation = "::";
    annotation += CommandOf(severity);
    annotation += " file=" + Escaped(VisiblePath(head_, p.file), true);
    if (p.line > 0) annotation += ",line=" + std::to_string(p.line);
    annotation += ",title=" + Escaped(CheckName(p.check), true);
    annotation += "::" + Escaped(ShownFinding(p), false) + "\n";
    Line(out, severity, plainLine, annotation);
}

std::string GithubWriter::Start(const Report& head) {
    std::string out;
    if (!head_.referenceRead) return out;
    for (const Problem& p : head.reference.problems) Finding(out, p);
    return out;
}

std::string GithubWriter::File(const FileReport& f) {
    std::string out;
    if (!head_.referenceRead) return out;
    for (const Problem& p : f.problems) Finding(out, p);
    return out;
}

std::string GithubWriter::End(const Report& tail, const RunFacts& run, const Tally& tally) {
    std::string out;
    if (!head_.referenceRead) return out;
    State& s = *state_;
    for (const Notice& notice : tail.notices) {
        Line(out, Severity::Info,
             "langcheck: info: " + std::string(CheckName(notice.check)) + ": " +
                 notice.message.Shown() + "\n",
             "::notice title=" + Escaped(CheckName(notice.check), true) +
                 "::" + Escaped(notice.message.Shown(), false) + "\n");
    }
    if (!s.overflow) Resolve(out, false);
    std::string closing;
    if (*s.overflow) {
        closing += "::notice title=langcheck::" +
                   Escaped(std::to_string(s.count[0]) + " errors, " + std::to_string(s.count[1]) +
                               " warnings, " + std::to_string(s.count[2]) + " notices; " +
                               std::to_string(s.plain) +
                               " past the first 10 of their level are in the log only",
                           false) +
                   "\n";
    }
    closing += ClosingLines(tail.reference.file, tally, run);
    AppendInert(out, closing);
    return out;
}

std::string FormatGithub(const Report& report, const RunFacts& run) {
    GithubWriter writer(report);
    std::string out = writer.Start(report);
    for (const FileReport& f : report.languages) out += writer.File(f);
    out += writer.End(report, run, TallyOf(report));
    return out;
}

GithubErrorBuffer::GithubErrorBuffer(std::ostream& to) : to_(to) {}

GithubErrorBuffer::~GithubErrorBuffer() {
    if (!line_.empty()) PassLine();
}

GithubErrorBuffer::int_type GithubErrorBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    line_ += traits_type::to_char_type(c);
    if (line_.back() == '\n') PassLine();
    return c;
}

std::streamsize GithubErrorBuffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
    return n;
}

int GithubErrorBuffer::sync() {
    to_.flush();
    return 0;
}

void GithubErrorBuffer::PassLine() {
    std::string shown;
    if (!line_.starts_with(kPlainStart)) shown = kPlainStart;
    AppendInert(shown, line_);
    to_ << shown;
    line_.clear();
}

}  // namespace langcheck
