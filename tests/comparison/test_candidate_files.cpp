// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Which entries of a folder are language files and which is the reference: the rule the
// chooser and langcheck share.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Lines.h"
#include "common/TempFolder.h"
#include "comparison/CandidateFiles.h"
#include "langfile/LanguageFolder.h"

using namespace langfile;
using namespace comparison;

namespace {

// Checks file-name rules with tables of cases and with a real folder. Two parameterized suites
// feed each table row to one assertion, comparing the expected value stored in the row with the
// function's result. The PrintTo overloads turn a row into readable text through PrintName, so a
// failing row can be told from its neighbours. The plain tests at the end cover sort order and
// listing, the latter on files written to a temporary folder.
struct NameCase {
    const char* name;
    const char* reference;
    bool language;
};

// A name in a test's name: bytes beyond ASCII as \xNN.
void PrintName(std::string_view name, std::ostream* os) {
    *os << '"';
    for (const char c : name) {
        // Plain char may be signed, so 0xE7 could be negative and its shift would index outside
        // kHex. Unsigned, it gives 14 and 7, printed as \xE7.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            *os << c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
        }
    }
    *os << '"';
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase; otherwise the parameter is dumped as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    PrintName(c.name, os);
    *os << " beside ";
    PrintName(c.reference, os);
}

class LanguageFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LanguageFileNameTest, FollowsThePatternAndLeavesTheReferenceOut) {
    EXPECT_EQ(IsLanguageFileName(GetParam().name, GetParam().reference), GetParam().language);
}

// A leading space makes a different name, so it counts as a language file, while a trailing space
// spoils the .ini ending. The last two rows change the reference: English.ini then becomes an
// ordinary language file.
INSTANTIATE_TEST_SUITE_P(Names, LanguageFileNameTest,
                         testing::Values(NameCase{"German.ini", kReferenceFileName, true},
                                         NameCase{"GERMAN.INI", kReferenceFileName, true},
                                         NameCase{"x.iNi", kReferenceFileName, true},
                                         NameCase{".ini", kReferenceFileName, true},
                                         NameCase{"Fran\xe7"
                                                  "ais.ini",
                                                  kReferenceFileName, true},
                                         NameCase{"ini", kReferenceFileName, false},
                                         NameCase{"German.ini.bak", kReferenceFileName, false},
                                         NameCase{"German.in", kReferenceFileName, false},
                                         NameCase{"English.ini", kReferenceFileName, false},
                                         NameCase{"ENGLISH.INI", kReferenceFileName, false},
                                         NameCase{"eNgLiSh.Ini", kReferenceFileName, false},
                                         NameCase{"English.ini ", kReferenceFileName, false},
                                         NameCase{" English.ini", kReferenceFileName, true},
                                         NameCase{"English.ini", "Deutsch.ini", true},
                                         NameCase{"deutsch.INI", "Deutsch.ini", false}));

struct ReferenceCase {
    std::vector<std::string> listing;
    // Index into listing, or nullopt when no entry matches in any letter case.
    std::optional<std::size_t> found;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << "listing";
    if (c.listing.empty()) *os << " empty";
    for (const std::string& name : c.listing) {
        *os << ' ';
        PrintName(name, os);
    }
}

class ReferenceEntryTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceEntryTest, ExactNameFirstThenTheFirstInAnyLetterCase) {
    EXPECT_EQ(FindReferenceEntry(GetParam().listing), GetParam().found);
}

// In the fourth row the exact name wins at index 2 although two variants precede it; in the last
// there is no exact name, so the earlier variant, index 1, is taken.
INSTANTIATE_TEST_SUITE_P(
    Listings, ReferenceEntryTest,
    testing::Values(ReferenceCase{{}, std::nullopt},
                    ReferenceCase{{"German.ini", "English.ini.bak", "English"}, std::nullopt},
                    ReferenceCase{{"German.ini", "English.ini"}, 1},
                    ReferenceCase{{"english.ini", "ENGLISH.INI", "English.ini"}, 2},
                    ReferenceCase{{"b.ini", "ENGLISH.ini", "english.ini"}, 1}));

TEST(LanguageFolderNames, SortIgnoringCaseThenByBytes) {
    // Names equal but for case fall back to bytes: "A" (0x41) goes before "a" (0x61). "_" is 0x5F,
    // above "A" but below "a", so a_b.ini follows aab.ini only when letters are compared as
    // capitals.
    std::vector<std::string> names{"b.ini", "B.ini", "a_b.ini", "aab.ini", "A.ini", "a.ini"};
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    // "_" sorts after the letters, as when both sides are upper-cased.
    EXPECT_EQ(names,
              (std::vector<std::string>{"A.ini", "a.ini", "aab.ini", "a_b.ini", "B.ini", "b.ini"}));
}

TEST(LanguageFolderListing, KeepsNamesByteForByteAndSaysWhyAFolderCannotBeRead) {
    // Becomes the current directory until the test ends, which is why "" and "." below both mean
    // this folder.
    WorkingFolder folder;
    // The literal is split because a hex escape takes every hex digit after it, and the "a" of
    // "ais" would be read as part of the number.
    const std::string latin1 =
        "Fran\xe7"
        "ais.ini";  // not valid UTF-8
    folder.write(latin1, "");
    folder.write(kReferenceFileName, "");
    folder.write("notes.txt", "");
    const FolderListing listing = ListFolder("");
    EXPECT_EQ(listing.error, "");
    std::vector<std::string> names = listing.names;
    // Directory order is unspecified, so a copy is sorted by bytes before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{kReferenceFileName, latin1, "notes.txt"}));
    // The reference and notes.txt both drop out, leaving the one language file.
    EXPECT_EQ(CandidateLanguageFiles("."), std::vector<std::string>{latin1});

    const FolderListing missing = ListFolder("no-such-folder");
    EXPECT_TRUE(missing.names.empty());
    EXPECT_EQ(missing.error, "Cannot open folder no-such-folder: No such file or directory");
    // An unreadable folder yields an empty list here; the reason is available only from
    // ListFolder.
    EXPECT_TRUE(CandidateLanguageFiles("no-such-folder").empty());
}

}  // namespace
