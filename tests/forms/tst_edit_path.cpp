// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The one path of an edit: the grid's model makes it once through the comparison and repaints
// once, the cell editor's validator only asks, and the window shows what became of it.

#include <QLineEdit>
#include <QValidator>
#include <cstdint>
#include <map>
#include <utility>

#include "FormsTest.h"
#include "forms/ComparisonGridModel.h"
#include "forms/LanguageCellValidator.h"

using namespace comparison;
using namespace toolkit;
using namespace forms;

using namespace FormsTest;

namespace {
const QByteArray English = "[Main]\r\nTitle=Title\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\n";
// Windows-1252: no Han characters.
const QByteArray French = "[Main]\r\nTitle=Titr\xE9\r\nOpen=Ouvrir\r\n";

// Counts a model's change notifications by cell, with the last column each reached; (-1, -1)
// counts the resets.
class ChangeCounter {
public:
    explicit ChangeCounter(GridModel& model) : model_(model) {
        id_ = model_.addChangeHandler([this](int col, int row, int lastCol) {
            ++counts_[{col, row}];
            lastCols_[{col, row}] = lastCol;
        });
    }
    ~ChangeCounter() { model_.removeChangeHandler(id_); }
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    int of(int col, int row) const {
        const auto found = counts_.find({col, row});
        return found == counts_.end() ? 0 : found->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [cell, count] : counts_) sum += count;
        return sum;
    }
    // The last column the cell's last notification reached; -1 for none.
    int lastColOf(int col, int row) const {
        const auto found = lastCols_.find({col, row});
        return found == lastCols_.end() ? -1 : found->second;
    }
    void clear() {
        counts_.clear();
        lastCols_.clear();
    }

private:
    GridModel& model_;
    int id_ = 0;
    std::map<std::pair<int, int>, int> counts_;
    std::map<std::pair<int, int>, int> lastCols_;
};

int rowOfLabel(const Comparison& comparison, const QString& label) {
    for (int r = 0; r < comparison.Table().RowCount(); ++r)
        if (comparison.Table().Cells(0, r) == label) return r;
    return -1;
}

std::string valueIn(const Comparison& comparison, std::size_t file, const char* key) {
    return comparison.IniList(file).ReadString("Main", key, "<none>");
}
}  // namespace

class TestEditPath : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

    void loadTwoLanguages(Comparison& comparison) {
        comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    }

