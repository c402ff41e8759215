// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CodecDecision.h"

#include "CodecDetection.h"

const char* CodecSourceName(CodecSource source) {
    switch (source) {
        case CodecSource::Utf8:
            return "utf8";
        case CodecSource::Chosen:
            return "chosen";
        case CodecSource::Detected:
            return "detected";
        case CodecSource::Default:
            break;
    }
    return "default";
}

CodecDecision DecideCodec(std::string_view bytes, bool byteOrderMark,
                          std::optional<TextCodec> chosen) {
    if (byteOrderMark || IsValidUtf8(bytes)) return {TextCodec::Utf8, CodecSource::Utf8};
    if (chosen) return {*chosen, CodecSource::Chosen};
    if (const std::optional<TextCodec> detected = DetectLegacyCodec(bytes))
        return {*detected, CodecSource::Detected};
    return {TextCodec::Windows1252, CodecSource::Default};
}
