// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace langfile {

// The code page of one language file: how its bytes are shown as text, and how typed text
// is stored in it. Every code page here keeps the bytes 0x00 to 0x7F as ASCII, so the file's
// structure ("[", "]", "=", line ends) reads the same in all of them; above 0x7F each has its
// own table (see CodePage).
enum class TextCodec : std::uint8_t {
    Utf8,
    Windows1250,
    Windows1251,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    Iso8859_1,
    Iso8859_2,
    Iso8859_3,
    Iso8859_4,
    Iso8859_5,
    Iso8859_6,
    Iso8859_7,
    Iso8859_8,
    Iso8859_9,
    Iso8859_10,
    Iso8859_11,
    Iso8859_13,
    Iso8859_14,
    Iso8859_15,
    Iso8859_16,
    Koi8R,
    Koi8U,
    Ibm866,
    ShiftJis,  // as Windows writes it (code page 932)
    Gbk,       // code page 936
    Gb18030,
    Big5,  // code page 950
    Uhc,   // code page 949, a superset of EUC-KR
};

// Every code page, UTF-8 first, in the order above.
std::span<const TextCodec> AllCodecs();

// The name shown to the user and written by langcheck: "UTF-8", "Windows-1251", "KOI8-R",
// "Shift_JIS", ...
const char* CodecName(TextCodec codec);

// The code page a user names: its own name or a usual alias ("cp1251", "latin2", "sjis",
// "euc-kr"), without regard to case, "-", "_" or spaces. Nothing for a name it does not know.
std::optional<TextCodec> CodecForName(std::string_view name);

// The names CodecForName knows best, one per code page, for messages: "UTF-8, Windows-1250, ..."
std::string KnownCodecNames();

// True when every byte is ASCII (below 0x80): such bytes read the same in every code page.
bool IsAscii(std::string_view bytes);

// True when the whole of bytes is valid UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 for valid UTF-8, else Windows-1252: how a file read without any other knowledge is
// shown.
TextCodec DetectCodec(std::string_view bytes);

// A byte that the code page does not define (or, in UTF-8, a byte of no valid sequence) is
// shown as the unpaired surrogate kEscapeBase + byte: drawn as the replacement mark "\uFFFD",
// and encoded back to the same byte, so a cell can be edited around it without losing it.
// No one can type an unpaired surrogate, so it never stands for a typed character.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr bool IsEscape(char32_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

// The text of bytes. Never fails and keeps every character (a U+FEFF at the start included).
QString DecodeText(TextCodec codec, std::string_view bytes);
// The same into text, whose storage is kept from call to call (for loops over many cells).
void DecodeTextInto(TextCodec codec, std::string_view bytes, QString& text);

// True when text can be stored in the code page and reads back as the same characters: every
// character has bytes there (a character without may go through its canonical decomposition,
// as Vietnamese letters do in Windows-1258), and the bytes of escapes (see kEscapeBase) do not
// join the text beside them into other characters.
bool CanEncode(TextCodec codec, const QString& text);

// The bytes of text in the code page. Precondition: CanEncode(codec, text); a character
// without bytes becomes "?".
std::string EncodeText(TextCodec codec, const QString& text);

// The UTF-8 of decoded text for a report or a message (QString::toUtf8 would write "?" for
// an escape). Each escape becomes the byte it keeps, as a UTF-8 file's own broken bytes stay,
// so VisibleText shows it as "\x98" and a UTF-8 reader as U+FFFD. Where kept bytes in a row
// would read as a UTF-8 character (two undefined bytes of ISO-8859-3, C3 A5, read as "å"),
// the first is written as U+FFFD instead: no character appears that the file does not hold.
// Any other unpaired surrogate is written as U+FFFD.
std::string Utf8ForOutput(const QString& text);

// One code page's tables, for loops that go through bytes character by character (the row
// search) without building a QString. Built once, at first use, from the C library's
// converters (iconv), the system's own record of these code pages.
class CodePage {
public:
    static const CodePage& Of(TextCodec codec);

    TextCodec Codec() const { return codec_; }
    // True when some character takes more than one byte (UTF-8 and the East Asian pages);
    // then a byte below 0x80 may be part of such a character (in Shift_JIS "\x95\\" is one).
    bool MultiByte() const { return multiByte_; }

    // The character at p (p < end), moving p past it: a code point, or an escape.
    char32_t Next(const unsigned char*& p, const unsigned char* end) const {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            return b;
        }
        const char16_t* trail = trail_[b];
        if (trail == nullptr) {
            ++p;
            return single_[b];
        }
        return NextMultiByte(p, end);
    }

    // The bytes of one character appended to out; false, appending nothing, when it has none.
    bool Encode(char32_t c, std::string& out) const;

    // The text of p[0, end) written to out, which has room for one unit per byte (no byte
    // gives more: a character of two units takes four bytes); gives the end of what it wrote.
    char16_t* Decode(const unsigned char* p, const unsigned char* end, char16_t* out) const;

private:
    explicit CodePage(TextCodec codec);
    char32_t NextMultiByte(const unsigned char*& p, const unsigned char* end) const;
    std::uint32_t EncodedForm(char32_t c) const;
    void Build();
    void BuildEncoder(void* converter);

    TextCodec codec_;
    bool multiByte_ = false;
    bool fourByte_ = false;  // GB18030's four-byte sequences
    // single_[b]: the character of byte b when it stands alone (an escape when undefined).
    std::array<char16_t, 256> single_{};
    // trail_[lead]: for a lead byte of two-byte characters, the character of each second
    // byte (0 when the pair is undefined); null for other bytes.
    std::array<const char16_t*, 256> trail_{};
    std::u16string trails_;       // the storage of the trail tables
    std::u16string fourByteBmp_;  // GB18030: basic plane characters by four-byte index
    // Encoding: characters of the basic plane by pages of 256, each form packed as
    // EncodedForm gives it; an empty page holds none.
    std::array<std::vector<std::uint32_t>, 256> encode_{};

    friend struct CodePageStore;
};

}  // namespace langfile
