/*
 * Sums up a finished check: the share of translated entries, the findings of one severity over the
 * reference and the languages, and the exit status that follows from them.
 */
#include "Report.h"

namespace langcheck {

std::size_t Summary::PermilleTranslated() const {
    // No entries count as fully translated, which also avoids dividing by zero. The division
    // rounds down: 1999 of 2000 gives 999, not 1000.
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
    // A file that could not be read outweighs any finding.
    if (!readErrors.empty()) return 2;
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Info}) {
        if (Fails(severity, failOn) && Count(severity) > 0) return 1;
    }
    return 0;
}

}  // namespace langcheck
