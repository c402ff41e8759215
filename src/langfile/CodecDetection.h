// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "TextCodec.h"

// Which legacy code page a file that is not UTF-8 is most likely in, by the statistics of
// its bytes (uchardet), restricted to the code pages of TextCodec.

// What the detector reads of a file: the lines that hold bytes above 0x7F (an ASCII line
// says nothing about a code page), up to a bound, so that a file of a million entries costs
// no more than a short one.
struct DetectionSample {
    std::string lines;
    std::size_t highBytes = 0;  // bytes above 0x7F in lines
};
DetectionSample SampleForDetection(std::string_view bytes);

// The code page of bytes, or nothing when the detector names none of ours or the file holds
// too few bytes above 0x7F to tell (then the caller keeps its default).
std::optional<TextCodec> DetectLegacyCodec(std::string_view bytes);

// A detector's answer (a charset name such as "WINDOWS-1251", "ISO-8859-1", "EUC-KR") as
// one of our code pages for the sampled lines, or nothing when it is none of ours. A
// Western answer is Windows-1252; an ISO page is read as its Windows sibling where that
// reads the lines as the same text, or as better text.
std::optional<TextCodec> CodecOfDetectorAnswer(std::string_view answer,
                                               const DetectionSample& sample);
