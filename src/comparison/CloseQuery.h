// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "langfile/FileStatus.h"
#include "langfile/TMemIniFile.h"

namespace comparison {

// The questions the close asks, and the read-only test; the window answers them with its
// message dialogs, tests with scripted answers.
class CloseQuestions {
public:
    enum class SaveAnswer { Ok, Cancel };
    enum class ReadOnlyAnswer { Cancel, Retry };
    enum class ChangedAnswer { Overwrite, Cancel };

    virtual ~CloseQuestions() = default;
    // "File %s is changed! do you wish save them?": OK or Cancel (also Esc, the close box).
    virtual SaveAnswer AskSave(const QString& message) = 0;
    // "File %s is read only! do you wish save them?": Cancel (also Enter, Esc) or Retry.
    virtual ReadOnlyAnswer AskReadOnly(const QString& message) = 0;
    // "File %s was changed by another program after it was opened. Overwrite it with your
    // edits?": OK overwrites; Cancel (also Enter, Esc, the close box) keeps the file.
    virtual ChangedAnswer AskChanged(const QString& message) = 0;
    // A name of no file is not read-only here, though FileIsReadOnly says so: saving creates
    // it, where the read-only question would come back after every Retry.
    virtual bool IsReadOnly(const std::string& fileName) {
        return langfile::FileExists(fileName) && langfile::FileIsReadOnly(fileName);
    }
};

// The part of a file name after its last "\" or ":", the whole name when it has neither.
std::string ExtractFileName(const std::string& fileName);
// The same, as text for messages and headers: control characters and bytes that are not
// UTF-8 shown as escapes (VisibleText), so that a name stays on one line and in its order.
QString DisplayFileName(const std::string& fileName);

// For a catch block: throws the language-file error being handled again, of the same type,
// with its message as a dialog shows it (VisibleText, so a file name in it stays on one
// line); any other exception goes on unchanged.
[[noreturn]] void RethrowForDialog();

QString SaveQuestionText(const std::string& fileName);
QString ReadOnlyQuestionText(const std::string& fileName);
QString ChangedQuestionText(const std::string& fileName);

// The close query: offers every modified language file (index 1 on; the reference file 0 is
// never offered) for saving and writes the confirmed ones at once; a file that another
// program changed since it was read (or last written) is overwritten only when the user says
// so. Gives whether the window may close: false when a read-only or changed question was
// cancelled. An error of UpdateFile leaves as its exception, with the files after it neither
// asked about nor written.
bool FormCloseQuery(const std::vector<langfile::TMemIniFile*>& iniList,
                    const std::vector<bool>& modified, CloseQuestions& questions);

// Ctrl+S: writes every modified language file at once, without the save question but with the
// read-only and changed questions of the close; `saved` hears of each file written, in order.
// Gives false when a question was cancelled (the files after it are not written); an error of
// UpdateFile leaves as its exception, the files after it not written.
bool SaveModifiedNow(const std::vector<langfile::TMemIniFile*>& iniList,
                     const std::vector<bool>& modified, CloseQuestions& questions,
                     const std::function<void(std::size_t)>& saved);

}  // namespace comparison
