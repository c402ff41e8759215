// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <cstdint>

namespace langfile {

// The bytes that loads have read so far, counted while they read, so that another thread
// can show how far they are. Any thread may add and read at any time.
class ReadProgress {
public:
    void Add(std::uint64_t bytes) { read_.fetch_add(bytes, std::memory_order_relaxed); }
    std::uint64_t Read() const { return read_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> read_{0};
};

}  // namespace langfile
