// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace toolkit {

// The modeless find dialog: a search text of at most 255 characters, a direction (down
// chosen), "Match case" and "Whole word" (both off), and a find-next button that raises
// OnFind once on each press. Closing only hides it: it keeps its text and its place on
// screen and comes back with both.
//
// Findable by tests: objectName "FindDialog", "findText", "directionUp", "directionDown",
// "matchCase", "wholeWord", "findNext", "cancel".
class FindDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxFindText = 255;

    explicit FindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool searchesDown() const;
    bool matchCase() const;
    bool wholeWord() const;

    // Opens the dialog, or brings it to the front when it is open already. Returns at once.
    void Execute();

    // Called once on each press of the find-next button (Enter in the search text presses
    // it): the dialog's one notice of a press, so a search runs once per press.
    std::function<void()> OnFind;

    QLineEdit* findTextEdit() const { return text_; }
    QPushButton* findNextButton() const { return findNext_; }

public slots:
    // Closing by Cancel, Esc or the close box hands the keyboard back to the parent window.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void pressFindNext();

    QLineEdit* text_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QPushButton* findNext_ = nullptr;
    std::optional<QPoint> lastPosition_;
    bool selectOnFocus_ = false;
};

}  // namespace toolkit
