// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "FolderLoad.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <thread>

#include "AttributeCodecs.h"
#include "Parallel.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace review {

std::string FolderFileName(const LanguageFolderFiles& folder, std::size_t index) {
    return index == 0 ? folder.reference : folder.languages[index - 1];
}

std::string FolderFilePath(const LanguageFolderFiles& folder, std::size_t index) {
    return index == 0 ? folder.referencePath : JoinPath(folder.folder, folder.languages[index - 1]);
}

std::size_t FolderFileIndex(const LanguageFolderFiles& folder, const std::string& name) {
    const auto it = std::find(folder.languages.begin(), folder.languages.end(), name);
    return it == folder.languages.end()
               ? kNone
               : static_cast<std::size_t>(it - folder.languages.begin()) + 1;
}

std::vector<std::size_t> AllFolderFiles(const LanguageFolderFiles& folder) {
    std::vector<std::size_t> all(1 + folder.languages.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

std::vector<ScannedFile> FilesToLoad(const LanguageFolderFiles& folder,
                                     const std::vector<std::size_t>& load) {
    std::vector<ScannedFile> files(load.size());
    for (std::size_t k = 0; k < load.size(); ++k) {
        files[k].folderIndex = load[k];
        files[k].name = FolderFileName(folder, load[k]);
        files[k].path = FolderFilePath(folder, load[k]);
    }
    return files;
}

namespace {

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The .gitattributes page of every file of the folder, by folder index: the language files'
// from their folder, the reference's from its own (a parent folder's reference too).
std::vector<std::optional<TextCodec>> FolderAttributes(const LanguageFolderFiles& folder) {
    std::vector<std::optional<TextCodec>> pages = AttributeCodecs(folder.folder, [&] {
        std::vector<std::string> names{BaseOfPath(folder.referencePath)};
        names.insert(names.end(), folder.languages.begin(), folder.languages.end());
        return names;
    }());
    if (folder.reference.find('/') != std::string::npos) {
        pages[0] = AttributeCodecs(FolderOfPath(folder.referencePath),
                                   {BaseOfPath(folder.referencePath)})[0];
    }
    return pages;
}

// What a file of the folder that is not loaded lends: its decision from its whole bytes, as
// if it were loaded. A file that cannot be read lends nothing.
FileCodecDecision EvidenceOf(const LanguageFolderFiles& folder, std::size_t index,
                             std::optional<TextCodec> attribute, const EncodingChoice& encodings) {
    const std::string name = FolderFileName(folder, index);
    try {
        const TMemIniFile doc(FolderFilePath(folder, index));
        return DecideFileCodec({name, doc.Bytes(), doc.HasByteOrderMark(), encodings.For(name),
                                attribute, doc.Encoding()});
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void LoadWindow::Enter(std::size_t k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_ || k < next_ + window_; });
}

void LoadWindow::HandedOn(std::size_t k) {
    {
        const std::lock_guard lock(mutex_);
        next_ = std::max(next_, k + 1);
    }
    changed_.notify_all();
}

void LoadWindow::Open() {
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

void LoadFolderFiles(const LanguageFolderFiles& folder, std::vector<ScannedFile>& files,
                     const LoadOptions& options, const FileReady& ready) {
    if (files.empty()) return;
    const std::vector<std::optional<TextCodec>> attributes = FolderAttributes(folder);
    for (ScannedFile& f : files) f.attribute = attributes[f.folderIndex];
    const unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    const bool referenceFirst = files[0].folderIndex == 0;

    // Each file is loaded by one task, and handed on by it (ready) when its page is final, so
    // that its bytes are still in the cache; tasks wait for files[0], which the first loads.
    // A file left undecided waits for the folder's evidence.
    std::vector<char> waiting(files.size(), 0);
    std::vector<char> applied(files.size(), 0);
    std::promise<bool> firstLoaded;
    const std::shared_future<bool> firstReady = firstLoaded.get_future().share();
    LoadWindow* const window = ready ? options.window : nullptr;
    std::atomic<std::size_t> inFlight{0};
    bool firstSet = false;  // only the task of files[0] touches it
    const auto loadOne = [&](std::size_t k) {
        ScannedFile& f = files[k];
        const bool isReference = f.folderIndex == 0 && referenceFirst && k == 0;
        LoadAndScan(f, isReference, options.encodings, options.scan, options.progress);
        if (options.scanned) options.scanned(k);
        const bool undecided = f.error.empty() && f.decision.undecided;
        if (f.error.empty() && !undecided) {
            ApplyCodec(f, isReference);
            applied[k] = 1;
        }
        if (k == 0) {
            firstSet = true;
            firstLoaded.set_value(!undecided);
            if (undecided) waiting[0] = 1;
            return;
        }
        if (undecided || !firstReady.get() || !ready) {
            waiting[k] = 1;
            --inFlight;
            // Handed on only at the end, it would keep the files after it waiting: the window
            // ends here (the threads still bound the documents held).
            if (window) window->Open();
            return;
        }
        ready(k);
        --inFlight;
    };
    ParallelFor(files.size(), threads, [&](std::size_t k, std::size_t) {
        if (k != 0) {
            if (window) window->Enter(k);
            const std::size_t loading = ++inFlight;
            if (options.loadStarted) options.loadStarted(loading);
        }
        try {
            loadOne(k);
        } catch (...) {
            // The files after it may wait for it: they are let go, to end, and those waiting
            // for files[0] fail as it did (the first failure is the one reported).
            if (k == 0 && !firstSet) {
                firstSet = true;
                firstLoaded.set_exception(std::current_exception());
            }
            if (window) window->Open();
            throw;
        }
    });

    if (std::any_of(waiting.begin(), waiting.end(), [](char w) { return w != 0; })) {
        // The folder's evidence: the loaded files' decisions, and those of the files not
        // loaded, read for it only when some file needs it.
        std::vector<FileCodecDecision> decisions;
        std::vector<std::size_t> decisionOf(files.size(), kNone);
        const bool needed = std::any_of(files.begin(), files.end(), [](const ScannedFile& f) {
            return f.error.empty() && f.decision.undecided;
        });
        for (std::size_t k = 0; k < files.size(); ++k) {
            if (!files[k].error.empty()) continue;
            decisionOf[k] = decisions.size();
            decisions.push_back(std::move(files[k].decision));
        }
        if (needed) {
            std::vector<char> loaded(1 + folder.languages.size(), 0);
            for (const ScannedFile& f : files) loaded[f.folderIndex] = 1;
            for (std::size_t i = 0; i < loaded.size(); ++i) {
                if (loaded[i]) continue;
                FileCodecDecision evidence =
                    EvidenceOf(folder, i, attributes[i], options.encodings);
                evidence.sample = {};  // it lends, it is not decided here
                evidence.undecided = false;
                decisions.push_back(std::move(evidence));
            }
            PoolFolderCodecs(decisions);
        }
        for (std::size_t k = 0; k < files.size(); ++k) {
            if (decisionOf[k] == kNone) continue;
            files[k].decision = std::move(decisions[decisionOf[k]]);
            if (!applied[k]) ApplyCodec(files[k], k == 0 && referenceFirst);
        }
        if (ready) {
            std::vector<std::size_t> left;
            for (std::size_t k = 1; k < files.size(); ++k)
                if (waiting[k]) left.push_back(k);
            ParallelFor(left.size(), threads, [&](std::size_t l, std::size_t) { ready(left[l]); });
        }
    }
}

}  // namespace review
