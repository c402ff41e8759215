// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Arguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <optional>

#include "Output.h"
#include "langfile/EncodingChoice.h"
#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace langcheck {

using namespace review;

namespace {

// The command line is read as Latin-1, which maps every byte to one character and back, so
// a folder or file name that is not valid in the locale's encoding reaches the file system
// byte for byte. Options and check names are ASCII.
QString FromArgument(const std::string& arg) {
    return QString::fromLatin1(arg.data(), static_cast<qsizetype>(arg.size()));
}
// Exact only for text that came in through FromArgument: a character above U+00FF has no Latin-1
// byte. An é typed in UTF-8 is the bytes C3 A9, held here as two characters, and it leaves as the
// same two bytes.
std::string ToArgument(const QString& text) { return text.toLatin1().toStdString(); }

// The help's translator: main loads it for the user's languages; without one, or for a text it
// does not hold, the help stays English. Only the help is translated: the report's words are read
// by tools in CI logs.
QTranslator& HelpTranslator() {
    // Made at the first call, then shared by LoadHelpTranslation, which fills it, and Tr, which
    // reads it.
    static QTranslator translator;
    return translator;
}

// QTranslator gives an empty string for a text it does not hold, so the English text, read as
// UTF-8, takes its place.
QString Tr(const char* text) {
    QString translated = HelpTranslator().translate("langcheck", text);
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

// The options as members, so that ParseArguments can ask for each by name and HelpText lists the
// same ones. Their texts go through Tr while the object is built, so a translation loaded later
// does not reach them. A new option needs both a member here and an addOption call in the
// constructor; without the call the parser refuses it as unknown.
struct Parser {
    QCommandLineParser parser;
    // An ordinary option, as version is below: the parser only notes that it was given, and the
    // caller decides what to show.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            Tr(QT_TRANSLATE_NOOP("langcheck", "Show this help."))};
    // One arg call fills both places of %1, since QString::arg replaces every occurrence of the
    // lowest-numbered marker. A translation may therefore use it as often as it needs.
    QCommandLineOption reference{
        QStringLiteral("reference"),
        Tr(QT_TRANSLATE_NOOP(
               "langcheck",
               "The reference file in FOLDER, or its path from FOLDER (../Default.isl). "
               "Default: %1 in any letter case, else the first of en_US, en-US, en, "
               "en_GB, en-GB, English (United States) (any extension) or Default.isl, "
               "in FOLDER, else in its parent folder. With another reference, %1 is "
               "checked like any language file."))
            .arg(QLatin1StringView(kReferenceFileName)),
        QStringLiteral("NAME")};
    QCommandLineOption files{
        QStringLiteral("files"),
        Tr(QT_TRANSLATE_NOOP("langcheck",
                             "The language files: the names in FOLDER that match GLOB (* ? [...], "
                             "letter case ignored). Default: *.ini, or * and the reference's own "
                             "extension (*.isl for Default.isl).")),
        QStringLiteral("GLOB")};
    QCommandLineOption format{
        QStringLiteral("format"),
        Tr(QT_TRANSLATE_NOOP(
            "langcheck",
            "text (default); json: the same report as one JSON document; sarif: SARIF "
            "2.1.0 for code scanning; github: GitHub Actions annotations; gitlab: "
            "GitLab Code Quality; junit: JUnit XML, a test suite per file.")),
        QStringLiteral("FORMAT")};
    QCommandLineOption baseline{
        QStringLiteral("baseline"),
        Tr(QT_TRANSLATE_NOOP(
            "langcheck",
            "Do not report the findings recorded in FILE (by --write-baseline), nor "
            "fail on them; recorded findings that are gone are listed as fixed.")),
        QStringLiteral("FILE")};
    QCommandLineOption writeBaseline{
        QStringLiteral("write-baseline"),
        Tr(QT_TRANSLATE_NOOP(
            "langcheck",
            "Record every finding of this run in FILE, for --baseline; the run then "
            "reports them as recorded.")),
        QStringLiteral("FILE")};
    QCommandLineOption failOn{
        QStringLiteral("fail-on"),
        Tr(QT_TRANSLATE_NOOP("langcheck",
                             "Exit with 1 on: error (default), warning (and error) or never.")),
        QStringLiteral("LEVEL")};
    QCommandLineOption verbose{
        QStringLiteral("verbose"),
        Tr(QT_TRANSLATE_NOOP(
            "langcheck",
            "Also show the info findings and the notices about the run (such as why "
            "a check was not made)."))};
    // The default shown is taken from the constant itself, so the help follows when that changes.
    QCommandLineOption jobs{
        QStringLiteral("jobs"),
        Tr(QT_TRANSLATE_NOOP(
               "langcheck",
               "Load and check at most N language files at once (default: %1; 0: one per "
               "core). Fewer take less memory, more can be faster on many cores. With the "
               "outdated check in a git work tree, every file is read at once."))
            .arg(review::Options::kFilesInFlight),
        QStringLiteral("N")};
    QCommandLineOption version{QStringLiteral("version"),
                               Tr(QT_TRANSLATE_NOOP("langcheck", "Show the version and exit."))};
    QCommandLineOption disable{
        QStringLiteral("disable"),
        Tr(QT_TRANSLATE_NOOP("langcheck",
                             "Do not make CHECK; may be repeated or take a list: a,b.")),
        QStringLiteral("CHECK")};
    QCommandLineOption encoding{
        QStringLiteral("encoding"),
        Tr(QT_TRANSLATE_NOOP(
               "langcheck",
               "Read every file that is not UTF-8 in the code page NAME (windows-1251, "
               "koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May "
               "be repeated. Without it, %1 holds the same, separated by \";\"; "
               "without either, a legacy code page of the locale counts, else the code "
               "page is detected."))
            .arg(QLatin1StringView(kEncodingVariable)),
        QStringLiteral("NAME | FILE=NAME")};
    QCommandLineOption spell{
        QStringLiteral("spell"),
        Tr(QT_TRANSLATE_NOOP(
            "langcheck",
            "Spell the file NAME in the language LANG (da, da_DK) when neither its name nor "
            "an entry such as LanguageName or LanguageID says its language. May be repeated.")),
        QStringLiteral("NAME=LANG")};

    Parser() {
        parser.setApplicationDescription(
            Tr(QT_TRANSLATE_NOOP(
                   "langcheck",
                   "Checks the language files of FOLDER (default: the current folder) against the\n"
                   "reference %1: every \"*.ini\" file except the reference, in any letter case.\n"
                   "A folder without %1 has its reference found by another English name\n"
                   "(--reference says which), and its language files by the reference's "
                   "extension.\n"
                   "Names of sections and keys match without regard to letter case, and of\n"
                   "duplicates the last one counts, as in the comparison window. Files are\n"
                   "reported in order of their names (letter case ignored)."))
                .arg(QLatin1StringView(kReferenceFileName)));
        // The help lists the options in the order they are added here, not in the order of the
        // members.
        parser.addOption(help);
        parser.addOption(reference);
        parser.addOption(files);
        parser.addOption(format);
        parser.addOption(disable);
        parser.addOption(encoding);
        parser.addOption(spell);
        parser.addOption(baseline);
        parser.addOption(writeBaseline);
        parser.addOption(failOn);
        parser.addOption(verbose);
        parser.addOption(jobs);
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                     Tr(QT_TRANSLATE_NOOP("langcheck", "The folder to check.")),
                                     QStringLiteral("[FOLDER]"));
    }
};

// What --help adds below the options: the checks and how to read the report.
std::string HelpEpilogue() {
    // The list is built from kAllChecks, so a check added there shows up without a change here.
    // Headings and explanations go through Tr; the names, severities and descriptions of the
    // checks are put in as they are.
    std::string text = "\n" + Tr(QT_TRANSLATE_NOOP("langcheck", "Checks:")).toStdString() + "\n";
    for (Check check : kAllChecks) {
        // Parentheses, not braces: braces would make a string of the two characters 2 and space
        // instead of two spaces.
        std::string line(2, ' ');
        line += CheckName(check);
        // Pads to column 16 so that the severities line up: a name of 7 letters makes 9 characters
        // with the indent and gets 7 spaces. resize also cuts, so a name may have at most 14
        // letters, or 13 to keep a space before the bracket.
        line.resize(16, ' ');
        line += '(';
        line += SeverityName(SeverityOf(check));
        line += ") ";
        line += CheckDescription(check);
        line += '\n';
        text += line;
    }
    text += "\n";
    text +=
        Tr(QT_TRANSLATE_NOOP(
               "langcheck",
               "Each finding is one line, FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, where LINE "
               "is\n"
               "the line in FILE. A missing entry has no line in the language file: it is reported "
               "at\n"
               "the reference's line (FILE is the reference) and the message names the language "
               "file.\n"
               "Each language file ends with a summary: entries of the reference, how many are\n"
               "translated, missing, empty or untranslated, and the file's code page with where "
               "it\n"
               "came from (chosen, detected, or the default Windows-1252 when nothing was found).\n"
               "Keys inside a section that a later section of the same name hides are not "
               "reported\n"
               "one by one: the section's finding covers them.\n"))
            .toStdString();
    text += "\n";
    text +=
        Tr(QT_TRANSLATE_NOOP(
               "langcheck",
               "Exit status: 0 no errors (warnings and info allowed; with --fail-on warning, no\n"
               "warnings either; with --fail-on never, whatever was found), 1 errors found, 2 the\n"
               "folder, the reference, a language file or the baseline could not be read (the "
               "message\n"
               "goes to standard error), or the arguments were wrong. Findings recorded in the\n"
               "baseline never fail the run.\n"))
            .toStdString();
    return text;
}

// More threads than this would only wait for each other.
constexpr uint kMostJobs = 1024;

// Sets the checks named in one --disable value ("a" or "a,b"); false for an unknown name.
bool DisableChecks(const QString& value, CheckSet& disabled, std::string& error) {
    // Empty parts are kept by split, so "a," also looks up an empty name. Names before an unknown
    // one are already set when this returns false; the caller then gives up with the error.
    for (const QString& name : value.split(u',')) {
        const std::optional<Check> check = CheckFromName(ToArgument(name));
        if (!check) {
            error = "unknown check \"" + ToArgument(name) + "\"";
            return false;
        }
        // The check's enumerator value is its position in the set.
        disabled.set(static_cast<std::size_t>(*check));
    }
    return true;
}

}  // namespace

