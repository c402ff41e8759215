// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Findings.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "Spelling.h"
#include "Terms.h"
#include "Wording.h"
#include "langfile/CodePageDeclaration.h"
#include "langfile/LineScan.h"

using namespace langfile;

namespace review {

namespace {

// Counted in QString's UTF-16 units after decoding, not in bytes, so the limit doesn't depend on
// the code page of the file.
constexpr std::size_t kQuoteLength = 40;
// A value equal to the reference's is reported only when it has more letters than this, so from
// three letters on.
constexpr std::size_t kUntranslatedMinLetters = 2;  // "OK" stays as it is in most languages

// Names and values stay in the bytes of their file until they are needed for output. UTF-8 bytes
// are copied as they are, and other code pages are decoded to a QString first.
std::string Utf8(TextCodec codec, std::string_view bytes) {
    if (codec == TextCodec::Utf8) return std::string(bytes);
    return Utf8ForOutput(DecodeText(codec, bytes));
}

// A value in quotes, cut after its first kQuoteLength characters.
Message Quote(TextCodec codec, std::string_view value) {
    // Decoding comes before the cut: a cut in the raw bytes could end in the middle of a
    // multi-byte character.
    QString text = DecodeText(codec, value);
    const bool cut = text.size() > static_cast<qsizetype>(kQuoteLength);
    if (cut) text.truncate(static_cast<qsizetype>(kQuoteLength));
    // The dots stand inside the closing quote and come on top of the limit. A text of 40 units is
    // shown whole; one of 41 is shown as its first 40 and "...".
    return Message("\"") + FromFile{Utf8ForOutput(text)} + (cut ? "...\"" : "\"");
}

// Builds the Problem rows for one list and drops those of disabled checks, so the reporting
// functions need not test each check themselves. It keeps references to the disabled set and the
// list, and both must outlive it. CompareLanguage uses two of these over one set, to keep the
// missing entries in a list of their own.
class Findings {
public:
    Findings(const CheckSet& disabled, std::vector<Problem>& out)
        : disabled_(disabled), out_(out) {}

    // A Check's number is its row in kChecks, and the disabled set is indexed by the same number.
    bool On(Check check) const { return !disabled_[static_cast<std::size_t>(check)]; }

