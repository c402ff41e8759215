#include "TextCodec.h"

#include <QStringDecoder>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves unassigned map to
// the C1 control of the same value, so every byte decodes and encodes back unchanged.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of a UTF-16 unit, or -1 when it has none.
int Byte1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == c) return 0x80 + i;
    }
    return -1;
}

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

}  // namespace

TextCodec DetectCodec(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (;;) {
        // Plain ASCII in bulk: most of any language file, and the text between the letters
        // of other scripts.
        i += AsciiPrefix(p + i, n - i);
        if (i == n) return TextCodec::Utf8;
        // A run of non-ASCII characters, one sequence after another, back to the bulk test
        // at the first ASCII byte.
        do {
            const std::size_t len = langfile::Utf8Sequence(p + i, n - i);
            if (len == 0) return TextCodec::Windows1252;
            i += len;
        } while (i < n && p[i] >= 0x80);
    }
}

QString DecodeText(TextCodec codec, std::string_view bytes) {
    if (codec == TextCodec::Utf8) {
        // QString::fromUtf8 takes a U+FEFF at the start for a byte-order mark and drops it;
        // in a value it is a character like any other.
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            QStringDecoder decoder(
                QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            return decoder.decode(
                QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char16_t{b});
    }
    return text;
}

bool CanEncode(TextCodec codec, const QString& text) {
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    if (codec == TextCodec::Windows1252) {
        for (qsizetype i = 0; i < n; ++i) {
            if (Byte1252(s[i]) < 0) return false;
        }
        return true;
    }
    // UTF-8 holds every character; only a lone surrogate half has no byte form.
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i])) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                ++i;
                continue;
            }
            return false;
        }
        if (QChar::isLowSurrogate(s[i])) return false;
    }
    return true;
}

std::string EncodeText(TextCodec codec, const QString& text) {
    if (codec == TextCodec::Utf8) {
        const QByteArray bytes = text.toUtf8();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Byte1252(s[i]);
        out.push_back(static_cast<char>(b < 0 ? '?' : b));
    }
    return out;
}

const char* CodecName(TextCodec codec) {
    return codec == TextCodec::Utf8 ? "UTF-8" : "Windows-1252";
}
