// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// The notice bar: a notice that comes while the user types is shown without taking the
// keyboard; a notice shown already is not repeated; the close button forgets them.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "toolkit/NoticeBar.h"

using toolkit::NoticeBar;

class TestNoticeBar : public QObject {
    Q_OBJECT

private slots:
    void noticeWhileTyping() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        auto* bar = new NoticeBar(&window);
        layout->addWidget(edit);
        layout->addWidget(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(bar->isHidden());

        QTest::keyClicks(QApplication::focusWidget(), "full");
        bar->ShowNotice("The journal cannot be written.");
        QTest::keyClicks(QApplication::focusWidget(), " disk typing");
        QCOMPARE(edit->text(), QString("full disk typing"));
        QVERIFY(edit->hasFocus());
        QVERIFY(bar->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        bar->ShowNotice("The journal cannot be written.");
        bar->ShowNotice("Another notice.");
        QCOMPARE(bar->Text(), QString("The journal cannot be written.\nAnother notice."));
        QTest::mouseClick(bar->CloseButton(), Qt::LeftButton);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->Text(), QString());
        QVERIFY(edit->hasFocus());
        bar->ShowNotice("Another notice.");
        QCOMPARE(bar->Text(), QString("Another notice."));
    }
};

QTEST_MAIN(TestNoticeBar)
#include "tst_noticebar.moc"
