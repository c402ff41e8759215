// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The history of entries: which commit last changed each value, in repositories built here.

#include "review/History.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "common/TestRepository.h"
#include "review/Findings.h"
#include "review/GitRepository.h"
#include "review/PackedBlobs.h"

using namespace langfile;

using namespace review;

namespace {

// The files of a folder as langcheck loads them, names[0] the reference.
std::vector<ScannedFile> Load(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<ScannedFile> files(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        files[i].name = names[i];
        files[i].path = folder + "/" + names[i];
        LoadAndScan(files[i], i == 0, EncodingChoice());
    }
    return files;
}

class HistoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The temporary folder must not be found inside some repository around it.
        ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::path(dir.path()).parent_path().c_str(),
                 1);
    }

    // Reads the history of `names` in `folder` (under the work tree), names[0] the reference;
    // on two threads unless told, each with a repository of its own, as on any machine of
    // several cores.
    void Read(const std::vector<std::string>& names, const std::string& folder = "",
              unsigned threads = 2) {
        loaded = Load(folder.empty() ? dir.path() : dir / folder, names);
        history = FolderHistory::Read(folder.empty() ? dir.path() : dir / folder, loaded, 0,
                                      threads, why);
    }

    // The last change of the reachable entry Section.Key of file `file`.
    const ValueChange& Change(std::size_t file, std::string_view section, std::string_view key) {
        const ScannedFile& f = loaded[file];
        const std::optional<std::string_view> v = f.doc->FindValue(section, key);
        for (std::size_t e = 0; e < f.entries.size(); ++e) {
            if (v && f.entries[e].value.data() == v->data()) return history->LastChange(file, e);
        }
        ADD_FAILURE() << "no entry " << section << "." << key;
        static const ValueChange none;
        return none;
    }
    const FolderHistory::ReferenceThen* Then(std::size_t file, std::string_view section,
                                             std::string_view key) {
        const ScannedFile& f = loaded[file];
        const std::optional<std::string_view> v = f.doc->FindValue(section, key);
        for (std::size_t e = 0; e < f.entries.size(); ++e) {
            if (v && f.entries[e].value.data() == v->data()) {
                return history->ReferenceAtChange(file, e);
            }
        }
        return nullptr;
    }

    // Every entry's last change and reference text then, one line each.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> lines;
        for (std::size_t f = 0; f < loaded.size(); ++f) {
            for (std::size_t e = 0; e < loaded[f].entries.size(); ++e) {
                const ValueChange& c = history->LastChange(f, e);
                const FolderHistory::ReferenceThen* then =
                    f == 0 ? nullptr : history->ReferenceAtChange(f, e);
                lines.push_back(std::to_string(f) + " " + std::to_string(e) + " " +
                                std::to_string(static_cast<int>(c.kind)) + " " + c.commit + " " +
                                c.shortId + " " +
                                (then ? then->value.value_or("(none)") : "(same)"));
            }
        }
        return lines;
    }

    TempFolder dir;
    std::vector<ScannedFile> loaded;
    std::unique_ptr<FolderHistory> history;
    NoHistory why;
};

// Expects a change made in `commit`.
void ExpectCommit(const ValueChange& change, const git_oid& commit) {
    EXPECT_EQ(change.kind, ValueChange::Kind::Commit);
    EXPECT_EQ(change.commit, TestRepository::Hex(commit));
}

