// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// What the output formats share: a finding's line of the text report and the texts of JSON.

#include <QString>
#include <map>
#include <string>
#include <string_view>

#include "Output.h"
#include "review/Report.h"

namespace langcheck {

// A name from the folder or a file, made fit for a line of the report.
void AppendVisible(std::string& out, std::string_view text);

// "German.ini:12: error: missing: S.K: MESSAGE\n".
void AppendProblemLine(std::string& out, const review::Problem& p);

// The UTF-8 text as a QString with every character kept: QString::fromUtf8 would drop a
// U+FEFF at the start, as a byte-order mark, from a key or value that begins with one.
QString JsonText(std::string_view utf8);

// A file of the report as a path from where langcheck ran: the folder joined to its name, as
// CI tools want it to find the file in the repository.
std::string PathInRun(const review::Report& report, const std::string& file);

// "SUBJECT: MESSAGE", or the message alone, as the text report shows them.
std::string ShownFinding(const review::Problem& p);

// The text report's last lines: the baseline's fixed findings, then the totals.
std::string ClosingLines(const std::string& reference, const Tally& tally, const RunFacts& run);

// A finding's fingerprint for tools that follow findings from run to run: file, check,
// section and key, never the line, so that it stays when lines move; a second finding of
// the same four gets its count too, so that no two findings share one.
class Fingerprints {
public:
    std::string Next(const review::Problem& p);

private:
    std::map<std::string, std::size_t> seen_;
};

}  // namespace langcheck
