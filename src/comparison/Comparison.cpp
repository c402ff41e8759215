// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Comparison.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>

#include "comparison/RowLabel.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"

using namespace langfile;

namespace comparison {

// Turns the grid's events into changes of the open language files and answers what the window
// shows of them. A typed edit is checked against the code page and layout of its column's file,
// becomes an EntryState and goes through Store, which changes document, cells, flag, journal and
// findings together; batch writes, undo and redo end in the same Store. Language columns can be
// moved, so the file comes from the column's tag and the entry from EntryOfRow, not from a
// position or a label. Saving hands documents and modified flags, matched by file index, to the
// close query's functions.
CellMark MarkOfCell(const CellTable& table, int col, int row, bool twoLanguages) {
    if (col < 0 || row < 0 || col >= table.ColCount() || row >= table.RowCount())
        return CellMark::None;
    // Tested before the missing mark because it wins: "Open" on the left and nothing in the last
    // column gives Changed, while two empty cells are equal and go on to the test for Missing.
    if (twoLanguages && col == table.ColCount() - 1 && col >= 1 && row != 0 &&
        table.Cells(col - 1, row) != table.Cells(col, row))
        return CellMark::Changed;
    if (!table.CellIsEmpty(col, row)) return CellMark::None;
    if (table.CellIsEmpty(0, row)) return CellMark::None;
    if (table.Cells(0, row).startsWith(u'[')) return CellMark::None;
    return CellMark::Missing;
}

// Starts one row below topRow, so a search from row 7 looks from row 8 on and never finds row 7
// again. A negative topRow counts as 0, which makes row 1 the earliest.
std::optional<int> FindRowBelow(const CellTable& table, int topRow, const QString& text) {
    // The top row is at least 1, below the header; the header is never searched.
    return table.FindRow(std::max(topRow, 0) + 1, text);
}

Comparison::Comparison() = default;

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

// The pointers stay owned by files_ and are good only while its documents are. Their order must
// match that of Modified(), since the save functions pair the two lists by index.
std::vector<TMemIniFile*> Comparison::Documents() const {
    std::vector<TMemIniFile*> documents;
    documents.reserve(files_.size());
    for (const LanguageFile& file : files_) documents.push_back(file.document.get());
    return documents;
}

namespace {

// Where a column's code page came from, in the window's language (langcheck keeps
// CodecSourceText's English words).
QString CodecSourceWords(CodecSource source) {
    switch (source) {
        case CodecSource::Utf8:
            // The caller adds no source for a UTF-8 file, so there are no words to give.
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
    // FileCount is 0 while no documents are open, so files_ is not read then even if it has
    // elements; the label column's -1 is caught first, before the cast to an unsigned index.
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

bool Comparison::CanSelectRow(int row) const {
    // A reference without any header gives labels ".KEY", which name no entry by the label
    // rule: its entry rows take the cell by their own entry.
    const bool headerless =
        FileCount() > 0 && files_[0].document->Sectionless() && table_.EntryOfRow(row).has_value();
    // A label needs at least two parts to name a section and a key. The headerless case is worked
    // out first because its labels would fail this test although their rows do show entries.
    return headerless || SplitRowLabel(table_.Cells(0, row)).size() >= 2;
}

bool Comparison::StringGrid1SelectCell(int /*col*/, int row) {
    if (!CanSelectRow(row)) {
        // A refused row empties the target, so that the section and key of the row selected before
        // are not taken for this one's.
        curSection_.clear();
        curKey_.clear();
        return false;
    }
    TakeEditTarget(row);
    return true;
}

// File 0, the reference, takes no edits, and neither does the header row. Callers build on a true
// answer: they index files_ by the column's file and dereference EntryOfRow(row) without testing
// either again.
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
    // The text as a whole cannot be encoded; trying its characters one by one finds the first that
    // fails alone, so that the message can name it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character in two units and must be tried whole, as half of it
        // has no encoding of its own. A high surrogate at the very end counts as one unit.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!CanEncode(codec, character))
            return prefix() +
                   QCoreApplication::translate(
                       "Comparison", "its encoding (%1) has no character for \u201c%2\u201d.")
                       .arg(QString::fromLatin1(CodecName(codec)), VisibleText(character));
        // Together with the loop's own step this passes both units of a pair: from i = 3 it goes
        // to 4 here and to 5 in the loop.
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
    // Left for a text whose characters can each be encoded alone, with no escape among them, but
    // not all together.
    return prefix() + QCoreApplication::translate("Comparison", "its encoding (%1) cannot hold it.")
                          .arg(QString::fromLatin1(CodecName(codec)));
}

}  // namespace

// An empty answer also comes back for a cell that takes no edit, so it does not prove that the
// cell can be written; EditRefusal tests that first.
QString Comparison::CheckEditText(int col, int row, const QString& text) const {
    if (!CanEditCell(col, row)) return {};
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    const std::string& fileName = files_[file].name;
    const TextCodec codec = files_[file].codec.codec;
    // Column and row are not compared, because the answer hangs on the file and the text: the same
    // text tried in another row of that file gets the kept answer.
    if (lastCheck_ && lastCheck_->text == text && lastCheck_->codec == codec &&
        lastCheck_->fileName == fileName)
        return lastCheck_->refusal;
    ++textChecks_;
    QString refusal = TextRefusal(fileName, codec, text);
    // The quoting rule works on the bytes as stored, so it is asked only once the text is known to
    // be encodable.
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
    // Must come before CanEditCell, which is false for a row without an entry too: the user would
    // then get NotEditable without the message that explains it.
    if (!table_.EntryOfRow(row)) return EditResult{EditResult::Status::NoEntry, NoEntryText()};
    if (!CanEditCell(col, row)) return EditResult{EditResult::Status::NotEditable, {}};
    QString refusal = CheckEditText(col, row, text);
    if (!refusal.isEmpty()) return EditResult{EditResult::Status::Refused, std::move(refusal)};
    return std::nullopt;
}

namespace {

// Only the letters a to z are folded ('a', 97, becomes 'A', 65); other bytes must match exactly,
// as their meaning depends on the code page. Texts of different length are never the same.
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
    // Without the section in the file there is no entry to go after, and the caller takes the
    // ordinary write.
    if (si == TMemIniFile::npos || file.FindSection(section) == TMemIniFile::npos) return {};
    // Here `line` is one more than the index looked at. The search runs from the end, so a key
    // standing twice is taken at its last line; 0 means not found, and the loop below then does
    // not run.
    std::size_t line = reference.LineCount(si);
    while (line > 0 &&
           !(reference.LineValue(si, line - 1) && SameFolded(reference.LineKey(si, line - 1), key)))
        --line;
    // Walks up from the line above the key. With the reference's keys Open, Save, Close and a file
    // that has only Open, a new Close finds Save missing and gives Open. Lines without a value are
    // passed over.
    while (line-- > 1) {
        const std::string_view before = reference.LineKey(si, line - 1);
        if (reference.LineValue(si, line - 1) && file.FindValue(section, before)) return before;
    }
    return {};
}

}  // namespace

// Checks nothing itself: the state must already be in the file's bytes, and the views and the
// state pointer in `change` must stay good for the whole call.
void Comparison::Store(const StoreChange& change) {
    LanguageFile& file = files_[change.file];
    TMemIniFile& document = *file.document;
    const EntryState& state = *change.state;
    // A file just saved stays saved while reports bring back what it holds (the editor's
    // closing report of unchanged text).
    const bool same = file.savedNow && StateOfEntry(document, change.section, change.key) == state;
    // Only a key that is new to a language file needs a place. Edits of the reference, removals
    // and entries already there go through ApplyEntryState. This has to be found out before the
    // write, which adds the key.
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
        // The cell's text is decoded from the stored bytes, not copied from what was typed, so it
        // shows what the file holds. A missing key gives an empty cell.
        const QString text =
            state.hasKey ? DecodeText(file.codec.codec, ShownValue(file.dialect, state.value))
                         : QString();
        for (const int row : change.rows) table_.SetCells(col, row, text);
    }
    // `same` was worked out before the write, since afterwards the document would match in any
    // case. It can hold only for a file just saved; elsewhere even unchanged text sets the flag.
    if (!same) {
        file.modified = true;
        file.savedNow = false;
    }
    if (journal_)
        journal_->Edit(change.file, change.section, change.key, state.Kind(), state.value);
    ++stores_;
    // A second pass, so that every row of the change shows its new text before the first one is
    // checked.
    if (col >= 0)
        for (const int row : change.rows) {
            ReviewEditedCell(col, row);
            SpellEditedCell(col, row);
        }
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
    // The cell was found editable and the text encodable, so the file index and the encoding below
    // need no further test.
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
    // The earlier state must be read before Store overwrites it. AfterWrite completes the pair,
    // and takes `after` by move only once Store, which reads it through a pointer, is done.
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
        // A key with an empty value and a missing key look alike in the grid; only the document
        // tells them apart. An entry that exists goes on as a typed edit, even when empty.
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
    // Closes what was being typed, so that it stays a step of its own and is not undone together
    // with the batch.
    history_.EndStep();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const CellWrite& write = writes[i];
        std::optional<EntryState> after = TypedEdit(write.col, write.row, write.text, results[i]);
        // A refused write keeps its reason in `results` and does not stop the ones after it.
        if (!after) continue;
        const std::optional<RowEntry> entry = table_.EntryOfRow(write.row);
        const auto file = static_cast<std::size_t>(FileOfColumn(write.col));
        // The state before is read anew for each write. If a batch sets one cell from "A" to "B"
        // and then to "C", the second change records "B", and undoing in reverse ends at "A".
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
    // Selects the whole row, columns 0 to 3 in a table of four. The found row also becomes the top
    // row, from which the next search goes on below it.
    return SearchHit{*row, 0, table_.ColCount() - 1, *row};
}

