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
    ApplyCodec(f, index == 0);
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
    CheckSet disabled;
    disabled.set();
    disabled.reset(static_cast<std::size_t>(Check::Outdated));
    ParallelFor(files.size() - 1, cores, [&](std::size_t l, std::size_t) {
        const FileHistory h{*history, 0, l + 1};
        const FileReport report = CompareLanguage(files[0], files[l + 1], disabled, &h);
        for (const Problem& p : report.problems) {
            if (p.check == Check::Outdated && p.entry)
                stale.languages[l].push_back(
                    {p.section, p.key, p.message,
                     p.outdated ? p.outdated->before : std::optional<std::string>()});
        }
    });
    stale.read = true;
    return stale;
}

}  // namespace review
