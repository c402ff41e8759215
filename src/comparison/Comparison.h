// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparison/CellHelp.h"
#include "comparison/CellReview.h"
#include "comparison/CellSpelling.h"
#include "comparison/CellTable.h"
#include "comparison/CloseQuery.h"
#include "comparison/EditHistory.h"
#include "comparison/FolderTranslations.h"
#include "comparison/Replace.h"
#include "comparison/RowFilter.h"
#include "comparison/SessionJournal.h"
#include "comparison/Suggestions.h"
#include "comparison/TermRun.h"
#include "langfile/CodecDecision.h"
#include "langfile/Dialect.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"
#include "langfile/ReadProgress.h"
#include "langfile/TMemIniFile.h"

namespace review {
struct ValueFinding;
}

namespace comparison {

// How a cell is marked when painted.
enum class CellMark { None, Missing, Changed };

// The two marks, in order, the second winning: an empty cell of an entry row is missing
// (label not empty and not beginning with "["); with two languages, a cell of the last column,
// below the header, whose text differs from its left neighbour's is changed.
CellMark MarkOfCell(const CellTable& table, int col, int row, bool twoLanguages);

// The first row below topRow, never the header, whose row text contains text ignoring case
// (the upper-cased row text contains the upper-cased text); none for an empty text and after
// the last row (no wrapping).
std::optional<int> FindRowBelow(const CellTable& table, int topRow, const QString& text);

// What the window applies after a successful search.
struct SearchHit {
    int row = 0;
    // The selection from (selLeft, row) to (selRight, row): anchor first, current cell last.
    int selLeft = 0;
    int selRight = 0;
    int topRow = 0;
};

// What became of an edit of a cell (one report of the cell editor).
struct EditResult {
    enum class Status {
        Written,      // cell, document, modified flag, undo step, journal and findings updated
        NotEditable,  // fixed cell or outside the table: nothing changed
        NoEntry,      // a row that shows no entry: nothing changed, see message
        Refused,      // the file cannot hold the text: nothing changed, see message
        Unchanged,    // an editor closed as it opened on an entry the file lacks: nothing
    };
    Status status = Status::NotEditable;
    // Why nothing changed, in the user's words; empty for Written and NotEditable.
    QString message;
};

// A cell, for the window to move to.
struct CellPosition {
    int col = 0;
    int row = 0;
};

// What the window asks to compare: the chooser's choice, handed to LoadFiles whole.
struct LoadRequest {
    // Where the files are; empty for the current folder. Names below are in it.
    std::string folder = {};
    // The reference's name or path ("../Default.isl"); empty for the folder's own: English.ini
    // in any letter case, else the common English names langcheck takes (LanguageFolder.h).
    std::string reference = {};
    std::string firstLanguage = {};
    // Empty in one-language mode.
    std::string secondLanguage = {};
    // The code pages the user chose, for files that are not UTF-8.
    langfile::EncodingChoice encodings = {};
    // The language files' pattern ("*.isl"); empty: "*.ini", or the reference's extension.
    std::string files = {};
};

// One cell for WriteCells: the text for (col, row).
struct CellWrite {
    int col = 0;
    int row = 0;
    QString text;
};

struct RecoveryOffer;

// One comparison: the files taking part, their documents, the table and the edit target.
// The comparison window keeps one and calls it from its event handlers. It owns all of its
// state: every change of a cell (typed, undone and redone, recovered, written in a batch)
// goes through its one store, which writes the cell and the document, sets the file's flag,
// journals the change and checks the value again.
class Comparison {
public:
    static constexpr int FixedColCount = 2;

    Comparison();
    ~Comparison();
    Comparison(const Comparison&) = delete;
    Comparison& operator=(const Comparison&) = delete;

