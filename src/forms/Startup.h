// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>

#include "forms/ChooseLanguage.h"
#include "forms/CommandLine.h"

namespace forms {

// The program's start from its command line, up to the chooser ready to be shown: the
// folder asked for (or chosen in a folder dialog) entered, the language file given picked.
struct Startup {
    std::unique_ptr<TForm2> chooser;  // null: the program ends at once with exitCode
    int exitCode = 0;
    QString error;  // for standard error, when the start was refused
};

// Help and version are answered before this; refused arguments give status 2. Started from
// the desktop (--choose-folder), a refusal is also shown in the error box, since nobody
// reads standard error there.
Startup StartFromCommandLine(const StartOptions& options);

}  // namespace forms
