// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

namespace comparison {

class Comparison;

// The review of a comparison's language cells off the GUI thread: the checks of the loaded
// values and the reading of the git history, each on a std::jthread of its own. Each result
// comes back to the thread that started the run through one queued call, is applied to the
// comparison there, and then `arrived` hears of it (to repaint). Cancel, a new Start and the
// destructor stop both threads at their next step (the history's walk at its next commit) and
// join them; nothing of a cancelled run is applied afterwards. Needs a running Qt event loop
// on the starting thread for the results to arrive.
class ReviewRun {
public:
    ReviewRun();
    ~ReviewRun();
    ReviewRun(const ReviewRun&) = delete;
    ReviewRun& operator=(const ReviewRun&) = delete;

    // Starts the review of the comparison's loaded files. The checks read the table's loaded
    // bytes: the comparison keeps its documents until the run is cancelled or finished.
    void Start(Comparison& comparison, std::function<void()> arrived);
    // Stops both threads and waits for them.
    void Cancel();

    bool ChecksDone() const { return checksDone_; }
    bool HistoryDone() const { return historyDone_; }
    // Whether both results have been applied.
    bool Finished() const { return checksDone_ && historyDone_; }

private:
    // The one queued path: `apply` runs on the starting thread, unless the run was cancelled.
    void Deliver(std::function<void()> apply);

    // Where the results are delivered; a new one for each run, so that a call of a cancelled
    // run, still queued, goes with the old one.
    std::unique_ptr<QObject> receiver_;
    std::jthread checks_;
    std::jthread history_;
    bool checksDone_ = false;
    bool historyDone_ = false;
};

}  // namespace comparison
