// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace toolkit {

// A filter line above a table: a text and a choice among some kinds of row. Esc in it, or
// emptying it with the first choice ("all rows") taken, closes it; Enter hands the keys back
// to the table.
class FilterBar : public QWidget {
    Q_OBJECT

public:
    explicit FilterBar(QWidget* parent = nullptr);

    // The choices after the first, which is "every row", and the one taken (0 for the first);
    // no OnChange.
    void setChoices(const QStringList& choices, int taken = 0);
    QString text() const;
    // 0 for every row, i for choices[i - 1].
    int choice() const;
    // Why the text cannot be used, shown beside it; empty for none.
    void setProblem(const QString& problem);
    QString problem() const;
    // Shows the line with an empty text and the first choice, the keys in its text.
    void open();
    // Hides it, without OnClose.
    void close();

    QLineEdit* textLine() const { return line_; }
    QComboBox* choiceBox() const { return choices_; }

    // The text or the choice changed (not when closing).
    std::function<void()> OnChange;
    // The user closed the line (Esc, or nothing left to filter by).
    std::function<void()> OnClose;
    // Enter in the line: the table is to take the keys.
    std::function<void()> OnDone;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changedByUser();

    QLineEdit* line_ = nullptr;
    QComboBox* choices_ = nullptr;
    QLabel* problem_ = nullptr;
    bool quiet_ = false;
};

}  // namespace toolkit
