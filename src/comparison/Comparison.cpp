// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Comparison.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "comparison/RowLabel.h"
#include "langfile/FileStatus.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"
#include "review/AttributeCodecs.h"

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

// How much of a language file that is not opened is read as evidence of the folder's code
// pages: detection samples the first lines that hold letters beyond ASCII.
constexpr std::size_t kEvidenceBytes = std::size_t{1} << 20;

std::string ReadStart(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kEvidenceBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The names of the files in their folder (FolderOf the first), for git's attributes.
std::vector<std::string> BaseNames(const std::vector<std::string>& paths) {
    const std::string folder = FolderOf(paths.front());
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const std::string& path : paths)
        names.push_back(!folder.empty() && path.starts_with(folder + "/")
                            ? path.substr(folder.size() + 1)
                            : path);
    return names;
}

// True when both names name one file: the same name, or two names (links) of one file.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::vector<std::string> Comparison::NamesToLoad() const {
    // The reference in any letter case: the chooser leaves it out so, and langcheck finds it.
    std::vector<std::string> names = {ReferenceFileName(""), FirstLanguage};
    if (!SecondLanguage.empty()) names.push_back(SecondLanguage);
    return names;
}

std::uint64_t Comparison::BytesToLoad() const {
    std::uint64_t bytes = 0;
    for (const std::string& name : NamesToLoad()) bytes += LanguageFileSize(name);
    return bytes;
}

void Comparison::LoadFiles() { LoadFiles(nullptr); }

void Comparison::LoadFiles(ReadProgress* progress) {
    Table = CellTable(0, 2);
    IniList.clear();
    Modified.clear();
    Codecs.clear();
    // One file in both languages would be two documents of it, and the second save would
    // overwrite the first one's edits: it opens as one language.
    if (SameFile(FirstLanguage, SecondLanguage)) SecondLanguage.clear();
    savedNow_.clear();
    History = EditHistory();
    RecoveredNotApplied.clear();
    FileNames = NamesToLoad();
    // Without the reference there is nothing to compare with: an empty table would say
    // nothing of why.
    if (!FileExists(FileNames[0])) throw EFOpenError("Cannot open file " + FileNames[0]);

    // The files load side by side, each with its code page decided where it was read.
    // Every file is read, but only the first in file-index order that fails is reported,
    // as if they had been read one after the other.
    const std::size_t files = FileNames.size();
    std::vector<std::unique_ptr<TMemIniFile>> documents(files);
    std::vector<FileCodecDecision> codecs(files);
    std::vector<std::exception_ptr> errors(files);
    // The .gitattributes pages first: git's answers come from one repository, on one thread.
    const std::vector<std::optional<TextCodec>> attributes =
        review::AttributeCodecs(FolderOf(FileNames[0]), BaseNames(FileNames));
    RunInParallel(files, [&](std::size_t f) {
        try {
            documents[f] = std::make_unique<TMemIniFile>(FileNames[f], progress);
            const TMemIniFile& document = *documents[f];
            codecs[f] =
                DecideFileCodec({FileNames[f], document.Bytes(), document.HasByteOrderMark(),
                                 Encodings.For(FileNames[f]), attributes[f]});
        } catch (...) {
            errors[f] = std::current_exception();
        }
    });
    for (const std::exception_ptr& error : errors) {
        if (!error) continue;
        try {
            std::rethrow_exception(error);
        } catch (...) {
            RethrowForDialog();
        }
    }
    IniList = std::move(documents);
    PoolWithFolder(codecs);
    Codecs.clear();
    for (FileCodecDecision& codec : codecs) Codecs.push_back(codec.decision);
    FillTable();
}

void Comparison::PoolWithFolder(std::vector<FileCodecDecision>& codecs) const {
    // The folder's other language files lend their pages to an opened file that detection
    // leaves undecided, as in langcheck: the start of each is read for it.
    if (std::none_of(codecs.begin(), codecs.end(), [](const auto& c) { return c.undecided; }))
        return;
    const std::string folder = FolderOf(FileNames[0]);
    const std::size_t opened = codecs.size();
    const std::string prefix = folder.empty() ? folder : folder + "/";
    std::vector<std::string> names;
    for (const std::string& name : ListLanguageFiles(folder).languages)
        if (std::find(FileNames.begin(), FileNames.end(), prefix + name) == FileNames.end())
            names.push_back(name);
    const std::vector<std::optional<TextCodec>> attributes = review::AttributeCodecs(folder, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = prefix + names[i];
        const std::string bytes = ReadStart(path);
        std::string_view view = bytes;
        const bool mark = view.starts_with("\xEF\xBB\xBF");
        if (mark) view.remove_prefix(3);
        codecs.push_back(DecideFileCodec({path, view, mark, Encodings.For(path), attributes[i]}));
    }
    PoolFolderCodecs(codecs);
    codecs.resize(opened);
}

