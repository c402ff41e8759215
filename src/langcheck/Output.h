#pragma once

#include <string>

#include "review/Report.h"

namespace langcheck {

// Compiler-style lines ("German.ini:120: warning: untranslated: Menu.Open: ..."), the
// reference's own findings first, then each language file's with its summary line, then the
// totals. Names and values from the files are VisibleText, so that no file can act on the
// terminal or make a line that looks like a finding of ours. Empty when nothing could be
// checked.
std::string FormatText(const review::Report& report);

// The same as one JSON document (UTF-8, indented), with the exact texts.
std::string FormatJson(const review::Report& report);

}  // namespace langcheck
