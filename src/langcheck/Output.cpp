// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "OutputParts.h"
#include "review/Wording.h"

using namespace langfile;

namespace langcheck {

using namespace review;

namespace {

// Integer arithmetic gives the one decimal without floating-point rounding: 875 permille splits
// into 87 and 5 and reads "87.5%", and 1000 reads "100.0%".
std::string PercentText(const Summary& s) {
    const std::size_t permille = s.PermilleTranslated();
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

// An uncommitted change returns with its state alone, so a reader of the JSON has to look at
// "state" before it expects "commit", "shortCommit" or "date". The other kinds go on to write all
// three.
QJsonObject ChangeJson(const ValueChange& change) {
    QJsonObject o;
    switch (change.kind) {
        case ValueChange::Kind::Uncommitted:
            o[u"state"] = QStringLiteral("uncommitted");
            return o;
        case ValueChange::Kind::AtOrBefore:
            o[u"state"] = QStringLiteral("atOrBefore");
            break;
        case ValueChange::Kind::Commit:
        case ValueChange::Kind::Unknown:
            o[u"state"] = QStringLiteral("commit");
            break;
    }
    o[u"commit"] = JsonText(change.commit);
    o[u"shortCommit"] = JsonText(change.shortId);
    o[u"date"] = JsonText(change.date);
    return o;
}

// Members that do not apply are left out rather than written as null or empty: "key" needs an
// entry, and the two change members need an outdated finding.
QJsonArray ProblemsJson(const FileReport& f) {
    QJsonArray problems;
    for (const Problem& p : f.problems) {
        QJsonObject o;
        o[u"file"] = JsonText(p.file);
        o[u"line"] = static_cast<qint64>(p.line);
        o[u"severity"] = JsonText(SeverityName(SeverityOf(p.check)));
        o[u"check"] = JsonText(CheckName(p.check));
        // "section" depends on the subject, not on its own text, so it may be written as an empty
        // string.
        if (!p.subject.empty()) {
            o[u"subject"] = JsonText(p.subject);
            o[u"section"] = JsonText(p.section);
        }
        if (p.entry) o[u"key"] = JsonText(p.key);
        o[u"message"] = JsonText(p.message.Exact());
        if (p.outdated) {
            o[u"referenceChange"] = ChangeJson(p.outdated->reference);
            o[u"translationChange"] = ChangeJson(p.outdated->translation);
            if (p.outdated->before) o[u"referenceBefore"] = JsonText(*p.outdated->before);
            o[u"referenceAfter"] = JsonText(p.outdated->after);
        }
        problems.append(o);
    }
    return problems;
}

// The summary's last words: the code page and where it came from, or the UTF-16 form, and
// the dialect ("UTF-16LE with byte-order mark, quoted values").
std::string EncodingOfFile(const FileReport& f) {
    // The form of a UTF-16 file says everything about its encoding, so codec, source and
    // alternative are consulted for the other files only.
    std::string text = IsUtf16(f.encoding) ? std::string(FileEncodingText(f.encoding))
                                           : CodecText(f.codec, f.codecSource, f.alternative);
    const std::string dialect = DialectText(f.dialect);
    if (!dialect.empty()) text += ", " + dialect;
    return text;
}

// QJsonObject keeps its keys sorted, so the order of the assignments here has no effect on the
// output. JsonStart adds "path" to the result and JsonFile adds "summary".
QJsonObject FileJson(const FileReport& f) {
    QJsonObject o;
    o[u"file"] = JsonText(f.file);
    // "encoding" is the UTF-16 form or else the code page, while "fileEncoding" below is the form
    // of the file in either case.
    o[u"encoding"] = QString::fromLatin1(IsUtf16(f.encoding) ? FileEncodingText(f.encoding)
                                                             : CodecName(f.codec));
    o[u"fileEncoding"] = QString::fromLatin1(FileEncodingName(f.encoding));
    // The array is written even when neither flag is set, so an empty "dialect" means a file with
    // no peculiarity of these two kinds.
    QJsonArray dialect;
    if (f.dialect.quoted) dialect.append(QStringLiteral("quoted"));
    if (f.dialect.sectionless) dialect.append(QStringLiteral("sectionless"));
    o[u"dialect"] = dialect;
    o[u"encodingSource"] = QString::fromLatin1(CodecSourceName(f.codecSource));
    if (f.alternative) o[u"encodingAlternative"] = QString::fromLatin1(CodecName(*f.alternative));
    o[u"byteOrderMark"] = f.byteOrderMark;
    o[u"problems"] = ProblemsJson(f);
    return o;
}

}  // namespace

// TextEnd makes the same test of referenceRead, so head and end are either both written or both
// empty.
std::string TextStart(const Report& head) {
    std::string out;
    if (!head.referenceRead) return out;
    for (const Problem& p : head.reference.problems) AppendProblemLine(out, p);
    return out;
}

// Unlike TextStart and TextEnd this has no report to test, so the caller must not call it when the
// reference was not read. FormatText returns before its loop for that reason.
std::string TextFile(const FileReport& f) {
    std::string out;
    for (const Problem& p : f.problems) AppendProblemLine(out, p);
    const Summary& s = f.summary;
    AppendVisible(out, f.file);
    out += ": " + Plural(s.entries, "entry", "entries") + ", " + std::to_string(s.translated) +
           " translated (" + PercentText(s) + "), " + std::to_string(s.missing) + " missing, " +
           std::to_string(s.empty) + " empty, " + std::to_string(s.untranslated) +
           " untranslated; " + EncodingOfFile(f) + "\n";
    return out;
}

std::string TextEnd(const Report& tail, const RunFacts& run, const Tally& tally) {
    std::string out;
    if (!tail.referenceRead) return out;
    // Lines about the run, not the files: "langcheck: " like the totals, so that tools that
    // read FILE:LINE: findings pass them over.
    for (const Notice& notice : tail.notices) {
        out += "langcheck: ";
        out += SeverityName(Severity::Info);
        out += ": ";
        out += CheckName(notice.check);
        out += ": ";
        out += notice.message.Shown();
        out += '\n';
    }
    out += ClosingLines(tail.reference.file, tally, run);
    return out;
}

std::string FormatText(const Report& report, const RunFacts& run) {
    std::string out = TextStart(report);
    if (!report.referenceRead) return out;
    for (const FileReport& f : report.languages) out += TextFile(f);
    out += TextEnd(report, run, TallyOf(report));
    return out;
}

// The severity comes from the check and is used as an index: bySeverity has three slots, so the
// values of Severity must stay within 0 to 2.
void Tally::Add(const FileReport& f) {
    for (const Problem& p : f.problems) ++bySeverity[static_cast<std::size_t>(SeverityOf(p.check))];
}

// Add leaves `languages` alone, which lets the reference go through it too. The count is therefore
// set here from the list.
Tally TallyOf(const Report& report) {
    Tally tally;
    tally.Add(report.reference);
    for (const FileReport& f : report.languages) tally.Add(f);
    tally.languages = report.languages.size();
    return tally;
}

// The position in kFormatNames becomes the enum value, so both lists must keep the same order:
// "json" is found at 1, which is Format::Json. The comparison is exact, and "JSON" gives nullopt.
std::optional<Format> FormatFromName(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i) {
        if (kFormatNames[i] == name) return static_cast<Format>(i);
    }
    return std::nullopt;
}

std::string FormatReport(const Report& report, const RunFacts& run, Format format) {
    switch (format) {
        case Format::Text:
            return FormatText(report, run);
        case Format::Json:
            return FormatJson(report, run);
        case Format::Sarif:
            return FormatSarif(report);
        case Format::Github:
            return FormatGithub(report, run);
        case Format::Gitlab:
            return FormatGitlab(report);
        case Format::Junit:
            // JUnit is returned after the switch so that every path returns a value. A Format
            // added without a case of its own would come out as JUnit.
            break;
    }
    return FormatJunit(report, run);
}

int ExitCode(const Report& report, const RunFacts& run) {
    return ExitCode(!report.readErrors.empty(), TallyOf(report), run);
}

int ExitCode(bool readErrors, const Tally& tally, const RunFacts& run) {
    // Read errors win over findings: a run with both gives 2, not 1.
    if (readErrors) return 2;
    // With three warnings and no errors, FailOn::Warning gives 1 and FailOn::Error gives 0.
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Info}) {
        if (Fails(severity, run.failOn) && tally.Count(severity) > 0) return 1;
    }
    return 0;
}

