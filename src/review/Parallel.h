// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace review {

// Runs work(i, worker) for i in [0, n) on up to `threads` threads, each taking the next i in
// turn, so that work(0) starts first; `worker`, below the number of threads, tells which
// thread runs it.
inline void ParallelFor(std::size_t n, unsigned threads,
                        const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t count = std::min<std::size_t>(threads, n);
    if (count <= 1) {
        for (std::size_t i = 0; i < n; ++i) work(i, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&](std::size_t worker) {
        for (std::size_t i = next++; i < n; i = next++) work(i, worker);
    };
    std::vector<std::jthread> pool;  // joined when it goes
    pool.reserve(count - 1);
    for (std::size_t t = 1; t < count; ++t) pool.emplace_back(run, t);
    run(0);
}

}  // namespace review
