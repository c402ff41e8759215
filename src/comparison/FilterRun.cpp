// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/FilterRun.h"

#include <utility>

namespace comparison {

FilterRun::FilterRun() = default;

FilterRun::~FilterRun() { Cancel(); }

void FilterRun::Cancel() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    // The thread has ended: what it queued goes with its receiver, never delivered.
    receiver_.reset();
    running_ = false;
}

void FilterRun::Start(FilterTextInput input, std::function<void(Answer)> arrived) {
    Cancel();
    receiver_ = std::make_unique<QObject>();
    running_ = true;
    QObject* const receiver = receiver_.get();
    // Joined before the receiver goes, so the receiver outlives the queued call.
    thread_ = std::jthread([this, receiver, input = std::move(input),
                            arrived = std::move(arrived)](const std::stop_token& stop) mutable {
        // Out of a std::jthread an exception would end the process: it goes with the answer.
        auto answer = std::make_shared<Answer>();
        try {
            answer->rows = RowsWithLoadedText(input, stop);
        } catch (...) {
            answer->failure = std::current_exception();
        }
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver,
            [this, answer, arrived = std::move(arrived)] {
                running_ = false;
                arrived(std::move(*answer));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace comparison
