// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "TextCodec.h"

// Where a file's code page came from.
enum class CodecSource {
    Utf8,      // a UTF-8 byte-order mark, or the whole file valid UTF-8
    Chosen,    // the user's choice (--encoding, LANGCOMPARE_ENCODING, the locale)
    Detected,  // the detector's answer
    Default,   // none of these: Windows-1252
};

// "utf8", "chosen", "detected", "default": the words langcheck writes.
const char* CodecSourceName(CodecSource source);

struct CodecDecision {
    TextCodec codec = TextCodec::Utf8;
    CodecSource source = CodecSource::Utf8;
    friend bool operator==(const CodecDecision&, const CodecDecision&) = default;
};

// A file's code page, decided in this order: UTF-8 for a byte-order mark or valid UTF-8;
// the user's choice; detection among the legacy code pages; Windows-1252. bytes are the
// file's without its byte-order mark.
CodecDecision DecideCodec(std::string_view bytes, bool byteOrderMark,
                          std::optional<TextCodec> chosen);