void Comparison::FillTable() {
    const int files = static_cast<int>(FileNames.size());
    Table.SetColCount(files + 1);
    Table.SetFixedCols(FixedColCount);
    Modified.assign(static_cast<std::size_t>(files), false);
    const TMemIniFile& reference = *IniList[0];
    Table.SetColumnCodec(0, Codecs[0].codec);
    for (int f = 0; f < files; ++f) {
        Table.SetCells(f + 1, 0, DisplayFileName(FileNames[static_cast<std::size_t>(f)]));
        Table.SetColumnTag(f + 1, f);
        Table.SetColumnCodec(f + 1, Codecs[static_cast<std::size_t>(f)].codec);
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
        const TMemIniFile& document = *IniList[f];
        const int col = static_cast<int>(f) + 1;
        for (int row = 2; row < rowCount; ++row) {
            const std::optional<RowEntry> entry = Table.EntryOfRow(row);
            if (!entry) continue;
            const auto value = document.FindValue(entry->section, entry->key);
            if (value && !value->empty()) Table.SetLoadedText(col, row, *value);
        }
    });
    Review.Reset(FileNames.size(), Table.RowCount());
}

QString Comparison::ColumnCodecText(int col) const {
    const int file = FileOfColumn(col);
    if (file < 0 || static_cast<std::size_t>(file) >= Codecs.size()) return {};
    const CodecDecision& decision = Codecs[static_cast<std::size_t>(file)];
    QString text =
        QStringLiteral("%1: %2").arg(DisplayFileName(FileNames[static_cast<std::size_t>(file)]),
                                     QString::fromLatin1(CodecName(decision.codec)));
    if (decision.alternative)
        text += QStringLiteral(" or ") + QString::fromLatin1(CodecName(*decision.alternative));
    if (decision.source != CodecSource::Utf8)
        text += QStringLiteral(", ") + QString::fromLatin1(CodecSourceText(decision.source));
    return text;
}

void Comparison::TakeEditTarget(int row) {
    const EditTarget target = EditTargetOfLabel(Table.Cells(0, row));
    CurSection = target.section;
    CurKey = target.key;
}

bool Comparison::StringGrid1SelectCell(int /*col*/, int row) {
    if (SplitRowLabel(Table.Cells(0, row)).size() < 2) {
        CurSection.clear();
        CurKey.clear();
        return false;
    }
    TakeEditTarget(row);
    return true;
}

bool Comparison::CanEditCell(int col, int row) const {
    const int file = FileOfColumn(col);
    return col >= FixedColCount && file >= 1 && row >= 1 && row < Table.RowCount() &&
           static_cast<std::size_t>(file) < IniList.size() && Table.EntryOfRow(row).has_value();
}

namespace {

// Why a file of that name and code page cannot hold text: empty when it can.
QString TextRefusal(const std::string& fileName, TextCodec codec, const QString& text) {
    const auto prefix = [&] {
        return QStringLiteral("The text cannot be saved in %1: ").arg(DisplayFileName(fileName));
    };
    // A line break would come back from the file as lines of their own, which could even
    // be headers or entries of other keys.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return prefix() + QStringLiteral("a value cannot hold a line break.");
    if (CanEncode(codec, text)) return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!CanEncode(codec, character))
            return prefix() +
                   QStringLiteral("its encoding (%1) has no character for \u201c%2\u201d.")
                       .arg(QString::fromLatin1(CodecName(codec)), VisibleText(character));
        i += length - 1;
    }
    // Every character has bytes, but kept bytes of escapes would join what stands beside
    // them into other characters.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return IsEscape(c.unicode()); }))
        return prefix() + QStringLiteral(
                              "\u201c\uFFFD\u201d stands for bytes that its encoding (%1) "
                              "does not define, and next to the new text they would read "
                              "as other characters. Delete \u201c\uFFFD\u201d to change "
                              "this value.")
                              .arg(QString::fromLatin1(CodecName(codec)));
    return prefix() + QStringLiteral("its encoding (%1) cannot hold it.")
                          .arg(QString::fromLatin1(CodecName(codec)));
}

}  // namespace

QString Comparison::CheckEditText(int col, int row, const QString& text) const {
    if (!CanEditCell(col, row)) return {};
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    const std::string& fileName = FileNames[file];
    const TextCodec codec = Codecs[file].codec;
    if (lastCheck_ && lastCheck_->text == text && lastCheck_->codec == codec &&
        lastCheck_->fileName == fileName)
        return lastCheck_->refusal;
    ++textChecks_;
    QString refusal = TextRefusal(fileName, codec, text);
    lastCheck_ = TextCheck{fileName, codec, text, refusal};
    return refusal;
}