    // Opens one document per file and fills the table, through langcheck's folder loader
    // (review::LoadFolderFiles): the reference by its rule, each file's page pooled from the
    // whole folder, its encoding and dialect. The files are read in parallel; of
    // several that cannot be opened, the first in file-index order is reported, by an
    // EFOpenError that leaves as it is. A folder without the reference (in any letter case)
    // is refused first: EFOpenError "Cannot open file English.ini" when no reference and no
    // pattern other than "*.ini" was asked for, "Cannot open file NAME" for a reference
    // asked for, else the folder rule's message naming what it looked for. A second language
    // that names the first language's file (the same name, or a link to the same file) is
    // cleared first: the file opens once, in one-language mode. Progress (null for none)
    // hears of the bytes read as they arrive; it may be read from another thread meanwhile.
    void LoadFiles(const LoadRequest& request, langfile::ReadProgress* progress = nullptr);
    // The bytes LoadFiles will read for a request.
    static std::uint64_t BytesToLoad(const LoadRequest& request);
    // The documents go (and the table, which refers into their bytes).
    void CloseFiles();

    // What was loaded, by file index (0 the reference).
    const std::string& FirstLanguage() const { return request_.firstLanguage; }
    const std::string& SecondLanguage() const { return request_.secondLanguage; }
    const langfile::EncodingChoice& Encodings() const { return request_.encodings; }
    std::vector<std::string> FileNames() const;
    // The number of documents open (0 before loading and after a failed load).
    std::size_t FileCount() const { return documentsOpen_ ? files_.size() : 0; }
    const langfile::TMemIniFile& IniList(std::size_t file) const { return *files_[file].document; }
    bool Modified(std::size_t file) const { return files_[file].modified; }
    std::vector<bool> Modified() const;
    // A file's code page and where it came from.
    const langfile::CodecDecision& Codec(std::size_t file) const { return files_[file].codec; }
    // A file's layout: quoted values, no sections, UTF-16.
    const langfile::Dialect& DialectOf(std::size_t file) const { return files_[file].dialect; }
    // The reference as the folder's rule found it ("en_US.ini", "../Default.isl").
    const std::string& Reference() const { return reference_; }

    // The edit target: section and key named by the label of the row being edited. Edits go
    // to the row's own entry (Table().EntryOfRow), which the label may not give back.
    const QString& CurSection() const { return curSection_; }  // only tests of the label rule
    const QString& CurKey() const { return curKey_; }          // read them; no edit goes by it

    // The cells the window's grid StringGrid1 shows: column 0 labels, column f + 1 the values of
    // file f; rows 0 and 1 before loading.
    const CellTable& Table() const { return table_; }

    bool TwoLanguages() const { return !request_.secondLanguage.empty(); }
    // The code page of the file a column shows, for its header's tooltip:
    // "German.ini: Windows-1251, detected", "Romanian.ini: Windows-1250, declared in the
    // file", "French.ini: Windows-1252 or ISO-8859-15, detected" (nothing decides between
    // the two); empty for the label column.
    QString ColumnCodecText(int col) const;
    // The file index a column shows (it follows moved columns); -1 for the label column.
    int FileOfColumn(int col) const { return table_.ColumnTag(col); }
    // Moves a language column among the language columns, with its cells and its file.
    bool MoveColumn(int from, int to) { return table_.MoveColumn(from, to); }

    // OnSelectCell: whether the current cell may move to row; sets or empties the edit target.
    bool StringGrid1SelectCell(int col, int row);
    // Whether the current cell may be on row (an entry's row), without taking its target.
    bool CanSelectRow(int row) const;
    // Sets the edit target from the label of row.
    void TakeEditTarget(int row);

