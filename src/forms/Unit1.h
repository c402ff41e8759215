// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>
#include <memory>

#include "comparison/Comparison.h"
#include "comparison/FilterRun.h"
#include "comparison/ReviewRun.h"
#include "toolkit/GridModel.h"
#include "toolkit/ProgressWindow.h"

class QAction;
class QEventLoop;
class QMenu;
class QPainter;
class QSessionManager;

namespace comparison {
struct RecoveryOffer;
}
namespace toolkit {
class DetailPane;
class FilterBar;
class FindDialog;
class NoticeBar;
class ReplaceDialog;
class RowSubsetModel;
class StringGrid;
}  // namespace toolkit

namespace forms {

class ComparisonGridModel;
class LanguageCellValidator;

// The comparison window: the table of one comparison, its context menu and the find dialog.
// Every event goes to the Comparison it holds; the window only shows the results.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    static inline const QColor MissingColor{255, 199, 199};  // $00C7C7FF
    static inline const QColor ChangedColor{165, 255, 193};  // $00C1FFA5
    // The window's designed outer size, frame included.
    static constexpr QSize DesignSize{696, 480};

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The comparison shown.
    comparison::Comparison& comparison() { return comparison_; }
    const comparison::Comparison& comparison() const { return comparison_; }

    // Opens the files and fills the table while the window is hidden. Errors leave as
    // exceptions (EFOpenError), for the caller to show. A long load shows its progress.
    void LoadFiles(const comparison::LoadRequest& request);
    // When LoadFiles shows a progress window.
    toolkit::ProgressPolicy LoadProgressPolicy;

    // Shows the window application-modal and returns once it has closed.
    void ShowModal();

    // The controls, under their form names.
    toolkit::StringGrid* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Insert1 = nullptr;
    toolkit::FindDialog* FindDialog1 = nullptr;
    // Notices that come while the user may type (the journal's failure): never modal.
    toolkit::NoticeBar* Notice1 = nullptr;

    // Event handlers.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+S: every modified file written now, with the close's questions; errors shown.
    void SaveNowKey();
    // Ctrl+Z (undo), Ctrl+Shift+Z and Ctrl+Y (redo) with no editor open: the last cell edit
    // taken back or done again, and its cell made current and shown.
    void UndoKey(bool redo);
    // Applies the edits of a crashed session after LoadFiles; false when they are not of
    // the files loaded.
    bool ApplyRecovery(const comparison::RecoveryOffer& offer);
    void StringGrid1SelectCell(int aCol, int aRow, bool& canSelect);
    // Shows what became of an edit that the grid's model made (an error, a refusal).
    void StringGrid1SetEditText(int aCol, int aRow, const QString& value,
                                const toolkit::CellWriteResult& result);
    void StringGrid1DrawCell(int aCol, int aRow, const QRect& rect, QPainter& canvas);
    void FindDialog1Find();
    // Runs the close query with the message dialogs; an error is shown and keeps the window.
    bool FormCloseQuery();
    void FormDestroy();

    // The desktop session asks whether it may end: gives false when the user refused (or
    // could not be asked while files are unsaved).
    bool SessionMayEnd(bool interactionAllowed);

    // The cells that need work (forms/Unit1Review.cpp). F8 / Ctrl+J: the next such language
    // cell, Shift+F8 / Ctrl+Shift+J: the previous one; "Search done." at the end.
    bool NeedsWorkKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void GoToCellNeedingWork(bool backwards);
    // The keys that hand the translator a text (forms/Unit1Assist.cpp): Ctrl+B the
    // reference's, Alt+1 ... Alt+9 another language file's (Comparison::OtherTranslations),
    // Ctrl+1 ... Ctrl+5 a suggestion's (Comparison::SuggestionsOf),
    // into the cell's editor (opened if it was not) as typed text, selected; F6 shows and
    // hides the detail pane. True when the key was one of them: it goes no further.
    bool AssistKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The detail pane below the grid (hidden until F6): the current row's key, reference text
    // and comments, the cell's findings, the other files' values.
    toolkit::DetailPane* DetailPane1 = nullptr;
    // Fills the detail pane for the current cell when it is shown.
    void ShowDetails();
    // Whether the folder's other language files have been read (tests wait for it).
    bool OtherFilesRead() const { return otherFilesRead_; }
    // Whether the suggestions' index has come (tests wait for it).
    bool SuggestionsIndexed() const { return suggestionsIndexed_; }
    // Marks a stale cell and a cell that fails a check in its top-right corner, top-left in a
    // mirrored grid (aRow: the table's row).
    void DrawReviewMarks(int aCol, int aRow, const QRect& rect, QPainter& canvas);
    // Starts the checks of the loaded values and the reading of the history, off the GUI
    // thread (comparison::ReviewRun); asked for by ReviewWanted once the window shows.
    void StartReview();
    // Whether the checks, the history and the spelling have come back (tests wait for it).
    bool ReviewFinished() const { return review_.Finished() && spellingRun_.Done(); }
    // Spelling (forms/Unit1Spelling.cpp): a misspelt cell's red wave at its bottom (aRow: the
    // table's row); whether the loaded values' spelling and the current cell's suggestions
    // have come (tests wait for them).
    void DrawSpellingMark(int aCol, int aRow, const QRect& rect, QPainter& canvas);
    bool SpellingDone() const { return spellingRun_.Done(); }
    bool SpellingSuggested() const { return spellingSuggested_; }

