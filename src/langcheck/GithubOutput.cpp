// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// GitHub Actions workflow commands: findings as annotations on the changed files.

#include <array>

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

std::string FormatGithub(const Report& report, const RunFacts& run) {
    std::string out;
    if (!report.referenceRead) return out;
    std::array<std::size_t, 3> count{};
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Info}) {
        count[static_cast<std::size_t>(severity)] = report.Count(severity);
    }
    count[static_cast<std::size_t>(Severity::Info)] += report.notices.size();
    bool overflow = false;
    for (std::size_t n : count) overflow = overflow || n > kAnnotationsShown;
    // The counts' own notice, when some findings are only in the log, is one of the notices.
    std::array<std::size_t, 3> budget{kAnnotationsShown, kAnnotationsShown,
                                      overflow ? kAnnotationsShown - 1 : kAnnotationsShown};
    std::size_t plain = 0;
    const auto annotate = [&](Severity severity) {
        std::size_t& left = budget[static_cast<std::size_t>(severity)];
        if (left == 0) return false;
        --left;
        return true;
    };
    const auto finding = [&](const Problem& p) {
        const Severity severity = SeverityOf(p.check);
        if (!annotate(severity)) {
            out += kPlainStart;
            AppendProblemLine(out, p);
            ++plain;
            return;
        }
        out += "::";
        out += CommandOf(severity);
        out += " file=" + Escaped(VisiblePath(report, p.file), true);
        if (p.line > 0) out += ",line=" + std::to_string(p.line);
        out += ",title=" + Escaped(CheckName(p.check), true);
        out += "::" + Escaped(ShownFinding(p), false) + "\n";
    };
    for (const Problem& p : report.reference.problems) finding(p);
    for (const FileReport& f : report.languages) {
        for (const Problem& p : f.problems) finding(p);
    }
    for (const Notice& notice : report.notices) {
        if (!annotate(Severity::Info)) {
            out += "langcheck: info: " + std::string(CheckName(notice.check)) + ": " +
                   notice.message.Shown() + "\n";
            ++plain;
            continue;
        }
        out += "::notice title=" + Escaped(CheckName(notice.check), true) +
               "::" + Escaped(notice.message.Shown(), false) + "\n";
    }
    if (overflow) {
        out += "::notice title=langcheck::" +
               Escaped(std::to_string(count[0]) + " errors, " + std::to_string(count[1]) +
                           " warnings, " + std::to_string(count[2]) + " notices; " +
                           std::to_string(plain) +
                           " past the first 10 of their level are in the log only",
                       false) +
               "\n";
    }
    out += ClosingLines(report.reference.file, TallyOf(report), run);
    std::string inert;
    inert.reserve(out.size());
    AppendInert(inert, out);
    return inert;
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
