#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace langcheck {

// Every check langcheck makes, in the order they are listed in --help and reported on one line.
enum class Check {
    Missing,
    Empty,
    Untranslated,
    Extra,
    Shadowed,
    Placeholders,
    Accelerator,
    LineBreaks,
    Punctuation,
    Encoding,
    Dropped,
};
inline constexpr std::size_t kCheckCount = 11;

enum class Severity { Error, Warning, Info };

// The name used on report lines, in JSON and by --disable.
std::string_view CheckName(Check check);
std::optional<Check> CheckFromName(std::string_view name);
Severity SeverityOf(Check check);
std::string_view SeverityName(Severity severity);
// One line for --help: what the check reports.
std::string_view CheckDescription(Check check);

inline constexpr std::array<Check, kCheckCount> kAllChecks = {
    Check::Missing,     Check::Empty,        Check::Untranslated, Check::Extra,
    Check::Shadowed,    Check::Placeholders, Check::Accelerator,  Check::LineBreaks,
    Check::Punctuation, Check::Encoding,     Check::Dropped};

}  // namespace langcheck
