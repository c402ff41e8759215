// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace comparison {

// Splits a row label into pieces: "." separates, a space, CR or LF at the start of a piece is
// skipped, CR and LF also end a piece, and a single or double quote groups text up to the same
// quote (to the end when never closed). Pieces keep their quotes and trailing spaces; empty
// pieces are dropped.
QStringList SplitRowLabel(const QString& label);

// The section and key a label names: the first piece, and the further pieces joined by ".".
// Both empty when the label gives fewer than two pieces.
struct EditTarget {
    QString section;
    QString key;
    bool operator==(const EditTarget&) const = default;
};
EditTarget EditTargetOfLabel(const QString& label);

}  // namespace comparison
