#include "Arguments.h"

#include <cstdlib>
#include <ostream>

#include "Output.h"
#include "langfile/EncodingChoice.h"

namespace langcheck {

namespace {

// "--name=value" or "--name value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value, std::string& error) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return true;
        }
        value = args[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments a;
    bool folderGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size() && a.error.empty(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (folderGiven) {
                a.error = "only one folder can be checked at a time (got \"" + a.options.folder +
                          "\" and \"" + arg + "\")";
            }
            a.options.folder = arg;
            folderGiven = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (TakeValue(args, i, "--format", value, a.error)) {
            if (!a.error.empty()) break;
            if (value == "text") {
                a.format = Format::Text;
            } else if (value == "json") {
                a.format = Format::Json;
            } else {
                a.error = "unknown format \"" + value + "\" (use text or json)";
            }
        } else if (TakeValue(args, i, "--disable", value, a.error)) {
            if (!a.error.empty()) break;
            // Several checks may be given at once, separated by commas.
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = value.find(',', start);
                const std::string name = value.substr(start, comma - start);
                if (const std::optional<Check> check = CheckFromName(name)) {
                    a.options.disabled.set(static_cast<std::size_t>(*check));
                } else {
                    a.error = "unknown check \"" + name + "\"";
                    break;
                }
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (TakeValue(args, i, "--encoding", value, a.error)) {
            if (!a.error.empty()) break;
            EncodingChoice check;
            if (const std::string error = check.Add(value); !error.empty()) {
                a.error = "--encoding: " + error;
            } else {
                a.encodings.push_back(value);
            }
        } else if (TakeValue(args, i, "--reference", value, a.error)) {
            if (!a.error.empty()) break;
            if (value.empty() || value.find('/') != std::string::npos) {
                a.error = "--reference takes the name of a file in the folder, not a path";
            } else {
                a.options.reference = value;
            }
        } else {
            a.error = "unknown option " + arg;
        }
    }
    return a;
}

std::string HelpText() {
    std::string text =
        "Usage: langcheck [OPTIONS] [FOLDER]\n"
        "\n"
        "Checks the language files of FOLDER (default: the current folder) against the\n"
        "reference English.ini: every \"*.ini\" file except the reference, in any letter case.\n"
        "Names of sections and keys match without regard to letter case, and of duplicates\n"
        "the last one counts, as in the comparison window. Files are reported in order of\n"
        "their names (letter case ignored).\n"
        "\n"
        "Options:\n"
        "  --reference NAME  the reference file in FOLDER (default: English.ini); with another\n"
        "                    reference, English.ini is checked like any language file\n"
        "  --format FORMAT   text (default) or json: the same report as one JSON document\n"
        "  --disable CHECK   do not make CHECK; may be repeated or take a list: a,b\n"
        "  --encoding NAME   read every file that is not UTF-8 in the code page NAME\n"
        "                    (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); as\n"
        "                    FILE=NAME only that file; may be repeated. Without it, and\n"
        "                    without LANGCOMPARE_ENCODING (the same, separated by \";\"), a\n"
        "                    legacy code page of the locale counts, else it is detected\n"
        "  -h, --help        show this help\n"
        "\n"
        "Checks:\n";
    for (Check check : kAllChecks) {
        std::string line(2, ' ');
        line += CheckName(check);
        line.resize(16, ' ');
        line += '(';
        line += SeverityName(SeverityOf(check));
        line += ") ";
        line += CheckDescription(check);
        line += '\n';
        text += line;
    }
    text +=
        "\n"
        "Each finding is one line, FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, where LINE is\n"
        "the line in FILE. A missing entry has no line in the language file: it is reported at\n"
        "the reference's line (FILE is the reference) and the message names the language file.\n"
        "Each language file ends with a summary: entries of the reference, how many are\n"
        "translated, missing, empty or untranslated, and the file's code page with where it\n"
        "came from (chosen, detected, or the default Windows-1252 when nothing was found). Keys "
        "inside a section that a later section\n"
        "of the same name hides are not reported one by one: the section's finding covers them.\n"
        "\n"
        "Exit status: 0 no errors (warnings and info allowed), 1 errors found, 2 the folder,\n"
        "the reference or a language file could not be read (the message goes to standard\n"
        "error), or the arguments were wrong.\n";
    return text;
}

int RunLangcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a = ParseArguments(args);
    if (!a.error.empty()) {
        err << "langcheck: " << a.error << "\nTry 'langcheck --help' for more information.\n";
        return 2;
    }
    if (a.help) {
        out << HelpText();
        return 0;
    }
    Options options = a.options;
    std::string encodingError;
    options.encodings = StartupEncodingChoice(a.encodings, std::getenv(kEncodingVariable),
                                              LocaleCharmap(), encodingError);
    if (!encodingError.empty()) {
        err << "langcheck: " << encodingError << '\n';
        return 2;
    }
    const Report report = CheckFolder(options);
    for (const std::string& e : report.readErrors) err << e << '\n';
    out << (a.format == Format::Json ? FormatJson(report) : FormatText(report));
    out.flush();
    return report.ExitCode();
}

}  // namespace langcheck