namespace {

// A value as QJsonDocument indents it, `depth` levels (four spaces each) into the document,
// its first line without its indent: the document is written a part at a time, in the same
// form as one whole document.
std::string Indented(const QJsonValue& value, int depth) {
    // The array is needed because QJsonDocument takes only an array or object at its top, while
    // the values here may be plain strings or numbers.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Indented);
    // "[\n    VALUE\n]\n": the value's lines, each one level in.
    const std::string_view whole(text.constData(), static_cast<std::size_t>(text.size()));
    // Six characters come before the value and three after it. The test keeps the subtraction
    // below from wrapping around; the number 5 gives ten characters, of which one is left.
    if (whole.size() < 9) return {};
    const std::string_view body = whole.substr(6, whole.size() - 9);
    // The array already put the value one level in, so depth 1 adds nothing and depth 2 adds four
    // spaces. The depth must be at least 1.
    const std::string deeper(static_cast<std::size_t>(depth - 1) * 4, ' ');
    std::string out;
    out.reserve(body.size());
    // Line breaks inside JSON strings are escaped, so each '\n' found here belongs to the layout
    // and indenting after it cannot alter a value.
    for (std::size_t at = 0;;) {
        const std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos) {
            out.append(body.substr(at));
            return out;
        }
        out.append(body.substr(at, end + 1 - at));
        out += deeper;
        at = end + 1;
    }
}

