// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Comparison.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

#include "comparison/RowLabel.h"
#include "langfile/FileStatus.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"
#include "review/FolderLoad.h"

using namespace langfile;

namespace comparison {

CellMark MarkOfCell(const CellTable& table, int col, int row, bool twoLanguages) {
    if (col < 0 || row < 0 || col >= table.ColCount() || row >= table.RowCount())
        return CellMark::None;
    if (twoLanguages && col == table.ColCount() - 1 && col >= 1 && row != 0 &&
        table.Cells(col - 1, row) != table.Cells(col, row))
        return CellMark::Changed;
    if (!table.CellIsEmpty(col, row)) return CellMark::None;
    if (table.CellIsEmpty(0, row)) return CellMark::None;
    if (table.Cells(0, row).startsWith(u'[')) return CellMark::None;
    return CellMark::Missing;
}

std::optional<int> FindRowBelow(const CellTable& table, int topRow, const QString& text) {
    // The top row is at least 1, below the header; the header is never searched.
    return table.FindRow(std::max(topRow, 0) + 1, text);
}

Comparison::Comparison() = default;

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

std::vector<std::string> Comparison::FileNames() const {
    std::vector<std::string> names;
    names.reserve(files_.size());
    for (const LanguageFile& file : files_) names.push_back(file.name);
    return names;
}

std::vector<bool> Comparison::Modified() const {
    std::vector<bool> modified;
    modified.reserve(files_.size());
    for (const LanguageFile& file : files_) modified.push_back(file.modified);
    return modified;
}

std::vector<TMemIniFile*> Comparison::Documents() const {
    std::vector<TMemIniFile*> documents;
    documents.reserve(files_.size());
    for (const LanguageFile& file : files_) documents.push_back(file.document.get());
    return documents;
}

void Comparison::CloseFiles() {
    // The table refers into the documents' bytes: it goes with them.
    table_ = CellTable(0, 2);
    files_.clear();
    reference_.clear();
    others_.clear();
    comments_.reset();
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
    RunInParallel(static_cast<std::size_t>(files), [&, rowCount](std::size_t f) {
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
}

namespace {

// Where a column's code page came from, in the window's language (langcheck keeps
// CodecSourceText's English words).
QString CodecSourceWords(CodecSource source) {
    switch (source) {
        case CodecSource::Utf8:
            return {};
        case CodecSource::Chosen:
            return QCoreApplication::translate("Comparison", "chosen");
        case CodecSource::Attribute:
            return QCoreApplication::translate("Comparison", "from .gitattributes");
        case CodecSource::Declared:
            return QCoreApplication::translate("Comparison", "declared in the file");
        case CodecSource::Detected:
            return QCoreApplication::translate("Comparison", "detected");
        case CodecSource::Default:
            break;
    }
    return QCoreApplication::translate("Comparison", "default");
}

}  // namespace

QString Comparison::ColumnCodecText(int col) const {
    const int file = FileOfColumn(col);
    if (file < 0 || static_cast<std::size_t>(file) >= FileCount()) return {};
    const LanguageFile& shown = files_[static_cast<std::size_t>(file)];
    const CodecDecision& decision = shown.codec;
    // A UTF-16 file by its byte order and mark; any other by its code page.
    QString text = QStringLiteral("%1: %2").arg(DisplayFileName(shown.name),
                                                QString::fromStdString(EncodingText(decision)));
    if (decision.alternative)
        text += QCoreApplication::translate("Comparison", " or ") +
                QString::fromLatin1(CodecName(*decision.alternative));
    if (decision.source != CodecSource::Utf8)
        text += QStringLiteral(", ") + CodecSourceWords(decision.source);
    if (const std::string layout = DialectText(shown.dialect); !layout.empty())
        text += QStringLiteral(", ") + QString::fromStdString(layout);
    return text;
}

void Comparison::TakeEditTarget(int row) {
    const EditTarget target = EditTargetOfLabel(table_.Cells(0, row));
    curSection_ = target.section;
    curKey_ = target.key;
}

bool Comparison::StringGrid1SelectCell(int /*col*/, int row) {
    // A reference without any header gives labels ".KEY", which name no entry by the label
    // rule: its entry rows take the cell by their own entry.
    const bool headerless =
        FileCount() > 0 && files_[0].document->Sectionless() && table_.EntryOfRow(row).has_value();
    if (!headerless && SplitRowLabel(table_.Cells(0, row)).size() < 2) {
        curSection_.clear();
        curKey_.clear();
        return false;
    }
    TakeEditTarget(row);
    return true;
}

bool Comparison::CanEditCell(int col, int row) const {
    const int file = FileOfColumn(col);
    return col >= FixedColCount && file >= 1 && row >= 1 && row < table_.RowCount() &&
           static_cast<std::size_t>(file) < FileCount() && table_.EntryOfRow(row).has_value();
}

namespace {

// Why a file of that name and code page cannot hold text: empty when it can.
QString TextRefusal(const std::string& fileName, TextCodec codec, const QString& text) {
    const auto prefix = [&] {
        return QCoreApplication::translate("Comparison", "The text cannot be saved in %1: ")
            .arg(DisplayFileName(fileName));
    };
    // A line break would come back from the file as lines of their own, which could even
    // be headers or entries of other keys.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return prefix() +
               QCoreApplication::translate("Comparison", "a value cannot hold a line break.");
    if (CanEncode(codec, text)) return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!CanEncode(codec, character))
            return prefix() +
                   QCoreApplication::translate(
                       "Comparison", "its encoding (%1) has no character for \u201c%2\u201d.")
                       .arg(QString::fromLatin1(CodecName(codec)), VisibleText(character));
        i += length - 1;
    }
    // Every character has bytes, but kept bytes of escapes would join what stands beside
    // them into other characters.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return IsEscape(c.unicode()); }))
        return prefix() + QCoreApplication::translate(
                              "Comparison",
                              "\u201c\uFFFD\u201d stands for bytes that its encoding (%1) "
                              "does not define, and next to the new text they would read "
                              "as other characters. Delete \u201c\uFFFD\u201d to change "
                              "this value.")
                              .arg(QString::fromLatin1(CodecName(codec)));
    return prefix() + QCoreApplication::translate("Comparison", "its encoding (%1) cannot hold it.")
                          .arg(QString::fromLatin1(CodecName(codec)));
}

}  // namespace

QString Comparison::CheckEditText(int col, int row, const QString& text) const {
    if (!CanEditCell(col, row)) return {};
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    const std::string& fileName = files_[file].name;
    const TextCodec codec = files_[file].codec.codec;
    if (lastCheck_ && lastCheck_->text == text && lastCheck_->codec == codec &&
        lastCheck_->fileName == fileName)
        return lastCheck_->refusal;
    ++textChecks_;
    QString refusal = TextRefusal(fileName, codec, text);
    if (refusal.isEmpty()) {
        if (const std::optional<std::string> quote =
                QuotedValueRefusal(files_[file].dialect, EncodeText(codec, text))) {
            QString reason = QString::fromStdString(*quote);
            reason[0] = reason[0].toLower();
            refusal = QStringLiteral("The text cannot be saved in %1: %2")
                          .arg(DisplayFileName(fileName), reason);
        }
    }
    lastCheck_ = TextCheck{fileName, codec, text, refusal};
    return refusal;
}

std::optional<EditResult> Comparison::EditRefusal(int col, int row, const QString& text) const {
    if (col < FixedColCount || col >= table_.ColCount() || row < 1 || row >= table_.RowCount())
        return EditResult{EditResult::Status::NotEditable, {}};
    if (!table_.EntryOfRow(row)) return EditResult{EditResult::Status::NoEntry, NoEntryText()};
    if (!CanEditCell(col, row)) return EditResult{EditResult::Status::NotEditable, {}};
    QString refusal = CheckEditText(col, row, text);
    if (!refusal.isEmpty()) return EditResult{EditResult::Status::Refused, std::move(refusal)};
    return std::nullopt;
}

namespace {

bool SameFolded(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return upper(x) == upper(y); });
}

