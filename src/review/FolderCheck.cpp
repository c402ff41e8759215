// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Checking a folder: every file is loaded and scanned once, all files at the same time, then
// each language file is compared with the reference, again all at the same time. The second
// step only reads the reference's scan, never its document, so the threads share nothing
// that is written. A file's document goes once it is compared, and its findings as soon as
// they are handed on, in order of name: only the files being checked are held.

#include "FolderCheck.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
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

// The reports, per file in flight, that may wait for an earlier file's to be handed on.
constexpr unsigned kReportsWaiting = 4;

// Why the outdated check was not made, in the report's words.
Message NoHistoryMessage(const NoHistory& why) {
    return Message("not checked: ") + NoHistoryText(why);
}

// Hands the language files' reports to the sink in order of name, each once it and every file
// before it are checked: a report done early waits, parked, for those before it. The head
// goes first, once. A window of the load is told each file handed on, and opened by a failure.
class InOrder {
public:
    InOrder(const FolderSink& sink, std::function<Report()> head, LoadWindow* window)
        : sink_(sink), head_(std::move(head)), window_(window) {}

    // Files[i], i >= 1, is checked: its report, or none when it could not be checked.
    void Done(std::size_t i, std::optional<FileReport> report) {
        const std::lock_guard lock(mutex_);
        if (failure_) return;
        try {
            parked_.emplace(i, std::move(report));
            StartLocked();
            for (auto it = parked_.find(next_); it != parked_.end(); it = parked_.find(next_)) {
                std::optional<FileReport> ready = std::move(it->second);
                parked_.erase(it);
                const std::size_t passed = next_++;
                if (!ready) {
                    if (window_) window_->HandedOn(passed);
                    continue;
                }
                // A file's notices are the run's: they come after every file.
                for (Notice& notice : ready->notices) notices_.push_back(std::move(notice));
                ready->notices.clear();
                if (sink_.file) sink_.file(std::move(*ready));
                if (window_) window_->HandedOn(passed);
            }
        } catch (...) {
            // Never out of a thread of the check: kept for the caller's thread.
            failure_ = std::current_exception();
            parked_.clear();
            if (window_) window_->Open();
        }
    }
    // A failure met on a thread of the check, outside of Done.
    void Fail(std::exception_ptr failure) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        parked_.clear();
        if (window_) window_->Open();
    }
    // The head, when no file made it go yet (a folder without language files); then the
    // failure of any thread, on the caller's.
    void Finish() {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_) {
                try {
                    StartLocked();
                } catch (...) {
                    failure_ = std::current_exception();
                }
            }
        }
        if (failure_) std::rethrow_exception(failure_);
    }
    // The language files' notices, in order of name, appended to `to`.
    void TakeNotices(std::vector<Notice>& to) {
        const std::lock_guard lock(mutex_);
        for (Notice& notice : notices_) to.push_back(std::move(notice));
        notices_.clear();
    }
    bool Failed() {
        const std::lock_guard lock(mutex_);
        return failure_ != nullptr;
    }

private:
    void StartLocked() {
        if (started_) return;
        started_ = true;
        const Report head = head_();
        if (head.referenceRead && sink_.start) sink_.start(head);
    }

    const FolderSink& sink_;
    std::function<Report()> head_;
    LoadWindow* window_;
    std::mutex mutex_;
    std::size_t next_ = 1;
    std::map<std::size_t, std::optional<FileReport>> parked_;
    bool started_ = false;
    std::exception_ptr failure_;
    std::vector<Notice> notices_;
};

// A language file once compared: its findings hold copies, so its document and scan go. A
// vector is given a new one, since assigning {} would keep its buffer.
void Release(ScannedFile& f) {
    f.doc.reset();
    f.sections = std::vector<SectionInfo>();
    f.entries = std::vector<EntryInfo>();
}

// The report's head once the reference's page is final: what it is and, with findingsOf
// (the checks turned off), its own findings.
Report HeadOf(const Report& base, const ScannedFile& ref, const LanguageFolderFiles& listing,
              bool noEntries, const CheckSet* findingsOf) {
    Report report;
    report.folder = base.folder;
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
    if (findingsOf) report.reference.problems = ReferenceFindings(ref, *findingsOf);
    return report;
}

}  // namespace

Report CheckFolder(const Options& options) { return CheckFolder(options, {}); }

Report CheckFolder(const Options& options, const std::vector<std::string>& only) {
    std::vector<FileReport> languages;
    Report head;
    FolderSink sink;
    sink.start = [&](const Report& h) { head = h; };
    sink.file = [&](FileReport&& f) { languages.push_back(std::move(f)); };
    Report report = CheckFolder(options, only, sink);
    report.reference.problems = std::move(head.reference.problems);
    report.languages = std::move(languages);
    return report;
}

Report CheckFolder(const Options& options, const std::vector<std::string>& only,
                   const FolderSink& sink) {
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

    // Without the history each language file is compared as soon as it is loaded, and only a
    // few are held at once; the history needs all files at once.
    const bool outdated = !options.disabled[static_cast<std::size_t>(Check::Outdated)];
    // The history is read for the files of one folder: a reference elsewhere
    // ("../Default.isl") leaves the outdated check out, said so.
    const bool referenceElsewhere = listing.reference.find('/') != std::string::npos;
    const bool readHistory =
        outdated && !referenceElsewhere && FolderHistory::InWorkTree(options.folder);
    const bool bounded = !readHistory && options.filesInFlight != 0;
    LoadWindow window(std::size_t{kReportsWaiting} * std::max(1u, options.filesInFlight));

    const auto noEntriesIn = [](const ScannedFile& ref) {
        return ref.error.empty() && ref.entries.empty();
    };
    InOrder inOrder(
        sink,
        [&] { return HeadOf(report, files[0], listing, noEntriesIn(files[0]), &options.disabled); },
        bounded ? &window : nullptr);
    const auto compare = [&](std::size_t i, const FileHistory* history) {
        ScannedFile& f = files[i];
        try {
            std::optional<FileReport> checked;
            if (!inOrder.Failed() && f.error.empty() && files[0].error.empty() &&
                !files[0].entries.empty()) {
                checked = CompareLanguage(files[0], f, options.disabled, history);
            }
            // The findings hold copies: the file can go.
            Release(f);
            inOrder.Done(i, std::move(checked));
        } catch (...) {
            Release(f);
            inOrder.Fail(std::current_exception());
        }
    };

    LoadOptions loading;
    loading.encodings = options.encodings;
    loading.threads = threads;
    if (bounded) {
        // A file per thread: the threads bound the files held, and each thread's heap keeps
        // some of what its files freed, so more threads would cost memory too.
        loading.threads = std::min(threads, options.filesInFlight);
        loading.window = &window;
    }
    loading.loadStarted = options.loadStarted;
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

    inOrder.Finish();
    for (const ScannedFile& f : files) {
        if (!f.error.empty()) report.readErrors.push_back(f.error);
    }
    // The head again, without the reference's findings, which went to the sink.
    Report head = HeadOf(report, files[0], listing, noEntries, nullptr);
    head.readErrors = std::move(report.readErrors);
    head.notices = std::move(report.notices);
    // Then each language file's own, in order of name.
    inOrder.TakeNotices(head.notices);
    head.noHistory = report.noHistory;
    return head;
}

}  // namespace review
