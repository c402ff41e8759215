// Checking a folder: every file is loaded and scanned once, all files at the same time, then
// each language file is compared with the reference, again all at the same time. The second
// step only reads the reference's scan, never its document, so the threads share nothing
// that is written.

#include <dirent.h>
#include <sys/stat.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Report.h"
#include "ValueChecks.h"
#include "langfile/CodecDecision.h"
#include "langfile/LineScan.h"
#include "langfile/TMemIniFile.h"

namespace langcheck {

std::size_t Summary::PermilleTranslated() const {
    // Nothing to translate counts as fully translated; it also keeps the division below from
    // dividing by zero.
    if (entries == 0) return 1000;
    // Multiplies first, since translated / entries would be 0 for any incomplete file. The result
    // is rounded down: 2 of 3 gives 666, and 1999 of 2000 gives 999, so 1000 means that nothing is
    // left.
    return translated * 1000 / entries;
}

// Counts the reference's own findings along with those of the language files.
std::size_t Report::Count(Severity severity) const {
    std::size_t n = 0;
    auto add = [&](const FileReport& f) {
        for (const Problem& p : f.problems) {
            if (SeverityOf(p.check) == severity) ++n;
        }
    };
    add(reference);
    for (const FileReport& f : languages) add(f);
    return n;
}

int Report::ExitCode() const {
    // A read error outweighs the findings: the status is 2 even when errors were found in the
    // files that could be read. Warnings and info leave it at 0.
    if (!readErrors.empty()) return 2;
    return Count(Severity::Error) > 0 ? 1 : 0;
}

namespace {

// The largest std::size_t, so it also fails every "index < size" test and needs no extra check
// there.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kQuoteLength = 40;
constexpr std::size_t kUntranslatedMinLetters = 2;  // "OK" stays as it is in most languages

// Changes ASCII letters alone and does not ask the locale; bytes from 0x80 up compare as they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = UpperAscii(a[i]);
        const char y = UpperAscii(b[i]);
        // Compared as unsigned, so that bytes from 0x80 up sort after ASCII even where char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Decides between names that differ in letter case alone: "DE.ini" comes before "de.ini".
    // Without it their order would depend on the order in which the folder lists them.
    return a < b;
}

bool MatchesIniPattern(std::string_view name) {
    // The length is tested first, as size() - 4 would wrap around for a shorter name. The name
    // ".ini" itself matches.
    return name.size() >= 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".ini");
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Files of the current folder keep their bare names, without "./" in front.
    if (folder.empty() || folder == ".") return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

struct Listing {
    std::string reference;  // empty when the folder has none
    std::vector<std::string> languages;
    std::string error;
};

// The same rule as the language chooser: every "*.ini" entry (letter case ignored) except the
// reference in any letter case. Folders named like a language file hold no text and are left
// out. Sorted by name, so that reports come out in the same order on every machine.
Listing ListFolder(const std::string& folder, const std::string& referenceName) {
    Listing listing;
    const std::string dirName = folder.empty() ? "." : folder;
    // closedir runs at every return below, and not at all when opendir gave null.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(dirName.c_str()), &closedir);
    if (!dir) {
        listing.error = "Cannot open folder " + dirName + ": " + std::strerror(errno);
        return listing;
    }
    std::vector<std::string> referenceNames;
    // readdir returns null both at the end and on an error; errno alone tells the two apart, so it
    // has to be 0 before the call.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The second test lets in a reference whose name does not end in ".ini".
        if (!MatchesIniPattern(name) && !EqualsIgnoringCase(name, referenceName)) continue;
        struct stat st {};
        // An entry that stat cannot examine, such as a link to nothing, stays in the list and is
        // left for the load to deal with.
        if (::stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (EqualsIgnoringCase(name, referenceName)) {
            referenceNames.push_back(name);
        } else {
            listing.languages.push_back(name);
        }
        // A failed stat above leaves errno set. Without this reset the normal end of the folder
        // would be taken for a read error after the loop.
        errno = 0;
    }
    if (errno != 0) {
        listing.error = "Cannot read folder " + dirName + ": " + std::strerror(errno);
        return listing;
    }
    // The name as given wins over the same name in another letter case.
    std::sort(referenceNames.begin(), referenceNames.end());
    for (const std::string& name : referenceNames) {
        if (name == referenceName) listing.reference = name;
    }
    // With no exact match the first name in byte order is taken, so of "LANG.ini" and "Lang.ini"
    // it is "LANG.ini". The other spellings are not checked as language files either.
    if (listing.reference.empty() && !referenceNames.empty()) listing.reference = referenceNames[0];
    std::sort(listing.languages.begin(), listing.languages.end(), LessIgnoringCase);
    return listing;
}

// Runs work(i) for i in [0, n) on up to `threads` threads.
void ParallelFor(std::size_t n, unsigned threads, const std::function<void(std::size_t)>& work) {
    const std::size_t count = std::min<std::size_t>(threads, n);
    if (count <= 1) {
        // Runs in rising order on the calling thread. CheckFolder depends on this: index 0 has to
        // be done before the others wait for it.
        for (std::size_t i = 0; i < n; ++i) work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // next++ hands every index to exactly one thread, lowest first. Threads that finish early
        // simply take more of them, so one long file does not hold up the rest.
        for (std::size_t i = next++; i < n; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(count - 1);
    // Starts at 1 because the calling thread is one of the workers: for a count of 4, three
    // threads are created.
    for (std::size_t t = 1; t < count; ++t) pool.emplace_back(run);
    run();
    // The threads use next, run and work by reference, so they must all end before this function
    // returns.
    for (std::thread& t : pool) t.join();
}

// ---------------------------------------------------------------------------------------
// One file, loaded and scanned

struct SectionInfo {
    // A view into the document's bytes, like the other views in these structs, so it is good only
    // as long as FileData::doc lives.
    std::string_view name;
    std::size_t line = 0;
    // The section's entries are the range from firstEntry to firstEntry + entryCount in
    // FileData::entries. They lie side by side because the scan adds them in file order.
    std::size_t firstEntry = 0;
    std::size_t entryCount = 0;
    std::size_t hiddenBy = kNone;  // the later section of the same name that look-ups find
};

struct EntryInfo {
    std::string_view key;
    std::string_view value;
    std::size_t line = 0;
    // Index into FileData::sections.
    std::size_t section = 0;
    std::size_t hiddenBy = kNone;  // the later entry of the same key that look-ups find
};

// Lines first to last, both included. Lines of the kind Other are recorded one at a time, so their
// first and last are equal.
struct DroppedLines {
    LineKind kind;
    std::size_t first;
    std::size_t last;
    std::size_t section;    // Other only
    std::string_view text;  // Other only
};

// What one task gathers about one file. Sections and entries refer to each other by index, so
// neither list may be sorted or shortened after the scan.
struct FileData {
    std::string name;
    std::string path;
    std::unique_ptr<TMemIniFile> doc;
    // Not empty when the file could not be loaded; the fields from codec on then hold just their
    // defaults.
    std::string error;
    TextCodec codec = TextCodec::Utf8;
    CodecSource codecSource = CodecSource::Utf8;
    bool bom = false;
    std::vector<SectionInfo> sections;
    std::vector<EntryInfo> entries;
    std::vector<DroppedLines> dropped;
    std::vector<ValueProfile> profiles;  // the reference only: one per entry

    bool Reachable(const EntryInfo& e) const {
        // Both tests are needed: the entries of a hidden section are not marked themselves.
        return e.hiddenBy == kNone && sections[e.section].hiddenBy == kNone;
    }
};

// The entry of a section whose value the document's look-up returned. The document's values
// are views into the same bytes the scan reads, so the value's address names its line.
std::size_t EntryAt(const FileData& f, const SectionInfo& s, const char* value, std::size_t guess) {
    const std::size_t end = s.firstEntry + s.entryCount;
    // Addresses are compared, not texts, since two entries may hold equal values. When the file
    // keeps the reference's order the guess is right and the search below is not needed.
    if (guess >= s.firstEntry && guess < end && f.entries[guess].value.data() == value) {
        return guess;
    }
    const auto first = f.entries.begin() + static_cast<std::ptrdiff_t>(s.firstEntry);
    const auto last = f.entries.begin() + static_cast<std::ptrdiff_t>(end);
    // The search can halve the range because entries were added in file order, so the addresses of
    // their values rise.
    const auto it = std::lower_bound(first, last, value, [](const EntryInfo& e, const char* v) {
        return std::less<const char*>()(e.value.data(), v);
    });
    if (it != last && it->value.data() == value) {
        return static_cast<std::size_t>(it - f.entries.begin());
    }
    return kNone;
}

// Marks the entries of a reachable section that a later entry of the same key hides; with
// `skip`, entries already known to be reached are passed over.
void FindHiddenEntries(FileData& f, const SectionInfo& s, const std::vector<char>* skip) {
    // The look-up goes by the section's name, so s must be the copy that look-ups reach; for a
    // hidden one the answers would come from the other section.
    for (std::size_t e = s.firstEntry; e < s.firstEntry + s.entryCount; ++e) {
        if (skip && (*skip)[e]) continue;
        EntryInfo& entry = f.entries[e];
        const std::optional<std::string_view> v = f.doc->FindValue(s.name, entry.key);
        if (!v) continue;
        if (v->data() == entry.value.data()) {
            entry.value = *v;  // the document's reading of the value is the one compared
            continue;
        }
        // With key "a" at entries 3 and 5 the look-up returns the value of 5, so entry 3 gets
        // hiddenBy 5, while entry 5 finds itself above. The guess kNone leads straight to the
        // search.
        entry.hiddenBy = EntryAt(f, s, v->data(), kNone);
    }
}

void Load(FileData& f, bool isReference, const EncodingChoice& encodings) {
    try {
        // A failed load becomes text in f.error. Leaving a worker thread, the exception would end
        // the program.
        f.doc = std::make_unique<TMemIniFile>(f.path);
    } catch (const std::exception& e) {
        f.error = e.what();
        return;
    }
    f.bom = f.doc->HasByteOrderMark();
    const CodecDecision decision = f.doc->Codec(encodings.For(f.name));
    f.codec = decision.codec;
    f.codecSource = decision.source;
    // Serves the reserve below alone; a sum that is too small costs a reallocation, nothing more.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < f.doc->SectionCount(); ++i) lines += f.doc->LineCount(i);
    f.sections.reserve(f.doc->SectionCount());
    f.entries.reserve(lines);
    std::size_t lastNonBlank = 0;
    ScanLanguageFile(f.doc->Bytes(), [&](const ScannedLine& l) {
        switch (l.kind) {
            case LineKind::Blank:
                // Returns without touching lastNonBlank, so that blank lines do not break a run of
                // comments.
                return;
            case LineKind::Header:
                // The section's entries start where the list ends now; the count grows as they are
                // read.
                f.sections.push_back({l.name, l.number, f.entries.size(), 0, kNone});
                break;
            case LineKind::Entry:
                f.entries.push_back({l.name, l.value, l.number, l.section, kNone});
                // Relies on the scan numbering its sections in the order of the headers, so that
                // l.section is one already added above.
                ++f.sections[l.section].entryCount;
                break;
            case LineKind::Other:
                f.dropped.push_back({l.kind, l.number, l.number, l.section, l.text});
                break;
            case LineKind::Comment:
            case LineKind::BeforeFirstHeader:
                // Runs of such lines, blank lines between them included, make one finding.
                if (!f.dropped.empty() && f.dropped.back().kind == l.kind &&
                    f.dropped.back().last == lastNonBlank) {
                    f.dropped.back().last = l.number;
                } else {
                    f.dropped.push_back({l.kind, l.number, l.number, 0, {}});
                }
                break;
        }
        lastNonBlank = l.number;
    });

    // Which copies the look-ups reach: the document's own answer, so the rules cannot drift.
    for (std::size_t i = 0; i < f.sections.size(); ++i) {
        SectionInfo& s = f.sections[i];
        const std::size_t found = f.doc->FindSection(s.name);
        // Another index means that look-ups end at a different copy of this name. An index past
        // the end means that nothing was found, and the section stays unmarked. The document and
        // the scan must number the sections alike.
        if (found != i && found < f.sections.size()) s.hiddenBy = found;
    }
    if (isReference) {
        // A language file's entries are reached by the walk over the reference's instead;
        // only those it does not reach are looked up (FindHiddenEntries).
        for (const SectionInfo& s : f.sections) {
            if (s.hiddenBy == kNone) FindHiddenEntries(f, s, nullptr);
        }
        // Runs parallel to entries, so one index serves both. Entries that no look-up reaches keep
        // an empty profile; CompareLanguage skips them. The profiles come after FindHiddenEntries,
        // which sets the marks and the final values.
        f.profiles.resize(f.entries.size());
        for (std::size_t e = 0; e < f.entries.size(); ++e) {
            if (f.Reachable(f.entries[e])) f.profiles[e] = ProfileOf(f.codec, f.entries[e].value);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Findings

std::string Utf8(TextCodec codec, std::string_view bytes) {
    if (codec == TextCodec::Utf8) return std::string(bytes);
    return DecodeText(codec, bytes).toStdString();
}

std::string Quote(TextCodec codec, std::string_view value) {
    QString text = DecodeText(codec, value);
    // Counts the UTF-16 units of the decoded text, not bytes: 40 Cyrillic letters, 80 bytes in
    // UTF-8, are quoted whole, and from 41 on the rest becomes "...".
    if (text.size() > static_cast<qsizetype>(kQuoteLength)) {
        text.truncate(static_cast<qsizetype>(kQuoteLength));
        text += QStringLiteral("...");
    }
    return "\"" + text.toStdString() + "\"";
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Adds findings to a list that belongs to the caller and drops those of disabled checks, so
// callers need not ask first. It holds references, so both the set and the list must outlive it.
class Findings {
public:
    Findings(const CheckSet& disabled, std::vector<Problem>& out)
        : disabled_(disabled), out_(out) {}

    // Also open to callers, so that they can spare the work of preparing a finding nobody wants.
    bool On(Check check) const { return !disabled_[static_cast<std::size_t>(check)]; }

    void Section(Check check, const FileData& f, const SectionInfo& s, std::string message) {
        if (!On(check)) return;
        const std::string name = Utf8(f.codec, s.name);
        out_.push_back({f.name, s.line, check, "[" + name + "]", name, {}, std::move(message)});
    }
    void Entry(Check check, const FileData& f, const EntryInfo& e, std::string message) {
        // The label names the entry in the file the line belongs to.
        Entry(check, f.name, e.line, f, e, std::move(message));
    }
    void Entry(Check check, const std::string& file, std::size_t line, const FileData& f,
               const EntryInfo& e, std::string message) {
        if (!On(check)) return;
        std::string section = Utf8(f.codec, f.sections[e.section].name);
        std::string key = Utf8(f.codec, e.key);
        // The items of a braced list are evaluated from left to right, so the label is put
        // together before section and key are moved away.
        out_.push_back({file, line, check, section + "." + key, std::move(section), std::move(key),
                        std::move(message), true});
    }
    // A line of a section that is not an entry.
    void InSection(Check check, const FileData& f, const SectionInfo& s, std::size_t line,
                   std::string message) {
        if (!On(check)) return;
        const std::string name = Utf8(f.codec, s.name);
        out_.push_back({f.name, line, check, "[" + name + "]", name, {}, std::move(message)});
    }
    void File(Check check, const FileData& f, std::size_t line, std::string message) {
        if (!On(check)) return;
        out_.push_back({f.name, line, check, {}, {}, {}, std::move(message)});
    }

private:
    const CheckSet& disabled_;
    std::vector<Problem>& out_;
};

// Duplicates whose earlier copy no look-up reaches. Keys inside a hidden section are not
// reported one by one: the section's own finding covers them.
void ReportShadowed(const FileData& f, Findings& findings) {
    for (const SectionInfo& s : f.sections) {
        if (s.hiddenBy == kNone) continue;
        const SectionInfo& later = f.sections[s.hiddenBy];
        findings.Section(
            Check::Shadowed, f, s,
            "the section [" + Utf8(f.codec, later.name) + "] at line " +
                std::to_string(later.line) + " has the same name and is the one read, so " +
                (s.entryCount == 0 ? std::string("this copy is")
                                   : Plural(s.entryCount, "entry", "entries") + " here " +
                                         (s.entryCount == 1 ? "is" : "are")) +
                " never used");
    }
    for (const EntryInfo& e : f.entries) {
        if (e.hiddenBy == kNone || f.sections[e.section].hiddenBy != kNone) continue;
        findings.Entry(Check::Shadowed, f, e,
                       "set again at line " + std::to_string(f.entries[e.hiddenBy].line) +
                           "; only the last value is read, so this one is never used");
    }
}

void ReportDropped(const FileData& f, Findings& findings) {
    for (const DroppedLines& d : f.dropped) {
        const std::string lines =
            d.first == d.last ? "line " + std::to_string(d.first)
                              : "lines " + std::to_string(d.first) + "-" + std::to_string(d.last);
        switch (d.kind) {
            case LineKind::Comment:
                findings.File(Check::Dropped, f, d.first,
                              "comment " + lines + (d.first == d.last ? " is" : " are") +
                                  " not kept when the file is saved");
                break;
            case LineKind::BeforeFirstHeader:
                findings.File(Check::Dropped, f, d.first,
                              lines + (d.first == d.last ? " comes" : " come") +
                                  " before the first [section] header: ignored, and not kept "
                                  "when the file is saved");
                break;
            case LineKind::Other:
                findings.InSection(Check::Dropped, f, f.sections[d.section], d.first,
                                   Quote(f.codec, d.text) +
                                       " has no \"=\": it is kept, but never shown or compared");
                break;
            // Load records no other kinds in dropped.
            default:
                break;
        }
    }
}

std::size_t FirstLineBeyondAscii(const FileData& f) {
    std::size_t found = 0;
    ScanLanguageFile(f.doc->Bytes(), [&](const ScannedLine& l) {
        // The first hit wins; later lines are passed over. The value 0 can stand for "not found"
        // because lines are counted from 1.
        if (found != 0) return;
        for (char c : l.text) {
            // Where char is signed these bytes are negative, and without the cast the comparison
            // would not find them.
            if (static_cast<unsigned char>(c) >= 0x80) {
                found = l.number;
                return;
            }
        }
    });
    return found == 0 ? 1 : found;
}

// A code page and where it came from: "Windows-1251 (detected)"; UTF-8 alone.
std::string CodecText(TextCodec codec, CodecSource source) {
    std::string text = CodecName(codec);
    if (source != CodecSource::Utf8) text += std::string(" (") + CodecSourceName(source) + ")";
    return text;
}

void ReportEncoding(const FileData& ref, const FileData& f, Findings& findings) {
    // The code page and the byte-order mark are tested separately, so a file can get a finding for
    // each.
    if (f.codec != ref.codec) {
        std::string message = "read as " + CodecText(f.codec, f.codecSource);
        if (f.codec != TextCodec::Utf8) message += ", not valid UTF-8";
        message += ", but the reference " + ref.name + " is " +
                   CodecText(ref.codec, ref.codecSource) +
                   "; this line holds its first character beyond ASCII";
        findings.File(Check::Encoding, f, FirstLineBeyondAscii(f), std::move(message));
    }
    if (f.bom && !ref.bom) {
        findings.File(
            Check::Encoding, f, 1,
            "starts with a UTF-8 byte-order mark; the reference " + ref.name + " has none");
    } else if (!f.bom && ref.bom) {
        findings.File(Check::Encoding, f, 1,
                      "has no byte-order mark; the reference " + ref.name +
                          " starts with a UTF-8 byte-order mark");
    }
}

std::string PlaceholderList(std::string_view value) {
    const std::vector<std::string_view> found = Placeholders(value);
    if (found.empty()) return "none";
    std::string text;
    for (std::string_view p : found) {
        if (!text.empty()) text += " ";
        text += p;
    }
    return text;
}

// The format checks of one translated value against the reference's.
void CompareFormat(TextCodec refCodec, const EntryInfo& r, const ValueProfile& rp,
                   const FileData& f, const EntryInfo& e, Findings& findings) {
    const ValueProfile p = ProfileOf(f.codec, e.value);
    // Either side is enough, since a placeholder that just one of them has is a difference too.
    // When neither can have any, both lists are empty and the work is spared.
    if (findings.On(Check::Placeholders) && (rp.mayHavePlaceholders || p.mayHavePlaceholders)) {
        // Signs only: no part of a character of two bytes counts as "%" or "{".
        std::string refScratch;
        std::string scratch;
        // The view may point into the scratch string, so each side has its own, and both live
        // until the message is built.
        const std::string_view refSigns = SignsOf(refCodec, r.value, refScratch);
        const std::string_view signs = SignsOf(f.codec, e.value, scratch);
        if (!SamePlaceholders(refSigns, signs))
            findings.Entry(Check::Placeholders, f, e,
                           "placeholders here: " + PlaceholderList(signs) +
                               "; in the reference: " + PlaceholderList(refSigns));
    }
    // The numbers are compared, not the places: "&Open" and "O&pen" agree, while "Open" against
    // "&Open" gives 0 here and 1 in the reference.
    if (p.accelerators != rp.accelerators) {
        findings.Entry(Check::Accelerator, f, e,
                       Plural(p.accelerators, "accelerator mark", "accelerator marks") +
                           " (&) here; the reference has " + std::to_string(rp.accelerators));
    }
    if (p.lineBreaks != rp.lineBreaks) {
        findings.Entry(Check::LineBreaks, f, e,
                       Plural(p.lineBreaks, "line break", "line breaks") +
                           " (\\n) here; the reference has " + std::to_string(rp.lineBreaks));
    }
    if (p.closing != rp.closing) {
        findings.Entry(Check::Punctuation, f, e,
                       std::string("ends with ") + ClosingText(p.closing) +
                           " here; the reference ends with " + ClosingText(rp.closing));
    }
}

// Walks the reference's entries first and then what is left over in f. Each reference entry that
// look-ups reach adds one to entries and one to exactly one of missing, empty, untranslated and
// translated, whether or not the check is disabled.
FileReport CompareLanguage(const FileData& ref, FileData& f, const CheckSet& disabled) {
    FileReport report;
    report.file = f.name;
    report.codec = f.codec;
    report.codecSource = f.codecSource;
    report.byteOrderMark = f.bom;
    std::vector<Problem> missing;
    Findings own(disabled, report.problems);
    // Kept apart from the others because the line of a missing entry is one in the reference and
    // must not be sorted among the lines of f.
    Findings absent(disabled, missing);
    Summary& sum = report.summary;

    ReportEncoding(ref, f, own);
    ReportDropped(f, own);

    // What is still 0 after the walk was not asked for by the reference and may be extra.
    std::vector<char> sectionMatched(f.sections.size(), 0);
    std::vector<char> entryMatched(f.entries.size(), 0);
    for (const SectionInfo& rs : ref.sections) {
        if (rs.hiddenBy != kNone) continue;
        // Gives the copy that look-ups reach, or an index past the end when f has no such section;
        // hence the comparisons with size() below.
        const std::size_t ls = f.doc->FindSection(rs.name);
        if (ls < f.sections.size()) sectionMatched[ls] = 1;
        std::size_t guess = ls < f.sections.size() ? f.sections[ls].firstEntry : kNone;
        for (std::size_t ri = rs.firstEntry; ri < rs.firstEntry + rs.entryCount; ++ri) {
            const EntryInfo& r = ref.entries[ri];
            if (r.hiddenBy != kNone) continue;
            ++sum.entries;
            const std::optional<std::string_view> v =
                ls < f.sections.size() ? f.doc->FindValue(rs.name, r.key) : std::nullopt;
            const std::size_t li = v ? EntryAt(f, f.sections[ls], v->data(), guess) : kNone;
            // Reached when the section is absent as well as when just the key is; the message says
            // which.
            if (li == kNone) {
                ++sum.missing;
                absent.Entry(Check::Missing, ref.name, r.line, ref, r,
                             (ls < f.sections.size()
                                  ? "no entry in " + f.name
                                  : f.name + " has no section [" + Utf8(ref.codec, rs.name) + "]") +
                                 "; the reference has " + Quote(ref.codec, r.value));
                continue;
            }
            entryMatched[li] = 1;
            // Expects the next reference entry right after this one. Where the order differs,
            // EntryAt falls back to its search, so a wrong guess costs time but not the result.
            guess = li + 1;
            EntryInfo& e = f.entries[li];
            e.value = *v;  // the document's reading of the value is the one compared
            if (e.value.empty()) {
                // Empty on both sides is as it should be and counts as translated.
                if (r.value.empty()) {
                    ++sum.translated;
                } else {
                    ++sum.empty;
                    own.Entry(Check::Empty, f, e,
                              "the value is empty; the reference has " + Quote(ref.codec, r.value));
                }
                continue;
            }
            if (e.value == r.value) {
                // An equal value is reported from three letters on: "OK" has two and counts as
                // translated, "Yes" has three and counts as untranslated.
                if (LetterCount(ref.codec, r.value, kUntranslatedMinLetters) >
                    kUntranslatedMinLetters) {
                    ++sum.untranslated;
                    own.Entry(Check::Untranslated, f, e,
                              "same text as the reference: " + Quote(ref.codec, r.value));
                } else {
                    ++sum.translated;
                }
                // Equal values go no further, so the format checks are made on differing ones
                // alone.
                continue;
            }
            ++sum.translated;
            // The value counts as translated even if its format turns out to differ. The index ri
            // fits both the entries and the profiles of the reference.
            CompareFormat(ref.codec, r, ref.profiles[ri], f, e, own);
        }
    }

    // Has to come after the walk, which filled entryMatched, and before the reports below, which
    // read the hiddenBy marks set here. Entries the walk has reached need no second look-up.
    for (const SectionInfo& s : f.sections) {
        if (s.hiddenBy == kNone) FindHiddenEntries(f, s, &entryMatched);
    }
    ReportShadowed(f, own);

    const std::string noRow = "the reference " + ref.name + " has no such ";
    for (std::size_t i = 0; i < f.sections.size(); ++i) {
        const SectionInfo& s = f.sections[i];
        if (s.hiddenBy != kNone) continue;
        // A section the reference lacks gets one finding that gives the number of its entries, not
        // one for each.
        if (!sectionMatched[i]) {
            own.Section(
                Check::Extra, f, s,
                noRow + "section, so the comparison window never shows " +
                    (s.entryCount == 0 ? std::string("it")
                                       : "its " + Plural(s.entryCount, "entry", "entries")));
            continue;
        }
        for (std::size_t e = s.firstEntry; e < s.firstEntry + s.entryCount; ++e) {
            // A hidden duplicate already has its shadowed finding and is not reported as extra as
            // well.
            if (entryMatched[e] || f.entries[e].hiddenBy != kNone) continue;
            own.Entry(Check::Extra, f, f.entries[e],
                      noRow + "entry, so the comparison window never shows it");
        }
    }

    // By line, then in the order of the Check enum; findings equal in both keep the order in which
    // they were added. The missing entries join afterwards and stay in the reference's order.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const Problem& a, const Problem& b) {
                         if (a.line != b.line) return a.line < b.line;
                         return a.check < b.check;
                     });
    report.problems.insert(report.problems.end(), std::make_move_iterator(missing.begin()),
                           std::make_move_iterator(missing.end()));
    return report;
}

}  // namespace

Report CheckFolder(const Options& options) {
    Report report;
    report.folder = options.folder.empty() ? "." : options.folder;
    const Listing listing = ListFolder(options.folder, options.reference);
    if (!listing.error.empty()) {
        report.readErrors.push_back(listing.error);
        return report;
    }
    if (listing.reference.empty()) {
        report.readErrors.push_back("Cannot find the reference file " + options.reference +
                                    " in folder " + report.folder);
        return report;
    }

    // Index 0 is the reference and i + 1 the language file i. The vector must not change its size
    // later, as the tasks work on its elements by reference.
    std::vector<FileData> files(1 + listing.languages.size());
    files[0].name = listing.reference;
    for (std::size_t i = 0; i < listing.languages.size(); ++i) {
        files[i + 1].name = listing.languages[i];
    }
    for (FileData& f : files) f.path = JoinPath(options.folder, f.name);
    // 0 asks for one thread per processor. hardware_concurrency may itself return 0 when it cannot
    // tell, hence the lower limit of 1.
    const unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());

    // Each language file is loaded and compared by one task, so that its bytes are still in
    // the cache when compared; tasks wait for the reference, which the first task loads.
    std::promise<void> referenceLoaded;
    // Shared because several threads wait for it. Waiting also makes what Load wrote into files[0]
    // visible to them.
    const std::shared_future<void> referenceReady = referenceLoaded.get_future().share();
    std::vector<FileReport> languages(listing.languages.size());
    ParallelFor(files.size(), threads, [&](std::size_t i) {
        // ParallelFor hands out index 0 first, so by the time another task waits, the reference is
        // being loaded or is done. In another order a single thread would wait for itself forever.
        if (i == 0) {
            Load(files[0], true, options.encodings);
            // Reached after a failed load too, since Load returns with the error set; without it
            // the other tasks would not wake up.
            referenceLoaded.set_value();
            return;
        }
        FileData& f = files[i];
        Load(f, false, options.encodings);
        // Has to come before files[0].error is read, as the first task may still be writing it.
        referenceReady.wait();
        if (f.error.empty() && files[0].error.empty()) {
            // Each task writes to its own element, so no lock is needed.
            languages[i - 1] = CompareLanguage(files[0], f, options.disabled);
        }
        // The findings hold copies: the file can go.
        f.doc.reset();
        // These lists hold views into the bytes just released, so they go with them. The name and
        // the error stay, for the loops below.
        f.sections = {};
        f.entries = {};
        f.dropped = {};
    });

    // Collected after all tasks have ended and in the order of files, so the list does not depend
    // on which thread was faster.
    for (const FileData& f : files) {
        if (!f.error.empty()) report.readErrors.push_back(f.error);
    }
    const FileData& ref = files[0];
    report.reference.file = ref.name;
    report.reference.codec = ref.codec;
    report.reference.codecSource = ref.codecSource;
    report.reference.byteOrderMark = ref.bom;
    // Language files that failed as well are already listed; referenceRead stays unset.
    if (!ref.error.empty()) return report;
    report.referenceRead = true;
    Findings refFindings(options.disabled, report.reference.problems);
    // Of the reports made here this is the one the reference gets: its dropped lines are not
    // reported.
    ReportShadowed(ref, refFindings);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // An unreadable file appears under readErrors alone; an empty report in the list would
        // look like a file without findings.
        if (files[i + 1].error.empty()) report.languages.push_back(std::move(languages[i]));
    }
    return report;
}

}  // namespace langcheck
