// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// From the chooser's OK to the comparison window painted, against reading the three files'
// bytes with read() in the same run, on a million-entry reference and two translations;
// from LoadFiles to the window painted against the comparison's own LoadFiles; the memory of
// the whole program with the window open (in a process of its own) against the files' bytes
// plus the empty program's; then repaints and typing at a row near the end, into a short
// value and at the end of a 100,000-character one. Run offscreen:
// QT_QPA_PLATFORM=offscreen bench_forms. BENCH_ENTRIES overrides the number of entries.
//
// The window's open (chooser OK to painted) is the median of 11 rounds. BENCH_BEFORE names
// the bench_forms of an earlier build: its open, measured by it on the same files (run as
// `bench_forms --open`, which prints the median only), is printed beside this build's, so a
// change that slows the window shows; `make bench BEFORE=...` sets it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/GenerateLanguageFiles.h"
#include "forms/ChooseLanguage.h"
#include "forms/Unit1.h"
#include "toolkit/StringGrid.h"

using namespace comparison;
using namespace toolkit;
using namespace forms;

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
    timer.start();
    comparison.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    return double(timer.nsecsElapsed()) / 1e6;
}

// LoadFiles of the window, then shown and painted once.
double WindowLoadMs() {
    QElapsedTimer timer;
    TForm1 form;
    timer.start();
    form.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
    form.show();
    benchmarkSink = form.StringGrid1->viewport()->grab().width();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

const char* const kFiles[] = {"English.ini", "German.ini", "French.ini"};

// The floor: the three files' bytes read with read() into fresh buffers.
double ReadFilesMs() {
    QElapsedTimer timer;
    timer.start();
    std::size_t total = 0;
    for (const char* name : kFiles) {
        const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        auto bytes = std::make_unique_for_overwrite<char[]>(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t r = ::read(fd, bytes.get() + got, size - got);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        ::close(fd);
        total += got;
        benchmarkSink = bytes[got / 2];
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// Picks German and French in the chooser and presses OK; calls painted once the comparison
// window has been shown and painted, and closes it there.
void OpenThroughChooser(TForm2& chooser, const std::function<void(TForm1&)>& painted) {
    chooser.ComboBox1->setCurrentIndex(chooser.ComboBox1->findText(QStringLiteral("German.ini")));
    chooser.ComboBox2->setCurrentIndex(chooser.ComboBox2->findText(QStringLiteral("French.ini")));
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TForm1* form = chooser.Form1();
        if (!form || !form->isVisible()) return;
        poll.stop();
        benchmarkSink = form->StringGrid1->viewport()->grab().width();
        painted(*form);
        form->close();
    });
    poll.start();
    chooser.Button1Click();
}

double ChooserOkMs() {
    TForm2 chooser;
    chooser.show();
    QElapsedTimer timer;
    double ms = 0;
    timer.start();
    OpenThroughChooser(chooser, [&](TForm1&) { ms = double(timer.nsecsElapsed()) / 1e6; });
    return ms;
}

// This process's resident memory now and at its peak, in bytes.
std::pair<double, double> ResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0, peak = 0;
    if (!status.open(QIODevice::ReadOnly)) return {0, 0};
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        if (fields[0] == "VmRSS:") now = fields[1].toDouble() * 1024;
        if (fields[0] == "VmHWM:") peak = fields[1].toDouble() * 1024;
    }
    return {now, peak};
}

// --memory empty: the chooser shown and painted; --memory window: the comparison window
// open through the chooser. Prints "resident peak" in bytes.
int MemoryRun(const char* what) {
    TForm2 chooser;
    chooser.show();
    benchmarkSink = chooser.grab().width();
    QApplication::processEvents();
    std::pair<double, double> resident = ResidentBytes();
    if (std::strcmp(what, "window") == 0)
        OpenThroughChooser(chooser, [&](TForm1&) {
            QApplication::processEvents();
            resident = ResidentBytes();
        });
    std::printf("%.0f %.0f\n", resident.first, resident.second);
    return 0;
}

std::pair<double, double> MemoryOf(const char* what) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), QString::fromLatin1(what)});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (fields.size() < 2) return {0, 0};
    return {fields[0].toDouble(), fields[1].toDouble()};
}

}  // namespace

