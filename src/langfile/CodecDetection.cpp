// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CodecDetection.h"

#include <uchardet/uchardet.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace langfile {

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
        for (const char* q = start; q < start + take; ++q) {
            const auto b = static_cast<unsigned char>(*q);
            if (b < 0x80) continue;
            ++sample.highBytes;
            sample.seen[b - 0x80] = true;
        }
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

namespace {

// The detector's answer for the sample, as one of our pages.
std::optional<TextCodec> DetectorAnswer(const DetectionSample& sample) {
    const std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
    if (!detector) return std::nullopt;
    if (uchardet_handle_data(detector.get(), sample.lines.data(), sample.lines.size()) != 0)
        return std::nullopt;
    uchardet_data_end(detector.get());
    const char* answer = uchardet_get_charset(detector.get());
    if (answer == nullptr) return std::nullopt;
    return CodecOfDetectorAnswer(answer, sample);
}

// Every legacy page, in the order in which equal candidates are preferred: Windows' pages
// first, as files come from Windows. ISO-8859-1 is left out: Windows-1252 reads the same.
constexpr TextCodec kSearchOrder[] = {
    TextCodec::Windows1252, TextCodec::Windows1250, TextCodec::Windows1251, TextCodec::Windows1253,
    TextCodec::Windows1254, TextCodec::Windows1255, TextCodec::Windows1256, TextCodec::Windows1257,
    TextCodec::Windows1258, TextCodec::Iso8859_2,   TextCodec::Iso8859_3,   TextCodec::Iso8859_4,
    TextCodec::Iso8859_5,   TextCodec::Iso8859_6,   TextCodec::Iso8859_7,   TextCodec::Iso8859_8,
    TextCodec::Iso8859_9,   TextCodec::Iso8859_10,  TextCodec::Iso8859_11,  TextCodec::Iso8859_13,
    TextCodec::Iso8859_14,  TextCodec::Iso8859_15,  TextCodec::Iso8859_16,  TextCodec::Koi8R,
    TextCodec::Koi8U,       TextCodec::Ibm866,      TextCodec::ShiftJis,    TextCodec::Gbk,
    TextCodec::Gb18030,     TextCodec::Big5,        TextCodec::Uhc,
};

// The part of the sample that is scored: a few thousand letters tell a page.
constexpr std::size_t kScoreBytes = std::size_t{16} * 1024;

bool Undefined(char16_t c) { return IsEscape(c) || (c >= 0x80 && c < 0xA0); }

bool IsAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsLatinLetter(char16_t c) { return c < 0x250 || (c >= 0x1E00 && c < 0x1F00); }

bool Contains(const std::vector<TextCodec>& codecs, TextCodec codec) {
    return std::find(codecs.begin(), codecs.end(), codec) != codecs.end();
}

}  // namespace

bool SampleFits(TextCodec codec, const DetectionSample& sample) {
    if (codec == TextCodec::Utf8) return IsValidUtf8(sample.lines);
    const CodePage& page = CodePage::Of(codec);
    if (!page.MultiByte()) {
        for (int b = 0x80; b < 0x100; ++b) {
            if (!sample.seen[static_cast<std::size_t>(b - 0x80)]) continue;
            const unsigned char byte = static_cast<unsigned char>(b);
            const unsigned char* p = &byte;
            const char32_t c = page.Next(p, p + 1);
            if (c < 0x10000 && Undefined(static_cast<char16_t>(c))) return false;
        }
        return true;
    }
    const QString text = DecodeText(codec, sample.lines);
    return std::none_of(text.begin(), text.end(), [](QChar c) { return Undefined(c.unicode()); });
}

