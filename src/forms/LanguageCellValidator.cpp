// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/LanguageCellValidator.h"

#include <optional>

#include "comparison/Comparison.h"
#include "toolkit/StringGrid.h"

using namespace comparison;

namespace forms {

QValidator::State LanguageCellValidator::validate(QString& input, int& /*pos*/) const {
    const int col = grid_.EditorCol(), row = tableRow_(grid_.EditorRow());
    // No editor open: the text is the grid's, not an edit.
    if (col < 0 || row < 0) {
        reason_.clear();
        return Acceptable;
    }
    const std::optional<EditResult> refusal = c_.EditRefusal(col, row, input);
    reason_ = refusal ? refusal->message : QString();
    return refusal ? Invalid : Acceptable;
}

}  // namespace forms
