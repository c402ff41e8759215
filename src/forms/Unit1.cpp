// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "comparison/Recovery.h"
#include "comparison/SessionJournal.h"
#include "forms/ComparisonGridModel.h"
#include "forms/DesignFont.h"
#include "forms/LanguageCellValidator.h"
#include "forms/MarkInk.h"
#include "langfile/VisibleText.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/DetailPane.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/FilterBar.h"
#include "toolkit/FindDialog.h"
#include "toolkit/NoticeBar.h"
#include "toolkit/ProgressWindow.h"
#include "toolkit/RowSubsetModel.h"
#include "toolkit/StringGrid.h"

using namespace langfile;
using namespace comparison;
using namespace toolkit;

namespace forms {

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont());
    move(193, 106);
    resize(DesignSize);

    model_ = std::make_unique<ComparisonGridModel>(comparison_);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(model_.get());
    StringGrid1->setDefaultColWidth(200);
    StringGrid1->setDefaultRowHeight(24);
    StringGrid1->setFixedRows(1);
    StringGrid1->setFixedCols(2);
    StringGrid1->setOptions(StringGrid::ColSizing | StringGrid::ColMoving | StringGrid::Editing |
                            StringGrid::Tabs | StringGrid::ThumbTracking);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1, 3);
    // The detail pane below the grid, hidden until F6.
    DetailPane1 = new DetailPane(this);
    DetailPane1->setObjectName(QStringLiteral("DetailPane1"));
    DetailPane1->setAccessibleName(QCoreApplication::translate("DetailPane", "Details"));
    DetailPane1->hide();
    layout->addWidget(DetailPane1, 1);
    // Notices that can come while the user types, under the grid: they never take the keys.
    Notice1 = new NoticeBar(this);
    Notice1->setObjectName(QStringLiteral("Notice1"));
    layout->addWidget(Notice1);
    setFocusProxy(StringGrid1);
    connect(StringGrid1, &StringGrid::currentCellChanged, this, [this] { ShowDetails(); });

    // Present, and doing nothing.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(QCoreApplication::translate("Window", "Copy"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Insert1 = PopupMenu1->addAction(QCoreApplication::translate("Window", "Insert"));
    Insert1->setObjectName(QStringLiteral("Insert1"));
    StringGrid1->setPopupMenu(PopupMenu1);

    FindDialog1 = new FindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    FindDialog1->OnFind = [this] { RunHandler([this] { FindDialog1Find(); }); };

    validator_ = new LanguageCellValidator(comparison_, *StringGrid1, this);
    StringGrid1->InplaceEditor()->setValidator(validator_);
    connect(StringGrid1->InplaceEditor(), &QLineEdit::inputRejected, this,
            [this] { explainRefusal(validator_->reason()); });
    createFilter();
    createSpelling();

    StringGrid1->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        RunHandler([&] { FormKeyDown(key, modifiers); });
    };
    StringGrid1->OnShortcut = [this](int key, Qt::KeyboardModifiers modifiers) {
        bool taken = false;
        RunHandler([&] { taken = AssistKeyDown(key, modifiers); });
        return taken;
    };
    StringGrid1->OnSelectCell = [this](int aCol, int aRow, bool& canSelect) {
        if (!RunHandler([&] { StringGrid1SelectCell(aCol, aRow, canSelect); })) canSelect = false;
    };
    StringGrid1->OnSetEditText = [this](int aCol, int aRow, const QString& value,
                                        const CellWriteResult& result) {
        RunHandler([&] { StringGrid1SetEditText(aCol, aRow, value, result); });
    };
    StringGrid1->OnDrawCell = [this](int aCol, int aRow, const QRect& rect, QPainter& canvas) {
        try {
            StringGrid1DrawCell(aCol, aRow, rect, canvas);
        } catch (const std::exception& error) {
            // No modal box in the middle of painting, nor one that could take the keys of
            // a user typing: the notice bar, once the paint is over.
            const QString message = ErrorBoxText(QString::fromLocal8Bit(error.what()));
            QTimer::singleShot(0, this, [this, message] { Notice1->ShowNotice(message); });
        }
    };

    connect(this, &TForm1::ReviewWanted, this, &TForm1::StartReview, Qt::QueuedConnection);
    // The term checks come off the GUI thread, after the pane showed the other findings.
    comparison_.SetTermsArrived([this] { ShowDetails(); });

