// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The JSON formats of code scanning and code quality tools: SARIF 2.1.0 and GitLab's.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Output.h"
#include "OutputParts.h"

namespace langcheck {

using namespace review;

namespace {

// SARIF has no level named "info", so those findings become "note".
QString SarifLevel(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("error");
        case Severity::Warning:
            return QStringLiteral("warning");
        case Severity::Info:
            break;
    }
    return QStringLiteral("note");
}

QJsonObject Text(const QString& text) { return QJsonObject{{QStringLiteral("text"), text}}; }

// A relative path stays relative, resolved by the reader against the repository's root; an
// absolute one is a file URI. Both percent-encoded, as a URI must be.
QString ArtifactUri(const std::string& path) {
    // The encoding works on the path's bytes, so a letter of several bytes becomes several percent
    // groups.
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    // Slashes stay as separators, while a space becomes %20 and a percent sign %25. The colon is
    // not in the list of kept signs, so a file name such as "a:b.ini" cannot be taken for a URI
    // with the scheme "a".
    const QString encoded =
        QString::fromLatin1(bytes.toPercentEncoding(QByteArrayLiteral("/!$&'()*+,;=@")));
    return path.starts_with('/') ? QStringLiteral("file://") + encoded : encoded;
}

// The position of a rule in this array matters: SarifResult writes the check's enum value as
// ruleIndex, so kAllChecks must list the checks in the order of their values, from 0 and without
// gaps.
QJsonArray SarifRules() {
    QJsonArray rules;
    for (Check check : kAllChecks) {
        QJsonObject rule;
        rule[u"id"] = JsonText(CheckName(check));
        rule[u"shortDescription"] = Text(JsonText(CheckDescription(check)));
        rule[u"defaultConfiguration"] =
            QJsonObject{{QStringLiteral("level"), SarifLevel(SeverityOf(check))}};
        rules.append(rule);
    }
    return rules;
}

// "Section.Key: message" or the message alone, with the files' exact text.
QString ExactFinding(const Problem& p) {
    // Nothing is escaped for display here, unlike in ShownFinding: the JSON writer does the
    // escaping its format needs.
    QString text;
    if (!p.subject.empty()) text = JsonText(p.subject) + QStringLiteral(": ");
    return text + JsonText(p.message.Exact());
}

QJsonObject SarifResult(const Report& report, const Problem& p, Fingerprints& fingerprints) {
    QJsonObject physical;
    physical[u"artifactLocation"] =
        QJsonObject{{QStringLiteral("uri"), ArtifactUri(PathInRun(report, p.file))}};
    if (p.line > 0) {
        physical[u"region"] =
            QJsonObject{{QStringLiteral("startLine"), static_cast<qint64>(p.line)}};
    }
    QJsonObject location;
    location[u"physicalLocation"] = physical;
    // The logical location names the place inside the file. A finding on an entry gives the key as
    // a member, one on a section gives the section as a namespace, and the full name is the
    // subject in both cases.
    if (!p.subject.empty()) {
        QJsonObject logical;
        logical[u"name"] = JsonText(p.entry ? p.key : p.section);
        logical[u"fullyQualifiedName"] = JsonText(p.subject);
        logical[u"kind"] = p.entry ? QStringLiteral("member") : QStringLiteral("namespace");
        location[u"logicalLocations"] = QJsonArray{logical};
    }
    QJsonObject result;
    result[u"ruleId"] = JsonText(CheckName(p.check));
    // Must point at the rule of the same id in SarifRules.
    result[u"ruleIndex"] = static_cast<qint64>(p.check);
    result[u"level"] = SarifLevel(SeverityOf(p.check));
    result[u"message"] = Text(ExactFinding(p));
    result[u"locations"] = QJsonArray{location};
    // Next counts repeats, so it is called exactly once for each result. The name ends in a
    // version because tools compare fingerprints under the same name: another way of building them
    // needs a new one.
    result[u"partialFingerprints"] =
        QJsonObject{{QStringLiteral("langcheckFinding/v1"), JsonText(fingerprints.Next(p))}};
    return result;
}

// What concerns the run and not a place in a file goes here: read errors as "error", notices as
// "note" with their check's name. A single read error makes the run unsuccessful, though the
// findings of the report are still written as results.
QJsonObject SarifInvocation(const Report& report) {
    QJsonArray notifications;
    for (const std::string& e : report.readErrors) {
        QJsonObject o;
        o[u"level"] = QStringLiteral("error");
        o[u"message"] = Text(JsonText(e));
        notifications.append(o);
    }
    for (const Notice& notice : report.notices) {
        QJsonObject o;
        o[u"level"] = SarifLevel(Severity::Info);
        o[u"message"] = Text(JsonText(notice.message.Exact()));
        o[u"descriptor"] = QJsonObject{{QStringLiteral("id"), JsonText(CheckName(notice.check))}};
        notifications.append(o);
    }
    QJsonObject invocation;
    invocation[u"executionSuccessful"] = report.readErrors.empty();
    // The property is left out when there is nothing to tell.
    if (!notifications.isEmpty()) invocation[u"toolExecutionNotifications"] = notifications;
    return invocation;
}

// Visits the reference's findings first, then each language's in the report's order. Both formats
// number repeated findings through this one order, so a finding has the same fingerprint in SARIF
// and in GitLab's format.
template <typename Visit>
void ForEachProblem(const Report& report, Visit visit) {
    for (const Problem& p : report.reference.problems) visit(p);
    for (const FileReport& f : report.languages) {
        for (const Problem& p : f.problems) visit(p);
    }
}

QString GitlabSeverity(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("major");
        case Severity::Warning:
            return QStringLiteral("minor");
        case Severity::Info:
            break;
    }
    return QStringLiteral("info");
}

}  // namespace