TEST_F(HistoryTest, AValueChangesWhenItsTextDoesNotWhenItsLineDoes) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[Menu]\nOpen=Open\nSave=Save\nQuit=Quit\nHelp=Help\n");
    const git_oid first = repo.Commit("first", Day(0));
    // Saved by the program: CR LF, no spacing, comments gone; and sorted by a tool.
    repo.Write("English.ini",
               "; menu\r\n[Menu]\r\nHelp = Help\r\nOpen=Open\r\nQuit=Quit\r\n"
               "Save=Save\r\n");
    repo.Commit("rewritten", Day(1));
    // Keys in another letter case are the same keys.
    repo.Write("English.ini", "[menu]\nHELP=Help\nOpen=Open\nQuit=Quit\nSave=Save As\n");
    const git_oid third = repo.Commit("save as", Day(2));
    // A later duplicate is the one read: the value changes.
    repo.Write("English.ini", "[menu]\nHELP=Help\nOpen=Open\nQuit=Quit\nSave=Save As\nQuit=Exit\n");
    const git_oid fourth = repo.Commit("exit", Day(3));
    Read({"English.ini"});
    ASSERT_TRUE(history) << static_cast<int>(why.reason) << why.detail;
    ExpectCommit(Change(0, "Menu", "Open"), first);
    ExpectCommit(Change(0, "Menu", "Help"), first);
    ExpectCommit(Change(0, "Menu", "Save"), third);
    ExpectCommit(Change(0, "Menu", "Quit"), fourth);
    EXPECT_EQ(Change(0, "Menu", "Open").date, "2025-11-20");
    EXPECT_EQ(Change(0, "Menu", "Quit").date, "2025-11-23");
}

