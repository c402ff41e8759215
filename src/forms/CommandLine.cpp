// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace forms {

namespace {

// The parser works on text; Latin-1 maps each byte to one character and back, so a path
// comes out of it with the bytes it went in with.
QString FromBytes(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
QByteArray ToBytes(const QString& text) { return text.toLatin1(); }

// A path as the user reads it in a message.
QString Shown(const QByteArray& path) { return QFile::decodeName(path); }

// Bundles the Qt parser with its options, so that ParseCommandLine and HelpText work from one set
// of declarations. ParseCommandLine asks for results with these same option members. The texts are
// translated when a Parser is constructed, so a translator has to be installed before that to have
// an effect.
struct Parser {
    QCommandLineParser parser;
    // Our own help and version options rather than Qt's: its help adds a --help-all that would
    // list options of the windows' application, which this help is given without.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Displays this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("CommandLine", "Displays the version.")};
    QCommandLineOption chooseFolder{
        QStringLiteral("choose-folder"),
        QCoreApplication::translate(
            "CommandLine", "Without FOLDER or FILE, ask for the folder in a folder dialog first.")};
    // The last argument, the value name, makes this an option that takes a value; choose-folder
    // has none and is a plain switch. No default value is set here or in the options below, so an
    // option left out reads as an empty string.
    QCommandLineOption encoding{
        QStringLiteral("encoding"),
        QCoreApplication::translate(
            "CommandLine",
            "Read every language file that is not UTF-8 in the code page NAME (windows-1251, "
            "koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be given "
            "more than once. Without it the code page is detected. LANGCOMPARE_ENCODING holds "
            "the same, separated by \";\", for a start from the desktop."),
        QStringLiteral("NAME | FILE=NAME")};
    QCommandLineOption reference{
        QStringLiteral("reference"),
        QCoreApplication::translate(
            "CommandLine",
            "The reference file: a name in the folder, or a path (../Default.isl). Without it, "
            "English.ini, else en_US, en-US, en, en_GB, en-GB, English (United States) or "
            "Default.isl, in the folder or its parent."),
        QStringLiteral("NAME | PATH")};
    QCommandLineOption files{
        QStringLiteral("files"),
        QCoreApplication::translate(
            "CommandLine",
            "The language files to offer (default *.ini, or the reference's extension: *.isl)."),
        QStringLiteral("GLOB")};
    QCommandLineOption spell{
        QStringLiteral("spell"),
        QCoreApplication::translate(
            "CommandLine",
            "Spell the language file NAME in the language LANG (da, da_DK) when neither its "
            "name nor an entry such as LanguageName or LanguageID says its language. May be "
            "given more than once."),
        QStringLiteral("NAME=LANG")};

    Parser() {
        // A single-dash word is one option, never letters bundled: Qt's own options
        // (-reverse, -style, -stylesheet, ...) are read before the application takes them,
        // and "-reverse" must not read as -r -e -v ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine",
            "Compares language files (INI) side by side with the reference English.ini,\n"
            "marks missing and changed values, and saves the files you edit."));
        // Members are initialized before this body runs, so the options are complete when they are
        // added. Help lists them in the order of these calls.
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(chooseFolder);
        parser.addOption(encoding);
        parser.addOption(reference);
        parser.addOption(files);
        parser.addOption(spell);
        // This declaration feeds the help text alone: the parser does not limit how many
        // positional arguments come in, so ParseCommandLine counts them itself.
        parser.addPositionalArgument(
            QStringLiteral("FOLDER"),
            // One paragraph: the parser wraps it to the terminal's columns as it does the
            // options'.
            QCoreApplication::translate(
                "CommandLine",
                "The folder of language files to work in, or a language file (FILE.ini) in it, "
                "picked as the first language. Without it, the current folder."),
            QStringLiteral("[FOLDER | FILE.ini]"));
    }
};