// Turns the arguments, without the program's name, into settings. The first problem ends the work:
// error is set and the fields read so far keep their values, so a caller must look at error before
// using the rest. Where an option holds one value and is given more than once, the last one
// counts; disable, encoding and spell collect all of theirs.
Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments a;
    Parser p;
    // QCommandLineParser takes the first entry for the program's name and skips it. Without this
    // one the first real argument would be lost.
    QStringList line{QStringLiteral("langcheck")};
    for (const std::string& arg : args) line << FromArgument(arg);
    // parse only reports failure, whereas process would print the message and exit by itself. An
    // unknown option ends here, before help is looked at.
    if (!p.parser.parse(line)) {
        a.error = ToArgument(p.parser.errorText());
        return a;
    }
    // Read before the checks below, so help can be set together with an error from a later
    // argument.
    a.help = p.parser.isSet(p.help);
    const QStringList folders = p.parser.positionalArguments();
    if (folders.size() > 1) {
        a.error = "only one folder can be checked at a time (got \"" + ToArgument(folders[0]) +
                  "\" and \"" + ToArgument(folders[1]) + "\")";
        return a;
    }
    // Without FOLDER the options keep their own default.
    if (!folders.isEmpty()) a.options.folder = ToArgument(folders[0]);
    a.version = p.parser.isSet(p.version);
    a.verbose = p.parser.isSet(p.verbose);
    // Each value is checked, though only the last is kept: "--format json --format sarif" gives
    // sarif, but an unknown name is refused even when a known one follows it.
    for (const QString& value : p.parser.values(p.format)) {
        const std::optional<Format> format = FormatFromName(ToArgument(value));
        if (!format) {
            a.error = "unknown format \"" + ToArgument(value) +
                      "\" (use text, json, sarif, github, gitlab or junit)";
            return a;
        }
        a.format = *format;
    }
    // Levels match exactly, in lower case. As with the format, a wrong level is refused even if a
    // later one is right.
    for (const QString& value : p.parser.values(p.failOn)) {
        if (value == u"error") {
            a.failOn = FailOn::Error;
        } else if (value == u"warning") {
            a.failOn = FailOn::Warning;
        } else if (value == u"never") {
            a.failOn = FailOn::Never;
        } else {
            a.error = "unknown level \"" + ToArgument(value) +
                      "\" for --fail-on (use error, warning or never)";
            return a;
        }
    }
    for (const QString& value : p.parser.values(p.jobs)) {
        bool number = false;
        // toUInt clears number for an empty text, a negative number or anything that is not a
        // decimal number, so the flag must be tested before the value: a failed conversion yields
        // 0, which would pass as one per core. 1024 is still accepted, 1025 is refused.
        const uint files = value.toUInt(&number);
        if (!number || files > kMostJobs) {
            a.error = "--jobs takes a number of files from 0 (one per core) to " +
                      std::to_string(kMostJobs);
            return a;
        }
        a.options.filesInFlight = files;
    }
    for (const QString& value : p.parser.values(p.baseline)) a.baseline = ToArgument(value);
    for (const QString& value : p.parser.values(p.writeBaseline)) {
        a.writeBaseline = ToArgument(value);
    }
    // Tested after the loop, so only the last value has to be a name. isSet keeps a run without
    // the option from being refused for its empty name.
    if (p.parser.isSet(p.baseline) && a.baseline.empty()) {
        a.error = "--baseline takes the name of a file";
        return a;
    }
    // The same rule as for --baseline: left out is fine, given with an empty name is an error.
    if (p.parser.isSet(p.writeBaseline) && a.writeBaseline.empty()) {
        a.error = "--write-baseline takes the name of a file";
        return a;
    }
    // The values add up: "--disable a,b --disable c" turns off all three. DisableChecks has
    // already written the message when it returns false.
    for (const QString& value : p.parser.values(p.disable)) {
        if (!DisableChecks(value, a.options.disabled, a.error)) return a;
    }
    // Here each value is tested inside the loop, so an empty one is refused even when a good one
    // follows. A path is allowed, unlike for --files.
    for (const QString& value : p.parser.values(p.reference)) {
        if (value.isEmpty()) {
            a.error = "--reference takes the name of a file in the folder, or its path";
            return a;
        }
        a.options.reference = ToArgument(value);
    }
    for (const QString& value : p.parser.values(p.files)) {
        // The pattern is for names within FOLDER only, so a slash anywhere in it is refused.
        if (value.isEmpty() || value.contains(u'/')) {
            a.error =
                "--files takes a pattern of file names, such as *.isl, without a folder "
                "(the folder is FOLDER)";
            return a;
        }
        a.options.files = ToArgument(value);
    }
    // Checked here, so that a wrong name is refused with the other arguments; the choice
    // itself is made at the start, with the environment and the locale.
    for (const QString& value : p.parser.values(p.encoding)) {
        // Each value is tried on a new EncodingChoice that is thrown away at once, so it is judged
        // by itself and not against the others. The texts are kept in the order given.
        std::string name = ToArgument(value);
        if (const std::string error = EncodingChoice().Add(name); !error.empty()) {
            a.error = "--encoding: " + error;
            return a;
        }
        a.encodings.push_back(std::move(name));
    }
    for (const QString& value : p.parser.values(p.spell)) {
        // A refused value gives no language, and the reason goes straight into a.error, which is
        // then returned as it is.
        std::optional<review::GivenLanguage> given =
            review::ParseGivenLanguage(ToArgument(value), a.error);
        if (!given) return a;
        a.spellLanguages.push_back(std::move(*given));
    }
    return a;
}