// Values are read only for the names on lines a diff of the two versions tells apart, and
// every rule of the document's look-up still decides: duplicates, sections of one name, lines
// moved, lines before the first header, line ends and letter case.
TEST_F(HistoryTest, ChangedLinesAreReadAsTheDocumentReadsThem) {
    std::string filler;
    for (int i = 0; i < 100; ++i) filler += "F" + std::to_string(i) + "=f\n";
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        std::vector<std::pair<std::string, bool>> entries;  // Section.Key, changed by `after`
    };
    const std::vector<Case> cases = {
        {"a duplicate gone",
         "[S]\nA=1\nB=2\nA=old\n",
         "[S]\nA=1\nB=2\n",
         {{"S.A", true}, {"S.B", false}}},
        {"a duplicate commented out",
         "[S]\nA=1\nB=2\n",
         "[S]\nA=1\n;A=9\nB=2\n",
         {{"S.A", false}, {"S.B", false}}},
        {"a later section of the name",
         "[S]\nA=1\nB=2\n[T]\nC=3\n",
         "[S]\nA=1\nB=2\n[T]\nC=3\n[S]\nB=2\n",
         {{"S.B", false}, {"T.C", false}}},
        {"moved to another section",
         "[S]\nA=1\n[T]\nB=2\n",
         "[S]\n[T]\nB=2\nA=1\n",
         {{"T.A", true}, {"T.B", false}}},
        {"moved far",
         "[S]\n" + filler + "K=v\n",
         "[S]\nK=v\n" + filler,
         {{"S.K", false}, {"S.F7", false}}},
        {"line ends and letter case",
         "[S]\rA=1\rB=2\r",
         "[s]\na=1\nB=3\n",
         {{"S.A", false}, {"S.B", true}}},
        {"before the first header",
         "A=0\n[S]\nA=1\n",
         "A=5\n[S]\nA=1\nB=2\n",
         {{"S.A", false}, {"S.B", true}}},
        {"an entry becomes a comment",
         "[S]\nA=1\n;B=2\nB=3\n",
         "[S]\nA=1\nB=2\n;B=3\n",
         {{"S.A", false}, {"S.B", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TestRepository repo(folder.path());
        repo.Write("English.ini", c.before);
        const git_oid first = repo.Commit("before", Day(0));
        repo.Write("English.ini", c.after);
        const git_oid second = repo.Commit("after", Day(1));
        loaded = Load(folder.path(), {"English.ini"});
        history = FolderHistory::Read(folder.path(), loaded, 0, 1, why);
        ASSERT_TRUE(history);
        for (const auto& [name, changed] : c.entries) {
            const std::size_t dot = name.find('.');
            ExpectCommit(Change(0, name.substr(0, dot), name.substr(dot + 1)),
                         changed ? second : first);
        }
    }
}

// Merges are followed into every parent: a change keeps the commit that made it, on its
// branch; a value that differs from both parents' was made by the merge.
TEST_F(HistoryTest, FollowsEveryParentOfAMerge) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[S]\nA=a\nB=b\nC=c\nD=d\n");
    const git_oid base = repo.Commit("base", Day(0));
    repo.Write("English.ini", "[S]\nA=a\nB=b main\nC=c main\nD=d\n");
    const git_oid main = repo.Commit("main", Day(1));
    repo.Write("English.ini", "[S]\nA=a side\nB=b\nC=c side\nD=d\n");
    const std::vector<git_oid> onBase{base};
    const git_oid side = repo.Commit("side", Day(2), &onBase);
    repo.Write("English.ini", "[S]\nA=a side\nB=b main\nC=c merged\nD=d\n");
    const std::vector<git_oid> both{main, side};
    const git_oid merge = repo.Commit("merge", Day(3), &both);
    Read({"English.ini"});
    ASSERT_TRUE(history);
    ExpectCommit(Change(0, "S", "A"), side);
    ExpectCommit(Change(0, "S", "B"), main);
    ExpectCommit(Change(0, "S", "C"), merge);
    ExpectCommit(Change(0, "S", "D"), base);
}

// A file renamed, and the folder moved, in a subfolder of the repository.
TEST_F(HistoryTest, FollowsRenamedFilesAndFolders) {
    TestRepository repo(dir.path());
    repo.Write("lang/English.ini", "[S]\nA=one\nB=two\nC=three\nD=four\nE=five\n");
    repo.Write("lang/Deutsch.ini", "[S]\nA=eins\nB=zwei\nC=drei\nD=vier\nE=fuenf\n");
    const git_oid first = repo.Commit("first", Day(0));
    repo.Move("lang/Deutsch.ini", "lang/German.ini");
    repo.Write("lang/German.ini", "[S]\nA=eins\nB=zwei\nC=drei\nD=vier\nE=fünf\n");
    const git_oid renamed = repo.Commit("renamed, one value changed", Day(1));
    repo.Move("lang", "i18n");
    repo.Commit("folder moved", Day(2));
    Read({"English.ini", "German.ini"}, "i18n");
    ASSERT_TRUE(history);
    ExpectCommit(Change(0, "S", "A"), first);
    ExpectCommit(Change(1, "S", "A"), first);
    ExpectCommit(Change(1, "S", "E"), renamed);
}

// The reference renamed on one branch while a translation changed on the other, then merged:
// the reference's text never changed, so no translation is stale, whichever branch renamed it.
TEST_F(HistoryTest, FollowsTheReferencesEarlierNameOnEveryBranch) {
    for (const bool renamedOnSide : {false, true}) {
        SCOPED_TRACE(renamedOnSide ? "renamed on the side branch" : "renamed on the main branch");
        TempFolder folder;
        TestRepository repo(folder.path());
        repo.Write("Eng.ini", "[S]\nA=one\nB=two\n");
        repo.Write("German.ini", "[S]\nA=eins\nB=zwei\n");
        const git_oid base = repo.Commit("base", Day(0));
        const std::vector<git_oid> fromBase{base};
        git_oid main;
        git_oid side;
        if (renamedOnSide) {
            repo.Write("German.ini", "[S]\nA=eins\nB=zwo\n");
            main = repo.Commit("translated", Day(1));
            repo.Write("German.ini", "[S]\nA=eins\nB=zwei\n");
            repo.Move("Eng.ini", "English.ini");
            side = repo.Commit("renamed", Day(2), &fromBase);
            repo.Write("German.ini", "[S]\nA=eins\nB=zwo\n");
        } else {
            repo.Move("Eng.ini", "English.ini");
            main = repo.Commit("renamed", Day(2));
            repo.Move("English.ini", "Eng.ini");
            repo.Write("German.ini", "[S]\nA=eins\nB=zwo\n");
            side = repo.Commit("translated", Day(1), &fromBase);
            repo.Move("Eng.ini", "English.ini");
        }
        const std::vector<git_oid> both{main, side};
        repo.Commit("merged", Day(3), &both);
        loaded = Load(folder.path(), {"English.ini", "German.ini"});
        history = FolderHistory::Read(folder.path(), loaded, 0, 2, why);
        ASSERT_TRUE(history);
        ExpectCommit(Change(1, "S", "B"), renamedOnSide ? main : side);
        EXPECT_EQ(Then(1, "S", "A"), nullptr);
        EXPECT_EQ(Then(1, "S", "B"), nullptr);
    }
}

// With git's `ident` attribute the work tree holds "$Id: <blob>$" where the commit holds
// "$Id$": the same value, as git would store it.
TEST_F(HistoryTest, IdentExpansionsAreNoChange) {
    TestRepository repo(dir.path());
    repo.Write(".gitattributes", "*.ini ident\n");
    repo.Write("English.ini", "[S]\nA=one\nV=$Id: 0123456789abcdef0123456789abcdef01234567 $\n");
    repo.Write("German.ini", "[S]\nA=eins\nV=$Id: 76543210fedcba9876543210fedcba9876543210 $\n");
    const git_oid first = repo.Commit("first", Day(0));
    repo.Write("German.ini", "[S]\nA=Eins\nV=$Id: 76543210fedcba9876543210fedcba9876543210 $\n");
    const git_oid second = repo.Commit("second", Day(1));
    Read({"English.ini", "German.ini"});
    ASSERT_TRUE(history);
    ExpectCommit(Change(0, "S", "V"), first);
    ExpectCommit(Change(1, "S", "V"), first);
    ExpectCommit(Change(1, "S", "A"), second);
    EXPECT_EQ(Then(1, "S", "V"), nullptr);
}

TEST_F(HistoryTest, WorkTreeAndIndexAreNewerThanEveryCommit) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[S]\nA=a\nB=b\nC=c\n");
    repo.Write("Deutsch.ini", "[S]\nA=x\n");
    const git_oid first = repo.Commit("first", Day(0));
    repo.Write("English.ini", "[S]\nA=a\nB=b staged\nC=c\n");
    repo.Stage();
    repo.Write("English.ini", "[S]\nA=a\nB=b staged\nC=c edited\nNew=n\n");
    repo.Move("Deutsch.ini", "German.ini");  // not staged: an untracked file now
    Read({"English.ini", "German.ini"});
    ASSERT_TRUE(history);
    ExpectCommit(Change(0, "S", "A"), first);
    EXPECT_EQ(Change(0, "S", "B").kind, ValueChange::Kind::Uncommitted);
    EXPECT_EQ(Change(0, "S", "C").kind, ValueChange::Kind::Uncommitted);
    EXPECT_EQ(Change(0, "S", "New").kind, ValueChange::Kind::Uncommitted);
    ExpectCommit(Change(1, "S", "A"), first);
}

