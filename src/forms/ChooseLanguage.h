// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QDialog>
#include <memory>
#include <optional>

#include "langfile/EncodingChoice.h"
#include "toolkit/ProgressWindow.h"

class QComboBox;
class QKeyEvent;
class QPushButton;

namespace comparison {
struct RecoveryOffer;
}

namespace forms {

class TForm1;

// The language chooser: the program's main window. Two drop-down lists offer the language
// files of the current folder; OK compares the reference with the chosen one or two files.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QComboBox* ComboBox2 = nullptr;

    // The comparison window once OK has opened one.
    TForm1* Form1() const { return form1_.get(); }

    // The code pages the user chose at start, for the files the comparison opens.
    langfile::EncodingChoice Encodings;
    // When loading the comparison's files shows a progress window.
    toolkit::ProgressPolicy LoadProgressPolicy;

    void FormCreate();
    // Picks this file, as listed, in the first list; a name the list does not hold changes
    // nothing.
    void PickFirstLanguage(const QByteArray& fileName);
    void Button1Click();
    // At the start: a session in this folder that did not end left unsaved edits. Asks
    // whether to recover them; Yes picks that session's languages and gives true (OK then
    // opens the comparison with the edits applied), No deletes the journal. When the
    // session's files cannot all be opened now, says so instead and keeps the journal.
    bool OfferRecovery();
    void Button2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Enter and Esc, wherever the focus is: true when the key was one of them.
    bool enterOrEscape(const QKeyEvent* event);

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<comparison::RecoveryOffer> recovery_;
};

}  // namespace forms
