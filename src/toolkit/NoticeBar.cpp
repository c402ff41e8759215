// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/NoticeBar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace toolkit {

// Shows short notices one below the other in a single label, beside a button that closes them all.
// The bar starts hidden; ShowNotice adds a line and shows it, and closing both clears the label
// and hides the bar. The label's text is the only record of what is shown, so the check for
// repeats and Text() both read from it.
NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NoticeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    // Never the keyboard's: a key typed as the bar appears still reaches the cell.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QCoreApplication::translate("NoticeBar", "Notice"));

    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setFocusPolicy(Qt::NoFocus);
    // Notices are shown literally, even if they contain something that looks like markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setForegroundRole(QPalette::ToolTipText);
    close_ = new QToolButton(this);
    close_->setText(QStringLiteral("\u00d7"));
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setAccessibleName(QCoreApplication::translate("NoticeBar", "Close the notice"));
    close_->setToolTip(close_->accessibleName());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(label_, 1);
    layout->addWidget(close_, 0, Qt::AlignTop);

    connect(close_, &QToolButton::clicked, this, [this] {
        // Forgetting the text lets the same notice appear again after the bar was closed.
        label_->clear();
        hide();
    });
    hide();
}

void NoticeBar::ShowNotice(const QString& text) {
    if (text.isEmpty()) return;
    const QStringList shown =
        label_->text().isEmpty() ? QStringList() : label_->text().split(QLatin1Char('\n'));
    if (shown.contains(text)) return;
    label_->setText(label_->text().isEmpty() ? text : label_->text() + QLatin1Char('\n') + text);
    label_->setAccessibleName(label_->text());
    show();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// isHidden() tells whether the bar itself was hidden, so notices still count while the parent
// window is not on screen yet.
QString NoticeBar::Text() const { return isHidden() ? QString() : label_->text(); }

}  // namespace toolkit
