// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/DetailPane.h"

#include <QLabel>
#include <QVBoxLayout>

namespace toolkit {

// Keeps a pool of title and text label pairs in a scrolled column and fills them from the parts
// given. The constructor ends the column with a stretch; setParts counts on it being the last item
// when it inserts new pairs, then reuses the pairs it has and hides those left over.
DetailPane::DetailPane(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::StyledPanel);
    body_ = new QWidget;
    layout_ = new QVBoxLayout(body_);
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(2);
    layout_->addStretch(1);
    setWidget(body_);
}

void DetailPane::setParts(const std::vector<Part>& parts) {
    parts_.clear();
    for (const Part& part : parts)
        if (!part.text.isEmpty()) parts_.push_back(part);
    // The labels are kept and reused: following the current cell makes no new widgets.
    while (shown_.size() < parts_.size()) {
        Shown added;
        added.title = new QLabel(body_);
        QFont bold = added.title->font();
        bold.setBold(true);
        added.title->setFont(bold);
        added.title->setTextFormat(Qt::PlainText);
        added.text = new QLabel(body_);
        added.text->setTextFormat(Qt::PlainText);
        added.text->setWordWrap(true);
        added.text->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
        // Set after the interaction flags, because QLabel changes its focus policy along with
        // them.
        added.text->setFocusPolicy(Qt::ClickFocus);
        // Before the stretch that keeps the parts at the top.
        const int at = layout_->count() - 1;
        // With one pair in place the layout holds 3 items, so at is 2: the title goes to 2, the
        // text to 3, and the stretch moves to 4.
        layout_->insertWidget(at, added.title);
        layout_->insertWidget(at + 1, added.text);
        shown_.push_back(added);
    }
    // Goes through the whole pool, not just the parts: with 3 pairs and 1 part, the last two pairs
    // are hidden and take no room.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const bool used = i < parts_.size();
        shown_[i].title->setVisible(used);
        shown_[i].text->setVisible(used);
        if (!used) continue;
        shown_[i].title->setText(parts_[i].title);
        shown_[i].text->setText(parts_[i].text);
        shown_[i].text->setAccessibleName(parts_[i].title);
        shown_[i].text->setAccessibleDescription(parts_[i].text);
    }
}

}  // namespace toolkit
