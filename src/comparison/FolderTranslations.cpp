// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/FolderTranslations.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "langfile/CodecDecision.h"
#include "langfile/LanguageFolder.h"
#include "review/AttributeCodecs.h"

using namespace langfile;

namespace comparison {

namespace {

bool NamesOneFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::vector<OtherLanguageFile> ReadOtherLanguageFiles(const std::string& folder,
                                                      const std::vector<std::string>& shown,
                                                      const EncodingChoice& encodings,
                                                      const std::stop_token& stop) {
    std::vector<std::string> names;
    for (const std::string& name : ListLanguageFiles(folder).languages) {
        const std::string path = JoinPath(folder, name);
        if (std::none_of(shown.begin(), shown.end(),
                         [&](const std::string& s) { return NamesOneFile(s, path); }))
            names.push_back(name);
    }
    const std::vector<std::optional<TextCodec>> attributes = review::AttributeCodecs(folder, names);
    std::vector<OtherLanguageFile> files;
    std::vector<FileCodecDecision> codecs;
    for (std::size_t i = 0; i < names.size() && !stop.stop_requested(); ++i) {
        const std::string path = JoinPath(folder, names[i]);
        try {
            auto document = std::make_unique<TMemIniFile>(path);
            codecs.push_back(DecideFileCodec({path, document->Bytes(), document->HasByteOrderMark(),
                                              encodings.For(path), attributes[i]}));
            files.push_back({names[i], std::move(document), TextCodec::Utf8});
        } catch (const std::exception&) {
            // Only a help for the translator: a file that cannot be read is not offered.
        }
    }
    PoolFolderCodecs(codecs);
    for (std::size_t i = 0; i < files.size(); ++i) files[i].codec = codecs[i].decision.codec;
    return files;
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
        auto files = std::make_shared<std::vector<OtherLanguageFile>>(
            ReadOtherLanguageFiles(request.folder, request.shown, request.encodings, stop));
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver_.get(), [arrived = std::move(arrived), files] { arrived(std::move(*files)); },
            Qt::QueuedConnection);
    });
}

}  // namespace comparison
