// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/CloseQuery.h"

#include <QCoreApplication>

#include "langfile/VisibleText.h"

using namespace langfile;

namespace comparison {

namespace {

template <typename Error>
[[noreturn]] void ThrowForDialog(const Error& error) {
    throw Error(VisibleText(std::string_view(error.what())));
}

void Save(const TMemIniFile& document) {
    try {
        document.UpdateFile();
    } catch (...) {
        RethrowForDialog();
    }
}

}  // namespace

std::string ExtractFileName(const std::string& fileName) {
    const std::size_t cut = fileName.find_last_of("\\:");
    return cut == std::string::npos ? fileName : fileName.substr(cut + 1);
}

QString DisplayFileName(const std::string& fileName) {
    return QString::fromStdString(VisibleText(ExtractFileName(fileName)));
}

void RethrowForDialog() {
    try {
        throw;
    } catch (const EFOpenError& error) {
        ThrowForDialog(error);
    } catch (const EFCreateError& error) {
        ThrowForDialog(error);
    } catch (const EWriteError& error) {
        ThrowForDialog(error);
    }
}

QString SaveQuestionText(const std::string& fileName) {
    return QCoreApplication::translate("CloseQuery", "File %1 is changed! do you wish save them?")
        .arg(DisplayFileName(fileName));
}

QString ReadOnlyQuestionText(const std::string& fileName) {
    return QCoreApplication::translate("CloseQuery", "File %1 is read only! do you wish save them?")
        .arg(DisplayFileName(fileName));
}

QString ChangedQuestionText(const std::string& fileName) {
    return QCoreApplication::translate(
               "CloseQuery",
               "File %1 was changed by another program after it was opened. Overwrite it with "
               "your edits?")
        .arg(DisplayFileName(fileName));
}

namespace {
// Writes a document whose save the user confirmed; false, writing nothing, when another
// program changed the file meanwhile and the user keeps that version.
bool SaveConfirmed(const TMemIniFile& document, CloseQuestions& questions) {
    if (document.FileChangedOnDisk() &&
        questions.AskChanged(ChangedQuestionText(document.FileName())) !=
            CloseQuestions::ChangedAnswer::Overwrite)
        return false;
    Save(document);
    return true;
}
}  // namespace

namespace {
// The read-only question, then the changed one, then the write, for a file the user wants
// saved: false when a question was cancelled, which stops the close (or the save).
bool SaveWithQuestions(const TMemIniFile& document, CloseQuestions& questions) {
    using ReadOnlyAnswer = CloseQuestions::ReadOnlyAnswer;
    const std::string& fileName = document.FileName();
    if (!questions.IsReadOnly(fileName)) return SaveConfirmed(document, questions);
    // The test is made again before every showing, so the file may become writable
    // between the answer and the next test.
    while (questions.IsReadOnly(fileName)) {
        if (questions.AskReadOnly(ReadOnlyQuestionText(fileName)) == ReadOnlyAnswer::Cancel)
            return false;
    }
    return SaveConfirmed(document, questions);
}
}  // namespace

bool FormCloseQuery(const std::vector<TMemIniFile*>& iniList, const std::vector<bool>& modified,
                    CloseQuestions& questions) {
    using SaveAnswer = CloseQuestions::SaveAnswer;
    for (std::size_t i = 1; i < iniList.size(); ++i) {
        if (i >= modified.size() || !modified[i] || !iniList[i]) continue;
        const TMemIniFile& document = *iniList[i];
        if (questions.AskSave(SaveQuestionText(document.FileName())) != SaveAnswer::Ok) continue;
        if (!SaveWithQuestions(document, questions)) return false;
    }
    return true;
}

bool SaveModifiedNow(const std::vector<TMemIniFile*>& iniList, const std::vector<bool>& modified,
                     CloseQuestions& questions, const std::function<void(std::size_t)>& saved) {
    for (std::size_t i = 1; i < iniList.size(); ++i) {
        if (i >= modified.size() || !modified[i] || !iniList[i]) continue;
        if (!SaveWithQuestions(*iniList[i], questions)) return false;
        if (saved) saved(i);
    }
    return true;
}

}  // namespace comparison
