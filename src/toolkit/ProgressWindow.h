// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

namespace toolkit {

// When a long piece of work shows its progress.
struct ProgressPolicy {
    // Work that ends sooner shows nothing; 0 shows the window at once.
    std::chrono::milliseconds delay{500};
    // Work of fewer bytes shows nothing however long it takes.
    std::uint64_t minimumTotal = std::uint64_t{4} << 20;
};

// Runs work on a thread of its own while this thread goes on handling events, and returns
// once it has ended, throwing here what it threw. When the work is still running after
// policy.delay and total is at least policy.minimumTotal, a small application-modal window
// ("ProgressWindow", with the application's title) shows text and done() bytes of total,
// renewed ten times a second, until the work ends. done is called on this thread only; the
// work must not touch widgets.
void RunWithProgress(const QString& text, std::uint64_t total,
                     const std::function<std::uint64_t()>& done, const std::function<void()>& work,
                     const ProgressPolicy& policy = {});

// "12.5 MB of 155 MB": the bytes done of the total, as the progress window shows them.
QString BytesOfTotalText(std::uint64_t done, std::uint64_t total);

}  // namespace toolkit
