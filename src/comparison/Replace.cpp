// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Replace.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace comparison {

namespace {

// Turns a find-and-replace query into one regular expression and runs it over a single text or
// over the cells of one column, collecting the before and after texts without writing to the
// table. The public functions ask ReplaceQueryError first and go on only if it returns an empty
// string. They then build the expression again here, so the check and the search see the same
// pattern.
QRegularExpression ExpressionOf(const ReplaceQuery& query) {
    QString pattern = query.regex ? query.find : QRegularExpression::escape(query.find);
    // The group keeps alternatives together: "a|b" becomes \b(?:a|b)\b, not \ba or b\b. It
    // captures nothing, so \1 in the replacement is still the user's first group.
    if (query.wholeWords) pattern = QStringLiteral("\\b(?:%1)\\b").arg(pattern);
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!query.matchCase) options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

// The replacement of one match: literal text, or with a regular expression its groups.
void AppendReplacement(QString& out, const QRegularExpressionMatch& match,
                       const ReplaceQuery& query) {
    if (!query.regex) {
        out += query.replacement;
        return;
    }
    const QString& r = query.replacement;
    // Only one digit is read: \12 is group 1 followed by "2". \0, a backslash before other
    // characters and one at the very end are copied as typed. A group that took no part in the
    // match adds nothing.
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i] == u'\\' && i + 1 < r.size()) {
            const QChar next = r[i + 1];
            if (next.isDigit() && next != u'0') {
                out += match.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += r[i];
    }
}

QString Replaced(const QString& text, const QRegularExpression& re, const ReplaceQuery& query) {
    QString out;
    // The end of the last match replaced; text from here on is still to be copied. With "at" to
    // "og", "cat hat" gives "c", "og" (done 3), then " h", "og" (done 7). Since empty matches are
    // skipped, 0 after the loop means nothing was replaced.
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // An empty match (a pattern like "x*") changes nothing: no text is put between
        // characters that the user did not find.
        if (match.capturedLength() == 0) continue;
        out += QStringView(text).mid(done, match.capturedStart() - done);
        AppendReplacement(out, match, query);
        done = match.capturedEnd();
    }
    if (done == 0) return text;
    out += QStringView(text).mid(done);
    return out;
}

}  // namespace

QString ReplaceQueryError(const ReplaceQuery& query) {
    if (query.find.isEmpty())
        return QCoreApplication::translate("Replace", "There is nothing to find.");
    const QRegularExpression re = ExpressionOf(query);
    if (!re.isValid())
        return QCoreApplication::translate("Replace", "This regular expression cannot be used: %1.")
            .arg(re.errorString());
    return {};
}

QString ReplaceInText(const QString& text, const ReplaceQuery& query) {
    if (!ReplaceQueryError(query).isEmpty()) return text;
    return Replaced(text, ExpressionOf(query), query);
}

std::vector<Replacement> ReplacementsInColumn(const CellTable& table, int col,
                                              const ReplaceQuery& query,
                                              const std::vector<int>* rows) {
    std::vector<Replacement> found;
    // The label and reference columns are never written.
    if (col < 2 || col >= table.ColCount() || !ReplaceQueryError(query).isEmpty()) return found;
    const QRegularExpression re = ExpressionOf(query);
    const auto consider = [&](int row) {
        if (!table.EntryOfRow(row) || table.CellIsEmpty(col, row)) return;
        QString before = table.Cells(col, row);
        QString after = Replaced(before, re, query);
        // A match replaced by identical text is no change and is left out.
        if (after != before) found.push_back({row, std::move(before), std::move(after), {}});
    };
    if (rows) {
        for (const int row : *rows) consider(row);
    } else {
        for (int row = 1; row < table.RowCount(); ++row) consider(row);
    }
    return found;
}

}  // namespace comparison
