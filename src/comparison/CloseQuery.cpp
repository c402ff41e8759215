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
            Save(document);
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
        if (cancelled) return false;
        Save(document);
    }
    return true;
}
