// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Text to and from a code page's bytes: the conversions callers use, over the tables of
// CodePage (TextCodec.cpp).

#include <string>

#include "TextCodec.h"
#include "Utf8.h"

namespace langfile {

namespace {

// Calls each(code point) for the characters of text; an unpaired surrogate comes as itself.
template <class Each>
bool ForEachCodePoint(const QString& text, Each&& each) {
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        if (!each(c)) return false;
    }
    return true;
}

// The bytes of c; for a character without any, of a canonically equivalent sequence: its
// letter with as many of its marks joined to it as the code page has a character for, then
// the other marks (Windows-1258 holds "ê" and the combining dot below, not "ệ").
bool EncodeChar(const CodePage& page, char32_t c, std::string& out) {
    if (page.Encode(c, out)) return true;
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // an unpaired surrogate, not an escape
    if (QChar::decompositionTag(c) != QChar::Canonical) return false;
    const std::u32string marks =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toStdU32String();
    if (marks.size() < 2) return false;
    char32_t letter = marks[0];
    std::string rest;
    std::string ignored;
    for (std::size_t i = 1; i < marks.size(); ++i) {
        const char32_t pair[2] = {letter, marks[i]};
        const std::u32string joined =
            QString::fromUcs4(pair, 2).normalized(QString::NormalizationForm_C).toStdU32String();
        if (joined.size() == 1 && page.Encode(joined[0], ignored)) {
            letter = joined[0];
        } else if (!page.Encode(marks[i], rest)) {
            return false;
        }
    }
    std::string bytes;
    if (!page.Encode(letter, bytes)) return false;
    out += bytes;
    out += rest;
    return true;
}

}  // namespace

QString DecodeText(TextCodec codec, std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const char16_t* const end = CodePage::Of(codec).Decode(p, p + bytes.size(), begin);
    text.truncate(end - begin);
    return text;
}

void DecodeTextInto(TextCodec codec, std::string_view bytes, QString& text) {
    // Shrinking keeps the capacity: a buffer grown once serves every shorter text after it.
    text.resize(static_cast<qsizetype>(bytes.size()));
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const char16_t* const end = CodePage::Of(codec).Decode(p, p + bytes.size(), begin);
    text.truncate(end - begin);
}

bool CanEncode(TextCodec codec, const QString& text) {
    const CodePage& page = CodePage::Of(codec);
    std::string bytes;
    bool escapes = false;
    const bool all = ForEachCodePoint(text, [&](char32_t c) {
        escapes = escapes || IsEscape(c);
        return EncodeChar(page, c, bytes);
    });
    if (!all) return false;
    // Kept bytes next to new text may read as other characters (a stray lead byte before a
    // typed letter, the bytes of a broken sequence joined by deleting what stood between).
    return !escapes || DecodeText(codec, bytes) == text;
}

std::string EncodeText(TextCodec codec, const QString& text) {
    const CodePage& page = CodePage::Of(codec);
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    ForEachCodePoint(text, [&](char32_t c) {
        if (!EncodeChar(page, c, out)) out.push_back('?');
        return true;
    });
    return out;
}

std::string Utf8ForOutput(const QString& text) {
    constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const auto n = static_cast<std::size_t>(text.size());
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (IsEscape(c)) {
            // Only escapes can follow it with continuation bytes: the UTF-8 of a character
            // never starts with one.
            unsigned char run[4] = {static_cast<unsigned char>(c - kEscapeBase)};
            std::size_t length = 1;
            while (length < 4 && i + length < n && IsEscape(s[i + length])) {
                run[length] = static_cast<unsigned char>(s[i + length] - kEscapeBase);
                ++length;
            }
            if (Utf8Sequence(run, length) != 0)
                out += kReplacement;
            else
                out.push_back(static_cast<char>(run[0]));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out += kReplacement;
            continue;
        }
        AppendUtf8(c, out);
    }
    return out;
}

}  // namespace langfile
