// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The folder loader and the reference rule: which file is the reference, which files are
// language files, and that the window's few files are decided as langcheck's whole folder.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "langfile/LanguageFolder.h"
#include "review/FolderLoad.h"

using namespace langfile;
using namespace review;

namespace {

// Checks three layers that build on each other: matching a name against a file pattern, picking
// the reference out of a list of names or a real folder, and loading the files. The loading tests
// share one path: FindLanguageFolderFiles lists a folder, FilesToLoad turns chosen indices of that
// listing into ScannedFile slots, and LoadFolderFiles fills those slots in place. Index 0 is the
// reference and the languages follow it, so slots and listing must keep the same order for the
// comparisons to mean anything.
struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(FilePattern, MatchesAsAShellInAnyLetterCase) {
    // A leading dot gets no special treatment, so ".ini" matches "*.ini", and a star may match
    // nothing, as the last one in "a*b*c*" does for "abc". Brackets are a set even when the file
    // name holds the same brackets: "x[1].ini" would match "x1.ini", not itself.
    for (const PatternCase& c : std::vector<PatternCase>{{"German.ini", "*.ini", true},
                                                         {"German.INI", "*.ini", true},
                                                         {"German.ini.bak", "*.ini", false},
                                                         {".ini", "*.ini", true},
                                                         {"Dutch.isl", "*.isl", true},
                                                         {"de.lang", "??.lang", true},
                                                         {"deu.lang", "??.lang", false},
                                                         {"b.ini", "[a-c].ini", true},
                                                         {"d.ini", "[!a-c].ini", true},
                                                         {"a.ini", "[!a-c].ini", false},
                                                         {"x[1].ini", "x[1].ini", false},
                                                         {"en_US.ini", "*_*.ini", true},
                                                         {"abc", "a*b*c*", true}}) {
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    }
}

struct ReferenceCase {
    std::vector<std::string> listing;  // sorted, as the loader lists
    const char* pattern;
    const char* reference;  // "" none
};

TEST(ReferenceRule, TakesEnglishThenTheCommonNamesInOrder) {
    // The rank of a name decides, not its place in the listing: en_US.ini wins although en.ini and
    // en_GB.ini come before it. Default counts with .isl but not with .ini, and a bare "en"
    // without an extension is no candidate.
    const std::vector<ReferenceCase> cases = {
        {{"de.ini", "en.ini", "English.ini", "en_US.ini"}, "", "English.ini"},
        {{"de.ini", "en.ini", "ENGLISH.INI"}, "", "ENGLISH.INI"},
        {{"de.ini", "en.ini", "en_GB.ini", "en_US.ini"}, "", "en_US.ini"},
        {{"de-DE.ini", "en-GB.ini", "en-US.ini"}, "", "en-US.ini"},
        {{"de.lang", "en.lang"}, "", "en.lang"},
        {{"en.json", "en.lang", "en.ini"}, "", "en.ini"},
        {{"en.json", "en.lang"}, "", "en.json"},
        {{"de.lang", "en.json", "en.lang"}, "*.lang", "en.lang"},
        {{"de.ini", "en_gb.ini"}, "", "en_gb.ini"},
        {{"English (United States).ini", "French.ini"}, "", "English (United States).ini"},
        {{"Default.isl", "German.isl"}, "", "Default.isl"},
        {{"Default.ini", "German.ini"}, "", ""},
        {{"en", "English"}, "", ""},
        {{"de.ini", "en.ini.bak"}, "", ""},
    };
    for (const ReferenceCase& c : cases) {
        const std::optional<std::size_t> found = FindEnglishReference(c.listing, c.pattern);
        // The result is an index into the listing; no result becomes an empty string, which cannot
        // be confused with a listed name.
        EXPECT_EQ(found ? c.listing[*found] : std::string(), c.reference) << c.listing[0];
    }
}

TEST(ReferenceRule, LanguageFilesTakeTheReferencesExtension) {
    TempFolder dir;
    dir.write("en.lang", "[S]\nK=V\n");
    dir.write("de.lang", "[S]\nK=W\n");
    // Has to stay out of the languages: the reference is en.lang, so the pattern becomes "*.lang".
    dir.write("notes.ini", "[S]\nK=V\n");
    const LanguageFolderFiles files = FindLanguageFolderFiles(dir.path(), "", "");
    EXPECT_EQ(files.error, "");
    EXPECT_EQ(files.reference, "en.lang");
    EXPECT_EQ(files.pattern, "*.lang");
    EXPECT_EQ(files.languages, std::vector<std::string>{"de.lang"});
}

TEST(ReferenceRule, NoReferenceNamesWhatWasLookedFor) {
    TempFolder dir;
    dir.write("German.ini", "[S]\nK=V\n");
    const LanguageFolderFiles files = FindLanguageFolderFiles(dir / ".", "", "");
    // rfind from position 0 can only match at the very start, so this is a test for a prefix. The
    // folder's path comes next and differs from run to run, hence the two separate checks.
    EXPECT_EQ(files.error.rfind("Cannot find the reference file English.ini in folder ", 0), 0u);
    EXPECT_NE(files.error.find("(looked for English.ini, en_US, en-US, en, en_GB, en-GB, "
                               "English (United States) or Default.isl, in any letter case, in "
                               "the folder and in its parent folder)"),
              std::string::npos)
        << files.error;
}

// The window loads the reference and one language; langcheck loads the whole folder. Both
// decide every file's page and its source from the same evidence.
void ExpectSameDecisions(const std::string& folder) {
    const LanguageFolderFiles listing = FindLanguageFolderFiles(folder, "", "");
    // A failed ASSERT leaves only this helper; the caller goes on with its next folder.
    ASSERT_EQ(listing.error, "") << folder;
    std::vector<ScannedFile> all = FilesToLoad(listing, AllFolderFiles(listing));
    LoadFolderFiles(listing, all, LoadOptions{});
    for (std::size_t i = 1; i < all.size(); ++i) {
        LoadOptions window;
        // No entries are built without the scan, as the last check below confirms, yet the
        // decisions must come out the same.
        window.scan = false;
        std::vector<ScannedFile> two = FilesToLoad(listing, {0, i});
        LoadFolderFiles(listing, two, window);
        for (std::size_t k = 0; k < 2; ++k) {
            const ScannedFile& seen = two[k];
            // Slot 0 is the reference in both loads, while slot 1 of the pair stands for slot i of
            // the whole folder: with i = 3, two[1] is compared with all[3].
            const ScannedFile& checked = all[k == 0 ? 0 : i];
            EXPECT_EQ(seen.error, checked.error) << seen.path;
            EXPECT_EQ(seen.codec, checked.codec) << seen.path;
            EXPECT_EQ(seen.codecSource, checked.codecSource) << seen.path;
            EXPECT_EQ(seen.bom, checked.bom) << seen.path;
            EXPECT_EQ(seen.decision.decision.encoding, checked.decision.decision.encoding);
            EXPECT_EQ(seen.dialect, checked.dialect) << seen.path;
            EXPECT_TRUE(seen.entries.empty());
        }
    }
}

TEST(FolderLoader, WindowAndLangcheckDecideTheSamePages) {
    for (const char* fixture :
         {"en_us", "isl/Languages", "named", "keptempty", "disabled", "encoding", "declared"}) {
        ExpectSameDecisions(std::string(LANGCHECK_FIXTURES) + "/" + fixture);
    }
    // A file that only the folder's other files decide: the window reads them for it.
    TempFolder dir;
    // Plain ASCII, so the reference gives no hint of a code page.
    dir.write("English.ini", "[S]\r\nA=Price\r\nB=Already paid\r\n");
    const std::string declared = "[L]\r\nLanguageCodePage=1250\r\n[S]\r\nA=Cena\r\nB=\x9A\r\n";
    dir.write("A.ini", declared);
    dir.write("B.ini", declared);
    dir.write("C.ini", "[S]\r\nA=\xE8\xED\r\n");  // "čí" or "ин": nothing in it decides
    ExpectSameDecisions(dir.path());
    const LanguageFolderFiles listing = FindLanguageFolderFiles(dir.path(), "", "");
    // Only the reference and C.ini get slots, so A.ini and B.ini can influence the result only if
    // the loader consults them by itself.
    std::vector<ScannedFile> c = FilesToLoad(listing, {0, FolderFileIndex(listing, "C.ini")});
    LoadFolderFiles(listing, c, LoadOptions{});
    EXPECT_EQ(c[1].codec, TextCodec::Windows1250);
    // Detected, since C.ini has no LanguageCodePage line of its own; the 1250 comes from its
    // neighbours.
    EXPECT_EQ(c[1].codecSource, CodecSource::Detected);
}

// A failure after the reference is read (memory running out while it is scanned) reaches the
// caller: the files waiting for the reference end with it instead of waiting for ever.
TEST(FolderLoader, AFailureWithTheReferenceReachesTheCaller) {
    TempFolder dir;
    dir.write("English.ini", "[S]\nA=Text\n");
    for (const char* name : {"A.ini", "B.ini", "C.ini"}) dir.write(name, "[S]\nA=Wort\n");
    const LanguageFolderFiles listing = FindLanguageFolderFiles(dir.path(), "", "");
    std::vector<ScannedFile> files = FilesToLoad(listing, AllFolderFiles(listing));
    LoadOptions options;
    // Enough threads for the reference and the three languages to be under way at once, so that
    // some can really be waiting when the reference fails.
    options.threads = 4;
    options.scanned = [](std::size_t k) {
        // Slot 0 is the reference; the exception is thrown from inside the load, not from the
        // test's own code.
        if (k == 0) throw std::bad_alloc();
    };
    // If the waiting files were not released, this call would hang instead of reporting a failed
    // expectation.
    EXPECT_THROW(LoadFolderFiles(listing, files, options, [](std::size_t) {}), std::bad_alloc);
}

// Each file is read once, and its entries carry the lines the findings name.
TEST(FolderLoader, ReadsEachFileOnceAndKeepsItsLines) {
    TempFolder dir;
    const std::string reference =
        "; notes\r\n[A]\r\nOne=1\r\n\r\n[B]\rTwo = 2\rOther\n=empty key\n";
    dir.write("English.ini", reference);
    dir.write("German.ini", "[A]\nOne=eins\n");
    const LanguageFolderFiles listing = FindLanguageFolderFiles(dir.path(), "", "");
    langfile::ReadProgress progress;
    LoadOptions options;
    options.progress = &progress;
    std::vector<ScannedFile> files = FilesToLoad(listing, AllFolderFiles(listing));
    LoadFolderFiles(listing, files, options);
    // German.ini has 13 bytes: 4 for "[A]" and 9 for "One=eins", line feeds included. Reading
    // either file a second time would push the sum higher.
    EXPECT_EQ(progress.Read(), reference.size() + 13);
    const ScannedFile& ref = files[0];
    ASSERT_EQ(ref.sections.size(), 2u);
    EXPECT_EQ(ref.sections[0].line, 2u);
    EXPECT_EQ(ref.sections[1].line, 5u);
    // Other has no equals sign and yields no entry, though its line still counts.
    ASSERT_EQ(ref.entries.size(), 3u);
    EXPECT_EQ(ref.entries[0].line, 3u);
    // The blanks around the equals sign belong to neither key nor value.
    EXPECT_EQ(ref.entries[1].key, "Two");
    EXPECT_EQ(ref.entries[1].value, "2");
    EXPECT_EQ(ref.entries[1].line, 6u);
    // A line that starts with the equals sign is kept as an entry with an empty key, not dropped.
    EXPECT_EQ(ref.entries[2].key, "");
    EXPECT_EQ(ref.entries[2].line, 8u);
    EXPECT_EQ(files[1].entries.size(), 1u);
}

}  // namespace
