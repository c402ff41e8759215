// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace toolkit {

// A bar at the edge of a window for a notice that may come while the user types: shown
// without taking the keyboard (no focus, no modal loop), so keys typed meanwhile go on to
// where they went. The notices shown stay until the bar is closed; one already shown is not
// repeated. Screen readers hear each new notice as an alert.
class NoticeBar : public QFrame {
    Q_OBJECT

public:
    explicit NoticeBar(QWidget* parent = nullptr);

    // Shows the notice (after those shown already), unless it is shown already.
    void ShowNotice(const QString& text);
    // The notices shown, one a line; empty when the bar is closed.
    QString Text() const;
    // The bar's close button (×): hides the bar and forgets its notices.
    QToolButton* CloseButton() const { return close_; }

private:
    QLabel* label_ = nullptr;
    QToolButton* close_ = nullptr;
};

}  // namespace toolkit
