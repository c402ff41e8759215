// From LoadFiles to the comparison window painted, against the comparison's own LoadFiles
// in the same run, on a million-entry reference and two translations; then repaints and
// typing at a row near the end. Run offscreen: QT_QPA_PLATFORM=offscreen bench_forms.
// BENCH_ENTRIES overrides the number of entries.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "forms/Unit1.h"
#include "toolkit/StringGrid.h"

namespace {

// Keeps the painted images from being optimised away.
volatile int benchmarkSink = 0;

std::size_t Entries() {
    const char* text = std::getenv("BENCH_ENTRIES");
    return text ? std::strtoull(text, nullptr, 10) : 1000000;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double LogicLoadMs() {
    QElapsedTimer timer;
    Comparison comparison;
    comparison.FirstLanguage = "German.ini";
    comparison.SecondLanguage = "French.ini";
    timer.start();
    comparison.LoadFiles();
    return double(timer.nsecsElapsed()) / 1e6;
}

// LoadFiles of the window, then shown and painted once.
double WindowLoadMs() {
    QElapsedTimer timer;
    TForm1 form;
    form.comparison().FirstLanguage = "German.ini";
    form.comparison().SecondLanguage = "French.ini";
    timer.start();
    form.LoadFiles();
    form.show();
    benchmarkSink = form.StringGrid1->viewport()->grab().width();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const std::size_t entries = Entries();
    {
        benchfiles::LanguageFileOptions options = benchfiles::LoadSet(
            static_cast<int>(entries), {"English.ini", "German.ini", "French.ini"});
        options.lastMarker = " last";
        benchfiles::WriteLanguageFiles(".", options);
    }
    {  // The first window of a process pays for fonts and the platform window once.
        TForm1 warmUp;
        warmUp.show();
        benchmarkSink = warmUp.StringGrid1->viewport()->grab().width();
    }

    std::vector<double> logic, window;
    for (int run = 0; run < 3; ++run) {
        logic.push_back(LogicLoadMs());
        window.push_back(WindowLoadMs());
    }
    const double logicMs = Median(logic), windowMs = Median(window);
    std::printf("entries %zu, median of 3\n", entries);
    std::printf("comparison LoadFiles            %8.1f ms\n", logicMs);
    std::printf("window LoadFiles, shown, painted %8.1f ms  ratio %.2fx (target <= 1.5x)\n",
                windowMs, windowMs / logicMs);

    // Near the end of the table: full repaints after scrolling there, and typing.
    TForm1 form;
    form.comparison().FirstLanguage = "German.ini";
    form.comparison().SecondLanguage = "French.ini";
    form.LoadFiles();
    form.show();
    StringGrid& grid = *form.StringGrid1;
    const int rows = grid.RowCount();
    QElapsedTimer timer;
    const int repaints = 50;
    timer.start();
    for (int i = 0; i < repaints; ++i) {
        grid.setTopRow(rows - 40 - (i % 20));
        benchmarkSink = grid.viewport()->grab().width();
    }
    std::printf("scroll + repaint near the end    %8.3f ms each\n",
                double(timer.nsecsElapsed()) / 1e6 / repaints);

    int row = rows - 5;
    while (row > 1 && !form.comparison().CanEditCell(2, row)) --row;
    grid.setTopRow(row - 10);
    grid.setCurrentCell(2, row);
    grid.setFocus();
    const QString typed = QStringLiteral("Ein neuer Wert mit \u00e4\u00f6\u00fc");
    timer.restart();
    for (const QChar ch : typed) {
        QWidget* target = grid.EditorMode() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        benchmarkSink = grid.viewport()->grab().width();
    }
    std::printf("keystroke + repaint near the end %8.3f ms each (row %d of %d)\n",
                double(timer.nsecsElapsed()) / 1e6 / typed.size(), row, rows);
    if (form.comparison().Table.Cells(2, row) != typed) {
        std::printf("typing did not reach the cell\n");
        return 1;
    }
    return 0;
}
