// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodecDetection.h"
#include "FileEncoding.h"
#include "TextCodec.h"

namespace langfile {

// Where a file's code page came from.
enum class CodecSource {
    Utf8,       // a UTF-8 byte-order mark, or the whole file valid UTF-8
    Chosen,     // the user's choice (--encoding, LANGCOMPARE_ENCODING, the locale)
    Attribute,  // the folder's .gitattributes (working-tree-encoding or encoding)
    Declared,   // the file's own declaration (LanguageCodePage=1251 and the like)
    Detected,   // detection: the bytes, the language of the file's name, the folder's files
    Default,    // none of these: Windows-1252
};

// "utf8", "chosen", "attribute", "declared", "detected", "default": the words langcheck
// writes in JSON.
const char* CodecSourceName(CodecSource source);
// How the window and langcheck's summary say it: "chosen", "from .gitattributes",
// "declared in the file", "detected", "default"; empty for UTF-8.
const char* CodecSourceText(CodecSource source);

struct CodecDecision {
    CodecDecision() = default;
    CodecDecision(TextCodec codec, CodecSource source) : codec(codec), source(source) {}

    TextCodec codec = TextCodec::Utf8;
    CodecSource source = CodecSource::Utf8;
    // Detected only: another page that reads the bytes as other text, between which and
    // codec nothing decides ("or ISO-8859-15").
    std::optional<TextCodec> alternative;
    // The file's own declaration, where it has one, and whether the file's bytes are all
    // defined in that page; the .gitattributes page, where the folder gives one.
    std::optional<TextCodec> declared;
    bool declaredFits = true;
    std::optional<TextCodec> attribute;
    // How the file is stored: a UTF-16 file (codec UTF-8, source Utf8: its text is held in
    // UTF-8) names its byte order and mark here.
    FileEncoding encoding = FileEncoding::Bytes;
    friend bool operator==(const CodecDecision&, const CodecDecision&) = default;
};

// One file of a folder, as its code page is decided.
struct CodecQuestion {
    CodecQuestion(std::string_view name, std::string_view bytes, bool byteOrderMark = false,
                  std::optional<TextCodec> chosen = std::nullopt,
                  std::optional<TextCodec> attribute = std::nullopt,
                  FileEncoding encoding = FileEncoding::Bytes)
        : name(name),
          bytes(bytes),
          byteOrderMark(byteOrderMark),
          chosen(chosen),
          attribute(attribute),
          encoding(encoding) {}

    std::string_view name;   // the file's name: its language is a hint
    std::string_view bytes;  // without the byte-order mark
    bool byteOrderMark = false;
    std::optional<TextCodec> chosen;     // the user's choice for the file
    std::optional<TextCodec> attribute;  // the page .gitattributes gives the file
    FileEncoding encoding;               // TMemIniFile::Encoding: UTF-16 decides alone
};

// How the window's header and langcheck's summary name a decision's encoding: "UTF-16LE
// with byte-order mark" and the like for a UTF-16 file, else the code page's name ("UTF-8",
// "Windows-1251").
std::string EncodingText(const CodecDecision& decision);

// A file's code page, decided in this order: UTF-8 for a UTF-16 file (its text is held in
// UTF-8, whatever the user chose), a byte-order mark or valid UTF-8;
// the user's choice; the .gitattributes page; the file's own declaration, when the file's
// bytes are all defined in that page; detection (pages ruled out by undefined bytes, the
// language of the file's name, the detector's statistics and the letters each page reads);
// Windows-1252.
CodecDecision DecideCodec(const CodecQuestion& file);

// The same for the files of one folder together: a file that detection leaves undecided
// takes the page that the folder's files detected with confidence (or declared, or given by
// .gitattributes) have, the most of them, among those that define all its bytes and read
// it as letters rather than signs.
std::vector<CodecDecision> DecideFolderCodecs(std::span<const CodecQuestion> files);

// DecideFolderCodecs in two steps, for callers that read the files on threads of their own:
// each file's decision where it was read (DecideFileCodec, any thread), then the folder's
// evidence for the files left undecided (PoolFolderCodecs).
struct FileCodecDecision {
    CodecDecision decision;
    DetectionSample sample;  // kept only for an undecided file
    bool undecided = false;  // the default only for want of evidence
    bool lends = false;      // its page may be lent to the folder's undecided files
};
FileCodecDecision DecideFileCodec(const CodecQuestion& file);
void PoolFolderCodecs(std::span<FileCodecDecision> files);

// DecideCodec for a file known by its bytes alone.
CodecDecision DecideCodec(std::string_view bytes, bool byteOrderMark,
                          std::optional<TextCodec> chosen,
                          FileEncoding encoding = FileEncoding::Bytes);

}  // namespace langfile
