// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// JUnit XML, for the test report viewers of CI systems.

#include <QXmlStreamWriter>
#include <array>

#include "Output.h"
#include "OutputParts.h"
#include "review/Wording.h"

namespace langcheck {

using namespace review;

// The checks of a file become one suite, built by the suite lambda, which also adds to the running
// totals; those go into the finished bytes at the end. With the reference unread the result is an
// empty string, not an empty XML document.
std::string FormatJunit(const Report& report, const RunFacts& run) {
    if (!report.referenceRead) return {};
    // One suite per file, one case per check; the lines of a case are its findings.
    struct Case {
        std::string lines;
        bool fails = false;
        std::size_t findings = 0;
    };
    std::size_t tests = 0;
    std::size_t failures = 0;
    QByteArray text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("testsuites"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("langcheck"));
    const auto suite = [&](const FileReport& f) {
        std::array<Case, kCheckCount> cases{};
        for (const Problem& p : f.problems) {
            // The check's value is the index, here and in the loops below, so the values must run
            // from 0 to kCheckCount - 1.
            Case& c = cases[static_cast<std::size_t>(p.check)];
            AppendProblemLine(c.lines, p);
            // The severity comes from the check, not the finding, so the findings of one case
            // agree on whether it fails.
            c.fails = c.fails || Fails(SeverityOf(p.check), run.failOn);
            ++c.findings;
        }
        std::size_t suiteFailures = 0;
        std::size_t skipped = 0;
        // Counted before anything is written, because the suite's attributes must precede its test
        // cases.
        for (Check check : kAllChecks) {
            suiteFailures += cases[static_cast<std::size_t>(check)].fails ? 1 : 0;
            skipped += run.disabled[static_cast<std::size_t>(check)] ? 1 : 0;
        }
        std::string name;
        AppendVisible(name, f.file);
        w.writeStartElement(QStringLiteral("testsuite"));
        w.writeAttribute(QStringLiteral("name"), JsonText(name));
        w.writeAttribute(QStringLiteral("tests"), QString::number(kCheckCount));
        w.writeAttribute(QStringLiteral("failures"), QString::number(suiteFailures));
        w.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("skipped"), QString::number(skipped));
        for (Check check : kAllChecks) {
            const Case& c = cases[static_cast<std::size_t>(check)];
            w.writeStartElement(QStringLiteral("testcase"));
            w.writeAttribute(QStringLiteral("classname"), JsonText(name));
            w.writeAttribute(QStringLiteral("name"), JsonText(CheckName(check)));
            // A disabled check keeps its test case, so that the cases written match the fixed
            // kCheckCount in the tests attribute.
            if (run.disabled[static_cast<std::size_t>(check)]) {
                // An empty element still takes attributes until the next write and closes itself,
                // so it needs no writeEndElement.
                w.writeEmptyElement(QStringLiteral("skipped"));
                w.writeAttribute(QStringLiteral("message"), QStringLiteral("disabled"));
            } else if (c.fails) {
                w.writeStartElement(QStringLiteral("failure"));
                w.writeAttribute(QStringLiteral("type"), JsonText(SeverityName(SeverityOf(check))));
                w.writeAttribute(QStringLiteral("message"),
                                 JsonText(Plural(c.findings, "finding", "findings")));
                w.writeCharacters(JsonText(c.lines));
                w.writeEndElement();
            } else if (c.findings > 0) {
                w.writeTextElement(QStringLiteral("system-out"), JsonText(c.lines));
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        // Skipped cases count too: a reference and two languages give 3 * kCheckCount tests.
        tests += kCheckCount;
        failures += suiteFailures;
    };
    suite(report.reference);
    for (const FileReport& f : report.languages) suite(f);
    w.writeEndElement();
    w.writeEndDocument();
    // The totals belong on the root, which was written before they were known.
    const QByteArray root = QByteArrayLiteral("<testsuites name=\"langcheck\"");
    text.replace(text.indexOf(root), root.size(),
                 root + " tests=\"" + QByteArray::number(tests) + "\" failures=\"" +
                     QByteArray::number(failures) + "\" errors=\"0\"");
    return text.toStdString();
}

}  // namespace langcheck
