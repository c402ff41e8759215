// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Helpers for driving the program's windows in tests: a folder of language files as the
// current directory, files' bytes, clicks on grid cells, and a run of the whole program whose
// modal comparison window is driven by a script.

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "common/TempFolder.h"
#include "forms/ChooseLanguage.h"
#include "forms/Unit1.h"
#include "toolkit/StringGrid.h"

namespace FormsTest {

// The shared temporary folder as the current directory, in Qt's types for the window tests.
class LanguageFolder {
public:
    QString path() const { return QString::fromStdString(folder_.path()); }
    QString file(const QString& name) const {
        return QString::fromStdString(folder_ / name.toStdString());
    }
    void write(const QString& name, const QByteArray& bytes) const {
        folder_.write(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    }
    QByteArray read(const QString& name) const {
        return QByteArray::fromStdString(folder_.read(name.toStdString()));
    }

private:
    WorkingFolder folder_;
};

// The window tests' start: a fresh folder as the current directory, holding the reference,
// German.ini and, when given, French.ini.
inline std::unique_ptr<LanguageFolder> languageFolder(
    const QByteArray& english, const QByteArray& german,
    const std::optional<QByteArray>& french = std::nullopt) {
    auto folder = std::make_unique<LanguageFolder>();
    folder->write("English.ini", english);
    folder->write("German.ini", german);
    if (french) folder->write("French.ini", *french);
    return folder;
}

// Another process's exclusive lock on a file, held until this object goes. The shell holds
// the lock on its own descriptor and becomes the sleep: killing it is the release.
class FileLock {
public:
    explicit FileLock(const QString& path) {
        process_.start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec 9<\"$1\" && flock -x 9 && echo locked && exec sleep 60"),
             QStringLiteral("sh"), path});
        locked_ = process_.waitForReadyRead(10000) && process_.readAll().startsWith("locked");
    }
    ~FileLock() { release(); }
    bool locked() const { return locked_; }
    void release() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    bool locked_ = false;
};

// The middle of a cell, scrolled into view first when needed.
inline QPoint cellCentre(toolkit::StringGrid& grid, int col, int row) {
    if (grid.CellRect(col, row).isEmpty() && col >= grid.FixedCols()) grid.setLeftCol(col);
    if (grid.CellRect(col, row).isEmpty() && row >= grid.FixedRows()) grid.setTopRow(row);
    return grid.CellRect(col, row).center();
}

inline void clickCell(toolkit::StringGrid& grid, int col, int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, col, row));
}

// Makes the cell current, then opens its editor with a second click, as a user does.
inline void editCell(toolkit::StringGrid& grid, int col, int row) {
    if (grid.Col() != col || grid.Row() != row) clickCell(grid, col, row);
    if (!grid.EditorMode()) clickCell(grid, col, row);
}

// Types text as the keyboard does: each character to the widget that has the focus (the
// first to `target`), any character at all (QTest::keyClicks knows only ASCII).
inline void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QWidget* to = target != nullptr ? target : QApplication::focusWidget();
        target = nullptr;
        QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Ctrl plus a letter as the keyboard sends it: the text is the control character.
inline void ctrlKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers more = {}) {
    const QString text = key >= Qt::Key_A && key <= Qt::Key_Z
                             ? QString(QChar(char16_t(key - Qt::Key_A + 1)))
                             : QString();
    QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::ControlModifier | more);
}

// A window loaded from the current folder and shown, as ShowModal shows it, without its loop.
inline std::unique_ptr<forms::TForm1> openWindow(const std::string& first,
                                                 const std::string& second = {}) {
    auto form = std::make_unique<forms::TForm1>();
    form->LoadFiles({.firstLanguage = first, .secondLanguage = second});
    form->show();
    form->activateWindow();
    form->StringGrid1->setFocus();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

// The row whose label is this text, or -1.
inline int rowOf(const forms::TForm1& form, const QString& label) {
    const comparison::CellTable& table = form.comparison().Table();
    for (int r = 0; r < table.RowCount(); ++r)
        if (table.Cells(0, r) == label) return r;
    return -1;
}

// Presses OK on the chooser and runs `script` once the comparison window is open and
// modal, as the user's part of the run. The run ends when the program would end: the
// chooser done, or (when the chooser came back) shown again. Whatever the script leaves
// open is closed afterwards, and a watchdog ends any run that would otherwise hang.
struct RunResult {
    bool scriptRan = false;
    bool windowClosed = false;  // the comparison window was closed by the script's close
    bool timedOut = false;
};

// `press` does what starts the comparison (a click on OK, a key); when it starts none, the
// result says the script never ran.
inline RunResult runChooser(forms::TForm2& chooser, const std::function<void()>& press,
                            std::function<void(forms::TForm1&)> script, int timeoutMs = 30000) {
    auto result = std::make_shared<RunResult>();
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(poll, &QTimer::timeout, poll, [=, &chooser] {
        forms::TForm1* form = chooser.Form1();
        if (!result->scriptRan && form != nullptr && form->isVisible() &&
            QApplication::activeModalWidget() == form && QApplication::activeWindow() == form &&
            QApplication::focusWidget() == form->StringGrid1) {
            result->scriptRan = true;
            script(*form);
            result->windowClosed = !form->isVisible();
            if (form->isVisible()) form->hide();  // ends the modal run
        } else if (deadline.hasExpired()) {
            result->timedOut = true;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            if (form != nullptr && form->isVisible()) form->hide();
        }
        if (result->scriptRan || result->timedOut) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
    press();
    if (!result->scriptRan && !result->timedOut) {  // the window never opened
        poll->stop();
        poll->deleteLater();
    }
    return *result;
}

inline RunResult pressOk(forms::TForm2& chooser, std::function<void(forms::TForm1&)> script,
                         int timeoutMs = 30000) {
    return runChooser(
        chooser, [&chooser] { QTest::mouseClick(chooser.Button1, Qt::LeftButton); },
        std::move(script), timeoutMs);
}

}  // namespace FormsTest
