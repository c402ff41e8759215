// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The grid's cost must follow the cells in view, not the rows in the table: each repaint
// benchmark runs at 10k and 1M rows, and the run ends with the 1M / 10k ratios.
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace toolkit;

namespace {

// Texts made on demand, as the program's own cell table decodes only what is painted.
class GeneratedModel final : public GridModel {
public:
    explicit GeneratedModel(int rows) : rows_(rows) {}
    int rowCount() const override { return rows_; }
    int colCount() const override { return 4; }
    // Column 0 groups 50 rows to a section: row 120 gives "Section2.Key120", as 120 / 50 = 2.
    QString cell(int col, int row) const override {
        if (col == 0) return QStringLiteral("Section%1.Key%2").arg(row / 50).arg(row);
        return QStringLiteral("Value of entry %1 in file %2").arg(row).arg(col);
    }
    toolkit::CellWriteResult setCell(int, int, const QString&) override { return {}; }
    void setRowCount(int rows) override { rows_ = rows; }
    void setColCount(int) override {}
    void moveColumn(int, int) override {}

private:
    int rows_;
};

// The model is declared before the grid, so it is built first and destroyed last, and the grid's
// pointer to it holds for the grid's whole life.
struct Window {
    GeneratedModel model;
    StringGrid grid;
    QImage canvas;
    // The fixed seed gives each Window of the same size the same series of rows, so repeated runs
    // scroll to the same places.
    std::mt19937 random{42};
    long paintedCells = 0;

    explicit Window(int rows)
        : model(rows), canvas(1000, 700, QImage::Format_ARGB32_Premultiplied) {
        grid.setModel(&model);
        grid.setFixedCols(2);
        grid.setFixedRows(1);
        grid.resize(1000, 700);
        // The handler keeps `this`, so a Window has to stay at the address where it was built.
        grid.OnDrawCell = [this](int, int, const QRect&, QPainter&) { ++paintedCells; };
        grid.show();
        // Handles the events that show() left queued, so that they don't fall into the timed loop.
        QCoreApplication::processEvents();
    }
    // Row 0 is the fixed row and is left out: 10,000 rows give 1 to 9,999. The table needs at
    // least 2 rows, or the range would be empty.
    int randomRow() { return std::uniform_int_distribution<int>(1, model.rowCount() - 1)(random); }
    // Renders into the image at once, so the painting falls inside the iteration and doesn't wait
    // for a paint event.
    void paint() { grid.viewport()->render(&canvas); }
    // sendEvent returns only after the grid has handled the key, so a paint() that follows shows
    // its effect.
    void key(int k, Qt::KeyboardModifiers m = {}) {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&grid, &press);
    }
};

void report(benchmark::State& state, const Window& w) {
    // Runs after the timed loop, when iterations() is the full count: 3,000 cells over 20
    // iterations give 150.
    state.counters["cells/paint"] = benchmark::Counter(static_cast<double>(w.paintedCells) /
                                                       static_cast<double>(state.iterations()));
}

void BM_RepaintAfterRandomTopRow(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.grid.setTopRow(w.randomRow());
        w.paint();
    }
    report(state, w);
}

// The same under a right-to-left layout: the mirrored grid costs what the other one does.
void BM_RepaintMirroredAfterRandomTopRow(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    w.grid.setLayoutDirection(Qt::RightToLeft);
    for (auto _ : state) {
        w.grid.setTopRow(w.randomRow());
        w.paint();
    }
    report(state, w);
}

// Each pass starts from a fresh random row, so the key presses don't add up and end at the bottom
// of the table.
void BM_RepaintAfterPageDown(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const int row = w.randomRow();
        w.grid.setCurrentCell(2, row);
        w.grid.setTopRow(row);
        w.key(Qt::Key_PageDown);
        w.paint();
    }
    report(state, w);
}

// Moving away first gives each key press a real jump; otherwise the second pass would already
// start at the end.
void BM_RepaintAfterCtrlEnd(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const int row = w.randomRow();
        w.grid.setCurrentCell(2, row);
        w.grid.setTopRow(row);
        w.key(Qt::Key_End, Qt::ControlModifier);
        w.paint();
    }
    report(state, w);
}

// The in-memory model: a table going from 2 rows to N at once, and row by row.
void BM_SetRowCount(benchmark::State& state) {
    StringGrid grid;
    grid.setColCount(4);
    for (auto _ : state) {
        // Shrinking back to 2 rows gives each pass the same start; it is timed together with the
        // growth.
        grid.setRowCount(2);
        grid.setRowCount(static_cast<int>(state.range(0)));
    }
}

void BM_AppendRowsOneByOne(benchmark::State& state) {
    StringGrid grid;
    grid.setColCount(4);
    for (auto _ : state) {
        grid.setRowCount(2);
        // One row is added per call. If a call's cost grew with the rows already there, the whole
        // pass would grow with the square of N.
        for (int r = 2; r < state.range(0); ++r) grid.setRowCount(r + 1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The two sizes become the ends of the run names, "/10000" and "/1000000", which RatioReporter
// looks up as text; change them together.
BENCHMARK(BM_RepaintAfterRandomTopRow)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintMirroredAfterRandomTopRow)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAfterPageDown)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAfterCtrlEnd)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetRowCount)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendRowsOneByOne)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Prints, after the usual table, each repaint's 1M-row time over its 10k-row time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Splits each name at its last slash: "BM_RepaintAfterCtrlEnd/10000" is kept under
    // "BM_RepaintAfterCtrlEnd" and "10000". A later run of the same name replaces the earlier
    // time.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            times_[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, bySize] : times_) {
            const auto small = bySize.find("10000"), large = bySize.find("1000000");
            // A benchmark with only one of the sizes, such as BM_SetRowCount or a filtered run,
            // has no ratio; the last test prevents a division by zero.
            if (small == bySize.end() || large == bySize.end() || small->second <= 0) continue;
            // A ratio near 1 means the cost doesn't depend on the row count; near 100 it would
            // grow in step with the rows.
            std::printf("%-32s 1M rows / 10k rows = %.2f\n", name.c_str(),
                        large->second / small->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when it is built. A platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the benchmarks create widgets. It takes Qt's own options out of argv and
    // leaves the rest for Initialize.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
