// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The word diff of a stale translation's reference text: old against new, word by word.

#include "comparison/WordDiff.h"

#include <gtest/gtest.h>

using namespace comparison;

namespace {

struct Case {
    const char* before;
    const char* after;
    const char* shown;
};

TEST(WordDiff, MarksTheWordsRemovedAndAdded) {
    const Case cases[] = {
        {"Save", "Save", "Save"},
        {"Open...", "Open File...", "Open {+File+}..."},
        {"Click OK to go on.", "Press OK to continue.",
         "[-Click-]{+Press+} OK to [-go on-]{+continue+}."},
        {"Save the file now", "Save the file", "Save the file [-now-]"},
        {"Save now the file", "Save the file", "Save [-now-] the file"},
        {"Delete file", "Delete the file", "Delete {+the+} file"},
        // Punctuation is a token of its own; letter case counts, spacing does not.
        {"Ready, set, go!", "Ready; set, go!", "Ready[-,-]{+;+} set, go!"},
        {"save", "Save", "[-save-]{+Save+}"},
        {"A  B", "A B", "A B"},
        {"%1 of %2 files", "%1 of %2 file(s)", "%1 of %2 [-files-]{+file(s)+}"},
        // No old text: everything is new; no new text: everything went.
        {"", "New File", "{+New File+}"},
        {"Old text", "", "[-Old text-]"},
        {"Setup", "\xD0\xA3\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0 Setup",
         "{+\xD0\xA3\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0+} Setup"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordDiffText(QString::fromUtf8(c.before), QString::fromUtf8(c.after)),
                  QString::fromUtf8(c.shown))
            << c.before << " -> " << c.after;
    }
}

// The runs put together again give the new text, and without the added ones the old words.
TEST(WordDiff, RunsRebuildTheNewText) {
    const QString before = "The file %1 could not be saved.";
    const QString after = "The file %1 could not be written: %2.";
    QString rebuilt, kept;
    for (const WordRun& run : WordDiff(before, after)) {
        if (run.kind != WordRun::Kind::Removed) rebuilt += run.text;
        if (run.kind != WordRun::Kind::Added) kept += run.text;
    }
    EXPECT_EQ(rebuilt, after);
    EXPECT_EQ(kept, before);
}

// Texts too long to compare in a moment differ as a whole between their shared start and end.
TEST(WordDiff, LongTextsDifferBetweenTheirSharedEnds) {
    QString before = "Start", after = "Start";
    for (int i = 0; i < 1500; ++i) {
        before += QStringLiteral(" a%1").arg(i);
        after += QStringLiteral(" b%1").arg(i);
        // A word both have, which a full comparison would keep.
        if (i == 750) {
            before += " middle";
            after += " middle";
        }
    }
    before += " end.";
    after += " end.";
    const std::vector<WordRun> runs = WordDiff(before, after);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Start");
    EXPECT_EQ(runs[1].kind, WordRun::Kind::Removed);
    EXPECT_EQ(runs[2].kind, WordRun::Kind::Added);
    EXPECT_EQ(runs[3].text, " end.");
}

}  // namespace