    // Whether a cell shows a value the user may edit: a language column in an entry row.
    bool CanEditCell(int col, int row) const;
    // Why the file of an editable cell (col, row) cannot hold text: empty when it can. The
    // last answer is kept with all it was read from (the file, its code page, the text): the
    // cell editor asks before a key lands and the edit asks again after it, about the same
    // text, which is then checked once.
    QString CheckEditText(int col, int row, const QString& text) const;
    // How many texts CheckEditText has checked (an answer given back again is not a check).
    std::uint64_t TextChecks() const { return textChecks_; }
    // How many changes of a cell the store has made.
    std::uint64_t Stores() const { return stores_; }
    // Why an edit of cell (col, row) to text would change nothing (NotEditable, NoEntry or
    // Refused, with the reason); none when StringGrid1SetEditText would write it. The cell
    // editor asks it before a key changes its text.
    std::optional<EditResult> EditRefusal(int col, int row, const QString& text) const;
    // OnSetEditText, a typed edit: takes the edit target from row, checks text (EditRefusal,
    // which gives back the answer the cell editor just had for the same text instead of
    // checking it again) and, unless refused, stores it (in the cell and in the document of
    // the column's file under the row's own entry, the file's flag set, journaled, checked
    // again) as part of the open step of undo. A report of unchanged text is an edit too (the
    // value is written back, the flag set).
    EditResult StringGrid1SetEditText(int col, int row, const QString& text);
    // The closing report of an editor that closes with the text it opened with, having
    // reported nothing before. On an entry the file does not have, with the cell's own
    // (empty) text, it creates nothing and sets no flag (Unchanged); else it is the typed
    // edit above.
    EditResult StringGrid1KeepEditText(int col, int row, const QString& text);
    // What Ctrl+B puts into language cell (col, row) as typed text: the reference's text of
    // its row; none for a cell that takes no edit.
    std::optional<QString> ReferenceTextOf(int col, int row) const;
    // The same entry's value in the other language files, numbered as Alt+1 ... take them:
    // the other language column's file first (two languages open), then the folder's other
    // language files (TakeOtherFiles) in name order; empty for a cell that takes no edit.
    std::vector<OtherTranslation> OtherTranslations(int col, int row) const;
    // What Alt+number puts into the cell; none where that file has no text for it.
    std::optional<QString> OtherTranslationOf(int col, int row, int number) const;
    // What the detail pane shows for cell (col, row); all empty for a row without an entry.
    // The reference's comments are gathered the first time it is asked.
    CellDetails DetailsOf(int col, int row) const;
    // For a cell marked stale by the history: the reference's text then and its change since
    // (to its text now), word by word; none for any other cell.
    std::optional<ReferenceChange> ReferenceChangeOf(int col, int row) const;
    // What reading the folder's other language files needs, and taking what was read.
    OtherFilesRequest OtherFilesRequestOf() const;
    void TakeOtherFiles(std::vector<OtherLanguageFile> files);
    // Suggestions for cell (col, row): reference entries whose text is the same or alike
    // (SuggestionIndex, at least kSuggestionThreshold) and that the cell's file translates,
    // best first, at most 5, numbered as Ctrl+1 ... take them; none before the index came.
    std::vector<Suggestion> SuggestionsOf(int col, int row) const;
    std::optional<QString> SuggestionTextOf(int col, int row, int number) const;
    // What the index is built of (views into the reference's bytes: they stay while the
    // files are loaded), in the reference's page; and taking the index built. Reads only
    // what stays as it is until the files are loaded again (the reference, which is never
    // edited, and the rows' entries), so another thread may gather it meanwhile.
    std::vector<IndexedText> SuggestionInputOf() const;
    langfile::TextCodec ReferenceCodec() const;
    void TakeSuggestionIndex(std::shared_ptr<const SuggestionIndex> index);
    // Writes several cells as one step of undo, each checked as a typed edit; gives what
    // became of each, in order. The open typed step ends first.
    std::vector<EditResult> WriteCells(const std::vector<CellWrite>& writes);
    // Why a row without an entry takes no text.
    static QString NoEntryText() {
        return QCoreApplication::translate(
            "Comparison", "This row shows no entry: there is nothing to edit here.");
    }

    // OnDrawCell: the mark of a cell.
    CellMark StringGrid1DrawCell(int col, int row) const {
        return MarkOfCell(table_, col, row, TwoLanguages());
    }
    // Whether an entry row asks for a translation, as langcheck's review::NeedsTranslation:
    // its key does not start with "#" and the reference's value (its text) is not empty.
    bool RowAsksTranslation(int row) const;

