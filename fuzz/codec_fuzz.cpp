// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Fuzz target for the code pages. For any bytes and every code page:
//  - decoding never crashes, and what it gives can be stored again: in UTF-8 and the
//    single-byte pages as the same bytes; in the East Asian pages, whose characters may have
//    two forms, as bytes that come back unchanged once written, unless kept bytes (escapes)
//    would then join their neighbours (the edit is refused with that reason);
//  - a text typed into the decoded text is either refused or reads back as typed;
//  - deciding the page of the bytes never crashes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>

#include "langfile/CodecDecision.h"
#include "langfile/TextCodec.h"

using namespace langfile;

namespace {

[[noreturn]] void Fail(TextCodec codec, const char* what) {
    std::fprintf(stderr, "fuzz_codec: %s: %s\n", CodecName(codec), what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const TextCodec codec : AllCodecs()) {
        const QString text = DecodeText(codec, bytes);
        const bool escapes =
            std::any_of(text.begin(), text.end(), [](QChar c) { return IsEscape(c.unicode()); });
        if (!CodePage::Of(codec).MultiByte() || codec == TextCodec::Utf8) {
            if (!CanEncode(codec, text)) Fail(codec, "decoded text cannot be stored");
            if (EncodeText(codec, text) != bytes) Fail(codec, "unedited bytes changed");
        } else if (CanEncode(codec, text)) {
            const std::string again = EncodeText(codec, text);
            if (DecodeText(codec, again) != text) Fail(codec, "written text reads differently");
            if (EncodeText(codec, DecodeText(codec, again)) != again)
                Fail(codec, "second write differs");
        } else if (!escapes) {
            Fail(codec, "decoded text without escapes cannot be stored");
        }
        // An edit: the first bytes, read as Latin-1, typed into the middle of the text.
        const qsizetype at = text.size() / 2;
        const QString typed = QString::fromLatin1(bytes.data(), std::min<qsizetype>(4, size));
        QString edited = text;
        edited.insert(at > 0 && edited[at - 1].isHighSurrogate() ? at + 1 : at, typed);
        if (CanEncode(codec, edited)) {
            // It reads back as typed; a character that went through its decomposition
            // (Windows-1258) as the same letter and marks.
            const QString back = DecodeText(codec, EncodeText(codec, edited));
            if (back.normalized(QString::NormalizationForm_C) !=
                edited.normalized(QString::NormalizationForm_C))
                Fail(codec, "an accepted edit reads back differently");
        }
    }
    (void)DecideCodec(bytes, false, std::nullopt);
    return 0;
}
