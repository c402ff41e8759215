// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What needs work in the comparison's language cells, in langcheck's words.

#include "comparison/CellReview.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "comparison/Comparison.h"
#include "langfile/Dialect.h"
#include "langfile/LanguageFolder.h"
#include "langfile/VisibleText.h"
#include "review/Findings.h"
#include "review/ValueChecks.h"

using namespace langfile;

namespace comparison {

namespace {

// What a finding is called in the window: langcheck's check name, and "Stale" for outdated.
QString FindingLabel(review::Check check) {
    // Two checks get a translated label of their own. The rest fall through to langcheck's own
    // check name, where the first letter is upper-cased once the name is known not to be empty,
    // since name[0] needs a character.
    switch (check) {
        case review::Check::Outdated:
            return QCoreApplication::translate("CellReview", "Stale");
        case review::Check::LineBreaks:
            return QCoreApplication::translate("CellReview", "Line breaks");
        default:
            break;
    }
    QString name = QString::fromLatin1(review::CheckName(check));
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

// The words come as UTF-8 from a review::Message and the label as a QString, so a line reads like
// "Stale: " followed by the message.
QString FindingLine(review::Check check, const std::string& words) {
    return FindingLabel(check) + QStringLiteral(": ") + QString::fromUtf8(words);
}

// The checks of values that mark a cell "to check": warnings and errors, the empty value
// (counted as missing) aside.
bool MarksToCheck(review::Check check) {
    return check != review::Check::Empty && review::SeverityOf(check) != review::Severity::Info;
}

// Shared by the run over the loaded values and by the recheck of an edited cell, so both mark by
// the same rule. An empty value passes before any check runs, because CellValueMissing counts it
// instead.
bool FailsCheck(TextCodec refCodec, std::string_view reference, TextCodec codec,
                std::string_view value, bool percentEscapes) {
    if (value.empty()) return false;
    const std::vector<review::ValueFinding> found =
        review::CheckValue(refCodec, reference, codec, value, {}, percentEscapes);
    // One finding above information is enough to mark the cell. A value with nothing but
    // information findings stays unmarked.
    return std::any_of(found.begin(), found.end(),
                       [](const review::ValueFinding& f) { return MarksToCheck(f.check); });
}

// Section and key as langcheck's findings name them: UTF-8, letters a-z upper-cased, as the
// document matches names.
std::string NameKey(std::string_view section, std::string_view key) {
    // The line break between the two parts keeps pairs apart that would otherwise join to the same
    // text: section "ab" with key "c" and section "a" with key "bc". Section "Main" with key "ok"
    // gives "MAIN", a line break, "OK".
    std::string name;
    name.reserve(section.size() + key.size() + 1);
    name.append(section).push_back('\n');
    name.append(key);
    for (char& c : name) {
        // Bytes outside a-z stay as they are, so the bytes of a multi-byte UTF-8 letter are never
        // altered and two names that differ in the case of such a letter stay different.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

// A hash of NameKey(section, key), made without building it.
std::uint64_t NameKeyHash(std::string_view section, std::string_view key) {
    // This must fold case and add the line break exactly as NameKey does. ApplyStale compares
    // hashes of names already built with hashes of raw rows, and a difference between the two
    // functions would make it pass over stale rows.
    std::uint64_t h = 1469598103934665603ULL;
    const auto add = [&h](char c) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // A plain char may be signed. Without the cast a byte from 0x80 up would be widened with
        // its sign and change the upper bits of the hash as well.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    };
    for (const char c : section) add(c);
    add('\n');
    for (const char c : key) add(c);
    return h;
}

// Names that are ASCII, or in a UTF-8 file, are copied without decoding. The others go through the
// file's code page, so that they can meet the UTF-8 names of the stale report.
std::string Utf8Name(TextCodec codec, std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || codec == TextCodec::Utf8) return std::string(bytes);
    return DecodeText(codec, bytes).toStdString();
}

}  // namespace

// An entry can exist without lines, because TermsEdited makes one to count an edit. The known flag
// tells that case from a file whose terms were worked out and gave no lines. The pointer leads
// into the cache and must not be kept across Reset.
const CellReview::TermLines* CellReview::Terms(int file) const {
    const auto it = terms_.find(file);
    return it == terms_.end() || !it->second.known ? nullptr : &it->second.lines;
}

// A file with no entry yet has version 0, the same number a new FileTerms starts with, so a run
// begun before the first edit is stored under the right version.
std::uint64_t CellReview::TermVersion(int file) const {
    const auto it = terms_.find(file);
    return it == terms_.end() ? 0 : it->second.version;
}

// Lines kept for version 3 are current while the version is 3. One edit makes it 4, and this gives
// false until lines worked out for version 4 are kept, although Terms goes on giving the older
// ones.
bool CellReview::TermsCurrent(int file) const {
    const auto it = terms_.find(file);
    return it != terms_.end() && it->second.known && it->second.of == it->second.version;
}

// The version is the one the caller's lines were worked out for, not the one of this moment. If
// the file was edited meanwhile, the lines are kept but TermsCurrent stays false. The method can
// be const because the cache is mutable.
void CellReview::KeepTerms(int file, std::uint64_t version, TermLines lines) const {
    FileTerms& terms = terms_[file];
    terms.lines = std::move(lines);
    terms.known = true;
    terms.of = version;
}

// The entry is made here if there is none, so an edit during the first run counts too: the version
// becomes 1, and a result for version 0 is then known to be out of date. The lines of the other
// rows stay.
void CellReview::TermsEdited(int file, int row) {
    FileTerms& terms = terms_[file];
    ++terms.version;
    terms.lines.erase(row);
}

// File 0, the reference, keeps an empty row list, so that a file index can be used directly as an
// index into flags_. A negative row count is taken as 0.
void CellReview::Reset(std::size_t files, int rows) {
    flags_.assign(files, {});
    for (std::size_t f = 1; f < files; ++f)
        flags_[f].assign(static_cast<std::size_t>(std::max(rows, 0)), 0);
    stale_.clear();
    terms_.clear();
    checksDone = false;
    historyRead = false;
    historyNotRead.clear();
}

// Positions outside the sizes given to Reset are ignored. The other bit of the cell survives: a
// cell holding 3 (Failing and Stale) becomes 1 when Stale is switched off.
void CellReview::SetFlag(int file, int row, std::uint8_t flag, bool on) {
    if (file <= 0 || static_cast<std::size_t>(file) >= flags_.size()) return;
    std::vector<std::uint8_t>& f = flags_[static_cast<std::size_t>(file)];
    if (row < 0 || static_cast<std::size_t>(row) >= f.size()) return;
    std::uint8_t& cell = f[static_cast<std::size_t>(row)];
    cell = on ? static_cast<std::uint8_t>(cell | flag) : static_cast<std::uint8_t>(cell & ~flag);
}

// Counts by going through the file's rows at each call, so there is no running total to keep in
// step with SetFlag. A cell with both bits counts for either flag.
std::size_t CellReview::CountFlag(int file, std::uint8_t flag) const {
    if (file <= 0 || static_cast<std::size_t>(file) >= flags_.size()) return 0;
    const std::vector<std::uint8_t>& f = flags_[static_cast<std::size_t>(file)];
    return static_cast<std::size_t>(
        std::count_if(f.begin(), f.end(), [flag](std::uint8_t c) { return (c & flag) != 0; }));
}

// The finding can outlive its mark: ReviewEditedCell clears the Stale flag but leaves the entry
// here. A caller that wants to know whether the cell is stale now must test the flag too, as
// CellFindings does.
const CellReview::StaleFinding* CellReview::StaleOf(int file, int row) const {
    const auto it = stale_.find(Cell(file, row));
    return it == stale_.end() ? nullptr : &it->second;
}

// Replaces an earlier finding of the same cell. It does not set the Stale flag, which ApplyStale
// does on its own.
void CellReview::SetStale(int file, int row, StaleFinding stale) {
    stale_.insert_or_assign(Cell(file, row), std::move(stale));
}

// Works on its input alone and returns plain flags, so it touches neither the comparison nor its
// review. ApplyValueChecks writes the result there afterwards.
ValueCheckFlags CheckLoadedValues(const ValueCheckInput& input, const std::stop_token& stop) {
    ValueCheckFlags out;
    out.files = input.files;
    // As langcheck scans the reference: one value with "%n" or "%t" makes them text in all.
    std::string scratch;
    // This has to be settled over the whole reference before the first value is checked, because
    // the answer is passed to each check. The loop ends at the first value that decides it.
    for (std::size_t row = 0; row < input.reference.rows && !out.percentEscapes; ++row) {
        const std::string_view value = input.reference[row];
        // Looking for the sign first saves taking apart the many values that have none.
        if (value.find('%') != std::string_view::npos)
            out.percentEscapes =
                review::HasPercentEscapes(review::SignsOf(input.referenceCodec, value, scratch));
    }
    // One list per language is made before the loop, so files and failing have the same length
    // even after an early stop. A language not reached keeps an empty list, and ApplyValueChecks
    // then sets nothing from it.
    out.failing.resize(input.languages.size());
    for (std::size_t l = 0; l < input.languages.size(); ++l) {
        const CellTable::LoadedColumn& column = input.languages[l];
        std::vector<char>& failing = out.failing[l];
        failing.assign(column.rows, 0);
        for (std::size_t row = 0; row < column.rows; ++row) {
            // Asks about a stop at rows 0, 4096, 8192 and so on, which also covers the start of
            // each language. Rows not reached keep 0 and look the same as rows that passed.
            if ((row & 0xFFF) == 0 && stop.stop_requested()) return out;
            // The same row number stands for the same entry in the reference column and in the
            // language columns, which is what lets the two values be paired by index.
            failing[row] = FailsCheck(input.referenceCodec, input.reference[row], input.codecs[l],
                                      column[row], out.percentEscapes)
                               ? 1
                               : 0;
        }
    }
    return out;
}

// Joins the two sources of work: the flags stored by the checks and the history, and missing
// values, which are read from the table. Spelling marks are kept elsewhere and do not count here.
bool Comparison::CellNeedsWork(int col, int row) const {
    if (col < FixedColCount || col >= table_.ColCount()) return false;
    const int file = FileOfColumn(col);
    if (file <= 0) return false;
    return review_.Flags(file, row) != 0 || CellValueMissing(col, row);
}

// Column 1 is the reference's. A row without an entry, a "#" key and an entry whose reference text
// is empty all give false, so an empty cell in such a row is not counted as missing.
bool Comparison::RowAsksTranslation(int row) const {
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    // The reference column shows the reference's text: empty when it keeps the value empty.
    return entry && !review::IsDisabledKey(entry->key) && !table_.CellIsEmpty(1, row);
}

// Nothing is stored for a missing value. The answer comes from the table at each call, so it
// follows an edit at once and needs no finished run.
bool Comparison::CellValueMissing(int col, int row) const {
    const int file = FileOfColumn(col);
    if (file <= 0 || !table_.CellIsEmpty(col, row)) return false;
    // An empty or absent value needs work where the reference asks for one, as langcheck
    // counts it (review::NeedsTranslation): not for a "#" key or a value kept empty.
    return RowAsksTranslation(row);
}

// Each file's own dialect decides how quotes are taken off, so the file index must belong to the
// stored value. The result is a view: use it only while the document's bytes it came from are
// unchanged.
std::string_view Comparison::TextOf(std::size_t file, std::string_view stored) const {
    return UnquotedValue(files_[file].dialect, stored);
}

// Walks cell by cell from the neighbour of the given one, along the row and then on to the next
// row, or the reverse when going backwards. The given cell itself is not tested, and the walk ends
// at the table's edge without starting again from the other side.
std::optional<std::pair<int, int>> Comparison::NextCellNeedingWork(int col, int row,
                                                                   bool backwards) const {
    int first = FixedColCount, last = table_.ColCount() - 1;
    if (last < first) return std::nullopt;
    // From a language cell the walk stays in that language: its column alone.
    if (col >= first && col <= last) first = last = col;
    const int step = backwards ? -1 : 1;
    int c = col + step, r = row;
    // Inside a single language this is true at once: from column 3, first and last are both 3 and
    // c is 4, so the walk begins at column 3 of the next row.
    if (c < first || c > last) {
        r += step;
        c = backwards ? last : first;
    }
    // The column is set back to the near end after each row, also when a row without an entry is
    // skipped. The first row searched keeps the column worked out above. Row 0 is never visited.
    for (; r >= 1 && r < table_.RowCount(); r += step, c = backwards ? last : first) {
        if (!table_.EntryOfRow(r)) continue;
        for (; c >= first && c <= last; c += step) {
            if (CellNeedsWork(c, r)) return std::make_pair(c, r);
        }
    }
    return std::nullopt;
}

// Worked out afresh from the documents and not from the Failing flags, so the lines are there even
// before the run over all values has ended. The stale, spelling and term lines come from what has
// been stored so far.
QStringList Comparison::CellFindings(int col, int row) const {
    QStringList lines;
    if (col < FixedColCount || col >= table_.ColCount()) return lines;
    const int file = FileOfColumn(col);
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    if (file <= 0 || !entry) return lines;
    const TMemIniFile& reference = *files_[0].document;
    const TMemIniFile& document = *files_[static_cast<std::size_t>(file)].document;
    const TextCodec refCodec = files_[0].codec.codec;
    // A "#" key is switched off: langcheck reports nothing of it.
    if (review::IsDisabledKey(entry->key)) return lines;
    // An entry the reference lacks is treated like one it keeps empty.
    const std::string_view refValue =
        TextOf(0, reference.FindValue(entry->section, entry->key).value_or(std::string_view()));
    // Absent and empty must stay apart here. An absent value gets the one line saying it is
    // missing, while an empty one that is present goes on to the checks below.
    std::optional<std::string_view> value = document.FindValue(entry->section, entry->key);
    if (value) value = TextOf(static_cast<std::size_t>(file), *value);
    // This has to come before the missing line below, or an entry the reference leaves empty would
    // be reported as missing.
    if (!value && refValue.empty()) return lines;  // the reference keeps it empty
    if (!value) {
        // When the file lacks the whole section, its name is passed on so that the message can
        // speak of the section as well as the entry.
        const bool noSection = document.FindSection(entry->section) == TMemIniFile::npos;
        const review::Message words = review::MissingMessage(
            refCodec, refValue, files_[static_cast<std::size_t>(file)].name,
            noSection ? std::optional<std::string_view>(entry->section) : std::nullopt);
        lines << FindingLine(review::Check::Missing, words.Shown());
        return lines;
    }
    // The filter differs from MarksToCheck: the finding for an empty value is not left out here,
    // so it can be listed for a cell that does not carry the Failing flag.
    for (const review::ValueFinding& f :
         review::CheckValue(refCodec, refValue, files_[static_cast<std::size_t>(file)].codec.codec,
                            *value, {}, review_.percentEscapes)) {
        if (review::SeverityOf(f.check) != review::Severity::Info)
            lines << FindingLine(f.check, f.message.Shown());
    }
    // Both tests are needed, because the finding stays stored after an edit has cleared the flag.
    if (const CellReview::StaleFinding* stale = review_.StaleOf(file, row);
        stale && (review_.Flags(file, row) & CellReview::Stale) != 0)
        lines << FindingLine(review::Check::Outdated, stale->words);
    lines << SpellingLines(col, row);  // marked apart from the checks (CellSpelling)
    // Information, shown but never marked: the terms of the whole file, once they are known.
    if (const CellReview::TermLines* terms = TermsOf(file))
        if (const auto it = terms->find(row); it != terms->end()) lines << it->second;
    return lines;
}

// Missing values are counted from the table, the other two from the flags. The counts can overlap:
// a value that is both stale and failing adds one to each.
ReviewCounts Comparison::CountsOfColumn(int col) const {
    ReviewCounts counts;
    const int file = FileOfColumn(col);
    if (file <= 0) return counts;
    for (int row = 1; row < table_.RowCount(); ++row) {
        if (CellValueMissing(col, row)) ++counts.missing;
    }
    counts.stale = review_.CountFlag(file, CellReview::Stale);
    counts.toCheck = review_.CountFlag(file, CellReview::Failing);
    return counts;
}

// Starts from the column's codec text and adds to it; a column without such text gets none. The
// reference column gets a note on how it was chosen and returns before the counts, which make
// sense for languages alone.
QString Comparison::ColumnHeaderText(int col) const {
    QString text = ColumnCodecText(col);
    if (text.isEmpty()) return text;
    if (FileOfColumn(col) == 0) {
        // Which reference the folder's rule took, when it is not the folder's English.ini.
        if (!request_.reference.empty())
            text += QStringLiteral(". The reference, as asked for: %1")
                        .arg(QString::fromStdString(VisibleText(reference_)));
        else if (!IsReferenceName(reference_))
            text += QStringLiteral(". The reference, found by its name (no English.ini%1): %2")
                        .arg(reference_.starts_with("../") ? QStringLiteral(" in the folder")
                                                           : QString(),
                             QString::fromStdString(VisibleText(reference_)));
        return text;
    }
    if (FileOfColumn(col) < 0) return text;
    const ReviewCounts counts = CountsOfColumn(col);
    // A file of another layout names it in the same list: "UTF-16LE with byte-order mark,
    // quoted values, 226 missing".
    const auto file = static_cast<std::size_t>(FileOfColumn(col));
    // Decides the joint before the first count: a comma when the codec text already lists a layout
    // or dialect, otherwise a full stop that starts a new part.
    const bool layout = files_[file].codec.encoding != FileEncoding::Bytes ||
                        !DialectText(files_[file].dialect).empty();
    text += (layout ? QCoreApplication::translate("CellReview", ", %1 missing")
                    : QCoreApplication::translate("CellReview", ". %1 missing"))
                .arg(counts.missing);
    // The stale and check counts appear once their run has been applied. Before that they would
    // show 0 and read as if nothing had been found.
    if (review_.historyRead)
        text += QCoreApplication::translate("CellReview", ", %1 stale").arg(counts.stale);
    if (review_.checksDone)
        text += QCoreApplication::translate("CellReview", ", %1 to check").arg(counts.toCheck);
    if (!review_.historyNotRead.isEmpty())
        text += QCoreApplication::translate("CellReview", ". history not read: ") +
                review_.historyNotRead;
    text += SpellingHeaderText(col);
    return text;
}

// Call this after the document has taken the new text, because the value is read back from there.
// ApplyValueChecks also uses it to bring edited cells up to date.
void Comparison::ReviewEditedCell(int col, int row) {
    const int file = FileOfColumn(col);
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    if (file <= 0 || !entry) return;
    const std::string_view refValue = TextOf(
        0, files_[0].document->FindValue(entry->section, entry->key).value_or(std::string_view()));
    const auto f = static_cast<std::size_t>(file);
    const std::string_view value = TextOf(
        f, files_[f].document->FindValue(entry->section, entry->key).value_or(std::string_view()));
    // The flag is written either way, so a corrected value loses its mark. A cleared cell loses it
    // too, as FailsCheck gives false for an empty value, and the cell then counts as missing where
    // the row asks for a translation.
    review_.SetFlag(file, row, CellReview::Failing,
                    !review::IsDisabledKey(entry->key) &&
                        FailsCheck(files_[0].codec.codec, refValue, files_[f].codec.codec, value,
                                   review_.percentEscapes));
    // A translation typed now is newer than every change of the reference.
    review_.SetFlag(file, row, CellReview::Stale, false);
    review_.TermsEdited(file, row);
}

// The three lists for the languages are filled together and must keep the same order, since
// CheckLoadedValues pairs them by index. Columns that belong to no language file are left out.
ValueCheckInput Comparison::ValueCheckInputOf() const {
    ValueCheckInput input;
    input.reference = table_.LoadedCells(1);
    input.referenceCodec = files_.empty() ? TextCodec::Utf8 : files_[0].codec.codec;
    for (int col = FixedColCount; col < table_.ColCount(); ++col) {
        const int file = FileOfColumn(col);
        if (file <= 0) continue;
        input.languages.push_back(table_.LoadedCells(col));
        input.codecs.push_back(files_[static_cast<std::size_t>(file)].codec.codec);
        input.files.push_back(file);
    }
    return input;
}

// The order matters. The percent rule comes first, because ReviewEditedCell reads it; then the
// results of the run; then the corrections for "#" keys and edited cells, which must overwrite
// those results.
void Comparison::ApplyValueChecks(ValueCheckFlags flags) {
    review_.percentEscapes = flags.percentEscapes;
    for (std::size_t l = 0; l < flags.files.size(); ++l) {
        const int file = flags.files[l];
        const std::vector<char>& failing = flags.failing[l];
        for (std::size_t row = 0; row < failing.size(); ++row)
            review_.SetFlag(file, static_cast<int>(row), CellReview::Failing, failing[row] != 0);
    }
    // A "#" key is switched off: nothing of it is checked.
    for (int row = 1; row < table_.RowCount(); ++row) {
        const std::optional<RowEntry> entry = table_.EntryOfRow(row);
        if (!entry || !review::IsDisabledKey(entry->key)) continue;
        for (const int file : flags.files) review_.SetFlag(file, row, CellReview::Failing, false);
    }
    // Cells typed into while the checks ran were checked with their loaded bytes.
    for (int col = FixedColCount; col < table_.ColCount(); ++col) {
        for (int row = 1; row < table_.RowCount(); ++row) {
            if (table_.CellIsEdited(col, row)) ReviewEditedCell(col, row);
        }
    }
    // Set last, so that the header shows the count of values to check once the corrections above
    // are in.
    review_.checksDone = true;
}

// The files go in by their index, the reference first. ApplyStale depends on that order when it
// turns a place in the report back into a file index.
StaleRequest Comparison::StaleRequestOf() const {
    StaleRequest request;
    for (const LanguageFile& f : files_) {
        request.files.push_back({f.name, f.document->Bytes(), f.codec,
                                 f.document->HasByteOrderMark(), f.document->Encoding()});
    }
    return request;
}

// Matches the report's names with the table's rows and marks the cells found. Names are compared
// in the form NameKey makes, whatever code page the reference is in.
void Comparison::ApplyStale(const review::StaleReport& report) {
    review_.historyNotRead = QString::fromStdString(report.notRead);
    // The reason has been stored above, so the header can show it. historyRead is left alone and
    // no stale count appears on account of this report.
    if (!report.read) return;
    // Names of the stale values, by file index; each row looks its own up.
    std::unordered_map<std::string, std::vector<std::pair<int, const review::StaleValue*>>> byName;
    for (std::size_t l = 0; l < report.languages.size(); ++l) {
        // The report's languages leave out the reference, so place 0 is file 1 and place 1 is file
        // 2. The map keeps pointers into the report, which hold for the length of this call.
        for (const review::StaleValue& v : report.languages[l])
            byName[NameKey(v.section, v.key)].emplace_back(static_cast<int>(l) + 1, &v);
    }
    if (!byName.empty()) {
        const TextCodec codec = files_[0].codec.codec;
        // Most rows are not stale: a row whose name is UTF-8 as it stands is passed over by
        // its hash, without building its name.
        std::unordered_set<std::uint64_t> hashes;
        for (const auto& [name, values] : byName) {
            const std::size_t cut = name.find('\n');
            // The name is cut at its line break and hashed in two parts, the way a row's section
            // and key are. Its letters are upper-cased already, and folding them again changes
            // nothing.
            hashes.insert(NameKeyHash(std::string_view(name).substr(0, cut),
                                      std::string_view(name).substr(cut + 1)));
        }
        const auto asItStands = [codec](std::string_view bytes) {
            // For these bytes the UTF-8 form is the same as the stored one, so hashing them
            // directly gives the hash of the name that would be built.
            return codec == TextCodec::Utf8 || std::all_of(bytes.begin(), bytes.end(), [](char c) {
                       return static_cast<unsigned char>(c) < 0x80;
                   });
        };
        for (int row = 1; row < table_.RowCount(); ++row) {
            const std::optional<RowEntry> entry = table_.EntryOfRow(row);
            if (!entry) continue;
            // A hash that is not in the set proves the name is not stale. One that is there may be
            // a chance match of two names, so the lookup by full name below still decides.
            if (asItStands(entry->section) && asItStands(entry->key) &&
                hashes.count(NameKeyHash(entry->section, entry->key)) == 0) {
                continue;
            }
            const auto it =
                byName.find(NameKey(Utf8Name(codec, entry->section), Utf8Name(codec, entry->key)));
            if (it == byName.end()) continue;
            for (const auto& [file, value] : it->second) {
                bool edited = false;
                // Finds the column that shows this file and asks whether its cell was typed into.
                for (int col = FixedColCount; col < table_.ColCount(); ++col)
                    edited = edited || (FileOfColumn(col) == file && table_.CellIsEdited(col, row));
                if (edited) continue;  // typed since: newer than the reference's change
                review_.SetFlag(file, row, CellReview::Stale, true);
                review_.SetStale(file, row, {value->message.Shown(), value->before});
            }
        }
    }
    // Set even when no value is stale, so that the header can say "0 stale" after a history that
    // was read.
    review_.historyRead = true;
}

// Needs the files and the table's rows in place: the flags get their size here, and SetFlag
// ignores positions beyond it.
void Comparison::ResetReview() { review_.Reset(files_.size(), table_.RowCount()); }

}  // namespace comparison
