// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The progress window of long work: shown with the bytes done only while the work runs past
// its delay and is big enough, never for short or small work; errors reach the caller.

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "toolkit/ProgressWindow.h"

using namespace toolkit;

namespace {

// Records every showing of a progress window, with its text at that moment.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show &&
            watched->objectName() == QStringLiteral("ProgressWindow"))
            ++count;
        return false;
    }
};

QProgressDialog* VisibleProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("ProgressWindow") && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

QString LabelOf(QProgressDialog* window) {
    const auto* label = window->findChild<QLabel*>();
    return label ? label->text() : QString();
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Work still running when the delay has passed shows the window, whose text gives the
    // bytes done of the total while it runs; the window goes when the work ends.
    void showsTheBytesDoneWhileTheWorkRuns() {
        ShownWindows shown;
        const std::uint64_t total = 300 << 20;
        std::atomic<std::uint64_t> done{0};
        std::atomic<bool> seen{false};
        QString text;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            QProgressDialog* window = VisibleProgressWindow();
            if (!window || !LabelOf(window).contains(BytesOfTotalText(100 << 20, total))) return;
            text = LabelOf(window);
            seen = true;
        });
        look.start(5);
        RunWithProgress(
            QStringLiteral("Reading the files"), total, [&] { return done.load(); },
            [&] {
                done = 100 << 20;
                // Until the window has shown these bytes: no timing is assumed.
                while (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                done = total;
            },
            ProgressPolicy{std::chrono::milliseconds(0), 0});
        QCOMPARE(shown.count, 1);
        QVERIFY(text.startsWith(QStringLiteral("Reading the files\n")));
        QVERIFY(text.endsWith(BytesOfTotalText(100 << 20, total)));
        QVERIFY(VisibleProgressWindow() == nullptr);
    }

    // Short work (ending long before a delay of an hour) and small work (below the size that
    // shows progress) show nothing.
    void shortOrSmallWorkShowsNothing_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<quint64>("minimum");
        QTest::newRow("short") << 3600 * 1000 << quint64(0);
        QTest::newRow("small") << 0 << quint64(1000);
    }
    void shortOrSmallWorkShowsNothing() {
        QFETCH(int, delayMs);
        QFETCH(quint64, minimum);
        ShownWindows shown;
        bool ran = false;
        RunWithProgress(
            QStringLiteral("Reading"), 999, [] { return std::uint64_t{0}; }, [&] { ran = true; },
            ProgressPolicy{std::chrono::milliseconds(delayMs), minimum});
        QVERIFY(ran);
        QCOMPARE(shown.count, 0);
    }

    // What the work throws is thrown to the caller, after the window has gone.
    void errorsReachTheCaller() {
        bool caught = false;
        try {
            RunWithProgress(
                QStringLiteral("Reading"), 10, [] { return std::uint64_t{0}; },
                [] { throw std::runtime_error("Cannot open file German.ini"); },
                ProgressPolicy{std::chrono::milliseconds(0), 0});
        } catch (const std::runtime_error& error) {
            caught = QByteArray(error.what()) == "Cannot open file German.ini";
        }
        QVERIFY(caught);
        QVERIFY(VisibleProgressWindow() == nullptr);
    }

    void bytesOfTotalText() {
        QCOMPARE(BytesOfTotalText(0, 0), QLocale().formattedDataSize(0) + QStringLiteral(" of ") +
                                             QLocale().formattedDataSize(0));
        // Never more done than the total (a file may grow while it is read).
        QCOMPARE(BytesOfTotalText(2000, 1000), BytesOfTotalText(1000, 1000));
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
