// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#ifndef LANGFILE_INTERNALS
#error "internal to langfile: other layers include its public headers"
#endif

// UTF-16 files to the UTF-8 form the document parses, and back, exactly. Internal to the
// langfile library.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "langfile/FileEncoding.h"

namespace langfile {

// The UTF-8 form of the UTF-16 units at buffer[from, from + bytes) (a byte-order mark left
// out before `from`). Pairs of surrogates become their character's four bytes; an unpaired
// surrogate the three bytes of its code point (ED A0..BF xx), so nothing is lost; an odd last
// byte is no unit and is left out (the caller keeps it). Written over the units in `buffer`
// itself, in one pass, where that never overtakes the reading (a file whose characters are
// below U+0800, or that has enough ASCII before the others), else into a new buffer of the
// form's size.
struct Utf8Form {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};
Utf8Form Utf8FromUtf16(std::unique_ptr<char[]> buffer, std::size_t from, std::size_t bytes,
                       bool bigEndian);

// Appends the UTF-16 of a UTF-8 form to `out`: the inverse of Utf8FromUtf16, so a form it
// made comes back unit for unit. A byte of no sequence (only an edit can leave one) becomes
// the unpaired surrogate U+DC00 + byte, so it is still not lost.
void AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out);

// The byte-order mark of the encoding: FF FE or FE FF, or nothing.
std::string_view WideMark(FileEncoding e);

}  // namespace langfile
