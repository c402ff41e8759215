// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/ChooseLanguage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "comparison/CandidateFiles.h"
#include "comparison/Recovery.h"
#include "forms/DesignFont.h"
#include "forms/Unit1.h"
#include "langfile/VisibleText.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"

using namespace langfile;
using namespace comparison;
using namespace toolkit;

namespace forms {

namespace {
// The file name as listed, byte for byte, kept beside the shown text: a name that is not
// valid in the locale's encoding must still open the file it names.
constexpr int FileNameRole = Qt::UserRole;

std::string ChosenFileName(const QComboBox* list) {
    if (list->currentIndex() < 0) return {};
    return list->currentData(FileNameRole).toByteArray().toStdString();
}
}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QCoreApplication::translate("ChooseLanguage", "Choose language"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DesignFont());
    move(364, 240);
    setFixedSize(261, 116);

    // Created in the order of the tab chain: the first language, OK, Cancel, the second.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(16, 16, 233, 21);
    // The window has no labels: the lists say aloud what they are for.
    ComboBox1->setAccessibleName(QCoreApplication::translate("ChooseLanguage", "First language"));
    Button1 = new QPushButton(QCoreApplication::translate("ChooseLanguage", "OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(48, 80, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QCoreApplication::translate("ChooseLanguage", "Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(136, 80, 75, 25);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(16, 48, 233, 21);
    ComboBox2->setAccessibleName(QCoreApplication::translate("ChooseLanguage", "Second language"));
    // The window shows no labels, but screen readers name a list after its label (Qt on Linux
    // reads the chosen file as the list's own name): labels that are there but never shown.
    for (QComboBox* list : {ComboBox1, ComboBox2}) {
        auto* label = new QLabel(list->accessibleName(), this);
        label->setBuddy(list);
        label->hide();
    }
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, ComboBox2);
    // The buttons would take Enter with any modifier held, the dialog keypad Enter with Ctrl.
    for (QWidget* control : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Button1),
                             static_cast<QWidget*>(Button2), static_cast<QWidget*>(ComboBox2)})
        control->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    FormCreate();
    ComboBox1->setFocus();
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    for (const std::string& name : CandidateLanguageFiles(".")) {
        // The whole name, with a line break or other control character shown as its escape (as
        // in the column headers), so that each name is one line of the list.
        const QString shown = QString::fromStdString(VisibleText(name));
        const QByteArray listed = QByteArray::fromStdString(name);
        ComboBox1->addItem(shown, listed);
        ComboBox2->addItem(shown, listed);
    }
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(-1);
}

void TForm2::PickFirstLanguage(const QByteArray& fileName) {
    const int index = ComboBox1->findData(fileName, FileNameRole);
    if (index >= 0) ComboBox1->setCurrentIndex(index);
}

void TForm2::Button1Click() {
    form1_ = std::make_unique<TForm1>();
    LoadRequest request;
    request.firstLanguage = ChosenFileName(ComboBox1);
    request.secondLanguage = ChosenFileName(ComboBox2);
    request.encodings = Encodings;
    form1_->LoadProgressPolicy = LoadProgressPolicy;
    hide();
    if (!RunHandler([this, &request] { form1_->LoadFiles(request); })) {
        // A file that cannot be opened: the user picks again.
        form1_.reset();
        show();
        return;
    }
    if (recovery_) {
        form1_->ApplyRecovery(*recovery_);
        recovery_.reset();
    }
    form1_->ShowModal();
    accept();
}

bool TForm2::OfferRecovery() {
    std::optional<RecoveryOffer> offer = FindRecovery(CurrentFolderPath());
    if (!offer) return false;
    // Asked only when the session's languages can be opened again: else its journal stays,
    // and the user is told what is missing.
    int first = -1;
    int second = -1;
    if (offer->CanRecover()) {
        first =
            ComboBox1->findData(QByteArray::fromStdString(offer->FirstLanguage()), FileNameRole);
        second =
            ComboBox2->findData(QByteArray::fromStdString(offer->SecondLanguage()), FileNameRole);
        if (first < 0) offer->missingFiles.push_back(offer->FirstLanguage());
        if (!offer->SecondLanguage().empty() && second < 0)
            offer->missingFiles.push_back(offer->SecondLanguage());
    }
    if (!offer->CanRecover()) {
        MessageDlg(KeptRecoveryText(*offer), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    if (MessageDlg(RecoveryQuestionText(*offer), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) !=
        mrYes) {
        DeclineRecovery(*offer);
        return false;
    }
    ComboBox1->setCurrentIndex(first);
    ComboBox2->setCurrentIndex(offer->SecondLanguage().empty() ? -1 : second);
    recovery_ = std::make_unique<RecoveryOffer>(std::move(*offer));
    return true;
}

void TForm2::Button2Click() { reject(); }

bool TForm2::enterOrEscape(const QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    // With Shift, Ctrl or Alt held neither key does anything.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return true;
    // Esc is Cancel; Enter the focused button, or OK from either list.
    if (key == Qt::Key_Escape || focusWidget() == Button2)
        Button2->click();
    else
        Button1->click();
    return true;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && enterOrEscape(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    if (!enterOrEscape(event)) QDialog::keyPressEvent(event);
}

}  // namespace forms
