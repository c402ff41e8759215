// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Checks.h"

namespace review {

namespace {
// Two rows of one name would make --disable and the report lines ambiguous.
consteval bool NamesAreUnique() {
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        for (std::size_t j = i + 1; j < kCheckCount; ++j) {
            if (kChecks[i].name == kChecks[j].name) return false;
        }
    }
    return true;
}
static_assert(NamesAreUnique(), "two rows of kChecks have the same name");
}  // namespace

std::optional<Check> CheckFromName(std::string_view name) {
    for (Check check : kAllChecks) {
        if (CheckName(check) == name) return check;
    }
    return std::nullopt;
}

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            break;
    }
    return "info";
}

}  // namespace review
