// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The comparison window's findings are langcheck's: on every fixture, each language cell's
// findings are the per-entry problems of langcheck's JSON for that entry, in the same words.

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "RunCheck.h"
#include "comparison/Comparison.h"

using namespace comparison;

namespace {

// Checks of one value, that the window shows in its cells.
const std::set<QString> kCellChecks = {
    QStringLiteral("missing"),      QStringLiteral("empty"),       QStringLiteral("untranslated"),
    QStringLiteral("placeholders"), QStringLiteral("accelerator"), QStringLiteral("linebreaks"),
    QStringLiteral("punctuation")};

// Checks that compare a file's values with each other: the window names the other entries by
// their rows, langcheck by their lines, so only which cells have them is compared. They are
// information and mark no cell.
const std::set<QString> kTermChecks = {QStringLiteral("inconsistent"), QStringLiteral("reused")};

QString Label(const QString& check) {
    if (check == QStringLiteral("linebreaks")) return QStringLiteral("Line breaks");
    return check.left(1).toUpper() + check.mid(1);
}

// "Section.Key" -> the lines langcheck gives it, for one language file.
using Findings = std::map<QString, QStringList>;

Findings FromJson(const std::string& json, const std::string& file) {
    Findings out;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    for (const QJsonValue& language : root[u"languages"].toArray()) {
        const QJsonArray problems = language[u"problems"].toArray();
        for (const QJsonValue& p : problems) {
            const QString check = p[u"check"].toString();
            const bool term = kTermChecks.count(check) != 0;
            if ((!kCellChecks.count(check) && !term) || !p.toObject().contains(u"key")) continue;
            // A missing entry's line is the reference's; every other finding is the file's.
            if (language[u"file"].toString() != QString::fromStdString(file)) continue;
            const QString cell = p[u"section"].toString() + u'.' + p[u"key"].toString();
            out[cell] << (term ? Label(check)
                               : Label(check) + QStringLiteral(": ") + p[u"message"].toString());
        }
    }
    return out;
}

Findings FromWindow(const std::string& folder, const std::string& file) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder));
    Findings out;
    {
        Comparison c;
        c.LoadFiles({.firstLanguage = file});
        c.ApplyValueChecks(CheckLoadedValues(c.ValueCheckInputOf()));
        for (int row = 2; row < c.Table().RowCount(); ++row) {
            QStringList lines = c.CellFindings(2, row);
            bool marked = false;
            for (QString& line : lines) {
                const QString label = line.section(QStringLiteral(": "), 0, 0);
                const bool term = kTermChecks.count(label.toLower()) != 0;
                if (term) line = label;
                marked = marked || !term;
            }
            EXPECT_EQ(c.CellNeedsWork(2, row), marked) << c.Table().Cells(0, row).toStdString();
            if (!lines.isEmpty()) out[c.Table().Cells(0, row)] = lines;
        }
    }
    QDir::setCurrent(before);
    return out;
}

// Fixtures of rules the window does not apply yet: to its missing marks (an empty reference
// value, a "#" key: review::NeedsTranslation), and the checks inside quotes (a quoted file's
// values, ScannedFile::Text); they join once the window loads through review::LoadFolderFiles.
const std::set<std::string> kNotInTheWindowYet = {"keptempty", "disabled", "quoted"};

TEST(WindowFindings, AgreeWithLangchecksJsonOnEveryFixture) {
    std::size_t compared = 0;
    for (const auto& dir : std::filesystem::directory_iterator(LANGCHECK_FIXTURES)) {
        const std::string folder = dir.path().string();
        if (kNotInTheWindowYet.count(dir.path().filename().string())) continue;
        // The window opens a folder by English.ini for now (en_us, isl: other references).
        if (!std::filesystem::exists(dir.path() / "English.ini")) continue;
        const RunResult r = RunCheck({"--verbose", "--format=json", "--disable=outdated", folder});
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".ini" || name == "English.ini") continue;
            SCOPED_TRACE(folder + "/" + name);
            const Findings window = FromWindow(folder, name);
            // The window checks values as they are read; every one of its cells names the
            // entry langcheck names, with the same lines.
            EXPECT_EQ(window, FromJson(r.out, name));
            compared += window.size();
        }
    }
    EXPECT_GT(compared, 10u);
}

}  // namespace
