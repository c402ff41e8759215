// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string_view>

namespace langfile {

// How a language file stores its text on disk, before any code page is thought of.
//  - Bytes: 8-bit text or UTF-8 (with or without its byte-order mark); the code page is
//    decided by CodecDecision.
//  - Utf16*: UTF-16 in that byte order, with a byte-order mark (Bom) or without one (the
//    NUL bytes of its ASCII characters leave no doubt). Such a document holds the UTF-8
//    form of the text: each character's UTF-8 bytes, an unpaired surrogate as the three
//    bytes its code point would take (ED A0..BF xx), so the structure of the file ("[",
//    "=", line ends) reads as in any other file and a save gives the UTF-16 back, unit for
//    unit. Its code page is UTF-8 and every typed character can be stored.
enum class FileEncoding : std::uint8_t {
    Bytes,
    Utf16LeBom,
    Utf16BeBom,
    Utf16Le,
    Utf16Be,
};

constexpr bool IsUtf16(FileEncoding e) { return e != FileEncoding::Bytes; }
constexpr bool IsBigEndian(FileEncoding e) {
    return e == FileEncoding::Utf16BeBom || e == FileEncoding::Utf16Be;
}
constexpr bool HasWideMark(FileEncoding e) {
    return e == FileEncoding::Utf16LeBom || e == FileEncoding::Utf16BeBom;
}

// How the window and langcheck's summary name it: "UTF-16LE with byte-order mark",
// "UTF-16BE without byte-order mark", ...; empty for Bytes (the code page's name says it).
const char* FileEncodingText(FileEncoding e);
// The word langcheck's JSON writes: "utf-16le-bom", "utf-16be-bom", "utf-16le", "utf-16be",
// "bytes".
const char* FileEncodingName(FileEncoding e);

// How the bytes of a whole file are stored: a UTF-16 byte-order mark (FF FE, FE FF, but not
// the UTF-32 marks FF FE 00 00 and 00 00 FE FF, which stay refused); else UTF-16 without a
// mark only when the NUL pattern leaves no doubt: an even size, a NUL among the first 16
// bytes, and in the first 64 KiB a NUL byte beside at least every fourth character on the
// same side (the high byte of ASCII text), "=" or "[" among them, at most one unit with the
// NUL on the other side for every eight, and at most one unit in sixteen 00 00; else Bytes.
// A UTF-8 byte-order mark is Bytes. Without a mark the answer rests on the text: a save
// that leaves little ASCII at the start of such a file (or many U+0000) can make it read as
// 8-bit text next time.
FileEncoding DetectFileEncoding(std::string_view bytes);

}  // namespace langfile
