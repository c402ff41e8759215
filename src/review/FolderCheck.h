#pragma once

#include <string>

#include "Report.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"

namespace review {

struct Options {
    std::string folder = ".";
    std::string reference = kReferenceFileName;
    CheckSet disabled;
    unsigned threads = 0;      // 0: one per core
    EncodingChoice encodings;  // the code pages chosen for files that are not UTF-8
};

// Reads the folder's reference and language files (ListLanguageFiles) and checks every
// language file against the reference. Files that cannot be read are named in readErrors;
// the others are still checked.
Report CheckFolder(const Options& options);

}  // namespace review
