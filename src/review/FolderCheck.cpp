// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Checking a folder: every file is loaded and scanned once, all files at the same time, then
// each language file is compared with the reference, again all at the same time. The second
// step only reads the reference's scan, never its document, so the threads share nothing
// that is written.

#include "FolderCheck.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "Findings.h"
#include "FolderLoad.h"
#include "History.h"
#include "Parallel.h"
#include "ScannedFile.h"

using namespace langfile;

namespace review {

Message NoHistoryText(const NoHistory& why) {
    Message message;
    switch (why.reason) {
        case NoHistory::Reason::NoWorkTree:
            message += "the folder is not in a git work tree, so there is no history to compare";
            break;
        case NoHistory::Reason::NoCommits:
            message += "the folder's git repository has no commit yet";
            break;
        case NoHistory::Reason::ReferenceNotCommitted:
            message +=
                Message("the reference ") + FromFile{why.detail} + " has never been committed";
            break;
        case NoHistory::Reason::ReadError:
            message += Message("the git history could not be read: ") + FromFile{why.detail};
            break;
    }
    return message;
}

namespace {

// Why the outdated check was not made, in the report's words.
Message NoHistoryMessage(const NoHistory& why) {
    return Message("not checked: ") + NoHistoryText(why);
}

}  // namespace

Report CheckFolder(const Options& options) { return CheckFolder(options, {}); }

Report CheckFolder(const Options& options, const std::vector<std::string>& only) {
    Report report;
    report.folder = options.folder.empty() ? "." : options.folder;
    const LanguageFolderFiles listing =
        FindLanguageFolderFiles(options.folder, options.reference, options.files);
    if (!listing.error.empty()) {
        report.readErrors.push_back(listing.error);
        return report;
    }

    std::vector<std::size_t> load = AllFolderFiles(listing);
    if (!only.empty()) {
        std::erase_if(load, [&](std::size_t i) {
            return i != 0 &&
                   std::find(only.begin(), only.end(), listing.languages[i - 1]) == only.end();
        });
    }
    std::vector<ScannedFile> files = FilesToLoad(listing, load);
    const unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());

    std::vector<FileReport> reports(files.size() - 1);
    const auto compare = [&](std::size_t i, const FileHistory* history) {
        ScannedFile& f = files[i];
        if (f.error.empty() && files[0].error.empty() && !files[0].entries.empty()) {
            reports[i - 1] = CompareLanguage(files[0], f, options.disabled, history);
        }
        // The findings hold copies: the file can go.
        f.doc.reset();
        f.sections = {};
        f.entries = {};
    };

    // Without the history each language file is compared as soon as it is loaded; the
    // history needs all files at once.
    const bool outdated = !options.disabled[static_cast<std::size_t>(Check::Outdated)];
    // The history is read for the files of one folder: a reference elsewhere
    // ("../Default.isl") leaves the outdated check out, said so.
    const bool referenceElsewhere = listing.reference.find('/') != std::string::npos;
    const bool readHistory =
        outdated && !referenceElsewhere && FolderHistory::InWorkTree(options.folder);
    LoadOptions loading;
    loading.encodings = options.encodings;
    loading.threads = threads;
    LoadFolderFiles(
        listing, files, loading,
        readHistory ? FileReady() : [&](std::size_t i) { compare(i, nullptr); });
    const bool noEntries = files[0].error.empty() && files[0].entries.empty();
    if (noEntries) {
        // Nothing to compare with is no pass: a translator or CI would read it as all well.
        report.readErrors.push_back(
            files[0].name +
            " has no entries (KEY=VALUE lines), so there is nothing to check the language files "
            "against");
    }

    std::unique_ptr<FolderHistory> history;
    if (outdated && referenceElsewhere && !noEntries) {
        report.notices.push_back(
            {Check::Outdated, Message("not checked: the reference ") + FromFile{files[0].name} +
                                  " is not in the folder, and the history is read for the "
                                  "files of one folder"});
    } else if (outdated && files[0].error.empty() && !noEntries) {
        NoHistory why;
        if (readHistory)
            history = FolderHistory::Read(options.folder, files, 0, threads, why, options.stop);
        if (!history) {
            report.notices.push_back({Check::Outdated, NoHistoryMessage(why)});
            report.noHistory = why;
        }
    }
    if (readHistory) {
        ParallelFor(files.size() - 1, threads, [&](std::size_t l, std::size_t) {
            if (!history) return compare(l + 1, nullptr);
            const FileHistory h{*history, 0, l + 1};
            compare(l + 1, &h);
        });
    }

    for (const ScannedFile& f : files) {
        if (!f.error.empty()) report.readErrors.push_back(f.error);
    }
    const ScannedFile& ref = files[0];
    report.reference.file = ref.name;
    report.reference.codec = ref.codec;
    report.reference.codecSource = ref.codecSource;
    report.reference.alternative = ref.decision.decision.alternative;
    report.reference.byteOrderMark = ref.bom;
    report.reference.encoding = ref.decision.decision.encoding;
    report.reference.dialect = ref.dialect;
    report.referencePath = ref.path;
    report.pattern = listing.pattern;
    if (!ref.error.empty() || noEntries) return report;
    report.referenceRead = true;
    report.reference.problems = ReferenceFindings(ref, options.disabled);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!files[i + 1].error.empty()) continue;
        for (Notice& notice : reports[i].notices) report.notices.push_back(std::move(notice));
        reports[i].notices.clear();
        report.languages.push_back(std::move(reports[i]));
    }
    return report;
}

}  // namespace review