TEST_F(HistoryTest, AShallowHistoryEndsAtItsCut) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[S]\nA=a\nB=b\n");
    const git_oid first = repo.Commit("first", Day(0));
    repo.Write("English.ini", "[S]\nA=a\nB=b2\n");
    const git_oid second = repo.Commit("second", Day(1));
    repo.Write("English.ini", "[S]\nA=a\nB=b3\nC=c\n");
    const git_oid third = repo.Commit("third", Day(2));
    repo.CutOffAt(second, {first});
    Read({"English.ini"});
    ASSERT_TRUE(history);
    EXPECT_EQ(Change(0, "S", "A").kind, ValueChange::Kind::AtOrBefore);
    EXPECT_EQ(Change(0, "S", "A").commit, TestRepository::Hex(second));
    ExpectCommit(Change(0, "S", "B"), third);
    ExpectCommit(Change(0, "S", "C"), third);
}

// Converting a file from Windows-1252 to UTF-8 changes its bytes, not its text.
TEST_F(HistoryTest, ARecodedFileKeepsItsValues) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[S]\nSize=Size\nName=Name\nClose=Close\n");
    repo.Write("German.ini",
               "[S]\nSize=Gr\xf6\xdf"
               "e\nName=Name\nClose=Schlie\xdf"
               "en\n");
    const git_oid first = repo.Commit("first", Day(0));
    // Converted, and one word written without its letter above ASCII: that one changed.
    repo.Write("German.ini",
               "[S]\nSize=Gr\xc3\xb6\xc3\x9f"
               "e\nName=Name\nClose=Schliessen\n");
    const git_oid second = repo.Commit("to UTF-8", Day(1));
    repo.Write("German.ini",
               "[S]\nSize=Gr\xc3\xb6\xc3\x9f"
               "e\nName=Bezeichnung\nClose=Schliessen\n");
    const git_oid third = repo.Commit("name", Day(2));
    Read({"English.ini", "German.ini"});
    ASSERT_TRUE(history);
    ExpectCommit(Change(1, "S", "Size"), first);
    ExpectCommit(Change(1, "S", "Close"), second);
    ExpectCommit(Change(1, "S", "Name"), third);
}

