// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#ifndef LANGFILE_INTERNALS
#error "internal to langfile: other layers include its public headers"
#endif

// Work on the cores this process may run on, for reading and parsing one large file, and
// large buffers for it.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace langfile {

// The cores this process may run on (taskset and cgroups included).
inline std::size_t CoreCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cores)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// The threads one large file is read and parsed on: a core each, up to eight. The files of
// a comparison load at once, each on a thread of its own; beyond that, more threads per file
// mostly contend for the process's page tables as they fault their buffers in.
inline std::size_t FileThreads() { return std::min<std::size_t>(CoreCount(), 8); }

// Asks for pages of 2 MB for the aligned part of a large buffer not yet touched, where the
// system offers them: a few dozen page faults instead of thousands for a buffer filled
// whole at once. A system without them ignores the advice.
void AdviseHugePages(char* data, std::size_t size);

// Runs task(i) for every i below `count` on up to `threads` threads, the calling one
// included, each taking the next i in turn; the first exception of a task is thrown again
// once all have finished.
template <class Task>
void RunOnThreads(std::size_t count, std::size_t threads, Task task) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace langfile
