#include "comparison/UpperCaseSearch.h"

#include <array>

namespace {

// ASCII upper-casing per byte; every byte from 0x80 maps to 0x80, which no ASCII text holds,
// so one lookup both folds a byte and tells that a wider character starts there.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80)
            table[b] = 0x80;
        else if (b >= 'a' && b <= 'z')
            table[b] = static_cast<unsigned char>(b - 'a' + 'A');
        else
            table[b] = static_cast<unsigned char>(b);
    }
    return table;
}
constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

constexpr std::uint8_t Unknown = 0xFF;

}  // namespace

UpperCaseSearch::UpperCaseSearch(const QString& text) : upper_(text.toUpper()) {
    lineBreak_ = upper_.contains(u'\r') || upper_.contains(u'\n');
    for (const QChar c : upper_)
        if (c.unicode() >= 0x80) asciiText_ = false;
    if (asciiText_) asciiNeedle_ = upper_.toLatin1().toStdString();
    needle_.assign(reinterpret_cast<const char16_t*>(upper_.utf16()),
                   static_cast<std::size_t>(upper_.size()));
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        const QString decoded = DecodeText(TextCodec::Windows1252, std::string_view(&byte, 1));
        windows1252_[b - 0x80] =
            decoded.size() == 1 ? decoded[0].unicode() : static_cast<char32_t>(0xFFFD);
    }
}

UpperCaseSearch::~UpperCaseSearch() = default;

const UpperCaseSearch::Upper& UpperCaseSearch::UpperOf(char32_t c) {
    Upper* slot = &astral_;
    if (c < 0x10000) {
        if (!bmp_) {
            bmp_ = std::make_unique<Upper[]>(0x10000);
            for (std::size_t i = 0; i < 0x10000; ++i) bmp_[i].size = Unknown;
        }
        slot = &bmp_[c];
        if (slot->size != Unknown) return *slot;
    }
    const QString upper = QString::fromUcs4(&c, 1).toUpper();
    slot->size = 0;
    slot->ascii = false;
    if (upper.size() > 3) {
        // No character upper-cases to more than three units; should one, its slot stays
        // uncomputed and the caller takes the QString path.
        slot->size = Unknown;
        return *slot;
    }
    for (const QChar unit : upper) {
        slot->unit[slot->size++] = unit.unicode();
        if (unit.unicode() < 0x80) slot->ascii = true;
    }
    return *slot;
}

bool UpperCaseSearch::Next(TextCodec codec, const unsigned char*& p, const unsigned char* end,
                           char32_t& c) {
    const unsigned char lead = *p;
    if (codec == TextCodec::Windows1252) {
        ++p;
        c = lead < 0x80 ? lead : windows1252_[lead - 0x80];
        return c != 0xFFFD;
    }
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        ++p;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    p += length;
    return true;
}

UpperCaseSearch::Scan UpperCaseSearch::AsciiScan(TextCodec codec, std::string_view bytes) {
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = h + bytes.size();
    const auto* n = reinterpret_cast<const unsigned char*>(asciiNeedle_.data());
    const std::size_t ns = asciiNeedle_.size();
    const unsigned char first = n[0];
    for (const unsigned char* p = h; p < end;) {
        const unsigned char u = Fold[*p];
        if (u == 0x80) {
            // A wider character whose upper-case form has no ASCII unit cannot be part of
            // an ASCII match: the scan goes on behind it. Any other needs the full scan.
            char32_t c = 0;
            if (!Next(codec, p, end, c)) return Scan::Full;
            const Upper& upper = UpperOf(c);
            if (upper.size == Unknown || upper.ascii) return Scan::Full;
            continue;
        }
        if (u == first && static_cast<std::size_t>(end - p) >= ns) {
            std::size_t k = 1;
            while (k < ns && Fold[p[k]] == n[k]) ++k;
            if (k == ns) return Scan::Found;
        }
        ++p;
    }
    return Scan::NotFound;
}

bool UpperCaseSearch::FullScan(TextCodec codec, std::string_view bytes, bool& decided) {
    buffer_.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            buffer_.push_back(static_cast<char16_t>(Fold[*p]));
            ++p;
            continue;
        }
        char32_t c = 0;
        if (!Next(codec, p, end, c)) return decided = false;
        const Upper& upper = UpperOf(c);
        if (upper.size == Unknown) return decided = false;
        buffer_.append(upper.unit, upper.size);
    }
    decided = true;
    return std::u16string_view(buffer_).find(needle_) != std::u16string_view::npos;
}

bool UpperCaseSearch::Matches(TextCodec codec, std::string_view bytes) {
    if (needle_.empty()) return false;
    if (asciiText_) {
        const Scan scan = AsciiScan(codec, bytes);
        if (scan != Scan::Full) return scan == Scan::Found;
    } else {
        // The upper-case form of ASCII is ASCII, so it never holds a non-ASCII needle.
        bool ascii = true;
        for (const char b : bytes)
            if (static_cast<unsigned char>(b) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) return false;
    }
    bool decided = false;
    const bool found = FullScan(codec, bytes, decided);
    if (decided) return found;
    return Matches(DecodeText(codec, bytes));
}