std::string FormatSarif(const Report& report) {
    QJsonObject driver;
    driver[u"name"] = QStringLiteral("langcheck");
    driver[u"version"] = QStringLiteral(LANGCOMPARE_VERSION);
    driver[u"rules"] = SarifRules();
    QJsonArray results;
    // One object serves the whole output, so that repeats are noticed across files, and a new one
    // for each call, so that formatting the same report again gives the same fingerprints.
    Fingerprints fingerprints;
    ForEachProblem(report,
                   [&](const Problem& p) { results.append(SarifResult(report, p, fingerprints)); });
    QJsonObject run;
    run[u"tool"] = QJsonObject{{QStringLiteral("driver"), driver}};
    run[u"invocations"] = QJsonArray{SarifInvocation(report)};
    run[u"results"] = results;
    QJsonObject root;
    root[u"$schema"] = QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json");
    root[u"version"] = QStringLiteral("2.1.0");
    root[u"runs"] = QJsonArray{run};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// GitLab's format is a bare array of issues. It has no place for the run itself, so the report's
// read errors and notices do not appear in it.
std::string FormatGitlab(const Report& report) {
    QJsonArray issues;
    Fingerprints fingerprints;
    ForEachProblem(report, [&](const Problem& p) {
        QJsonObject issue;
        issue[u"description"] = ExactFinding(p);
        issue[u"check_name"] = JsonText(CheckName(p.check));
        issue[u"fingerprint"] = JsonText(fingerprints.Next(p));
        issue[u"severity"] = GitlabSeverity(SeverityOf(p.check));
        QJsonObject location;
        // A plain path, not a URI: it is not percent-encoded as in SARIF.
        location[u"path"] = JsonText(PathInRun(report, p.file));
        location[u"lines"] = QJsonObject{
            {QStringLiteral("begin"), static_cast<qint64>(std::max<std::size_t>(p.line, 1))}};
        issue[u"location"] = location;
        issues.append(issue);
    });
    return QJsonDocument(issues).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace langcheck
