// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/FilterBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace toolkit {

// Lets the user narrow a table by a text and a row choice, and tells its owner through three
// optional callbacks. Edits of either control go to changedByUser, which calls OnClose when
// nothing is left to filter by and OnChange otherwise. setChoices and open change the same
// controls from code, so they raise quiet_ meanwhile to keep those callbacks silent. Esc and an
// emptied filter only call OnClose; the hiding itself happens in close().
FilterBar::FilterBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel(QCoreApplication::translate("FilterBar", "Filter:"), this);
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("FilterText"));
    line_->setPlaceholderText(
        QCoreApplication::translate("FilterBar", "text, or /regular expression"));
    line_->setClearButtonEnabled(true);
    label->setBuddy(line_);
    choices_ = new QComboBox(this);
    choices_->setObjectName(QStringLiteral("FilterStatus"));
    choices_->addItem(QCoreApplication::translate("FilterBar", "all rows"));
    // Screen readers name the list and the line's clear button by these, not by the row
    // choice shown or the icon (Qt on Linux reads a list by its label, as the chooser's).
    choices_->setAccessibleName(QCoreApplication::translate("FilterBar", "Status"));
    auto* choicesLabel = new QLabel(choices_->accessibleName(), this);
    choicesLabel->setBuddy(choices_);
    choicesLabel->hide();
    // The clear button exists as a child of the line only once setClearButtonEnabled has run, so
    // this search must come after it.
    for (QToolButton* button : line_->findChildren<QToolButton*>())
        button->setAccessibleName(QCoreApplication::translate("FilterBar", "Clear filter"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("FilterProblem"));
    problem_->hide();
    layout->addWidget(label);
    layout->addWidget(line_, 1);
    layout->addWidget(choices_);
    layout->addWidget(problem_);
    line_->installEventFilter(this);
    choices_->installEventFilter(this);
    connect(line_, &QLineEdit::textChanged, this, [this] { changedByUser(); });
    connect(choices_, &QComboBox::currentIndexChanged, this, [this] { changedByUser(); });
    connect(line_, &QLineEdit::returnPressed, this, [this] {
        if (OnDone) OnDone();
    });
    hide();
}

void FilterBar::setChoices(const QStringList& choices, int taken) {
    // Removing, adding and selecting entries can each emit currentIndexChanged, which would reach
    // OnChange half way through the rebuild.
    quiet_ = true;
    while (choices_->count() > 1) choices_->removeItem(1);
    choices_->addItems(choices);
    // The count includes "all rows": with two choices it is 3, so taken = 2 is kept, while 3 or -1
    // falls back to 0.
    choices_->setCurrentIndex(taken >= 0 && taken < choices_->count() ? taken : 0);
    quiet_ = false;
}

QString FilterBar::text() const { return line_->text(); }

int FilterBar::choice() const { return std::max(0, choices_->currentIndex()); }

void FilterBar::setProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

QString FilterBar::problem() const { return problem_->text(); }

// Since the reset is silent, a caller that shows filtered rows must refresh them itself.
void FilterBar::open() {
    quiet_ = true;
    line_->clear();
    choices_->setCurrentIndex(0);
    quiet_ = false;
    setProblem({});
    show();
    line_->setFocus();
}

void FilterBar::close() { hide(); }

void FilterBar::changedByUser() {
    if (quiet_) return;
    // Deleting the last character closes the line under choice 0, but under choice 2 it is an
    // ordinary change.
    if (line_->text().isEmpty() && choice() == 0) {
        if (OnClose) OnClose();
        return;
    }
    if (OnChange) OnChange();
}

// Watches both the line and the list, so Esc works whichever has the keys. It is consumed even
// when OnClose is unset, and so does not travel on to a surrounding window.
bool FilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (OnClose) OnClose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace toolkit
