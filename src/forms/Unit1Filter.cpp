// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's filter line: a translator's work list of the rows that match a
// text or a status in the current language column. The grid then shows those rows through a
// RowSubsetModel, and the window's handlers turn its rows back into the table's.

#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "comparison/RowFilter.h"
#include "forms/ComparisonGridModel.h"
#include "forms/LanguageCellValidator.h"
#include "forms/Unit1.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/FilterBar.h"
#include "toolkit/FindDialog.h"
#include "toolkit/RowSubsetModel.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;

namespace forms {

void TForm1::createFilter() {
    FilterBar1 = new FilterBar(this);
    FilterBar1->setObjectName(QStringLiteral("FilterBar1"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, FilterBar1);
    FilterBar1->OnChange = [this] { RunHandler([this] { ApplyFilter(); }); };
    FilterBar1->OnClose = [this] { RunHandler([this] { CloseFilter(); }); };
    FilterBar1->OnDone = [this] { StringGrid1->setFocus(); };
    shownRows_ = std::make_unique<RowSubsetModel>(*model_);
    validator_->setRowMapping([this](int row) { return TableRow(row); });
}

bool TForm1::FilterKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_L && mods == Qt::ControlModifier) {
        OpenFilter();
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier && FilterBar1->isVisible() &&
        !StringGrid1->EditorMode()) {
        CloseFilter();
        return true;
    }
    return false;
}

void TForm1::OpenFilter() {
    if (comparison_.FileCount() < 2) return;
    // Open already: the keys go back to its line, the filter as it is.
    if (FilterBar1->isVisible()) {
        FilterBar1->textLine()->setFocus();
        return;
    }
    filterFile_ = comparison_.FileOfColumn(std::max(StringGrid1->Col(), Comparison::FixedColCount));
    FilterBar1->open();
    filterChoices_.clear();
    FillFilterChoices();
}

void TForm1::FillFilterChoices() {
    if (!FilterBar1->isVisible()) return;
    const int col = comparison_.ColumnOfFile(static_cast<std::size_t>(std::max(filterFile_, 0)));
    if (col < 0) return;
    // The choice taken stays taken when the counts change under it (the review came back).
    // A plain flag and value rather than an optional pair: GCC 12 warns, wrongly, that an
    // optional pair compared after inlining may be used uninitialized.
    const auto taken = static_cast<std::size_t>(FilterBar1->choice());
    const bool hadChoice = taken > 0 && taken <= filterChoices_.size();
    const std::pair<FilterStatus, review::Check> before =
        hadChoice ? filterChoices_[taken - 1]
                  : std::pair<FilterStatus, review::Check>{FilterStatus{}, review::Check::Missing};
    // Each status with its count in the column, then each check that a value fails.
    QStringList choices;
    filterChoices_.clear();
    for (const FilterStatus status : kFilterStatuses) {
        choices << QStringLiteral("%1 (%2)")
                       .arg(FilterStatusName(status))
                       .arg(comparison_.StatusCount(col, status));
        filterChoices_.emplace_back(status, review::Check::Missing);
    }
    for (const auto& [check, count] : comparison_.FailingCheckCounts(col)) {
        choices << QStringLiteral("%1 (%2)")
                       .arg(FilterStatusName(FilterStatus::Check, check))
                       .arg(count);
        filterChoices_.emplace_back(FilterStatus::Check, check);
    }
    const auto now = hadChoice ? std::find(filterChoices_.begin(), filterChoices_.end(), before)
                               : filterChoices_.end();
    FilterBar1->setChoices(choices, now == filterChoices_.end()
                                        ? 0
                                        : static_cast<int>(now - filterChoices_.begin()) + 1);
}

