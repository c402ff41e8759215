// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The term checks in the window: their words in the cell's findings, naming the other
// entries by their rows; information only, so no cell is marked and nothing is counted; and
// gone once an edit makes the terms agree.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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

// Off the GUI thread, as for a large table: nothing of the terms until the run's result comes
// through the event loop; an edit keeps the other cells' lines while the checks run again,
// and a newer edit's run replaces the older one's, whose result never shows.
TEST(TermFindings, ComeFromTheRunAndAnEditStartsItAgain) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    WorkingFolder folder;
    folder.write("English.ini", Lines({"[Menu]", "Open=Open", "OpenFile=Open file", "Save=Save",
                                       "SaveAs=Save as"}));
    folder.write("German.ini", Lines({"[Menu]", "Open=Öffnen", "OpenFile=Öffnen", "Save=Speichern",
                                      "SaveAs=Speichern"}));
    Comparison c;
    c.LoadFiles({.firstLanguage = "German.ini"});
    c.SetTermsOnThreadFrom(0);
    int arrived = 0;
    c.SetTermsArrived([&] { ++arrived; });
    const int file = c.FileOfColumn(2);
    const int open = RowOfLabel(c.Table(), "Menu.Open");
    const int openFile = RowOfLabel(c.Table(), "Menu.OpenFile");
    const int save = RowOfLabel(c.Table(), "Menu.Save");
    const auto wait = [&] {
        QElapsedTimer timer;
        timer.start();
        while (c.TermChecksRunning(file) && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        return !c.TermChecksRunning(file);
    };
    EXPECT_TRUE(c.CellFindings(2, open).isEmpty());
    EXPECT_TRUE(c.TermChecksRunning(file));
    ASSERT_TRUE(wait());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(c.CellFindings(2, open).size(), 1);
    EXPECT_EQ(c.CellFindings(2, save).size(), 1);

    ASSERT_EQ(c.StringGrid1SetEditText(2, openFile, QString::fromUtf8("Datei öffnen")).status,
              EditResult::Status::Written);
    // The edited cell's own lines are of its old value; the others stay until the new come.
    EXPECT_TRUE(c.CellFindings(2, openFile).isEmpty());
    EXPECT_EQ(c.CellFindings(2, open).size(), 1);
    EXPECT_TRUE(c.TermChecksRunning(file));
    ASSERT_EQ(c.StringGrid1SetEditText(2, save, QStringLiteral("Sichern")).status,
              EditResult::Status::Written);
    EXPECT_EQ(c.CellFindings(2, open).size(), 1);
    ASSERT_TRUE(wait());
    EXPECT_EQ(arrived, 2);  // the first edit's run never delivered
    for (const int row : {open, openFile, save}) EXPECT_TRUE(c.CellFindings(2, row).isEmpty());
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
