// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's find and replace (Ctrl+H) in the current language column: the
// dialog's preview from Comparison::Replacements, its ticked lines written by
// Comparison::ApplyReplacements as one step of undo.

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

#include "comparison/Replace.h"
#include "forms/ComparisonGridModel.h"
#include "forms/Unit1.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/ReplaceDialog.h"
#include "toolkit/RowSubsetModel.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

// Only the four modifiers in the mask count, so other flags, such as the keypad's, do not stop a
// match, while Ctrl+Shift+H is left to others. True means that the key is used up, even when
// OpenReplace returns at once because fewer than two files are loaded.
bool TForm1::ReplaceKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key != Qt::Key_H || mods != Qt::ControlModifier) return false;
    OpenReplace();
    return true;
}

// The dialog is built at the first call and reused afterwards, with this window as its parent.
// PreviewReplace and ApplyReplace work on the file stored here, not on the grid's current column,
// so moving about the grid with the dialog open does not change what is replaced.
void TForm1::OpenReplace() {
    if (comparison_.FileCount() < 2) return;
    // What was typed is a step of its own, before any replacing.
    if (StringGrid1->EditorMode()) StringGrid1->hideEditor();
    if (!ReplaceDialog1) {
        ReplaceDialog1 = new ReplaceDialog(this);
        ReplaceDialog1->OnPreview = [this] { RunHandler([this] { PreviewReplace(); }); };
        ReplaceDialog1->OnReplace = [this] { RunHandler([this] { ApplyReplace(); }); };
    }
    replaceFile_ = comparison_.FileOfColumn(StringGrid1->Col());
    // The clamp keeps a negative file number from turning into a huge index in the cast; such a
    // column counts as file 0.
    ReplaceDialog1->setWindowTitle(
        QCoreApplication::translate("Window", "Replace in %1")
            .arg(QString::fromStdString(
                comparison_.FileNames()[static_cast<std::size_t>(std::max(replaceFile_, 0))])));
    ReplaceDialog1->offerShownRowsOnly(filterOn_);
    // A reused dialog still holds the lines and status of its last use.
    ReplaceDialog1->setLines({});
    ReplaceDialog1->setStatus({});
    ReplaceDialog1->show();
    ReplaceDialog1->raise();
    ReplaceDialog1->activateWindow();
    ReplaceDialog1->findEdit()->setFocus();
}

// The replacements name rows of the table, so they are dropped together with the dialog's lines
// that index them. The dialog may not have been built yet.
void TForm1::ResetWorkList() {
    CloseFilter();
    replacements_.clear();
    if (ReplaceDialog1) {
        ReplaceDialog1->setLines({});
        ReplaceDialog1->hide();
    }
}

// Line i of the dialog is replacements_[i]: ApplyReplace finds the ticked lines by that number, so
// both lists must keep the same order and length.
void TForm1::PreviewReplace() {
    const ReplaceDialog::Query q = ReplaceDialog1->query();
    const ReplaceQuery query{q.find, q.replacement, q.regex, q.matchCase, q.wholeWords};
    const int col = comparison_.ColumnOfFile(static_cast<std::size_t>(std::max(replaceFile_, 0)));
    // Cleared before the query is checked, so that an invalid one leaves no older matches behind
    // for a tick to pick.
    replacements_.clear();
    if (const QString problem = ReplaceQueryError(query); !problem.isEmpty() || col < 0) {
        ReplaceDialog1->setLines({});
        ReplaceDialog1->setStatus(problem);
        return;
    }
    // Null means no limit to the shown rows. The dialog's box counts only while the filter is on.
    const std::vector<int>* rows = q.shownRowsOnly && filterOn_ ? &shownRows_->rows() : nullptr;
    replacements_ = comparison_.Replacements(col, query, rows);
    std::vector<ReplaceDialog::Line> lines;
    lines.reserve(replacements_.size());
    for (const Replacement& r : replacements_)
        lines.push_back({comparison_.Table().Cells(0, r.row), r.before, r.after, r.refusal});
    ReplaceDialog1->setLines(lines);
    // With 3 matches and 3 refusals the status is "3 refused: none can be replaced." The test for
    // an empty list below is needed because 0 of 0 would pass as all refused.
    const auto refused = std::count_if(replacements_.begin(), replacements_.end(),
                                       [](const Replacement& r) { return !r.refusal.isEmpty(); });
    // Every match refused: Replace has nothing to do, and the count must not promise it.
    if (!replacements_.empty() && static_cast<std::size_t>(refused) == replacements_.size()) {
        ReplaceDialog1->setStatus(
            QCoreApplication::translate("Window", "%1 refused: none can be replaced.")
                .arg(refused));
        return;
    }
    ReplaceDialog1->setStatus(
        replacements_.empty()
            ? QCoreApplication::translate("Window", "Nothing to replace.")
            : QCoreApplication::translate("Window", "%1 to replace.").arg(replacements_.size()));
}

void TForm1::ApplyReplace() {
    const int col = comparison_.ColumnOfFile(static_cast<std::size_t>(std::max(replaceFile_, 0)));
    if (col < 0) return;
    std::vector<Replacement> chosen;
    // A line number past the end of the list is skipped; a negative one becomes huge in the cast
    // and is skipped too.
    for (const int line : ReplaceDialog1->tickedLines())
        if (static_cast<std::size_t>(line) < replacements_.size())
            chosen.push_back(replacements_[static_cast<std::size_t>(line)]);
    if (StringGrid1->EditorMode()) StringGrid1->hideEditor();
    const std::vector<EditResult> results = comparison_.ApplyReplacements(col, chosen);
    model_->reset();
    std::size_t written = 0;
    QStringList refused;
    // results[i] belongs to chosen[i]: the row of a refused line is taken from there.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].status == EditResult::Status::Written) {
            ++written;
        } else {
            refused << QStringLiteral("%1: %2").arg(comparison_.Table().Cells(0, chosen[i].row),
                                                    results[i].message);
        }
    }
    // The list again, of what is left; then what was done, and each value left as it was.
    PreviewReplace();
    // Set after PreviewReplace, which writes a status of its own. With 3 lines ticked and 1
    // refused it reads "2 replaced (one step of undo).", then the refused row's name and the
    // reason.
    QString status =
        QCoreApplication::translate("Window", "%1 replaced (one step of undo).").arg(written);
    if (!refused.isEmpty())
        status += QCoreApplication::translate("Window", " Not replaced:\n") + refused.join(u'\n');
    ReplaceDialog1->setStatus(status);
}

}  // namespace forms
