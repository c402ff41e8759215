// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "Utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace langfile {

namespace {

enum class Width : std::uint8_t { Utf8, Single, Multi };

struct CodecInfo {
    TextCodec codec;
    const char* name;       // shown to the user
    const char* converter;  // the C library's name of its converter
    Width width;
    // Other names users give it, written as NormalName leaves them, separated by spaces.
    const char* aliases;
};

constexpr CodecInfo kCodecs[] = {
    {TextCodec::Utf8, "UTF-8", "UTF-8", Width::Utf8, "utf8"},
    {TextCodec::Windows1250, "Windows-1250", "CP1250", Width::Single, "cp1250 win1250 1250"},
    {TextCodec::Windows1251, "Windows-1251", "CP1251", Width::Single, "cp1251 win1251 1251"},
    {TextCodec::Windows1252, "Windows-1252", "CP1252", Width::Single, "cp1252 win1252 1252"},
    {TextCodec::Windows1253, "Windows-1253", "CP1253", Width::Single, "cp1253 win1253 1253"},
    {TextCodec::Windows1254, "Windows-1254", "CP1254", Width::Single, "cp1254 win1254 1254"},
    {TextCodec::Windows1255, "Windows-1255", "CP1255", Width::Single, "cp1255 win1255 1255"},
    {TextCodec::Windows1256, "Windows-1256", "CP1256", Width::Single, "cp1256 win1256 1256"},
    {TextCodec::Windows1257, "Windows-1257", "CP1257", Width::Single, "cp1257 win1257 1257"},
    {TextCodec::Windows1258, "Windows-1258", "CP1258", Width::Single, "cp1258 win1258 1258"},
    {TextCodec::Iso8859_1, "ISO-8859-1", "ISO-8859-1", Width::Single, "latin1 l1"},
    {TextCodec::Iso8859_2, "ISO-8859-2", "ISO-8859-2", Width::Single, "latin2 l2"},
    {TextCodec::Iso8859_3, "ISO-8859-3", "ISO-8859-3", Width::Single, "latin3 l3"},
    {TextCodec::Iso8859_4, "ISO-8859-4", "ISO-8859-4", Width::Single, "latin4 l4"},
    {TextCodec::Iso8859_5, "ISO-8859-5", "ISO-8859-5", Width::Single, "cyrillic"},
    {TextCodec::Iso8859_6, "ISO-8859-6", "ISO-8859-6", Width::Single, "arabic"},
    {TextCodec::Iso8859_7, "ISO-8859-7", "ISO-8859-7", Width::Single, "greek"},
    {TextCodec::Iso8859_8, "ISO-8859-8", "ISO-8859-8", Width::Single, "hebrew iso88598i"},
    {TextCodec::Iso8859_9, "ISO-8859-9", "ISO-8859-9", Width::Single, "latin5 l5"},
    {TextCodec::Iso8859_10, "ISO-8859-10", "ISO-8859-10", Width::Single, "latin6 l6"},
    {TextCodec::Iso8859_11, "ISO-8859-11", "ISO-8859-11", Width::Single, "tis620"},
    {TextCodec::Iso8859_13, "ISO-8859-13", "ISO-8859-13", Width::Single, "latin7 l7"},
    {TextCodec::Iso8859_14, "ISO-8859-14", "ISO-8859-14", Width::Single, "latin8 l8"},
    {TextCodec::Iso8859_15, "ISO-8859-15", "ISO-8859-15", Width::Single, "latin9 l9"},
    {TextCodec::Iso8859_16, "ISO-8859-16", "ISO-8859-16", Width::Single, "latin10 l10"},
    {TextCodec::Koi8R, "KOI8-R", "KOI8-R", Width::Single, ""},
    {TextCodec::Koi8U, "KOI8-U", "KOI8-U", Width::Single, ""},
    {TextCodec::Ibm866, "IBM866", "IBM866", Width::Single, "cp866 866"},
    {TextCodec::ShiftJis, "Shift_JIS", "CP932", Width::Multi,
     "sjis cp932 ms932 windows31j windows932 932"},
    {TextCodec::Gbk, "GBK", "GBK", Width::Multi, "cp936 windows936 936 gb2312 euccn"},
    {TextCodec::Gb18030, "GB18030", "GB18030", Width::Multi, ""},
    {TextCodec::Big5, "Big5", "BIG5", Width::Multi, "cp950 windows950 950"},
    {TextCodec::Uhc, "UHC", "CP949", Width::Multi, "cp949 windows949 949 euckr ksc56011987"},
};
constexpr std::size_t kCodecCount = std::size(kCodecs);

constexpr bool TableInOrder() {
    for (std::size_t i = 0; i < kCodecCount; ++i)
        if (static_cast<std::size_t>(kCodecs[i].codec) != i) return false;
    return true;
}
static_assert(TableInOrder(), "kCodecs lists the code pages in the order of TextCodec");

const CodecInfo& InfoOf(TextCodec codec) { return kCodecs[static_cast<std::size_t>(codec)]; }

// A name as compared: lower case, without "-", "_", ".", ":" and spaces.
std::string NormalName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '-' || c == '_' || c == '.' || c == ':' || c == ' ') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// GB18030's four-byte sequences, b1 b2 b3 b4 with b1, b3 in 0x81..0xFE and b2, b4 digits,
// numbered in order. The basic plane characters that have no two-byte form come first;
// from kFourByteSupplementary on they give U+10000 to U+10FFFF in order.
constexpr std::uint32_t kFourByteBmpCount = 39420;
constexpr std::uint32_t kFourByteSupplementary = 189000;
constexpr std::uint32_t FourByteIndex(const unsigned char* p) {
    return ((static_cast<std::uint32_t>(p[0] - 0x81) * 10 + (p[1] - 0x30)) * 126 + (p[2] - 0x81)) *
               10 +
           (p[3] - 0x30);
}
constexpr bool IsFourByte(const unsigned char* p) {
    return p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 &&
           p[2] <= 0xFE && p[3] >= 0x30 && p[3] <= 0x39;
}
void AppendFourByte(std::uint32_t index, std::string& out) {
    const char bytes[4] = {
        static_cast<char>(0x81 + index / 12600), static_cast<char>(0x30 + index / 1260 % 10),
        static_cast<char>(0x81 + index / 10 % 126), static_cast<char>(0x30 + index % 10)};
    out.append(bytes, 4);
}

