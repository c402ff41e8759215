// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Loading a comparison: the request's files read through the one folder loader, and the
// table filled from them.

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>

#include "comparison/Comparison.h"
#include "comparison/RowLabel.h"
#include "langfile/FileStatus.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"
#include "review/FolderLoad.h"

using namespace langfile;

namespace comparison {
namespace {

// Runs task(0) to task(count - 1), each on a thread of its own except task(0), which runs
// on the calling thread; returns when all have ended. Where no thread can be started, the
// task runs here. The tasks must not throw.
template <typename Task>
void RunInParallel(std::size_t count, const Task& task) {
    std::vector<std::jthread> threads;
    threads.reserve(count);
    for (std::size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(task, i);
        } catch (const std::system_error&) {
            task(i);
        }
    }
    if (count > 0) task(0);
}

// True when both names name one file: the same name, or two names (links) of one file.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

Comparison::~Comparison() = default;

namespace {

// The language file `name` of a request, as a path: in the request's folder unless absolute.
std::string InFolder(const LoadRequest& request, const std::string& name) {
    return request.folder.empty() || name.starts_with('/') ? name : JoinPath(request.folder, name);
}

// The reference rule's failure, as the window says it: the English.ini family keeps the
// window's own message; a named reference is named; else what was looked for.
[[noreturn]] void ThrowNoReference(const LoadRequest& request, const LanguageFolderFiles& found) {
    if (!request.reference.empty())
        throw EFOpenError("Cannot open file " + InFolder(request, request.reference));
    if (request.files.empty() || request.files == kDefaultFilePattern)
        throw EFOpenError("Cannot open file " + JoinPath(request.folder, kReferenceFileName));
    throw EFOpenError(found.error);
}

}  // namespace

Comparison::FolderPlan Comparison::PlanLoad(const LoadRequest& request) {
    FolderPlan plan;
    plan.folder = FindLanguageFolderFiles(request.folder, request.reference, request.files);
    if (!plan.folder.error.empty()) return plan;
    std::vector<std::string> names = {request.firstLanguage};
    if (!request.secondLanguage.empty()) names.push_back(request.secondLanguage);
    plan.load.push_back(0);
    for (const std::string& name : names) {
        std::size_t index = review::FolderFileIndex(plan.folder, name);
        // A file the pattern does not list still opens: it joins the folder's evidence.
        if (index == review::kNone) {
            plan.folder.languages.push_back(name);
            index = plan.folder.languages.size();
        }
        plan.load.push_back(index);
    }
    plan.paths.push_back(plan.folder.referencePath);
    for (const std::string& name : names) plan.paths.push_back(InFolder(request, name));
    return plan;
}

std::uint64_t Comparison::BytesToLoad(const LoadRequest& request) {
    std::uint64_t bytes = 0;
    for (const std::string& path : PlanLoad(request).paths) bytes += LanguageFileSize(path);
    return bytes;
}

void Comparison::CloseFiles() {
    // The term checks read the table.
    termRun_.Cancel();
    // The table refers into the documents' bytes: it goes with them.
    table_ = CellTable(0, 2);
    files_.clear();
    reference_.clear();
    others_.clear();
    rowComments_ = RowComments();
    suggestions_.reset();
    documentsOpen_ = false;
}

void Comparison::LoadFiles(const LoadRequest& request, ReadProgress* progress) {
    CloseFiles();
    request_ = request;
    // One file in both languages would be two documents of it, and the second save would
    // overwrite the first one's edits: it opens as one language.
    if (SameFile(InFolder(request_, request_.firstLanguage),
                 InFolder(request_, request_.secondLanguage)))
        request_.secondLanguage.clear();
    history_ = EditHistory();
    recoveredNotApplied_.clear();
    // The one folder loader of langcheck: the same reference, pages, encodings and dialects.
    FolderPlan plan = PlanLoad(request_);
    // Without the reference there is nothing to compare with: an empty table would say
    // nothing of why.
    if (!plan.folder.error.empty()) ThrowNoReference(request_, plan.folder);
    reference_ = plan.folder.reference;
    files_.resize(plan.paths.size());
    for (std::size_t f = 0; f < plan.paths.size(); ++f) files_[f].name = plan.paths[f];
    std::vector<review::ScannedFile> loaded = review::FilesToLoad(plan.folder, plan.load);
    for (std::size_t f = 0; f < loaded.size(); ++f) loaded[f].path = plan.paths[f];
    review::LoadOptions options;
    options.encodings = request_.encodings;
    options.threads = static_cast<unsigned>(loaded.size());
    options.scan = false;
    options.progress = progress;
    review::LoadFolderFiles(plan.folder, loaded, options);
    // Every file is read, but only the first in file-index order that fails is reported,
    // as if they had been read one after the other.
    for (std::size_t f = 0; f < loaded.size(); ++f) {
        review::ScannedFile& file = loaded[f];
        if (file.error.empty()) continue;
        try {
            if (file.failure) std::rethrow_exception(file.failure);
            // Refused by langcheck before reading (a link to nothing, which the window opens
            // as an empty file to be created): the window's own reader decides.
            file.doc = std::make_unique<TMemIniFile>(file.path, progress);
            file.decision = DecideFileCodec(
                {file.path, file.doc->Bytes(), file.doc->HasByteOrderMark(),
                 request_.encodings.For(file.path), file.attribute, file.doc->Encoding()});
            file.dialect = DetectDialect(*file.doc);
            file.error.clear();
        } catch (...) {
            RethrowForDialog();
        }
    }
    for (std::size_t f = 0; f < loaded.size(); ++f) {
        files_[f].document = std::move(loaded[f].doc);
        files_[f].codec = loaded[f].decision.decision;
        files_[f].dialect = loaded[f].dialect;
    }
    documentsOpen_ = true;
    FillTable();
}

void Comparison::FillTable() {
    const int files = static_cast<int>(files_.size());
    CellTable& Table = table_;
    Table.SetColCount(files + 1);
    Table.SetFixedCols(FixedColCount);
    const TMemIniFile& reference = *files_[0].document;
    Table.SetColumnCodec(0, files_[0].codec.codec);
    for (int f = 0; f < files; ++f) {
        const LanguageFile& file = files_[static_cast<std::size_t>(f)];
        Table.SetCells(f + 1, 0, DisplayFileName(file.name));
        Table.SetColumnTag(f + 1, f);
        Table.SetColumnCodec(f + 1, file.codec.codec);
    }

    // Each listed section shows the lines of the section its name finds (the last of that
    // name), with its name spelled as listed.
    const std::size_t sections = reference.SectionCount();
    std::vector<std::size_t> found(sections);
    std::size_t rows = 2;
    for (std::size_t s = 0; s < sections; ++s) {
        found[s] = reference.FindSection(reference.SectionName(s));
        ++rows;
        if (found[s] == TMemIniFile::npos) continue;
        for (std::size_t l = 0, n = reference.LineCount(found[s]); l < n; ++l)
            if (!reference.LineKey(found[s], l).empty()) ++rows;
    }
    Table.ReserveRows(static_cast<int>(rows));

    // The rows and their labels first; then each file's column, every column on a thread of
    // its own: a column's cells are its own, and each document is read by one thread only.
    for (std::size_t s = 0; s < sections; ++s) {
        const std::uint32_t label = Table.AddSectionName(reference.SectionName(s));
        Table.SetSectionRow(Table.AppendRow(), label);
        if (found[s] == TMemIniFile::npos) continue;
        for (std::size_t l = 0, n = reference.LineCount(found[s]); l < n; ++l) {
            const std::string_view key = reference.LineKey(found[s], l);
            if (!key.empty()) Table.SetEntryRow(Table.AppendRow(), label, key);
        }
    }
    const int rowCount = Table.RowCount();
    // Beside the columns, the reference's comments by row for the filter line.
    RunInParallel(static_cast<std::size_t>(files) + 1, [&, rowCount](std::size_t f) {
        if (f == static_cast<std::size_t>(files)) {
            try {
                rowComments_ = RowComments(Table, reference.Bytes());
            } catch (const std::bad_alloc&) {
                rowComments_ = RowComments();  // then none shown or searched
            }
            return;
        }
        const TMemIniFile& document = *files_[f].document;
        const Dialect& dialect = files_[f].dialect;
        std::deque<std::string>& shown = files_[f].shownValues;
        const int col = static_cast<int>(f) + 1;
        for (int row = 2; row < rowCount; ++row) {
            const std::optional<RowEntry> entry = Table.EntryOfRow(row);
            if (!entry) continue;
            const auto value = document.FindValue(entry->section, entry->key);
            if (!value) continue;
            // A quoted file's cells show the text inside the quotes; an escaped quote as ".
            std::string_view text = UnquotedValue(dialect, *value);
            if (dialect.quoteEscape && text.find("\\\"") != std::string_view::npos)
                text = shown.emplace_back(ShownValue(dialect, *value));
            if (!text.empty()) Table.SetLoadedText(col, row, text);
        }
    });
    review_.Reset(files_.size(), Table.RowCount());
    spelling_.Reset(files_.size(), Table.RowCount());
}
}  // namespace comparison
