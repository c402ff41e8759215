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
    out += ClosingLines(report, run);
    return out;
}

}  // namespace langcheck
