// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "Output.h"
#include "review/FolderCheck.h"
#include "review/SpellingLanguage.h"

namespace langcheck {

struct Arguments {
    review::Options options;
    Format format = Format::Text;
    // The values of --encoding, NAME or FILE=NAME, known to name code pages when there is no
    // error; the choice itself is made with the environment and the locale at the start.
    std::vector<std::string> encodings;
    // --spell NAME=LANG: the language of a file that neither its name nor its entries give.
    std::vector<review::GivenLanguage> spellLanguages;
    std::string baseline;       // --baseline: findings recorded there are not reported
    std::string writeBaseline;  // --write-baseline: record the findings of this run there
    FailOn failOn = FailOn::Error;
    bool verbose = false;  // info findings and notices of the run are shown
    bool help = false;
    bool version = false;
    std::string error;  // not empty: the arguments were refused, with this reason
};

// The command line without the program's name.
Arguments ParseArguments(const std::vector<std::string>& args);

// Loads the help's translation for the user's languages (LANGUAGE, LANG); English without one.
void LoadHelpTranslation();

std::string HelpText();

}  // namespace langcheck