    // A finding about a whole section has its name in brackets as the label and an empty key. The
    // caller has already built the message, even when the check is off.
    void Section(Check check, const ScannedFile& f, const SectionInfo& s, Message message) {
        if (!On(check)) return;
        const std::string name = Utf8(f.codec, s.name);
        out_.push_back({f.name, s.line, check, "[" + name + "]", name, {}, std::move(message)});
    }
    // Gives the stored finding so that the caller can add to it, or null when the check is
    // disabled. The pointer leads into the vector: use it before the next finding is added, which
    // may move the elements.
    Problem* Entry(Check check, const ScannedFile& f, const EntryInfo& e, Message message) {
        // The label names the entry in the file the line belongs to.
        return Entry(check, f.name, e.line, f, e, std::move(message));
    }
    // The file and line to report are given apart from f, the file whose code page and sections
    // are used to read the entry's names.
    Problem* Entry(Check check, const std::string& file, std::size_t line, const ScannedFile& f,
                   const EntryInfo& e, Message message) {
        if (!On(check)) return nullptr;
        std::string section = Utf8(f.codec, f.sections[e.section].name);
        std::string key = Utf8(f.codec, e.key);
        // A braced list is evaluated from left to right, so the label is joined before section and
        // key are moved from; moving them ahead of it would leave the label empty. The value at
        // the end is kept as raw bytes in the file's code page.
        out_.push_back({file, line, check, section + "." + key, std::move(section), std::move(key),
                        std::move(message), true, nullptr, std::string(e.value)});
        return &out_.back();
    }
    // For findings about the file as a whole: the label, section and key stay empty, and the line
    // only shows where to look.
    void File(Check check, const ScannedFile& f, std::size_t line, Message message) {
        if (!On(check)) return;
        out_.push_back({f.name, line, check, {}, {}, {}, std::move(message)});
    }

private:
    const CheckSet& disabled_;
    std::vector<Problem>& out_;
};

// Duplicates whose earlier copy no look-up reaches. Keys inside a hidden section are not
// reported one by one: the section's own finding covers them.
void ReportShadowed(const ScannedFile& f, Findings& findings) {
    // hiddenBy is the index of the later section that is read in place of this one, or kNone. A
    // hidden section without entries gets its own wording, as there is no count to give.
    for (const SectionInfo& s : f.sections) {
        if (s.hiddenBy == kNone) continue;
        const SectionInfo& later = f.sections[s.hiddenBy];
        findings.Section(
            Check::Shadowed, f, s,
            Message("the section [") + FromFile{Utf8(f.codec, later.name)} + "] at line " +
                std::to_string(later.line) + " has the same name and is the one read, so " +
                (s.entryCount == 0 ? std::string("this copy is")
                                   : Plural(s.entryCount, "entry", "entries") + " here " +
                                         (s.entryCount == 1 ? "is" : "are")) +
                " never used");
    }
    // Relies on hiddenBy being set for the entries: CompareLanguage calls FindHiddenEntries for
    // the language file before it comes here.
    for (const EntryInfo& e : f.entries) {
        if (e.hiddenBy == kNone || f.sections[e.section].hiddenBy != kNone) continue;
        findings.Entry(Check::Shadowed, f, e,
                       Message("set again at line " + std::to_string(f.entries[e.hiddenBy].line) +
                               "; only the last value is read, so this one is never used"));
    }
}

std::size_t FirstLineBeyondAscii(const ScannedFile& f) {
    const std::string_view bytes = f.doc->Bytes();
    const auto* it = std::find_if(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (it == bytes.end()) return 1;
    return LineNumbers(bytes).Of(bytes.data() + (it - bytes.begin()));
}

// The first line that holds a byte the code page does not define, and the line of the
// file's declaration of its code page.
struct DeclarationLines {
    std::size_t undefined = 0;
    std::size_t declaration = 0;
};
// Finds both lines in one pass over the file. The bytes are tested on a line of any kind, while a
// declaration counts only as an entry inside a section.
DeclarationLines FindDeclarationLines(const ScannedFile& f, TextCodec declared) {
    DeclarationLines lines;
    ScanLanguageFile(f.doc->Bytes(), [&](const ScannedLine& l) {
        if (lines.undefined == 0 && !AllBytesDefined(declared, l.text)) lines.undefined = l.number;
        if (lines.declaration == 0 && l.kind == LineKind::Entry && l.section != kNoSection &&
            DeclarationOfEntry(l.name, l.value))
            lines.declaration = l.number;
    });
    return lines;
}

// Makes up to four kinds of finding, each decided by itself: a declared page that doesn't fit, a
// declared page that .gitattributes contradicts, a code page unlike the reference's, and a
// byte-order mark on one side only. One file can get several of them.
void ReportEncoding(const ScannedFile& ref, const ScannedFile& f, Findings& findings) {
    const FromFile reference{ref.name};
    const CodecDecision& decision = f.decision.decision;
    // A file read in the page it declares is as its translator wrote it: no warning that it
    // differs from the reference. A UTF-8 file that declares a page (for other programs)
    // is not warned about at all.
    const bool legacy = decision.source != CodecSource::Utf8;
    // False when the declared page was not the one used in the end, for example because it didn't
    // fit the bytes. Such a file can get the finding about its declaration and also the one about
    // differing from the reference.
    const bool readAsDeclared = legacy && decision.declared == f.codec;
    if (legacy && decision.declared) {
        const std::string declared = CodecName(*decision.declared);
        const DeclarationLines lines = FindDeclarationLines(f, *decision.declared);
        // The finding goes to the first line with an undefined byte, as that line shows why the
        // declaration was not followed.
        if (!decision.declaredFits) {
            findings.File(Check::Encoding, f, lines.undefined == 0 ? 1 : lines.undefined,
                          Message("declares " + declared + ", but this line holds bytes that " +
                                  declared + " does not define; read as " +
                                  CodecText(f.codec, f.codecSource, decision.alternative)));
        }
        // Here the line of the declaration is reported, since that is the text that disagrees with
        // .gitattributes.
        if (decision.attribute && *decision.attribute != *decision.declared) {
            findings.File(Check::Encoding, f, lines.declaration == 0 ? 1 : lines.declaration,
                          Message("declares " + declared + ", but .gitattributes gives " +
                                  CodecName(*decision.attribute) + "; read as " +
                                  CodecText(f.codec, f.codecSource, decision.alternative)));
        }
    }
    // With a UTF-8 reference, a file that declares a legacy page and is read in it gets no finding
    // here; the same file without a declaration does.
    if (f.codec != ref.codec && !readAsDeclared) {
        Message message("read as " + CodecText(f.codec, f.codecSource, decision.alternative));
        if (f.codec != TextCodec::Utf8) message += ", not valid UTF-8";
        message += Message(", but the reference ") + reference + " is " +
                   CodecText(ref.codec, ref.codecSource) +
                   "; this line holds its first character beyond ASCII";
        findings.File(Check::Encoding, f, FirstLineBeyondAscii(f), std::move(message));
    }
    if (f.bom && !ref.bom) {
        findings.File(Check::Encoding, f, 1,
                      Message("starts with a UTF-8 byte-order mark; the reference ") + reference +
                          " has none");
    } else if (!f.bom && ref.bom) {
        findings.File(Check::Encoding, f, 1,
                      Message("has no byte-order mark; the reference ") + reference +
                          " starts with a UTF-8 byte-order mark");
    }
}

// The placeholders in the order Placeholders gives them, parted by spaces, as in "%s %d". An empty
// list becomes "none", so that the message never ends in a blank.
std::string PlaceholderList(std::string_view value, bool percentEscapes) {
    const std::vector<std::string_view> found = Placeholders(value, percentEscapes);
    if (found.empty()) return "none";
    std::string text;
    for (std::string_view p : found) {
        if (!text.empty()) text += " ";
        text += p;
    }
    return text;
}

// The format checks of one translated value against the reference's.
template <typename Emit>
void CompareFormat(TextCodec refCodec, std::string_view refValue, const ValueProfile& rp,
                   TextCodec codec, std::string_view value, const CheckSet& disabled, bool escapes,
                   const Emit& found) {
    const ValueProfile p = ProfileOf(codec, value);
    // Where "%n" is a line break, "[name]" is a placeholder too.
    const bool brackets = escapes && (refValue.find('[') != std::string_view::npos ||
                                      value.find('[') != std::string_view::npos);
    if (!disabled[static_cast<std::size_t>(Check::Placeholders)] &&
        (rp.mayHavePlaceholders || p.mayHavePlaceholders || brackets)) {
        // Signs only: no part of a character of two bytes counts as "%" or "{".
        std::string refScratch;
        std::string scratch;
        const std::string_view refSigns = SignsOf(refCodec, refValue, refScratch);
        const std::string_view signs = SignsOf(codec, value, scratch);
        if (!SamePlaceholders(refSigns, signs, escapes)) {
            found(Check::Placeholders,
                  Message("placeholders here: ") + FromFile{PlaceholderList(signs, escapes)} +
                      "; in the reference: " + FromFile{PlaceholderList(refSigns, escapes)});
        }
    }
    if (p.accelerators != rp.accelerators) {
        found(Check::Accelerator,
              Message(Plural(p.accelerators, "accelerator mark", "accelerator marks") +
                      " (&) here; the reference has " + std::to_string(rp.accelerators)));
    }
    std::size_t lineBreaks = p.lineBreaks;
    std::size_t refLineBreaks = rp.lineBreaks;
    if (escapes && (rp.mayHavePlaceholders || p.mayHavePlaceholders)) {
        std::string refScratch;
        std::string scratch;
        refLineBreaks += PercentLineBreakCount(SignsOf(refCodec, refValue, refScratch));
        lineBreaks += PercentLineBreakCount(SignsOf(codec, value, scratch));
    }
    if (lineBreaks != refLineBreaks) {
        found(Check::LineBreaks, Message(Plural(lineBreaks, "line break", "line breaks") +
                                         (escapes ? " (%n) here; the reference has "
                                                  : " (\\n) here; the reference has ") +
                                         std::to_string(refLineBreaks)));
    }
    if (p.closing != rp.closing) {
        found(Check::Punctuation, Message("ends with ") + ClosingText(p.closing) +
                                      " here; the reference ends with " + ClosingText(rp.closing));
    }
}

// A value against the reference's: empty, untranslated or translated, and then the format
// checks. Gives true when the value is translated and differs from the reference's, so that
// its history is worth a look.
template <typename Emit>
bool CompareText(TextCodec refCodec, std::string_view refValue, const ValueProfile& rp,
                 TextCodec codec, std::string_view value, const CheckSet& disabled, bool escapes,
                 Summary& sum, const Emit& found) {
    if (refValue.empty()) {
        // Nothing to translate: done as it is; filled all the same, it is worth a word.
        ++sum.translated;
        if (!value.empty()) found(Check::KeptEmpty, Message("the reference keeps this empty"));
        return false;
    }
    if (value.empty()) {
        ++sum.empty;
        found(Check::Empty,
              Message("the value is empty; the reference has ") + Quote(refCodec, refValue));
        return false;
    }
    if (value == refValue &&
        LetterCount(refCodec, refValue, kUntranslatedMinLetters) > kUntranslatedMinLetters) {
        ++sum.untranslated;
        found(Check::Untranslated,
              Message("same text as the reference: ") + Quote(refCodec, refValue));
        return false;
    }
    ++sum.translated;
    if (value == refValue) return false;  // as short as "OK": nothing to check or review
    CompareFormat(refCodec, refValue, rp, codec, value, disabled, escapes, found);
    return true;
}

// When a last change was made, for a finding: "on 2026-03-02 (a1b2c3d)" for the reference,
// "2026-03-02, a1b2c3d" for the translation.
std::string WhenChanged(const ValueChange& change, bool reference) {
    // The translation's form uses commas because ReportOutdated puts it in parentheses; the
    // reference's form stands in the open sentence and brings its own.
    switch (change.kind) {
        case ValueChange::Kind::Uncommitted:
            return "in an uncommitted edit";
        case ValueChange::Kind::AtOrBefore:
            // For the reference this reads "at or before 2026-03-02 (a1b2c3d, where the shallow
            // history starts)"; for the translation the same words come with a comma and no
            // parentheses.
            return "at or before " + change.date + (reference ? " (" : ", ") + change.shortId +
                   ", where the shallow history starts" + (reference ? ")" : "");
        case ValueChange::Kind::Commit:
        case ValueChange::Kind::Unknown:
            break;
    }
    return reference ? "on " + change.date + " (" + change.shortId + ")"
                     : change.date + ", " + change.shortId;
}

// A translation made for a reference text that has changed since. Its last change and the
// reference's come from the history; the reference's text then is the one the translation
// was made for.
void ReportOutdated(const FileHistory& h, std::size_t ri, const ScannedFile& ref, std::size_t li,
                    const ScannedFile& f, Findings& own) {
    // ri and li are entry indexes in the reference and in the language file. Null means the
    // history has no outdated translation to report for this entry.
    const FolderHistory::ReferenceThen* then = h.history.ReferenceAtChange(h.file, li);
    if (then == nullptr) return;
    const ValueChange& translation = h.history.LastChange(h.file, li);
    const ValueChange& reference = h.history.LastChange(h.reference, ri);
    // Both known only as "at or before" the start of a shallow history: their order is not.
    if (reference.kind == ValueChange::Kind::Unknown ||
        (reference.kind == ValueChange::Kind::AtOrBefore &&
         translation.kind == ValueChange::Kind::AtOrBefore)) {
        return;
    }
    const std::string_view now = ref.entries[ri].value;
    Message message("the reference changed " + WhenChanged(reference, true));
    // "After" as the dates read; a change on a branch the translation's commit did not have
    // may be older.
    const std::string translated = WhenChanged(translation, false);
    // An uncommitted edit is newer than any commit, so it is tested before the times are compared.
    // Equal times count as "after".
    if (reference.kind == ValueChange::Kind::Uncommitted || reference.time >= translation.time) {
        message += " after this translation (" + translated + "): ";
    } else {
        message += ", which this translation (" + translated + ") was not made for: ";
    }
    // The old text is already UTF-8, whatever code page the reference has today. If there was no
    // text then, the message gives only the present one, after "now".
    message += then->value ? Quote(TextCodec::Utf8, *then->value) + " -> " : Message("now ");
    message += Quote(ref.codec, now);
    Problem* p = own.Entry(Check::Outdated, f, f.entries[li], std::move(message));
    // The facts are attached at once, while the pointer into the list is still good. They hold
    // copies of both changes and texts, so they don't depend on the scanned files or the history.
    if (p != nullptr) {
        p->outdated = std::make_shared<const OutdatedFacts>(
            OutdatedFacts{reference, translation, then->value, Utf8(ref.codec, now)});
    }
}

// A translated value against the reference's: empty, untranslated or translated, and then
// the format checks and whether the reference changed after it.
void CompareValue(const ScannedFile& ref, std::size_t ri, const ValueProfile& rp,
                  const ScannedFile& f, std::size_t li, const FileHistory* history, Summary& sum,
                  Findings& own, const CheckSet& disabled) {
    const EntryInfo& e = f.entries[li];
    const EntryInfo& r = ref.entries[ri];
    const bool translated = CompareText(
        ref.codec, ref.Text(r.value), rp, f.codec, f.Text(e.value), disabled, ref.percentEscapes,
        sum, [&](Check check, Message message) { own.Entry(check, f, e, std::move(message)); });
    if (translated && history != nullptr && own.On(Check::Outdated))
        ReportOutdated(*history, ri, ref, li, f, own);
}

// Sections and entries of f that no section or entry of the reference matched.
void ReportExtra(const ScannedFile& ref, const ScannedFile& f,
                 const std::vector<char>& sectionMatched, const std::vector<char>& entryMatched,
                 Findings& own) {
    const Message noRow = Message("the reference ") + FromFile{ref.name} + " has no such ";
    for (std::size_t i = 0; i < f.sections.size(); ++i) {
        const SectionInfo& s = f.sections[i];
        if (s.hiddenBy != kNone) continue;
        if (!sectionMatched[i]) {
            own.Section(
                Check::Extra, f, s,
                noRow + "section, so the comparison window never shows " +
                    (s.entryCount == 0 ? std::string("it")
                                       : "its " + Plural(s.entryCount, "entry", "entries")));
            continue;
        }
        for (std::size_t e = s.firstEntry; e < s.firstEntry + s.entryCount; ++e) {
            if (entryMatched[e] || f.entries[e].hiddenBy != kNone ||
                IsDisabledKey(f.entries[e].key))
                continue;
            own.Entry(Check::Extra, f, f.entries[e],
                      noRow + "entry, so the comparison window never shows it");
        }
    }
}

// Sorts findings by line, then check, equals kept in their order: through their keys, so that
// each finding moves once, not at every step of a merge (a file full of misspellings has
// hundreds of thousands of them).
void SortByLine(std::vector<Problem>& problems) {
    struct Key {
        std::size_t line;
        Check check;
        std::size_t index;
        bool operator<(const Key& o) const {
            if (line != o.line) return line < o.line;
            if (check != o.check) return check < o.check;
            return index < o.index;
        }
    };
    std::vector<Key> keys;
    keys.reserve(problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i)
        keys.push_back({problems[i].line, problems[i].check, i});
    if (std::is_sorted(keys.begin(), keys.end())) return;
    std::sort(keys.begin(), keys.end());
    // Position k takes the finding at keys[k].index: each cycle of that order moved round once.
    for (std::size_t start = 0; start < keys.size(); ++start) {
        if (keys[start].index == start) continue;
        Problem held = std::move(problems[start]);
        std::size_t k = start;
        while (keys[k].index != start) {
            const std::size_t from = keys[k].index;
            problems[k] = std::move(problems[from]);
            keys[k].index = k;
            k = from;
        }
        problems[k] = std::move(held);
        keys[k].index = k;
    }
}

}  // namespace

FileReport CompareLanguage(const ScannedFile& ref, ScannedFile& f, const CheckSet& disabled,
                           const FileHistory* history) {
    FileReport report;
    report.file = f.name;
    report.codec = f.codec;
    report.codecSource = f.codecSource;
    report.alternative = f.decision.decision.alternative;
    report.byteOrderMark = f.bom;
    report.encoding = f.decision.decision.encoding;
    report.dialect = f.dialect;
    std::vector<Problem> missing;
    Findings own(disabled, report.problems);
    Findings absent(disabled, missing);
    Summary& sum = report.summary;

    ReportEncoding(ref, f, own);

    // The entries translated, for the checks that look at all of them together: the terms,
    // which compare them with each other, and spelling, with one dictionary per file.
    const bool spelling = !disabled[static_cast<std::size_t>(Check::Spelling)];
    const bool terms = !disabled[static_cast<std::size_t>(Check::Inconsistent)] ||
                       !disabled[static_cast<std::size_t>(Check::Reused)];
    const bool keep = terms || spelling;
    std::vector<std::size_t> keptRefs;
    std::vector<std::size_t> kept;

    // The walk over the reference's entries, as the comparison window's rows.
    std::vector<char> sectionMatched(f.sections.size(), 0);
    std::vector<char> entryMatched(f.entries.size(), 0);
    for (const SectionInfo& rs : ref.sections) {
        if (rs.hiddenBy != kNone) continue;
        const std::size_t ls = f.doc->FindSection(rs.name);
        if (ls < f.sections.size()) sectionMatched[ls] = 1;
        std::size_t guess = ls < f.sections.size() ? f.sections[ls].firstEntry : kNone;
        for (std::size_t ri = rs.firstEntry; ri < rs.firstEntry + rs.entryCount; ++ri) {
            const EntryInfo& r = ref.entries[ri];
            if (r.hiddenBy != kNone || IsDisabledKey(r.key)) continue;
            ++sum.entries;
            const std::optional<std::string_view> v =
                ls < f.sections.size() ? f.doc->FindValue(rs.name, r.key) : std::nullopt;
            const std::size_t li = v ? EntryAt(f, f.sections[ls], v->data(), guess) : kNone;
            if (li == kNone) {
                // A value the reference keeps empty needs none here either.
                if (!NeedsTranslation(r.key, ref.Text(r.value))) {
                    ++sum.translated;
                    continue;
                }
                ++sum.missing;
                absent.Entry(Check::Missing, ref.name, r.line, ref, r,
                             MissingMessage(ref.codec, ref.Text(r.value), f.name,
                                            ls < f.sections.size()
                                                ? std::nullopt
                                                : std::optional<std::string_view>(rs.name)));
                continue;
            }
            entryMatched[li] = 1;
            guess = li + 1;
            f.entries[li].value = *v;  // the document's reading of the value is the one compared
            CompareValue(ref, ri, ref.profiles[ri], f, li, history, sum, own, disabled);
            if (keep) {
                keptRefs.push_back(ri);
                kept.push_back(li);
            }
        }
    }

    for (const SectionInfo& s : f.sections) {
        if (s.hiddenBy == kNone) FindHiddenEntries(f, s, &entryMatched);
    }
    ReportShadowed(f, own);
    ReportExtra(ref, f, sectionMatched, entryMatched, own);
    // Room for the missing entries' findings, which go last: growing a vector of many
    // misspellings to add them would hold it twice.
    report.problems.reserve(report.problems.size() + missing.size());
    if (terms) ReportTerms(ref, f, keptRefs, kept, disabled, report.problems);
    if (spelling) ReportSpelling(ref, f, keptRefs, kept, report.problems, report.notices);

    SortByLine(report.problems);
    report.problems.insert(report.problems.end(), std::make_move_iterator(missing.begin()),
                           std::make_move_iterator(missing.end()));
    return report;
}

std::vector<Problem> OutdatedFindings(const ScannedFile& ref, ScannedFile& f,
                                      const FileHistory& history) {
    CheckSet disabled;
    disabled.set();
    disabled.reset(static_cast<std::size_t>(Check::Outdated));
    std::vector<Problem> problems;
    Findings own(disabled, problems);
    Summary sum;
    for (std::size_t li = 0; li < f.entries.size(); ++li) {
        if (history.history.ReferenceAtChange(history.file, li) == nullptr) continue;
        const EntryInfo& e = f.entries[li];
        // The reference's entry that CompareLanguage's walk pairs with it, if any.
        const std::size_t rsi = ref.doc->FindSection(f.sections[e.section].name);
        if (rsi >= ref.sections.size() || ref.sections[rsi].hiddenBy != kNone) continue;
        const SectionInfo& rs = ref.sections[rsi];
        const std::optional<std::string_view> rv = ref.doc->FindValue(rs.name, e.key);
        const std::size_t ri = rv ? EntryAt(ref, rs, rv->data(), kNone) : kNone;
        if (ri == kNone) continue;
        const EntryInfo& r = ref.entries[ri];
        if (r.hiddenBy != kNone || IsDisabledKey(r.key)) continue;
        const std::size_t ls = f.doc->FindSection(rs.name);
        if (ls >= f.sections.size()) continue;
        const std::optional<std::string_view> v = f.doc->FindValue(rs.name, r.key);
        if (!v || EntryAt(f, f.sections[ls], v->data(), li) != li) continue;
        f.entries[li].value = *v;
        const ValueProfile rp =
            ref.profiles.empty() ? ProfileOf(ref.codec, ref.Text(r.value)) : ref.profiles[ri];
        CompareValue(ref, ri, rp, f, li, &history, sum, own, disabled);
    }
    SortByLine(problems);
    return problems;
}

bool IsDisabledKey(std::string_view key) { return key.starts_with('#'); }

bool NeedsTranslation(std::string_view referenceKey, std::string_view referenceValue) {
    return !IsDisabledKey(referenceKey) && !referenceValue.empty();
}

// The checks for one pair of values without a file around them. It shares CompareText with
// CompareLanguage, so both judge a value alike; checks that need a whole file or the history are
// not made.
std::vector<ValueFinding> CheckValue(TextCodec refCodec, std::string_view refValue, TextCodec codec,
                                     std::string_view value, const CheckSet& disabled,
                                     bool percentEscapes) {
    std::vector<ValueFinding> found;
    // CompareText needs counters to fill; nobody reads them here.
    Summary sum;
    CompareText(refCodec, refValue, ProfileOf(refCodec, refValue), codec, value, disabled,
                percentEscapes, sum, [&](Check check, Message message) {
                    // There is no Findings object here to drop disabled checks, so the callback
                    // does it.
                    if (!disabled[static_cast<std::size_t>(check)])
                        found.push_back({check, std::move(message)});
                });
    return found;
}

// Words both cases of a missing entry: with missingSection, the whole section is absent; without
// it, only the key. The section's name comes from the reference and is therefore decoded in the
// reference's code page.
Message MissingMessage(TextCodec refCodec, std::string_view refValue, std::string_view file,
                       std::optional<std::string_view> missingSection) {
    return (missingSection ? Message() + FromFile{file} + " has no section [" +
                                 FromFile{Utf8(refCodec, *missingSection)} + "]"
                           : Message("no entry in ") + FromFile{file}) +
           "; the reference has " + Quote(refCodec, refValue);
}

// Duplicates are the one thing the reference can be checked for by itself. The entries' hiddenBy
// must be set beforehand, as ref is const here. The list isn't sorted by line: sections come
// first, then entries.
std::vector<Problem> ReferenceFindings(const ScannedFile& ref, const CheckSet& disabled) {
    std::vector<Problem> problems;
    Findings findings(disabled, problems);
    ReportShadowed(ref, findings);
    return problems;
}

}  // namespace review
