// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/FolderTranslations.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "langfile/LanguageFolder.h"
#include "review/FolderLoad.h"

using namespace langfile;

namespace comparison {

namespace {

bool NamesOneFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::vector<OtherLanguageFile> ReadOtherLanguageFiles(const OtherFilesRequest& request,
                                                      const std::stop_token& stop) {
    std::vector<OtherLanguageFile> others;
    // The one folder loader, as langcheck reads the folder: each file's page and dialect
    // decided with the whole folder's evidence.
    const LanguageFolderFiles folder =
        FindLanguageFolderFiles(request.folder, request.reference, std::string());
    if (!folder.error.empty()) return others;
    std::vector<std::size_t> load;
    for (std::size_t i = 1; i <= folder.languages.size(); ++i) {
        const std::string path = review::FolderFilePath(folder, i);
        if (std::none_of(request.shown.begin(), request.shown.end(),
                         [&](const std::string& shown) { return NamesOneFile(shown, path); }))
            load.push_back(i);
    }
    if (load.empty() || stop.stop_requested()) return others;
    std::vector<review::ScannedFile> files = review::FilesToLoad(folder, load);
    review::LoadOptions options;
    options.encodings = request.encodings;
    options.threads = 1;  // in the background: one core is enough
    options.scan = false;
    review::LoadFolderFiles(folder, files, options);
    for (review::ScannedFile& file : files) {
        // Only a help for the translator: a file that cannot be read is not offered.
        if (!file.error.empty() || !file.doc) continue;
        others.push_back({file.name, std::move(file.doc), file.codec, file.dialect});
    }
    return others;
}

void OtherFilesRun::Cancel() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    // The thread has ended: what it queued goes with its receiver, never applied.
    receiver_.reset();
}

void OtherFilesRun::Start(OtherFilesRequest request,
                          std::function<void(std::vector<OtherLanguageFile>)> arrived) {
    Cancel();
    receiver_ = std::make_unique<QObject>();
    // Joined before the receiver goes, so the receiver outlives the queued call's posting.
    thread_ = std::jthread([this, request = std::move(request),
                            arrived = std::move(arrived)](const std::stop_token& stop) mutable {
        auto files =
            std::make_shared<std::vector<OtherLanguageFile>>(ReadOtherLanguageFiles(request, stop));
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver_.get(), [arrived = std::move(arrived), files] { arrived(std::move(*files)); },
            Qt::QueuedConnection);
    });
}

}  // namespace comparison