void TForm1::ApplyFilter() {
    const QString problem = FilterTextError(FilterBar1->text());
    FilterBar1->setProblem(problem);
    // A regular expression being typed: the rows shown stay until it compiles.
    if (!problem.isEmpty()) return;
    const int col = comparison_.ColumnOfFile(static_cast<std::size_t>(std::max(filterFile_, 0)));
    if (col < 0) return;
    RowFilter filter;
    filter.text = FilterBar1->text();
    if (const auto choice = static_cast<std::size_t>(FilterBar1->choice());
        choice > 0 && choice <= filterChoices_.size())
        std::tie(filter.status, filter.check) = filterChoices_[choice - 1];
    // A large table's text is matched off the GUI thread; the rows shown stay until then,
    // and a newer key press drops the older answer.
    if (!filter.text.isEmpty() && comparison_.Table().RowCount() >= filterThreadRows_) {
        filterRun_.Start(comparison_.FilterTextInputOf(col, filter.text),
                         [this, filter](FilterRun::Answer answer) {
                             RunHandler([&] {
                                 if (answer.failure) std::rethrow_exception(answer.failure);
                                 // The column may have moved meanwhile: the file's column.
                                 const int now = comparison_.ColumnOfFile(
                                     static_cast<std::size_t>(std::max(filterFile_, 0)));
                                 if (now < 0) return;
                                 ShowFilterRows(comparison_.FilteredRows(now, filter, answer.rows));
                             });
                         });
        return;
    }
    filterRun_.Cancel();  // an older answer must not come after these rows
    ShowFilterRows(comparison_.FilteredRows(col, filter));
}

void TForm1::ShowFilterRows(std::vector<int> rows) {
    // The editor's last report goes to its own cell before the rows change under it.
    if (StringGrid1->EditorMode()) StringGrid1->hideEditor();
    const int tableRow = TableRow(StringGrid1->Row());
    const int curCol = StringGrid1->Col();
    shownRows_->setRows(std::move(rows));
    if (!filterOn_) {
        filterOn_ = true;
        StringGrid1->setModel(shownRows_.get());
    }
    PlaceCurrent(curCol, SelectableRowNear(shownRows_->rowNear(std::max(tableRow, 1))));
}

int TForm1::SelectableRowNear(int gridRow) const {
    // A section's heading shows with its entries but takes no current cell: the next entry
    // row shown, else the one before.
    const auto selectable = [this](int row) { return comparison_.CanSelectRow(TableRow(row)); };
    const int rows = StringGrid1->RowCount();
    for (int row = std::max(gridRow, 1); row < rows; ++row)
        if (selectable(row)) return row;
    for (int row = std::min(gridRow, rows) - 1; row >= 1; --row)
        if (selectable(row)) return row;
    return gridRow;
}

void TForm1::CloseFilter() {
    filterRun_.Cancel();
    FilterBar1->close();
    StringGrid1->setFocus();
    if (!filterOn_) return;
    if (StringGrid1->EditorMode()) StringGrid1->hideEditor();
    const int tableRow = TableRow(StringGrid1->Row());
    const int col = StringGrid1->Col();
    filterOn_ = false;
    StringGrid1->setModel(model_.get());
    shownRows_->setRows({});
    PlaceCurrent(col, std::max(tableRow, 1));
}

void TForm1::PlaceCurrent(int col, int gridRow) {
    gridRow = std::max(gridRow, 1);
    StringGrid1->setCurrentCell(col, gridRow);
    StringGrid1->setTopRow(StringGrid1->gridGeometry().topRowShowing(gridRow));
    if (const int row = TableRow(gridRow); row > 0) comparison_.TakeEditTarget(row);
}

void TForm1::FindInFilter() {
    const std::optional<int> row = FindShownRowBelow(
        comparison_.Table(), shownRows_->rows(), StringGrid1->TopRow(), FindDialog1->FindText());
    if (!row) {
        ShowMessage(Comparison::SearchDoneText());
        return;
    }
    // As the search of the whole table: the row selected, its target taken, the row on top.
    StringGrid1->setSelection(GridRect{0, *row, StringGrid1->ColCount() - 1, *row});
    comparison_.TakeEditTarget(TableRow(*row));
    StringGrid1->setTopRow(*row);
}

int TForm1::TableRow(int gridRow) const {
    return filterOn_ ? shownRows_->sourceRow(gridRow) : gridRow;
}

int TForm1::GridRow(int tableRow) const {
    return filterOn_ ? shownRows_->rowOf(tableRow) : tableRow;
}

int TForm1::ShowTableRow(int tableRow) {
    if (!filterOn_ || tableRow <= 0) return tableRow;
    if (const int shown = shownRows_->rowOf(tableRow); shown >= 0) return shown;
    std::vector<int> rows = shownRows_->rows();
    rows.insert(std::lower_bound(rows.begin(), rows.end(), tableRow), tableRow);
    shownRows_->setRows(std::move(rows));
    return shownRows_->rowOf(tableRow);
}

}  // namespace forms