// The bytes go to the file system as they came, with no decoding, so a name that is not valid in
// the locale's encoding still reaches its file. Shown is for messages and its result must not be
// used to open anything.
std::string Native(const QByteArray& path) { return path.toStdString(); }

// The system's message comes as bytes in the local encoding, unlike the parser's text, so it is
// not read as Latin-1.
QString Reason(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message().c_str());
}

}  // namespace

// Turns the raw arguments, program name first, into StartOptions. It prints nothing and does not
// exit: a problem comes back as text in options.error, while the other fields may already be
// partly filled, so a caller has to look at the error before using them.
StartOptions ParseCommandLine(const QList<QByteArray>& arguments) {
    Parser p;
    QStringList text;
    text.reserve(arguments.size());
    for (const QByteArray& argument : arguments) text << FromBytes(argument);
    // The parser takes the first entry as the program's name and refuses an empty list, so an
    // empty one gets a name and then reads as a start without arguments.
    if (text.isEmpty()) text << QStringLiteral("langcompare");

    StartOptions options;
    // parse() reports failure through its result, where process() would print and end the program.
    // Help and version are read even after a failure, so "--help --bogus" still sets options.help
    // beside the error.
    const bool parsed = p.parser.parse(text);
    options.help = p.parser.isSet(p.help);
    options.version = p.parser.isSet(p.version);
    options.chooseFolder = p.parser.isSet(p.chooseFolder);
    const QStringList positional = p.parser.positionalArguments();
    // Serves to validate the values; what the caller gets is the strings in options.encodings.
    // Once one value has failed, later ones are still stored but no longer checked, so the message
    // names the first bad one.
    EncodingChoice check;
    std::string encodingError;
    if (parsed) {
        for (const QString& value : p.parser.values(p.encoding)) {
            options.encodings.push_back(ToBytes(value).toStdString());
            if (encodingError.empty()) encodingError = check.Add(options.encodings.back());
        }
    }
    if (parsed) {
        // When an option is repeated, value() gives its last occurrence, unlike values(), which
        // gives them all in order.
        options.reference = ToBytes(p.parser.value(p.reference)).toStdString();
        options.files = ToBytes(p.parser.value(p.files)).toStdString();
    }
    std::string spellError;
    if (parsed) {
        for (const QString& value : p.parser.values(p.spell)) {
            const std::optional<review::GivenLanguage> given =
                review::ParseGivenLanguage(ToBytes(value).toStdString(), spellError);
            // Stops at the first value that does not parse; the languages before it stay in the
            // list, and spellError holds the reason for the chain below.
            if (!given) break;
            options.spellLanguages.push_back(*given);
        }
    }
    // One error is reported, the first that applies. Parser failure leads because the values above
    // were not read then. isSet separates "--files=" (given but empty, an error) from no --files
    // at all, since both read as an empty value.
    if (!parsed) {
        options.error = p.parser.errorText();
    } else if (p.parser.isSet(p.reference) && p.parser.value(p.reference).isEmpty()) {
        options.error =
            QCoreApplication::translate("CommandLine", "--reference: the name is empty");
    } else if (p.parser.isSet(p.files) && p.parser.value(p.files).isEmpty()) {
        options.error = QCoreApplication::translate("CommandLine", "--files: the pattern is empty");
    } else if (!spellError.empty()) {
        options.error = QString::fromStdString(spellError);
    } else if (!encodingError.empty()) {
        options.error = QStringLiteral("--encoding: ") + QString::fromStdString(encodingError);
    } else if (positional.size() > 1) {
        // Both paths go into one arg() call, which fills the places in a single pass: a "%2"
        // inside the first path stays as it is.
        options.error = QCoreApplication::translate(
                            "CommandLine",
                            "only one folder or language file can be opened (got \"%1\" and "
                            "\"%2\")")
                            .arg(Shown(ToBytes(positional[0])), Shown(ToBytes(positional[1])));
    } else if (positional.size() == 1) {
        // An explicit empty argument ("") counts as one positional and is an error; with no
        // argument at all the path is empty and no error is set.
        options.path = ToBytes(positional[0]);
        if (options.path.isEmpty())
            options.error = QCoreApplication::translate("CommandLine", "the folder name is empty");
    }
    return options;
}

