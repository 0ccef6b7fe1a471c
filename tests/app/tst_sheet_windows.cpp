// The windows that read a spreadsheet read it off their thread: a reader
// that hangs shows the progress dialog, the window keeps handling events,
// and "ยกเลิก" ends the reader and leaves the grid as it was.
#include "HangingReader.h"
#include "TestDatabase.h"
#include "flexben/FlexbenLoadService.h"
#include "flexben/Update_Flexible_Benefit.h"
#include "sheet/SheetReader.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "vouchers/Imp_Excel_Income.h"
#include "vouchers/IncomeSheet.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Finds a descendant of type T by object name. A missing control stops the whole run through
// qFatal instead of failing one row, so a renamed control is reported by name rather than showing
// up later as a null dereference.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class TestSheetWindows : public QObject {
    Q_OBJECT
private slots:
    // Each row picks the window by index (0 builds the flexible-benefit window, 1 the income
    // window) and gives the object names of the button clicked first and of the grid whose first
    // row is checked.
    void hangingReaderIsCancelled_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("openButton");
        QTest::addColumn<QString>("grid");
        QTest::newRow("flexible benefit") << 0 << "Button1" << "StringGrid1";
        QTest::newRow("income") << 1 << "btnSelect" << "StringGrid1";
    }
    void hangingReaderIsCancelled()
    {
        QFETCH(int, which);
        QFETCH(QString, openButton);
        QFETCH(QString, grid);
        test::HangingReader reader;
        TestDatabase t;
        ScriptedPrompt prompt;
        Session s;
        s.curDate = QStringLiteral("05/10/2566");
        s.budYear = QStringLiteral("2567");
        s.userFactCode = QStringLiteral("HQ");
        std::unique_ptr<QWidget> w;
        if (which == 0)
            w.reset(new TfrmUpdate_Flexible_Benefit({s, &t.db()}));
        else
            w.reset(new TfrmImp_Excel_Income({s, &t.db()}));
        w->resize(1200, 700);
        w->show();
        auto *g = child<StringGrid>(w.get(), qPrintable(grid));
        // Captured before the read starts, so the final comparison shows that cancelling left the
        // grid's first data row as it was.
        const QStringList before = g->rowTexts(1);
        int ticks = 0;
        // Counts 20 ms timeouts on the test's own thread. They only fire while the event loop runs
        // during the click on btnOpen, so at least 25 ticks means about half a second of event
        // handling while the sheet was being read.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QString shown;
        // Parented to the window and fired after 1 s. It finds the progress dialog by its object
        // name. If the dialog is missing or hidden it returns, leaving shown empty so the label
        // comparison fails. Otherwise it records the label and clicks the first push button found
        // in the dialog.
        QTimer::singleShot(1000, w.get(), [&] {
            auto *dialog = w->findChild<QProgressDialog *>("WorkProgress");
            if (!dialog || !dialog->isVisible())
                return;
            shown = dialog->labelText();
            dialog->findChild<QPushButton *>()->click();
        });
        QElapsedTimer clock;
        clock.start();
        // The click on btnOpen only returns once the read has ended, here by the cancel. The 3 s
        // bound on elapsed time therefore shows that the cancel at about 1 s really ended the
        // wait.
        child<QPushButton>(w.get(), qPrintable(openButton))->click();
        child<QLineEdit>(w.get(), "edtFileName")->setText(reader.sheet());
        child<QPushButton>(w.get(), "btnOpen")->click();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The label names only the file's base name, taken from the path that reader.sheet()
        // supplied, and a count of zero records read.
        QCOMPARE(shown, QString("กำลังอ่านข้อมูลจากแฟ้ม sheet.xlsx\nอ่านแล้ว 0 รายการ"));
        QVERIFY2(ticks >= 25, qPrintable(QString::number(ticks)));   // the window's thread went on
        QVERIFY(reader.ended());
        QCOMPARE(prompt.errors, QStringList{});
        QCOMPARE(g->rowTexts(1), before);
    }

    // Damaged and hostile files through the flexible-benefit and income
    // readers: each ends in the Thai message that names the file, or reads
    // as the sheet it is; none crashes or hangs the program.
    void hostileFilesEndInAThaiMessage()
    {
        // The folder comes from WELFARE_TEST_FIXTURES. The check that files is not empty keeps a
        // missing or empty folder from passing with nothing read.
        const QDir dir(QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath("hostile"));
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        const std::function<QList<QStringList>(const QString &)> readers[] = {
            [](const QString &path) { return ReadFlexbenSheet(path); },
            [](const QString &path) { return ReadIncomeSheet(path); },
        };
        QStringList wrong;
        for (const QString &name : files)
            for (const auto &read : readers) {
                // A normal return and a SheetReadError both pass. Only an error message that lacks
                // the file name or the Thai word for file is collected. Any other exception type
                // leaves the loop and fails the test.
                try {
                    read(dir.filePath(name));
                } catch (const sheet::SheetReadError &e) {
                    if (!e.message().contains(name) || !e.message().contains(QStringLiteral("ไฟล์")))
                        wrong << name + ": " + e.message();
                }
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

WELFARE_DB_TEST_MAIN(TestSheetWindows)
#include "tst_sheet_windows.moc"