#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitData,
            Qt::DirectConnection);
#endif
}

TForm1::~TForm1() {
    review_.Cancel();
    suggestionRun_.Cancel();
    spellingRun_.Cancel();
    otherFiles_.Cancel();
    // The grid reads the model, and the model the documents: the grid goes first.
    delete StringGrid1;
    StringGrid1 = nullptr;
    FormDestroy();
}

void TForm1::LoadFiles(const LoadRequest& request) {
    // The checks of the files loaded before read their bytes.
    review_.Cancel();
    suggestionRun_.Cancel();
    spellingRun_.Cancel();
    otherFiles_.Cancel();
    otherFilesRead_ = false;
    suggestionsIndexed_ = false;
    spellingSuggested_ = false;
    ResetWorkList();
    // Off this thread, so that a long load can show how far it is.
    ReadProgress progress;
    RunWithProgress(
        QCoreApplication::translate("Window", "Reading the language files\u2026"),
        Comparison::BytesToLoad(request), [&progress] { return progress.Read(); },
        [&] { comparison_.LoadFiles(request, &progress); }, LoadProgressPolicy);
    reviewStarted_ = false;
    model_->reset();
    if (isVisible()) StartReviewSoon();
    // The table opens at its first row with the first editable column current, no cell
    // having been asked for.
    StringGrid1->setCurrentCell(Comparison::FixedColCount, 1);
    StringGrid1->setTopRow(1);
    startJournal();
}

void TForm1::startJournal() {
    const std::string folder = CurrentFolderPath();
    // Said from the journal's own thread: shown once the event loop has it, in the notice
    // bar (the user may be typing), and once for the window.
    comparison_.StartJournal(
        langfile::JournalPathForFolder(folder), folder, [this](const std::string& message) {
            QMetaObject::invokeMethod(
                this,
                [this, message] {
                    if (journalNoticeShown_) return;
                    journalNoticeShown_ = true;
                    Notice1->ShowNotice(VisibleText(JournalNoticeText(message)));
                },
                Qt::QueuedConnection);
        });
}

bool TForm1::ApplyRecovery(const RecoveryOffer& offer) {
    if (!comparison_.ApplyRecovery(offer)) return false;
    model_->reset();
    return true;
}

void TForm1::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    StringGrid1->setFocus();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

bool TForm1::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Move ||
        event->type() == QEvent::Resize)
        fitFrameToDesign();
    return result;
}

void TForm1::fitFrameToDesign() {
    // The designed size is the outer one, frame included. A window manager frames the window
    // only after it is shown, and its move into the frame is the first sign of it: so look at
    // each show, move and resize until a frame is there.
    if (frameFitted_ || !isVisible() || windowState() != Qt::WindowNoState) return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0) return;
    frameFitted_ = true;
    resize(DesignSize - frame);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        // Every file saved or declined: nothing left to recover.
        comparison_.RemoveJournal();
        event->accept();
        FindDialog1->hide();
        if (modalLoop_) modalLoop_->quit();
    } else {
        event->ignore();
    }
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window is hidden by the window system; only a real hide ends the modal run.
    if (!event->spontaneous() && modalLoop_) modalLoop_->quit();
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (NeedsWorkKeyDown(key, modifiers) || FilterKeyDown(key, modifiers) ||
        ReplaceKeyDown(key, modifiers))
        return;
    if (standardKeys(key, modifiers)) return;
    if (!modifiers.testFlag(Qt::ControlModifier)) return;
    if (journalKeys(key, modifiers)) return;
    if (key == Qt::Key_F)
        FindDialog1->Execute();
    else if (key == Qt::Key_Home)
        StringGrid1->setTopRow(1);
}