std::optional<EditResult> Comparison::EditRefusal(int col, int row, const QString& text) const {
    if (col < FixedColCount || col >= Table.ColCount() || row < 1 || row >= Table.RowCount())
        return EditResult{EditResult::Status::NotEditable, {}};
    if (!Table.EntryOfRow(row)) return EditResult{EditResult::Status::NoEntry, NoEntryText()};
    if (!CanEditCell(col, row)) return EditResult{EditResult::Status::NotEditable, {}};
    QString refusal = CheckEditText(col, row, text);
    if (!refusal.isEmpty()) return EditResult{EditResult::Status::Refused, std::move(refusal)};
    return std::nullopt;
}

EditResult Comparison::StringGrid1SetEditText(int col, int row, const QString& text) {
    // Every report inside the table takes the edit target from its own row, refused or not.
    if (col >= FixedColCount && col < Table.ColCount() && row >= 1 && row < Table.RowCount())
        TakeEditTarget(row);
    if (std::optional<EditResult> refusal = EditRefusal(col, row, text)) return *refusal;

    // The edit goes to the row's own entry, which the label may not give back.
    const std::optional<RowEntry> entry = Table.EntryOfRow(row);
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    TMemIniFile& document = *IniList[file];
    History.BeforeWrite(file, row,
                        [&] { return StateOfEntry(document, entry->section, entry->key); });
    std::string bytes = EncodeText(Codecs[file].codec, text);
    // A file just saved stays saved while reports bring back what it holds (the editor's
    // closing report of unchanged text).
    const bool same = savedNow_.size() > file && savedNow_[file] &&
                      document.FindValue(entry->section, entry->key) == std::string_view(bytes);
    Table.SetCells(col, row, text);
    document.WriteString(std::string(entry->section), std::string(entry->key), bytes);
    if (!same) {
        Modified[file] = true;
        if (savedNow_.size() > file) savedNow_[file] = false;
    }
    if (journal_)
        journal_->Edit(file, entry->section, entry->key, langfile::JournalEditKind::Value, bytes);
    History.AfterWrite(EntryState{true, true, std::move(bytes)});
    ReviewEditedCell(col, row);
    return {EditResult::Status::Written, {}};
}

std::optional<SearchHit> Comparison::FindDialog1Find(int topRow, const QString& text) {
    const std::optional<int> row = FindRowBelow(Table, topRow, text);
    if (!row) return std::nullopt;
    TakeEditTarget(*row);
    return SearchHit{*row, 0, Table.ColCount() - 1, *row};
}

bool Comparison::HasUnsavedChanges() const {
    return std::any_of(Modified.begin(), Modified.end(), [](bool modified) { return modified; });
}

bool Comparison::SaveNow(CloseQuestions& questions) {
    savedNow_.resize(Modified.size(), false);
    return SaveModifiedNow(IniList, Modified, questions, [this](std::size_t file) {
        Modified[file] = false;
        savedNow_[file] = true;
        if (journal_) journal_->Saved(file);
    });
}

int Comparison::ColumnOfFile(std::size_t file) const {
    for (int col = FixedColCount; col < Table.ColCount(); ++col)
        if (FileOfColumn(col) == static_cast<int>(file)) return col;
    return -1;
}

void Comparison::ApplyState(std::size_t file, int row, const EntryState& state) {
    const std::optional<RowEntry> entry = Table.EntryOfRow(row);
    const int col = ColumnOfFile(file);
    if (!entry || col < 0 || file >= IniList.size()) return;
    ApplyEntryState(*IniList[file], std::string(entry->section), std::string(entry->key),
                    state.Kind(), state.value);
    Table.SetCells(col, row,
                   state.hasKey ? DecodeText(Codecs[file].codec, state.value) : QString());
    Modified[file] = true;
    if (savedNow_.size() > file) savedNow_[file] = false;
    if (journal_) journal_->Edit(file, entry->section, entry->key, state.Kind(), state.value);
}

std::optional<CellPosition> Comparison::Undo() {
    const std::optional<EditStep> step = History.TakeUndo();
    if (!step) return std::nullopt;
    ApplyState(step->file, step->row, step->before);
    TakeEditTarget(step->row);
    return CellPosition{ColumnOfFile(step->file), step->row};
}

std::optional<CellPosition> Comparison::Redo() {
    const std::optional<EditStep> step = History.TakeRedo();
    if (!step) return std::nullopt;
    ApplyState(step->file, step->row, step->after);
    TakeEditTarget(step->row);
    return CellPosition{ColumnOfFile(step->file), step->row};
}

void Comparison::StartJournal(std::string path, std::string folder,
                              std::function<void(const std::string&)> onFailure) {
    journal_ = std::make_unique<SessionJournal>(std::move(path), std::move(folder), FileNames,
                                                std::move(onFailure));
}

void Comparison::RemoveJournal() {
    if (journal_) journal_->Remove();
}

QString Comparison::CellToolTip(int col, int row) const {
    const int file = FileOfColumn(col);
    if (file < 0) return {};
    const auto found = RecoveredNotApplied.find({static_cast<std::size_t>(file), row});
    return found == RecoveredNotApplied.end() ? QString() : found->second;
}

}  // namespace comparison
