// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Saving on close: which files are offered, which are written, when the close stops.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

#include "Lines.h"
#include "common/Questions.h"
#include "common/TempFolder.h"
#include "comparison/Comparison.h"

using namespace langfile;
using namespace comparison;

namespace {

const std::string English = Lines({"[Main]", "Title=Title"});
const std::string German = Lines({"; German", "[Main]", "Title=Titel"});
const std::string French = Lines({"; French", "[Main]", "Title=Titre"});
// A save changes the edited line only.
const std::string GermanSaved = Lines({"; German", "[Main]", "Title=Neu"});
const std::string FrenchSaved = Lines({"; French", "[Main]", "Title=Nouveau"});

// Answers the questions from a script; each step may act first (as the user might, say by
// clearing the read-only bit before pressing Retry).
class ScriptedQuestions : public CloseQuestions {
public:
    struct Step {
        QString question;
        bool yes;  // OK on the save and changed questions, Retry on the read-only question
        std::function<void()> before;
    };
    std::deque<Step> script;
    std::optional<bool> readOnlyOverride;  // replaces the real test when set

    SaveAnswer AskSave(const QString& message) override {
        return Next(message) ? SaveAnswer::Ok : SaveAnswer::Cancel;
    }
    ReadOnlyAnswer AskReadOnly(const QString& message) override {
        return Next(message) ? ReadOnlyAnswer::Retry : ReadOnlyAnswer::Cancel;
    }
    ChangedAnswer AskChanged(const QString& message) override {
        return Next(message) ? ChangedAnswer::Overwrite : ChangedAnswer::Cancel;
    }
    bool IsReadOnly(const std::string& fileName) override {
        return readOnlyOverride ? *readOnlyOverride : CloseQuestions::IsReadOnly(fileName);
    }

private:
    bool Next(const QString& message) {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected question: " << message.toStdString();
            return false;
        }
        Step step = script.front();
        script.pop_front();
        EXPECT_EQ(message, step.question);
        if (step.before) step.before();
        return step.yes;
    }
};

class CloseQueryTest : public ::testing::Test {
protected:
    // Loads both languages and edits the files named.
    void Load(bool editGerman, bool editFrench) {
        folder.write("English.ini", English);
        folder.write("German.ini", German);
        folder.write("French.ini", French);
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
        if (editGerman) {
            ASSERT_EQ(comparison.StringGrid1SetEditText(2, 3, "Neu").status,
                      EditResult::Status::Written);
        }
        if (editFrench) {
            ASSERT_EQ(comparison.StringGrid1SetEditText(3, 3, "Nouveau").status,
                      EditResult::Status::Written);
        }
    }
    bool Close() {
        const bool canClose = comparison.FormCloseQuery(questions);
        EXPECT_TRUE(questions.script.empty()) << questions.script.size() << " questions unasked";
        return canClose;
    }

    WorkingFolder folder;
    Comparison comparison;
    ScriptedQuestions questions;
};

TEST_F(CloseQueryTest, NothingModifiedClosesWithoutAQuestion) {
    Load(false, false);
    EXPECT_TRUE(Close());
    EXPECT_EQ(folder.read("German.ini"), German);
}

TEST_F(CloseQueryTest, TheReferenceIsNeverOffered) {
    Load(false, false);
    // The reference's column takes no edit, and the close query skips file 0 even if it is
    // marked modified.
    EXPECT_EQ(comparison.StringGrid1SetEditText(1, 3, "New").status,
              EditResult::Status::NotEditable);
    EXPECT_FALSE(comparison.Modified(0));
    EXPECT_TRUE(Close());
    langfile::TMemIniFile english("English.ini");
    langfile::TMemIniFile german("German.ini");
    EXPECT_TRUE(FormCloseQuery({&english, &german}, {true, false}, questions));
    EXPECT_TRUE(questions.script.empty());
    EXPECT_EQ(folder.read("English.ini"), English);
}

TEST_F(CloseQueryTest, OnlyTheSecondFileModifiedAsksOnce) {
    Load(false, true);
    questions.script = {{SaveFrench, true, {}}};
    EXPECT_TRUE(Close());
    EXPECT_EQ(folder.read("German.ini"), German);
    EXPECT_EQ(folder.read("French.ini"), FrenchSaved);
}

