#include "Output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include "review/Wording.h"

namespace langcheck {

using namespace review;

namespace {

std::string PercentText(const Summary& s) {
    const std::size_t permille = s.PermilleTranslated();
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

// A name from the folder or a file, made fit for a line of the report.
void AppendVisible(std::string& out, std::string_view text) {
    if (NeedsEscaping(text)) {
        out += VisibleText(text);
    } else {
        out += text;
    }
}

void AppendProblem(std::string& out, const Problem& p) {
    AppendVisible(out, p.file);
    out += ':';
    out += std::to_string(p.line);
    out += ": ";
    out += SeverityName(SeverityOf(p.check));
    out += ": ";
    out += CheckName(p.check);
    out += ": ";
    if (!p.subject.empty()) {
        AppendVisible(out, p.subject);
        out += ": ";
    }
    out += p.message.Shown();
    out += '\n';
}

// Every character kept: QString::fromUtf8 would drop a U+FEFF at the start, as a byte-order
// mark, from a key or value that begins with one.
QString Q(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
QString Q(const std::string& utf8) { return Q(std::string_view(utf8)); }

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
    o[u"commit"] = Q(change.commit);
    o[u"shortCommit"] = Q(change.shortId);
    o[u"date"] = Q(change.date);
    return o;
}

QJsonArray ProblemsJson(const FileReport& f) {
    QJsonArray problems;
    for (const Problem& p : f.problems) {
        QJsonObject o;
        o[u"file"] = Q(p.file);
        o[u"line"] = static_cast<qint64>(p.line);
        o[u"severity"] = Q(SeverityName(SeverityOf(p.check)));
        o[u"check"] = Q(CheckName(p.check));
        if (!p.subject.empty()) {
            o[u"subject"] = Q(p.subject);
            o[u"section"] = Q(p.section);
        }
        if (p.entry) o[u"key"] = Q(p.key);
        o[u"message"] = Q(p.message.Exact());
        if (p.outdated) {
            o[u"referenceChange"] = ChangeJson(p.outdated->reference);
            o[u"translationChange"] = ChangeJson(p.outdated->translation);
            if (p.outdated->before) o[u"referenceBefore"] = Q(*p.outdated->before);
            o[u"referenceAfter"] = Q(p.outdated->after);
        }
        problems.append(o);
    }
    return problems;
}

QJsonObject FileJson(const FileReport& f) {
    QJsonObject o;
    o[u"file"] = Q(f.file);
    o[u"encoding"] = QString::fromLatin1(CodecName(f.codec));
    o[u"encodingSource"] = QString::fromLatin1(CodecSourceName(f.codecSource));
    if (f.alternative) o[u"encodingAlternative"] = QString::fromLatin1(CodecName(*f.alternative));
    o[u"byteOrderMark"] = f.byteOrderMark;
    o[u"problems"] = ProblemsJson(f);
    return o;
}

}  // namespace

std::string FormatText(const Report& report) {
    std::string out;
    if (!report.referenceRead) return out;
    for (const Problem& p : report.reference.problems) AppendProblem(out, p);
    for (const FileReport& f : report.languages) {
        for (const Problem& p : f.problems) AppendProblem(out, p);
        const Summary& s = f.summary;
        AppendVisible(out, f.file);
        out += ": " + Plural(s.entries, "entry", "entries") + ", " + std::to_string(s.translated) +
               " translated (" + PercentText(s) + "), " + std::to_string(s.missing) + " missing, " +
               std::to_string(s.empty) + " empty, " + std::to_string(s.untranslated) +
               " untranslated; " + CodecText(f.codec, f.codecSource, f.alternative) + "\n";
    }
    // Lines about the run, not the files: "langcheck: " like the totals, so that tools that
    // read FILE:LINE: findings pass them over.
    for (const Notice& notice : report.notices) {
        out += "langcheck: ";
        out += SeverityName(Severity::Info);
        out += ": ";
        out += CheckName(notice.check);
        out += ": ";
        out += notice.message.Shown();
        out += '\n';
    }
    const std::size_t n = report.languages.size();
    out += "langcheck: ";
    AppendVisible(out, report.reference.file);
    out += " and " + Plural(n, "language file", "language files") + ": " +
           Plural(report.Count(Severity::Error), "error", "errors") + ", " +
           Plural(report.Count(Severity::Warning), "warning", "warnings") + ", " +
           std::to_string(report.Count(Severity::Info)) + " info\n";
    return out;
}

std::string FormatJson(const Report& report) {
    QJsonObject root;
    root[u"folder"] = Q(report.folder);
    if (report.referenceRead) root[u"reference"] = FileJson(report.reference);
    QJsonArray languages;
    for (const FileReport& f : report.languages) {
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
        languages.append(o);
    }
    root[u"languages"] = languages;
    QJsonArray unreadable;
    for (const std::string& e : report.readErrors) unreadable.append(Q(e));
    root[u"unreadable"] = unreadable;
    QJsonArray notices;
    for (const Notice& notice : report.notices) {
        QJsonObject o;
        o[u"severity"] = Q(SeverityName(Severity::Info));
        o[u"check"] = Q(CheckName(notice.check));
        o[u"message"] = Q(notice.message.Exact());
        notices.append(o);
    }
    root[u"notices"] = notices;
    QJsonObject totals;
    totals[u"errors"] = static_cast<qint64>(report.Count(Severity::Error));
    totals[u"warnings"] = static_cast<qint64>(report.Count(Severity::Warning));
    totals[u"info"] = static_cast<qint64>(report.Count(Severity::Info));
    root[u"totals"] = totals;
    root[u"exitCode"] = report.ExitCode();
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace langcheck
