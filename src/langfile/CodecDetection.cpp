// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CodecDetection.h"

#include <uchardet/uchardet.h>

#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Enough lines for the detector to be sure of any script, read in well under a millisecond.
constexpr std::size_t kSampleBytes = std::size_t{64} * 1024;

// Fewer bytes above 0x7F than this are too little to tell one Latin page from another (an
// Italian file with two accented letters read as Baltic): the file keeps the default.
constexpr std::size_t kMinHighBytes = 8;

// Characters no language file's text holds, which a wrong code page makes of letters:
// controls other than tab and line ends, box drawing and block elements, and escapes.
std::size_t NonText(const QString& text) {
    std::size_t count = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c < 0xA0) ||
            (c >= 0x2500 && c < 0x25A0) || IsEscape(c))
            ++count;
    }
    return count;
}

// A page a detector names and the page the same files were more likely written in; on the
// same text, the second is taken when `onTie` says so.
struct Sibling {
    TextCodec named;
    TextCodec other;
    bool onTie;
};
constexpr Sibling kSiblings[] = {
    // Files come from Windows: its page of the same script holds the same letters, plus
    // quotes and dashes at 0x80..0x9F, where the ISO page has control characters.
    {TextCodec::Iso8859_2, TextCodec::Windows1250, true},
    {TextCodec::Iso8859_7, TextCodec::Windows1253, true},
    {TextCodec::Iso8859_8, TextCodec::Windows1255, true},
    {TextCodec::Iso8859_9, TextCodec::Windows1254, true},
    {TextCodec::Iso8859_13, TextCodec::Windows1257, true},
    // Detectors know GB18030 only; files without its four-byte forms are Windows' GBK.
    {TextCodec::Gb18030, TextCodec::Gbk, true},
    // Ukrainian letters stand where KOI8-R has box drawing.
    {TextCodec::Koi8R, TextCodec::Koi8U, false},
};

struct DetectorDeleter {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};

}  // namespace

DetectionSample SampleForDetection(std::string_view bytes) {
    DetectionSample sample;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p < end && sample.lines.size() < kSampleBytes) {
        const char* high =
            std::find_if(p, end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (high == end) break;
        // The whole line around it, line end included (the detector sees line structure).
        const char* start = high;
        while (start > p && start[-1] != '\n' && start[-1] != '\r') --start;
        const char* stop = high;
        while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
        while (stop < end && (*stop == '\n' || *stop == '\r')) ++stop;
        const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(stop - start),
                                                       kSampleBytes - sample.lines.size());
        sample.lines.append(start, take);
        sample.highBytes += static_cast<std::size_t>(std::count_if(
            start, start + take, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
        p = stop;
    }
    return sample;
}

std::optional<TextCodec> CodecOfDetectorAnswer(std::string_view answer,
                                               const DetectionSample& sample) {
    const std::optional<TextCodec> named = CodecForName(answer);
    if (!named || *named == TextCodec::Utf8) return std::nullopt;
    // A Western file stays Windows-1252, the page of every Western file written on Windows.
    if (*named == TextCodec::Iso8859_1 || *named == TextCodec::Iso8859_15)
        return TextCodec::Windows1252;
    for (const Sibling& sibling : kSiblings) {
        if (sibling.named != *named) continue;
        const QString asNamed = DecodeText(sibling.named, sample.lines);
        const QString asOther = DecodeText(sibling.other, sample.lines);
        const std::size_t namedFaults = NonText(asNamed);
        const std::size_t otherFaults = NonText(asOther);
        if (otherFaults < namedFaults ||
            (otherFaults == namedFaults && sibling.onTie && asOther == asNamed))
            return sibling.other;
        break;
    }
    return named;
}

std::optional<TextCodec> DetectLegacyCodec(std::string_view bytes) {
    const DetectionSample sample = SampleForDetection(bytes);
    if (sample.highBytes < kMinHighBytes) return std::nullopt;
    const std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
    if (!detector) return std::nullopt;
    if (uchardet_handle_data(detector.get(), sample.lines.data(), sample.lines.size()) != 0)
        return std::nullopt;
    uchardet_data_end(detector.get());
    const char* answer = uchardet_get_charset(detector.get());
    if (answer == nullptr) return std::nullopt;
    return CodecOfDetectorAnswer(answer, sample);
}