// Packed encoded forms: the kind in the top byte, the bytes (or the four-byte index) below.
constexpr std::uint32_t kOneByte = 1u << 24;
constexpr std::uint32_t kTwoBytes = 2u << 24;
constexpr std::uint32_t kFourBytes = 4u << 24;

// How many bytes at the start of p[0, n) are ASCII: 16 at a time, then 8, then one by one.
std::size_t AsciiPrefix(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (high) return i + static_cast<std::size_t>(std::countr_zero(high));
    }
#endif
    for (; n - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// The code point of a valid UTF-8 sequence of len bytes.
inline char32_t Utf8Value(const unsigned char* p, std::size_t len) {
    switch (len) {
        case 2:
            return (char32_t{p[0] & 0x1Fu} << 6) | (p[1] & 0x3Fu);
        case 3:
            return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
        default:
            return (char32_t{p[0] & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) |
                   (char32_t{p[2] & 0x3Fu} << 6) | (p[3] & 0x3Fu);
    }
}

// One converter of the C library, closed with its owner.
class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(::iconv_open(to, from)),
          // iconv_open reports failure as (iconv_t)-1.
          valid_(reinterpret_cast<std::intptr_t>(cd_) != -1) {}
    ~Converter() {
        if (Valid()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return valid_; }

    // Converts in on its own, from a fresh state to a flushed one; the bytes made, or
    // nothing when in is not one whole, valid piece.
    std::optional<std::string> Convert(const void* in, std::size_t n) {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[64];
        char* inp = static_cast<char*>(const_cast<void*>(in));
        std::size_t inLeft = n;
        char* outp = out;
        std::size_t outLeft = sizeof out;
        if (::iconv(cd_, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0)
            return std::nullopt;
        if (::iconv(cd_, nullptr, nullptr, &outp, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(out, static_cast<std::size_t>(outp - out));
    }

private:
    iconv_t cd_;
    bool valid_;
};

// The single code point that bytes decode to on their own, or 0 (no code page here
// decodes a byte above 0x7F to U+0000).
char32_t DecodeAlone(Converter& decoder, const unsigned char* bytes, std::size_t n) {
    const std::optional<std::string> out = decoder.Convert(bytes, n);
    if (!out || out->size() != 4) return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(out->data());
    const char32_t c =
        char32_t{u[0]} | (char32_t{u[1]} << 8) | (char32_t{u[2]} << 16) | (char32_t{u[3]} << 24);
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) ? c : 0;
}

}  // namespace

std::span<const TextCodec> AllCodecs() {
    static const std::array<TextCodec, kCodecCount> all = [] {
        std::array<TextCodec, kCodecCount> codecs{};
        for (std::size_t i = 0; i < kCodecCount; ++i) codecs[i] = kCodecs[i].codec;
        return codecs;
    }();
    return all;
}

const char* CodecName(TextCodec codec) { return InfoOf(codec).name; }

std::optional<TextCodec> CodecForName(std::string_view name) {
    const std::string wanted = NormalName(name);
    if (wanted.empty()) return std::nullopt;
    for (const CodecInfo& info : kCodecs) {
        if (NormalName(info.name) == wanted) return info.codec;
        std::string_view aliases = info.aliases;
        while (!aliases.empty()) {
            const std::size_t space = aliases.find(' ');
            if (aliases.substr(0, space) == wanted) return info.codec;
            if (space == std::string_view::npos) break;
            aliases.remove_prefix(space + 1);
        }
    }
    return std::nullopt;
}

std::string KnownCodecNames() {
    std::string names;
    for (const CodecInfo& info : kCodecs) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

bool IsAscii(std::string_view bytes) {
    return AsciiPrefix(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) ==
           bytes.size();
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (;;) {
        // Plain ASCII in bulk: most of any language file, and the text between the letters
        // of other scripts.
        i += AsciiPrefix(p + i, n - i);
        if (i == n) return true;
        // A run of non-ASCII characters, one sequence after another, back to the bulk test
        // at the first ASCII byte.
        do {
            const std::size_t len = Utf8Sequence(p + i, n - i);
            if (len == 0) return false;
            i += len;
        } while (i < n && p[i] >= 0x80);
    }
}

TextCodec DetectCodec(std::string_view bytes) {
    return IsValidUtf8(bytes) ? TextCodec::Utf8 : TextCodec::Windows1252;
}

// The built code pages, one each, made at first use (from any thread).
struct CodePageStore {
    std::array<std::once_flag, kCodecCount> once;
    std::array<std::unique_ptr<CodePage>, kCodecCount> pages;

    const CodePage& Get(TextCodec codec) {
        const auto i = static_cast<std::size_t>(codec);
        std::call_once(once[i], [&] {
            pages[i].reset(new CodePage(codec));
            pages[i]->Build();
        });
        return *pages[i];
    }
};

const CodePage& CodePage::Of(TextCodec codec) {
    static CodePageStore store;
    return store.Get(codec);
}

CodePage::CodePage(TextCodec codec) : codec_(codec) {
    for (int b = 0; b < 0x80; ++b) single_[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
    for (int b = 0x80; b < 0x100; ++b)
        single_[static_cast<std::size_t>(b)] = static_cast<char16_t>(kEscapeBase + b);
}

void CodePage::Build() {
    const CodecInfo& info = InfoOf(codec_);
    if (info.width == Width::Utf8) {
        multiByte_ = true;
        // Lead bytes of sequences go to NextMultiByte; the others are escapes.
        static constexpr char16_t kMarker[256] = {};
        for (int b = 0xC2; b <= 0xF4; ++b) trail_[static_cast<std::size_t>(b)] = kMarker;
        return;
    }
    // Should the C library lack a converter, every byte above ASCII shows as an escape
    // and is kept: the file stays whole, only its letters are not shown.
    Converter decoder("UTF-32LE", info.converter);
    if (!decoder.Valid()) return;
    std::vector<int> leads;
    for (int b = 0x80; b < 0x100; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        if (const char32_t c = DecodeAlone(decoder, &byte, 1); c != 0 && c < 0x10000)
            single_[static_cast<std::size_t>(b)] = static_cast<char16_t>(c);
        else if (info.width == Width::Multi)
            leads.push_back(b);
    }
    if (info.width == Width::Multi) {
        multiByte_ = true;
        // Second bytes are never below 0x30 in these pages (GB18030's four-byte sequences
        // have digits there; the two-byte ones begin at 0x40).
        trails_.assign(leads.size() * 256, u'\0');
        std::size_t used = 0;
        for (const int lead : leads) {
            char16_t* row = trails_.data() + used * 256;
            bool any = false;
            for (int t = 0x30; t < 0x100; ++t) {
                const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                               static_cast<unsigned char>(t)};
                const char32_t c = DecodeAlone(decoder, pair, 2);
                if (c == 0 || c >= 0x10000) continue;
                row[t] = static_cast<char16_t>(c);
                any = true;
            }
            const unsigned char four[4] = {static_cast<unsigned char>(lead), 0x30, 0x81, 0x30};
            const bool fourByteLead = DecodeAlone(decoder, four, 4) != 0;
            fourByte_ = fourByte_ || fourByteLead;
            if (any || fourByteLead) {
                trail_[static_cast<std::size_t>(lead)] = row;
                ++used;
            }
        }
        if (fourByte_) {
            fourByteBmp_.assign(kFourByteBmpCount, u'\0');
            for (std::uint32_t index = 0; index < kFourByteBmpCount; ++index) {
                std::string bytes;
                AppendFourByte(index, bytes);
                const char32_t c =
                    DecodeAlone(decoder, reinterpret_cast<const unsigned char*>(bytes.data()), 4);
                if (c != 0 && c < 0x10000) fourByteBmp_[index] = static_cast<char16_t>(c);
            }
        }
    }
    Converter encoder(info.converter, "UTF-32LE");
    BuildEncoder(&encoder);
}

void CodePage::BuildEncoder(void* converter) {
    auto& encoder = *static_cast<Converter*>(converter);
    const auto put = [&](char32_t c, std::uint32_t form) {
        std::vector<std::uint32_t>& page = encode_[c >> 8];
        if (page.empty()) page.assign(256, 0);
        std::uint32_t& slot = page[c & 0xFF];
        if (slot == 0) {
            slot = form;
            return;
        }
        // A character with two forms (as some of Shift_JIS's kanji): the one the C library
        // writes, as Windows does.
        const unsigned char wide[4] = {
            static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
            static_cast<unsigned char>((c >> 16) & 0xFF), static_cast<unsigned char>(c >> 24)};
        const std::optional<std::string> bytes =
            encoder.Valid() ? encoder.Convert(wide, sizeof wide) : std::nullopt;
        std::string mine;
        const std::uint32_t kind = form & 0xFF000000u;
        if (kind == kOneByte)
            mine.push_back(static_cast<char>(form & 0xFF));
        else if (kind == kTwoBytes)
            mine = {static_cast<char>((form >> 8) & 0xFF), static_cast<char>(form & 0xFF)};
        else
            AppendFourByte(form & 0xFFFFFF, mine);
        if (bytes && *bytes == mine) slot = form;
    };
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t c = single_[static_cast<std::size_t>(b)];
        if (!IsEscape(c) && trail_[static_cast<std::size_t>(b)] == nullptr)
            put(c, kOneByte | static_cast<std::uint32_t>(b));
    }
    for (int lead = 0x80; lead < 0x100; ++lead) {
        const char16_t* row = trail_[static_cast<std::size_t>(lead)];
        if (row == nullptr) continue;
        for (int t = 0x30; t < 0x100; ++t)
            if (row[t] != 0) put(row[t], kTwoBytes | static_cast<std::uint32_t>(lead << 8 | t));
    }
    for (std::uint32_t index = 0; index < fourByteBmp_.size(); ++index)
        if (fourByteBmp_[index] != 0) put(fourByteBmp_[index], kFourBytes | index);
}

char32_t CodePage::NextMultiByte(const unsigned char*& p, const unsigned char* end) const {
    const unsigned char b = *p;
    const auto left = static_cast<std::size_t>(end - p);
    if (codec_ == TextCodec::Utf8) {
        if (const std::size_t len = Utf8Sequence(p, left)) {
            const char32_t c = Utf8Value(p, len);
            p += len;
            return c;
        }
    } else if (left >= 2) {
        if (const char16_t c = trail_[b][p[1]]) {
            p += 2;
            return c;
        }
        if (fourByte_ && left >= 4 && IsFourByte(p)) {
            const std::uint32_t index = FourByteIndex(p);
            char32_t c = 0;
            if (index < kFourByteBmpCount)
                c = fourByteBmp_[index];
            else if (index >= kFourByteSupplementary && index - kFourByteSupplementary < 0x100000)
                c = 0x10000 + (index - kFourByteSupplementary);
            if (c != 0) {
                p += 4;
                return c;
            }
        }
    }
    // An undefined sequence: its first byte is kept as an escape, and the next byte read
    // afresh (so an ASCII byte after a stray lead byte is itself again).
    ++p;
    return single_[b];
}

std::uint32_t CodePage::EncodedForm(char32_t c) const {
    if (c < 0x10000) {
        const std::vector<std::uint32_t>& page = encode_[c >> 8];
        return page.empty() ? 0 : page[c & 0xFF];
    }
    if (fourByte_ && c <= 0x10FFFF) return kFourBytes | (kFourByteSupplementary + (c - 0x10000));
    return 0;
}

bool CodePage::Encode(char32_t c, std::string& out) const {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    if (IsEscape(c)) {
        out.push_back(static_cast<char>(c - kEscapeBase));
        return true;
    }
    if (codec_ == TextCodec::Utf8) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        AppendUtf8(c, out);
        return true;
    }
    const std::uint32_t form = EncodedForm(c);
    switch (form & 0xFF000000u) {
        case kOneByte:
            out.push_back(static_cast<char>(form & 0xFF));
            return true;
        case kTwoBytes:
            out.push_back(static_cast<char>((form >> 8) & 0xFF));
            out.push_back(static_cast<char>(form & 0xFF));
            return true;
        case kFourBytes:
            AppendFourByte(form & 0xFFFFFF, out);
            return true;
        default:
            return false;
    }
}

char16_t* CodePage::Decode(const unsigned char* p, const unsigned char* end, char16_t* out) const {
    if (!multiByte_) {
        // One unit per byte, from the table: the loop a single-byte file's text takes.
        const char16_t* const table = single_.data();
        for (; p < end; ++p, ++out) *out = table[*p];
        return out;
    }
    while (p < end) {
        if (*p < 0x80) {
            // Runs of ASCII, widened as they are.
            const std::size_t run = AsciiPrefix(p, static_cast<std::size_t>(end - p));
            for (std::size_t i = 0; i < run; ++i) out[i] = p[i];
            out += run;
            p += run;
            continue;
        }
        const char32_t c = Next(p, end);
        if (c < 0x10000) {
            *out++ = static_cast<char16_t>(c);
        } else {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        }
    }
    return out;
}

}  // namespace langfile
