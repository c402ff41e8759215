// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The one folder loader of langcheck and the comparison window: which files a folder holds
// (langfile::FindLanguageFolderFiles: the reference, the pattern), their .gitattributes pages,
// each file read once and its code page decided, and the pages that a file leaves undecided
// pooled from the whole folder. The evidence is the same whichever files are loaded: every
// file of the folder (the reference and every language file), each decided from its whole
// bytes, so the window, which loads the reference and one or two languages, decides each of
// them as langcheck, which loads all, does.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ScannedFile.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"
#include "langfile/ReadProgress.h"

namespace review {

struct LoadOptions {
    langfile::EncodingChoice encodings;  // the user's code pages for files that are not UTF-8
    unsigned threads = 0;                // 0: one per core
    // Keep each file's sections and entries with their lines (langcheck's findings); the
    // window, which only needs the documents, leaves it off.
    bool scan = true;
    langfile::ReadProgress* progress = nullptr;  // the bytes read are added here; null: none
    // With `ready`: files[k], k >= 1, waits before it is loaded until this window lets it
    // go; the caller tells the window which files it handed on. A file that waits for the
    // folder's evidence, handed on only at the end, opens it. Null: no window.
    class LoadWindow* window = nullptr;
    // Told, on a loading thread, each time a file after files[0] starts loading, with the
    // number of them then loaded and not yet handed on by `ready`, itself included (tests).
    std::function<void(std::size_t inFlight)> loadStarted;
    // Told, on a loading thread, each time files[k] is read and scanned (tests: a failure
    // there stands for one such as running out of memory while scanning).
    std::function<void(std::size_t k)> scanned;
};

// How far the loading may run ahead of a caller that hands the files on in order, each once
// it and those before it are done: files[k] waits while `files` files or more from the first
// not yet handed on come before it, so that a slow file never has the reports of all the
// files after it waiting for it.
class LoadWindow {
public:
    explicit LoadWindow(std::size_t files) : window_(files) {}

    void Enter(std::size_t k);
    // files[k] is handed on, and every file before it.
    void HandedOn(std::size_t k);
    // No more waiting: a check that failed lets every file go.
    void Open();

private:
    std::size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 1;  // the first file not handed on
    bool open_ = false;
};

// The folder's file `index`: 0 the reference, i the language file folder.languages[i - 1].
std::string FolderFileName(const langfile::LanguageFolderFiles& folder, std::size_t index);
std::string FolderFilePath(const langfile::LanguageFolderFiles& folder, std::size_t index);
// The index of the language file `name` of the folder (letter case as listed), or kNone.
std::size_t FolderFileIndex(const langfile::LanguageFolderFiles& folder, const std::string& name);

// Entries for the files `load` (indexes as above) of the folder, named, nothing read yet.
std::vector<ScannedFile> FilesToLoad(const langfile::LanguageFolderFiles& folder,
                                     const std::vector<std::size_t>& load);
// Every file of the folder: the reference first, then the language files.
std::vector<std::size_t> AllFolderFiles(const langfile::LanguageFolderFiles& folder);

// Reads `files` (from FilesToLoad) at the same time, each once, and decides each one's code
// page, pooling the undecided ones with the whole folder's evidence (PoolFolderCodecs): the
// folder's files that are not among `files` are then read too, one at a time, decided and
// dropped. A file that cannot be read gets its error. With `ready`, ready(k) is called for
// each files[k] with k > 0 once its page and files[0]'s are final, on a loading thread, so
// that a caller can compare it while its bytes are still in the cache; files[0] is then never
// written again. Codec and profiles are set (ApplyCodec) before ready and before the return.
using FileReady = std::function<void(std::size_t)>;
void LoadFolderFiles(const langfile::LanguageFolderFiles& folder, std::vector<ScannedFile>& files,
                     const LoadOptions& options, const FileReady& ready = {});

}  // namespace review
