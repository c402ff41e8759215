#pragma once

#include <string>

#include "Report.h"

namespace langcheck {

// Compiler-style lines ("German.ini:120: warning: untranslated: Menu.Open: ..."), the
// reference's own findings first, then each language file's with its summary line, then the
// totals. Empty when nothing could be checked.
std::string FormatText(const Report& report);

// The same as one JSON document (UTF-8, indented).
std::string FormatJson(const Report& report);

}  // namespace langcheck
