// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "langfile/Dialect.h"
#include "langfile/EncodingChoice.h"
#include "langfile/TMemIniFile.h"
#include "langfile/TextCodec.h"

namespace comparison {

// A language file of the folder that the comparison does not show, read for its values.
struct OtherLanguageFile {
    std::string name;  // the file's name in its folder
    std::unique_ptr<langfile::TMemIniFile> document;
    langfile::TextCodec codec = langfile::TextCodec::Utf8;
    langfile::Dialect dialect;
};

// What reading them needs: the folder (empty for the current one) and its reference's name
// (empty for the folder's own), the files the comparison shows (paths as it opened them), the
// user's code pages.
struct OtherFilesRequest {
    std::string folder;
    std::string reference;
    std::vector<std::string> shown;
    langfile::EncodingChoice encodings;
};

// Reads the language files of the folder other than those shown, in the folder's name order,
// through the one folder loader (review::LoadFolderFiles): each in the code page and dialect
// the folder's rule gives it. A file that cannot be read is left out. Nothing when asked to
// stop before reading.
std::vector<OtherLanguageFile> ReadOtherLanguageFiles(const OtherFilesRequest& request,
                                                      const std::stop_token& stop = {});

// ReadOtherLanguageFiles on a std::jthread of its own; the files come back to the starting
// thread through one queued call to `arrived`. Cancel, a new Start and the destructor stop
// the thread and join it; nothing of a cancelled run arrives. Needs a running Qt event loop.
class OtherFilesRun {
public:
    OtherFilesRun() = default;
    ~OtherFilesRun() { Cancel(); }
    OtherFilesRun(const OtherFilesRun&) = delete;
    OtherFilesRun& operator=(const OtherFilesRun&) = delete;

    void Start(OtherFilesRequest request,
               std::function<void(std::vector<OtherLanguageFile>)> arrived);
    void Cancel();

private:
    std::unique_ptr<QObject> receiver_;
    std::jthread thread_;
};

}  // namespace comparison
