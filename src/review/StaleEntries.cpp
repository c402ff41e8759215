// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "StaleEntries.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "Findings.h"
#include "FolderCheck.h"
#include "History.h"
#include "Parallel.h"
#include "ScannedFile.h"
#include "langfile/Dialect.h"

using namespace langfile;

namespace review {

namespace {

// The scan of a loaded file, over a document of its own that reads the same bytes: the
// window's document is written by edits on the GUI thread, this one by no one.
void ScanLoaded(const std::string& folder, const LoadedText& text, std::size_t index,
                ScannedFile& f) {
    f.name = text.name;
    f.path = folder == "." ? text.name : folder + "/" + text.name;
    f.folderIndex = index;
    f.doc = TMemIniFile::ReadingOf(f.path, text.bytes);
    f.bom = text.byteOrderMark;
    f.dialect = DetectDialect(*f.doc);
    f.dialect.encoding = text.encoding;
    f.decision.decision = text.codec;
    ScanDocument(f, index == 0);
    // The outdated findings need no profiles of the reference's values.
    ApplyCodec(f, false);
}

}  // namespace

StaleReport ReadStale(const std::string& folder, const std::vector<LoadedText>& loaded,
                      unsigned threads, const std::stop_token& stop) {
    StaleReport stale;
    if (loaded.empty() || !FolderHistory::InWorkTree(folder)) return stale;
    const unsigned cores =
        threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<ScannedFile> files(loaded.size());
    ParallelFor(files.size(), cores,
                [&](std::size_t i, std::size_t) { ScanLoaded(folder, loaded[i], i, files[i]); });
    // Nothing to compare with: the window says so itself.
    if (files[0].entries.empty()) return stale;
    stale.languages.resize(files.size() - 1);
    // The history is read for the files of one folder; a reference elsewhere has none.
    if (files[0].name.find('/') != std::string::npos) {
        stale.read = true;
        return stale;
    }
    NoHistory why;
    const std::unique_ptr<FolderHistory> history =
        FolderHistory::Read(folder, files, 0, cores, why, stop);
    if (stop.stop_requested()) return {};
    if (!history) {
        if (why.reason != NoHistory::Reason::NoWorkTree) stale.notRead = NoHistoryText(why).Shown();
        stale.languages.clear();
        return stale;
    }
    // Only the entries the history gives a reference text then can be outdated.
    for (std::size_t l = 0; l + 1 < files.size(); ++l) {
        const FileHistory h{*history, 0, l + 1};
        for (const Problem& p : OutdatedFindings(files[0], files[l + 1], h)) {
            if (p.check == Check::Outdated && p.entry)
                stale.languages[l].push_back(
                    {p.section, p.key, p.message,
                     p.outdated ? p.outdated->before : std::optional<std::string>()});
        }
    }
    stale.read = true;
    return stale;
}

}  // namespace review
