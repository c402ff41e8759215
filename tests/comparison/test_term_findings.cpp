// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The term checks in the window: their words in the cell's findings, naming the other
// entries by their rows; information only, so no cell is marked and nothing is counted; and
// gone once an edit makes the terms agree.

#include <gtest/gtest.h>

#include <QStringList>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

TEST(TermFindings, ShownInTheCellMarkNothingAndFollowEdits) {
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Menu]", "Open=Open", "OpenFile=Open file", "Close=Close",
                                       "[Toolbar]", "Close=&Close"}));
    folder.write("German.ini", Lines({"[Menu]", "Open=Öffnen", "OpenFile=Öffnen", "Close=Schließen",
                                      "[Toolbar]", "Close=&Zumachen"}));
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    c.ApplyValueChecks(CheckLoadedValues(c.ValueCheckInputOf()));
    const int open = RowOfLabel(c.Table(), "Menu.Open");
    const int openFile = RowOfLabel(c.Table(), "Menu.OpenFile");
    const int close = RowOfLabel(c.Table(), "Toolbar.Close");
    EXPECT_EQ(c.CellFindings(2, open),
              QStringList{QString::fromUtf8("Reused: \"Öffnen\" is also the translation of another "
                                            "reference text at Menu.OpenFile: \"Open file\"")});
    EXPECT_EQ(
        c.CellFindings(2, close),
        QStringList{QString::fromUtf8(
            "Inconsistent: \"&Close\" is translated otherwise at Menu.Close: \"Schließen\"")});
    for (const int row : {open, openFile, close}) EXPECT_FALSE(c.CellNeedsWork(2, row)) << row;
    EXPECT_EQ(c.CountsOfColumn(2).toCheck, 0u);

    EXPECT_EQ(c.StringGrid1SetEditText(2, openFile, QString::fromUtf8("Datei öffnen")).status,
              EditResult::Status::Written);
    EXPECT_TRUE(c.CellFindings(2, open).isEmpty());
    EXPECT_TRUE(c.CellFindings(2, openFile).isEmpty());
    EXPECT_EQ(c.CellFindings(2, close).size(), 1);
}

// In a quoted file the terms are the texts inside the quotes: `""` is no translation, and the
// findings quote the texts as the cells show them; a "#" key takes no part.
TEST(TermFindings, ReadQuotedTextsAndLeaveOutSwitchedOffKeys) {
    WorkingFolder folder;
    folder.write("English.ini",
                 Lines({"[D]", "Cancel=\"Cancel\"", "Abort=\"Cancel\"", "Stop=\"Cancel\"",
                        "Close=\"Close\"", "Open=\"Open\"", "#Quit=\"Open\""}));
    folder.write("German.ini",
                 Lines({"[D]", "Cancel=\"Abbrechen\"", "Abort=\"Abbruch\"", "Stop=\"\"",
                        "Close=\"\"", "Open=\"Öffnen\"", "#Quit=\"Beenden\""}));
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    c.ApplyValueChecks(CheckLoadedValues(c.ValueCheckInputOf()));
    EXPECT_EQ(c.CellFindings(2, RowOfLabel(c.Table(), "D.Cancel")),
              QStringList{QStringLiteral(
                  "Inconsistent: \"Cancel\" is translated otherwise at D.Abort: \"Abbruch\"")});
    for (const char* label : {"D.Stop", "D.Close"})
        EXPECT_EQ(c.CellFindings(2, RowOfLabel(c.Table(), label)).size(), 1) << label;
    EXPECT_TRUE(c.CellFindings(2, RowOfLabel(c.Table(), "D.Open")).isEmpty());
}

}  // namespace