namespace {
// The close query's questions, answered with the message dialogs.
class DialogCloseQuestions final : public CloseQuestions {
public:
    SaveAnswer AskSave(const QString& message) override {
        return MessageDlg(message, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) == mrOK
                   ? SaveAnswer::Ok
                   : SaveAnswer::Cancel;
    }
    ReadOnlyAnswer AskReadOnly(const QString& message) override {
        return MessageDlg(message, mtError, TMsgDlgButtons(mbCancel) | mbRetry) == mrRetry
                   ? ReadOnlyAnswer::Retry
                   : ReadOnlyAnswer::Cancel;
    }
    // The focus starts on Cancel, so that Enter does not overwrite another program's work.
    ChangedAnswer AskChanged(const QString& message) override {
        MessageDialog* dialog =
            CreateMessageDialog(message, mtWarning, TMsgDlgButtons(mbOK) | mbCancel);
        dialog->button(mbCancel)->setFocus();
        return ExecAndDelete(dialog) == mrOK ? ChangedAnswer::Overwrite : ChangedAnswer::Cancel;
    }
};
}  // namespace

bool TForm1::journalKeys(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_S && !shift) {
        SaveNowKey();
        return true;
    }
    // Inside the editor these keys are the editor's own.
    if (StringGrid1->EditorMode()) return false;
    if (key == Qt::Key_Z || key == Qt::Key_Y) {
        UndoKey(key == Qt::Key_Y || shift);
        return true;
    }
    return false;
}

bool TForm1::standardKeys(int key, Qt::KeyboardModifiers modifiers) {
    const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)));
    const auto is = [&pressed](QKeySequence::StandardKey standard) {
        return QKeySequence::keyBindings(standard).contains(pressed);
    };
    if (is(QKeySequence::Find)) {
        FindDialog1->Execute();
    } else if (is(QKeySequence::FindNext)) {
        // As the dialog's Find Next, with the text it holds; nothing to find yet asks for it.
        if (FindDialog1->FindText().isEmpty())
            FindDialog1->Execute();
        else
            FindDialog1Find();
    } else if (is(QKeySequence::Save)) {
        SaveNowKey();
    } else if (!StringGrid1->EditorMode() && (is(QKeySequence::Undo) || is(QKeySequence::Redo))) {
        UndoKey(is(QKeySequence::Redo));
    } else {
        return false;
    }
    return true;
}

void TForm1::SaveNowKey() {
    DialogCloseQuestions questions;
    RunHandler([&] { comparison_.SaveNow(questions); });
}

void TForm1::UndoKey(bool redo) {
    const std::optional<CellPosition> cell = redo ? comparison_.Redo() : comparison_.Undo();
    if (!cell || cell->col < 0) return;
    model_->cellChanged(cell->col, cell->row);
    const int row = ShowTableRow(cell->row);
    StringGrid1->setCurrentCell(cell->col, row);
    StringGrid1->setTopRow(StringGrid1->gridGeometry().topRowShowing(row));
    StringGrid1->setLeftCol(StringGrid1->gridGeometry().leftColShowing(cell->col));
    AskSpellingSuggestions();  // the value taken back may spell otherwise
}

void TForm1::StringGrid1SelectCell(int aCol, int aRow, bool& canSelect) {
    const int row = TableRow(aRow);
    canSelect = row >= 0 && comparison_.StringGrid1SelectCell(aCol, row);
}

void TForm1::StringGrid1SetEditText(int aCol, int aRow, const QString& value,
                                    const CellWriteResult& result) {
    // The grid handed the text to the model before this report, and the model made the edit
    // (Comparison::StringGrid1SetEditText): here only what the window shows of it.
    if (result.failure) std::rethrow_exception(result.failure);
    ShowDetails();
    // The report that closes the editor ends the step of undo.
    if (!StringGrid1->EditorMode() || StringGrid1->EditorCol() != aCol ||
        StringGrid1->EditorRow() != aRow) {
        comparison_.EndEditStep();
        AskSpellingSuggestions();  // the value stored may spell otherwise
    }
    if (result.written) return;
    // Refused text (it can reach here as the first key that opens the editor, which the
    // validator cannot refuse): the editor goes back to what the cell holds.
    QLineEdit* editor = StringGrid1->InplaceEditor();
    if (StringGrid1->EditorMode() && StringGrid1->EditorCol() == aCol &&
        StringGrid1->EditorRow() == aRow && editor->text() == value)
        editor->setText(StringGrid1->Cells(aCol, aRow));
    explainRefusal(result.refusal);
}

