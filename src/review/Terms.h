// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Consistent terms across one language file: the same reference text translated two or more
// ways (`inconsistent`), and one translation given to different reference texts (`reused`).
// Unlike the other checks, these compare the entries of a file with each other.

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "Report.h"
#include "ScannedFile.h"
#include "Wording.h"
#include "langfile/TextCodec.h"

class QString;

namespace review {

// A text as the term checks compare it: accelerator marks (single "&") and the closing
// punctuation with the blanks around it left out, case folded, so that "&Save..." and
// "Save" are one text.
QString TermText(langfile::TextCodec codec, std::string_view value);

// One translated entry: the reference's value (bytes in the reference's codec) and the
// file's (in the file's codec); section and order place it, so that the entries of its own
// section are named first and the others in file order.
struct TermItem {
    std::string_view reference;
    std::string_view value;
    std::size_t section = 0;
    std::size_t order = 0;
};

struct TermFinding {
    std::size_t item = 0;  // index into the items given
    Check check = Check::Inconsistent;
    Message message;
};

// The term findings of a file's entries, item by item in the items' order; `name` gives how
// a finding names another item ("Menu.Open (line 12)"). Empty values and values that are the
// reference's own text take no part: other checks report them. A stop requested ends it
// early, with part of the findings (to be thrown away).
std::vector<TermFinding> CompareTerms(langfile::TextCodec refCodec, langfile::TextCodec codec,
                                      const std::vector<TermItem>& items,
                                      const std::function<Message(std::size_t)>& name,
                                      const CheckSet& disabled = {},
                                      const std::stop_token& stop = {});

// The term findings of f's translated entries (entries[i] of f, matched to refEntries[i] of
// ref), as Problems at f's lines.
void ReportTerms(const ScannedFile& ref, const ScannedFile& f,
                 const std::vector<std::size_t>& refEntries,
                 const std::vector<std::size_t>& entries, const CheckSet& disabled,
                 std::vector<Problem>& out);

}  // namespace review
