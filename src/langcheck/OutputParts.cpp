// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "OutputParts.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include "langfile/LanguageFolder.h"
#include "review/Wording.h"

using namespace langfile;

namespace langcheck {

using namespace review;

// Builds the pieces of text that the output formats share. AppendVisible escapes a name only where
// NeedsEscaping asks for it; ShownFinding uses it for a finding's subject, and AppendProblemLine
// wraps that result into one report line. ClosingLines assembles the end of the text report from
// the run's counts. Fingerprints alone keeps state from one finding to the next.
void AppendVisible(std::string& out, std::string_view text) {
    if (NeedsEscaping(text)) {
        out += VisibleText(text);
    } else {
        out += text;
    }
}

std::string ShownFinding(const Problem& p) {
    std::string out;
    if (!p.subject.empty()) {
        AppendVisible(out, p.subject);
        out += ": ";
    }
    out += p.message.Shown();
    return out;
}

void AppendProblemLine(std::string& out, const Problem& p) {
    AppendVisible(out, p.file);
    out += ':';
    out += std::to_string(p.line);
    out += ": ";
    out += SeverityName(SeverityOf(p.check));
    out += ": ";
    out += CheckName(p.check);
    out += ": ";
    out += ShownFinding(p);
    out += '\n';
}

QString JsonText(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // decode() returns a proxy that is converted to the QString here, while the local decoder
    // still exists.
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string PathInRun(const Report& report, const std::string& file) {
    // Repeated prefixes go too: "././German.ini" becomes "German.ini".
    std::string path = JoinPath(report.folder, file);
    while (path.starts_with("./")) path.erase(0, 2);
    return path;
}

std::string ClosingLines(const std::string& reference, const Tally& tally, const RunFacts& run) {
    std::string out;
    for (const FixedFinding& fixed : run.fixed) {
        out += "langcheck: fixed: ";
        AppendVisible(out, fixed.file);
        out += ": ";
        AppendVisible(out, fixed.check);
        out += ": ";
        if (!fixed.subject.empty()) {
            AppendVisible(out, fixed.subject);
            out += ": ";
        }
        out += "recorded in the baseline, no longer found\n";
    }
    const std::size_t n = tally.languages;
    out += "langcheck: ";
    AppendVisible(out, reference);
    out += " and " + Plural(n, "language file", "language files") + ": " +
           Plural(tally.Count(Severity::Error), "error", "errors") + ", " +
           Plural(tally.Count(Severity::Warning), "warning", "warnings") + ", " +
           std::to_string(tally.Count(Severity::Info)) + " info";
    // Shown even when both counts are 0, so a run with a baseline can be told from one without.
    if (run.baselineUsed) {
        out += "; " + std::to_string(run.baselined) + " in the baseline, " +
               std::to_string(run.fixed.size()) + " fixed";
    }
    out += '\n';
    return out;
}

std::string Fingerprints::Next(const Problem& p) {
    std::string id;
    for (std::string_view part : {std::string_view(p.file), CheckName(p.check),
                                  std::string_view(p.section), std::string_view(p.key)}) {
        // The zero byte after each part keeps its boundary: section "ab" with key "c" differs from
        // "a" with "bc".
        id += part;
        id += '\0';
    }
    id += p.entry ? '1' : '0';
    // Counted under the id before its suffix. For an entry finding met three times the ids end in
    // "1", "11" and "12"; which finding gets which depends on the order of calls, so that order
    // must be stable between runs.
    const std::size_t n = seen_[id]++;
    if (n > 0) id += std::to_string(n);
    return QCryptographicHash::hash(QByteArrayView(id.data(), static_cast<qsizetype>(id.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

}  // namespace langcheck