void TForm1::StringGrid1DrawCell(int aCol, int gridRow, const QRect& rect, QPainter& canvas) {
    const int aRow = TableRow(gridRow);
    if (aRow < 0) return;
    switch (comparison_.StringGrid1DrawCell(aCol, aRow)) {
        case CellMark::None:
            break;
        case CellMark::Missing:
            canvas.fillRect(rect, MissingColor);
            break;
        case CellMark::Changed: {
            canvas.fillRect(rect, ChangedColor);
            // The fill covered the grid's text: draw it again, top-left at (left, top + 4),
            // on an opaque background, not clipped to the cell, in an ink that reads on the
            // fill. (A missing value has no text to draw.)
            canvas.setClipping(false);
            canvas.setBackgroundMode(Qt::OpaqueMode);
            canvas.setBackground(ChangedColor);
            canvas.setPen(InkOn(ChangedColor, canvas.pen().color()));
            const QFontMetrics metrics(canvas.font());
            const QString text = comparison_.Table().Cells(aCol, aRow);
            // In its own direction, as the grid drew it: a right-to-left text ends at the
            // cell's right edge, and English keeps its order in a mirrored grid.
            const bool rtl = text.isRightToLeft();
            const Qt::LayoutDirection grid = canvas.layoutDirection();
            canvas.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            const int x =
                rtl ? rect.left() + rect.width() - metrics.horizontalAdvance(text) : rect.left();
            // Unclipped, a long text runs on past the table's last column; where it would run
            // over the other language's cell instead (a right-to-left text, a mirrored grid)
            // it keeps to its own.
            if (rtl || grid == Qt::RightToLeft) canvas.setClipRect(rect);
            canvas.drawText(QPoint(x, rect.top() + 4 + metrics.ascent()), text);
            canvas.setLayoutDirection(grid);
            break;
        }
    }
    DrawReviewMarks(aCol, aRow, rect, canvas);
    DrawSpellingMark(aCol, aRow, rect, canvas);
}

void TForm1::FindDialog1Find() {
    if (filterOn_) {
        FindInFilter();
        return;
    }
    const std::optional<SearchHit> hit =
        comparison_.FindDialog1Find(StringGrid1->TopRow(), FindDialog1->FindText());
    if (!hit) {
        ShowMessage(Comparison::SearchDoneText());
        return;
    }
    // Setting the selection closes an open editor, whose last report takes the edit target
    // from its own row; the found row's target is taken again afterwards.
    StringGrid1->setSelection(GridRect{hit->selLeft, hit->row, hit->selRight, hit->row});
    comparison_.TakeEditTarget(hit->row);
    StringGrid1->setTopRow(hit->topRow);
}

bool TForm1::FormCloseQuery() {
    // A second request while the questions of the first are open waits for its answer.
    if (inCloseQuery_) return false;
    inCloseQuery_ = true;
    bool canClose = false;
    DialogCloseQuestions questions;
    RunHandler([&] { canClose = comparison_.FormCloseQuery(questions); });
    inCloseQuery_ = false;
    return canClose;
}

void TForm1::FormDestroy() {
    filterRun_.Cancel();
    review_.Cancel();
    suggestionRun_.Cancel();
    spellingRun_.Cancel();
    comparison_.CloseFiles();
}

bool TForm1::SessionMayEnd(bool interactionAllowed) {
    if (!isVisible()) return true;
    // Nobody can be asked: unsaved edits refuse the end rather than be lost unasked.
    const bool mayEnd = interactionAllowed ? FormCloseQuery() : !comparison_.HasUnsavedChanges();
    if (mayEnd) comparison_.RemoveJournal();
    return mayEnd;
}

void TForm1::commitData(QSessionManager& manager) {
#if QT_CONFIG(sessionmanager)
    const bool interaction = manager.allowsInteraction();
    if (!SessionMayEnd(interaction)) manager.cancel();
    if (interaction) manager.release();
#else
    Q_UNUSED(manager);
#endif
}

void TForm1::explainRefusal(const QString& message) {
    if (message.isEmpty()) return;
    QLineEdit* editor = StringGrid1->InplaceEditor();
    QWidget* anchor = editor->isVisible() ? static_cast<QWidget*>(editor) : StringGrid1;
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), message, anchor);
    lastRefusal_ = message;
}

}  // namespace forms
