/*
 * Answers questions about a check from one constant table that holds its name, severity and
 * description. The look-ups by check index that table with the enum's value, while the search by
 * name goes through kAllChecks and compares what CheckName returns, so both directions agree.
 * Nothing here changes after compilation.
 */
#include "Checks.h"

namespace langcheck {

namespace {
struct CheckInfo {
    std::string_view name;
    Severity severity;
    std::string_view description;
};

// The rows must stand in the order of the Check enum. One row too many does not compile, but a
// missing one would leave an empty last row without any error.
constexpr CheckInfo kInfo[kCheckCount] = {
    {"missing", Severity::Error, "a reference entry the language file has no entry for"},
    {"empty", Severity::Error, "an empty value where the reference's is not empty"},
    {"untranslated", Severity::Warning,
     "a value equal to the reference's (not for values of two letters or fewer)"},
    {"extra", Severity::Error,
     "a section or entry the reference lacks: the comparison window never shows it"},
    {"shadowed", Severity::Error,
     "an earlier duplicate section or key (any file, the reference too) that is never read"},
    {"placeholders", Severity::Error,
     "the placeholders (%s %d %5.2f, %1..%9, {0} {name}) differ from the reference's"},
    {"accelerator", Severity::Error, "the number of accelerator marks (single &) differs"},
    {"linebreaks", Severity::Error, "the number of line breaks written as \\n differs"},
    {"punctuation", Severity::Warning, "the closing punctuation (. : ! ? ...) differs"},
    {"encoding", Severity::Warning,
     "the text encoding or the byte-order mark differs from the reference's"},
    {"dropped", Severity::Info,
     "lines a save drops (comments, lines before the first header) or never shows (no \"=\")"},
};
}  // namespace

std::string_view CheckName(Check check) { return kInfo[static_cast<std::size_t>(check)].name; }

std::optional<Check> CheckFromName(std::string_view name) {
    for (Check check : kAllChecks) {
        // An exact match, letter case included.
        if (CheckName(check) == name) return check;
    }
    return std::nullopt;
}

Severity SeverityOf(Check check) { return kInfo[static_cast<std::size_t>(check)].severity; }

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            // Leaves the switch so that the function also has a result for a value outside the
            // enum.
            break;
    }
    return "info";
}

std::string_view CheckDescription(Check check) {
    return kInfo[static_cast<std::size_t>(check)].description;
}

}  // namespace langcheck
