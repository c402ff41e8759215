// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The window in the user's language, its translations installed as the program installs
// them. CTest runs it twice: under LANGUAGE=C (tst_translations) every text is the English
// one exactly, under LANGUAGE=de (tst_translations_de) German, Qt's own texts included.

#include <QCoreApplication>

#include "FormsTest.h"
#include "comparison/CloseQuery.h"
#include "comparison/SessionJournal.h"
#include "forms/Translations.h"
#include "langfile/Errors.h"
#include "toolkit/DialogDriver.h"
#include "toolkit/ErrorBox.h"

using namespace toolkit;
using namespace forms;
using namespace FormsTest;

namespace {
const QByteArray English = "[Main]\r\nTitle=Title\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\n";

bool German_() { return qgetenv("LANGUAGE") == "de"; }

// The English text, or the German one under LANGUAGE=de.
QString expected(const char* english, const char* german) {
    return QString::fromUtf8(German_() ? german : english);
}
}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void initTestCase() {
        const QByteArray language = qgetenv("LANGUAGE");
        QVERIFY2(language == "C" || language == "de", language.constData());
        InstallTranslations(*QCoreApplication::instance());
    }
    void init() { folder = languageFolder(English, German); }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // The close's save question, as the window shows it: text, caption and buttons.
    void saveQuestion() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        clickCell(*form->StringGrid1, 2, rowOf(*form, "Main.Open"));
        typeText(form->StringGrid1, "Offen");
        auto seen = DialogDriver::clickOnNextMessage("buttonCancel");
        form->close();
        QVERIFY(seen->handled);
        QCOMPARE(seen->text,
                 expected("File German.ini is changed! do you wish save them?",
                          "Die Datei German.ini wurde geändert! Möchten Sie sie speichern?"));
        QCOMPARE(seen->caption, expected("Confirm", "Bestätigen"));
        QCOMPARE(seen->buttons, (QStringList{"OK", expected("Cancel", "Abbrechen")}));
    }

    // The other questions, the chooser, the find dialog's button and Qt's own texts.
    void otherTexts() {
        QCOMPARE(comparison::ReadOnlyQuestionText("German.ini"),
                 expected("File German.ini is read only! do you wish save them?",
                          "Die Datei German.ini ist schreibgeschützt! Möchten Sie sie speichern?"));
        QCOMPARE(comparison::ChangedQuestionText("German.ini"),
                 expected("File German.ini was changed by another program after it was opened. "
                          "Overwrite it with your edits?",
                          "Die Datei German.ini wurde nach dem Öffnen von einem anderen Programm "
                          "geändert. Mit Ihren Änderungen überschreiben?"));
        TForm2 chooser;
        QCOMPARE(chooser.windowTitle(), expected("Choose language", "Sprache wählen"));
        QCOMPARE(chooser.Button2->text(), expected("Cancel", "Abbrechen"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"),
                 expected("&Undo", "&Rückgängig"));
    }

    // The window's own texts from each layer: its menu, the F8 end, a refusal and the error
    // box, whose thrown English opening is put in the user's language, the name kept.
    void windowTexts() {
        auto form = openWindow("German.ini");
        QVERIFY(form);
        QCOMPARE(form->Copy1->text(), expected("Copy", "Kopieren"));
        QCOMPARE(comparison::Comparison::SearchDoneText(),
                 expected("Search done.", "Suche abgeschlossen."));
        QCOMPARE(comparison::Comparison::NoEntryText(),
                 expected("This row shows no entry: there is nothing to edit here.",
                          "Diese Zeile zeigt keinen Eintrag: Hier gibt es nichts zu bearbeiten."));
        auto seen = DialogDriver::clickOnNextMessage("buttonOK");
        ShowException(langfile::EFOpenError("Cannot open file French.ini"));
        QVERIFY(seen->handled);
        QCOMPARE(seen->text, expected("Cannot open file French.ini.",
                                      "Datei French.ini kann nicht geöffnet werden."));
        QCOMPARE(comparison::JournalNoticeText(langfile::JournalFailureText(
                     "/s/a cannot be written (b).journal", "No space left on device")),
                 expected("Unsaved edits cannot be kept for recovery after a crash: the journal "
                          "/s/a cannot be written (b).journal cannot be written (No space left "
                          "on device). Editing goes on; save with Ctrl+S to keep your work.",
                          "Ungespeicherte Änderungen können nicht für eine Wiederherstellung "
                          "nach einem Absturz aufbewahrt werden: Das Journal /s/a cannot be "
                          "written (b).journal kann nicht geschrieben werden (No space left on "
                          "device). Die Bearbeitung geht weiter; speichern Sie mit Strg+S, um "
                          "Ihre Arbeit zu sichern."));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
