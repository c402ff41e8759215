#pragma once

#include <QString>
#include <string>
#include <string_view>

// How the bytes of one language file are shown as text. Chosen once per file at load:
// UTF-8 when the whole file is valid UTF-8 (plain ASCII included), otherwise Windows-1252,
// mapped losslessly (its five unassigned bytes map to the C1 control points of the same value).
enum class TextCodec { Utf8, Windows1252 };

// The codec of a whole file's bytes (byte-order mark excluded).
TextCodec DetectCodec(std::string_view bytes);

QString DecodeText(TextCodec codec, std::string_view bytes);

// True when every character of text has a byte form in the codec.
bool CanEncode(TextCodec codec, const QString& text);

// The bytes of text in the codec. Precondition: CanEncode(codec, text).
std::string EncodeText(TextCodec codec, const QString& text);

// A short name for messages: "UTF-8" or "Windows-1252".
const char* CodecName(TextCodec codec);
