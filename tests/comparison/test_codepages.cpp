// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Language files in other code pages in the comparison: shown, searched, marked and edited
// with each file's own code page, and each column's code page named for its header.

#include <gtest/gtest.h>

#include <QString>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

// Russian in Windows-1251: enough text for the detector to know it.
const std::string Russian1251 = Lines({
    "[Main]",
    "Title=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xFF\xE7\xFB\xEA\xEE\xE2\xFB\xF5 "
    "\xF4\xE0\xE9\xEB\xEE\xE2",  // Редактор языковых файлов
    "Open=\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB",  // Открыть файл
    "Save=\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF?",
});

// Shift_JIS: "表" ends in the byte of "\", "ゾ" in that of "]".
const std::string Japanese = Lines({
    "[Main]", "Title=\x95\x5C\x8E\xA6\x83\x5D", "Open=\x83\x5D]",
    "Save=\x81 A",  // a byte that begins no character here, then " A"
});

class CodePages : public ::testing::Test {
protected:
    void Load(const std::string& first, const std::string& second) {
        folder.write("English.ini", Lines({"[Main]", "Title=Title", "Open=Open", "Save=Save"}));
        folder.write("Russian.ini", Russian1251);
        folder.write("Japanese.ini", Japanese);
        folder.write("French.ini", Lines({"[Main]", "Title=Titr\xE9"}));
        comparison.LoadFiles(
            {.firstLanguage = first, .secondLanguage = second, .encodings = encodings});
    }
    int RowOf(const char* label) const { return RowOfLabel(comparison.Table(), label); }

    WorkingFolder folder;
    Comparison comparison;
    langfile::EncodingChoice encodings;
};

TEST_F(CodePages, EachColumnIsShownInItsFilesCodePage) {
    encodings.Add("japanese.ini=cp932");
    Load("Russian.ini", "Japanese.ini");
    EXPECT_EQ(comparison.ColumnCodecText(0), "");
    EXPECT_EQ(comparison.ColumnCodecText(1), "English.ini: UTF-8");
    EXPECT_EQ(comparison.ColumnCodecText(2), "Russian.ini: Windows-1251, detected");
    EXPECT_EQ(comparison.ColumnCodecText(3), "Japanese.ini: Shift_JIS, chosen");
    const CellTable& table = comparison.Table();
    EXPECT_EQ(table.Cells(2, RowOf("Main.Open")), QString::fromUtf8("Открыть файл"));
    EXPECT_EQ(table.Cells(3, RowOf("Main.Title")), QString::fromUtf8("表示ゾ"));
    EXPECT_EQ(table.Cells(3, RowOf("Main.Open")), QString::fromUtf8("ゾ]"));
    // The tooltip follows its column when the columns are swapped.
    ASSERT_TRUE(comparison.MoveColumn(3, 2));
    EXPECT_EQ(comparison.ColumnCodecText(2), "Japanese.ini: Shift_JIS, chosen");
}

TEST_F(CodePages, ChoiceAndDefaultAreNamed) {
    encodings.Add("koi8-r");
    Load("Russian.ini", "French.ini");
    EXPECT_EQ(comparison.ColumnCodecText(2), "Russian.ini: KOI8-R, chosen");
    EXPECT_EQ(comparison.ColumnCodecText(3), "French.ini: KOI8-R, chosen");
    encodings = {};
    Load("Russian.ini", "French.ini");
    // One letter beyond ASCII is too little for the detector, but the name says French,
    // whose pages read it alike.
    EXPECT_EQ(comparison.ColumnCodecText(3), "French.ini: Windows-1252, detected");
}

TEST_F(CodePages, SearchReadsSecondBytesAsPartsOfTheirCharacters) {
    encodings.Add("Japanese.ini=Shift_JIS");
    Load("Japanese.ini", "");
    const int title = RowOf("Main.Title");
    const int open = RowOf("Main.Open");
    // Below the section row "[Main]".
    EXPECT_EQ(comparison.FindDialog1Find(2, QString::fromUtf8("表")).value().row, title);
    EXPECT_EQ(comparison.FindDialog1Find(2, QStringLiteral("\\")), std::nullopt);
    // "]" only where it stands alone, after "ゾ".
    EXPECT_EQ(comparison.FindDialog1Find(2, QStringLiteral("]")).value().row, open);
    EXPECT_EQ(comparison.FindDialog1Find(2, QString::fromUtf8("ゾ]")).value().row, open);
}

