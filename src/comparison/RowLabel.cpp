// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/RowLabel.h"

namespace comparison {

// Turns a row label into the section and key it names, by one scan from left to right and a join.
// For example, 'a.b'.c.d splits into 'a.b', c and d, as the quoted dot does not separate, and
// gives section 'a.b' with key c.d.
QStringList SplitRowLabel(const QString& label) {
    QStringList pieces;
    const qsizetype n = label.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (label[i] == u' ' || label[i] == u'\r' || label[i] == u'\n')) ++i;
        const qsizetype start = i;
        QChar quote;
        for (; i < n; ++i) {
            const QChar c = label[i];
            if (!quote.isNull()) {
                // Only the same quote character closes a group; the other kind inside it is plain
                // text.
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'.' || c == u'\r' || c == u'\n') {
                break;
            }
        }
        if (i > start) pieces.append(label.mid(start, i - start));
        ++i;  // past the character that ended the piece (or past the end)
    }
    return pieces;
}

EditTarget EditTargetOfLabel(const QString& label) {
    const QStringList pieces = SplitRowLabel(label);
    if (pieces.size() < 2) return {};
    EditTarget target{pieces[0], pieces[1]};
    for (qsizetype i = 2; i < pieces.size(); ++i) target.key += u'.' + pieces[i];
    return target;
}

}  // namespace comparison
