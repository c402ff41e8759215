// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A large file read by several threads at once: positional reads of pieces of it share the
// kernel's copying and the first touch of the buffer's pages, which for a fresh buffer cost
// as much as the copy.

#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FileIO.h"
#include "Parallel.h"
#include "ReadProgress.h"

namespace langfile {

namespace {
constexpr std::size_t kPiece = std::size_t{4} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace

void AdviseHugePages(char* data, std::size_t size) {
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::size_t skip = (kHugePage - address % kHugePage) % kHugePage;
    if (size > skip + kHugePage) {
        (void)::madvise(data + skip, (size - skip) / kHugePage * kHugePage, MADV_HUGEPAGE);
    }
}

bool ReadInPieces(int fd, char* data, std::size_t capacity, ReadProgress* progress,
                  std::size_t& whole) {
    whole = 0;
    if (capacity >= kPiece) AdviseHugePages(data, capacity);
    const std::size_t threads = std::min(FileThreads(), capacity / kPiece);
    if (threads < 2) return true;
    const std::size_t pieces = (capacity + kPiece - 1) / kPiece;
    std::vector<std::size_t> got(pieces, 0);
    std::vector<char> failed(pieces, 0);
    RunOnThreads(pieces, threads, [&](std::size_t i) {
        const std::size_t begin = i * kPiece;
        const std::size_t want = std::min(kPiece, capacity - begin);
        while (got[i] < want) {
            const ssize_t r = ::pread(fd, data + begin + got[i], want - got[i],
                                      static_cast<off_t>(begin + got[i]));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) failed[i] = 1;
            if (r <= 0) return;  // r == 0: shorter than it was; the read goes on from here
            got[i] += static_cast<std::size_t>(r);
            if (progress) progress->Add(static_cast<std::uint64_t>(r));
        }
    });
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) return false;
    for (std::size_t i = 0; i < pieces && got[i] == std::min(kPiece, capacity - whole); ++i) {
        whole += got[i];
    }
    return ::lseek(fd, static_cast<off_t>(whole), SEEK_SET) >= 0;
}

}  // namespace langfile
