// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QValidator>
#include <functional>

namespace comparison {
class Comparison;
}
namespace toolkit {
class StringGrid;
}

namespace forms {

// Refuses, in the cell editor, text that the edited cell's file cannot hold (or a row without
// an entry), so nothing is ever replaced silently. It asks the comparison's own rule
// (Comparison::EditRefusal) and changes nothing; the reason is kept for the window to show.
class LanguageCellValidator final : public QValidator {
public:
    LanguageCellValidator(const comparison::Comparison& comparison, const toolkit::StringGrid& grid,
                          QObject* parent)
        : QValidator(parent), c_(comparison), grid_(grid) {}

    State validate(QString& input, int& pos) const override;

    // Why the last text was refused; empty when it was not.
    QString reason() const { return reason_; }
    // The table row a grid row shows (the grid may show some rows only); itself by default.
    void setRowMapping(std::function<int(int)> tableRow) { tableRow_ = std::move(tableRow); }

private:
    const comparison::Comparison& c_;
    const toolkit::StringGrid& grid_;
    mutable QString reason_;
    std::function<int(int)> tableRow_ = [](int row) { return row; };
};

}  // namespace forms
