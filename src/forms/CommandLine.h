// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <string>
#include <vector>

#include "review/SpellingLanguage.h"

namespace forms {

// What the command line asks for:
// `langcompare [--choose-folder] [--encoding NAME | --encoding FILE=NAME]... [--reference NAME |
// --reference PATH] [--files GLOB] [--spell NAME=LANG]... [FOLDER | FILE.ini]`.
// Arguments are taken as bytes, so a path reaches the file system exactly as typed, whatever
// the locale's encoding.
struct StartOptions {
    QByteArray path;            // FOLDER or FILE.ini; empty: the current folder
    bool chooseFolder = false;  // ask for a folder when no path is given
    // The values of --encoding, each a code page for every file that is not UTF-8 (NAME) or
    // for one file (FILE=NAME); known to name code pages when there is no error.
    std::vector<std::string> encodings;
    // --reference and --files: the reference (a name in the folder or a path) and the
    // language files' pattern; empty: the folder rule, "*.ini" or the reference's extension.
    std::string reference;
    std::string files;
    // --spell NAME=LANG: the language of a file that neither its name nor its entries give.
    std::vector<review::GivenLanguage> spellLanguages;
    bool help = false;
    bool version = false;
    QString error;  // not empty: the arguments were refused, for this reason
};

// arguments[0] is the program's name. --help and --version win over any refused argument.
StartOptions ParseCommandLine(const QList<QByteArray>& arguments);

// The texts of --help and --version (they need an application object for the program's name).
QString HelpText();
QString VersionText();

// Where the program works: the folder to enter and the language to pick first.
struct StartFolder {
    QByteArray folder;         // empty: stay in the current folder
    QByteArray firstLanguage;  // a bare file name in that folder; empty: the chooser's own pick
    QString error;             // not empty: the path cannot be used, for this reason
};

// A folder is worked in; a language file's folder is worked in with that file picked first.
// Nothing is entered yet.
// A file is a language file by its name: "*.ini", or `pattern` when one is given, else the
// pattern its folder's reference (`reference`, or the folder rule) gives ("*.isl").
StartFolder LocateStartFolder(const QByteArray& path, const std::string& pattern = {},
                              const std::string& reference = {});

// Makes the folder the current one, as if the program had been started there, once it is
// known to be listable. Gives the reason when it is not; the current folder is then unchanged.
QString EnterFolder(const QByteArray& folder);

}  // namespace forms
