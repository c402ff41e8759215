// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "LanguageHint.h"
#include "TextCodec.h"

namespace langfile {

// Which legacy code page a file that is not UTF-8 is most likely in, by the statistics of
// its bytes (uchardet), restricted to the code pages of TextCodec.

// What the detector reads of a file: the lines that hold bytes above 0x7F (an ASCII line
// says nothing about a code page), up to a bound, so that a file of a million entries costs
// no more than a short one.
struct DetectionSample {
    std::string lines;
    std::size_t highBytes = 0;     // bytes above 0x7F in lines
    std::array<bool, 128> seen{};  // seen[b - 0x80]: byte b occurs in lines
};
DetectionSample SampleForDetection(std::string_view bytes);

// The code page of bytes, or nothing when the detector names none of ours or the file holds
// too few bytes above 0x7F to tell (then the caller keeps its default).
std::optional<TextCodec> DetectLegacyCodec(std::string_view bytes);

// What detection makes of a sample: the pages that define all of its bytes are the
// candidates (a page with an undefined byte, or a control character where the text has a
// letter, is ruled out); the language of the file's name narrows them to its pages and
// says which letters count (where none of its pages fits, they stay the candidates, ranked
// by the letters they read); the detector's statistics and the letters the text reads as
// weigh what remains.
struct Detection {
    std::optional<TextCodec> codec;  // nothing: undecided (too little text, nothing fits)
    // Another page that reads the sample as other text and scores as well: nothing decides
    // between the two.
    std::optional<TextCodec> alternative;
    // Enough evidence to lend the page to other files of the folder.
    bool confident = false;
};
Detection DetectInSample(const DetectionSample& sample, const std::optional<LanguageHint>& hint);

// True when the code page defines every byte of sample's lines (see Detection).
bool SampleFits(TextCodec codec, const DetectionSample& sample);

// How well the sample reads as text in the code page: letters (of the language, when
// known) count for it, letters of other scripts beside ASCII letters and characters no
// language file holds count against it.
double TextScore(TextCodec codec, const DetectionSample& sample,
                 const std::optional<LanguageHint>& hint);

// A detector's answer (a charset name such as "WINDOWS-1251", "ISO-8859-1", "EUC-KR") as
// one of our code pages for the sampled lines, or nothing when it is none of ours. A
// Western answer is Windows-1252; an ISO page is read as its Windows sibling where that
// reads the lines as the same text, or as better text.
std::optional<TextCodec> CodecOfDetectorAnswer(std::string_view answer,
                                               const DetectionSample& sample);

}  // namespace langfile
