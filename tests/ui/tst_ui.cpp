#include "TestDatabase.h"
#include "ui/AmountEdit.h"
#include "ui/EmployeeSearch.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/EnterAsTab.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

void addEmployee(Database &db, const QString &hq, const QString &empId, const QString &first, const QVariant &last,
                 const QString &fact, const QString &status = "A")
{
    db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, "
            "Fact_code, Emp_Status, Emp_Position) VALUES (?, ?, ?, 'นาย', ?, ?, '2', ?, ?, 'อาจารย์')",
            {hq, empId, "31" + empId, first, last, fact, status});
}

struct Fixture {
    TestDatabase t;
    Fixture()
    {
        Database &db = t.db();
        addEmployee(db, "HQ1", "1001", "สมชาย", "ใจดี", "10");
        addEmployee(db, "HQ2", "1002", "สมหญิง", "รักไทย", "10");
        addEmployee(db, "HQ3", "1003", "สมศักดิ์", QVariant(QMetaType(QMetaType::QString)), "10"); // no last name
        addEmployee(db, "HQ4", "2001", "สมปอง", "มีสุข", "11");
        addEmployee(db, "HQ5", "1005", "สมใจ", "ลาออก", "10", "O");
        addEmployee(db, "HQ6", "10_7", "กมล", "ทองคำ", "10");
    }
};

