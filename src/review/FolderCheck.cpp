// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Checking a folder: every file is loaded and scanned once, all files at the same time, then
// each language file is compared with the reference, again all at the same time. The second
// step only reads the reference's scan, never its document, so the threads share nothing
// that is written.

#include "FolderCheck.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include "AttributeCodecs.h"
#include "Findings.h"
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
    const LanguageFiles listing = ListLanguageFiles(options.folder, options.reference);
    if (!listing.error.empty()) {
        report.readErrors.push_back(listing.error);
        return report;
    }
    if (listing.reference.empty()) {
        report.readErrors.push_back("Cannot find the reference file " + options.reference +
                                    " in folder " + report.folder);
        return report;
    }

    std::vector<std::string> languages = listing.languages;
    if (!only.empty()) {
        std::erase_if(languages, [&](const std::string& name) {
            return std::find(only.begin(), only.end(), name) == only.end();
        });
    }
    std::vector<ScannedFile> files(1 + languages.size());
    files[0].name = listing.reference;
    for (std::size_t i = 0; i < languages.size(); ++i) files[i + 1].name = languages[i];
    for (ScannedFile& f : files) f.path = JoinPath(options.folder, f.name);
    const unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());

    std::vector<FileReport> reports(languages.size());
    const auto compare = [&](std::size_t i, const FileHistory* history) {
        ScannedFile& f = files[i];
        if (f.error.empty() && files[0].error.empty()) {
            reports[i - 1] = CompareLanguage(files[0], f, options.disabled, history);
        }
        // The findings hold copies: the file can go.
        f.doc.reset();
        f.sections = {};
        f.entries = {};
    };
    {
        std::vector<std::string> names;
        names.reserve(files.size());
        for (const ScannedFile& f : files) names.push_back(f.name);
        const std::vector<std::optional<TextCodec>> attributes =
            AttributeCodecs(options.folder, names);
        for (std::size_t i = 0; i < files.size(); ++i) files[i].attribute = attributes[i];
    }

    // A file whose code page its own bytes, name and declaration leave undecided takes the
    // page the folder's other files show (PoolFolderCodecs), so it waits until all are
    // loaded; so do all files when the history is read, which needs them all at once.
    std::vector<char> applied(files.size(), 0);
    std::vector<char> waiting(files.size(), 0);
    const bool outdated = !options.disabled[static_cast<std::size_t>(Check::Outdated)];
    const bool readHistory = outdated && FolderHistory::InWorkTree(options.folder);
    if (!readHistory) {
        // Each language file is loaded and compared by one task, so that its bytes are still
        // in the cache when compared; tasks wait for the reference, which the first task loads.
        std::promise<bool> referenceLoaded;
        const std::shared_future<bool> referenceReady = referenceLoaded.get_future().share();
        ParallelFor(files.size(), threads, [&](std::size_t i, std::size_t) {
            ScannedFile& f = files[i];
            LoadAndScan(f, i == 0, options.encodings);
            const bool undecided = f.error.empty() && f.decision.undecided;
            if (f.error.empty() && !undecided) {
                ApplyCodec(f, i == 0);
                applied[i] = 1;
            }
            if (i == 0) {
                referenceLoaded.set_value(!undecided);
                return;
            }
            if (undecided || !referenceReady.get()) {
                waiting[i] = 1;
                return;
            }
            compare(i, nullptr);
        });
    } else {
        ParallelFor(files.size(), threads, [&](std::size_t i, std::size_t) {
            LoadAndScan(files[i], i == 0, options.encodings);
            waiting[i] = 1;
        });
    }

    std::vector<FileCodecDecision> decisions;
    for (ScannedFile& f : files)
        if (f.error.empty()) decisions.push_back(std::move(f.decision));
    PoolFolderCodecs(decisions);
    for (std::size_t i = 0, d = 0; i < files.size(); ++i) {
        if (!files[i].error.empty()) continue;
        files[i].decision = std::move(decisions[d++]);
        if (!applied[i]) ApplyCodec(files[i], i == 0);
    }

    std::unique_ptr<FolderHistory> history;
    if (outdated && files[0].error.empty()) {
        NoHistory why;
        if (readHistory)
            history = FolderHistory::Read(options.folder, files, 0, threads, why, options.stop);
        if (!history) {
            report.notices.push_back({Check::Outdated, NoHistoryMessage(why)});
            report.noHistory = why;
        }
    }
    std::vector<std::size_t> left;
    for (std::size_t i = 1; i < files.size(); ++i)
        if (waiting[i]) left.push_back(i);
    ParallelFor(left.size(), threads, [&](std::size_t l, std::size_t) {
        if (!history) return compare(left[l], nullptr);
        const FileHistory h{*history, 0, left[l]};
        compare(left[l], &h);
    });

    for (const ScannedFile& f : files) {
        if (!f.error.empty()) report.readErrors.push_back(f.error);
    }
    const ScannedFile& ref = files[0];
    report.reference.file = ref.name;
    report.reference.codec = ref.codec;
    report.reference.codecSource = ref.codecSource;
    report.reference.alternative = ref.decision.decision.alternative;
    report.reference.byteOrderMark = ref.bom;
    if (!ref.error.empty()) return report;
    report.referenceRead = true;
    report.reference.problems = ReferenceFindings(ref, options.disabled);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (files[i + 1].error.empty()) report.languages.push_back(std::move(reports[i]));
    }
    return report;
}

}  // namespace review
