// The medical claim entry window driven as a clerk would, offscreen.
#include "TestDatabase.h"
#include "tst_medical_entry_fixture.h"

#include "claims/medical/MedicalWindows.h"
#include "claims/medical/Entry_Health.h"
#include "common/Money.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

namespace {
template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    // A missing control stops the run through qFatal, so a renamed widget fails loudly instead of
    // crashing later on a null pointer.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *name) { child<QAbstractButton>(w, name)->click(); }
void shot(QWidget *w, const char *file)
{
    // A screenshot is written only when WELFARE_SHOTS names a directory; otherwise nothing is
    // saved.
    const QByteArray dir = qgetenv("WELFARE_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(file));
}
} // namespace

class TestEntryWindow : public QObject {
    Q_OBJECT
private slots:
    void registered()
    {
        // Each of the three window class names must be registered by RegisterMedicalWindows.
        WindowRegistry r;
        RegisterMedicalWindows(r);
        for (const char *name : {"TfrmEntry_Health", "TfrmRe_Print_Berg_HL", "TfrmCancel_Berg"})
            QVERIFY(r.has(QLatin1String(name)));
    }

    void enterTwoPatientsSaveAndPrint()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        // This employee's faculty, 13, differs from the clerk's 12, so the name search must list
        // only the first employee.
        AddEmployee(db, "HQ2566/000002", "1", "13"); // another faculty: never offered
        AddFamily(db, e.hqId, 1, "พ่อ");
        AddCreditLine(db, e.hqId, "2567", 20000, 19000, 0);
        ScriptedPrompt prompt;
        report::RecordingPreview preview;
        report::Preview *previous = report::Preview::install(&preview);

        TfrmEntry_Health w(WindowContext{ClerkSession(), &db});
        w.resize(1200, 800);
        w.show();
        // In entry mode FC the faculty field stays disabled, and no budget year is preselected.
        QVERIFY(!child(&w, "edtFact_Code")->isEnabled());
        QCOMPARE(child<QComboBox>(&w, "cmbSel_Year_BudDate")->currentText(), QString());

        // Posting without a chosen employee, and then without a budget year, each stop with a
        // prompt message.
        click(&w, "btnPost_Heal");
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        child<QLineEdit>(&w, "edtEmp_F_Name")->setText("สม");
        click(&w, "btnSelect");
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 1);
        QCOMPARE(grid->cell(7, 1), e.hqId);
        click(&w, "btnPost_Heal");
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาเลือกปีงบประมาณที่ตัดเงิน ด้วย"));
        child<QComboBox>(&w, "cmbSel_Year_BudDate")->setCurrentText("2567");
        child<QDateEdit>(&w, "DT_Sel_Date")->setDate(QDate(2023, 10, 5));
        shot(&w, "entry-1-search.png");
        click(&w, "btnPost_Heal");
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(child(&w, "Panel3")->isVisible());
        QVERIFY(!child(&w, "Panel2")->isVisible());
        // 20,000 is the line's limit, shown without decimals. The name shows the employee title,
        // first name and surname.
        QCOMPARE(child<QLineEdit>(&w, "edtM_Pay3")->text(), QStringLiteral("20,000"));
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_F_Name3")->text(), QStringLiteral("นายสมชาย  ใจดี"));
        QCOMPARE(child<QLineEdit>(&w, "edtDate_berg")->text(), QStringLiteral("05/10/2566"));
        auto *receiptDate = child<QDateEdit>(&w, "cmbDate_folk00");
        // Receipt dates are limited to budget year 2567, from 2023-10-01 to 2024-09-30.
        QCOMPARE(receiptDate->minimumDate(), QDate(2023, 10, 1));
        QCOMPARE(receiptDate->maximumDate(), QDate(2024, 9, 30));