// The nearest key before `key` in the reference's section `section` (the one its rows show)
// that `file` has there; none when `key` is not the reference's or no earlier key is the
// file's. A new entry goes after it, so the file keeps the reference's order.
std::optional<std::string_view> PrecedingKey(const TMemIniFile& reference, const TMemIniFile& file,
                                             std::string_view section, std::string_view key) {
    const std::size_t si = reference.FindSection(section);
    if (si == TMemIniFile::npos || file.FindSection(section) == TMemIniFile::npos) return {};
    std::size_t line = reference.LineCount(si);
    while (line > 0 &&
           !(reference.LineValue(si, line - 1) && SameFolded(reference.LineKey(si, line - 1), key)))
        --line;
    while (line-- > 1) {
        const std::string_view before = reference.LineKey(si, line - 1);
        if (reference.LineValue(si, line - 1) && file.FindValue(section, before)) return before;
    }
    return {};
}

}  // namespace

void Comparison::Store(const StoreChange& change) {
    LanguageFile& file = files_[change.file];
    TMemIniFile& document = *file.document;
    const EntryState& state = *change.state;
    // A file just saved stays saved while reports bring back what it holds (the editor's
    // closing report of unchanged text).
    const bool same = file.savedNow && StateOfEntry(document, change.section, change.key) == state;
    const std::optional<std::string_view> after =
        change.file != 0 && state.hasKey && !document.FindValue(change.section, change.key)
            ? PrecedingKey(*files_.front().document, document, change.section, change.key)
            : std::nullopt;
    if (after) {
        document.WriteStringAfter(std::string(change.section), std::string(change.key), state.value,
                                  std::string(*after));
    } else {
        ApplyEntryState(document, std::string(change.section), std::string(change.key),
                        state.Kind(), state.value);
    }
    const int col = ColumnOfFile(change.file);
    if (col >= 0) {
        const QString text =
            state.hasKey ? DecodeText(file.codec.codec, ShownValue(file.dialect, state.value))
                         : QString();
        for (const int row : change.rows) table_.SetCells(col, row, text);
    }
    if (!same) {
        file.modified = true;
        file.savedNow = false;
    }
    if (journal_)
        journal_->Edit(change.file, change.section, change.key, state.Kind(), state.value);
    ++stores_;
    if (col >= 0)
        for (const int row : change.rows) ReviewEditedCell(col, row);
}