private slots:
    void init() {
        folder = std::make_unique<LanguageFolder>();
        folder->write("English.ini", English);
        folder->write("German.ini", German);
        folder->write("French.ini", French);
    }
    void cleanup() { folder.reset(); }

    // What the model is handed is one edit: written and repainted once (one notice from the
    // cell to the last column, whose mark follows it), or refused with its reason, the cell, the
    // document and the flag untouched and nothing repainted.
    void modelMakesEachEditOnce_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const auto written = int(EditResult::Status::Written);
        QTest::newRow("written, first language") << 2 << "Main.Title"
                                                 << "Neu" << written << "";
        QTest::newRow("written, a new entry") << 2 << "Main.Open"
                                              << "Offen" << written << "";
        QTest::newRow("written, last column") << 3 << "Main.Title"
                                              << "Nouveau" << written << "";
        QTest::newRow("unchanged text is an edit too") << 2 << "Main.Title"
                                                       << "Titel" << written << "";
        QTest::newRow("refused by the code page")
            << 3 << "Main.Title" << QString(u'\u6f22') << int(EditResult::Status::Refused)
            << "The text cannot be saved in French.ini: its encoding (Windows-1252) has no "
               "character for \u201c\u6f22\u201d.";
        QTest::newRow("refused, a line break")
            << 2 << "Main.Title"
            << "a\nb" << int(EditResult::Status::Refused)
            << "The text cannot be saved in German.ini: a value cannot hold a line break.";
        QTest::newRow("a row without an entry")
            << 2 << "[Main]"
            << "x" << int(EditResult::Status::NoEntry) << Comparison::NoEntryText();
    }
    void modelMakesEachEditOnce() {
        QFETCH(int, col);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QString, reason);
        Comparison comparison;
        loadTwoLanguages(comparison);
        ComparisonGridModel model(comparison);
        const int row = rowOfLabel(comparison, label);
        QVERIFY(row > 0);
        const auto file = std::size_t(col - 1);
        const QString cellBefore = comparison.Table().Cells(col, row);
        const std::string valueBefore = valueIn(comparison, file, "Title");
        ChangeCounter changes(model);

        const EditResult result = model.edit(col, row, text);
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.message, reason);
        if (status == int(EditResult::Status::Written)) {
            QCOMPARE(comparison.Table().Cells(col, row), text);
            QCOMPARE(QString::fromStdString(
                         valueIn(comparison, file, label.mid(5).toUtf8().constData())),
                     text);
            QVERIFY(comparison.Modified(file));
            QCOMPARE(changes.of(col, row), 1);
            QCOMPARE(changes.lastColOf(col, row), 3);
            QCOMPARE(changes.total(), 1);
        } else {
            QCOMPARE(comparison.Table().Cells(col, row), cellBefore);
            QCOMPARE(valueIn(comparison, file, "Title"), valueBefore);
            QCOMPARE(comparison.Modified(), (std::vector<bool>{false, false, false}));
            QCOMPARE(changes.total(), 0);
            comparison.EndEditStep();
            QVERIFY(!comparison.Undo());
        }
    }

    // The validator asks the comparison and changes nothing: not the document, not the flag,
    // not the undo history.
    void validatorOnlyAsks() {
        Comparison comparison;
        loadTwoLanguages(comparison);
        ComparisonGridModel model(comparison);
        StringGrid grid;
        grid.setModel(&model);
        grid.setFixedRows(1);
        grid.setFixedCols(2);
        LanguageCellValidator validator(comparison, grid, nullptr);
        const int title = rowOfLabel(comparison, "Main.Title");
        int pos = 0;

        // No editor open: nothing to ask about.
        QString han(u'\u6f22');
        QCOMPARE(validator.validate(han, pos), QValidator::Acceptable);

        grid.setCurrentCell(3, title);
        grid.showEditor();
        QVERIFY(grid.EditorMode());
        QCOMPARE(validator.validate(han, pos), QValidator::Invalid);
        QVERIFY(validator.reason().contains("French.ini"));
        QVERIFY(validator.reason().contains("Windows-1252"));
        QString accented = QString::fromUtf8("\xc3\x89t\xc3\xa9");
        QCOMPARE(validator.validate(accented, pos), QValidator::Acceptable);
        QVERIFY(validator.reason().isEmpty());
        QCOMPARE(comparison.Table().Cells(3, title), QString::fromUtf8("Titr\xc3\xa9"));
        QCOMPARE(valueIn(comparison, 2, "Title"), std::string("Titr\xE9"));

        // Row 1 shows no entry.
        grid.hideEditor();  // its closing report writes the unchanged text back
        grid.setCurrentCell(2, 1);
        grid.showEditor();
        QString typed("x");
        QCOMPARE(validator.validate(typed, pos), QValidator::Invalid);
        QCOMPARE(validator.reason(), Comparison::NoEntryText());
        QCOMPARE(comparison.Modified(), (std::vector<bool>{false, false, true}));
        QCOMPARE(valueIn(comparison, 1, "Title"), std::string("Titel"));
    }

    // In the window every keystroke is one edit: its text checked once (the validator asks
    // before the key lands, the edit takes that answer) and one repaint request, for its cell
    // and the mark beside it, typed into a closed editor or an open one; the editor's closing
    // report repaints once more and checks nothing new. A refused key is checked once and
    // repaints nothing.
    void oneCheckAndOneRepaintPerKeystroke() {
        auto form = openWindow("German.ini", "French.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const Comparison& comparison = form->comparison();
        const int title = rowOf(*form, "Main.Title");
        ChangeCounter changes(*grid.model());

        clickCell(grid, 2, title);
        changes.clear();
        std::uint64_t checks = comparison.TextChecks();
        const std::uint64_t stores = comparison.Stores();
        typeText(&grid, "abc");
        QCOMPARE(grid.Cells(2, title), QString("abc"));
        QCOMPARE(comparison.TextChecks() - checks, 3u);
        QCOMPARE(comparison.Stores() - stores, 3u);
        QCOMPARE(changes.of(2, title), 3);
        QCOMPARE(changes.lastColOf(2, title), 3);
        QCOMPARE(changes.total(), 3);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QCOMPARE(comparison.TextChecks() - checks, 3u);
        // The closing report stores the text once more, as every report does.
        QCOMPARE(comparison.Stores() - stores, 4u);
        QCOMPARE(changes.of(2, title), 4);
        QCOMPARE(comparison.IniList(1).ReadString("Main", "Title", ""), "abc");

        // French is Windows-1252.
        editCell(grid, 3, title);
        changes.clear();
        checks = comparison.TextChecks();
        typeText(grid.InplaceEditor(), QString(u'\u6f22'));
        QCOMPARE(comparison.TextChecks() - checks, 1u);
        QCOMPARE(changes.total(), 0);
        QVERIFY(!form->lastRefusal().isEmpty());
        typeText(grid.InplaceEditor(), "x");
        QCOMPARE(comparison.TextChecks() - checks, 2u);
        QCOMPARE(changes.of(3, title), 1);
        QCOMPARE(changes.total(), 1);
    }
};

QTEST_MAIN(TestEditPath)
#include "tst_edit_path.moc"
