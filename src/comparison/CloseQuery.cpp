#include "comparison/CloseQuery.h"

#include "langfile/VisibleText.h"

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
    return QStringLiteral("File %1 is changed! do you wish save them?")
        .arg(DisplayFileName(fileName));
}

QString ReadOnlyQuestionText(const std::string& fileName) {
    return QStringLiteral("File %1 is read only! do you wish save them?")
        .arg(DisplayFileName(fileName));
}

QString ChangedQuestionText(const std::string& fileName) {
    return QStringLiteral(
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

bool FormCloseQuery(const std::vector<std::unique_ptr<TMemIniFile>>& iniList,
                    const std::vector<bool>& modified, CloseQuestions& questions) {
    using SaveAnswer = CloseQuestions::SaveAnswer;
    using ReadOnlyAnswer = CloseQuestions::ReadOnlyAnswer;
    for (std::size_t i = 1; i < iniList.size(); ++i) {
        if (i >= modified.size() || !modified[i] || !iniList[i]) continue;
        const TMemIniFile& document = *iniList[i];
        const std::string& fileName = document.FileName();
        if (questions.AskSave(SaveQuestionText(fileName)) != SaveAnswer::Ok) continue;
        if (!questions.IsReadOnly(fileName)) {
            if (!SaveConfirmed(document, questions)) return false;
            continue;
        }
        // The test is made again before every showing, so the file may become writable
        // between the answer and the next test.
        bool cancelled = false;
        while (questions.IsReadOnly(fileName)) {
            if (questions.AskReadOnly(ReadOnlyQuestionText(fileName)) == ReadOnlyAnswer::Cancel) {
                cancelled = true;
                break;
            }
        }
        if (cancelled || !SaveConfirmed(document, questions)) return false;
    }
    return true;
}