// For a translation: the reference's text when the translation was last changed, where it
// differs from the reference's text now.
TEST_F(HistoryTest, KeepsTheReferenceTextATranslationWasMadeFor) {
    TestRepository repo(dir.path());
    repo.Write("English.ini", "[S]\nA=Open...\nB=Save\nC=Close\n");
    repo.Write("German.ini",
               "[S]\nA=\xc3\x96"
               "ffnen...\nB=Speichern\nC=Schlie\xc3\x9f"
               "en\n");
    repo.Commit("first", Day(0));
    repo.Write("English.ini", "[S]\nA=Open File...\nB=Save File\nC=Close\n");
    repo.Write("German.ini",
               "[S]\nA=\xc3\x96"
               "ffnen...\nB=Datei speichern\nC=Schlie\xc3\x9f"
               "en\n");
    repo.Commit("second", Day(1));
    repo.Write("English.ini", "[S]\nA=Open File...\nB=Save File\nC=Close\nD=New\n");
    repo.Write("German.ini",
               "[S]\nA=\xc3\x96"
               "ffnen...\nB=Datei speichern\nC=Schlie\xc3\x9f"
               "en\n"
               "D=Neu\n");
    repo.Commit("third", Day(2));
    repo.Write("English.ini", "[S]\nA=Open File...\nB=Save File\nC=Close\nD=New File\n");
    Read({"English.ini", "German.ini"});
    ASSERT_TRUE(history);
    ASSERT_NE(Then(1, "S", "A"), nullptr);
    EXPECT_EQ(Then(1, "S", "A")->value, "Open...");
    EXPECT_EQ(Then(1, "S", "B"), nullptr);  // changed together
    EXPECT_EQ(Then(1, "S", "C"), nullptr);  // the reference never changed
    ASSERT_NE(Then(1, "S", "D"), nullptr);  // changed in the working tree since
    EXPECT_EQ(Then(1, "S", "D")->value, "New");
    EXPECT_FALSE(Change(1, "S", "A").shortId.empty());
    EXPECT_EQ(Change(0, "S", "D").kind, ValueChange::Kind::Uncommitted);
}