TEST_F(CloseQueryTest, EachFileIsWrittenBeforeTheNextQuestion) {
    Load(true, true);
    questions.script = {
        {SaveGerman, true, {}},
        {SaveFrench, true, [this] { EXPECT_EQ(folder.read("German.ini"), GermanSaved); }},
    };
    EXPECT_TRUE(Close());
    EXPECT_EQ(folder.read("French.ini"), FrenchSaved);
    // Flags stay set: the next close asks again.
    EXPECT_EQ(comparison.Modified(), (std::vector<bool>{false, true, true}));
}

TEST_F(CloseQueryTest, CancelSkipsTheFileAndTheCloseGoesOn) {
    Load(true, true);
    questions.script = {{SaveGerman, false, {}}, {SaveFrench, true, {}}};
    EXPECT_TRUE(Close());
    EXPECT_EQ(folder.read("German.ini"), German);
    EXPECT_EQ(folder.read("French.ini"), FrenchSaved);
}

TEST_F(CloseQueryTest, ReadOnlyFileIsWrittenOnRetryOnceWritable) {
    Load(true, true);
    folder.chmod("German.ini", 0444);
    questions.script = {
        {SaveGerman, true, {}},
        {ReadOnlyGerman, true, {}},  // still read-only: asked again
        {ReadOnlyGerman, true, [this] { folder.chmod("German.ini", 0644); }},
        {SaveFrench, true, [this] { EXPECT_EQ(folder.read("German.ini"), GermanSaved); }},
    };
    EXPECT_TRUE(Close());
    EXPECT_EQ(folder.read("French.ini"), FrenchSaved);
}

TEST_F(CloseQueryTest, CancelOnTheReadOnlyQuestionStopsTheClose) {
    Load(true, true);
    folder.chmod("German.ini", 0444);
    questions.script = {{SaveGerman, true, {}}, {ReadOnlyGerman, false, {}}};
    EXPECT_FALSE(Close());
    EXPECT_EQ(folder.read("German.ini"), German);
    EXPECT_EQ(folder.read("French.ini"), French);

    // The next close starts again from the first file; one written earlier is offered again.
    folder.chmod("German.ini", 0644);
    folder.chmod("French.ini", 0444);
    questions.script = {
        {SaveGerman, true, {}}, {SaveFrench, true, {}}, {ReadOnlyFrench, false, {}}};
    EXPECT_FALSE(Close());
    EXPECT_EQ(folder.read("German.ini"), GermanSaved);
    EXPECT_EQ(folder.read("French.ini"), French);
    questions.script = {{SaveGerman, false, {}}, {SaveFrench, false, {}}};
    EXPECT_TRUE(Close());
}

// A file deleted after loading is no read-only file: it was changed by another program,
// and once the user says so, saving creates it again. Cancel keeps it deleted and stops the
// close.
TEST_F(CloseQueryTest, AFileDeletedAfterLoadingIsAskedAboutAndCreated) {
    Load(true, true);
    ASSERT_EQ(std::remove("German.ini"), 0);
    questions.script = {{SaveGerman, true, {}}, {ChangedGerman, false, {}}};
    EXPECT_FALSE(Close());
    EXPECT_FALSE(folder.exists("German.ini"));
    EXPECT_EQ(folder.read("French.ini"), French);

    questions.script = {
        {SaveGerman, true, {}},
        {ChangedGerman, true, {}},
        {SaveFrench, false, [this] { EXPECT_EQ(folder.read("German.ini"), GermanSaved); }},
    };
    EXPECT_TRUE(Close());
}

TEST_F(CloseQueryTest, AWriteErrorLeavesTheRestUnasked) {
    Load(true, true);
    // The test says writable, the file says otherwise: the write fails.
    questions.readOnlyOverride = false;
    folder.chmod("German.ini", 0444);
    questions.script = {{SaveGerman, true, {}}};
    try {
        comparison.FormCloseQuery(questions);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_STREQ(error.what(), "Cannot create file German.ini");
    }
    EXPECT_TRUE(questions.script.empty());
    EXPECT_EQ(folder.read("German.ini"), German);
    EXPECT_EQ(folder.read("French.ini"), French);
}

}  // namespace
