// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The review off the GUI thread, without a window: results arrive through the event loop of
// the thread that started it, and a cancelled run stops at once and delivers nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <string>
#include <thread>

#include "Lines.h"
#include "common/TempFolder.h"
#include "common/TestRepository.h"
#include "comparison/Comparison.h"
#include "comparison/ReviewRun.h"

using namespace comparison;

namespace {

// A folder whose history is long enough to be walked for a while: the reference's title
// last changed in the first commit, the translation in every one.
class ReviewRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestRepository repo(folder.path());
        for (int day = 0; day < kCommits; ++day) {
            const std::string english = "Open=Open " + std::to_string(day / 2);
            const std::string german = "Title=Titel " + std::to_string(day);
            folder.write("English.ini", Lines({"[Main]", "Title=Title", english.c_str()}));
            folder.write("German.ini", Lines({"[Main]", german.c_str(), "Open=Offen"}));
            repo.Commit("day " + std::to_string(day), Day(day));
        }
        comparison.LoadFiles({.firstLanguage = "German.ini"});
    }

    static constexpr int kCommits = 300;
    int argc = 0;
    QCoreApplication app{argc, nullptr};
    WorkingFolder folder;
    Comparison comparison;
    int arrived = 0;
};

TEST_F(ReviewRunTest, DeliversBothResultsThroughTheEventLoop) {
    ReviewRun run;
    run.Start(comparison, [this] { ++arrived; });
    QElapsedTimer wait;
    wait.start();
    while (!run.Finished() && wait.elapsed() < 20000) QCoreApplication::processEvents();
    ASSERT_TRUE(run.Finished());
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(comparison.Review().checksDone);
    EXPECT_TRUE(comparison.Review().historyRead);
    // "Open" of the reference changed after the translation's last change.
    EXPECT_EQ(comparison.CountsOfColumn(2).stale, 1u);
}

// The history reads the documents' bytes as loaded, not the files again, and edits typed
// while it reads (into the same documents) neither disturb it nor are marked stale.
TEST_F(ReviewRunTest, ReadsTheLoadedBytesWhileCellsAreEdited) {
    // On disk now: a translation of "Open" made after the reference's change.
    folder.write("German.ini", Lines({"[Main]", "Title=Titel", "Open=Geoeffnet"}));
    int titleRow = 0;
    for (int row = 1; row < comparison.Table().RowCount(); ++row) {
        const std::optional<RowEntry> entry = comparison.Table().EntryOfRow(row);
        if (entry && entry->key == "Title") titleRow = row;
    }
    ASSERT_GT(titleRow, 0);
    ReviewRun run;
    run.Start(comparison, [this] { ++arrived; });
    QElapsedTimer wait;
    wait.start();
    for (int typed = 0; !run.Finished() && wait.elapsed() < 20000; ++typed) {
        const QString text = QString("Titel %1").arg(typed % 7);
        EXPECT_EQ(comparison.StringGrid1SetEditText(2, titleRow, text).status,
                  EditResult::Status::Written);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(run.Finished());
    EXPECT_TRUE(comparison.Review().historyRead);
    EXPECT_EQ(comparison.CountsOfColumn(2).stale, 1u);
    EXPECT_FALSE(comparison.Review().Flags(1, titleRow) & CellReview::Stale);
}

TEST_F(ReviewRunTest, CancelledMidHistoryEndsAtOnceAndDeliversNothing) {
    ReviewRun run;
    run.Start(comparison, [this] { ++arrived; });
    // Let the walk begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QElapsedTimer cancel;
    cancel.start();
    run.Cancel();
    EXPECT_LT(cancel.elapsed(), 200);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(run.HistoryDone());
    EXPECT_FALSE(comparison.Review().historyRead);
}

}  // namespace
