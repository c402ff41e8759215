// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The search's quick byte test and the table search around it: the test may let a cell pass
// that does not match, never drop one that does.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/CellTable.h"
#include "comparison/UpperCaseSearch.h"

using namespace langfile;
using namespace comparison;

namespace {

// Cell bytes in a block of their exact size, so that the sanitizer sees any read past them.
class Bytes {
public:
    explicit Bytes(std::string_view text)
        : size_(text.size()), data_(std::make_unique<char[]>(text.size())) {
        if (size_ > 0) std::memcpy(data_.get(), text.data(), size_);
    }
    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> data_;
};

bool Rule(TextCodec codec, std::string_view bytes, const QString& text) {
    return SearchUpper(DecodeText(codec, bytes)).contains(SearchUpper(text));
}

// Texts whose keys are each kind: a pair of letters, of signs whose bytes differ from
// others' by the case bit only ("[" and "{", "@" and "`"), a unit that wider characters also
// give ("S" of "ß", "ſ", "ﬆ"), no ASCII unit at all.
// Signs that are second bytes of Shift_JIS and Big5 characters ("表" is 0x95 "\\").
const char* const Texts[] = {"zq", "ZQX", "st", "SS", "fi",  "I",    "[",   "{z",  "@`",
                             "a[", "éz",  "м",  "Ÿ",  "ß",   "9 ",   "ÉTÉ", "FFI", "ſt",
                             "ıq", "a.b", "\\", "]",  "\\n", "表示", "許"};

// The code pages the cells are written in: one of each kind.
const TextCodec Codecs[] = {TextCodec::Utf8,     TextCodec::Windows1252, TextCodec::Windows1251,
                            TextCodec::ShiftJis, TextCodec::Big5,        TextCodec::Gb18030};

TEST(UpperCaseSearch, QuickTestNeverDropsAMatch) {
    const char* const pieces[] = {"a",  "Z",  "z",  "q",  "Q",  "S",  "s", "t",  "i", "f", "[",
                                  "{",  "@",  "`",  " ",  ".",  "b",  "é", "ß",  "ﬆ", "ı", "ſ",
                                  "ﬁ",  "М",  "м",  "€",  "ÿ",  "Ÿ",  "9", "\t", "X", "x", "表",
                                  "示", "ソ", "ゾ", "許", "功", "\\", "]", "n"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (const char* text : Texts) {
        const QString needle = QString::fromUtf8(text);
        UpperCaseSearch search(needle);
        int matched = 0;
        for (int i = 0; i < 300; ++i) {
            QString cell;
            for (int n = length(random); n > 0; --n)
                cell += QString::fromUtf8(pieces[piece(random)]);
            // Now and then the text itself, in either case, somewhere in the cell.
            if (i % 4 == 0)
                cell.insert(static_cast<qsizetype>(random() % (cell.size() + 1)),
                            i % 8 == 0 ? needle.toLower() : needle);
            for (const TextCodec codec : Codecs) {
                if (!CanEncode(codec, cell)) continue;
                const Bytes bytes(EncodeText(codec, cell));
                const bool expected = Rule(codec, bytes.View(), needle);
                matched += expected;
                if (expected) {
                    EXPECT_TRUE(search.MayMatch(bytes.View()))
                        << text << " in " << cell.toStdString();
                }
                EXPECT_EQ(search.Matches(codec, bytes.View()), expected)
                    << text << " in " << cell.toStdString();
            }
        }
        EXPECT_GT(matched, 0) << text;
    }
}

// Bytes as they come, broken sequences and stray first bytes included, in every code page.
TEST(UpperCaseSearch, AnyBytesInAnyCodePageAgreeWithTheRule) {
    const unsigned char pieces[] = {'A',  'a',  '\\', ']',  '[',  'n',  '0',  0x5C, 0x81, 0x95,
                                    0x83, 0xA4, 0xB3, 0xE0, 0xFF, 0x80, 0xC3, 0x30, ' '};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (const TextCodec codec : AllCodecs()) {
        const QString texts[] = {QStringLiteral("\\"),          QStringLiteral("]"),
                                 QStringLiteral("a]"),          QStringLiteral("\\N"),
                                 DecodeText(codec, "\x95\x5C"), DecodeText(codec, "\xE0")};
        for (const QString& text : texts) {
            UpperCaseSearch search(text);
            for (int i = 0; i < 200; ++i) {
                std::string cell;
                for (int n = length(random); n > 0; --n)
                    cell.push_back(static_cast<char>(pieces[piece(random)]));
                const Bytes bytes(cell);
                const bool expected = Rule(codec, bytes.View(), text);
                if (expected) {
                    EXPECT_TRUE(search.MayMatch(bytes.View())) << CodecName(codec);
                }
                EXPECT_EQ(search.Matches(codec, bytes.View()), expected) << CodecName(codec);
            }
        }
    }
}

TEST(UpperCaseSearch, EscapesStayThemselvesInUpperCase) {
    QString text = QStringLiteral("a");
    text += QChar(0xDC95);
    text += QStringLiteral("b");
    text += QChar(0xDCE0);
    QString upper = QStringLiteral("A");
    upper += QChar(0xDC95);
    upper += QStringLiteral("B");
    upper += QChar(0xDCE0);
    EXPECT_EQ(SearchUpper(text), upper);
    // Never the replacement mark they are drawn as.
    EXPECT_FALSE(UpperCaseSearch(QStringLiteral("\uFFFD")).Matches(text));
    EXPECT_FALSE(UpperCaseSearch(QStringLiteral("\uFFFD")).Matches(TextCodec::Utf8, "a\x95"));
}

TEST(UpperCaseSearch, ASecondByteIsNoSign) {
    // "表" and "ソ" in Shift_JIS end in the byte of "\\", "ゾ" in that of "]".
    const Bytes cell("\x95\x5C\x83\x5C\x83\x5D");
    EXPECT_FALSE(UpperCaseSearch(QStringLiteral("\\")).Matches(TextCodec::ShiftJis, cell.View()));
    EXPECT_FALSE(UpperCaseSearch(QStringLiteral("]")).Matches(TextCodec::ShiftJis, cell.View()));
    EXPECT_TRUE(UpperCaseSearch(QString::fromUtf8("ソ")).Matches(TextCodec::ShiftJis, cell.View()));
    EXPECT_TRUE(UpperCaseSearch(QStringLiteral("\\")).Matches(TextCodec::Windows1252, cell.View()));
}

// U+FEFF is a character like any other, also where a byte-order mark could stand: it
// matches itself and keeps the letters on either side apart.
TEST(UpperCaseSearch, UFeffIsACharacterOfTheText) {
    const QString feff(QChar(0xfeff));
    const struct {
        const char* cell;
        QString text;
        bool matches;
    } cases[] = {
        {"Ti\xef\xbb\xbftel", "titel", false},
        {"Ti\xef\xbb\xbftel", "i" + feff + "T", true},
        {"\xef\xbb\xbfx", feff, true},
        {"\xef\xbb\xbfx", feff + "X", true},
        {"x", feff, false},
    };
    for (const auto& c : cases) {
        const Bytes bytes(c.cell);
        EXPECT_EQ(UpperCaseSearch(c.text).Matches(TextCodec::Utf8, bytes.View()), c.matches)
            << c.cell << " / " << c.text.toStdString();
    }
}

// Every length and offset around the blocks of 8 and 16 bytes the test reads at a time.
TEST(UpperCaseSearch, QuickTestFindsTheKeyAtEveryOffset) {
    struct Case {
        const char* text;
        const char* placed;  // a form of the text in the cell
        const char* near;    // bytes close to the text's key that must not pass
    };
    const Case cases[] = {
        {"zq", "Zq", "zbq"},            // a pair, apart
        {"q[", "Q[", "q{"},             // a pair with a sign: exact, not by case
        {"@", "@", "`"},                // a sign alone
        {"x", "X", "y"},                // a letter alone
        {"s", "\xC3\x9F", "t"},         // "ß": a wider character gives the key
        {"\xD0\x9C", "\xD0\xBC", "M"},  // Cyrillic: only wider characters
    };
    for (const Case& c : cases) {
        UpperCaseSearch search(QString::fromUtf8(c.text));
        const std::string placed = c.placed;
        for (std::size_t n = 0; n <= 40; ++n) {
            const std::string filler(n, 'b');
            const Bytes plain(filler);
            EXPECT_FALSE(search.MayMatch(plain.View())) << c.text << " length " << n;
            for (std::size_t at = 0; at <= n; ++at) {
                const Bytes with(filler.substr(0, at) + placed + filler.substr(at));
                EXPECT_TRUE(search.MayMatch(with.View())) << c.text << " at " << at << " of " << n;
                EXPECT_TRUE(search.Matches(TextCodec::Utf8, with.View()));
                const Bytes near(filler.substr(0, at) + c.near + filler.substr(at));
                EXPECT_FALSE(search.MayMatch(near.View()))
                    << c.text << " near at " << at << " of " << n;
            }
        }
    }
}

TEST(UpperCaseSearch, FirstMayMatchGivesTheFirstCellThatPasses) {
    const Bytes cells[] = {Bytes("open"), Bytes(""), Bytes("the zoom"), Bytes("a ZQ b"),
                           Bytes("zq")};
    std::vector<const char*> data;
    std::vector<std::uint32_t> size;
    for (const Bytes& cell : cells) {
        data.push_back(cell.View().data());
        size.push_back(static_cast<std::uint32_t>(cell.View().size()));
    }
    UpperCaseSearch pair(QStringLiteral("zq"));
    EXPECT_EQ(pair.FirstMayMatch(data.data(), size.data(), 5), 3u);
    EXPECT_EQ(pair.FirstMayMatch(data.data(), size.data(), 3), 3u);
    EXPECT_EQ(pair.FirstMayMatch(data.data() + 4, size.data() + 4, 1), 0u);
    // A text of line breaks alone has no key: every cell passes.
    UpperCaseSearch breaks(QStringLiteral("\r\n"));
    EXPECT_EQ(breaks.FirstMayMatch(data.data(), size.data(), 5), 0u);
}

// A table of many rows, so that the search goes over several blocks of rows and columns.
TEST(FindRow, ManyRowsAgreeWithTheRowTextRule) {
    constexpr int rows = 10000;
    CellTable table(3, rows);
    table.SetColumnCodec(2, TextCodec::Windows1252);
    std::vector<std::unique_ptr<Bytes>> store;
    const auto view = [&](std::string_view text) {
        store.push_back(std::make_unique<Bytes>(text));
        return store.back()->View();
    };
    const std::uint32_t section = table.AddSectionName(view("Sec"));
    const std::uint32_t marked = table.AddSectionName(view("Zqxsec"));
    const std::string_view key = view("k");
    const std::string_view value = view("open the zoom file \xC3\xA9t\xC3\xA9 and more text");
    const std::string_view other = view("print all \xE9t\xE9 pages");
    for (int row = 2; row < rows; ++row) {
        table.SetEntryRow(row, row >= 8000 ? marked : section, key);
        table.SetLoadedText(1, row, value);
        table.SetLoadedText(2, row, other);
    }
    table.SetSectionRow(2, section);
    table.SetLoadedText(2, 4097, view("at the end zqx"));
    table.SetLoadedText(1, 4100, view("zqx"));
    // Loaded bytes that match under an edit that does not, and an edit that matches.
    table.SetLoadedText(1, 300, view("zqx"));
    table.SetCells(1, 300, QStringLiteral("other"));
    table.SetCells(2, 6000, QStringLiteral("edited ZQX!"));
    table.SetCells(0, 7000, QStringLiteral("Zqx label"));

    const char* const texts[] = {"zqx",         "ZQX!",  "zqxsec.k", "k\r\nzqx",
                                 "x label\r\n", "[sec]", "c.k"};
    const int tops[] = {0, 1, 299, 300, 4096, 4097, 4098, 4099, 4100, 4101, 6000, 7999, 9998};
    for (const char* text : texts) {
        const QString needle = QString::fromUtf8(text);
        std::vector<bool> matches(rows);
        for (int row = 0; row < rows; ++row)
            matches[static_cast<std::size_t>(row)] =
                table.Rows(row).toUpper().contains(needle.toUpper());
        for (const int top : tops) {
            std::optional<int> expected;
            for (int row = top; row < rows && !expected; ++row)
                if (matches[static_cast<std::size_t>(row)]) expected = row;
            EXPECT_EQ(table.FindRow(top, needle), expected) << text << " from " << top;
        }
    }
    EXPECT_EQ(table.FindRow(0, QStringLiteral("zqx")), 4097);
    EXPECT_EQ(table.FindRow(4098, QStringLiteral("zqx")), 4100);
    EXPECT_EQ(table.FindRow(4101, QStringLiteral("zqx")), 6000);
}

}  // namespace