// The reference's text a translation was made for, on a history of branches, merges, values
// changed back and sections moved: each translated entry's is the reference's value in the
// commit of its last change, where that is not the value now.
TEST_F(HistoryTest, TheReferenceThenIsItsValueInTheCommitOfTheChange) {
    TestRepository repo(dir.path());
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&state](std::uint64_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::size_t>(state % n);
    };
    // Few values, so that a value often comes back; a section sometimes moves (no line diff).
    std::vector<std::string> english(12, "a");
    std::vector<std::string> german(12, "x");
    bool swapped = false;
    const auto text = [&swapped](const std::vector<std::string>& values) {
        // A switched-off copy of K0, which is never outdated.
        std::string first = "[One]\n#K0=" + values[0] + "\n";
        std::string second = "[Two]\n";
        for (std::size_t k = 0; k < values.size(); ++k) {
            (k % 2 == 0 ? first : second) += "K" + std::to_string(k) + "=" + values[k] + "\n";
        }
        return swapped ? second + first : first + second;
    };
    std::map<std::string, std::string> englishAt;  // by commit
    const auto commit = [&](int day, const std::vector<git_oid>* parents) {
        repo.Write("English.ini", text(english));
        repo.Write("German.ini", text(german));
        const git_oid id = repo.Commit("day " + std::to_string(day), Day(day), parents);
        englishAt[TestRepository::Hex(id)] = text(english);
        return id;
    };
    git_oid main = commit(0, nullptr);
    for (int day = 1; day <= 30; ++day) {
        const std::size_t k = next(english.size());
        if (next(3) != 0) {
            // Now and then as the reference has it: untranslated, never outdated.
            german[k] =
                next(4) == 0 ? english[k] : std::string(1, static_cast<char>('x' + next(3)));
        } else {
            english[k] = std::string(1, static_cast<char>('a' + next(2)));
        }
        if (day == 3) swapped = true;
        if (day % 6 == 0) {
            // A side branch of two commits from main, merged back with the main line's files.
            const std::vector<std::string> keptEnglish = english;
            const std::vector<std::string> keptGerman = german;
            const std::vector<git_oid> from{main};
            english[next(english.size())] += "s";
            german[next(german.size())] += "s";
            git_oid side = commit(day, &from);
            const std::vector<git_oid> onSide{side};
            english[next(english.size())] = "b";
            side = commit(day, &onSide);
            if (next(2) == 0) {
                english = keptEnglish;
                german = keptGerman;
            }
            // The side branch's commits moved HEAD: it is the merge's first parent.
            const std::vector<git_oid> both{side, main};
            main = commit(day, &both);
        } else {
            const std::vector<git_oid> from{main};
            main = commit(day, &from);
        }
    }
    for (const bool editedSince : {false, true}) {
        SCOPED_TRACE(editedSince ? "edited since" : "as committed");
        if (editedSince) {
            english[3] = "edited";
            repo.Write("English.ini", text(english));
        }
        Read({"English.ini", "German.ini"});
        ASSERT_TRUE(history);
        std::size_t stale = 0;
        for (std::size_t e = 0; e < loaded[1].entries.size(); ++e) {
            const ValueChange& change = history->LastChange(1, e);
            const FolderHistory::ReferenceThen* then = history->ReferenceAtChange(1, e);
            if (change.kind != ValueChange::Kind::Commit) {
                EXPECT_EQ(then, nullptr);
                continue;
            }
            const std::string_view section = loaded[1].sections[loaded[1].entries[e].section].name;
            const std::string_view key = loaded[1].entries[e].key;
            const std::unique_ptr<TMemIniFile> old =
                TMemIniFile::ReadingOf("English.ini", englishAt.at(change.commit));
            const std::optional<std::string_view> was = old->FindValue(section, key);
            const std::optional<std::string_view> now = loaded[0].doc->FindValue(section, key);
            SCOPED_TRACE(std::string(section) + "." + std::string(key));
            if (was == now) {
                EXPECT_EQ(then, nullptr);
            } else {
                ASSERT_NE(then, nullptr);
                EXPECT_EQ(then->value, was ? std::optional<std::string>(*was) : std::nullopt);
                ++stale;
            }
        }
        EXPECT_GT(stale, 0u);
        // The window's outdated findings, from those entries only and with no profiles of the
        // reference's values, are the whole check's.
        const FileHistory h{*history, 0, 1};
        std::vector<std::string> whole;
        std::vector<std::string> some;
        const auto line = [](const Problem& p) {
            return std::to_string(p.line) + " " + p.section + "." + p.key + " " + p.message.Shown();
        };
        ASSERT_TRUE(loaded[0].profiles.empty());
        for (const Problem& p : OutdatedFindings(loaded[0], loaded[1], h)) some.push_back(line(p));
        for (std::size_t f = 0; f < loaded.size(); ++f) ApplyCodec(loaded[f], f == 0);
        CheckSet disabled;
        for (const Problem& p : CompareLanguage(loaded[0], loaded[1], disabled, &h).problems) {
            if (p.check == Check::Outdated) whole.push_back(line(p));
        }
        EXPECT_FALSE(whole.empty());
        EXPECT_EQ(some, whole);
    }
}

// Each file is walked on a thread of its own; what is found must not depend on how many.
TEST_F(HistoryTest, TheSameHistoryOnAnyNumberOfThreads) {
    TestRepository repo(dir.path());
    const std::vector<std::string> names{"English.ini", "French.ini", "German.ini", "Polish.ini"};
    std::vector<std::string> values{"a", "b", "c", "d", "e", "f"};
    const auto write = [&](const std::string& name, const std::string& suffix) {
        std::string text = "[S]\n";
        for (std::size_t k = 0; k < values.size(); ++k) {
            text += "K" + std::to_string(k) + "=" + values[k] + suffix + "\n";
        }
        repo.Write(name, text);
    };
    for (const std::string& name : names) write(name, "");
    repo.Commit("first", Day(0));
    // Each day one value of one file changes, the reference's every third day.
    for (int day = 1; day <= 12; ++day) {
        values[static_cast<std::size_t>(day) % values.size()] += std::to_string(day);
        write(names[static_cast<std::size_t>(day) % names.size()], "");
        repo.Commit("day " + std::to_string(day), Day(day));
    }
    Read(names, "", 1);
    ASSERT_TRUE(history);
    const std::vector<std::string> alone = Snapshot();
    for (const unsigned threads : {2u, 3u, 8u}) {
        Read(names, "", threads);
        ASSERT_TRUE(history);
        EXPECT_EQ(Snapshot(), alone) << threads << " threads";
    }
}