// The key is written as it stands, without escaping, so it must be plain text like the literals
// passed here.
void AppendMember(std::string& out, std::string_view key, const QJsonValue& value, bool last) {
    out += "    \"";
    out += key;
    out += "\": ";
    out += Indented(value, 1);
    out += last ? "\n" : ",\n";
}

}  // namespace

// The result ends inside the open "languages" array, and JsonEnd must follow to close it. Without
// a reference, "files" and "reference" are left out, but the array is still opened so that the
// whole stays valid JSON.
std::string JsonStart(const Report& head) {
    std::string out = "{\n";
    AppendMember(out, "folder", JsonText(head.folder), false);
    if (head.referenceRead) {
        AppendMember(out, "files", JsonText(head.pattern), false);
        QJsonObject reference = FileJson(head.reference);
        reference[u"path"] = JsonText(head.referencePath);
        AppendMember(out, "reference", reference, false);
    }
    out += "    \"languages\": [";
    return out;
}

std::string JsonFile(const FileReport& f, bool first) {
    QJsonObject o = FileJson(f);
    const Summary& s = f.summary;
    QJsonObject summary;
    summary[u"entries"] = static_cast<qint64>(s.entries);
    summary[u"translated"] = static_cast<qint64>(s.translated);
    summary[u"missing"] = static_cast<qint64>(s.missing);
    summary[u"empty"] = static_cast<qint64>(s.empty);
    summary[u"untranslated"] = static_cast<qint64>(s.untranslated);
    summary[u"percentTranslated"] = static_cast<double>(s.PermilleTranslated()) / 10.0;
    o[u"summary"] = summary;
    // The comma goes before each later file rather than after each one, because while the check is
    // running nobody knows whether another file will come.
    std::string out = first ? "\n        " : ",\n        ";
    out += Indented(o, 2);
    return out;
}

// The totals and the exit code come from the same tally, which must already include the reference
// and all language files.
std::string JsonEnd(const Report& tail, const RunFacts& run, const Tally& tally) {
    std::string out = "\n    ],\n";
    QJsonArray unreadable;
    for (const std::string& e : tail.readErrors) unreadable.append(JsonText(e));
    AppendMember(out, "unreadable", unreadable, false);
    QJsonArray notices;
    for (const Notice& notice : tail.notices) {
        QJsonObject o;
        o[u"severity"] = JsonText(SeverityName(Severity::Info));
        o[u"check"] = JsonText(CheckName(notice.check));
        o[u"message"] = JsonText(notice.message.Exact());
        notices.append(o);
    }
    AppendMember(out, "notices", notices, false);
    QJsonObject totals;
    totals[u"errors"] = static_cast<qint64>(tally.Count(Severity::Error));
    totals[u"warnings"] = static_cast<qint64>(tally.Count(Severity::Warning));
    totals[u"info"] = static_cast<qint64>(tally.Count(Severity::Info));
    AppendMember(out, "totals", totals, false);
    // Without a baseline the member is missing altogether, which differs from a baseline that took
    // nothing out: that one gives "recorded": 0.
    if (run.baselineUsed) {
        QJsonObject baseline;
        baseline[u"recorded"] = static_cast<qint64>(run.baselined);
        QJsonArray fixed;
        for (const FixedFinding& f : run.fixed) {
            QJsonObject o;
            o[u"file"] = JsonText(f.file);
            o[u"check"] = JsonText(f.check);
            if (!f.subject.empty()) o[u"subject"] = JsonText(f.subject);
            fixed.append(o);
        }
        baseline[u"fixed"] = fixed;
        AppendMember(out, "baseline", baseline, false);
    }
    // This must stay the last member, as it is the one written without a comma.
    AppendMember(out, "exitCode", ExitCode(!tail.readErrors.empty(), tally, run), true);
    out += "}\n";
    return out;
}

// There is no early return as in FormatText: a folder that could not be checked still gives a
// complete document, with its read errors under "unreadable".
std::string FormatJson(const Report& report, const RunFacts& run) {
    std::string out = JsonStart(report);
    bool first = true;
    for (const FileReport& f : report.languages) {
        out += JsonFile(f, first);
        first = false;
    }
    out += JsonEnd(report, run, TallyOf(report));
    return out;
}

}  // namespace langcheck
