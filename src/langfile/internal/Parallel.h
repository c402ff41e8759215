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
#include <system_error>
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

// The helper threads RunOnThreads may run across the process: one a core. The files of a
// comparison load at once, each on a thread of its own: were each to start a helper per core
// on top, three files on four cores would run twelve threads, which mostly contend for the
// cores, their caches and the page allocator. A helper starts only while one is free, and
// gives its place back when it runs out of work, for a file still loading. The calling
// threads are not counted: on a busy machine the few more threads keep the load its share
// of the cores.
inline std::atomic<std::ptrdiff_t>& FreeCores() {
    static std::atomic<std::ptrdiff_t> free{static_cast<std::ptrdiff_t>(CoreCount())};
    return free;
}

inline bool TakeCore() {
    std::atomic<std::ptrdiff_t>& free = FreeCores();
    std::ptrdiff_t now = free.load(std::memory_order_relaxed);
    while (now > 0 && !free.compare_exchange_weak(now, now - 1, std::memory_order_relaxed)) {
    }
    return now > 0;
}

inline void GiveCore() { FreeCores().fetch_add(1, std::memory_order_relaxed); }

// Runs task(i) for every i below `count` on up to `threads` threads, the calling one
// included, each taking the next i in turn; the first exception of a task is thrown again
// once all have finished. Helpers join as cores come free (see FreeCores), so the result
// never depends on how many there were.
template <class Task>
void RunOnThreads(std::size_t count, std::size_t threads, Task task) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&](std::size_t i) {
        try {
            task(i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    const auto help = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) run(i);
        GiveCore();
    };
    {
        const std::size_t most = std::min(threads, count);
        std::vector<std::jthread> helpers;
        helpers.reserve(most);
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            // Before each piece of its own: a helper for the pieces still waiting, if a
            // core came free meanwhile.
            if (helpers.size() + 1 < most && count - i > helpers.size() + 1 && TakeCore()) {
                try {
                    helpers.emplace_back(help);
                } catch (const std::system_error&) {
                    GiveCore();  // no thread to be had: the work goes on without it
                }
            }
            run(i);
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace langfile
