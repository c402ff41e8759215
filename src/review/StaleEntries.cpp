// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "StaleEntries.h"

#include <algorithm>
#include <utility>

#include "FolderCheck.h"
#include "History.h"

using namespace langfile;

namespace review {

StaleReport ReadStale(const std::string& folder, const std::string& reference,
                      const std::vector<std::string>& languages, const EncodingChoice& encodings,
                      unsigned threads, std::stop_token stop) {
    StaleReport stale;
    if (!FolderHistory::InWorkTree(folder)) return stale;
    Options options;
    options.folder = folder;
    options.reference = reference;
    options.threads = threads;
    options.encodings = encodings;
    options.stop = std::move(stop);
    options.disabled.set();
    options.disabled.reset(static_cast<std::size_t>(Check::Outdated));
    const Report report = CheckFolder(options, languages);
    if (options.stop.stop_requested()) return {};
    if (report.noHistory) {
        if (report.noHistory->reason != NoHistory::Reason::NoWorkTree)
            stale.notRead = NoHistoryText(*report.noHistory).Shown();
        return stale;
    }
    if (!report.referenceRead) return stale;
    stale.read = true;
    stale.languages.resize(languages.size());
    for (std::size_t l = 0; l < languages.size(); ++l) {
        const auto file = std::find_if(report.languages.begin(), report.languages.end(),
                                       [&](const FileReport& r) { return r.file == languages[l]; });
        if (file == report.languages.end()) continue;
        for (const Problem& p : file->problems) {
            if (p.check == Check::Outdated && p.entry)
                stale.languages[l].push_back({p.section, p.key, p.message});
        }
    }
    return stale;
}

}  // namespace review