QString HelpText() { return Parser().parser.helpText(); }

// LANGCOMPARE_VERSION has to be a string literal, as QStringLiteral works at compile time.
QString VersionText() {
    return QStringLiteral("langcompare ") + QStringLiteral(LANGCOMPARE_VERSION) + u'\n';
}

// Splits a start path into the folder to work in and, for a language file, the name to pick first.
// A failure sets start.error and leaves both empty. Nothing is entered here; that is EnterFolder's
// part.
StartFolder LocateStartFolder(const QByteArray& path, const std::string& pattern,
                              const std::string& reference) {
    StartFolder start;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(Native(path), error);
    // A missing path, or one that runs through a file ("a.ini/b"), also arrives as an error; these
    // two are let through so that the next test gives the plainer message.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        start.error = QCoreApplication::translate("CommandLine", "cannot open \"%1\": %2")
                          .arg(Shown(path), Reason(error));
        return start;
    }
    if (!std::filesystem::exists(status)) {
        start.error =
            QCoreApplication::translate("CommandLine", "there is no folder or file \"%1\"")
                .arg(Shown(path));
        return start;
    }
    if (std::filesystem::is_directory(status)) {
        start.folder = path;
        return start;
    }
    // "lang/da.ini" gives slash 4, name "da.ini" and folder "lang"; "da.ini" gives slash -1, so
    // mid(0) is the whole name and the folder is "."; "/da.ini" gives slash 0, where left(0) would
    // be empty instead of the root.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    const std::string_view bareName(name.constData(), static_cast<std::size_t>(name.size()));
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    bool isReference = IsReferenceName(bareName);
    bool known = isReference || IsLanguageFileName(bareName) ||
                 (!pattern.empty() && MatchesFilePattern(bareName, pattern));
    // Without --files, the folder's own rule: an installer's Languages/*.isl beside its
    // Default.isl are its language files as much as *.ini files are elsewhere.
    if (!known && pattern.empty()) {
        const LanguageFolderFiles files =
            FindLanguageFolderFiles(folder.toStdString(), reference, std::string());
        // A folder that cannot be examined leaves known false, so the file is refused below.
        // isReference is set again here because a reference found by the folder's rule must not
        // become the first language either.
        if (files.error.empty()) {
            isReference = files.reference == bareName;
            known = isReference || std::find(files.languages.begin(), files.languages.end(),
                                             bareName) != files.languages.end();
        }
    }
    if (!known) {
        start.error = QCoreApplication::translate(
                          "CommandLine",
                          "\"%1\" is not a language file (*.ini): give its folder, or a "
                          "language file in it")
                          .arg(Shown(path));
        return start;
    }
    start.folder = folder;
    // The reference is always the first column; its folder opens with the chooser's own pick.
    if (!isReference) start.firstLanguage = name;
    return start;
}

// Changes the current folder of the whole process and returns an empty string on success. It has
// to run before TForm2 is built, whose FormCreate lists ".". A relative folder works once:
// entering "lang" twice would look for "lang/lang".
QString EnterFolder(const QByteArray& folder) {
    std::error_code error;
    // Listing it first: a folder the chooser cannot list would offer nothing, unexplained.
    const std::filesystem::directory_iterator listing(Native(folder), error);
    // Listing and entering need different permissions on a folder, so passing the first does not
    // imply the second. If the listing fails, the current folder stays as it was.
    if (!error) std::filesystem::current_path(Native(folder), error);
    if (error)
        return QCoreApplication::translate("CommandLine", "cannot read the folder \"%1\": %2")
            .arg(Shown(folder), Reason(error));
    return {};
}

}  // namespace forms