// Must run before HelpText, whose Parser translates its texts while it is built. For da_DK it
// tries langcheck_da_DK.qm in the program's resources, then langcheck_da.qm. The result is ignored
// on purpose: with nothing loaded, Tr falls back to English.
void LoadHelpTranslation() {
    // QLocale's languages are the user's: LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG.
    // langcheck_en.qm, empty, keeps English for an English user with a second language.
    (void)HelpTranslator().load(QLocale(), QStringLiteral("langcheck"), QStringLiteral("_"),
                                QStringLiteral(":/i18n"));
}

// Takes the text Qt makes from a new Parser, changes its usage line and headings in place, and
// adds the epilogue. Each change looks for Qt's English wording, so it has to come before that
// wording is translated.
std::string HelpText() {
    Parser p;
    QString text = p.parser.helpText();
    // The usage line names the program as it is typed, whatever path started it.
    const qsizetype usage = QStringLiteral("Usage: ").size();
    // Replaces everything from after "Usage: " to the next space. In "Usage: ./bin/langcheck
    // [options]" the name starts at 7 and the space is at 22, so 15 characters give way to
    // "langcheck". This comes before the heading is translated, because the offset 7 counts the
    // English one.
    text.replace(usage, text.indexOf(u' ', usage) - usage, QStringLiteral("langcheck"));
    // QCommandLineParser's own headings: langcheck runs without a QCoreApplication, so Qt's
    // translations never reach them; ours carry them.
    text.replace(0, usage, Tr(QT_TRANSLATE_NOOP("langcheck", "Usage: ")));
    // The line breaks on both sides limit the match to the heading alone on its line, not the same
    // word within a description. If it is not found, the text stays as it is.
    text.replace(QStringLiteral("\nOptions:\n"),
                 u'\n' + Tr(QT_TRANSLATE_NOOP("langcheck", "Options:")) + u'\n');
    text.replace(QStringLiteral("\nArguments:\n"),
                 u'\n' + Tr(QT_TRANSLATE_NOOP("langcheck", "Arguments:")) + u'\n');
    // The help leaves as UTF-8, unlike the arguments, which go back to their bytes through
    // Latin-1.
    return text.toStdString() + HelpEpilogue();
}

}  // namespace langcheck
