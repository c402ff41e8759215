// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Report.h"

namespace review {

// Boils a finished check down to figures: the translated share, rounded down (2 of 3 gives 666),
// the findings of one severity, and the exit code that rests on that count.
std::size_t Summary::PermilleTranslated() const {
    if (entries == 0) return 1000;
    return translated * 1000 / entries;
}

std::size_t Report::Count(Severity severity) const {
    std::size_t n = 0;
    auto add = [&](const FileReport& f) {
        for (const Problem& p : f.problems) {
            if (SeverityOf(p.check) == severity) ++n;
        }
    };
    add(reference);
    for (const FileReport& f : languages) add(f);
    return n;
}

int Report::ExitCode() const {
    // Read failures outrank errors found: with both, the result is 2.
    if (!readErrors.empty()) return 2;
    return Count(Severity::Error) > 0 ? 1 : 0;
}

}  // namespace review
