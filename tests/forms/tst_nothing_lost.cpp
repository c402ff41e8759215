// Nothing typed and nothing stored is lost through the comparison window: values of any
// length. After each case the bytes on disk are checked.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>

#include "FormsTest.h"
#include "comparison/Comparison.h"
#include "toolkit/DialogDriver.h"

using namespace FormsTest;
using DialogDriver::SeenDialog;

namespace {

const QByteArray English = "[Main]\r\nTitle=Title\r\nOpen=Open\r\n";
const QByteArray German = "[Main]\r\nTitle=Titel\r\nOpen=Offen\r\n";

const QString SaveGerman = "File German.ini is changed! do you wish save them?";

// A window loaded from the current folder and shown, as ShowModal shows it, without its loop.
std::unique_ptr<TForm1> openWindow(const std::string& first, const std::string& second = {}) {
    auto form = std::make_unique<TForm1>();
    form->comparison().FirstLanguage = first;
    form->comparison().SecondLanguage = second;
    form->LoadFiles();
    form->show();
    form->activateWindow();
    form->StringGrid1->setFocus();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

// The whole file, or a null array when there is none.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Closes the window and answers its message dialogs in turn with these buttons ("Esc" for the
// key). A dialog beyond them is recorded and closed (its Cancel), so an unexpected question
// shows in the texts rather than hanging the test.
std::vector<std::shared_ptr<SeenDialog>> closeAnswering(TForm1& form, const QStringList& buttons) {
    std::vector<std::shared_ptr<SeenDialog>> seen;
    for (qsizetype i = 0; i <= buttons.size(); ++i) seen.push_back(std::make_shared<SeenDialog>());
    std::function<void(qsizetype)> arm = [&, buttons](qsizetype i) {
        DialogDriver::armOn(seen[static_cast<std::size_t>(i)], DialogDriver::isMessageDialog,
                            [&arm, buttons, i](QWidget* d) {
                                if (i < buttons.size()) arm(i + 1);
                                if (i == buttons.size())
                                    d->close();
                                else if (buttons[i] == "Esc")
                                    DialogDriver::pressKey(d, Qt::Key_Escape);
                                else
                                    DialogDriver::clickButton(d, buttons[i]);
                            });
    };
    arm(0);
    form.close();
    DialogDriver::cancelPending();
    return seen;
}

QStringList texts(const std::vector<std::shared_ptr<SeenDialog>>& seen) {
    QStringList out;
    for (const auto& s : seen)
        if (s->handled) out << s->text;
    return out;
}

// A text of n characters that shows where it would have been cut.
QString longText(qsizetype n, QChar filler) {
    QString text(n, filler);
    for (qsizetype i = 0; i < n; i += 1000) text[i] = QChar(char16_t(u'0' + (i / 1000) % 10));
    return text;
}

QByteArray latin1(const QString& text) { return text.toLatin1(); }

}  // namespace

class TestNothingLost : public QObject {
    Q_OBJECT

    std::unique_ptr<LanguageFolder> folder;

private slots:
    void init() {
        folder = std::make_unique<LanguageFolder>();
        folder->write("English.ini", English);
        folder->write("German.ini", German);
    }
    void cleanup() {
        DialogDriver::cancelPending();
        folder.reset();
    }

    // A value longer than a line editor holds by default (32,767) comes back whole, whether
    // its editor was only opened and closed or typed in at its end.
    void valuesOfAnyLength_data() {
        QTest::addColumn<QByteArray>("stored");  // the value's bytes in German.ini
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");  // at its end; empty: opened and closed only
        QTest::addColumn<QByteArray>("saved");
        const QString ascii = longText(100000, u'a');
        const QString accented = longText(100000, u'\u00e9');  // a Windows-1252 file
        QTest::newRow("100,000 characters, opened and closed")
            << ascii.toUtf8() << ascii << QString() << ascii.toUtf8();
        QTest::newRow("100,000 characters, typed at the end")
            << ascii.toUtf8() << ascii << "xyz" << (ascii + "xyz").toUtf8();
        QTest::newRow("100,000 in Windows-1252, opened and closed")
            << latin1(accented) << accented << QString() << latin1(accented);
        QTest::newRow("100,000 in Windows-1252, typed at the end")
            << latin1(accented) << accented << QString("\u00e8!")
            << latin1(accented + QString("\u00e8!"));
    }
    void valuesOfAnyLength() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        folder->write("German.ini", "[Main]\r\nTitle=" + stored + "\r\n");
        auto form = openWindow("German.ini");
        QVERIFY(form);
        StringGrid& grid = *form->StringGrid1;
        const int title = rowOf(*form, "Main.Title");
        QCOMPARE(grid.Cells(2, title), shown);
        editCell(grid, 2, title);
        QVERIFY(grid.EditorMode());
        QCOMPARE(grid.InplaceEditor()->text(), shown);
        if (!typed.isEmpty()) {
            QTest::keyClick(grid.InplaceEditor(), Qt::Key_End);
            typeText(grid.InplaceEditor(), typed);
        }
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        QVERIFY(!grid.EditorMode());
        QCOMPARE(grid.Cells(2, title), shown + typed);
        QVERIFY(form->comparison().Modified[1]);

        const auto seen = closeAnswering(*form, {"buttonOK"});
        QCOMPARE(texts(seen), QStringList{SaveGerman});
        QVERIFY(!form->isVisible());
        QCOMPARE(bytesOf(folder->file("German.ini")), "[Main]\r\nTitle=" + saved + "\r\n\r\n");
    }
};

QTEST_MAIN(TestNothingLost)
#include "tst_nothing_lost.moc"