        // Picks a patient radio button, fills date, amount and hospital, then confirms the
        // receipt.
        auto addReceipt = [&](const char *patient, const QString &amount) {
            click(&w, patient);
            receiptDate->setDate(QDate(2023, 10, 2));
            child<QLineEdit>(&w, "edtTotal_M_Folk00")->setText(amount);
            child<QLineEdit>(&w, "edtHospital_folk00")->setText("ศิริราช");
            click(&w, "btnOKF00");
        };
        // Self 1000 is accepted. The mother has no family row and a zero amount is refused. Then
        // the father's 2000 and self's 55.25 are accepted.
        addReceipt("RadioGroup1_0", "1,000.00");
        addReceipt("RadioGroup1_2", "300");  // mother is not registered
        QCOMPARE(prompt.messages.takeLast(),
                 QStringLiteral("ไม่พบข้อมูลมารดา\rให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม"));
        addReceipt("RadioGroup1_1", "0");
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาใส่จำนวนเงินค่ารักษาด้วย"));
        addReceipt("RadioGroup1_1", "2000");
        addReceipt("RadioGroup1_0", "55.25");
        auto *receipts = child<StringGrid>(&w, "StringGrid_Folk0");
        QCOMPARE(receipts->dataRowCount(), 3);
        QCOMPARE(receipts->cell(1, 2), QStringLiteral("บิดา(นางพ่อ ใจดี)"));
        // Self's total is 1000 + 55.25.
        QCOMPARE(child<QLineEdit>(&w, "edtP_Money0")->text(), QStringLiteral("1,055.25"));
        // Row 3 is the 55.25 receipt. Deleting it leaves 1000 + 2000 = 3000 in both sum fields.
        receipts->selectDataRow(3);
        click(&w, "btnDelet_Folk00");
        QCOMPARE(receipts->dataRowCount(), 2);
        QCOMPARE(child<QLineEdit>(&w, "edtSum_Berg")->text(), QStringLiteral("3,000.00"));
        QCOMPARE(child<QLineEdit>(&w, "edtSum_F00")->text(), QStringLiteral("3,000.00"));
        // Each patient box is ticked while that patient has a receipt: self and father yes, mother
        // no.
        QVERIFY(child<QCheckBox>(&w, "CheckBox0")->isChecked());
        QVERIFY(child<QCheckBox>(&w, "CheckBox1")->isChecked());
        QVERIFY(!child<QCheckBox>(&w, "CheckBox2")->isChecked());

        click(&w, "btnShow_H_money");
        QVERIFY(child(&w, "Panel4")->isVisible());
        // 1,000.00 is the remaining credit, 20000 − 19000, and 19,000.00 is the used amount.
        QCOMPARE(child<QLabel>(&w, "L_T_C_P")->text(), QStringLiteral("1,000.00"));
        QCOMPARE(child<QLabel>(&w, "L_T_U_H")->text(), QStringLiteral("19,000.00"));
        shot(&w, "entry-2-receipts.png");
        click(&w, "btnOK4");
        QVERIFY(!child(&w, "Panel4")->isVisible());

