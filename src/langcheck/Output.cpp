#include "Output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace langcheck {

namespace {

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string PercentText(const Summary& s) {
    const std::size_t permille = s.PermilleTranslated();
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

void AppendProblem(std::string& out, const Problem& p) {
    out += p.file;
    out += ':';
    out += std::to_string(p.line);
    out += ": ";
    out += SeverityName(SeverityOf(p.check));
    out += ": ";
    out += CheckName(p.check);
    out += ": ";
    if (!p.subject.empty()) {
        out += p.subject;
        out += ": ";
    }
    out += p.message;
    out += '\n';
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QJsonArray ProblemsJson(const FileReport& f) {
    QJsonArray problems;
    for (const Problem& p : f.problems) {
        QJsonObject o;
        o["file"] = Q(p.file);
        o["line"] = static_cast<qint64>(p.line);
        o["severity"] = Q(SeverityName(SeverityOf(p.check)));
        o["check"] = Q(CheckName(p.check));
        if (!p.subject.empty()) {
            o["subject"] = Q(p.subject);
            o["section"] = Q(p.section);
        }
        if (p.entry) o["key"] = Q(p.key);
        o["message"] = Q(p.message);
        problems.append(o);
    }
    return problems;
}

QJsonObject FileJson(const FileReport& f) {
    QJsonObject o;
    o["file"] = Q(f.file);
    o["encoding"] = QString::fromLatin1(CodecName(f.codec));
    o["byteOrderMark"] = f.byteOrderMark;
    o["problems"] = ProblemsJson(f);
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
        out += f.file + ": " + Plural(s.entries, "entry", "entries") + ", " +
               std::to_string(s.translated) + " translated (" + PercentText(s) + "), " +
               std::to_string(s.missing) + " missing, " + std::to_string(s.empty) + " empty, " +
               std::to_string(s.untranslated) + " untranslated\n";
    }
    const std::size_t n = report.languages.size();
    out += "langcheck: " + report.reference.file + " and " +
           Plural(n, "language file", "language files") + ": " +
           Plural(report.Count(Severity::Error), "error", "errors") + ", " +
           Plural(report.Count(Severity::Warning), "warning", "warnings") + ", " +
           std::to_string(report.Count(Severity::Info)) + " info\n";
    return out;
}

std::string FormatJson(const Report& report) {
    QJsonObject root;
    root["folder"] = Q(report.folder);
    if (report.referenceRead) root["reference"] = FileJson(report.reference);
    QJsonArray languages;
    for (const FileReport& f : report.languages) {
        QJsonObject o = FileJson(f);
        const Summary& s = f.summary;
        QJsonObject summary;
        summary["entries"] = static_cast<qint64>(s.entries);
        summary["translated"] = static_cast<qint64>(s.translated);
        summary["missing"] = static_cast<qint64>(s.missing);
        summary["empty"] = static_cast<qint64>(s.empty);
        summary["untranslated"] = static_cast<qint64>(s.untranslated);
        summary["percentTranslated"] = static_cast<double>(s.PermilleTranslated()) / 10.0;
        o["summary"] = summary;
        languages.append(o);
    }
    root["languages"] = languages;
    QJsonArray unreadable;
    for (const std::string& e : report.readErrors) unreadable.append(Q(e));
    root["unreadable"] = unreadable;
    QJsonObject totals;
    totals["errors"] = static_cast<qint64>(report.Count(Severity::Error));
    totals["warnings"] = static_cast<qint64>(report.Count(Severity::Warning));
    totals["info"] = static_cast<qint64>(report.Count(Severity::Info));
    root["totals"] = totals;
    root["exitCode"] = report.ExitCode();
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace langcheck
