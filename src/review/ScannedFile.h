// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// One file, loaded and scanned once: its sections, entries and the lines a save drops, with
// which copies of duplicates the document's look-ups reach.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ValueChecks.h"
#include "langfile/CodecDecision.h"
#include "langfile/Dialect.h"
#include "langfile/EncodingChoice.h"
#include "langfile/ReadProgress.h"
#include "langfile/TMemIniFile.h"

namespace review {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct SectionInfo {
    std::string_view name;
    std::size_t line = 0;
    std::size_t firstEntry = 0;
    std::size_t entryCount = 0;
    std::size_t hiddenBy = kNone;  // the later section of the same name that look-ups find
};

struct EntryInfo {
    std::string_view key;
    std::string_view value;
    std::size_t line = 0;
    std::size_t section = 0;
    std::size_t hiddenBy = kNone;  // the later entry of the same key that look-ups find
};

// The views point into the document's bytes: they live as long as `doc`.
struct ScannedFile {
    std::string name;
    std::string path;
    std::unique_ptr<langfile::TMemIniFile> doc;
    std::string error;  // not empty: the file could not be read, with the reader's message
    std::size_t folderIndex = 0;  // 0 the reference, i the folder's language file i - 1
    langfile::TextCodec codec = langfile::TextCodec::Utf8;
    langfile::CodecSource codecSource = langfile::CodecSource::Utf8;
    // The page .gitattributes gives the file, asked for before loading; the decision made
    // where the file was loaded, which the folder's files complete (PoolFolderCodecs)
    // before ApplyCodec.
    std::optional<langfile::TextCodec> attribute;
    langfile::FileCodecDecision decision;
    bool bom = false;
    // Quoted values, no sections, UTF-16: decided once, where the file is read. The checks
    // read a quoted file's values inside their quotes (Text).
    langfile::Dialect dialect;
    std::vector<SectionInfo> sections;
    std::vector<EntryInfo> entries;
    std::vector<ValueProfile> profiles;  // the reference only: one per entry
    // The reference only: some value writes "%n" or "%t" for a line break or tab (Inno
    // Setup), so these are text in every file, not placeholders.
    bool percentEscapes = false;

    // The text of a value that the checks read: inside its quotes in a quoted file.
    std::string_view Text(std::string_view value) const {
        return langfile::UnquotedValue(dialect, value);
    }
    bool Reachable(const EntryInfo& e) const {
        return e.hiddenBy == kNone && sections[e.section].hiddenBy == kNone;
    }
};

// The 1-based numbers of the lines at places of a file's bytes (TMemIniFile::Bytes), asked
// for in ascending order: the line ends between two places are counted once.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view bytes);
    // 0 for a place outside the bytes.
    std::size_t Of(const char* at);

private:
    const char* begin_;
    const char* end_;
    const char* pos_;
    std::size_t line_ = 1;
    bool loneCr_ = false;
};

// Loads f.path and, with scan, lists its sections and entries from the document's own lines
// (the file is parsed once), and decides its code page as far as the file alone can
// (DecideFileCodec, with the user's choice for f.name among `encodings` and f.attribute).
// A reference's duplicate entries are found at once; a language file's entries are reached
// by the walk over the reference's, and FindHiddenEntries finds its duplicates afterwards.
// A file that cannot be read sets f.error.
void LoadAndScan(ScannedFile& f, bool isReference, const langfile::EncodingChoice& encodings,
                 bool scan = true, langfile::ReadProgress* progress = nullptr);

// The scan of LoadAndScan, of the document f.doc holds already.
void ScanDocument(ScannedFile& f, bool isReference);

// Takes the code page from f.decision, once the folder's files have completed it, and
// profiles the values of a reference in it.
void ApplyCodec(ScannedFile& f, bool isReference);

// The entry of a section whose value the document's look-up returned, or kNone. The
// document's values are views into the same bytes the scan reads, so the value's address
// names its line; `guess` is tried first.
std::size_t EntryAt(const ScannedFile& f, const SectionInfo& s, const char* value,
                    std::size_t guess);

// Marks the entries of a reachable section that a later entry of the same key hides; with
// `skip`, entries already known to be reached are passed over.
void FindHiddenEntries(ScannedFile& f, const SectionInfo& s, const std::vector<char>* skip);

}  // namespace review
