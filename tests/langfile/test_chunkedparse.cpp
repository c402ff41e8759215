// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A file read in pieces on several threads gives the document one reading of the whole file
// gives, wherever the pieces are cut: the fuzz corpus and generated files, cut at every line
// start (pieces down to a byte, moved on to the next line end), and a file large enough to
// be cut as usual.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "DocumentStore.h"
#include "MemoryDocument.h"
#include "Parallel.h"
#include "common/TempFolder.h"
#include "langfile/Errors.h"
#include "langfile/ReadProgress.h"

using namespace langfile;

namespace {

// Pieces of about `bytes` bytes while it lives; SIZE_MAX reads every file at once.
class ChunkBytes {
public:
    explicit ChunkBytes(std::size_t bytes) { SetParseChunkBytes(bytes); }
    ~ChunkBytes() { SetParseChunkBytes(0); }
    ChunkBytes(const ChunkBytes&) = delete;
    ChunkBytes& operator=(const ChunkBytes&) = delete;
};

// All a reader sees of a document: each section's name, lines, keys and found values, its
// listing, and the text saved after edits that touch the first and the last of its lines.
std::string ListingOf(TMemIniFile& doc) {
    std::string out;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        const std::string name(doc.SectionName(s));
        out += "[" + name + "] found " + std::to_string(doc.FindSection(name)) + " lines " +
               std::to_string(doc.LineCount(s)) + "\n";
        for (std::size_t l = 0; l < doc.LineCount(s); ++l) {
            const std::string_view key = doc.LineKey(s, l);
            const auto value = doc.FindValue(name, key);
            out.append(key).append(" -> ").append(value ? *value : "(none)").append("\n");
        }
        for (const std::string& line : doc.ReadSectionValues(name)) out += "  " + line + "\n";
    }
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        const std::string name(doc.SectionName(s));
        if (doc.LineCount(s) == 0) continue;
        const std::string first(doc.LineKey(s, 0));
        const std::string last(doc.LineKey(s, doc.LineCount(s) - 1));
        if (!first.empty()) doc.WriteString(name, first, "edited");
        doc.WriteString(name, "AddedKey", "added");
        if (!last.empty() && last != first) doc.DeleteKey(name, last);
    }
    return out + "text:\n" + doc.Text();
}

std::string Listing(const std::string& bytes) {
    try {
        TMemIniFile doc = DocumentOf(bytes);
        return ListingOf(doc);
    } catch (const Exception& e) {
        return std::string("refused: ") + e.what();
    }
}

std::string Sequential(const std::string& bytes) {
    const ChunkBytes once(std::numeric_limits<std::size_t>::max());
    return Listing(bytes);
}

// Cut into pieces of one byte (every line start is a cut), of every size up to 32 bytes,
// and of larger sizes up to the whole.
void ExpectSameAtEveryCut(const std::string& bytes, const std::string& what) {
    const std::string expected = Sequential(bytes);
    for (std::size_t size = 1; size <= bytes.size(); size += size < 32 ? 1 : 61) {
        const ChunkBytes pieces(size);
        ASSERT_EQ(Listing(bytes), expected) << what << ", pieces of " << size << " bytes";
    }
}

// Sections around every kind of line, with a section given twice, keys given twice in a
// section and across its pieces, text before the first header, CR LF, CR and LF line ends,
// a key too long for the compact line form, lines that only look like headers (more than
// a piece's estimate of its lines counts).
std::string Generated(int variant) {
    const std::string eol = variant % 3 == 0 ? "\r\n" : variant % 3 == 1 ? "\n" : "\r";
    std::string out;
    if (variant % 2 == 0) out += "preamble=before any header" + eol + "just text" + eol;
    out += "; a comment" + eol + "[One]" + eol + "a=1" + eol + "b = 2" + eol;
    out += "[Two]" + eol + eol + "A=first" + eol + "[not a header" + eol + "[nor this" + eol +
           "a=second" + eol;
    out += "  [ Three ]  " + eol + std::string(1100, 'k') + "=long key" + eol + "x=" + eol;
    out += "[One]" + eol + "a=again" + eol + "; note" + eol + "a=last wins" + eol;
    out += "[]" + eol + "=no key" + eol + "z=z";  // and no line end at the end
    if (variant % 2 == 1) out += eol + eol;
    return out;
}

}  // namespace

TEST(ChunkedParse, FuzzCorpusReadsAsAtOnceWhereverCut) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LANGFILE_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ExpectSameAtEveryCut(bytes, entry.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(ChunkedParse, GeneratedFilesReadAsAtOnceWhereverCut) {
    for (int variant = 0; variant < 6; ++variant) {
        ExpectSameAtEveryCut(Generated(variant), "variant " + std::to_string(variant));
    }
    // Without any header: one section without a name when an entry is there, else none.
    ExpectSameAtEveryCut("a=1\r\ntext\r\n; note\r\nA=2\r\nb = 3\r\n", "no header");
    ExpectSameAtEveryCut("text\nmore text\n; note\n", "no header, no entry");
}

// A file above the size that is read and parsed in pieces, cut as usual; one section runs
// through all of it, so it crosses every cut, and its keys repeat far apart. From disk, its
// bytes arrive whole, in order, and counted.
TEST(ChunkedParse, LargeFileReadsAsAtOnce) {
    std::string bytes = "; header comment\r\n[Big]\r\n";
    for (int i = 0; bytes.size() < (std::size_t{9} << 20); ++i) {
        bytes += "Key" + std::to_string(i % 70000) + "=Value " + std::to_string(i) + "\r\n";
        if (i % 50000 == 0) bytes += "[Small" + std::to_string(i) + "]\r\nk=v\r\n[Big]\r\n";
    }
    if (ParseChunkCount(bytes.size()) < 2) GTEST_SKIP() << "one core: read at once";
    const std::string expected = Sequential(bytes);
    EXPECT_EQ(Listing(bytes), expected);

    TempFolder dir;
    writeFile(dir / "Big.ini", bytes);
    ReadProgress progress;
    const TMemIniFile doc(dir / "Big.ini", &progress);
    EXPECT_TRUE(doc.Bytes() == bytes);
    EXPECT_EQ(progress.Read(), bytes.size());
    EXPECT_EQ(doc.SectionCount(), DocumentOf(bytes).SectionCount());
}

// Files loaded at once share the cores: helpers join a file's pieces as cores come free.
// Each file still reads as alone, every piece is done once, and every core is given back.
TEST(ChunkedParse, FilesReadAtOnceShareTheCores) {
    std::vector<std::string> expected;
    for (int variant = 0; variant < 6; ++variant)
        expected.push_back(Sequential(Generated(variant)));
    std::vector<std::string> got(expected.size());
    std::vector<std::vector<int>> done(expected.size(), std::vector<int>(500, 0));
    {
        const ChunkBytes pieces(9);
        std::vector<std::jthread> loads;
        for (std::size_t f = 0; f < expected.size(); ++f) {
            loads.emplace_back([&, f] {
                got[f] = Listing(Generated(static_cast<int>(f)));
                RunOnThreads(done[f].size(), 8, [&](std::size_t i) { ++done[f][i]; });
            });
        }
    }
    for (std::size_t f = 0; f < expected.size(); ++f) {
        EXPECT_EQ(got[f], expected[f]) << "variant " << f;
        EXPECT_EQ(std::count(done[f].begin(), done[f].end(), 1), 500) << "variant " << f;
    }
    EXPECT_EQ(FreeCores().load(), static_cast<std::ptrdiff_t>(CoreCount()));
}