    // The filter line (forms/Unit1Filter.cpp). Ctrl+L opens it above the table, which then
    // shows only the rows it matches in the current language column; Esc (in the line or the
    // table) or an empty line with no status closes it, the current cell kept. Rows edited
    // stay shown until the filter changes.
    toolkit::FilterBar* FilterBar1 = nullptr;
    bool FilterKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OpenFilter();
    void ApplyFilter();
    void CloseFilter();
    bool FilterOn() const { return filterOn_; }
    // Tables of at least this many rows match the filter's text off the GUI thread, the rows
    // shown staying until the answer comes (tests lower it).
    void SetFilterThreadRows(int rows) { filterThreadRows_ = rows; }
    // Whether a filter's text is being matched off the GUI thread.
    bool FilterRunning() const { return filterRun_.Running(); }
    // The table row at a grid row (the same row with the filter off; -1 for none), and the
    // grid row showing a table row (-1 when the filter hides it).
    int TableRow(int gridRow) const;
    int GridRow(int tableRow) const;

    // Find and replace (forms/Unit1Replace.cpp): Ctrl+H opens the dialog for the current
    // language column; its preview lists each value before and after, Replace writes the
    // ticked ones as one step of undo.
    toolkit::ReplaceDialog* ReplaceDialog1 = nullptr;
    bool ReplaceKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OpenReplace();
    void PreviewReplace();
    void ApplyReplace();

    // The last explanation shown for a refused edit.
    QString lastRefusal() const { return lastRefusal_; }

signals:
    // The window shows loaded files that have not been reviewed yet: queued to StartReview,
    // so that the window shows first.
    void ReviewWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void commitData(QSessionManager& manager);
    // Journals every edit in the state folder's journal of the current folder.
    void startJournal();
    // The keys of saving and undo: true when the key was one of them.
    bool journalKeys(int key, Qt::KeyboardModifiers modifiers);
    // Puts text into the current cell's editor as typed (refused texts only explained).
    void PutIntoCell(const std::optional<QString>& text);
    // The platform's standard keys of find, find next (F3), save, undo and redo.
    bool standardKeys(int key, Qt::KeyboardModifiers modifiers);
    // Shows why an edit was refused next to the cell editor.
    void explainRefusal(const QString& message);
    // Sizes the window so that its frame has the designed size, once the frame is known.
    void fitFrameToDesign();

    comparison::Comparison comparison_;
    std::unique_ptr<ComparisonGridModel> model_;
    LanguageCellValidator* validator_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    bool inCloseQuery_ = false;
    bool frameFitted_ = false;
    QString lastRefusal_;
    bool journalNoticeShown_ = false;

    // The review off the GUI thread: the checks read the table's bytes, so the window stops
    // and waits for it before the documents go.
    void StartReviewSoon();
    comparison::ReviewRun review_;
    bool reviewStarted_ = false;
    // The folder's other language files, read off the GUI thread once the window shows.
    void StartReadingOtherFiles();
    comparison::OtherFilesRun otherFiles_;
    bool otherFilesRead_ = false;
    // The suggestions' index, built off the GUI thread from the reference's bytes: stopped
    // before the documents go.
    void StartIndexingSuggestions();
    comparison::SuggestionRun suggestionRun_;
    bool suggestionsIndexed_ = false;
    // Spelling off the GUI thread: it reads the table's bytes, stopped before they go.
    void createSpelling();
    void StartSpelling();
    // Suggestions for the current cell's unknown words, asked off the GUI thread.
    void AskSpellingSuggestions();
    comparison::SpellingRun spellingRun_;
    bool spellingSuggested_ = false;
    bool spellingStarted_ = false;

    void createFilter();
    // The open filter line's statuses with their counts in its column, the one taken kept.
    void FillFilterChoices();
    // Other files: the filter off, the replace dialog's preview gone.
    void ResetWorkList();
    // The grid row of a table row, which the filter then shows if it did not.
    int ShowTableRow(int tableRow);
    // Find Next among the rows the filter shows.
    void FindInFilter();
    // Moves the current cell to (col, gridRow) as a search does, the row in view.
    void PlaceCurrent(int col, int gridRow);
    // The entry row shown nearest gridRow (from it on, else before it).
    int SelectableRowNear(int gridRow) const;
    // The grid shows these rows of the table (the filter's answer).
    void ShowFilterRows(std::vector<int> rows);
    std::unique_ptr<toolkit::RowSubsetModel> shownRows_;
    bool filterOn_ = false;
    // The filter's text off the GUI thread; stopped before the documents go.
    comparison::FilterRun filterRun_;
    int filterThreadRows_ = 100000;
    int filterFile_ = -1;  // the file whose column the filter reads
    // The filter line's statuses after "all rows", in its list's order.
    std::vector<std::pair<comparison::FilterStatus, review::Check>> filterChoices_;
    int replaceFile_ = -1;  // the file whose column the replace dialog works in
    std::vector<comparison::Replacement> replacements_;  // the preview's lines
};

}  // namespace forms
