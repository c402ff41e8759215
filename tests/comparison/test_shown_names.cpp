// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A file name or a character with control characters in it shows on one line, in its order,
// in what the window shows: the questions of the close, the error of a file that cannot be
// opened, the column header and the refusal of a text.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Lines.h"
#include "common/Questions.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace langfile;
using namespace comparison;

namespace {

struct NameCase;
void PrintTo(const NameCase& c, std::ostream* os);
struct NameCase {
    const char* name;   // as listed in the folder
    const char* shown;  // as the window shows it
};

class ShownNameTest : public testing::TestWithParam<NameCase> {
protected:
    QString Shown() const { return QString::fromUtf8(GetParam().shown); }
};

TEST_P(ShownNameTest, QuestionsOfTheClose) {
    EXPECT_EQ(SaveQuestionText(GetParam().name), saveQuestion(Shown()));
    EXPECT_EQ(ReadOnlyQuestionText(GetParam().name), readOnlyQuestion(Shown()));
}

TEST_P(ShownNameTest, ErrorOfAFileThatCannotBeOpened) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[S]", "k=v"}));
    folder.write(GetParam().name, std::string("\xff\xfe\0\0[\0\0\0", 8));  // UTF-32: refused
    Comparison comparison;
    try {
        comparison.LoadFiles({.firstLanguage = GetParam().name});
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Cannot open file %1: it is a UTF-32 text file, not an 8-bit "
                                 "language file")
                      .arg(Shown()));
    }
}

TEST_P(ShownNameTest, HeaderAndRefusalOfAText) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[S]", "k=v"}));
    folder.write(GetParam().name, Lines({"[S]", "k=w\xe9"}));  // Windows-1252
    Comparison comparison;
    comparison.LoadFiles({.firstLanguage = GetParam().name});
    EXPECT_EQ(comparison.Table().Cells(2, 0), Shown());
    ASSERT_EQ(comparison.Table().Cells(0, 3), QStringLiteral("S.k"));
    EXPECT_EQ(comparison.CheckEditText(2, 3, QStringLiteral("a\nb")),
              QStringLiteral("The text cannot be saved in %1: a value cannot hold a line break.")
                  .arg(Shown()));
    // The refused character itself is shown as its escape: a bidirectional override.
    EXPECT_EQ(comparison.CheckEditText(2, 3, QStringLiteral("a\u202eb")),
              QStringLiteral("The text cannot be saved in %1: its encoding (Windows-1252) has no "
                             "character for \u201c\\u202e\u201d.")
                  .arg(Shown()));
}

INSTANTIATE_TEST_SUITE_P(Names, ShownNameTest,
                         testing::Values(NameCase{"German.ini", "German.ini"},
                                         NameCase{"Ger\nman.ini", "Ger\\nman.ini"},
                                         NameCase{"Ger\tman.ini", "Ger\\tman.ini"},
                                         NameCase{"Fr\xe2\x80\xae"
                                                  "ench.ini",
                                                  "Fr\\u202eench.ini"},
                                         NameCase{"Fran\xe7"
                                                  "ais.ini",
                                                  "Fran\\xe7ais.ini"}));

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.shown; }

}  // namespace