std::optional<EntryState> Comparison::TypedEdit(int col, int row, const QString& text,
                                                EditResult& result) {
    // Every report inside the table takes the edit target from its own row, refused or not.
    if (col >= FixedColCount && col < table_.ColCount() && row >= 1 && row < table_.RowCount())
        TakeEditTarget(row);
    if (std::optional<EditResult> refusal = EditRefusal(col, row, text)) {
        result = std::move(*refusal);
        return std::nullopt;
    }
    result = {EditResult::Status::Written, {}};
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    const std::string bytes = EncodeText(files_[file].codec.codec, text);
    // Inside quotes in a quoted file (CheckEditText refused what cannot be so written).
    return EntryState{true, true, QuotedValue(files_[file].dialect, bytes).value_or(bytes)};
}

EditResult Comparison::StringGrid1SetEditText(int col, int row, const QString& text) {
    EditResult result;
    std::optional<EntryState> after = TypedEdit(col, row, text, result);
    if (!after) return result;
    // The edit goes to the row's own entry, which the label may not give back.
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    const TMemIniFile& document = *files_[file].document;
    history_.BeforeWrite(file, row,
                         [&] { return StateOfEntry(document, entry->section, entry->key); });
    Store({file, entry->section, entry->key, &*after, {row}});
    history_.AfterWrite(std::move(*after));
    return result;
}

EditResult Comparison::StringGrid1KeepEditText(int col, int row, const QString& text) {
    // Opening and leaving an editor is no edit: no empty entry appears in a file that lacks it.
    if (CanEditCell(col, row) && text == table_.Cells(col, row)) {
        const std::optional<RowEntry> entry = table_.EntryOfRow(row);
        const auto file = static_cast<std::size_t>(FileOfColumn(col));
        if (!StateOfEntry(*files_[file].document, entry->section, entry->key).hasKey) {
            TakeEditTarget(row);
            return {EditResult::Status::Unchanged, {}};
        }
    }
    return StringGrid1SetEditText(col, row, text);
}

