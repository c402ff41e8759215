// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/ReviewRun.h"

#include <utility>

#include "comparison/Comparison.h"

namespace comparison {

ReviewRun::ReviewRun() = default;

ReviewRun::~ReviewRun() { Cancel(); }

void ReviewRun::Cancel() {
    for (std::jthread* thread : {&checks_, &history_}) {
        thread->request_stop();
        if (thread->joinable()) thread->join();
    }
    // Both threads have ended: what they queued goes with its receiver, never applied.
    receiver_.reset();
}

void ReviewRun::Deliver(std::function<void()> apply) {
    QMetaObject::invokeMethod(receiver_.get(), std::move(apply), Qt::QueuedConnection);
}

void ReviewRun::Start(Comparison& comparison, std::function<void()> arrived) {
    Cancel();
    checksDone_ = false;
    historyDone_ = false;
    receiver_ = std::make_unique<QObject>();
    auto onArrival = std::make_shared<std::function<void()>>(std::move(arrived));

    // Both threads are joined before the receiver goes, so it outlives every Deliver.
    checks_ = std::jthread([this, &comparison, onArrival,
                            input = comparison.ValueCheckInputOf()](const std::stop_token& stop) {
        auto flags = std::make_shared<ValueCheckFlags>(CheckLoadedValues(input, stop));
        if (stop.stop_requested()) return;
        Deliver([this, &comparison, onArrival, flags] {
            comparison.ApplyValueChecks(std::move(*flags));
            checksDone_ = true;
            if (*onArrival) (*onArrival)();
        });
    });
    // The history reads the documents' bytes as loaded, which stay until the thread is joined.
    history_ = std::jthread([this, &comparison, onArrival,
                             request = comparison.StaleRequestOf()](const std::stop_token& stop) {
        auto report = std::make_shared<review::StaleReport>(
            review::ReadStale(request.folder, request.files, 0, stop));
        if (stop.stop_requested()) return;
        Deliver([this, &comparison, onArrival, report] {
            comparison.ApplyStale(*report);
            historyDone_ = true;
            if (*onArrival) (*onArrival)();
        });
    });
}

}  // namespace comparison
