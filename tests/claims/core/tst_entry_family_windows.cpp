// The co-pay, over-limit and in-patient entry windows and their reprints,
// driven as a clerk would, offscreen, in the modes their menu items set.
#include "TestDatabase.h"
#include "../medical/tst_medical_entry_fixture.h"

#include "claims/copay/CoPayWindows.h"
#include "claims/inpatient/InPatientWindows.h"
#include "claims/overlimit/OverLimitWindows.h"
#include "claims/copay/CoPayClaimService.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Counters.h"
#include "report/PagePainter.h"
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
#include <QGroupBox>
#include <QtTest>
#include <memory>

using namespace welfare;
using namespace welfare::test;

namespace {
// Same lookup as elsewhere, but T defaults to QWidget so checks of isEnabled or isVisible need no
// type argument. A missing name ends the run with qFatal.
template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
// Goes through QAbstractButton so one helper clicks both push buttons and radio buttons.
void click(QWidget *w, const char *name) { child<QAbstractButton>(w, name)->click(); }
// setText does not emit editingFinished, so a test that depends on the window reacting to the
// typed text emits that signal itself.
void type(QWidget *w, const char *name, const QString &text) { child<QLineEdit>(w, name)->setText(text); }
// Screens and documents for looking at, when asked for.
void shot(QWidget *w, const QString &file)
{
    const QByteArray dir = qgetenv("WELFARE_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + file);
}
// Like shot, but saves the previewed pages as a PDF, and only when WELFARE_SHOTS is set.
void pdf(const report::PageModel &pages, const QString &file)
{
    const QByteArray dir = qgetenv("WELFARE_SHOTS");
    if (!dir.isEmpty())
        report::savePdf(pages, QString::fromLocal8Bit(dir) + QLatin1Char('/') + file);
}

// Holds what every window in these tests shares: scripted answers and recorded prompts, a preview
// that records pages instead of showing them, and a registry of the three window families.
struct Harness {
    ScriptedPrompt prompt;
    report::RecordingPreview preview;
    // The member order matters here. preview is declared before previous, so it already exists
    // when it is installed. The destructor puts back whatever preview was installed before, so
    // later tests do not print into a destroyed object.
    report::Preview *previous = report::Preview::install(&preview);
    WindowRegistry registry;
    Harness()
    {
        RegisterCoPayWindows(registry);
        RegisterOverLimitWindows(registry);
        RegisterInPatientWindows(registry);
    }
    ~Harness() { report::Preview::install(previous); }
    // Creates the window by class name through the registry with this session and database. It
    // then gives it a fixed 1366x700 size and shows it, because isVisible on a panel is only true
    // once its window is shown.
    std::unique_ptr<QWidget> open(const char *cls, const Session &s, Database &db)
    {
        std::unique_ptr<QWidget> w(registry.create(QLatin1String(cls), WindowContext{s, &db}));
        w->resize(1366, 700);
        w->show();
        return w;
    }
    // Returns the texts of the first page of the most recent preview. It expects at least one
    // preview to have been shown.
    QStringList lastTexts() const { return report::pageTexts(preview.lastPages().at(0)); }
};

// Picks the patient's radio button, then fills in date, amount and hospital and confirms with
// btnOKF00. The amount goes in exactly as written, so callers can pass forms with and without
// thousands separators.
void addReceipt(QWidget *w, const char *patient, const QDate &date, const QString &amount, const QString &hospital)
{
    click(w, patient);
    child<QDateEdit>(w, "cmbDate_folk00")->setDate(date);
    type(w, "edtTotal_M_Folk00", amount);
    type(w, "edtHospital_folk00", hospital);
    click(w, "btnOKF00");
}

// Inserts one credit row. limit fills both the faculty and the HQ limit columns, and copay fills
// both co-pay limits. Only the faculty used amounts come from the arguments; the HQ used amounts
// and M_Flexben are 0. For example, (20000, 20000, 25000, 20000) leaves the medical limit fully
// used and 5,000 of co-pay open.
void AddLines(Database &db, const QString &hqId, const QString &year, double limit, double used, double copay,
              double copayUsed)
{
    db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, "
            "Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 0)",
            {hqId, year, limit, used, limit, copay, copayUsed, copay});
}
} // namespace