        // The first confirmation is answered no and nothing is written. The second click goes on
        // to save.
        prompt.answers << false;
        click(&w, "btnSave3");
        QCOMPARE(prompt.questions.takeLast(), QStringLiteral("ยืนยันการบันทึกข้อมูล "));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 0);
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(child<QLabel>(&w, "Label20")->text(), QStringLiteral("122567/0000001"));
        QVERIFY(child(&w, "Panel5")->isVisible());
        // 19000 + the 1000 claimable = 20000. The father's 2000 is the excess.
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), 20000));
        shot(&w, "entry-3-saved.png");

        // Closing the number panel returns to the search and shows one printed preview. The
        // preview holds the claim number, the father's name and his 2000.00.
        click(&w, "btnOK5");
        QVERIFY(child(&w, "Panel2")->isVisible());
        QCOMPARE(int(preview.shown().size()), 1);
        const QStringList texts = report::pageTexts(preview.lastPages().at(0));
        QVERIFY(texts.contains("122567/0000001"));
        QVERIFY(texts.contains("นางพ่อ  ใจดี"));
        QVERIFY(texts.contains("2,000.00"));
        QVERIFY(prompt.errors.isEmpty());

        // The line is now used up: the next claim stops at the start.
        click(&w, "btnPost_Heal");
        // With used now equal to the limit, the next post is refused before any receipt is
        // entered.
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("วงเงินมีค่าเป็น 0 บาทแล้ว ไม่สามารถเบิกได้อีก"));
        // Restores the preview that was installed before this test.
        report::Preview::install(previous);
    }

    // The number panel leads back to the search as the clerk left it,
    // without printing.
    void numberPanelLeadsBackToTheSearch()
    {
        TestDatabase t;
        Database &db = t.db();
        // A second employee matching the prefix makes the search return two rows, in an order not
        // relied on. The row holding e is found by its HQ id in column 7.
        AddEmployee(db, "HQ2566/000003", "2", "12", "สมศรี");
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddCreditLine(db, e.hqId, "2567", 20000, 0, 0);
        ScriptedPrompt prompt;
        report::RecordingPreview preview;
        report::Preview *previous = report::Preview::install(&preview);
        TfrmEntry_Health w(WindowContext{ClerkSession(), &db});
        w.resize(1200, 800);
        w.show();
        child<QLineEdit>(&w, "edtEmp_F_Name")->setText("สม");
        click(&w, "btnSelect");
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 2);
        const int row = grid->cell(7, 1) == e.hqId ? 1 : 2;
        grid->selectDataRow(row);
        child<QComboBox>(&w, "cmbSel_Year_BudDate")->setCurrentText("2567");
        child<QDateEdit>(&w, "DT_Sel_Date")->setDate(QDate(2023, 10, 5));
        click(&w, "btnPost_Heal");
        click(&w, "RadioGroup1_0");
        child<QDateEdit>(&w, "cmbDate_folk00")->setDate(QDate(2023, 10, 2));
        child<QLineEdit>(&w, "edtTotal_M_Folk00")->setText("500");
        child<QLineEdit>(&w, "edtHospital_folk00")->setText("ศิริราช");
        click(&w, "btnOKF00");
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QVERIFY(child(&w, "Panel5")->isVisible());
        // Going back from the number panel skips printing. It must keep the result rows, the
        // selected row and the search text as they were.
        click(&w, "btnBack5");
        QVERIFY(child(&w, "Panel2")->isVisible());
        QVERIFY(!child(&w, "Panel5")->isVisible());
        QCOMPARE(grid->dataRowCount(), 2);
        QCOMPARE(grid->currentDataRow(), row);
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_F_Name")->text(), QStringLiteral("สม"));
        QCOMPARE(int(preview.shown().size()), 0);
        QVERIFY(prompt.errors.isEmpty());
        report::Preview::install(previous);
    }

    void centralClerkChoosesTheFaculty()
    {
        TestDatabase t;
        Database &db = t.db();
        // Type 3 in faculty 13, found only because the faculty field is set to 13 below.
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000002", "3", "13");
        ScriptedPrompt prompt;
        Session s = ClerkSession("12");
        // Entry mode HQ unlocks the faculty field, unlike the FC clerk above.
        s.entryMode = "HQ";
        TfrmEntry_Health w(WindowContext{s, &db});
        auto *fact = child<QLineEdit>(&w, "edtFact_Code");
        QVERIFY(fact->isEnabled());
        fact->setText("13");
        child<QLineEdit>(&w, "edtEmp_F_Name")->setText("สม");
        click(&w, "btnSelect");
        child<QComboBox>(&w, "cmbSel_Year_BudDate")->setCurrentText("2567");
        child<QDateEdit>(&w, "DT_Sel_Date")->setDate(QDate(2023, 10, 5));
        click(&w, "btnPost_Heal");
        click(&w, "btnShow_H_money");
        // For an unlimited type 3 line, the credit button shows a message instead of the credit
        // panel.
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่จำกัดวงเงิน"));
        child<QDateEdit>(&w, "cmbDate_folk00")->setDate(QDate(2023, 10, 3));
        child<QLineEdit>(&w, "edtTotal_M_Folk00")->setText("700");
        child<QLineEdit>(&w, "edtHospital_folk00")->setText("รามา");
        click(&w, "btnOKF00");
        click(&w, "btnSave3");
        // The number starts with faculty 13, the one chosen, not the session's 12, and the header
        // stores Fact_Code 13.
        QCOMPARE(child<QLabel>(&w, "Label20")->text(), QStringLiteral("132567/0000001"));
        QCOMPARE(db.scalar("SELECT Fact_Code FROM T_PAY_Health").toString(), QStringLiteral("13"));
        QVERIFY(prompt.errors.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestEntryWindow)
#include "tst_medical_entry_window.moc"
