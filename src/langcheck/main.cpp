// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include <iostream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Program.h"
#include "review/History.h"

// Sets up streams, heap and help text, then returns RunLangcheck's result as the exit status.
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    review::KeepFreedMemoryForHistory();
    langcheck::LoadHelpTranslation();
    // Skips the program name; with argc 0 the range is empty instead of starting past its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return langcheck::RunLangcheck(args, std::cout, std::cerr);
}
