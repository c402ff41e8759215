// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace langcheck {

// The whole program: reads the folder, writes the report to out and read errors to err, and
// returns the exit status (0 nothing that fails the run, 1 findings that fail it by --fail-on,
// 2 not checked: a file, the folder, the baseline or the arguments could not be used).
int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace langcheck
