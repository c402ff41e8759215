// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ReplaceDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace toolkit {

// Lets the user enter a search and a replacement, look through the proposed changes and tick the
// ones to make. The dialog does no searching itself: Preview calls OnPreview and Replace calls
// OnReplace, and the owner reads the fields with query(), fills the list with setLines() and
// learns the choice from tickedLines(). Lines are known by their position in the list, so the
// indices returned match the vector last given to setLines(). Replace is enabled only while at
// least one line that can be ticked is ticked.
ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QCoreApplication::translate("ReplaceDialog", "Replace"));
    setModal(false);
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("findText"));
    replacement_ = new QLineEdit(this);
    replacement_->setObjectName(QStringLiteral("replacementText"));
    regex_ = new QCheckBox(
        QCoreApplication::translate("ReplaceDialog", "Regular e&xpression (\\1 for a group)"),
        this);
    matchCase_ = new QCheckBox(QCoreApplication::translate("ReplaceDialog", "Match &case"), this);
    wholeWords_ = new QCheckBox(QCoreApplication::translate("ReplaceDialog", "&Whole words"), this);
    shownOnly_ =
        new QCheckBox(QCoreApplication::translate("ReplaceDialog", "Only the rows &shown"), this);
    shownOnly_->setEnabled(false);
    preview_ = new QPushButton(QCoreApplication::translate("ReplaceDialog", "&Preview"), this);
    preview_->setObjectName(QStringLiteral("preview"));
    replace_ = new QPushButton(QCoreApplication::translate("ReplaceDialog", "&Replace"), this);
    replace_->setObjectName(QStringLiteral("replace"));
    // The list starts empty, so there is nothing to replace until setLines() brings a line that
    // can be ticked.
    replace_->setEnabled(false);
    auto* close = new QPushButton(QCoreApplication::translate("ReplaceDialog", "Close"), this);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("preview list"));
    list_->setHeaderLabels({QCoreApplication::translate("ReplaceDialog", "Entry"),
                            QCoreApplication::translate("ReplaceDialog", "Before"),
                            QCoreApplication::translate("ReplaceDialog", "After")});
    // The list is flat, so no space is kept for expand arrows.
    list_->setRootIsDecorated(false);
    // The entries as wide as they need; Before and After share the rest, so both read.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Lets the view measure one row instead of each, which matters for long previews; it requires
    // that all rows have the same height.
    list_->setUniformRowHeights(true);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    // The status is shown literally, so text quoted from a search cannot turn into formatting.
    status_->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("ReplaceDialog", "&Find:"), find_);
    form->addRow(QCoreApplication::translate("ReplaceDialog", "Replace &with:"), replacement_);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {regex_, matchCase_, wholeWords_, shownOnly_}) options->addWidget(box);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(replace_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    resize(640, 420);

    const auto preview = [this] {
        // Without a handler set, the button and the Enter key do nothing.
        if (OnPreview) OnPreview();
    };
    connect(preview_, &QPushButton::clicked, this, preview);
    connect(find_, &QLineEdit::returnPressed, this, preview);
    connect(replacement_, &QLineEdit::returnPressed, this, preview);
    connect(replace_, &QPushButton::clicked, this, [this] {
        if (OnReplace) OnReplace();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Covers ticks by the user as well as those made through setTicked(), since both change the
    // item.
    connect(list_, &QTreeWidget::itemChanged, this, [this] { updateReplaceButton(); });
}

// A snapshot of the fields as they stand now; editing them later does not change a query already
// returned. The limit to shown rows counts only while its box is enabled, whatever its tick says.
ReplaceDialog::Query ReplaceDialog::query() const {
    return {find_->text(),
            replacement_->text(),
            regex_->isChecked(),
            matchCase_->isChecked(),
            wholeWords_->isChecked(),
            shownOnly_->isEnabled() && shownOnly_->isChecked()};
}

// Offering the choice also ticks it, and withdrawing it clears the tick, so each call overrides
// what the user had set.
void ReplaceDialog::offerShownRowsOnly(bool offered) {
    shownOnly_->setEnabled(offered);
    shownOnly_->setChecked(offered);
}

void ReplaceDialog::setLines(const std::vector<Line>& lines) {
    // Holds back the list's itemChanged while it is refilled, so the button is not recomputed for
    // single items; the call at the end does it once for the whole list.
    const QSignalBlocker quiet(list_);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const Line& line : lines) {
        auto* item = new QTreeWidgetItem({line.label, line.before, line.after});
        // A line without a note can be replaced and starts ticked. One with a note is shown for
        // information only: it gets no check state, hence no check box.
        if (line.note.isEmpty()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The column may be too narrow for the text with its note, so the tooltip gives the
            // note on its own.
            item->setToolTip(2, line.note);
            item->setText(2, line.after + QStringLiteral("  \u2014 ") + line.note);
        }
        items << item;
    }
    // The list takes ownership of the items here, and the next clear() deletes them. Adding them
    // in one call spares the view an update for each.
    list_->addTopLevelItems(items);
    updateReplaceButton();
}

int ReplaceDialog::lineCount() const { return list_->topLevelItemCount(); }

std::vector<int> ReplaceDialog::tickedLines() const {
    std::vector<int> ticked;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        // The flag is tested as well as the tick, so a line with a note is left out even if
        // setTicked() gave it a check mark.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            ticked.push_back(i);
    }
    return ticked;
}

void ReplaceDialog::setTicked(int line, bool ticked) {
    // topLevelItem() gives null for an index outside the list, so such a call has no effect.
    if (QTreeWidgetItem* item = list_->topLevelItem(line))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void ReplaceDialog::setStatus(const QString& status) { status_->setText(status); }

QString ReplaceDialog::status() const { return status_->text(); }

// Scans the whole list at each change instead of keeping a count, so the button cannot drift from
// what tickedLines() would return.
void ReplaceDialog::updateReplaceButton() { replace_->setEnabled(!tickedLines().empty()); }

}  // namespace toolkit