Session sessionFor(const QString &mode)
{
    Session s;
    s.userFactCode = "10";
    s.entryMode = mode;
    return s;
}

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    // The real message boxes break lines where the messages put a carriage
    // return: a CR, a CR before an LF and an LF each start one new line.
    void messageBoxBreaksLinesAtCarriageReturns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR") << QStringLiteral("ระบบเกิดการผิดพลาด\rไม่พบข้อมูล") << QStringLiteral("ระบบเกิดการผิดพลาด\nไม่พบข้อมูล");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
        QTest::newRow("leading blank after CR") << QStringLiteral("a\r เลขที่ : 1\rb") << QStringLiteral("a\n เลขที่ : 1\nb");
    }
    void messageBoxBreaksLinesAtCarriageReturns()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QString seen;
        int height = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->text();
            const QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            height = label->sizeHint().height();
            box->accept();
        });
        MessageBoxPrompt().inform(text);
        QCOMPARE(seen, shown);
        // Taller than the same words on one line: the box really breaks them.
        QLabel oneLine(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QVERIFY(height > oneLine.sizeHint().height());
    }

    void searchByName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("hqIds");
        QTest::newRow("prefix, own faculty, active only") << "สม" << "" << QStringList{"HQ1", "HQ2"};
        QTest::newRow("with last name") << "สม" << "รัก" << QStringList{"HQ2"};
        QTest::newRow("typed % is a wildcard") << "%ชาย" << "" << QStringList{"HQ1"};
        QTest::newRow("nothing") << "ไม่มี" << "" << QStringList{};
    }
    void searchByName()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, hqIds);
        Fixture f;
        ScriptedPrompt prompt;
        EmployeeSearchBlock block({}, sessionFor("FC"), f.t.db());
        block.findChild<QLineEdit *>("edtEmp_F_Name")->setText(first);
        block.findChild<QLineEdit *>("edtEmp_L_Name")->setText(last);
        block.findChild<QPushButton *>("btnSelect")->click();
        StringGrid *grid = block.findChild<StringGrid *>("StringGrid1");
        QStringList got;
        for (int r = 1; r < grid->rowCount() && !grid->cell(7, r).isEmpty(); ++r)
            got << grid->cell(7, r);
        QCOMPARE(got, hqIds);
        QCOMPARE(prompt.messages, hqIds.isEmpty() ? QStringList{"ไม่พบข้อมูลที่ต้องการ"} : QStringList{});
    }

    // Read a page at a time, a result is the whole result in its order:
    // names repeat, so only the key keeps pages from overlapping.
    void pagesMakeTheWholeResult_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("first name") << int(SearchOrder::FirstName);
        QTest::newRow("first and last name") << int(SearchOrder::FirstAndLastName);
        QTest::newRow("no order") << int(SearchOrder::None);
    }
    void pagesMakeTheWholeResult()
    {
        QFETCH(int, order);
        TestDatabase t;
        Database &db = t.db();
        const QStringList names{"สมชาย", "สมหญิง", "เสมอ", "สมใจ", "กมล"};
        QList<QVariantList> rows;
        for (int i = 0; i < 40; ++i)
            rows << QVariantList{QString("HQ%1").arg(40 - i), QString::number(5000 + i), names[i % names.size()],
                                 i % 7 ? QVariant(QString("นามสกุล%1").arg(i % 3)) : QVariant(), "10", "A"};
        db.bulkInsert("T_Emp_Gov_Histry", {"HQ_ID", "EMP_ID", "Emp_F_Name", "Emp_L_Name", "Fact_code", "Emp_Status"},
                      rows);
        EmployeeSearchQuery q;
        q.firstName = "ส";
        q.factCode = "10";
        q.order = SearchOrder(order);
        const QList<EmployeeRow> all = SearchEmployees(db, q);
        QStringList whole, paged;
        for (const EmployeeRow &e : all)
            whole << e.hqId;
        for (int offset = 0; offset < all.size() + 7; offset += 7)
            for (const EmployeeRow &e : SearchEmployees(db, q, offset, 7))
                paged << e.hqId;
        QCOMPARE(paged, whole);
        QCOMPARE(CountEmployees(db, q), int(all.size()));
        // "ส" finds สม... but not เสมอ; an empty last name still leaves out
        // the employees without one (every seventh).
        QCOMPARE(int(all.size()), 20);
    }

    // A large result shows its count of rows at once; the rows' cells are
    // read as they scroll into view, in the result's order.
    void gridFillsAsItScrolls()
    {
        TestDatabase t;
        Database &db = t.db();
        QList<QVariantList> rows;
        for (int i = 0; i < 250; ++i)
            rows << QVariantList{QString("HQ%1").arg(i, 3, 10, QChar('0')), QString::number(7000 + i),
                                 QString("สม%1").arg(i % 17), "ใจดี", "10", "A"};
        db.bulkInsert("T_Emp_Gov_Histry", {"HQ_ID", "EMP_ID", "Emp_F_Name", "Emp_L_Name", "Fact_code", "Emp_Status"},
                      rows);
        EmployeeSearchQuery q;
        q.firstName = "สม";
        q.lastName = "";
        q.factCode = "10";
        QStringList expected;
        for (const EmployeeRow &e : SearchEmployees(db, q))
            expected << e.hqId;

        ScriptedPrompt prompt;
        EmployeeSearchBlock block({}, sessionFor("FC"), db);
        QSignalSpy searched(&block, &EmployeeSearchBlock::searched);
        block.resize(900, 500);
        block.show();
        block.findChild<QLineEdit *>("edtEmp_F_Name")->setText("สม");
        block.search();
        StringGrid *grid = block.grid();
        QCOMPARE(searched.last().at(0).toInt(), 250);
        QCOMPARE(grid->dataRowCount(), 250);
        QCOMPARE(grid->cell(7, 1), expected.first());
        QCOMPARE(grid->cell(7, 250), QString());

        grid->scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(grid->cell(0, 250), QStringLiteral("250"));
        QCOMPARE(grid->cell(7, 250), expected.last());
        QCOMPARE(grid->cell(7, 150), QString()); // not yet in view
        for (int r = 1; r <= 250; r += 10) {
            grid->scrollTo(grid->model()->index(r, 0), QAbstractItemView::PositionAtTop);
            QCoreApplication::processEvents();
        }
        QStringList shown;
        for (int r = 1; r <= 250; ++r)
            shown << grid->cell(7, r);
        QCOMPARE(shown, expected);
        QVERIFY(prompt.messages.isEmpty());
    }

    void gridAfterSearches()
    {
        Fixture f;
        ScriptedPrompt prompt;
        EmployeeSearchBlock block({}, sessionFor("FC"), f.t.db());
        auto *first = block.findChild<QLineEdit *>("edtEmp_F_Name");
        StringGrid *grid = block.grid();
        first->setText("สม");
        block.search();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->rowTexts(0), (QStringList{"No", "รหัสประจำตัวประชาชน", "รหัสประจำตัวพนักงาน", "คำนำหน้า", "ชื่อ",
                                                 "นามสกุล", "ปรเภท", "HQ_ID", "ตำแหน่ง"}));
        QCOMPARE(grid->rowTexts(1), (QStringList{"1", "311001", "1001", "นาย", "สมชาย", "ใจดี", "2", "HQ1", "อาจารย์"}));
        QCOMPARE(grid->cell(0, 2), QStringLiteral("2"));
        QCOMPARE(block.selectedHqId(), QStringLiteral("HQ1"));

        // Nothing found: the header stays, row 1 is cleared, row 2 is gone.
        first->setText("ไม่มี");
        block.search();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->cell(4, 0), QStringLiteral("ชื่อ"));
        QCOMPARE(grid->rowTexts(1), QStringList(9, QString()));
        QCOMPARE(block.selectedHqId(), QString());

        // An empty first name is refused and the grid keeps what it showed.
        first->clear();
        block.search();
        QCOMPARE(prompt.messages.last(), QStringLiteral("กรุณาใส่ชื่อที่ต้องการค้นหาด้วย"));
    }

    void criterionSwitchUsesOnlyItsBox()
    {
        Fixture f;
        ScriptedPrompt prompt;
        EmployeeSearchBlock block({}, sessionFor("FC"), f.t.db());
        block.findChild<QLineEdit *>("edtEmp_F_Name")->setText("กมล");
        block.findChild<QRadioButton *>("RadioButton2")->click();
        QVERIFY(!block.findChild<QLineEdit *>("edtEmp_F_Name")->isEnabled());
        QVERIFY(block.findChild<QLineEdit *>("edtEMP_ID")->isEnabled());
        QCOMPARE(block.findChild<QLineEdit *>("edtEmp_F_Name")->text(), QStringLiteral("กมล"));
        block.findChild<QLineEdit *>("edtEMP_ID")->setText("100");
        block.search();
        QCOMPARE(block.grid()->rowCount(), 4);  // 1001, 1002, 1003; "_" in 10_7 does not start with 100
        block.findChild<QRadioButton *>("RadioButton3")->click();
        block.findChild<QLineEdit *>("edtEmp_SSN")->setText("3110_");
        block.search();
        QCOMPARE(block.grid()->rowCount(), 5);  // "_" matches any one character: 1001, 1002, 1003, 10_7
    }

    void facultyBoxByMode()
    {
        Fixture f;
        ScriptedPrompt prompt;
        EmployeeSearchBlock fc({}, sessionFor("FC"), f.t.db());
        auto *fcBox = fc.findChild<QLineEdit *>("edtFact_Code");
        QCOMPARE(fcBox->text(), QStringLiteral("10"));
        QVERIFY(!fcBox->isEnabled());

        EmployeeSearchBlock hq({}, sessionFor("HQ"), f.t.db());
        auto *hqBox = hq.findChild<QLineEdit *>("edtFact_Code");
        QVERIFY(hqBox->isEnabled());
        hqBox->setText("11");
        hq.findChild<QLineEdit *>("edtEmp_F_Name")->setText("สม");
        hq.search();
        QCOMPARE(hq.selectedHqId(), QStringLiteral("HQ4"));

        EmployeeSearchConfig all;
        all.faculty = EmployeeSearchConfig::Faculty::None;
        all.columns = EmployeeSearchConfig::Columns::Hospital;
        all.lastNameCriterion = false;
        all.emptyNameCheck = false;
        all.order = SearchOrder::FirstAndLastName;
        all.gridName = "StringGrid2";
        EmployeeSearchBlock hospital(all, sessionFor("FC"), f.t.db());
        QVERIFY(!hospital.findChild<QLineEdit *>("edtFact_Code"));
        QVERIFY(!hospital.findChild<QLineEdit *>("edtEmp_L_Name"));
        hospital.findChild<QLineEdit *>("edtEmp_F_Name")->setText("สม");
        hospital.search();
        StringGrid *grid = hospital.findChild<StringGrid *>("StringGrid2");
        QCOMPARE(grid->rowCount(), 5);  // both faculties, no last-name filter
        QCOMPARE(grid->cell(8, 0), QStringLiteral("Fact"));
        QVERIFY(grid->isColumnHidden(7));
    }

    void amountBoxReformatsOnEnter()
    {
        QWidget w;
        auto *amount = new AmountEdit(&w);
        auto *next = new QLineEdit(&w);
        EnableEnterAsTab(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        amount->setFocus();
        QTest::keyClicks(amount, "1234.5");
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(amount->text(), QStringLiteral("1,234.50"));
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(amount->amount().value(), 1234.5);
        amount->setText("abc");
        amount->reformat();
        QCOMPARE(amount->text(), QStringLiteral("abc"));
        QVERIFY(!amount->amount().has_value());
    }

    void amountBoxTakesOnlyAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // after Enter
        QTest::addColumn<QStringList>("said"); // one message for each character refused
        const QString number = QStringLiteral("กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง");
        QTest::newRow("digits and commas") << "1,234.5" << "1,234.50" << QStringList();
        QTest::newRow("letters and signs refused") << "-1e5x" << "15.00"
                                                   << QStringList{AmountEdit::negativeMessage(), number, number};
        QTest::newRow("a second point refused")
            << "1.2.3" << "1.23"
            << QStringList{QStringLiteral("จำนวนเงินมีจุดทศนิยมได้จุดเดียว และมีทศนิยมได้ไม่เกินสองตำแหน่ง")};
        QTest::newRow("a third decimal refused") << "0.005" << "0.00"
                                                 << QStringList{QStringLiteral("จำนวนเงินมีทศนิยมได้ไม่เกินสองตำแหน่ง")};
        QTest::newRow("too large stays as typed") << "99999999999999" << "99999999999999" << QStringList();
    }
    void amountBoxTakesOnlyAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, said);
        ScriptedPrompt prompt;
        QWidget w;
        auto *amount = new AmountEdit(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        amount->setFocus();
        QTest::keyClicks(amount, typed);
        amount->reformat();
        QCOMPARE(amount->text(), shown);
        QCOMPARE(prompt.messages, said);
    }

    void textBoxPasteKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        const QString thai39 = QString(39, QChar(0x0E01));
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("NUL and escape dropped") << QString("สม") + QChar(0) + "ชาย\x1B" << "สมชาย";
        QTest::newRow("39 Thai and an emoji") << thai39 + emoji << thai39 + emoji;
        QTest::newRow("40 Thai and an emoji") << thai39 + "ก" + emoji << thai39 + "ก";
    }
    void textBoxPasteKeepsWholeCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QWidget w;
        QLineEdit *box = MakeBox(&w, "edtName", 40);
        w.show();
        QApplication::clipboard()->setText(pasted);
        box->setFocus();
        box->paste();
        QCOMPARE(box->text(), kept);
    }
};

WELFARE_DB_TEST_MAIN(TestUi)
#include "tst_ui.moc"
