// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QScrollArea>
#include <QString>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace toolkit {

// A pane of titled plain texts, one below the other: each text wrapped, selectable with the
// mouse and the keyboard, never read as markup, and named for assistive technology by its
// title. A part with an empty text is left out. Scrolls when the texts are taller than it.
class DetailPane : public QScrollArea {
    Q_OBJECT

public:
    struct Part {
        QString title;
        QString text;
    };

    explicit DetailPane(QWidget* parent = nullptr);

    // Shows these parts, in order, in place of those shown before.
    void setParts(const std::vector<Part>& parts);
    // The parts shown (those with text), as set.
    const std::vector<Part>& parts() const { return parts_; }

private:
    struct Shown {
        QLabel* title = nullptr;
        QLabel* text = nullptr;
    };

    QWidget* body_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    std::vector<Shown> shown_;
    std::vector<Part> parts_;
};

}  // namespace toolkit
