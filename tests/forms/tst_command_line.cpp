// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The command line: `langcompare [--choose-folder] [FOLDER | FILE.ini]`, parsed, the folder
// entered and the chooser made for it; then the built program itself, case by case.

#include <unistd.h>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>

#include "FormsTest.h"
#include "forms/CommandLine.h"
#include "forms/Startup.h"
#include "toolkit/DialogDriver.h"

using namespace langfile;
using namespace forms;

using namespace FormsTest;

namespace {

// Restores the current folder that a start entered.
class CurrentFolderGuard {
public:
    // Reads the current folder on construction, so a test makes its guard before the start that
    // changes folder. Tests that also hold a Place declare it first: the guard is then destroyed
    // first, and the process has left the temporary folder before that folder goes.
    CurrentFolderGuard() : previous_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// Returns the entries sorted, not in the order the list shows them, so expected lists in this file
// have to be written in sorted order too: French, German, Spanish.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    items.sort();
    return items;
}

// A folder of language files beside a file that is none, and one the user may not read.
struct Place {
    // Must stay the first member: members are initialized in the order of declaration, and the
    // initializers of langs and locked below call root.file().
    LanguageFolder root;
    QString langs = root.file(QStringLiteral("langs"));
    QString locked = root.file(QStringLiteral("locked"));

    // The order matters: a folder is made before files are written into it, and the rights to
    // locked are taken away last, once Italian.ini is inside.
    Place() {
        QDir(root.path()).mkdir(QStringLiteral("langs"));
        // The files share section S and key k but differ in the value: v English, w German, x
        // French, y Spanish. A value read back thus tells which file was opened.
        root.write(QStringLiteral("langs/English.ini"), "[S]\r\nk=v\r\n");
        root.write(QStringLiteral("langs/German.ini"), "[S]\r\nk=w\r\n");
        root.write(QStringLiteral("langs/French.ini"), "[S]\r\nk=x\r\n");
        root.write(QStringLiteral("langs/Spanish.ini"), "[S]\r\nk=y\r\n");
        // Exists but is refused as no language file, which sets it apart from a missing path.
        // Here.ini, below, makes the root itself a folder with exactly one language file to list.
        root.write(QStringLiteral("notes.txt"), "");
        root.write(QStringLiteral("Here.ini"), "");
        // An installer builder's layout: the reference beside Languages/, its files *.isl.
        QDir(root.path()).mkpath(QStringLiteral("setup/Languages"));
        root.write(QStringLiteral("setup/Default.isl"), "[S]\r\nk=v\r\n");
        root.write(QStringLiteral("setup/Languages/German.isl"), "[S]\r\nk=w\r\n");
        root.write(QStringLiteral("setup/Languages/Russian.isl"), "[S]\r\nk=x\r\n");
        QDir(root.path()).mkdir(QStringLiteral("locked"));
        root.write(QStringLiteral("locked/Italian.ini"), "");
        // With no permission bits left, even the owner cannot list the folder. Root is not held
        // back by them, which is why tests that use it ask IsRoot() first.
        QFile::setPermissions(locked, QFileDevice::Permissions());
    }
    // The test's own folder stays the current one until a start enters another.
    QString path(const QString& name) const {
        // Turns a name from the test tables into a path: "<langs>" and "<locked>" stand for the
        // two member paths, other names are looked up under the root. An empty name gives an empty
        // string, not the root, so that it can mean "no argument".
        if (name == QLatin1String("<langs>")) return langs;
        if (name == QLatin1String("<locked>")) return locked;
        return name.isEmpty() ? QString() : root.file(name);
    }
};

// What the chooser should list for langs: English.ini is in that folder too but is the reference,
// so it is left out. Kept in sorted order because Items() sorts.
const QStringList kLangsFiles{QStringLiteral("French.ini"), QStringLiteral("German.ini"),
                              QStringLiteral("Spanish.ini")};

// The effective user decides, since that is whose rights count when a folder is opened.
bool IsRoot() { return ::geteuid() == 0; }

// LANGCOMPARE_EXE has to be defined by the build as a string literal; QStringLiteral accepts
// nothing else.
QString Executable() { return QStringLiteral(LANGCOMPARE_EXE); }

}  // namespace

