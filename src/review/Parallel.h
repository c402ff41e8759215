// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace review {

// Runs work(i, worker) for i in [0, n) on up to `threads` threads, each taking the next i in
// turn, so that work(0) starts first; `worker`, below the number of threads, tells which
// thread runs it. The first exception of any work (std::bad_alloc above all) ends the handing
// out and is thrown again here once every thread is joined: out of a std::jthread it would
// end the process.
inline void ParallelFor(std::size_t n, unsigned threads,
                        const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t count = std::min<std::size_t>(threads, n);
    if (count <= 1) {
        for (std::size_t i = 0; i < n; ++i) work(i, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto run = [&](std::size_t worker) {
        try {
            for (std::size_t i = next++; i < n; i = next++) work(i, worker);
        } catch (...) {
            next = n;
            const std::lock_guard lock(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> pool;  // joined when it goes
        pool.reserve(count - 1);
        for (std::size_t t = 1; t < count; ++t) pool.emplace_back(run, t);
        run(0);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace review
