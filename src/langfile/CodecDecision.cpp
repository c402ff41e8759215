// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "CodecDecision.h"

#include <algorithm>
#include <map>

#include "CodePageDeclaration.h"
#include "CodecDetection.h"
#include "LanguageHint.h"

namespace langfile {

// Settles which code page a file's bytes are read in and names that choice for reports.
// DecideFileCodec tries the sources in turn and returns at the first that answers, marking the
// result as lending its page or as undecided where that applies. PoolFolderCodecs then settles
// undecided files from the lenders, so it must run after the whole folder has been through
// DecideFileCodec. DecideFolderCodecs keeps that order, while DecideCodec does no pooling.
const char* CodecSourceName(CodecSource source) {
    switch (source) {
        case CodecSource::Utf8:
            return "utf8";
        case CodecSource::Chosen:
            return "chosen";
        case CodecSource::Attribute:
            return "attribute";
        case CodecSource::Declared:
            return "declared";
        case CodecSource::Detected:
            return "detected";
        case CodecSource::Default:
            break;
    }
    return "default";
}

const char* CodecSourceText(CodecSource source) {
    switch (source) {
        case CodecSource::Utf8:
            return "";
        case CodecSource::Attribute:
            return "from .gitattributes";
        case CodecSource::Declared:
            return "declared in the file";
        default:
            return CodecSourceName(source);
    }
}

FileCodecDecision DecideFileCodec(const CodecQuestion& file) {
    FileCodecDecision result;
    CodecDecision& decision = result.decision;
    decision.encoding = file.encoding;
    // The defaults of CodecDecision already say UTF-8, so nothing else is set: attribute and
    // declared stay empty, and the file neither lends nor borrows a page.
    if (IsUtf16(file.encoding) || file.byteOrderMark || IsValidUtf8(file.bytes)) return result;
    decision.attribute = file.attribute;
    // Looked up before the user's choice is tried, so the decision still carries the file's own
    // declaration when another source wins.
    decision.declared = DeclaredCodec(file.bytes);
    if (decision.declared) decision.declaredFits = AllBytesDefined(*decision.declared, file.bytes);
    // lends stays false here: a page the user chose is not used as evidence for the folder's other
    // files.
    if (file.chosen) {
        decision.codec = *file.chosen;
        decision.source = CodecSource::Chosen;
        return result;
    }
    if (file.attribute) {
        decision.codec = *file.attribute;
        decision.source = CodecSource::Attribute;
        result.lends = true;
        return result;
    }
    if (decision.declared && decision.declaredFits) {
        decision.codec = *decision.declared;
        decision.source = CodecSource::Declared;
        result.lends = true;
        return result;
    }
    DetectionSample sample = SampleForDetection(file.bytes);
    const Detection detection = DetectInSample(sample, LanguageOfFileName(file.name));
    if (detection.codec) {
        decision.codec = *detection.codec;
        decision.source = CodecSource::Detected;
        decision.alternative = detection.alternative;
        // A page detected without confidence still serves this file but is not offered to others.
        result.lends = detection.confident;
        return result;
    }
    decision.codec = TextCodec::Windows1252;
    decision.source = CodecSource::Default;
    // With no high bytes in the sample there is nothing to weigh, so the file keeps Windows-1252
    // and pooling passes it by.
    result.undecided = sample.highBytes > 0;
    if (result.undecided) result.sample = std::move(sample);
    return result;
}

CodecDecision DecideCodec(const CodecQuestion& file) { return DecideFileCodec(file).decision; }

CodecDecision DecideCodec(std::string_view bytes, bool byteOrderMark,
                          std::optional<TextCodec> chosen, FileEncoding encoding) {
    return DecideCodec(CodecQuestion{{}, bytes, byteOrderMark, chosen, std::nullopt, encoding});
}

std::string EncodingText(const CodecDecision& decision) {
    if (IsUtf16(decision.encoding)) return FileEncodingText(decision.encoding);
    return CodecName(decision.codec);
}

void PoolFolderCodecs(std::span<FileCodecDecision> files) {
    // The pages the folder's files lend, by how many lend each.
    std::map<TextCodec, std::size_t> lent;
    // If an attribute names UTF-8 for a file whose bytes are not valid UTF-8, that page is not
    // lent.
    for (const FileCodecDecision& file : files)
        if (file.lends && file.decision.codec != TextCodec::Utf8) ++lent[file.decision.codec];
    if (lent.empty()) return;
    // lent is complete before this loop, so a file settled here adds no vote and the order of the
    // files does not matter.
    for (FileCodecDecision& file : files) {
        if (!file.undecided) continue;
        std::optional<TextCodec> best;
        std::size_t bestCount = 0;
        double bestScore = 0;
        for (const auto& [codec, count] : lent) {
            if (!SampleFits(codec, file.sample)) continue;
            // A page of another script reads the file's letters as signs or as letters
            // beside ASCII letters: it scores below zero.
            const double score = TextScore(codec, file.sample, std::nullopt);
            if (score < 0) continue;
            // Count outranks score: a page lent by 3 files beats one lent by 2 with a better
            // score. At 3 against 3 the higher score wins, and a full tie keeps the page that
            // comes first in the map.
            if (!best || count > bestCount || (count == bestCount && score > bestScore)) {
                best = codec;
                bestCount = count;
                bestScore = score;
            }
        }
        if (!best) continue;
        file.decision.codec = *best;
        file.decision.source = CodecSource::Detected;
        file.undecided = false;
    }
}

std::vector<CodecDecision> DecideFolderCodecs(std::span<const CodecQuestion> files) {
    std::vector<FileCodecDecision> decided;
    decided.reserve(files.size());
    for (const CodecQuestion& file : files) decided.push_back(DecideFileCodec(file));
    PoolFolderCodecs(decided);
    std::vector<CodecDecision> decisions;
    decisions.reserve(decided.size());
    for (FileCodecDecision& file : decided) decisions.push_back(file.decision);
    return decisions;
}

}  // namespace langfile
