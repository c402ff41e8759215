// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/FindDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace toolkit {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QCoreApplication::translate("FindDialog", "Find"));
    setModal(false);

    auto* label = new QLabel(QCoreApplication::translate("FindDialog", "Fi&nd what:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setMaxLength(kMaxFindText);
    text_->installEventFilter(this);
    label->setBuddy(text_);

    auto* direction = new QGroupBox(QCoreApplication::translate("FindDialog", "Direction"), this);
    up_ = new QRadioButton(QCoreApplication::translate("FindDialog", "&Up"), direction);
    up_->setObjectName(QStringLiteral("directionUp"));
    down_ = new QRadioButton(QCoreApplication::translate("FindDialog", "&Down"), direction);
    down_->setObjectName(QStringLiteral("directionDown"));
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    matchCase_ = new QCheckBox(QCoreApplication::translate("FindDialog", "Match &case"), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    wholeWord_ =
        new QCheckBox(QCoreApplication::translate("FindDialog", "Match &whole word only"), this);
    wholeWord_->setObjectName(QStringLiteral("wholeWord"));

    findNext_ = new QPushButton(QCoreApplication::translate("FindDialog", "&Find Next"), this);
    findNext_->setObjectName(QStringLiteral("findNext"));
    findNext_->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("FindDialog", "Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Only the search text and Find Next take Enter; the other buttons do not steal it.
    cancel->setAutoDefault(false);
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::pressFindNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(text_, 1);
    grid->addLayout(textRow, 0, 0, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(matchCase_);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 0);
    grid->addWidget(direction, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QString FindDialog::FindText() const { return text_->text(); }

void FindDialog::SetFindText(const QString& text) { text_->setText(text); }

bool FindDialog::searchesDown() const { return down_->isChecked(); }

bool FindDialog::matchCase() const { return matchCase_->isChecked(); }

bool FindDialog::wholeWord() const { return wholeWord_->isChecked(); }

void FindDialog::Execute() {
    if (!isVisible()) {
        // Some window managers place a re-shown window anew; put it back where it was left.
        if (lastPosition_) move(*lastPosition_);
        // Reopened with the search text selected, so typing starts a new search text.
        selectOnFocus_ = true;
        show();
        text_->setFocus();
        text_->selectAll();
    }
    raise();
    activateWindow();
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    // The line edit drops its selection when the window becomes active, which happens only
    // after show() returns; select once more after it has taken the focus.
    if (watched == text_ && event->type() == QEvent::FocusIn && selectOnFocus_) {
        text_->event(event);
        text_->selectAll();
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::TabFocusReason)
            selectOnFocus_ = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::hideEvent(QHideEvent* event) {
    lastPosition_ = pos();
    QDialog::hideEvent(event);
}

void FindDialog::done(int result) {
    const bool hadKeyboard = isActiveWindow();
    QDialog::done(result);
    // The keyboard goes back to the window the search works on, not to no window at all.
    if (hadKeyboard && parentWidget() && parentWidget()->isVisible())
        parentWidget()->window()->activateWindow();
}

void FindDialog::pressFindNext() {
    // The handler may show a modal message or even delete this dialog: it runs from a copy.
    const std::function<void()> onFind = OnFind;
    if (onFind) onFind();
}

}  // namespace toolkit
