#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comparison/CellTable.h"
#include "comparison/CloseQuery.h"
#include "langfile/CodecDecision.h"
#include "langfile/EncodingChoice.h"
#include "langfile/ReadProgress.h"
#include "langfile/TMemIniFile.h"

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

// The result of one report of the cell editor.
struct EditResult {
    enum class Status {
        Written,      // cell, document and modified flag updated
        NotEditable,  // fixed cell or outside the table: nothing changed
        NoEntry,      // a row that shows no entry: nothing changed
        Refused,      // the file cannot hold the text: nothing changed, see message
    };
    Status status = Status::NotEditable;
    QString message;
};

// One comparison: the files taking part, their documents, the table and the edit target.
// The comparison window keeps one and calls it from its event handlers.
class Comparison {
public:
    static constexpr int FixedColCount = 2;

    // Set before LoadFiles; SecondLanguage empty in one-language mode.
    std::string FirstLanguage;
    std::string SecondLanguage;
    // The code pages the user chose, for files that are not UTF-8.
    EncodingChoice Encodings;

    // Filled by LoadFiles, indexed by file index (0 the reference).
    std::vector<std::string> FileNames;
    std::vector<std::unique_ptr<TMemIniFile>> IniList;
    std::vector<bool> Modified;
    // Each file's code page and where it came from.
    std::vector<CodecDecision> Codecs;

    // The edit target: section and key named by the label of the row being edited.
    QString CurSection;
    QString CurKey;

    // The cells the window's grid StringGrid1 shows: column 0 labels, column f + 1 the values of
    // file f; rows 0 and 1 before loading.
    CellTable Table{0, 2};

    Comparison();

    // Opens one document per file and fills the table. The files are read in parallel; of
    // several that cannot be opened, the first in file-index order is reported, by an
    // EFOpenError that leaves as it is.
    void LoadFiles();
    // LoadFiles, adding the bytes read to progress (null for none) as they arrive; it may
    // be read from another thread meanwhile.
    void LoadFiles(ReadProgress* progress);
    // The bytes LoadFiles will read for the present FirstLanguage and SecondLanguage.
    std::uint64_t BytesToLoad() const;

    bool TwoLanguages() const { return !SecondLanguage.empty(); }
    // The code page of the file a column shows, for its header's tooltip:
    // "German.ini: Windows-1251, detected", "Romanian.ini: Windows-1250, declared in the
    // file", "French.ini: Windows-1252 or ISO-8859-15, detected" (nothing decides between
    // the two); empty for the label column.
    QString ColumnCodecText(int col) const;
    // The file index a column shows (it follows moved columns); -1 for the label column.
    int FileOfColumn(int col) const { return Table.ColumnTag(col); }
    // Moves a language column among the language columns, with its cells and its file.
    bool MoveColumn(int from, int to) { return Table.MoveColumn(from, to); }

    // OnSelectCell: whether the current cell may move to row; sets or empties the edit target.
    bool StringGrid1SelectCell(int col, int row);
    // Sets the edit target from the label of row.
    void TakeEditTarget(int row);

    // Whether a cell shows a value the user may edit: a language column in an entry row.
    bool CanEditCell(int col, int row) const;
    // Why text cannot be stored in cell (col, row): empty when it can.
    QString CheckEditText(int col, int row, const QString& text) const;
    // OnSetEditText: stores text in the cell and in the document of the column's file under
    // the row's own entry, and sets that file's flag.
    EditResult StringGrid1SetEditText(int col, int row, const QString& text);

    // OnDrawCell: the mark of a cell.
    CellMark StringGrid1DrawCell(int col, int row) const {
        return MarkOfCell(Table, col, row, TwoLanguages());
    }

    // OnFind: the next matching row below topRow, with the edit target taken from it; none
    // when the window is to show SearchDoneText, changing nothing.
    std::optional<SearchHit> FindDialog1Find(int topRow, const QString& text);
    static QString SearchDoneText() { return QStringLiteral("Search done."); }

    // Whether an edit has changed a language file's document since loading: what closing
    // would offer to save.
    bool HasUnsavedChanges() const;

    // OnCloseQuery: whether the window may close; errors of UpdateFile leave as exceptions.
    bool FormCloseQuery(CloseQuestions& questions) const {
        return ::FormCloseQuery(IniList, Modified, questions);
    }

private:
    // "English.ini", FirstLanguage, then SecondLanguage when there is one.
    std::vector<std::string> NamesToLoad() const;
    // Gives the opened files' code pages that detection left undecided the evidence of the
    // folder's other language files.
    void PoolWithFolder(std::vector<FileCodecDecision>& codecs) const;
    void FillTable();
};
