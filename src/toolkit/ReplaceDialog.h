// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace toolkit {

// The modeless find-and-replace dialog: what to find and what to put instead, a preview
// that lists each text before and after with a box to keep it, and Replace for the kept
// ones. It only shows plain texts; its owner computes the preview and does the replacing.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    struct Query {
        QString find;
        QString replacement;
        bool regex = false;
        bool matchCase = false;
        bool wholeWords = false;
        bool shownRowsOnly = false;
    };
    // One line of the preview; a line with a note (why it cannot be done) has no box.
    struct Line {
        QString label;
        QString before;
        QString after;
        QString note;
    };

    explicit ReplaceDialog(QWidget* parent = nullptr);

    Query query() const;
    // Whether "Only the rows shown" can be chosen (a filter is on); it is chosen when it can.
    void offerShownRowsOnly(bool offered);
    // The preview: every line without a note ticked. Replace is enabled while one is.
    void setLines(const std::vector<Line>& lines);
    int lineCount() const;
    // The indexes of the lines ticked, in order.
    std::vector<int> tickedLines() const;
    void setTicked(int line, bool ticked);
    // A word under the list: what the last Replace did, or why the query cannot be used.
    void setStatus(const QString& status);
    QString status() const;

    QLineEdit* findEdit() const { return find_; }
    QLineEdit* replacementEdit() const { return replacement_; }
    QCheckBox* regexBox() const { return regex_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wholeWordsBox() const { return wholeWords_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* replaceButton() const { return replace_; }
    QTreeWidget* list() const { return list_; }

    // Preview (or Enter in a text): the owner computes the lines and calls setLines.
    std::function<void()> OnPreview;
    // Replace: the owner replaces the ticked lines.
    std::function<void()> OnReplace;

private:
    void updateReplaceButton();

    QLineEdit* find_ = nullptr;
    QLineEdit* replacement_ = nullptr;
    QCheckBox* regex_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* shownOnly_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* replace_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace toolkit