std::vector<EditResult> Comparison::WriteCells(const std::vector<CellWrite>& writes) {
    std::vector<EditResult> results(writes.size());
    EditStep step;
    history_.EndStep();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const CellWrite& write = writes[i];
        std::optional<EntryState> after = TypedEdit(write.col, write.row, write.text, results[i]);
        if (!after) continue;
        const std::optional<RowEntry> entry = table_.EntryOfRow(write.row);
        const auto file = static_cast<std::size_t>(FileOfColumn(write.col));
        CellChange change{file, write.row,
                          StateOfEntry(*files_[file].document, entry->section, entry->key),
                          std::move(*after)};
        Store({file, entry->section, entry->key, &change.after, {write.row}});
        step.changes.push_back(std::move(change));
    }
    history_.AddStep(std::move(step));
    return results;
}

std::optional<SearchHit> Comparison::FindDialog1Find(int topRow, const QString& text) {
    const std::optional<int> row = FindRowBelow(table_, topRow, text);
    if (!row) return std::nullopt;
    TakeEditTarget(*row);
    return SearchHit{*row, 0, table_.ColCount() - 1, *row};
}

bool Comparison::HasUnsavedChanges() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const LanguageFile& file) { return file.modified; });
}

bool Comparison::FormCloseQuery(CloseQuestions& questions) const {
    return comparison::FormCloseQuery(Documents(), Modified(), questions);
}

bool Comparison::SaveNow(CloseQuestions& questions) {
    return SaveModifiedNow(Documents(), Modified(), questions, [this](std::size_t file) {
        files_[file].modified = false;
        files_[file].savedNow = true;
        if (journal_) journal_->Saved(file);
    });
}

int Comparison::ColumnOfFile(std::size_t file) const {
    for (int col = FixedColCount; col < table_.ColCount(); ++col)
        if (FileOfColumn(col) == static_cast<int>(file)) return col;
    return -1;
}

std::optional<CellPosition> Comparison::ApplyStep(const EditStep& step, bool undo) {
    if (step.changes.empty()) return std::nullopt;
    const auto apply = [&](const CellChange& change) {
        const std::optional<RowEntry> entry = table_.EntryOfRow(change.row);
        if (!entry || change.file >= FileCount()) return;
        Store({change.file,
               entry->section,
               entry->key,
               undo ? &change.before : &change.after,
               {change.row}});
    };
    // Taken back in reverse, done again in order: an entry written twice ends as it was.
    if (undo)
        std::for_each(step.changes.rbegin(), step.changes.rend(), apply);
    else
        std::for_each(step.changes.begin(), step.changes.end(), apply);
    const CellChange& first = step.changes.front();
    TakeEditTarget(first.row);
    return CellPosition{ColumnOfFile(first.file), first.row};
}

std::optional<CellPosition> Comparison::Undo() {
    const std::optional<EditStep> step = history_.TakeUndo();
    return step ? ApplyStep(*step, true) : std::nullopt;
}

std::optional<CellPosition> Comparison::Redo() {
    const std::optional<EditStep> step = history_.TakeRedo();
    return step ? ApplyStep(*step, false) : std::nullopt;
}

void Comparison::StartJournal(std::string path, std::string folder,
                              std::function<void(const std::string&)> onFailure) {
    auto journal = std::make_unique<SessionJournal>(std::move(path), std::move(folder), FileNames(),
                                                    std::move(onFailure));
    SessionJournal* session = journal.get();
    StartJournal(std::move(journal));
    sessionJournal_ = session;
}

void Comparison::StartJournal(std::unique_ptr<EditJournal> journal) {
    journal_ = std::move(journal);
    sessionJournal_ = nullptr;
}

void Comparison::RemoveJournal() {
    if (journal_) journal_->Remove();
}

QString Comparison::CellToolTip(int col, int row) const {
    const int file = FileOfColumn(col);
    if (file < 0) return {};
    const auto found = recoveredNotApplied_.find({static_cast<std::size_t>(file), row});
    return found == recoveredNotApplied_.end() ? QString() : found->second;
}

}  // namespace comparison
