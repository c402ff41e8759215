// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Large blobs read from a pack: whole, as libgit2 reads them, and a damaged one refused.

#include "review/PackedBlobs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "common/TestRepository.h"
#include "review/GitRepository.h"

using namespace review;

namespace {

std::string Text(std::size_t entries, unsigned seed) {
    std::mt19937 random(seed);
    std::string text = "[S]\n";
    for (std::size_t k = 0; k < entries; ++k) {
        text += "Key" + std::to_string(k) + "=value " + std::to_string(random() % 100000) + "\n";
    }
    return text;
}

std::string Noise(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Blobs above a megabyte, text (packs small) and noise (packs into more than it holds), each
// with a delta on it, read back from a pack exactly; a byte changed inside the packed text
// makes it unreadable rather than wrong.
TEST(PackedBlobsTest, LargeBlobsReadWholeAndADamagedOneIsRefused) {
    TempFolder dir;
    ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(), 1);
    TestRepository repo(dir.path());
    const std::string text = Text(120000, 1);
    const std::string noise = Noise(1500000);
    repo.Write("English.ini", text);
    repo.Write("noise.bin", noise);
    const git_oid first = repo.Commit("first", Day(0));
    repo.Write("English.ini", text + "Added=value\n");
    repo.Write("noise.bin", noise + "more");
    const git_oid second = repo.Commit("second", Day(1));
    const std::string git = "git -C '" + dir.path() + "' ";
    ASSERT_EQ(std::system((git + "gc --quiet").c_str()), 0);

    std::vector<std::pair<git_oid, std::string>> blobs;
    {
        const std::unique_ptr<GitRepository> opened = GitRepository::Open(dir.path());
        for (const git_oid& commit : {first, second}) {
            const TreePtr tree = opened->Tree(opened->Commit(commit).tree);
            for (const char* name : {"English.ini", "noise.bin"}) {
                const git_oid blob = *opened->BlobAt(tree.get(), name);
                PackedBlobs packs(opened->ObjectDirectories());
                const SharedBytes read = packs.Read(blob);
                ASSERT_TRUE(read) << name;
                const BlobPtr expected = opened->Blob(blob);
                EXPECT_EQ(
                    read->View(),
                    std::string_view(static_cast<const char*>(git_blob_rawcontent(expected.get())),
                                     static_cast<std::size_t>(git_blob_rawsize(expected.get()))))
                    << name;
                blobs.emplace_back(blob, std::string(read->View()));
            }
        }
    }

    // The middle of the pack is deflated text (or noise): a byte changed there is caught by
    // the stream's own checks, whichever blob it falls in.
    std::filesystem::path pack;
    for (const auto& entry : std::filesystem::directory_iterator(dir / ".git/objects/pack")) {
        if (entry.path().extension() == ".pack") pack = entry.path();
    }
    ASSERT_FALSE(pack.empty());
    const auto size = std::filesystem::file_size(pack);
    {
        std::fstream file(pack, std::ios::in | std::ios::out | std::ios::binary);
        for (const auto at : {size / 4, size / 2, 3 * size / 4}) {
            file.seekg(static_cast<std::streamoff>(at));
            const int c = file.get();
            file.seekp(static_cast<std::streamoff>(at));
            file.put(static_cast<char>(c ^ 0x55));
        }
    }
    const std::unique_ptr<GitRepository> opened = GitRepository::Open(dir.path());
    int refused = 0;
    for (const auto& [blob, bytes] : blobs) {
        PackedBlobs packs(opened->ObjectDirectories());
        const SharedBytes read = packs.Read(blob);
        if (read) {
            EXPECT_EQ(read->View(), bytes);
        } else {
            ++refused;
        }
    }
    EXPECT_GE(refused, 1);
}

}  // namespace