    // OnFind: the next matching row below topRow, with the edit target taken from it; none
    // when the window is to show SearchDoneText, changing nothing.
    std::optional<SearchHit> FindDialog1Find(int topRow, const QString& text);
    static QString SearchDoneText() {
        return QCoreApplication::translate("Comparison", "Search done.");
    }

    // What needs work in the language cells (comparison/CellReview.cpp). A language cell of an
    // entry row needs work when its value is missing or empty (the reference's is not), when
    // it fails one of langcheck's checks of a value (warning or error), or when it is stale.
    const CellReview& Review() const { return review_; }
    bool CellNeedsWork(int col, int row) const;
    // A language cell of an entry row whose file has no value for it, or an empty one where
    // the reference's is not empty.
    bool CellValueMissing(int col, int row) const;
    // The next (previous) language cell that needs work after (before) cell (col, row): in
    // col's rows from a language column, else in row order over the language columns as
    // shown; none at the end.
    std::optional<std::pair<int, int>> NextCellNeedingWork(int col, int row, bool backwards) const;
    // Why a cell needs work, a line per finding, in langcheck's words ("Stale: the reference
    // changed on ..."); empty for a cell that needs none.
    QStringList CellFindings(int col, int row) const;
    // The needs-work counts of a column's file.
    ReviewCounts CountsOfColumn(int col) const;
    // The header's tooltip: the code page, then the counts, then why the history was not read:
    // "German.ini: Windows-1252, detected. 12 missing, 3 stale, 2 to check".
    QString ColumnHeaderText(int col) const;
    // What the checks of values read off the GUI thread: the table's loaded bytes.
    ValueCheckInput ValueCheckInputOf() const;
    // Takes the checks' results; cells edited meanwhile are checked again here.
    void ApplyValueChecks(ValueCheckFlags flags);
    // What reading the history needs, and taking what it found.
    StaleRequest StaleRequestOf() const;
    void ApplyStale(const review::StaleReport& report);
    // Forgets what the checks and the history found (they are to run again).
    void ResetReview();
    // The term checks of a language file (comparison/ComparisonTerms.cpp): its lines as far
    // as they are known, none before the first come. Asking starts them off this thread when
    // the lines kept are not of the file's values now; `arrived` hears when they come (to
    // show them). A table of up to TermsOnThreadFrom() rows has them worked out at once, here.
    const CellReview::TermLines* TermsOf(int file) const;
    void StartTermChecks(int file) const;
    void SetTermsArrived(std::function<void()> arrived) { termsArrived_ = std::move(arrived); }
    void SetTermsOnThreadFrom(int rows) { termsOnThreadFrom_ = rows; }
    int TermsOnThreadFrom() const { return termsOnThreadFrom_; }
    bool TermChecksRunning(int file) const;

    // Spelling (comparison/CellSpelling.cpp): what spelling the loaded values reads off the
    // GUI thread, and taking what it found (cells edited meanwhile spelt again here).
    SpellingInput SpellingInputOf() const;
    void ApplySpelling(SpellingResult result);
    const CellSpelling& Spelling() const { return spelling_; }
    // Whether language cell (col, row) has a word its file's dictionary does not know.
    bool CellMisspelt(int col, int row) const;
    // Where the unknown words are in text typed into cell (col, row), as (start, length);
    // empty before the spelling came and for a file not checked.
    std::vector<std::pair<qsizetype, qsizetype>> MisspeltRanges(int col, int row,
                                                                const QString& text) const;
    // The cell's words to ask suggestions for, unless it has none or they are known already;
    // the checker that makes them; and taking what came.
    std::optional<CellSuggestions> SpellingSuggestionsToAsk(int col, int row) const;
    std::shared_ptr<const review::SpellChecker> SpellCheckerOf(int col) const;
    void TakeSpellingSuggestions(CellSuggestions suggestions);
    // The cell's spelling lines for its tooltip and the detail pane ("Spelling: "wrod" is not
    // in the German dictionary (de_DE)", then the suggestions when they came).
    QStringList SpellingLines(int col, int row) const;
    // What the header's tooltip adds for a file not spelt (". Spelling not checked: ...").
    QString SpellingHeaderText(int col) const;