// Packed as git packs a clone (each version a delta of another, by offset or by id), the
// history reads as it did from the loose objects, and every version of the file reads from
// the pack as libgit2 reads it.
TEST_F(HistoryTest, APackedHistoryReadsAsTheLooseOne) {
    TestRepository repo(dir.path());
    const std::vector<std::string> names{"English.ini", "German.ini"};
    std::vector<std::string> values(300);
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = "value " + std::to_string(k);
    const auto write = [&](const std::string& name, const std::string& suffix) {
        std::string text = "[S]\n";
        for (std::size_t k = 0; k < values.size(); ++k) {
            text += "K" + std::to_string(k) + "=" + values[k] + suffix + "\n";
        }
        repo.Write(name, text);
    };
    write(names[0], "");
    write(names[1], " de");
    std::vector<git_oid> commits{repo.Commit("first", Day(0))};
    for (int day = 1; day <= 12; ++day) {
        values[static_cast<std::size_t>(day * 37) % values.size()] += " " + std::to_string(day);
        write(names[static_cast<std::size_t>(day) % 2], day % 2 == 0 ? "" : " de");
        commits.push_back(repo.Commit("day " + std::to_string(day), Day(day)));
    }
    Read(names, "", 2);
    ASSERT_TRUE(history);
    const std::vector<std::string> loose = Snapshot();
    const std::string git = "git -C '" + dir.path() + "' ";
    for (const std::string& pack : {git + "-c repack.useDeltaBaseOffset=false repack -adfq",
                                    git + "gc --quiet --aggressive"}) {
        SCOPED_TRACE(pack);
        ASSERT_EQ(std::system(pack.c_str()), 0);
        const std::string hex = TestRepository::Hex(commits[0]);
        ASSERT_FALSE(std::filesystem::exists(dir / (".git/objects/" + hex.substr(0, 2))));
        Read(names, "", 2);
        ASSERT_TRUE(history);
        EXPECT_EQ(Snapshot(), loose);
        const std::unique_ptr<GitRepository> opened = GitRepository::Open(dir.path());
        PackedBlobs packs(opened->ObjectDirectories());
        for (const git_oid& commit : commits) {
            const TreePtr tree = opened->Tree(opened->Commit(commit).tree);
            const git_oid blob = *opened->BlobAt(tree.get(), names[0]);
            const SharedBytes read = packs.Read(blob);
            ASSERT_TRUE(read);
            const BlobPtr expected = opened->Blob(blob);
            EXPECT_EQ(
                read->View(),
                std::string_view(static_cast<const char*>(git_blob_rawcontent(expected.get())),
                                 static_cast<std::size_t>(git_blob_rawsize(expected.get()))));
        }
    }
}

TEST_F(HistoryTest, SaysWhyThereIsNoHistory) {
    dir.write("English.ini", "[S]\nA=a\n");
    Read({"English.ini"});
    EXPECT_FALSE(history);
    EXPECT_EQ(why.reason, NoHistory::Reason::NoWorkTree);

    TestRepository repo(dir.path());
    Read({"English.ini"});
    EXPECT_FALSE(history);
    EXPECT_EQ(why.reason, NoHistory::Reason::NoCommits);

    repo.Remove("English.ini");
    repo.Write("Other.txt", "x");
    repo.Commit("first", Day(0));
    repo.Write("English.ini", "[S]\nA=a\n");
    Read({"English.ini"});
    EXPECT_FALSE(history);
    EXPECT_EQ(why.reason, NoHistory::Reason::ReferenceNotCommitted);
    EXPECT_EQ(why.detail, "English.ini");
}

}  // namespace
