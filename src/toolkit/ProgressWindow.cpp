// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "toolkit/ProgressWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

#include "toolkit/ApplicationTitle.h"

namespace toolkit {

namespace {

constexpr int kSteps = 1000;

int Step(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    done = std::min(done, total);
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kSteps);
}

std::unique_ptr<QProgressDialog> NewProgressWindow(const QString& text) {
    auto window = std::make_unique<QProgressDialog>();
    window->setObjectName(QStringLiteral("ProgressWindow"));
    window->setWindowTitle(ApplicationTitle());
    // Nothing to cancel: the files are read whole either way.
    window->setCancelButton(nullptr);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAutoReset(false);
    window->setAutoClose(false);
    window->setMinimumDuration(0);
    window->setRange(0, kSteps);
    window->setLabelText(text);
    return window;
}

}  // namespace

QString BytesOfTotalText(std::uint64_t done, std::uint64_t total) {
    const QLocale locale;
    return QCoreApplication::translate("ProgressWindow", "%1 of %2")
        .arg(locale.formattedDataSize(static_cast<qint64>(std::min(done, total))),
             locale.formattedDataSize(static_cast<qint64>(total)));
}

void RunWithProgress(const QString& text, std::uint64_t total,
                     const std::function<std::uint64_t()>& done, const std::function<void()>& work,
                     const ProgressPolicy& policy) {
    std::unique_ptr<QProgressDialog> window;
    const auto renew = [&] {
        if (!window) return;
        const std::uint64_t now = done();
        window->setLabelText(text + u'\n' + BytesOfTotalText(now, total));
        window->setValue(Step(now, total));
    };
    const bool shows = total >= policy.minimumTotal;
    const auto show = [&] {
        window = NewProgressWindow(text);
        renew();
        window->show();
    };
    if (shows && policy.delay.count() <= 0) show();

    std::exception_ptr error;
    std::atomic<bool> finished{false};
    std::promise<void> ended;
    std::future<void> endedFuture = ended.get_future();
    QEventLoop loop;
    const auto run = [&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        finished.store(true);
        ended.set_value();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    std::jthread worker;  // joined below, and on any way out
    try {
        worker = std::jthread(run);
    } catch (const std::system_error&) {
        run();  // no thread to be had: the work runs here, without progress
    }
    if (worker.joinable()) {
        // Work that ends within the delay changes nothing for this thread: no event is
        // handled meanwhile, just as if the work had run here.
        if (shows && !window && endedFuture.wait_for(policy.delay) == std::future_status::timeout)
            show();
        if (window) {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, renew);
            poll.start(100);
            // Input goes to the progress window alone (it is modal); no other window of the
            // program takes input that could reach the work's data meanwhile.
            if (!finished.load()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        worker.join();
    }
    window.reset();
    if (error) std::rethrow_exception(error);
}

}  // namespace toolkit