class TestEntryFamilyWindows : public QObject {
    Q_OBJECT
private slots:
    // In FC mode the clerk's own faculty 12 is used and its field is locked. In HQ mode the
    // employees belong to AB, reached only by typing "ab", which the window must turn into upper
    // case.
    void coPayEntry_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typedFaculty"); // HQ only
        QTest::newRow("faculty menu") << "FC" << "";
        QTest::newRow("central menu, faculty typed in lower case") << "HQ" << "ab";
    }
    void coPayEntry()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typedFaculty);
        TestDatabase t;
        Database &db = t.db();
        const QString fact = mode == "HQ" ? QStringLiteral("AB") : QStringLiteral("12");
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2", fact);
        AddEmployee(db, "HQ2566/000002", "1", fact, "สมศรี");
        AddFamily(db, e.hqId, 1, "พ่อ");
        // The first employee has the whole 20,000 limit used and 20,000 of a 25,000 co-pay used,
        // which leaves 5,000 to charge.
        AddLines(db, e.hqId, "2567", 20000, 20000, 25000, 20000);
        // The expected claim number after saving, fact + 2567/0000001, rests on this seeded
        // counter.
        SeedCounter(db, Counter::Claim, {"2567", fact});
        Harness h;
        Session s = ClerkSession("12");
        s.entryMode = mode;
        auto w = h.open("TfrmCo_Pay_Entry", s, db);
        QCOMPARE(child(w.get(), "edtFact_Code")->isEnabled(), mode == "HQ");
        QStringList captions;
        for (const QGroupBox *box : w->findChildren<QGroupBox *>())
            captions << box->title();
        QVERIFY(captions.contains(QStringLiteral("1. การค้นหาพนักงาน")));
        QVERIFY(captions.contains(QStringLiteral("2. คลิกเลือกชื่อพนักงาน")));
        if (!typedFaculty.isEmpty()) {
            type(w.get(), "edtFact_Code", typedFaculty);
            emit child<QLineEdit>(w.get(), "edtFact_Code")->editingFinished();
            QCOMPARE(child<QLineEdit>(w.get(), "edtFact_Code")->text(), QStringLiteral("AB"));
        }
        // No name is typed, so the search lists both employees of the faculty.
        click(w.get(), "btnSelect"); // no name needed
        auto *grid = child<StringGrid>(w.get(), "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 2);
        QCOMPARE(grid->columnCount(), 10);
        // Row order is not fixed. If e, who is type 2, is in row 1, the type-1 employee is in row
        // 2, and the other way round. Column 8 differs between them because only e has a family
        // member.
        const int typeOne = grid->cell(7, 1) == e.hqId ? 2 : 1;
        QCOMPARE(grid->cell(8, typeOne), QStringLiteral("ไม่มี"));
        QCOMPARE(grid->cell(8, 3 - typeOne), QStringLiteral("มี"));
        grid->selectDataRow(typeOne);
        child<QComboBox>(w.get(), "cmbSel_Year_BudDate")->setCurrentText("2567");
        // Posting for the type-1 employee is refused with kCoPayType1Message. takeLast also
        // removes it, so the isEmpty check after the next post only sees new messages.
        click(w.get(), "btnPost_Heal");
        QCOMPARE(h.prompt.messages.takeLast(), QString::fromUtf16(kCoPayType1Message));
        grid->selectDataRow(3 - typeOne);
        child<QDateEdit>(w.get(), "DT_Sel_Date")->setDate(QDate(2023, 10, 5));
        click(w.get(), "btnPost_Heal");
        QVERIFY(h.prompt.messages.isEmpty());
        QVERIFY(child(w.get(), "Panel3")->isVisible());
        // The amount shown equals the 20,000 medical limit given in AddLines.
        QCOMPARE(child<QLineEdit>(w.get(), "edtM_Pay3")->text(), QStringLiteral("20,000"));
        QCOMPARE(child<QLineEdit>(w.get(), "edtEmp_Position3")->text(), QStringLiteral("นักวิชาการ"));

        // Two receipts of 3,000.00 and 5000, typed in different formats, make the 8,000.00 total
        // checked below.
        addReceipt(w.get(), "RadioGroup1_0", QDate(2023, 10, 2), "3,000.00", "ศิริราช");
        addReceipt(w.get(), "RadioGroup1_1", QDate(2023, 10, 3), "5000", "รามา");
        // The same receipt again: the clerk is asked and declines.
        h.prompt.answers << false;
        addReceipt(w.get(), "RadioGroup1_1", QDate(2023, 10, 3), "5,000", "รามา");
        QCOMPARE(h.prompt.questions.takeLast(),
                 QStringLiteral("ใบเสร็จนี้อาจเบิกไปแล้วในใบเบิกเลขที่ ที่กำลังบันทึกนี้ (รายการที่ 2) ต้องการบันทึกต่อหรือไม่"));
        QCOMPARE(child<StringGrid>(w.get(), "StringGrid_Folk0")->dataRowCount(), 2);
        QCOMPARE(child<StringGrid>(w.get(), "StringGrid_Folk0")->columnWidth(5), 0); // patient code hidden
        QCOMPARE(child<QLineEdit>(w.get(), "edtSum_Berg")->text(), QStringLiteral("8,000.00"));

        // The labels show the 25,000 co-pay limit, the 20,000 used and the 5,000 still open.
        click(w.get(), "btnShow_H_money");
        QCOMPARE(child<QLabel>(w.get(), "L_T_H_Money")->text(), QStringLiteral("25,000.00"));
        QCOMPARE(child<QLabel>(w.get(), "L_T_U_H")->text(), QStringLiteral("20,000.00"));
        QCOMPARE(child<QLabel>(w.get(), "L_T_C_P")->text(), QStringLiteral("5,000.00"));
        shot(w.get(), QStringLiteral("copay-%1-entry.png").arg(mode));
        click(w.get(), "btnOK4");

        // Saving asks for confirmation, reports success and shows the new claim number. The claim
        // row carries the employee's faculty and type COP.
        click(w.get(), "btnSave3");
        QCOMPARE(h.prompt.questions.takeLast(), QStringLiteral("ยืนยันการบันทึกข้อมูล "));
        QCOMPARE(h.prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        const QString number = fact + QStringLiteral("2567/0000001");
        QCOMPARE(child<QLabel>(w.get(), "Label20")->text(), number);
        QCOMPARE(db.scalar("SELECT Fact_Code || '|' || Berg_Type_Code FROM T_PAY_Health").toString(), fact + "|COP");
        // Fact_U_Copay rises from 20,000 to 25,000. Only the 5,000 still open is charged, even
        // though the receipts total 8,000.
        QCOMPARE(db.scalar("SELECT Fact_U_Copay FROM T_Year_Cur_Health").toDouble(), 25000.0);
        click(w.get(), "btnOK5");
        // The first print shows the 5,000 charged, the 8,000 total, a single receipt and the
        // family member's name. Only a reprint carries the Re-Print mark.
        const QStringList texts = h.lastTexts();
        for (const char *text : {"ใบเบิกค่ารักษาแบบ CO-PAY พนักงานมหาวิทยาลัย(ส่วนงาน)", "5,000.00", "8,000.00", "3,000.00",
                                 "นางพ่อ  ใจดี", "ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QVERIFY(!texts.contains("Re-Print"));
        pdf(h.preview.lastPages(), QStringLiteral("copay-form-%1.pdf").arg(mode));

        // The same claim printed again from the co-pay reprint.
        auto r = h.open("TfrmRe_Print_Berg_Cop", s, db);
        type(r.get(), "edtFact_Code", fact);
        click(r.get(), "btnSelect_all");
        auto *list = child<StringGrid>(r.get(), "StringGrid1");
        QCOMPARE(list->dataRowCount(), 1);
        QCOMPARE(list->cell(1, 1), number);
        QCOMPARE(list->cell(4, 1), QStringLiteral("5,000.00"));
        list->selectDataRow(1);
        shot(r.get(), QStringLiteral("copay-%1-reprint.png").arg(mode));
        click(r.get(), "btnShow_Datail");
        const QStringList again = h.lastTexts();
        QVERIFY(again.contains("Re-Print"));
        QVERIFY(again.contains("3,000.00"));
        pdf(h.preview.lastPages(), QStringLiteral("copay-reprint-%1.pdf").arg(mode));
        QVERIFY(h.prompt.errors.isEmpty());
    }

    void overLimitEntry()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee short1 = AddEmployee(db, "HQ2566/000001", "2");
        const ClaimEmployee full = AddEmployee(db, "HQ2566/000002", "2", "12", "สมศักดิ์");
        const QString last = db.scalar("SELECT MAX(Sel_Year_BudDate) FROM TR_Select_Year_Bud").toString();
        const QString year = QStringLiteral("2567");
        // short1 has used 19,999.99 of 20,000, 0.01 short of the full limit. full has used all of
        // it. Both have their co-pay used up.
        AddLines(db, short1.hqId, year, 20000, 19999.99, 25000, 25000);
        AddLines(db, full.hqId, year, 20000, 20000, 25000, 25000);
        Harness h;
        Session fc = ClerkSession("12");
        // A window opened in faculty mode keeps the claim date locked. Only HQ mode unlocks it.
        QVERIFY(!child(h.open("TfrmEntry_Health_Over_Vong_Money", fc, db).get(), "DT_Sel_Date")->isEnabled());
        Session s = ClerkSession("12");
        s.entryMode = "HQ";
        auto w = h.open("TfrmEntry_Health_Over_Vong_Money", s, db);
        QVERIFY(child(w.get(), "DT_Sel_Date")->isEnabled());
        // Preset to the current budget year, not to the last year offered.
        QCOMPARE(child<QComboBox>(w.get(), "cmbSel_Year_BudDate")->currentText(), s.budYear);
        // The last year offered is later than the session's year, so the preset above cannot be
        // explained by the window simply taking the last entry.
        QVERIFY(last > s.budYear);
        // A budget year the list lacks falls back to the last one offered.
        QCOMPARE(child<QComboBox>(h.open("TfrmEntry_Health_Over_Vong_Money", ClerkSession("12", "2999"), db).get(),
                                  "cmbSel_Year_BudDate")->currentText(), last);
        child<QComboBox>(w.get(), "cmbSel_Year_BudDate")->setCurrentText(year);
        QVERIFY(!w->findChild<QLineEdit *>("edtM_Flexben"));
        type(w.get(), "edtEmp_F_Name", "สม");
        click(w.get(), "btnSelect");
        auto *grid = child<StringGrid>(w.get(), "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 2);
        // Picks the row of the employee who is 0.01 short. Posting for them gives a message, split
        // by carriage returns, with the year, the limit and the amount used.
        const int shortRow = grid->cell(7, 1) == short1.hqId ? 1 : 2;
        grid->selectDataRow(shortRow);
        click(w.get(), "btnPost_Heal");
        QCOMPARE(h.prompt.messages.takeLast(),
                 QStringLiteral("ต้องเบิกใช้วงเงินเต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้\rปี %1\rวงเงินค่ารักษา 20,000.00\r"
                                "วงเงินที่ใช้ไป 19,999.99").arg(year));
        grid->selectDataRow(3 - shortRow);
        child<QDateEdit>(w.get(), "DT_Sel_Date")->setDate(QDate(2023, 10, 5));
        click(w.get(), "btnPost_Heal");
        QVERIFY(child(w.get(), "Panel3")->isVisible());
        addReceipt(w.get(), "RadioGroup1_0", QDate(2023, 10, 2), "12,500.50", "ศิริราช");
        click(w.get(), "btnShow_H_money");
        // An over-limit claim shows no co-pay remainder.
        QCOMPARE(child<QLabel>(w.get(), "L_T_C_P")->text(), QStringLiteral("0.00"));
        click(w.get(), "btnOK4");
        shot(w.get(), QStringLiteral("overlimit-entry.png"));
        // Only the part of the snapshot before the T_Berg_Runno entry is compared. The counter and
        // what follows it may change when saving, but everything earlier must stay the same.
        const QStringList before = Snapshot(db).mid(0, Snapshot(db).indexOf("T_Berg_Runno"));
        click(w.get(), "btnSave3");
        QCOMPARE(h.prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(Snapshot(db).mid(0, before.size()), before); // the credit lines are untouched
        click(w.get(), "btnOK5");
        const QStringList texts = h.lastTexts();
        for (const char *text : {"ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)", "ไม่ตัดวงเงิน", "12,500.50",
                                 "สรุปการเบิกค่ารักษาพยาบาล"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        pdf(h.preview.lastPages(), QStringLiteral("overlimit-form.pdf"));

        // "ออก" goes back to the search results; a new claim can start at once.
        click(w.get(), "btnPost_Heal");
        QVERIFY(child(w.get(), "Panel3")->isVisible());
        click(w.get(), "btnCancel3");
        QVERIFY(w->isVisible());
        QVERIFY(child(w.get(), "Panel2")->isVisible());

        // The search uses RadioButton3 and year 2566. A medical claim saved just before the search
        // must not be listed, so only the over-limit claim with 12,500.50 appears.
        auto r = h.open("TfrmRe_Print_Over_Vong_Money", s, db);
        child<QRadioButton>(r.get(), "RadioButton3")->setChecked(true);
        type(r.get(), "edtSel_Year", "2566");
        SaveMedicalClaim(db, s, Draft(short1, year, "0:10")); // a medical claim is not listed here
        click(r.get(), "btnSelect_all");
        auto *list = child<StringGrid>(r.get(), "StringGrid1");
        QCOMPARE(list->dataRowCount(), 1);
        QCOMPARE(list->cell(4, 1), QStringLiteral("12,500.50"));
        list->selectDataRow(1);
        click(r.get(), "btnShow_Datail");
        QVERIFY(h.lastTexts().contains("Re-Print"));
        QVERIFY(h.lastTexts().contains(QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)")));
        pdf(h.preview.lastPages(), QStringLiteral("overlimit-reprint.pdf"));
        QVERIFY(h.prompt.errors.isEmpty());
    }

    void hospitalEntry()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "3", "12");
        // The claim date is today and the year the current budget year.
        const QString budYear = BudgetYearOf(ThaiDateText(QDate::currentDate()));
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('40', ?, 5)", {budYear});
        // The faculty row is needed because the printed form names faculty 40.
        welfare::test::EnsureFaculty(db, "40");
        Harness h;
        Session s = ClerkSession("40", budYear);
        // With entryMode cleared, the hospital window has no faculty field, fixes the year to the
        // session's, and locks the date and RadioGroup5.
        s.entryMode.clear();
        auto w = h.open("TfrmHospital_Entry", s, db);
        QVERIFY(!w->findChild<QLineEdit *>("edtFact_Code"));
        QCOMPARE(child<QLineEdit>(w.get(), "edtSel_Year_BudDate")->text(), budYear);
        QVERIFY(!child(w.get(), "DT_Sel_Date")->isEnabled());
        QVERIFY(!child(w.get(), "RadioGroup5")->isEnabled());
        type(w.get(), "edtEmp_F_Name", "สม");
        click(w.get(), "btnSelect");
        child<StringGrid>(w.get(), "StringGrid1")->selectDataRow(1);
        click(w.get(), "btnPost_Heal");
        QVERIFY(child(w.get(), "Panel3")->isVisible());
        QCOMPARE(child<QLineEdit>(w.get(), "edtPay_Year")->text(), budYear);
        // A receipt dated today for 30000. The saved row is expected to hold type HPE, in/out flag
        // 1 and today's Thai date.
        addReceipt(w.get(), "RadioGroup1_0", QDate::currentDate(), "30000", "โรงพยาบาลมหาวิทยาลัย");
        QCOMPARE(child<StringGrid>(w.get(), "StringGrid_Folk0")->columnWidth(5), 0); // patient code hidden
        shot(w.get(), QStringLiteral("hospital-entry.png"));
        click(w.get(), "btnSave3");
        QVERIFY2(h.prompt.errors.isEmpty(), qPrintable(h.prompt.errors.join(u'\n')));
        QCOMPARE(child<QLabel>(w.get(), "Label20")->text(), QStringLiteral("40") + budYear + QStringLiteral("/0000005"));
        QCOMPARE(db.scalar("SELECT Fact_Code || '|' || Berg_Type_Code || '|' || Health_In_Out_t || '|' || Date_berg "
                           "FROM T_PAY_Health").toString(),
                 QStringLiteral("40|HPE|1|") + ThaiDateText(QDate::currentDate()));
        click(w.get(), "btnOK5");
        const QStringList texts = h.lastTexts();
        for (const char *text : {"ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)", "คณะวิทยาศาสตร์", "คนไข้ใน",
                                 "ไม่จำกัดวงเงิน", "สรุปการเบิกค่ารักษาพยาบาล"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        pdf(h.preview.lastPages(), QStringLiteral("hospital-form.pdf"));
        // Posting again and cancelling must bring back the search panel, as in the over-limit
        // window.
        click(w.get(), "btnPost_Heal");
        click(w.get(), "btnCancel3");
        QVERIFY(child(w.get(), "Panel2")->isVisible());
        QVERIFY(h.prompt.errors.isEmpty());
    }

    // A reprint with nothing listed prints the family's blank form, captions
    // and all, as the medical reprint does; never a lone heading.
    void emptyReprintPrintsTheBlankForm_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("co-pay") << "TfrmRe_Print_Berg_Cop";
        QTest::newRow("over-limit") << "TfrmRe_Print_Over_Vong_Money";
    }
    // The search finds nothing and reports it. Printing anyway must show exactly one preview, and
    // that preview must carry the form's captions.
    void emptyReprintPrintsTheBlankForm()
    {
        QFETCH(QString, window);
        TestDatabase t;
        Harness h;
        auto w = h.open(qPrintable(window), ClerkSession("12"), t.db());
        click(w.get(), "btnSelect_all");
        QCOMPARE(h.prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        click(w.get(), "btnShow_Datail");
        QCOMPARE(int(h.preview.shown().size()), 1);
        const QStringList texts = h.lastTexts();
        for (const char *caption : {"Re-Print", "ข้าพเจ้า", "สังกัด", "รวมจำนวนเงิน"})
            QVERIFY2(texts.contains(QString::fromUtf8(caption)), caption);
        QVERIFY(h.prompt.errors.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestEntryFamilyWindows)
#include "tst_entry_family_windows.moc"
