// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace langcheck {

// The whole program: reads the folder, writes the report to out and read errors to err, and
// returns the exit status (0 nothing that fails the run, 1 findings that fail it by --fail-on,
// 2 not checked: a file, the folder, the baseline or the arguments could not be used).
// A run out of memory says so ("langcheck: out of memory after N findings") and returns 2.
int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// For tests: what a run is made to meet.
struct RunHooks {
    // Not 0: the run is out of memory (std::bad_alloc, on the check's thread that hands on
    // the findings) once it has made this many findings.
    std::size_t outOfMemoryAfter = 0;
};
int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const RunHooks& hooks);

}  // namespace langcheck