double TextScore(TextCodec codec, const DetectionSample& sample,
                 const std::optional<LanguageHint>& hint) {
    std::string_view lines = sample.lines;
    if (lines.size() > kScoreBytes) {
        // Whole lines only, so that no character is cut.
        const std::size_t end = lines.find_last_of("\r\n", kScoreBytes);
        lines = lines.substr(0, end == std::string_view::npos ? kScoreBytes : end + 1);
    }
    const QString text = DecodeText(codec, lines);
    double score = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) continue;
        if (Undefined(c) || (c >= 0x2500 && c < 0x25A0)) {
            score -= 3;
            continue;
        }
        if (!text[i].isLetter()) continue;  // punctuation, signs, digits: either way
        const QChar before = i > 0 ? text[i - 1] : QChar(u' ');
        const QChar after = i + 1 < n ? text[i + 1] : QChar(u' ');
        // A word does not mix ASCII letters with letters of another script.
        if (!IsLatinLetter(c) && (IsAsciiLetter(before) || IsAsciiLetter(after))) {
            score -= 1;
            continue;
        }
        const bool capitalInWord = text[i].isUpper() && before.isLetter();
        if (!hint) {
            // Without the language, a letter is as likely as a sign; only a capital inside a
            // word, as a page of another case order (KOI8 against Windows-1251) makes of
            // small letters, counts against.
            if (capitalInWord) score -= 0.75;
            continue;
        }
        if (!IsLanguageLetter(*hint, c)) {
            score -= 1;
            continue;
        }
        score += capitalInWord ? 0.25 : 1.0;
    }
    return score;
}

Detection DetectInSample(const DetectionSample& sample, const std::optional<LanguageHint>& hint) {
    Detection detection;
    if (sample.highBytes == 0) return detection;
    std::vector<TextCodec> fitting;
    if (hint) {
        for (const TextCodec codec : hint->pages)
            if (SampleFits(codec, sample)) fitting.push_back(codec);
    }
    bool byHint = !fitting.empty();
    bool broken = false;
    if (!byHint) {
        // Too few letters to tell one page from another: the folder or the default decides.
        if (sample.highBytes < kMinHighBytes) return detection;
        if (hint) {
            // None of the language's pages defines every byte: the one that reads the most
            // of the file as its letters stays, its undefined bytes kept as escapes. A page
            // of another script is no answer for a file named for its language.
            fitting.assign(hint->pages.begin(), hint->pages.end());
            byHint = true;
            broken = true;
        } else {
            for (const TextCodec codec : kSearchOrder)
                if (SampleFits(codec, sample)) fitting.push_back(codec);
        }
    }
    if (fitting.empty()) return detection;

    std::optional<TextCodec> answer;
    if (fitting.size() > 1) answer = DetectorAnswer(sample);
    std::vector<TextCodec> ranked;
    if (!byHint && answer && Contains(fitting, *answer)) {
        // The detector knows the script; the letters choose among that script's pages.
        for (const TextCodec codec : fitting)
            if (ScriptOfCodec(codec) == ScriptOfCodec(*answer)) ranked.push_back(codec);
    } else {
        ranked = fitting;
    }
    const std::optional<LanguageHint> letters = byHint ? hint : std::nullopt;
    std::vector<double> scores;
    scores.reserve(ranked.size());
    std::size_t best = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        scores.push_back(ranked.size() == 1 ? 0 : TextScore(ranked[i], sample, letters));
        if (scores[i] > scores[best]) best = i;
    }
    std::size_t chosen = best;
    if (answer) {
        // Among equals the detector's statistics decide; without the language's letters
        // they also outweigh a small lead.
        const double margin = byHint ? 0.0 : 1.0 + 0.05 * std::abs(scores[best]);
        for (std::size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i] == *answer && scores[i] >= scores[best] - margin) chosen = i;
    }
    detection.codec = ranked[chosen];
    QString chosenText;
    for (std::size_t i = 0; i < ranked.size() && (byHint || ranked[chosen] != answer); ++i) {
        if (i == chosen || scores[i] < scores[chosen]) continue;
        if (chosenText.isNull()) chosenText = DecodeText(ranked[chosen], sample.lines);
        if (DecodeText(ranked[i], sample.lines) != chosenText) {
            detection.alternative = ranked[i];
            break;
        }
    }
    detection.confident = !broken && !detection.alternative && sample.highBytes >= kMinHighBytes &&
                          (byHint || ranked[chosen] == answer);
    return detection;
}

std::optional<TextCodec> DetectLegacyCodec(std::string_view bytes) {
    return DetectInSample(SampleForDetection(bytes), std::nullopt).codec;
}

}  // namespace langfile
