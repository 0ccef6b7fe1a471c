// The shared widgets as a clerk drives them: keys into the date picker,
// grids whose columns must show every cell whole.
#include "common/ThaiDate.h"
#include "ui/Controls.h"
#include "ui/EnterAsTab.h"
#include "ui/HouseLook.h"
#include "ui/Prompt.h"
#include "ui/SaveFileDialog.h"
#include "ui/StringGrid.h"
#include "ui/ThaiDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QPushButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace welfare;

namespace {

QDate ad(int buddhistYear, int month, int day) { return QDate(buddhistYear - 543, month, day); }

void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void dateTypedByKeys_data()
    {
        QTest::addColumn<QString>("start");   // how the clerk starts: home, all, click5, end
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");    // the box's text afterwards
        QTest::addColumn<QDate>("date");      // the date after leaving the box
        QTest::addColumn<QString>("message"); // what leaving says (prefix), empty: nothing

        const QDate before = ad(2569, 12, 12);
        QTest::newRow("home, then dd/mm/yyyy with slashes") << "home" << "01/09/2570" << "01/09/2570"
                                                            << ad(2570, 9, 1) << "";
        QTest::newRow("over the selected date, digits only") << "all" << "01092570" << "01/09/2570"
                                                             << ad(2570, 9, 1) << "";
        QTest::newRow("over the selected date with slashes") << "all" << "15/03/2570" << "15/03/2570"
                                                             << ad(2570, 3, 15) << "";
        QTest::newRow("only the day, from its place") << "click0" << "05" << "05/12/2569"
                                                      << ad(2569, 12, 5) << "";
        QTest::newRow("only the year, from its place") << "click6" << "2570" << "12/12/2570" << before
                                                       << "วันที่ต้องอยู่ระหว่าง";
        QTest::newRow("letters and Thai are ignored") << "home" << "0x1ก092570" << "01/09/2570"
                                                      << ad(2570, 9, 1) << "";
        QTest::newRow("after the range: said, kept, not replaced")
            << "all" << "01102570" << "01/10/2570" << before
            << "วันที่ต้องอยู่ระหว่าง 01/10/2569 ถึง 30/09/2570";
        QTest::newRow("before the range") << "all" << "30092569" << "30/09/2569" << before
                                          << "วันที่ต้องอยู่ระหว่าง 01/10/2569 ถึง 30/09/2570";
        QTest::newRow("no such day") << "all" << "31022570" << "31/02/2570" << before << "วันที่ไม่ถูกต้อง";
        QTest::newRow("a digit rubbed out") << "end" << "\b" << "12/12/256 " << before << "วันที่ไม่ถูกต้อง";
    }
    void dateTypedByKeys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        ScriptedPrompt prompt;
        ThaiDateEdit box(ad(2569, 12, 12));
        box.setDateRange(ad(2569, 10, 1), ad(2570, 9, 30));
        box.show();
        QLineEdit *edit = box.findChild<QLineEdit *>();
        QCOMPARE(edit->text(), QStringLiteral("12/12/2569"));
        if (start == "home")
            QTest::keyClick(&box, Qt::Key_Home);
        else if (start == "end")
            QTest::keyClick(&box, Qt::Key_End);
        else if (start == "all")
            edit->selectAll();
        else if (start.startsWith("click"))
            edit->setCursorPosition(start.mid(5).toInt());
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(&box, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(0), QString(c), Qt::NoModifier);
        }
        QCOMPARE(edit->text(), text);
        leave(&box);
        QCOMPARE(edit->text(), text);
        QCOMPARE(box.date(), date);
        if (message.isEmpty()) {
            QCOMPARE(prompt.messages, QStringList());
        } else {
            QCOMPARE(prompt.messages.size(), 1);
            QVERIFY2(prompt.messages.first().startsWith(message), qPrintable(prompt.messages.first()));
        }
    }

    void enterOnAWrongDateSaysSoAndKeepsIt()
    {
        ScriptedPrompt prompt;
        ThaiDateEdit box(ad(2569, 12, 12));
        box.setDateRange(ad(2569, 10, 1), ad(2570, 9, 30));
        box.show();
        box.findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(&box, "01102570");
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.findChild<QLineEdit *>()->text(), QStringLiteral("01/10/2570"));
        QCOMPARE(prompt.messages, QStringList{"วันที่ต้องอยู่ระหว่าง 01/10/2569 ถึง 30/09/2570"});
        QCOMPARE(box.date(), ad(2569, 12, 12));
    }

    void gridShowsEveryCellWhole_data()
    {
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("gridWidth");
        const QStringList claims{"No", "เลขที่ใบเบิก", "Mark", "ชื่อ-นามสกุล"};
        QTest::newRow("numbers wider than their drawn columns")
            << QList<int>{25, 60, 20, 120} << claims
            << QList<QStringList>{{"1", "112570/0000001", "", "นายสมชาย  ใจดี"},
                                  {"2", "HQ2570/00000111", "*", "นางสาวจันทร์เพ็ญ  ประเสริฐศรี"}}
            << 900;
        QTest::newRow("citizen ID and HQ_ID, a hidden column")
            << QList<int>{25, 80, 0, 50} << QStringList{"No", "รหัสประจำตัวประชาชน", "ซ่อน", "HQ_ID"}
            << QList<QStringList>{{"1", "3110000007919", "x", "HQ2566/000001"}} << 400;
        QTest::newRow("more than the grid is wide: the last column still fits its text")
            << QList<int>{200, 200, 200} << QStringList{"ก", "ข", "ตำแหน่ง"}
            << QList<QStringList>{{"1", "2", "เจ้าหน้าที่บริหารงานทั่วไป"}} << 300;
        QTest::newRow("empty result keeps the drawn widths") << QList<int>{40, 90} << QStringList{"No", "ชื่อ"}
                                                             << QList<QStringList>{} << 500;
    }
    void gridShowsEveryCellWhole()
    {
        QFETCH(QList<int>, drawn);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, gridWidth);
        ScriptedPrompt prompt;
        StringGrid grid;
        grid.resize(gridWidth, 300);
        grid.show();
        GridFill fill;
        fill.headers = headers;
        fill.widths = drawn;
        fill.numberColumn = false;
        fill.headerBeforeRows = true;
        FillGrid(grid, fill, rows, prompt);
        int used = 0;
        for (int c = 0; c < grid.columnCount(); ++c) {
            QCOMPARE(grid.isColumnHidden(c), drawn.at(c) == 0);
            if (grid.isColumnHidden(c))
                continue;
            used += grid.columnWidth(c);
            QVERIFY(grid.columnWidth(c) >= grid.scaledBaseWidth(c));
            QVERIFY(grid.scaledBaseWidth(c) >= drawn.at(c));
            for (int r = 0; r < grid.rowCount(); ++r) {
                const QTableWidgetItem *it = grid.item(r, c);
                if (!it)
                    continue;
                const QFont f = it->data(Qt::FontRole).isValid() ? it->data(Qt::FontRole).value<QFont>() : grid.font();
                const int need = QFontMetrics(f).horizontalAdvance(it->text());
                QVERIFY2(grid.columnWidth(c) >= need + 6,
                         qPrintable(QStringLiteral("%1 needs %2, column %3 is %4")
                                        .arg(it->text()).arg(need).arg(c).arg(grid.columnWidth(c))));
            }
        }
        // The last shown column reaches the grid's right edge.
        QVERIFY(used >= grid.viewport()->width());

        // Texts set later (as entry grids do) widen their column too.
        grid.setCell(1, 1, QStringLiteral("HQ2570/000001112570/0000001"));
        QCoreApplication::processEvents();
        QVERIFY(grid.columnWidth(1) >= grid.fontMetrics().horizontalAdvance(grid.cell(1, 1)) + 6);
    }

    // The apostrophe that marks a spreadsheet text cell stays in the cell
    // for the export and never shows on screen; an apostrophe inside a text
    // is the text's own.
    void gridHidesTheSpreadsheetTextMark_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date text") << "'01/10/2567" << "01/10/2567";
        QTest::newRow("citizen ID") << "'0100500123456" << "0100500123456";
        QTest::newRow("apostrophe inside") << "O'Neil" << "O'Neil";
        QTest::newRow("no mark") << "1,234.50" << "1,234.50";
    }
    void gridHidesTheSpreadsheetTextMark()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        StringGrid grid;
        grid.reshape(2, 2);
        grid.setRowTexts(1, {"1", cell});
        const QModelIndex index = grid.model()->index(1, 1);
        auto *delegate = qobject_cast<QStyledItemDelegate *>(grid.itemDelegateForIndex(index));
        QVERIFY(delegate);
        QCOMPARE(delegate->displayText(index.data(Qt::DisplayRole), QLocale()), shown);
        QCOMPARE(grid.cell(1, 1), cell);
    }

    // Qt's own texts that the clerks meet speak Thai once the program's
    // translation is loaded: dialog buttons and the save dialog.
    void qtOwnTextsAreThai_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << "ตกลง";
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "ยกเลิก";
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << "ใช่";
        QTest::newRow("No") << int(QDialogButtonBox::No) << "ไม่ใช่";
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << "บันทึก";
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << "ปิด";
    }
    void qtOwnTextsAreThai()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QVERIFY(InstallThaiQtTexts(*qApp));
        QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text().remove(u'&'), text);
    }
    void saveDialogIsThai()
    {
        QVERIFY(InstallThaiQtTexts(*qApp));
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList labels;
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            labels << l->text().remove(u'&');
        QVERIFY2(labels.contains(QStringLiteral("ชื่อแฟ้ม:")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("ค้นใน:")), qPrintable(labels.join(u'|')));
    }
    // Texts of Qt's dialogs the clerks meet, by the context and exact
    // source text Qt 6.4 asks the translator for: the file list's folder
    // type and the printer properties' job options page.
    void qtDialogTextsAreThai_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::newRow("folder") << "QAbstractFileIconProvider" << "Folder";
        QTest::newRow("file list date column") << "QFileSystemModel" << "Date Modified";
        QTest::newRow("job page tab") << "QPrintPropertiesDialog" << "Job Options";
        for (const char *source : {"Job Control", "Scheduled printing:", "Billing information:", "Job priority:",
                                   "Banner Pages", "Start:", "End:", "Print Immediately", "Hold Indefinitely",
                                   "Day (06:00 to 17:59)", "Weekend (Saturday to Sunday)", "Specific Time", "None",
                                   "Standard", "Top Secret"})
            QTest::addRow("job page: %s", source) << "QCupsJobWidget" << source;
    }
    void qtDialogTextsAreThai()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QVERIFY(InstallThaiQtTexts(*qApp));
        const QString text = QCoreApplication::translate(qPrintable(context), qPrintable(source));
        QVERIFY2(text != source && text.contains(QRegularExpression(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"))),
                 qPrintable(text));
    }
    // The program's save dialog lists files as the clerk reads them: Thai
    // size units and type names, Buddhist-era dates, and offers the name.
    void saveDialogListsFilesInThai()
    {
        QVERIFY(InstallThaiQtTexts(*qApp));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDateTime when(QDate(2026, 12, 14), QTime(2, 35, 15));
        const QList<QStringList> expected = {
            {"รายงาน.pdf", "120.56 กิโลไบต์", "เอกสาร PDF", "14/12/2569 02:35"},
            {"small.pdf", "1023 ไบต์", "เอกสาร PDF", "14/12/2569 02:35"},
            {"large.pdf", "3.00 เมกะไบต์", "เอกสาร PDF", "14/12/2569 02:35"},
        };
        const QList<qint64> sizes = {123456, 1023, 3 * 1024 * 1024};
        for (int i = 0; i < expected.size(); ++i) {
            QFile f(dir.filePath(expected[i][0]));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(sizes[i], 'x'));
            QVERIFY(f.flush()); // a buffered write would move the time again
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ปีก่อน")));

        SaveFileDialog dialog(nullptr, QStringLiteral("บันทึกเป็น PDF"), dir.filePath(QStringLiteral("ใหม่.pdf")),
                              QStringLiteral("แฟ้ม PDF (*.pdf)"));
        QCOMPARE(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("ใหม่.pdf"))});
        auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree);
        const QAbstractItemModel *model = tree->model();
        QMap<QString, QStringList> want;
        for (const QStringList &row : expected)
            want.insert(row[0], row);
        want.insert(QStringLiteral("ปีก่อน"), {QStringLiteral("ปีก่อน"), QString(), QStringLiteral("โฟลเดอร์")});
        const auto shown = [&] {
            QMap<QString, QStringList> rows;
            for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r) {
                QStringList row;
                for (int c = 0; c < 4; ++c)
                    row << model->index(r, c, tree->rootIndex()).data().toString();
                if (row[0] == u"ปีก่อน")
                    row.removeLast(); // made just now
                rows.insert(row[0], row);
            }
            return rows;
        };
        // The folder is read in the background.
        QTRY_COMPARE(shown(), want);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ขนาด"));
    }
    // The date box's calendar speaks Thai and counts years in the Buddhist
    // era, also after paging to another year.
    void calendarIsThai()
    {
        ThaiDateEdit box(ad(2569, 12, 12));
        QCalendarWidget *calendar = box.calendarWidget();
        calendar->setSelectedDate(box.date());
        calendar->show();
        auto *year = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        QVERIFY(year);
        QTRY_COMPARE(year->text(), QStringLiteral("2569"));
        calendar->showNextMonth();
        QTRY_COMPARE(year->text(), QStringLiteral("2570"));
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("มกราคม"));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
    }

    // In a window as the clerks have it (Enter moves on like Tab), a date
    // box is left in one press with a good date, and a wrong one is refused
    // alike by Enter, Tab and leaving the box: said, kept as typed, the
    // date behind it unchanged and the focus still in the box.
    void dateBoxLeftByEnterTabOrFocus_data()
    {
        QTest::addColumn<QString>("how");   // enter, tab, focus
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted and left
        const QString range = "วันที่ต้องอยู่ระหว่าง 01/10/2569 ถึง 30/09/2570";
        for (const char *how : {"enter", "tab", "focus"}) {
            QTest::addRow("%s, good date", how) << how << "15032570" << "";
            QTest::addRow("%s, 31 February", how) << how << "31022570" << "วันที่ไม่ถูกต้อง";
            QTest::addRow("%s, month 13", how) << how << "01132570" << "วันที่ไม่ถูกต้อง";
            QTest::addRow("%s, after the range", how) << how << "01102570" << range;
        }
    }
    void dateBoxLeftByEnterTabOrFocus()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedPrompt prompt;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        auto *box = new ThaiDateEdit(ad(2569, 12, 12), &window);
        box->setDateRange(ad(2569, 10, 1), ad(2570, 9, 30));
        auto *after = new QLineEdit(&window);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(box), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        EnableEnterAsTab(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QLineEdit *edit = box->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(box, typed);
        const QString shown = typed.left(2) + "/" + typed.mid(2, 2) + "/" + typed.mid(4);
        QCOMPARE(edit->text(), shown);
        if (how == "enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == "tab")
            QTest::keyClick(box, Qt::Key_Tab);
        else
            after->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), shown);
        if (message.isEmpty()) {
            QCOMPARE(prompt.messages, QStringList());
            QCOMPARE(box->date(), DateFromThaiText(shown));
            QTRY_VERIFY(after->hasFocus()); // one press, not day → month → year
        } else {
            QCOMPARE(prompt.messages.size(), 1);
            QVERIFY2(prompt.messages.first().startsWith(message), qPrintable(prompt.messages.first()));
            QCOMPARE(box->date(), ad(2569, 12, 12));
            QTRY_VERIFY(box->hasFocus());
        }
    }

    // The message box is titled with the system's name, and when it closes
    // the work area's window that raised it is in front again with the
    // focus where it was, not an earlier window.
    void messageReturnsToTheWindowThatRaisedIt()
    {
        QMdiArea area;
        area.setActivationOrder(QMdiArea::ActivationHistoryOrder);
        QLineEdit *edits[2];
        QMdiSubWindow *subs[2];
        for (int i = 0; i < 2; ++i) {
            auto *w = new QWidget;
            auto *l = new QVBoxLayout(w);
            l->addWidget(new QLineEdit(w));
            edits[i] = new QLineEdit(w);
            l->addWidget(edits[i]);
            subs[i] = area.addSubWindow(w);
        }
        area.resize(800, 600);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(subs[1]);
        edits[1]->setFocus();
        QTRY_VERIFY(edits[1]->hasFocus());

        QString title;
        QTimer::singleShot(50, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            // What the window system does while a box is up: the work area
            // hands the activation to another of its windows.
            area.setActiveSubWindow(subs[0]);
            box->accept();
        });
        MessageBoxPrompt boxes;
        boxes.inform(QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(title, QString::fromUtf16(kSystemTitle));
        QTest::qWait(200);
        QCOMPARE(area.activeSubWindow(), subs[1]);
        QTRY_VERIFY(edits[1]->hasFocus());
    }

    // A box that reaches its limit says so and keeps what fitted; a
    // citizen-ID box takes the card's dashes and says when a fourteenth
    // digit is typed.
    void fullBoxesSaySo_data()
    {
        QTest::addColumn<bool>("citizenId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message"); // empty: nothing said
        QTest::newRow("name within the column") << false << "สมชาย" << "สมชาย" << "";
        QTest::newRow("name past the column") << false << "ประเสริฐศักดิ์ชัย" << "ประเสริฐศั"
                                              << "ช่องนี้รับข้อความได้ไม่เกิน 10 ตัวอักษร ส่วนที่เกินไม่ได้รับ";
        QTest::newRow("citizen ID with dashes") << true << "3-1100-00087-10-0" << "3-1100-00087-10-0" << "";
        QTest::newRow("a fourteenth digit") << true << "31100000871001" << "3110000087100"
                                            << "รหัสประจำตัวประชาชนมี 13 หลัก";
        QTest::newRow("letters are not taken") << true << "31x10" << "3110" << "";
    }
    void fullBoxesSaySo()
    {
        QFETCH(bool, citizenId);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        ScriptedPrompt prompt;
        QLineEdit box;
        if (citizenId)
            GuardCitizenIdBox(&box);
        else
            GuardTextBox(&box, 10);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        QTRY_VERIFY(box.hasFocus());
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(0), QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(box.text(), kept);
        // Said once, however many keys ran into the limit.
        QCOMPARE(prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // A text the program puts in is cut quietly.
        prompt.clear();
        box.clearFocus();
        box.setText(typed + typed);
        QCoreApplication::processEvents();
        QCOMPARE(prompt.messages, QStringList());
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