    // The filter line (comparison/ComparisonFilter.cpp). Whether language cell (col, row) of
    // an entry row has a status; how many cells of the column have it; the rows a filter
    // shows for the column (FilterRows).
    bool CellHasStatus(int col, int row, FilterStatus status) const;
    std::size_t StatusCount(int col, FilterStatus status) const;
    std::vector<int> FilteredRows(int col, const RowFilter& filter) const;
    // The same in two halves, the first of which may run on another thread
    // (RowsWithLoadedText): what it reads, and the rows given its answer.
    FilterTextInput FilterTextInputOf(int col, const QString& text) const;
    std::vector<int> FilteredRows(int col, const RowFilter& filter,
                                  const std::vector<char>& loadedText) const;
    // Whether language cell (col, row) fails a check of its value (the window's marks' checks,
    // not info); and how many cells of the column fail each, for the checks that any fails.
    bool CellFailsCheck(int col, int row, review::Check check) const;
    std::vector<std::pair<review::Check, std::size_t>> FailingCheckCounts(int col) const;
    // Find and replace in language column col (never the reference): the values a query
    // changes, of every entry row or of `rows` (the filter's) when not null, each with the
    // refusal of its file's code page; and the chosen ones written as one step of undo
    // (WriteCells: checked, journaled), a value changed since the preview left as it is.
    std::vector<Replacement> Replacements(int col, const ReplaceQuery& query,
                                          const std::vector<int>* rows = nullptr) const;
    std::vector<EditResult> ApplyReplacements(int col, const std::vector<Replacement>& chosen);
    static QString ChangedSincePreviewText() {
        return QCoreApplication::translate(
            "Comparison", "The value changed after the preview: it was not replaced.");
    }

    // Whether an edit has changed a language file's document since loading: what closing
    // would offer to save.
    bool HasUnsavedChanges() const;

    // OnCloseQuery: whether the window may close; errors of UpdateFile leave as exceptions.
    bool FormCloseQuery(CloseQuestions& questions) const;

    // Ctrl+S: writes every modified language file now (SaveModifiedNow). A file written is
    // no longer modified: the close does not offer it until it is edited again. Errors of
    // UpdateFile leave as exceptions.
    bool SaveNow(CloseQuestions& questions);

    // The cell editor closed: what was typed since it opened is one step of undo.
    void EndEditStep() { history_.EndStep(); }
    // Takes back the last step (or does the last one taken back again): the document's entries
    // and the cells as they were, the files modified. Gives the (first) cell, for the window
    // to show.
    std::optional<CellPosition> Undo();
    std::optional<CellPosition> Redo();

    // Journals every edit from now on in `path` (the folder's journal; see SessionJournal).
    // onFailure hears, once and on another thread, that the journal cannot be written.
    void StartJournal(std::string path, std::string folder,
                      std::function<void(const std::string&)> onFailure);
    // Journals every edit from now on in `journal` (a test's double).
    void StartJournal(std::unique_ptr<EditJournal> journal);
    // The window closed with every file saved or declined: the journal goes.
    void RemoveJournal();
    // The session's journal; null before StartJournal and for a journal of another kind.
    SessionJournal* Journal() const { return sessionJournal_; }