// F8 from the first row to the one cell that needs work, in the last of `entries` rows: a
// reference and a translation in which every other value is translated, in a folder of its
// own. The checks of the values have come back before the clock starts, as they do while the
// translator reads the first rows.
double NextNeedingWorkMs(std::size_t entries) {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        std::string english = "[Main]\n", german = "[Main]\n";
        for (std::size_t i = 0; i < entries; ++i) {
            const std::string n = std::to_string(i);
            english += "Key" + n + "=Value " + n + "\n";
            if (i + 1 < entries) german += "Key" + n + "=Wert " + n + "\n";
        }
        QFile e(QStringLiteral("English.ini")), g(QStringLiteral("German.ini"));
        if (!e.open(QIODevice::WriteOnly) || !g.open(QIODevice::WriteOnly)) return -1;
        e.write(english.data(), qint64(english.size()));
        g.write(german.data(), qint64(german.size()));
    }
    std::vector<double> runs;
    {
        TForm1 form;
        form.LoadFiles({.firstLanguage = "German.ini"});
        form.show();
        QElapsedTimer wait;
        wait.start();
        while (!form.ReviewFinished() && wait.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int last = form.comparison().Table().RowCount() - 1;
        for (int run = 0; run < 5; ++run) {
            form.StringGrid1->setCurrentCell(Comparison::FixedColCount, 1);
            QElapsedTimer timer;
            timer.start();
            form.GoToCellNeedingWork(false);
            runs.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (form.StringGrid1->Row() != last) return -1;
        }
    }
    QDir::setCurrent(before);
    return Median(runs);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) return MemoryRun(argv[2]);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const std::size_t entries = Entries();
    double filesBytes = 0;
    {
        benchfiles::LanguageFileOptions options = benchfiles::LoadSet(
            static_cast<int>(entries), {"English.ini", "German.ini", "French.ini"});
        options.lastMarker = " last";
        filesBytes = double(benchfiles::WriteLanguageFiles(".", options).bytes);
    }
    {  // The first window of a process pays for fonts and the platform window once.
        TForm1 warmUp;
        warmUp.show();
        benchmarkSink = warmUp.StringGrid1->viewport()->grab().width();
    }

    std::vector<double> logic, window, reads, chooser;
    for (int run = 0; run < 11; ++run) {
        reads.push_back(ReadFilesMs());
        chooser.push_back(ChooserOkMs());
    }
    const double readMs = Median(reads), chooserMs = Median(chooser);
    if (argc == 2 && std::strcmp(argv[1], "--open") == 0) {
        std::printf("%.3f\n", chooserMs);
        return 0;
    }
    std::printf("entries %zu, files %.1f MB, median of 11\n", entries, filesBytes / 1e6);
    std::printf("read() of the three files       %8.1f ms\n", readMs);
    std::printf("chooser OK to window painted     %8.1f ms  ratio %.2fx (target <= 2x)\n",
                chooserMs, chooserMs / readMs);
    if (const QString before = qEnvironmentVariable("BENCH_BEFORE"); !before.isEmpty()) {
        QProcess child;
        child.start(before, {QStringLiteral("--open")});
        child.waitForFinished(-1);
        bool answered = false;
        const double beforeMs = child.readAllStandardOutput().trimmed().toDouble(&answered);
        if (answered && beforeMs > 0) {
            std::printf("the same in %s  %8.1f ms; this build %.2fx of it (target <= 1x)\n",
                        qPrintable(before), beforeMs, chooserMs / beforeMs);
        } else {
            std::printf("%s gave no figure (a build without --open)\n", qPrintable(before));
        }
    }

    const auto empty = MemoryOf("empty");
    const auto open = MemoryOf("window");
    std::printf("empty program resident           %8.1f MB\n", empty.first / 1e6);
    std::printf(
        "program with the window open     %8.1f MB (peak %.1f MB); ratio to files + "
        "empty program %.2fx (target <= 1.6x), peak %.2fx\n",
        open.first / 1e6, open.second / 1e6, open.first / (filesBytes + empty.first),
        open.second / (filesBytes + empty.first));
    std::fflush(stdout);

    for (int run = 0; run < 3; ++run) {
        logic.push_back(LogicLoadMs());
        window.push_back(WindowLoadMs());
    }
    const double logicMs = Median(logic), windowMs = Median(window);
    std::printf("median of 3\n");
    std::printf("comparison LoadFiles            %8.1f ms\n", logicMs);
    std::printf("window LoadFiles, shown, painted %8.1f ms  ratio %.2fx (target <= 1.5x)\n",
                windowMs, windowMs / logicMs);

    // Near the end of the table: full repaints after scrolling there, and typing.
    TForm1 form;
    form.LoadFiles({.firstLanguage = "German.ini", .secondLanguage = "French.ini"});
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
    if (form.comparison().Table().Cells(2, row) != typed) {
        std::printf("typing did not reach the cell\n");
        return 1;
    }
    const double shortKeyMs = double(timer.nsecsElapsed()) / 1e6 / typed.size();

    // The same at the end of a value of 100,000 characters: the editor, its check of the
    // text and the report each take the whole text at every keystroke.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(grid.InplaceEditor(), &enter);
    int longRow = row - 1;
    while (longRow > 1 && !form.comparison().CanEditCell(2, longRow)) --longRow;
    const QString longValue(100000, u'x');
    form.comparison().StringGrid1SetEditText(2, longRow, longValue);
    grid.setCurrentCell(2, longRow);
    grid.showEditor(false);
    timer.restart();
    for (const QChar ch : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(grid.InplaceEditor(), &press);
        benchmarkSink = grid.viewport()->grab().width();
    }
    const double longKeyMs = double(timer.nsecsElapsed()) / 1e6 / typed.size();
    std::printf("keystroke at a 100,000-char end  %8.3f ms each  ratio %.1fx to a short value\n",
                longKeyMs, longKeyMs / shortKeyMs);
    if (form.comparison().Table().Cells(2, longRow) != longValue + typed) {
        std::printf("typing at the end of the long value lost text\n");
        return 1;
    }
    const double f8 = NextNeedingWorkMs(entries);
    std::printf("F8 to the last of %zu rows         %8.3f ms  (target < 100 ms)\n", entries, f8);
    return f8 < 0 ? 1 : 0;
}
