// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The translation files themselves: every text of the window and of langcheck is translated
// into each shipped language, and each translation keeps what the program fills in or the
// keyboard reaches: its placeholders, its accelerator, its closing punctuation and spaces.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString source;
    QStringList translations;  // one per plural form
    bool unfinished = false;
};

QList<Message> ReadMessages(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"message") {
            messages.append(Message{});
        } else if (messages.isEmpty()) {
            continue;
        } else if (name == u"source") {
            messages.last().source = xml.readElementText();
        } else if (name == u"translation") {
            messages.last().unfinished = xml.attributes().value("type") == u"unfinished";
            // A plural translation holds one numerusform per form; a plain one its text.
            if (xml.attributes().value("numerus") == u"yes") continue;
            const QString text = xml.readElementText();
            if (!text.isEmpty()) messages.last().translations.append(text);
        } else if (name == u"numerusform") {
            messages.last().translations.append(xml.readElementText());
        }
    }
    if (xml.hasError()) *error = xml.errorString();
    return messages;
}

QSet<QString> Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d{1,2}|n)"));
    QSet<QString> found;
    for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured(1));
    return found;
}

// A single & before a character marks an accelerator; && is a literal ampersand.
qsizetype Accelerators(const QString& text) {
    static const QRegularExpression accelerator(QStringLiteral("(?<!&)&(?!&)(?=\\S)"));
    qsizetype count = 0;
    for (auto it = accelerator.globalMatch(text); it.hasNext(); it.next()) ++count;
    return count;
}

QChar Last(const QString& text) { return text.isEmpty() ? QChar() : text.back(); }

}  // namespace

class TestTranslationFiles : public QObject {
    Q_OBJECT

private slots:
    void files_data() {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(LANGCOMPARE_SOURCE_DIR "/translations"));
        const auto names = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
        QVERIFY(names.size() >= 8);
        for (const auto& name : names) QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void files() {
        QFETCH(QString, path);
        QString error;
        const auto messages = ReadMessages(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        // English needs no translation: Qt shows the source text.
        const bool english = path.endsWith(QStringLiteral("_en.ts"));
        QStringList faults;
        for (const auto& message : messages) {
            const QString& source = message.source;
            if (!english && (message.unfinished || message.translations.isEmpty()))
                faults << QStringLiteral("not translated: ") + source;
            for (const auto& translation : message.translations) {
                const QString seen = source + QStringLiteral(" -> ") + translation;
                if (Placeholders(source) != Placeholders(translation))
                    faults << QStringLiteral("placeholders differ: ") + seen;
                if (Accelerators(source) != Accelerators(translation))
                    faults << QStringLiteral("accelerators differ: ") + seen;
                if (Last(source).isSpace() != Last(translation).isSpace())
                    faults << QStringLiteral("closing space differs: ") + seen;
                const QChar end = Last(source.trimmed());
                if (QStringLiteral(".:?!").contains(end) && Last(translation.trimmed()) != end)
                    faults << QStringLiteral("closing punctuation differs: ") + seen;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