    // Recovery, once the files of the offer are loaded (and the journal started, which then
    // holds the recovered edits): the edits of unchanged files go through the store, their
    // files marked modified; those of changed files are kept for the cells' tooltips. False,
    // changing nothing, when the comparison is not of the offer's files.
    bool ApplyRecovery(const RecoveryOffer& offer);
    // The tooltip of a cell: a recovered edit that was not applied; else empty.
    QString CellToolTip(int col, int row) const;
    // The column that shows file `file`; -1 for none.
    int ColumnOfFile(std::size_t file) const;

private:
    // Per file: all that the comparison keeps of it.
    struct LanguageFile {
        std::string name;
        std::unique_ptr<langfile::TMemIniFile> document;
        bool modified = false;
        // Written by Ctrl+S: a report that changes nothing does not mark it modified.
        bool savedNow = false;
        langfile::CodecDecision codec;
        langfile::Dialect dialect;
        // Shown values that are not the file's bytes (an escaped quote read as "), which
        // the table's loaded cells point into.
        std::deque<std::string> shownValues;
    };
    // One change for the store: an entry of a file into a state, shown in `rows`.
    struct StoreChange {
        std::size_t file = 0;
        std::string_view section;
        std::string_view key;
        const EntryState* state = nullptr;
        std::vector<int> rows;
    };
    // The one store: the entry into its state in the document, the cells of its rows, the
    // file's flag, the journal and the cells' findings.
    void Store(const StoreChange& change);
    // A checked typed edit to store; none when refused (the refusal in `result`).
    std::optional<EntryState> TypedEdit(int col, int row, const QString& text, EditResult& result);
    // Puts the cells of a step into their before (undo) or after (redo) states.
    std::optional<CellPosition> ApplyStep(const EditStep& step, bool undo);
    // The text of a stored value of a file that checks read (inside its quotes).
    std::string_view TextOf(std::size_t file, std::string_view stored) const;
    // A typed value: its cell's findings follow at once.
    void ReviewEditedCell(int col, int row);
    // A stored value: spelt again.
    void SpellEditedCell(int col, int row);
    std::vector<QString> UnknownWordsOf(int col, int row, const QString& text) const;
    // langcheck's findings of the value of language cell (col, row); none without a value.
    std::vector<review::ValueFinding> ValueFindingsOf(int col, int row) const;

    LoadRequest request_;
    std::string reference_;
    std::vector<LanguageFile> files_;
    bool documentsOpen_ = false;
    CellTable table_{0, 2};
    QString curSection_;
    QString curKey_;
    CellReview review_;
    CellSpelling spelling_;
    EditHistory history_;
    std::unique_ptr<EditJournal> journal_;
    SessionJournal* sessionJournal_ = nullptr;
    // Edits recovered from a journal but not applied (their file changed on disk since),
    // by file index and row: shown in the cell's tooltip.
    std::map<std::pair<std::size_t, int>, QString> recoveredNotApplied_;
    std::uint64_t stores_ = 0;
    // The folder's language files that no column shows, read for their values.
    std::vector<OtherLanguageFile> others_;
    std::shared_ptr<const SuggestionIndex> suggestions_;
    // The reference's comments by row, for the detail pane and the filter line: gathered
    // with the table.
    RowComments rowComments_;
    // CheckEditText's last answer and everything it depends on (kept by a const call: the
    // window asks on its one thread).
    struct TextCheck {
        std::string fileName;
        langfile::TextCodec codec = langfile::TextCodec::Utf8;
        QString text;
        QString refusal;
    };
    mutable std::optional<TextCheck> lastCheck_;
    mutable std::uint64_t textChecks_ = 0;

    // What a request loads: the folder's files by the reference rule, the folder indexes of
    // the reference, the first language and the second, and their paths (in that order).
    struct FolderPlan {
        langfile::LanguageFolderFiles folder;
        std::vector<std::size_t> load;
        std::vector<std::string> paths;
    };
    static FolderPlan PlanLoad(const LoadRequest& request);
    std::vector<langfile::TMemIniFile*> Documents() const;
    void FillTable();

    TermInput TermInputOf(int file) const;
    std::function<void()> termsArrived_;
    int termsOnThreadFrom_ = 2000;
    // Last, so that it goes first: its threads read the table and are joined as it goes.
    mutable TermRun termRun_;
};

}  // namespace comparison
