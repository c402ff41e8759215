// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace review {

enum class Severity { Error, Warning, Info };

struct CheckInfo {
    std::string_view name;  // on report lines, in JSON and for --disable
    Severity severity;
    std::string_view description;  // one line for --help: what the check reports
};

// Every check langcheck makes, in the order --help lists them and a line's findings are
// reported. Adding a check is adding its row here, and its name to Check below.
inline constexpr std::array kChecks = {
    CheckInfo{"missing", Severity::Error, "a reference entry the language file has no entry for"},
    CheckInfo{"empty", Severity::Error, "an empty value where the reference's is not empty"},
    CheckInfo{"untranslated", Severity::Warning,
              "a value equal to the reference's (not for values of two letters or fewer)"},
    CheckInfo{"outdated", Severity::Warning,
              "a translation last changed before the reference's text changed (from the folder's "
              "git history)"},
    CheckInfo{"extra", Severity::Error,
              "a section or entry the reference lacks: the comparison window never shows it"},
    CheckInfo{"shadowed", Severity::Error,
              "an earlier duplicate section or key (any file, the reference too) that is never "
              "read"},
    CheckInfo{"placeholders", Severity::Error,
              "the placeholders (%s %d %5.2f, %1..%9, {0} {name}; [name] [name/ver] where the "
              "reference writes line breaks as %n) differ from the reference's"},
    CheckInfo{"accelerator", Severity::Error, "the number of accelerator marks (single &) differs"},
    CheckInfo{"linebreaks", Severity::Error,
              "the number of line breaks written as \\n (or %n, where the reference writes them "
              "so) differs"},
    CheckInfo{"punctuation", Severity::Warning, "the closing punctuation (. : ! ? ...) differs"},
    CheckInfo{"encoding", Severity::Warning,
              "the text encoding or the byte-order mark differs from the reference's, or the "
              "code page a file declares does not fit its bytes or its .gitattributes"},
    CheckInfo{"keptempty", Severity::Info,
              "a value where the reference keeps its value empty on purpose"},
    CheckInfo{"inconsistent", Severity::Info,
              "the same reference text (&, letter case and closing punctuation aside) translated "
              "two or more ways in one file"},
    CheckInfo{"reused", Severity::Info,
              "one translation given to two or more different reference texts in one file"},
    CheckInfo{"spelling", Severity::Info,
              "a word the hunspell dictionary of the file's language does not know (signs of the "
              "format, words in capitals or with digits and the reference's words aside)"},
};
inline constexpr std::size_t kCheckCount = kChecks.size();

// The row of the check named `name`; a name without a row is no constant, so it does not
// compile.
consteval std::size_t CheckRow(std::string_view name) {
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (kChecks[i].name == name) return i;
    }
    throw "no row in kChecks for this check";
}

// The checks by name for the code that reports them; each is its row in kChecks.
enum class Check : std::size_t {
    Missing = CheckRow("missing"),
    Empty = CheckRow("empty"),
    Untranslated = CheckRow("untranslated"),
    Outdated = CheckRow("outdated"),
    Extra = CheckRow("extra"),
    Shadowed = CheckRow("shadowed"),
    Placeholders = CheckRow("placeholders"),
    Accelerator = CheckRow("accelerator"),
    LineBreaks = CheckRow("linebreaks"),
    Punctuation = CheckRow("punctuation"),
    Encoding = CheckRow("encoding"),
    KeptEmpty = CheckRow("keptempty"),
    Inconsistent = CheckRow("inconsistent"),
    Reused = CheckRow("reused"),
    Spelling = CheckRow("spelling"),
};

// Every check, in the table's order.
inline constexpr std::array<Check, kCheckCount> kAllChecks = [] {
    std::array<Check, kCheckCount> all{};
    for (std::size_t i = 0; i < kCheckCount; ++i) all[i] = static_cast<Check>(i);
    return all;
}();

constexpr const CheckInfo& InfoOf(Check check) { return kChecks[static_cast<std::size_t>(check)]; }
constexpr std::string_view CheckName(Check check) { return InfoOf(check).name; }
constexpr Severity SeverityOf(Check check) { return InfoOf(check).severity; }
constexpr std::string_view CheckDescription(Check check) { return InfoOf(check).description; }

std::optional<Check> CheckFromName(std::string_view name);
std::string_view SeverityName(Severity severity);

}  // namespace review
