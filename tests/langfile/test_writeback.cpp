// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What a save writes: the file's own bytes wherever the user changed nothing, and where
// edits, new keys, new sections and removals go.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemoryDocument.h"
#include "langfile/TMemIniFile.h"

using namespace langfile;

namespace {

// A small file, and what it becomes after one change of each kind, each made on its own
// document: the value of `key` in `section` set to "X" (none when `key` is null), a new
// key "N=1" in `keySection`, and a new section "[Added]" holding "k=v".
struct WriteBackCase {
    // Becomes part of the gtest name through the generator below, so it holds just letters, digits
    // or underscores and is used once in its table.
    const char* name;
    std::string input;
    // Section and key are looked up without regard to letter case: TextBeforeTheFirstHeader passes
    // "a" and "A" for a file that holds [A] and a=1.
    const char* section;
    const char* key;
    // Left empty where `key` is null, since the edit step is then skipped and this text is not
    // compared.
    std::string edited;
    // May name a section the input lacks, such as "Fresh"; the write then creates it, and
    // `withKey` shows the new header as well as the key.
    const char* keySection;
    std::string withKey;
    std::string withSection;
};

// The table's cases run as the suite Fixtures/WriteBack. The plain TESTs named WriteBack further
// down are a separate suite and have no parameter to read.
class WriteBack : public testing::TestWithParam<WriteBackCase> {};

TEST_P(WriteBack, ChangesOnlyWhatWasWritten) {
    const WriteBackCase& c = GetParam();
    EXPECT_EQ(DocumentOf(c.input).Text(), c.input) << "saved without edits";
    if (c.key) {
        // Every step loads the input again, so an expected text shows one change alone and the
        // earlier steps leave no trace in it.
        TMemIniFile doc = DocumentOf(c.input);
        doc.WriteString(c.section, c.key, "X");
        EXPECT_EQ(doc.Text(), c.edited) << "one edit";
    }
    {
        TMemIniFile doc = DocumentOf(c.input);
        doc.WriteString(c.keySection, "N", "1");
        EXPECT_EQ(doc.Text(), c.withKey) << "one new key";
    }
    {
        TMemIniFile doc = DocumentOf(c.input);
        doc.WriteString("Added", "k", "v");
        EXPECT_EQ(doc.Text(), c.withSection) << "one new section";
    }
}

// Undoing every change, by the operations an undo uses, saves the file's own bytes.
TEST_P(WriteBack, UndoingEveryChangeSavesTheFileAsItWas) {
    const WriteBackCase& c = GetParam();
    TMemIniFile doc = DocumentOf(c.input);
    std::optional<std::string> original;
    if (c.key) {
        // Taken before the first write, as it is the value the undo must put back. Where a key is
        // repeated this is the last one's value: "2" for k=1, K=2.
        original = doc.ReadString(c.section, c.key, "");
        doc.WriteString(c.section, c.key, "X");
        // A second write to the same key: the undo must lead back to the line as loaded, not to
        // the "X" written in between.
        doc.WriteString(c.section, c.key, "Y");
    }
    // Must be asked before N is written, because that write creates a missing section and the
    // answer would then be false for every case.
    const bool sectionIsNew = doc.FindSection(c.keySection) == TMemIniFile::npos;
    doc.WriteString(c.keySection, "N", "1");
    doc.WriteString(c.keySection, "N2", "2");
    doc.WriteString("Added", "k", "v");
    doc.WriteString("Added", "k2", "w");
    // Without this check the test would also pass if the writes had not reached the text at all.
    ASSERT_NE(doc.Text(), c.input);

    // The undo names keys and sections in another letter case than the writes did. K2 goes by
    // itself and k goes with its section, so both ways of removing a new entry are used.
    doc.DeleteKey("added", "K2");
    doc.EraseSection("ADDED");
    doc.DeleteKey(c.keySection, "n2");
    // A section the test created has to go with its header, or "[Fresh]" would stay behind. One
    // that the file already had must keep its header and other lines, so only N is taken out.
    if (sectionIsNew) {
        doc.EraseSection(c.keySection);
    } else {
        doc.DeleteKey(c.keySection, "N");
    }
    // Writing the loaded value again must bring back the line's own spacing: "  Key = old value "
    // became "Key=Y" and has to return with its spaces.
    if (original) doc.WriteString(c.section, c.key, *original);
    EXPECT_EQ(doc.Text(), c.input);
    EXPECT_EQ(doc.ReadString("Added", "k", "-"), "-");
}

// New lines take the file's most used line end: the mixed case has two CR LF and three LF, so N=1
// ends in LF. With one of each, as in NoFinalLineEnd, CR LF is taken, and the text still ends
// without a line end. A new key goes after the section's last entry, ahead of the blank lines and
// comments that follow, or right after the header if there is no entry. An empty line is put
// before a new section unless the file already ends with one.
const WriteBackCase kWriteBackCases[] = {
    {"CommentsBetweenEntriesAndClosingASection",
     "[A]\r\na=1\r\n; note\r\nb=2\r\n\r\n; end of A\r\n[B]\r\nc=3\r\n", "A", "b",
     "[A]\r\na=1\r\n; note\r\nb=X\r\n\r\n; end of A\r\n[B]\r\nc=3\r\n", "A",
     "[A]\r\na=1\r\n; note\r\nb=2\r\nN=1\r\n\r\n; end of A\r\n[B]\r\nc=3\r\n",
     "[A]\r\na=1\r\n; note\r\nb=2\r\n\r\n; end of A\r\n[B]\r\nc=3\r\n\r\n[Added]\r\nk=v\r\n"},
    {"TextBeforeTheFirstHeader", "Translator: Jan\r\n# credits\r\n\r\n[A]\r\na=1\r\n", "a", "A",
     "Translator: Jan\r\n# credits\r\n\r\n[A]\r\na=X\r\n", "A",
     "Translator: Jan\r\n# credits\r\n\r\n[A]\r\na=1\r\nN=1\r\n",
     "Translator: Jan\r\n# credits\r\n\r\n[A]\r\na=1\r\n\r\n[Added]\r\nk=v\r\n"},
    {"LfLineEnds", "[A]\na=1\n\n[B]\nb=2\n", "A", "a", "[A]\na=X\n\n[B]\nb=2\n", "A",
     "[A]\na=1\nN=1\n\n[B]\nb=2\n", "[A]\na=1\n\n[B]\nb=2\n\n[Added]\nk=v\n"},
    {"MixedLineEndsNewLinesTakeTheMostUsed", "[A]\r\na=1\nb=2\r\n[B]\nc=3\n", "A", "a",
     "[A]\r\na=X\nb=2\r\n[B]\nc=3\n", "A", "[A]\r\na=1\nb=2\r\nN=1\n[B]\nc=3\n",
     "[A]\r\na=1\nb=2\r\n[B]\nc=3\n\n[Added]\nk=v\n"},
    {"LoneCrLineEnds", "[A]\ra=1\r", "A", "a", "[A]\ra=X\r", "A", "[A]\ra=1\rN=1\r",
     "[A]\ra=1\r\r[Added]\rk=v\r"},
    {"NoFinalLineEnd", "[A]\r\na=1\nb=2", "A", "b", "[A]\r\na=1\nb=X", "A",
     "[A]\r\na=1\nb=2\r\nN=1", "[A]\r\na=1\nb=2\r\n\r\n[Added]\r\nk=v"},
    {"NoLineEndAtAllGetsCrLf", "[A]", "A", nullptr, "", "A", "[A]\r\nN=1",
     "[A]\r\n\r\n[Added]\r\nk=v"},
    {"ByteOrderMark", "\xEF\xBB\xBF[A]\r\na=1\r\n", "A", "a", "\xEF\xBB\xBF[A]\r\na=X\r\n", "A",
     "\xEF\xBB\xBF[A]\r\na=1\r\nN=1\r\n", "\xEF\xBB\xBF[A]\r\na=1\r\n\r\n[Added]\r\nk=v\r\n"},
    {"RepeatedSectionTheLastIsChanged",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[a]\r\na=3\r\n; tail\r\n", "A", "a",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[a]\r\na=X\r\n; tail\r\n", "A",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[a]\r\na=3\r\nN=1\r\n; tail\r\n",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[a]\r\na=3\r\n; tail\r\n\r\n[Added]\r\nk=v\r\n"},
    {"DuplicateKeyTheLastIsChanged", "[A]\r\nk=1\r\nK=2\r\nz=0\r\n", "A", "k",
     "[A]\r\nk=1\r\nK=X\r\nz=0\r\n", "A", "[A]\r\nk=1\r\nK=2\r\nz=0\r\nN=1\r\n",
     "[A]\r\nk=1\r\nK=2\r\nz=0\r\n\r\n[Added]\r\nk=v\r\n"},
    {"EmptyFileIsWrittenAsANewFile", "", "A", nullptr, "", "A", "[A]\r\nN=1\r\n\r\n",
     "[Added]\r\nk=v\r\n\r\n"},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", "A", nullptr, "", "A", "\xEF\xBB\xBF[A]\r\nN=1\r\n\r\n",
     "\xEF\xBB\xBF[Added]\r\nk=v\r\n\r\n"},
    {"SpacesAroundEqualsGoOnlyFromTheEditedLine", "[A]\r\n  Key = old value \r\nnext = 1\r\n", "A",
     "KEY", "[A]\r\nKey=X\r\nnext = 1\r\n", "A", "[A]\r\n  Key = old value \r\nnext = 1\r\nN=1\r\n",
     "[A]\r\n  Key = old value \r\nnext = 1\r\n\r\n[Added]\r\nk=v\r\n"},
    {"EndsWithAnEmptyLineAsNewFilesDo", "[A]\r\na=1\r\n\r\n", "A", "a", "[A]\r\na=X\r\n\r\n", "A",
     "[A]\r\na=1\r\nN=1\r\n\r\n", "[A]\r\na=1\r\n\r\n[Added]\r\nk=v\r\n"},
    {"SectionWithoutEntriesTakesItAfterItsHeader", "[A]\r\n; none yet\r\nfree\r\n[B]\r\nb=2\r\n",
     "B", "b", "[A]\r\n; none yet\r\nfree\r\n[B]\r\nb=X\r\n", "A",
     "[A]\r\nN=1\r\n; none yet\r\nfree\r\n[B]\r\nb=2\r\n",
     "[A]\r\n; none yet\r\nfree\r\n[B]\r\nb=2\r\n\r\n[Added]\r\nk=v\r\n"},
    {"KeyInANewSectionOfAFileWithComments", "; only a comment\n", "A", nullptr, "", "Fresh",
     "; only a comment\n\n[Fresh]\nN=1\n", "; only a comment\n\n[Added]\nk=v\n"},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, WriteBack, testing::ValuesIn(kWriteBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing what the file held: a line or a section goes with its bytes, and what it hid is
// found again.
struct RemoveCase {
    const char* name;
    std::string input;
    // Carried out in order on one document, so a later step meets what the earlier ones left. The
    // first word picks the operation, and the strings after it are its arguments.
    std::vector<std::vector<std::string>> steps;  // {"key", section, key} / {"section", name}
                                                  // / {"write", section, key, value}
    std::string output;
};

class Remove : public testing::TestWithParam<RemoveCase> {};

TEST_P(Remove, TakesTheLinesOutOfTheFile) {
    const RemoveCase& c = GetParam();
    TMemIniFile doc = DocumentOf(c.input);
    for (const auto& step : c.steps) {
        if (step[0] == "key") doc.DeleteKey(step[1], step[2]);
        if (step[0] == "section") doc.EraseSection(step[1]);
        if (step[0] == "write") doc.WriteString(step[1], step[2], step[3]);
    }
    EXPECT_EQ(doc.Text(), c.output);
    // What memory holds is what reading the file saved gives.
    const TMemIniFile again = DocumentOf(doc.Text());
    // The text alone could be right while memory still held an erased entry or missed a duplicate
    // that came back. The section lists must agree before the values of each section are compared.
    ASSERT_EQ(doc.ReadSections(), again.ReadSections());
    for (const std::string& s : doc.ReadSections()) {
        EXPECT_EQ(doc.ReadSectionValues(s), again.ReadSectionValues(s)) << s;
    }
}

// Erasing a name takes the last section that bears it: with [A], [B], [a], the first erasure
// removes [a] and the second [A]. A removed line takes its own line end along, so deleting the
// edited k from "k=1\nj=2\n" leaves "j=2\n". A file emptied by an erasure and written again gets
// no empty line at its end, unlike one that was empty when loaded.
const RemoveCase kRemoveCases[] = {
    {"KeyWithItsWholeLine",
     "[A]\r\n  a = 1 \r\n; c\r\nb=2\r\n",
     {{"key", "a", "A"}},
     "[A]\r\n; c\r\nb=2\r\n"},
    {"TheLastOfDuplicateKeysThenTheEarlierWins",
     "[A]\r\nk=1\r\nK=2\r\n",
     {{"key", "A", "k"}},
     "[A]\r\nk=1\r\n"},
    {"UnknownKeyOrSectionChangesNothing",
     "[A]\r\nk=1\r\n",
     {{"key", "A", "x"}, {"key", "B", "k"}, {"section", "B"}},
     "[A]\r\nk=1\r\n"},
    {"EditedKey",
     "[A]\r\nk=1\nj=2\n",
     {{"write", "A", "k", "5"}, {"key", "A", "k"}},
     "[A]\r\nj=2\n"},
    {"LastLineWithoutLineEnd", "[A]\r\nk=1\r\nj=2", {{"key", "A", "j"}}, "[A]\r\nk=1\r\n"},
    {"SectionWithItsCommentsUpToTheNextHeader",
     "x\r\n[A]\r\na=1\r\n; about B\r\n\r\n[B]\r\nb=2\r\n[a]\r\na=3\r\n",
     {{"section", "a"}},
     "x\r\n[A]\r\na=1\r\n; about B\r\n\r\n[B]\r\nb=2\r\n"},
    {"SectionsOneAfterTheOther",
     "x\r\n[A]\r\na=1\r\n[B]\r\nb=2\r\n[a]\r\na=3\r\n",
     {{"section", "a"}, {"section", "A"}},
     "x\r\n[B]\r\nb=2\r\n"},
    {"NextSectionErasedFirst",
     "[A]\r\na=1\r\n[B]\r\nb=2\r\n[C]\r\nc=3\r\n",
     {{"section", "B"}, {"section", "A"}},
     "[C]\r\nc=3\r\n"},
    {"NewKeyBeforeAnErasedSection",
     "[A]\r\na=1\r\n[B]\r\nb=2\r\n[C]\r\n",
     {{"section", "B"}, {"write", "A", "n", "1"}},
     "[A]\r\na=1\r\nn=1\r\n[C]\r\n"},
    {"SectionWrittenAgainAfterItsErasure",
     "[A]\r\na=1\r\n",
     {{"section", "A"}, {"write", "A", "a", "2"}},
     "[A]\r\na=2\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Operations, Remove, testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteBack, TheLoadedValueGivesTheLineBackAsRead) {
    const std::string input = "[A]\r\n\tk  =  old  \r\nj=1\r\n";
    TMemIniFile doc = DocumentOf(input);
    doc.WriteString("A", "K", "old");  // unchanged: stays as read
    EXPECT_EQ(doc.Text(), input);
    // A changed line is written plainly as k=new, without the tab and spaces it was read with.
    doc.WriteString("A", "k", "new");
    doc.WriteString("A", "j", "2");
    EXPECT_EQ(doc.Text(), "[A]\r\nk=new\r\nj=2\r\n");
    // Going back to the loaded value restores this line's bytes while j stays edited: each line
    // returns by itself, not the file as a whole.
    doc.WriteString("A", "k", "old");
    EXPECT_EQ(doc.ReadString("A", "k", ""), "old");
    EXPECT_EQ(doc.Text(), "[A]\r\n\tk  =  old  \r\nj=2\r\n");
    doc.WriteString("A", "j", "1");
    EXPECT_EQ(doc.Text(), input);
}

// The lines of `text`, each with its own line end, as the document reads them.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        // CR LF counts as one end, and a lone CR or LF as one too: "a\r\n\rb" gives "a\r\n", "\r"
        // and "b". Each pass takes at least one byte, so the loop ends.
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// Every sample of the fuzz corpus: saved unedited it is the same bytes, and an edit of any
// of its entries changes that entry's line only, keeping the line's end.
TEST(WriteBack, CorpusSavesItsOwnBytesAndOneEditChangesOneLine) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LANGFILE_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().filename().string());
        std::unique_ptr<TMemIniFile> doc;
        try {
            // Exactly the file's size, with no null after the last byte, so the document has to go
            // by the size it is given.
            auto buffer = std::make_unique_for_overwrite<char[]>(bytes.size());
            std::memcpy(buffer.get(), bytes.data(), bytes.size());
            doc = std::make_unique<TMemIniFile>("Lang.ini", std::move(buffer), bytes.size());
        } catch (const EFOpenError&) {
            continue;  // UTF-32 is refused, as it should be
        }
        // Counted after loading, so refused files do not count and the check at the end fails if
        // no sample was tested.
        ++files;
        EXPECT_EQ(doc->Text(), bytes);
        // A UTF-16 file's lines are compared in the UTF-8 form the document reads them in.
        const bool wide = IsUtf16(doc->Encoding());
        // LinesOf looks for single bytes, and in UTF-16 it would cut a line end in the middle of a
        // code unit. The result is copied into a string because the document made here is gone
        // when the lambda returns.
        const auto form = [&](const std::string& b) {
            return wide ? std::string(DocumentOf(b).Bytes()) : b;
        };
        const std::vector<std::string> before = LinesOf(form(bytes));
        for (std::size_t s = 0; s < doc->SectionCount(); ++s) {
            for (std::size_t l = 0; l < doc->LineCount(s); ++l) {
                const std::string section(doc->SectionName(s));
                const std::string key(doc->LineKey(s, l));
                // The lines of a section include comments and free text, whose key finds no value.
                if (!doc->FindValue(section, key)) continue;  // no entry
                // A fresh document for each entry, so that exactly one edit separates the two
                // texts.
                TMemIniFile edited = DocumentOf(bytes);
                edited.WriteString(section, key, "edited");
                const std::vector<std::string> after = LinesOf(form(edited.Text()));
                // The loop below pairs lines by index, which holds only while the edit neither
                // adds nor removes a line.
                ASSERT_EQ(after.size(), before.size()) << section << "/" << key;
                int changed = 0;
                for (std::size_t i = 0; i < before.size(); ++i) {
                    if (before[i] == after[i]) continue;
                    ++changed;
                    const std::size_t end = before[i].find_first_of("\r\n");
                    // For a line "k=1\r\n" this is "\r\n", so the edited line must end in
                    // "=edited\r\n"; a last line without an end must stay without one.
                    const std::string lineEnd =
                        end == std::string::npos ? "" : before[i].substr(end);
                    EXPECT_TRUE(after[i].ends_with("=edited" + lineEnd)) << after[i];
                }
                // Not exactly one, because an entry that already holds "edited" leaves the text as
                // it was.
                EXPECT_LE(changed, 1) << section << "/" << key;
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