TEST_F(CodePages, EditsAreStoredInTheFilesCodePage) {
    encodings.Add("Japanese.ini=sjis");
    Load("Russian.ini", "Japanese.ini");
    const int title = RowOf("Main.Title");
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, title, QString::fromUtf8("Привет")).status,
              EditResult::Status::Written);
    EXPECT_EQ(comparison.IniList(1).ReadString("Main", "Title", ""), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(comparison.StringGrid1SetEditText(3, title, QString::fromUtf8("表示\\")).status,
              EditResult::Status::Written);
    EXPECT_EQ(comparison.IniList(2).ReadString("Main", "Title", ""), "\x95\x5C\x8E\xA6\\");
    // A letter the file cannot hold.
    EXPECT_EQ(comparison.CheckEditText(2, title, QString::fromUtf8("Größe")),
              QString::fromUtf8("The text cannot be saved in Russian.ini: its encoding "
                                "(Windows-1251) has no character for “ö”."));
}

TEST_F(CodePages, KeptBytesAreExplainedWhereTheyWouldJoinTheNewText) {
    encodings.Add("Japanese.ini=sjis");
    Load("Japanese.ini", "");
    const int save = RowOf("Main.Save");
    const QString shown = comparison.Table().Cells(2, save);
    ASSERT_EQ(shown, QString(QChar(0xDC81)) + QStringLiteral(" A"));  // drawn as "�"
    // Typing after it keeps the byte as it was.
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, save, shown + QStringLiteral("B")).status,
              EditResult::Status::Written);
    EXPECT_EQ(comparison.IniList(1).ReadString("Main", "Save", ""), "\x81 AB");
    // Deleting the space would join the byte and "A" into another character: refused, with
    // what to do.
    const QString joined = QString(QChar(0xDC81)) + QStringLiteral("AB");
    EXPECT_EQ(comparison.CheckEditText(2, save, joined),
              QString::fromUtf8("The text cannot be saved in Japanese.ini: “\uFFFD” stands for "
                                "bytes that its encoding (Shift_JIS) does not define, and next "
                                "to the new text they would read as other characters. Delete "
                                "“\uFFFD” to change this value."));
    EXPECT_EQ(comparison.StringGrid1SetEditText(2, save, QStringLiteral("AB")).status,
              EditResult::Status::Written);
}

TEST_F(CodePages, ChangedMarkComparesDecodedTexts) {
    // The same words in UTF-8 and in Windows-1251 are equal, not changed.
    folder.write("Utf8.ini", Lines({"[Main]", "Open=Открыть файл"}));
    Load("Utf8.ini", "Russian.ini");
    EXPECT_EQ(comparison.StringGrid1DrawCell(3, RowOf("Main.Open")), CellMark::None);
    EXPECT_EQ(comparison.StringGrid1DrawCell(3, RowOf("Main.Title")), CellMark::Changed);
}

// The page the file declares, the one .gitattributes gives, the other page where nothing
// decides, and the folder's other files for a file with too few letters: all in the tooltip.
TEST(CodePageSources, DeclaredAttributeOtherPageAndTheFolder) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Main]", "Title=Title", "Open=Open", "Save=Save"}));
    folder.write("Romanian.ini", Lines({"[LangOptions]", "LanguageCodePage=1250", "[Main]",
                                        "Title=Fi\xBAier \x84nou\x94"}));  // Fişier „nou”
    folder.write("Czech.ini", Lines({"[Main]", "Title=U\x9E"}));
    folder.write(".gitattributes", "Czech.ini encoding=cp1250\n");
    folder.write("French.ini", Lines({"[Main]", "Title=5 \xA4 d\xE9j\xE0 pay\xE9s"}));
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "Romanian.ini", .secondLanguage = "Czech.ini"});
    EXPECT_EQ(comparison.ColumnCodecText(2), "Romanian.ini: Windows-1250, declared in the file");
    EXPECT_EQ(comparison.ColumnCodecText(3), "Czech.ini: Windows-1250, from .gitattributes");
    EXPECT_EQ(comparison.Table().Cells(2, RowOfLabel(comparison.Table(), "Main.Title")),
              QString::fromUtf8("Fişier „nou”"));

    comparison.LoadFiles({.firstLanguage = "French.ini"});
    EXPECT_EQ(comparison.ColumnCodecText(2), "French.ini: Windows-1252 or ISO-8859-15, detected");
}

TEST(CodePageSources, FileWithTooFewLettersTakesThePageOfTheFolder) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Main]", "Title=Title", "Open=Open", "Save=Save"}));
    folder.write("Russian.ini", Russian1251);
    folder.write("Misc.ini", Lines({"[Main]", "Title=\xCE\xEA"}));  // "Ок": too little
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = "Misc.ini"});
    // Russian.ini is not open, but read for its page.
    EXPECT_EQ(comparison.ColumnCodecText(2), "Misc.ini: Windows-1251, detected");
    EXPECT_EQ(comparison.Table().Cells(2, RowOfLabel(comparison.Table(), "Main.Title")),
              QString::fromUtf8("Ок"));
}

}  // namespace