// A slot ending in _data fills a table, and the slot of the same name without it runs once for
// each row. Most tests call ParseCommandLine and StartFromCommandLine inside this process, so
// folder and environment changes must be undone. Only program and qtOptionsReachQt start the
// executable as a process of its own, whose changes stay there.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each row, also when a failed check has returned early. A dialog
    // left open by one row would otherwise remain modal over the next.
    void cleanup() {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }

    // The values of a row go into the columns by position, so the last four booleans read
    // chooseFolder, help, version, refused after the path. QByteArray() and QByteArray("") compare
    // equal; a row that must be told from "nothing given" does so by refused.
    void parses_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("chooseFolder");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("refused");
        using L = QList<QByteArray>;
        QTest::newRow("nothing") << L{"langcompare"} << QByteArray() << false << false << false
                                 << false;
        // The first argument is taken as the program's name. An empty list has not even that, and
        // must give the same result as the name alone.
        QTest::newRow("no program name") << L{} << QByteArray() << false << false << false << false;
        QTest::newRow("folder") << L{"langcompare", "some/dir"} << QByteArray("some/dir") << false
                                << false << false << false;
        QTest::newRow("file") << L{"langcompare", "German.ini"} << QByteArray("German.ini") << false
                              << false << false << false;
        // These bytes are not valid UTF-8. The path must come out byte for byte, as file names on
        // this platform are plain bytes; decoding it on the way would lose the name.
        QTest::newRow("bytes of no encoding")
            << L{"langcompare", "Fran\xe7\xff.ini"} << QByteArray("Fran\xe7\xff.ini") << false
            << false << false << false;
        QTest::newRow("choose folder") << L{"langcompare", "--choose-folder"} << QByteArray()
                                       << true << false << false << false;
        // The option and a path do not exclude each other: both are reported, and
        // desktopStartWithAFolder shows that the path then wins over the dialog.
        QTest::newRow("choose folder, given one")
            << L{"langcompare", "--choose-folder", "/x y"} << QByteArray("/x y") << true << false
            << false << false;
        // After "--" a word is a path even if it begins with a dash; without it "-dir" would be
        // read as an option.
        QTest::newRow("a name like an option after --")
            << L{"langcompare", "--", "-dir"} << QByteArray("-dir") << false << false << false
            << false;
        QTest::newRow("--help") << L{"langcompare", "--help"} << QByteArray() << false << true
                                << false << false;
        QTest::newRow("Qt's --help-all is not ours")
            << L{"langcompare", "--help-all"} << QByteArray() << false << false << false << true;
        QTest::newRow("-h") << L{"langcompare", "-h"} << QByteArray() << false << true << false
                            << false;
        QTest::newRow("--version")
            << L{"langcompare", "--version"} << QByteArray() << false << false << true << false;
        // Help and the refusal are both set here, so an error does not hide the request for help.
        // Code that uses the options has to look at help before the error for help to win.
        QTest::newRow("help wins over a wrong option")
            << L{"langcompare", "--nonsense", "--help"} << QByteArray() << false << true << false
            << true;
        QTest::newRow("unknown option")
            << L{"langcompare", "--nonsense"} << QByteArray() << false << false << false << true;
        // Before Qt has taken its options, a word of them is one unknown option, never
        // letters of ours bundled (-r -e -v ...).
        QTest::newRow("Qt's -reverse is no -v")
            << L{"langcompare", "-reverse"} << QByteArray() << false << false << false << true;
        QTest::newRow("Qt's -stylesheet is no -h")
            << L{"langcompare", "-stylesheet", "s.qss"} << QByteArray() << false << false << false
            << true;
        // With two paths neither is kept: the path stays empty and the error is set.
        QTest::newRow("two paths")
            << L{"langcompare", "a", "b"} << QByteArray("") << false << false << false << true;
        // An empty argument is refused, unlike no argument at all, which starts in the current
        // folder. The path is empty in both cases, so only the error tells them apart.
        QTest::newRow("empty path")
            << L{"langcompare", ""} << QByteArray("") << false << false << false << true;
    }
    void parses() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, path);
        QFETCH(bool, chooseFolder);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(bool, refused);
        // Parsing alone: no folder is entered and no window made, so this test needs neither Place
        // nor guard, and paths such as "some/dir" need not exist.
        const StartOptions options = ParseCommandLine(arguments);
        QCOMPARE(options.path, path);
        QCOMPARE(options.chooseFolder, chooseFolder);
        QCOMPARE(options.help, help);
        QCOMPARE(options.version, version);
        // Only whether there is an error is compared here; the wording is checked where the
        // program's output is read.
        QCOMPARE(!options.error.isEmpty(), refused);
    }

    void helpAndVersionTexts() {
        const QString help = HelpText();
        QVERIFY2(help.contains(QLatin1String("Usage:")), qPrintable(help));
        QVERIFY(help.contains(QLatin1String("[FOLDER | FILE.ini]")));
        QVERIFY(help.contains(QLatin1String("--choose-folder")));
        QVERIFY(help.contains(QLatin1String("--version")));
        // Checks the name and the space after it but not the number, which the "version" row of
        // program_data does pin.
        QVERIFY(VersionText().startsWith(QLatin1String("langcompare ")));
    }

    // From the command line to the chooser: the folder it lists, the language it picks, the
    // folder the program then works in; or the refusal.
    void startsInTheFolderAsked_data() {
        QTest::addColumn<QString>("argument");  // a name in Place, or empty for none
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("workingFolder");  // "<langs>", or "." for unchanged
        QTest::addColumn<QString>("refusalNames");   // not empty: refused, naming this
        QTest::newRow("folder") << "<langs>" << kLangsFiles << ""
                                << "<langs>"
                                << "";
        // Resolved against the current folder, which is the root of Place when the start runs.
        QTest::newRow("folder by a relative path") << "langs" << kLangsFiles << ""
                                                   << "<langs>"
                                                   << "";
        // For a file the program enters the folder that holds it, lists its siblings as well, and
        // picks the file itself.
        QTest::newRow("language file") << "langs/Spanish.ini" << kLangsFiles << "Spanish.ini"
                                       << "<langs>"
                                       << "";
        QTest::newRow("language file here") << "Here.ini" << QStringList{"Here.ini"} << "Here.ini"
                                            << "."
                                            << "";
        // The folder holds *.isl files and no *.ini, so the listing has to follow the pattern of
        // that folder instead of a fixed one.
        QTest::newRow("language file of the folder's own pattern")
            << "setup/Languages/Russian.isl"
            << QStringList{QStringLiteral("German.isl"), QStringLiteral("Russian.isl")}
            << "Russian.isl"
            << "setup/Languages"
            << "";
        // The file given lies in setup, but its translations lie in setup/Languages. That is the
        // folder entered, and as the reference is not among the files listed there, no pick comes
        // from the argument.
        QTest::newRow("an installer's reference: its languages, the usual pick")
            << "setup/Default.isl"
            << QStringList{QStringLiteral("German.isl"), QStringLiteral("Russian.isl")} << ""
            << "setup/Languages"
            << "";
        // English.ini exists but is not offered as a language, so the start falls back to the
        // first entry, French.ini.
        QTest::newRow("the reference: its folder, the usual pick")
            << "langs/English.ini" << kLangsFiles << ""
            << "<langs>"
            << "";
        QTest::newRow("no argument") << "" << QStringList{"Here.ini"} << "Here.ini"
                                     << "."
                                     << "";
        // From here on the rows are refusals: nothing listed, nothing picked, and "." because a
        // refused start must leave the current folder as it was.
        QTest::newRow("missing folder") << "nowhere" << QStringList() << ""
                                        << "."
                                        << "nowhere";
        QTest::newRow("missing file in a folder") << "langs/Dutch.ini" << QStringList() << ""
                                                  << "."
                                                  << "langs/Dutch.ini";
        QTest::newRow("not a language file") << "notes.txt" << QStringList() << ""
                                             << "."
                                             << "notes.txt";
        QTest::newRow("unreadable folder") << "<locked>" << QStringList() << ""
                                           << "."
                                           << "locked";
    }
    void startsInTheFolderAsked() {
        QFETCH(QString, argument);
        QFETCH(QStringList, listed);
        QFETCH(QString, picked);
        QFETCH(QString, workingFolder);
        QFETCH(QString, refusalNames);
        Place place;
        if (argument == QLatin1String("<locked>") && IsRoot())
            QSKIP("root reads any folder (the program's own test covers it)");
        CurrentFolderGuard guard;
        // Only the names in angle brackets become absolute paths. The others are passed on as they
        // stand, for example "langs/Spanish.ini", so that relative arguments are really tested as
        // such.
        const QString given = argument.startsWith(u'<') ? place.path(argument) : argument;
        QList<QByteArray> arguments{"langcompare"};
        // An empty argument is left out altogether; passing "" would be refused by the parser
        // instead of meaning "none".
        if (!given.isEmpty()) arguments << QFile::encodeName(given);

        const Startup start = StartFromCommandLine(ParseCommandLine(arguments));
        const QString expectedFolder =
            workingFolder == QLatin1String(".") ? place.root.path() : place.path(workingFolder);
        // Compared before the refusal branch, so refused rows are held to it as well. Canonical
        // paths are used because the temporary folder may be reached through a symbolic link, and
        // the two sides could then spell one folder differently.
        QCOMPARE(QDir::current().canonicalPath(), QDir(expectedFolder).canonicalPath());
        if (!refusalNames.isEmpty()) {
            QVERIFY(!start.chooser);
            QCOMPARE(start.exitCode, 2);
            // The message must quote the argument exactly as given, so "langs/Dutch.ini" is not to
            // be turned into an absolute path.
            QVERIFY2(start.error.contains(QLatin1Char('"') + given + QLatin1Char('"')),
                     qPrintable(start.error));
            QVERIFY(start.error.contains(refusalNames));
            return;
        }
        QVERIFY(start.chooser);
        QVERIFY(start.error.isEmpty());
        QCOMPARE(Items(start.chooser->ComboBox1), listed);
        QCOMPARE(Items(start.chooser->ComboBox2), listed);
        if (picked.isEmpty())  // the chooser's own pick: the first listed
            QCOMPARE(start.chooser->ComboBox1->currentIndex(), 0);
        else
            QCOMPARE(start.chooser->ComboBox1->currentText(), picked);
        // The second list offers the same files but starts with none selected, whatever the first
        // one picked.
        QCOMPARE(start.chooser->ComboBox2->currentIndex(), -1);
    }

    // Leftover copies of interrupted saves: the real ones, all in one message box before the
    // chooser (not a box each); empty ones and copies of no file here are no copies.
    void interruptedSavesInOneMessage() {
        TempFolder dir;
        dir.write("English.ini", "[S]\r\nK=Value\r\n");
        dir.write("German.ini", "[S]\r\nK=Wert\r\n");
        dir.write("French.ini", "[S]\r\nK=Valeur\r\n");
        // The copy of a file is named with a dot before and ".saving" after its full name:
        // German.ini gives .German.ini.saving. Only these two copies have both text in them and
        // their file beside them.
        dir.write(".German.ini.saving", "[S]\r\nK=Wert\r\n");
        dir.write(".French.ini.saving", "[S]\r\nK=Valeur\r\n");
        // Makes .L0.ini.saving to .L29.ini.saving. Each is empty and has no .ini file beside it,
        // so none may be counted: the message must say 2 files, not 32.
        for (int i = 0; i < 30; ++i) dir.write(".L" + std::to_string(i) + ".ini.saving", "");
        CurrentFolderGuard guard;
        // Armed before the start, which does not return while a message box is open. Two answers
        // are prepared although one box is expected: a second box would be answered too and show
        // up in seen[1], instead of hanging the test.
        const auto seen = DialogDriver::answerInTurn({{"buttonOK"}, {"buttonOK"}});
        const Startup start = StartFromCommandLine(ParseCommandLine(
            {"langcompare", QFile::encodeName(QString::fromStdString(dir.path()))}));
        QVERIFY(start.chooser);
        QVERIFY(seen[0]->handled);
        // French comes before German although German's copy was written first: the names in the
        // message are in sorted order.
        QCOMPARE(seen[0]->text,
                 QString("Saves of 2 files were interrupted; the complete text of each is in its "
                         "copy: French.ini in .French.ini.saving, German.ini in "
                         ".German.ini.saving"));
        // Leaves time for a late second box; checking at once could pass before it has appeared.
        QTest::qWait(200);
        QVERIFY(!seen[1]->handled);
        // The second answer is still waiting and would otherwise press OK in a box of a later
        // test.
        DialogDriver::cancelPending();
    }

    // --encoding, once or more, reaches the comparison's choice; a name of no code page is
    // refused like any wrong argument. Without it, LANGCOMPARE_ENCODING is read.
    void encodingOptions() {
        Place place;
        CurrentFolderGuard guard;
        // Covers both forms, the value as the next word and after "=". In the second form only the
        // first "=" ends the option's name: "--encoding=German.ini=koi8-u" yields
        // "German.ini=koi8-u". The values keep their order.
        const StartOptions options = ParseCommandLine(
            {"langcompare", "--encoding", "cp1251", "--encoding=German.ini=koi8-u", "x"});
        QVERIFY(options.error.isEmpty());
        QCOMPARE(options.encodings, (std::vector<std::string>{"cp1251", "German.ini=koi8-u"}));
        const StartOptions wrong = ParseCommandLine({"langcompare", "--encoding", "klingon"});
        QVERIFY2(wrong.error.contains(QLatin1String("--encoding: unknown encoding \"klingon\"")),
                 qPrintable(wrong.error));
        // An option whose value is missing is an error that names the option.
        QVERIFY(ParseCommandLine({"langcompare", "--encoding"}).error.contains("--encoding"));

        // Holds two entries divided by ";": cp1250 for Polish.ini alone, cp1257 for files without
        // an entry of their own. It is set before the first start as well, to show that options on
        // the command line replace it.
        qputenv("LANGCOMPARE_ENCODING", "Polish.ini=cp1250;cp1257");
        const Startup fromOptions = StartFromCommandLine(ParseCommandLine(
            {"langcompare", "--encoding", "German.ini=koi8-u", QFile::encodeName(place.langs)}));
        const Startup fromEnvironment =
            StartFromCommandLine(ParseCommandLine({"langcompare", QFile::encodeName(place.langs)}));
        qputenv("LANGCOMPARE_ENCODING", "klingon");
        const Startup wrongEnvironment =
            StartFromCommandLine(ParseCommandLine({"langcompare", QFile::encodeName(place.langs)}));
        // Removed before the checks, because a failing check returns at once and would leave the
        // variable set for later tests and for the programs they start.
        qunsetenv("LANGCOMPARE_ENCODING");
        QVERIFY(fromOptions.chooser && fromEnvironment.chooser && wrongEnvironment.chooser);
        // The options alone when given.
        QCOMPARE(fromOptions.chooser->Encodings.For("german.ini"), TextCodec::Koi8U);
        // No encoding at all, though the environment named one for this file at the time: the two
        // sources are not merged.
        QCOMPARE(fromOptions.chooser->Encodings.For("Polish.ini"), std::nullopt);
        QCOMPARE(fromEnvironment.chooser->Encodings.For("Polish.ini"), TextCodec::Windows1250);
        // German.ini has no entry of its own and gets the general one, cp1257.
        QCOMPARE(fromEnvironment.chooser->Encodings.For("German.ini"), TextCodec::Windows1257);
        // A wrong environment still starts, and says why it is not used.
        QVERIFY2(wrongEnvironment.error.contains(QLatin1String("LANGCOMPARE_ENCODING")),
                 qPrintable(wrongEnvironment.error));
        QVERIFY(HelpText().contains(QLatin1String("--encoding <NAME | FILE=NAME>")));
    }

    // --spell NAME=LANG, repeatable, names a file's language for the window's spelling; a bad
    // form is refused like any wrong argument.
    void spellOptions() {
        // Each value is split at its "=" into a file and a language: "Dansk.ini=da_DK" gives
        // "Dansk.ini" and "da_DK".
        const StartOptions options = ParseCommandLine(
            {"langcompare", "--spell", "Dansk.ini=da_DK", "--spell=Eesti.ini=et", "x"});
        QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
        QCOMPARE(options.spellLanguages.size(), std::size_t{2});
        QCOMPARE(options.spellLanguages[0].file, std::string("Dansk.ini"));
        QCOMPARE(options.spellLanguages[0].language, std::string("da_DK"));
        QCOMPARE(options.spellLanguages[1].language, std::string("et"));
        // One case for each way to go wrong: no "=" at all, no file name before it, and a space
        // within the language.
        for (const char* bad : {"Dansk.ini", "=da", "Dansk.ini=d a"}) {
            const StartOptions wrong = ParseCommandLine({"langcompare", "--spell", bad});
            QVERIFY2(wrong.error.contains(QLatin1String("--spell")), qPrintable(wrong.error));
        }
        QVERIFY(HelpText().contains(QLatin1String("--spell <NAME=LANG>")));
    }

    // OK after a start with a file: the comparison opens that file, by its bare name, in the
    // folder the program now works in.
    void okComparesThePickedFile() {
        Place place;
        CurrentFolderGuard guard;
        const Startup start = StartFromCommandLine(
            ParseCommandLine({"langcompare", QFile::encodeName(place.langs + "/French.ini")}));
        QVERIFY(start.chooser);
        start.chooser->show();
        // The window has to be shown and active before OK is pressed in it.
        QVERIFY(QTest::qWaitForWindowActive(start.chooser.get()));
        QString reference, language, value;
        // The cells are copied out while the form is open, as the script closes it at its end. In
        // Cells(column, row), row 0 holds the file names: column 1 the reference, column 2 the
        // language.
        const RunResult run = pressOk(*start.chooser, [&](TForm1& form) {
            reference = form.StringGrid1->Cells(1, 0);
            language = form.StringGrid1->Cells(2, 0);
            value = form.StringGrid1->Cells(2, rowOf(form, QStringLiteral("S.k")));
            form.close();
        });
        // Without this, a script that never ran would show up only as three empty strings below.
        QVERIFY(run.scriptRan);
        QCOMPARE(reference, QStringLiteral("English.ini"));
        QCOMPARE(language, QStringLiteral("French.ini"));
        // "x" is in French.ini alone, so the file was really read and not merely named in the
        // heading.
        QCOMPARE(value, QStringLiteral("x"));
    }

    // Started from the desktop with nothing: a folder dialog first; Cancel ends quietly.
    void desktopStartAsksForAFolder_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void desktopStartAsksForAFolder() {
        QFETCH(bool, choose);
        Place place;
        CurrentFolderGuard guard;
        bool sawDialog = false;
        // Queued before the start because StartFromCommandLine blocks while the dialog is open;
        // the timer then fires inside the dialog's own event loop. A failed check in here leaves
        // only the lambda, so sawDialog carries the result out to the test.
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitFor([] {
                return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
            }));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            sawDialog = true;
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            if (choose) {
                dialog->setDirectory(place.langs);
                dialog->selectFile(place.langs);
                // accept() is protected in QFileDialog but public in QDialog, hence the cast. The
                // function is virtual, so QFileDialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();  // as its Choose button does
            } else {
                dialog->reject();
            }
        });
        const Startup start =
            StartFromCommandLine(ParseCommandLine({"langcompare", "--choose-folder"}));
        QVERIFY(sawDialog);
        QVERIFY(start.error.isEmpty());
        // Zero in both rows: a cancelled start has no chooser, yet no error and no failing status
        // either. A missing chooser alone therefore does not mean a refusal.
        QCOMPARE(start.exitCode, 0);
        QCOMPARE(bool(start.chooser), choose);
        if (choose) {
            QCOMPARE(QDir::current().canonicalPath(), QDir(place.langs).canonicalPath());
            QCOMPARE(Items(start.chooser->ComboBox1), kLangsFiles);
        }
    }

    // Given a folder, the desktop start asks nothing; a folder it cannot open is also shown
    // in the error box, as nobody reads standard error there.
    void desktopStartWithAFolder() {
        Place place;
        CurrentFolderGuard guard;
        // No timer is set for this start: if a folder dialog did open here, nothing would answer
        // it.
        const Startup opened = StartFromCommandLine(
            ParseCommandLine({"langcompare", "--choose-folder", QFile::encodeName(place.langs)}));
        QVERIFY(opened.chooser);
        QCOMPARE(Items(opened.chooser->ComboBox1), kLangsFiles);

        QString boxText;
        // Set up before the refused start, which waits until its box is closed. The text is
        // gathered from the labels in the box, whichever of them holds it, and has to be read
        // before close().
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            QWidget* box = QApplication::activeModalWidget();
            const auto labels = box->findChildren<QLabel*>();
            for (const QLabel* label : labels) boxText += label->text();
            box->close();
        });
        const QString missing = place.root.file(QStringLiteral("gone"));
        const Startup refused = StartFromCommandLine(
            ParseCommandLine({"langcompare", "--choose-folder", QFile::encodeName(missing)}));
        QVERIFY(!refused.chooser);
        QCOMPARE(refused.exitCode, 2);
        // The full path must be in the box, not just its last part "gone".
        QVERIFY2(boxText.contains(missing), qPrintable(boxText));
    }

    // The built program, as a user starts it: exit status and messages, and the folder it
    // works in while its chooser is open.
    void program_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("status");  // -1: keeps running with its chooser
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<QString>("stdoutHas");
        // For rows with -1 only the folder is compared, and standard error must stay empty; the
        // two output columns are not read for them.
        QTest::newRow("folder") << "<langs>" << -1 << "<langs>"
                                << ""
                                << "";
        QTest::newRow("language file") << "langs/German.ini" << -1 << "<langs>"
                                       << ""
                                       << "";
        QTest::newRow("no argument") << "" << -1 << "."
                                     << ""
                                     << "";
        QTest::newRow("missing folder") << "nowhere" << 2 << ""
                                        << "langcompare: there is no folder or file \"nowhere\""
                                        << "";
        QTest::newRow("unreadable folder") << "<locked>" << 2 << ""
                                           << "langcompare: cannot read the folder \""
                                           << "";
        QTest::newRow("not a language file") << "notes.txt" << 2 << ""
                                             << "\"notes.txt\" is not a language file"
                                             << "";
        QTest::newRow("unknown option") << "--nonsense" << 2 << ""
                                        << "Unknown option"
                                        << "";
        QTest::newRow("help") << "--help" << 0 << ""
                              << ""
                              << "Usage:";
        QTest::newRow("version") << "--version" << 0 << ""
                                 << ""
                                 << "langcompare 0.1";
    }
    void program() {
        QFETCH(QString, argument);
        QFETCH(int, status);
        QFETCH(QString, workingFolder);
        QFETCH(QString, stderrHas);
        QFETCH(QString, stdoutHas);
        Place place;
        // As in startsInTheFolderAsked, only bracketed names are expanded; the rest reach the
        // program relative to the working folder set below.
        const QString given = argument.startsWith(u'<') ? place.path(argument) : argument;

        QProcess process;
        process.setWorkingDirectory(place.root.path());
        // Qt warns on standard error without a runtime folder; give it one of its own.
        QTemporaryDir runtime;
        // A copy of the test's own environment: the changes below apply to the child process only.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QStringList arguments;
        if (!given.isEmpty()) arguments << given;
        QString program = Executable();
        if (argument == QLatin1String("<locked>") && IsRoot()) {
            // Root reads any folder: the program runs as an unprivileged user of its own
            // user namespace, for whom the folder's permissions hold.
            arguments.prepend(program);
            // Prepending builds the command from back to front; the result is "unshare --user
            // PROGRAM FOLDER".
            arguments.prepend(QStringLiteral("--user"));
            program = QStringLiteral("unshare");
        }
        if (argument.startsWith(QLatin1String("--"))) {
            // Help and version need no display: none is given.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            // With xcb asked for and no display to reach, creating the GUI application would fail.
            // Exit status 0 thus shows that help and version are answered before that.
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            // The unknown option is not promised to work without a display, so it gets the
            // offscreen platform.
            if (argument == QLatin1String("--nonsense"))
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        QVERIFY(process.waitForStarted(10000));

        if (status < 0) {
            const QString expected =
                QDir(workingFolder == QLatin1String(".") ? place.root.path()
                                                         : place.path(workingFolder))
                    .canonicalPath();
            // On Linux this link leads to the current folder of the running process. Its target is
            // resolved, so the expected path has to be canonical as well.
            const QString cwd = QStringLiteral("/proc/%1/cwd").arg(process.processId());
            // The chooser is up once the program waits in its event loop; the folder it
            // works in is visible from outside.
            const bool there = QTest::qWaitFor(
                [&] {
                    // Also stops when the process has ended, so that an early exit is reported by
                    // the checks below at once and not after 30 seconds.
                    return process.state() != QProcess::Running ||
                           QFileInfo(cwd).canonicalFilePath() == expected;
                },
                30000);
            QVERIFY(there);
            // Needed most where the folder is ".": the program starts there, so the wait above is
            // over at once and says nothing yet about a successful start.
            QTest::qWait(300);  // time to fail, would it
            QCOMPARE(process.state(), QProcess::Running);
            QCOMPARE(QFileInfo(cwd).canonicalFilePath(), expected);
            process.kill();
            process.waitForFinished(10000);
            // Read after the process has ended, so nothing written late is missed. A good start
            // prints nothing at all, warnings included.
            QCOMPARE(process.readAllStandardError(), QByteArray());
            return;
        }

        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        // Tells a failure of unshare itself from one of the program by the prefix of the message.
        // It has to come before the status checks, which would otherwise count a system without
        // user namespaces as a failure.
        if (program == QLatin1String("unshare") && err.startsWith(QLatin1String("unshare:")))
            QSKIP("no user namespace here to drop root's rights");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        // An empty column is a strict demand that nothing is written, not a missing expectation.
        if (stderrHas.isEmpty())
            QCOMPARE(err, QString());
        else
            QVERIFY2(err.contains(stderrHas), qPrintable(err));
        if (!given.isEmpty() && status == 2 && !argument.startsWith(QLatin1String("--")))
            QVERIFY2(err.contains(given), qPrintable(err));  // names the folder as given
        if (stdoutHas.isEmpty())
            QCOMPARE(out, QString());
        else
            QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    }

    // Qt's own options go to Qt, which takes them out before ours are read: the program
    // then goes on to the folder (here one that does not exist, so that it ends), and our
    // options still work beside them.
    void qtOptionsReachQt_data() {
        using L = QStringList;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outputHas");  // on standard output, else standard error
        const QString noFolder = "there is no folder or file \"nowhere\"";
        const QString version = "langcompare 0.1";
        // Each option is a list of its own because some take their value as the next word. If Qt
        // took "-stylesheet" but left "style.qss", that word and "nowhere" would be two paths and
        // the message would differ from noFolder.
        const QList<L> qtOptions = {
            {"-reverse"},
            {"-style", "fusion"},
            {"-style=fusion"},
            {"-stylesheet", "style.qss"},
            {"-stylesheet=style.qss"},
            {"-platform", "offscreen"},
            {"-platformpluginpath", "/nonexistent"},
            {"-session", "langcompare-1"},
            {"-qwindowgeometry", "640x480+10+10"},
            {"-qwindowtitle", "Sprachen"},
            {"-qwindowicon", "icon.png"},
            {"-widgetcount"},
        };
        for (const L& option : qtOptions) {
            // The option's text is passed as an argument to "%s" and not as the format itself; a
            // row is then named, for example, "-style fusion".
            QTest::addRow("%s", qPrintable(option.join(' ')))
                << (option + L{"nowhere"}) << 2 << noFolder;
        }
        // The same words after an option of Qt's must keep their meaning: "-v" is still our
        // version option once "-reverse" has been taken out.
        QTest::newRow("-reverse --version") << L{"-reverse", "--version"} << 0 << version;
        QTest::newRow("-reverse -v") << L{"-reverse", "-v"} << 0 << version;
        QTest::newRow("-stylesheet FILE -h")
            << L{"-stylesheet", "style.qss", "-h"} << 0 << "Usage:";
        QTest::newRow("-style NAME --encoding NAME")
            << L{"-style", "fusion", "--encoding", "koi8-r", "nowhere"} << 2 << noFolder;
        QTest::newRow("-reverse --encoding wrong")
            << L{"-reverse", "--encoding", "klingon", "nowhere"} << 2 << "--encoding:";
        QTest::newRow("-reverse --nonsense")
            << L{"-reverse", "--nonsense"} << 2 << "Unknown option";
        // Qt leaves words it does not know in place, so this one reaches our parser and is refused
        // there.
        QTest::newRow("a single-dash word Qt does not know")
            << L{"-nonsense", "nowhere"} << 2 << "Unknown option";
    }
    void qtOptionsReachQt() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, outputHas);
        QTemporaryDir place;
        QFile style(place.filePath("style.qss"));
        // The rows name style.qss relative to the working folder, so the file is made there, and
        // closed before the program starts so that its text is on disk.
        QVERIFY(style.open(QIODevice::WriteOnly));
        style.write("QWidget { }\n");
        style.close();
        QProcess process;
        process.setWorkingDirectory(place.path());
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(Executable(), arguments);
        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // QVERIFY2 instead of QCOMPARE, so that a failure shows what the program printed and not
        // just two numbers.
        QVERIFY2(process.exitCode() == status, qPrintable(out + err));
        QVERIFY2((status == 0 ? out : err).contains(outputHas), qPrintable(out + err));
        // A missing folder, a wrong encoding and an unknown option all end with 2, so the status
        // cannot tell them apart. This makes sure that the other refusals do not complain about an
        // option of Qt's as well.
        if (status == 2 && outputHas != "Unknown option")
            QVERIFY2(!err.contains("Unknown option"), qPrintable(err));
    }
};

// Makes a main() that creates the QApplication the windows here need. The .moc file is included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
