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

// The UTF-8 form of a UTF-16 file's units (its byte-order mark already left out). Pairs of
// surrogates become their character's four bytes; an unpaired surrogate the three bytes of
// its code point (ED A0..BF xx), so nothing is lost; an odd last byte is no unit and is left
// out (the caller keeps it). `size` receives the length.
std::unique_ptr<char[]> Utf8FromUtf16(std::string_view units, bool bigEndian, std::size_t& size);

// Appends the UTF-16 of a UTF-8 form to `out`: the inverse of Utf8FromUtf16, so a form it
// made comes back unit for unit. A byte of no sequence (only an edit can leave one) becomes
// the unpaired surrogate U+DC00 + byte, so it is still not lost.
void AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out);

// The byte-order mark of the encoding: FF FE or FE FF, or nothing.
std::string_view WideMark(FileEncoding e);

}  // namespace langfile