bool Comparison::HasUnsavedChanges() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const LanguageFile& file) { return file.modified; });
}

bool Comparison::FormCloseQuery(CloseQuestions& questions) const {
    // The qualifier is needed: the bare name would find this member, which takes only the
    // questions.
    return comparison::FormCloseQuery(Documents(), Modified(), questions);
}

bool Comparison::SaveNow(CloseQuestions& questions) {
    // Runs after each file is written, not at the end. When files 1 and 2 are modified and the
    // user cancels at 2, file 1 is already unmodified and 2 keeps its flag.
    return SaveModifiedNow(Documents(), Modified(), questions, [this](std::size_t file) {
        files_[file].modified = false;
        files_[file].savedNow = true;
        if (journal_) journal_->Saved(file);
    });
}

// Looks from the first language column on, so the reference in column 1 gives -1, like a file that
// no column shows.
int Comparison::ColumnOfFile(std::size_t file) const {
    for (int col = FixedColCount; col < table_.ColCount(); ++col)
        if (FileOfColumn(col) == static_cast<int>(file)) return col;
    return -1;
}

std::optional<CellPosition> Comparison::ApplyStep(const EditStep& step, bool undo) {
    if (step.changes.empty()) return std::nullopt;
    const auto apply = [&](const CellChange& change) {
        // A step keeps rows, not keys, so the entry is looked up again; a change whose row shows
        // no entry or whose file is not open is passed over.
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
    // The first change as written, for undo too, so that both directions lead the window to the
    // same cell.
    const CellChange& first = step.changes.front();
    TakeEditTarget(first.row);
    return CellPosition{ColumnOfFile(first.file), first.row};
}

// Store records nothing in the history, so putting a step back does not become a new step.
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
    // Set last, because the call above gives the journal away and clears this pointer. The journal
    // takes the file names as they are now, so the files must be loaded before it starts.
    sessionJournal_ = session;
}

void Comparison::StartJournal(std::unique_ptr<EditJournal> journal) {
    journal_ = std::move(journal);
    // Cleared because the journal it pointed to may have just been destroyed by the assignment.
    sessionJournal_ = nullptr;
}

void Comparison::RemoveJournal() {
    if (journal_) journal_->Remove();
}

QString Comparison::CellToolTip(int col, int row) const {
    const int file = FileOfColumn(col);
    if (file < 0) return {};
    // Kept by file index and row, not by column, so the tooltip goes with a column that is moved.
    const auto found = recoveredNotApplied_.find({static_cast<std::size_t>(file), row});
    return found == recoveredNotApplied_.end() ? QString() : found->second;
}

}  // namespace comparison
