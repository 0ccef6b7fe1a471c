// The summary windows of the education, co-pay, other-welfare, over-limit
// and in-patient families, driven through their controls: what each lists,
// the number and Order_No its send writes, the credit line it raises, and
// the withdrawal that puts every credit line back as it was.
#include "TestDatabase.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/copay/CoPayWindows.h"
#include "claims/education/EducationClaimService.h"
#include "claims/education/EducationWindows.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/inpatient/InPatientWindows.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/otherwelfare/OtherWelfareWindows.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "claims/overlimit/OverLimitWindows.h"
#include "db/Counters.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using welfare::test::OwnerOf;
using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Finds a control by object name and ends the run with qFatal when it is missing. A renamed
// control then fails at once instead of dereferencing null.
template <typename T = QWidget>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Clicks the named push button, failing the run if there is none.
void click(QWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }

// With WELFARE_SHOTS set, the window as a clerk sees it in the frame.
void shoot(QWidget &w, const QString &name)
{
    // Without the variable nothing is shown or resized, so normal runs do not depend on window
    // geometry.
    const QByteArray dir = qgetenv("WELFARE_SHOTS");
    if (dir.isEmpty())
        return;
    w.resize(1366, 680);
    w.show();
    // Lets pending layout and paint events run before grabbing, so the picture shows the laid-out
    // window.
    QCoreApplication::processEvents();
    w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Installs a recording preview for the scope of a test and puts the previous one back on
// destruction. The recording member is declared first, so it exists when its address is installed.
struct Previews {
    report::RecordingPreview recording;
    report::Preview *previous = report::Preview::install(&recording);
    ~Previews() { report::Preview::install(previous); }
};

// The families in the order of the data rows' index.
SummaryFamily familyAt(int index)
{
    // The order must match the "family" index used by the reprint and document rows and the styles
    // array in document(): 0 medical, 1 education, 2 co-pay, 3 other welfare, 4 over-limit, 5
    // in-patient.
    const QList<SummaryFamily> all{MedicalSummaryFamily(),      EducationSummaryFamily(), CoPaySummaryFamily(),
                                   OtherWelfareSummaryFamily(), OverLimitSummaryFamily(), InPatientSummaryFamily()};
    return all.at(index);
}

std::unique_ptr<QWidget> open(const QString &window, const Session &session, Database &db)
{
    // A fresh registry per call registers the windows of five families. Medical windows are not
    // registered, so only the window names used in the data rows can be opened.
    WindowRegistry registry;
    RegisterEducationWindows(registry);
    RegisterCoPayWindows(registry);
    RegisterOtherWelfareWindows(registry);
    RegisterOverLimitWindows(registry);
    RegisterInPatientWindows(registry);
    return std::unique_ptr<QWidget>(registry.create(window, {session, &db}));
}

// Builds a session for clerk "clerk" of user type U. "mode" is the entry mode, e.g. FC for faculty
// or HQ for central.
Session session(const QString &fact, const QString &mode, const QString &budYear, const QString &curDate)
{
    Session s;
    s.curDate = curDate;
    s.budYear = budYear;
    s.userFactCode = fact;
    s.loginUserName = QStringLiteral("clerk");
    s.loginUserType = QStringLiteral("U");
    s.entryMode = mode;
    return s;
}

// Five open claims of one family at `claimFact`, one per employee, whose
// employees have since moved to faculty "99"; beside them a claim of
// another faculty whose employee now works at `claimFact` and a claim of
// another family. Amounts (claimable part) 1,000 / 3,000 / 500 / 4,000 /
// 700; the second claim's total is 250 more than its claimable part.
struct FiveClaims {
    // The database the claims were added to; it is also used by credit() and status().
    Database &db;
    QString year;
    // Numbers of the family's claims in row order: the five base claims and then any extra ones.
    QStringList ids;

    FiveClaims(Database &d, const QString &type, const QString &kind, const QString &claimFact, const QString &payYear,
               int more = 0)
        : db(d), year(payYear)
    {
        // Faculty names are what the printed documents show with their code, e.g. the name of 05
        // followed by "(05)".
        OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('05', 'คณะเกษตร'), ('40', 'โรงพยาบาลเวลโมรา'), "
                "('AB', 'สำนักงานอธิการบดี'), ('77', 'คณะวิทยาศาสตร์')");
        const double amounts[] = {1000, 3000, 500, 4000, 700};
        // Six employees, HQ2550/000001 to 000006, with IDs 7001 to 7006. The first five are now at
        // faculty 99 and the sixth at claimFact. Each employee gets a self line and a year row:
        // Fact_T_U_H 9,000, HQ_T_U_H 100, Fact_U_Copay 8,000, Hq_U_Copay 200.
        for (int i = 1; i <= 6; ++i) {
            const QString hq = QStringLiteral("HQ2550/%1").arg(i, 6, 10, QChar('0'));
            db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, "
                    "Fact_code, Emp_Status) VALUES (?, ?, 'นาย', ?, 'ใจดี', '2', ?, 'A')",
                    {hq, QString::number(7000 + i), QStringLiteral("พนักงาน%1").arg(i), i == 6 ? claimFact : "99"});
            db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name) "
                    "VALUES (?, '0', 'นาย', ?, 'ใจดี')",
                    {hq, QStringLiteral("พนักงาน%1").arg(i)});
            db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, "
                    "HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                    "VALUES (?, ?, 20000, 9000, 20000, 100, 25000, 8000, 25000, 200, 0)",
                    {hq, payYear});
            if (i <= 5) {
                // The claim number is the upper-cased faculty, the pay year and a seven-digit run,
                // e.g. "AB" and 2552 give AB2552/0000001.
                ids << claimFact.toUpper() + payYear + QStringLiteral("/%1").arg(i, 7, 10, QChar('0'));
                claim(ids.last(), hq, claimFact, type, kind, amounts[i - 1], i == 2 ? 250 : 0);
            } else {
                // The sixth employee works at claimFact but this claim was entered for faculty 77,
                // so it must not be listed.
                claim("77" + payYear + "/0000001", hq, "77", type, kind, 99, 0);
            }
        }
        // Claim 0000009 of employee 1 belongs to another family: over-limit when the base type is
        // FAE, FAE otherwise. Windows must leave it out.
        claim(claimFact + payYear + "/0000009", "HQ2550/000001", claimFact, type == "FAE" ? "OVM" : "FAE", kind, 55, 0);
        // The extra claims are numbered from 0000101 at 10 each. Twenty of them give the 200.00
        // total in document().
        for (int i = 1; i <= more; ++i) {
            ids << claimFact.toUpper() + payYear + QStringLiteral("/%1").arg(100 + i, 7, 10, QChar('0'));
            claim(ids.last(), "HQ2550/000001", claimFact, type, kind, 10, 0);
        }
    }

    // Writes an FC claim entered from HRR with one self detail line. The total is payable + excess
    // and the claimable part is payable, e.g. row 2: T_M_Berg 3,250 and M_Can_Berg 3,000.
    void claim(const QString &id, const QString &hq, const QString &fact, const QString &type, const QString &kind,
               double payable, double excess)
    {
        test::OwnerOf(db).exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, "
                "Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, User_Type, Ent_User, Ent_From, Health_In_Out_t, "
                "Fact_Code, Berg_Type_Code) VALUES (?, ?, ?, '02/01/2551', ?, '02/01/2551', '10:00:00', 20000, ?, "
                "'FC', 'U', 'clerk', 'HRR', ?, ?, ?)",
                {id, hq, year, payable + excess, payable, kind, fact, type});
        db.exec("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                "HM_Can_Berg) VALUES (?, '0', ?, ?, ?, ?)",
                {id, hq, kind, payable + excess, payable});
    }

    // Every used amount of every credit line, in employee order.
    QList<double> credit()
    {
        // Four values per employee in HQ_ID order. Employee n's column c sits at index (n − 1) × 4
        // + c, giving 24 values for six employees.
        QList<double> out;
        QSqlQuery q = db.exec("SELECT Fact_T_U_H, HQ_T_U_H, Fact_U_Copay, Hq_U_Copay FROM T_Year_Cur_Health "
                              "ORDER BY HQ_ID");
        while (q.next())
            for (int c = 0; c < 4; ++c)
                out << q.value(c).toDouble();
        return out;
    }
    // Status of the n-th claim in ids, counting from 1.
    QString status(int row) { return db.scalar("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?",
                                               {ids.at(row - 1)}).toString(); }
};

} // namespace

class TestFamilySummaries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // One row per summary window. "marked" lists the 1-based grid rows picked for sending, and
    // "orders" the Order_No each gets in that order.
    void sendAndWithdraw_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("type");       // claims' Berg_Type_Code
        QTest::addColumn<QString>("kind");       // claims' Health_In_Out_t
        QTest::addColumn<QString>("loginFact");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("budYear");
        QTest::addColumn<QString>("curDate");
        QTest::addColumn<QString>("claimFact");  // faculty of the claims
        QTest::addColumn<QString>("payYear");    // year the claims are charged to
        QTest::addColumn<long long>("run");      // the summary counter before the send
        QTest::addColumn<QString>("preset");     // edtPay_Year as opened
        QTest::addColumn<QString>("typedFact");  // typed into edtFact_Code ("" leaves it)
        QTest::addColumn<QString>("typedYear");  // typed into edtPay_Year ("" leaves it)
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QString>("selected");   // edtSum_Select once marked
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sentType");
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<int>("raised");         // credit column raised: -1 none, 1 HQ_T_U_H, 3 Hq_U_Copay
        QTest::addColumn<QList<double>>("raise"); // by how much, per marked row
        QTest::addColumn<QString>("title");

        // Budget year 2551, counter 7, faculty 05: rows 1, 3 and 5 of five.
        QTest::newRow("education") << "TfrmRep_Edu_Sent_Hq" << "EDU" << "E" << "05" << "FC" << "2551" << "05/01/2551" << "05"
                                   << "2550" << 7LL << "2551" << "" << "" << QList<int>{1, 3, 5}
                                   << "2,200.00" << "HQ2551/00000705" << "EDU" << QList<int>{1, 2, 3} << -1
                                   << QList<double>{} << "สรุปใบเบิกสวัสดิการการศึกษาบุตรพนักงานมหาวิทยาลัย(ส่วนงาน)";
        // In-patient co-pay claims 3,000 and 4,000 on rows 2 and 4, sent by
        // the central level for faculty 05.
        QTest::newRow("co-pay") << "TfrmRep_COP_Sent_Hq" << "COP" << "1" << "HQ" << "HQ" << "2552" << "05/10/2551" << "05" << "2551"
                                << 30LL << "2552" << "05" << "2551" << QList<int>{2, 4} << "7,000.00"
                                << "HQ2552/00003005" << "COP" << QList<int>{2, 4} << 3 << QList<double>{3000, 4000}
                                << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY)-คนไข้ใน";
        // Other welfare from a faculty-05 clerk with the faculty typed as "ab". The number ends in
        // "AB". Rows 1 and 2 sum the totals: 1,000 + 3,250 = 4,250.
        QTest::newRow("other welfare") << "TfrmRep_Oth_Sent_Hq" << "OTH" << "M" << "05" << "" << "2552" << "05/10/2551" << "AB"
                                       << "2552" << 3LL << "2551" << "ab" << "" << QList<int>{1, 2}
                                       << "4,250.00" << "HQ2552/000003AB" << "OTH" << QList<int>{1, 2} << -1
                                       << QList<double>{} << "สรุปใบเบิกสวัสดิการอื่น ๆ พนักงานมหาวิทยาลัย";
        // Over-limit rows 2 and 3 sum the claimable parts, 3,000 + 500 = 3,500. Their Order_No
        // restarts at 1 and 2 rather than following the row numbers.
        QTest::newRow("over-limit") << "TfrmSum_Berg_Over_Vong_Money" << "OVM" << "0" << "05" << "HQ" << "2552"
                                    << "05/01/2552" << "05" << "2552" << 1LL << "2552" << "" << "" << QList<int>{2, 3}
                                    << "3,500.00" << "HQ2552/00000105" << "OVM" << QList<int>{1, 2} << -1
                                    << QList<double>{} << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน)-คนไข้นอก";
        // Run 12 of 2552 for hospital "40"; rows 2 and 5, the first with an
        // excess of 250 that the credit line rises by too.
        QTest::newRow("in-patient") << "TfrmSum_Hospital" << "HPE" << "1" << "40" << "FC" << "2552" << "05/01/2552" << "40"
                                    << "2552" << 12LL << "2552" << "" << "" << QList<int>{2, 5}
                                    << "3,950.00" << "HQ2552/00001240" << "FAE" << QList<int>{2, 5} << 1
                                    << QList<double>{3250, 700}
                                    << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนังานมหาวิทยาลัย(ส่วนงาน)-คนไข้ใน";
    }
    void sendAndWithdraw()
    {
        QFETCH(QString, window);
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, loginFact);
        QFETCH(QString, mode);
        QFETCH(QString, budYear);
        QFETCH(QString, curDate);
        QFETCH(QString, claimFact);
        QFETCH(QString, payYear);
        QFETCH(long long, run);
        QFETCH(QString, preset);
        QFETCH(QString, typedFact);
        QFETCH(QString, typedYear);
        QFETCH(QList<int>, marked);
        QFETCH(QString, selected);
        QFETCH(QString, number);
        QFETCH(QString, sentType);
        QFETCH(QList<int>, orders);
        QFETCH(int, raised);
        QFETCH(QList<double>, raise);
        QFETCH(QString, title);

        TestDatabase t;
        // Builds the six employees and their claims of this row's family and faculty.
        FiveClaims f(t.db(), type, kind, claimFact, payYear);
        // Seeds the summary counter for the budget year, then sets its Run_No to the row's run.
        // The send is expected to use that run in its number and leave run + 1, e.g. run 7 of 2551
        // at faculty 05 gives HQ2551/00000705.
        SeedCounter(t.db(), Counter::Summary, {budYear, {}});
        welfare::test::OwnerOf(t.db()).exec("UPDATE T_Sent_HQ_RunNo SET Run_No = ?", {run});
        // Credit before the send, kept to check both the raise and the withdrawal.
        const QList<double> before = f.credit();

        ScriptedPrompt prompt;
        Previews previews;
        auto w = open(window, session(loginFact, mode, budYear, curDate), t.db());
        QVERIFY(w);
        // The pay-year box must open with the row's preset before anything is typed.
        QCOMPARE(child<QLineEdit>(*w, "edtPay_Year")->text(), preset);
        if (!typedFact.isEmpty())
            child<QLineEdit>(*w, "edtFact_Code")->setText(typedFact);
        if (!typedYear.isEmpty())
            child<QLineEdit>(*w, "edtPay_Year")->setText(typedYear);
        // In-patient claims need the in-patient choice picked. The hospital window is skipped
        // because its choice is fixed on in-patient (see criteriaAsOpened).
        if (kind == "1" && window != "TfrmSum_Hospital")
            child<QRadioButton>(*w, "RadioGroup1_1")->setChecked(true);
        // Listing must raise no message.
        click(*w, "btnSelect");
        QCOMPARE(prompt.messages, QStringList());
        auto *grid = child<StringGrid>(*w, "StringGrid1");
        // The claims of the faculty the claims were entered for, of the
        // family only, whatever faculty their employees are at now.
        QStringList listed;
        // Column 2 holds the claim number. The list must be exactly the five base claims, without
        // the faculty-77 claim or the claim of another family.
        for (int r = 1; r <= grid->dataRowCount(); ++r)
            listed << grid->cell(2, r);
        QCOMPARE(listed, f.ids);

        // A double click marks a row and a second one clears it, as every
        // family's hint says.
        emit grid->cellDoubleClicked(1, 4);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("X"));
        emit grid->cellDoubleClicked(1, 4);
        QCOMPARE(grid->cell(1, 1), QString());
        emit grid->cellDoubleClicked(1, 4);
        click(*w, "btnRelease_All");
        // Each row is picked and marked with btnSelect2; the sum box then shows the row's total.
        for (int r : marked) {
            grid->selectDataRow(r);
            click(*w, "btnSelect2");
        }
        QCOMPARE(child<QLineEdit>(*w, "edtSum_Select")->text(), selected);
        shoot(*w, window);
        // One confirmation question and one done message must appear, with the exact texts.
        click(*w, "btnSent_HQ");
        QCOMPARE(prompt.questions, QStringList({"ยืนยันการบันทึกข้อมูล "}));
        QCOMPARE(prompt.messages, QStringList({"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"}));

        // Reads the first summary header row. Its Fact_Code must equal the number's last two
        // characters, e.g. "05" in HQ2551/00000705, and its status must be A.
        QSqlQuery h = t.db().exec("SELECT Sent_HQ_Doc_ID, Sent_Doc_Type, Fact_Code, Sent_Doc_Status FROM T_Sent_HQ_Detail");
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), number);
        QCOMPARE(h.value(1).toString(), sentType);
        QCOMPARE(h.value(2).toString(), number.right(2));
        QCOMPARE(h.value(3).toString(), QStringLiteral("A"));
        // The counter must have moved by exactly one.
        QCOMPARE(PeekNumber(t.db(), Counter::Summary, {budYear, {}}).value(), run + 1);
        QList<int> gotOrders;
        // The summary's claim lines, in Order_No order, must be the marked claims in marking order
        // with no extra line.
        QSqlQuery l = t.db().exec("SELECT Berg_Doc_ID, Order_No FROM T_Sent_HQ WHERE Sent_HQ_Doc_ID = ? "
                                  "ORDER BY Order_No", {number});
        for (int r : marked) {
            QVERIFY(l.next());
            QCOMPARE(l.value(0).toString(), f.ids.at(r - 1));
            gotOrders << l.value(1).toInt();
        }
        QVERIFY(!l.next());
        QCOMPARE(gotOrders, orders);
        // Marked claims become HQ; the others stay FC.
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(f.status(r), marked.contains(r) ? QStringLiteral("HQ") : QStringLiteral("FC"));

        // Only the family's central column moves, by each claim's amount.
        QList<double> expected = before;
        // Adds each marked row's raise to the chosen column of that employee. Example for co-pay:
        // row 2 and column 3 give index 7, so Hq_U_Copay rises from 200 to 3,200. A raised value
        // of −1 comes with an empty raise list, so it is never used as an index.
        for (int i = 0; i < raise.size(); ++i)
            expected[(marked.at(i) - 1) * 4 + raised] += raise.at(i);
        QCOMPARE(f.credit(), expected);

        // Exactly one preview is shown. Its first page carries the family's title and the number
        // line, and the selection panel is hidden afterwards.
        QCOMPARE(previews.recording.shown().size(), size_t(1));
        const report::Page &page = previews.recording.lastPages().at(0);
        QVERIFY(report::findText(page, title));
        QVERIFY(report::findText(page, "เลขที่ควบคุมใบเบิก : " + number));
        QVERIFY(!child(*w, "Panel2")->isVisible());

        // The withdrawal undoes exactly what the send did.
        QVERIFY(WithdrawSummary(t.db(), number).ok());
        QCOMPARE(f.credit(), before);
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(f.status(r), QStringLiteral("FC"));
    }

    // Each reprint window lists the faculty's summaries of its family only,
    // withdrawn ones too, shows the claims of one and prints the family's
    // document with its reprint title.
    void reprint_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("family");         // index in familyAt()
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("claimFact");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typedFact");
        QTest::addColumn<QString>("sumName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("factText");
        QTest::newRow("education") << "TfrmRe_Print_Doc_Edu" << 1 << "EDU" << "E" << "05" << "" << "" << "edtSum_Select"
                                   << "สรุปใบเบิกสวัสดิการการศึกษาบุตรพนักงานมหาวิทยาลัย(ส่วนงาน)" << "คณะเกษตร(05)";
        QTest::newRow("co-pay") << "TfrmRe_Print_Doc_Cop" << 2 << "COP" << "1" << "05" << "FC" << "" << "edtSum_Select"
                                << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY) -คนไข้ใน" << "คณะเกษตร(05)";
        QTest::newRow("other welfare") << "TfrmRe_Print_Doc_Oth" << 3 << "OTH" << "M" << "AB" << "" << "ab"
                                       << "edtSum_Select" << "สรุปใบเบิกสวัสดิการอื่น ๆ พนักงานมหาวิทยาลัย"
                                       << "สำนักงานอธิการบดี(AB)";
        QTest::newRow("over-limit") << "TfrmRe_Print_Sum_Over_Vong_Money" << 4 << "OVM" << "0" << "05" << "HQ" << ""
                                    << "edtSum_M" << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน) -คนไข้นอก"
                                    << "คณะเกษตร(05)";
    }
    void reprint()
    {
        QFETCH(QString, window);
        QFETCH(int, family);
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, claimFact);
        QFETCH(QString, mode);
        QFETCH(QString, typedFact);
        QFETCH(QString, sumName);
        QFETCH(QString, title);
        QFETCH(QString, factText);
        TestDatabase t;
        // The claims are charged to 2552, the same as the session's budget year.
        FiveClaims f(t.db(), type, kind, claimFact, "2552");
        SeedCounter(t.db(), Counter::Summary, {"2552", {}});
        const Session s = session("05", mode, "2552", "05/01/2552");
        const SummaryFamily fam = familyAt(family);
        const QString fact = claimFact;
        // A summary of claim 1 is sent and then withdrawn, so the window must still list withdrawn
        // summaries.
        const QString withdrawn = SendSummary(t.db(), fam, s, fact, {f.ids.at(0)}).summaryId;
        QVERIFY(WithdrawSummary(t.db(), withdrawn).ok());
        // Claims 4 and 2 are sent in that order; their claimable parts total 4,000 + 3,000 =
        // 7,000.
        const QString sent = SendSummary(t.db(), fam, s, fact, {f.ids.at(3), f.ids.at(1)}).summaryId;
        // A summary of another family the same day is not this window's.
        QVERIFY(SendSummary(t.db(), MedicalSummaryFamily(), s, fact, {fact + "2552/0000009"}).ok()
                || type == "FAE");

        ScriptedPrompt prompt;
        Previews previews;
        auto w = open(window, s, t.db());
        if (!typedFact.isEmpty())
            child<QLineEdit>(*w, "edtFact_Code")->setText(typedFact);
        // Both summaries must be listed. Row 1 is the withdrawn one, with order 1, its number and
        // the session date.
        click(*w, "btnSelect_all");
        auto *list = child<StringGrid>(*w, "StringGrid1");
        QCOMPARE(list->dataRowCount(), 2);
        QCOMPARE(list->rowTexts(1), QStringList({"1", withdrawn, "05/01/2552"}));
        QCOMPARE(list->cell(1, 2), sent);
        list->selectDataRow(2);
        // Showing the sent summary lists its two claims. The first line is claim 2 with its
        // claimable 3,000.00, even though it was passed second.
        click(*w, "btnShow_Datail");
        auto *claims = child<StringGrid>(*w, "StringGrid2");
        QCOMPARE(claims->dataRowCount(), 2);
        QCOMPARE(claims->cell(2, 1), f.ids.at(1));
        QCOMPARE(claims->cell(4, 1), QStringLiteral("3,000.00"));
        // The total box is named per family; over-limit uses edtSum_M.
        QCOMPARE(child<QLineEdit>(*w, sumName.toLatin1().constData())->text(), QStringLiteral("7,000.00"));
        shoot(*w, window);
        // Printing must raise no message. The page must carry the title, the faculty as name and
        // code, and the number line.
        click(*w, "btnPrin_Doc_Con");
        QCOMPARE(prompt.messages, QStringList());
        QCOMPARE(previews.recording.shown().size(), size_t(1));
        const report::Page &page = previews.recording.lastPages().at(0);
        QVERIFY(report::findText(page, title));
        QVERIFY(report::findText(page, factText));
        QVERIFY(report::findText(page, "เลขที่ควบคุมใบเบิก : " + sent));
    }

    // Every family's summary document: its title, columns, a line per claim
    // and per patient with the family's amounts, the total, the family's
    // certification and, when long, a second page carrying the total.
    void document_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("idHeader");
        QTest::addColumn<QString>("claimAmount");   // group line of the second claim
        QTest::addColumn<QStringList>("patient");   // its patient line
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("certification"); // first line of the box
        QTest::addColumn<bool>("secondPoint");      // the credit-line point is printed
        const QString medCert = "ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการค่ารักษาพยาบาลข้างต้นแล้ว ขอรับรองว่า";
        QTest::newRow("education") << 1 << "EDU" << "E" << "สรุปใบเบิกสวัสดิการการศึกษาบุตรพนักงานมหาวิทยาลัย(ส่วนงาน)"
                                   << "รหัสประจำตัว" << "3,250.00"
                                   << QStringList{"ตนเอง - นายพนักงาน2  ใจดี", "3,250.00"} << "9,450.00"
                                   << "ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการค่าศึกษาบุตร ข้างต้นแล้ว ขอรับรองว่า" << false;
        QTest::newRow("co-pay") << 2 << "COP" << "1" << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(CO-PAY)-คนไข้ใน"
                                << "รหัสประจำตัวพนง." << "3,000.00"
                                << QStringList{"ตนเอง-นายพนักงาน2  ใจดี", "3,000.00"} << "9,200.00" << medCert << true;
        QTest::newRow("other welfare") << 3 << "OTH" << "M" << "สรุปใบเบิกสวัสดิการอื่น ๆ พนักงานมหาวิทยาลัย"
                                       << "รหัสประจำตัว" << "3,250.00"
                                       << QStringList{"เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม",
                                                      "ตนเอง - นายพนักงาน2  ใจดี", "3,250.00"}
                                       << "9,450.00" << "ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการ ข้างต้นแล้ว ขอรับรองว่า"
                                       << false;
        QTest::newRow("over-limit") << 4 << "OVM" << "0" << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน)-คนไข้นอก"
                                    << "รหัสประจำตัวพนง." << "3,000.00"
                                    << QStringList{"ตนเอง-นายพนักงาน2  ใจดี", "3,000.00"} << "9,200.00" << medCert
                                    << true;
        QTest::newRow("in-patient") << 5 << "HPE" << "1"
                                    << "สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนังานมหาวิทยาลัย(ส่วนงาน)-คนไข้ใน"
                                    << "รหัสประจำตัวพนง." << "3,000.00"
                                    << QStringList{"ตนเอง-นายพนักงาน2  ใจดี", "3,000.00"} << "9,200.00" << medCert
                                    << true;
    }
    void document()
    {
        QFETCH(int, family);
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, idHeader);
        QFETCH(QString, claimAmount);
        QFETCH(QStringList, patient);
        QFETCH(QString, total);
        QFETCH(QString, certification);
        QFETCH(bool, secondPoint);
        // The styles are indexed like familyAt, so one "family" column picks both.
        const SummaryDocumentStyle styles[] = {MedicalSummaryDocument(),      EducationSummaryDocument(),
                                               CoPaySummaryDocument(),        OtherWelfareSummaryDocument(),
                                               OverLimitSummaryDocument(),    InPatientSummaryDocument()};
        const SummaryDocumentStyle &style = styles[family];
        TestDatabase t;
        // Twenty extra claims are added for the second, longer summary.
        FiveClaims f(t.db(), type, kind, "05", "2552", 20);
        SeedCounter(t.db(), Counter::Summary, {"2552", {}});
        const Session s = session("05", "FC", "2552", "05/01/2552");
        // The first summary holds the five base claims. It must fit on one page whose title is
        // chosen by whether the claims are in-patient (kind "1").
        const SendResult small = SendSummary(t.db(), familyAt(family), s, "05", f.ids.mid(0, 5));
        QVERIFY(small.ok());
        const report::RunOptions at{QDateTime(QDate(2009, 1, 5), QTime(10, 0))};
        const report::PageModel one =
            ControlSummaryPages(t.db(), style, small.summaryId, "05", style.title(kind == "1"), at);
        QCOMPARE(one.size(), size_t(1));
        const QStringList texts = report::pageTexts(one[0]);
        // Every fixed text must appear as a separate page text. The second check counts the point
        // about each employee, printed only by the medical-style families.
        for (const QString &fixed : {QStringLiteral("rovaิdedaัdudevuzี"), title, QStringLiteral("คณะเกษตร(05)"),
                                     "เลขที่ควบคุมใบเบิก : " + small.summaryId, QStringLiteral("ลำดับ"), idHeader,
                                     QStringLiteral("จำนวนเงินที่เบิก"), QStringLiteral("หน้า  1"), certification,
                                     QStringLiteral("1. ผู้เบิกมีสิทธิเบิกได้ตามข้อบังคับฯ /ประกาศและระเบียบที่กำหนด"),
                                     QStringLiteral("ลงชื่อผู้เบิก ....................................................... ")})
            QVERIFY2(texts.contains(fixed), qPrintable(fixed));
        QCOMPARE(texts.filter(QStringLiteral("2. พนักงานมหาวิทยาลัยแต่ละราย")).size(), secondPoint ? 1 : 0);
        // Finds claim 2's number on the page and checks the texts beside it: Order_No 2 before it,
        // then date, employee ID 7002, name and the claim's amount.
        const int claim = static_cast<int>(texts.indexOf(f.ids.at(1)));
        QVERIFY(claim > 0);
        QCOMPARE(texts.at(claim - 1), QStringLiteral("2"));  // Order_No
        // The amount is 3,250.00 for education and other welfare and 3,000.00 for the rest.
        // Likewise the totals are 1,000 + 3,250 + 500 + 4,000 + 700 = 9,450 or, with 3,000, 9,200.
        QCOMPARE(texts.mid(claim + 1, 4), QStringList({"02/01/2551", "7002", "นายพนักงาน2  ใจดี", claimAmount}));
        QCOMPARE(texts.mid(claim + 5, patient.size()), patient);
        // The total label must come after the claim lines and be followed by the total amount.
        const int sum = static_cast<int>(texts.indexOf(QStringLiteral("รวมทั้งสิ้น")));
        QVERIFY(sum > claim);
        QCOMPARE(texts.at(sum + 1), total);
        QVERIFY(report::findText(one[0], "วันที่พิมพ์  ", true));

        // Twenty more claims fill the first page; the total goes to the
        // last with the last line.
        const SendResult big = SendSummary(t.db(), familyAt(family), s, "05", f.ids.mid(5));
        QVERIFY(big.ok());
        // The twenty-claim summary is built with an empty title. Its first page is then expected
        // to carry the style's reprint title.
        const report::PageModel more = ControlSummaryPages(t.db(), style, big.summaryId, "05", QString(), at);
        QVERIFY(more.size() >= 2);
        QVERIFY(report::pageTexts(more[0]).contains(style.reprintTitle(kind == "1")));
        // No page but the last may hold the total. The last page's number equals the page count,
        // and its total is 20 × 10 = 200.00.
        for (size_t p = 0; p + 1 < more.size(); ++p)
            QVERIFY(!report::pageTexts(more[p]).contains(QStringLiteral("รวมทั้งสิ้น")));
        const QStringList last = report::pageTexts(more.back());
        QVERIFY(last.contains(QStringLiteral("หน้า  %1").arg(more.size())));
        QCOMPARE(last.at(last.indexOf(QStringLiteral("รวมทั้งสิ้น")) + 1), QStringLiteral("200.00"));
        // The claim numbers across all pages, in page order, must be the twenty extra claims in
        // order.
        QStringList shown;
        for (const auto &page : more)
            for (const QString &text : report::pageTexts(page))
                if (f.ids.contains(text))
                    shown << text;
        QCOMPARE(shown, f.ids.mid(5));
    }

    // A faculty clerk's co-pay window keeps the faculty box locked; the
    // other-welfare window lets any faculty be typed; the hospital's
    // patient kind is fixed on in-patient.
    void criteriaAsOpened_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("mode");
        // The three flags are the state each window must open with for a faculty-05 clerk.
        QTest::addColumn<bool>("factEditable"); // edtFact_Code enabled
        QTest::addColumn<bool>("kindShown");    // RadioGroup1 shown
        QTest::addColumn<bool>("kindEnabled");
        QTest::newRow("co-pay, faculty") << "TfrmRep_COP_Sent_Hq" << "FC" << false << true << true;
        QTest::newRow("co-pay, central") << "TfrmRep_COP_Sent_Hq" << "HQ" << true << true << true;
        QTest::newRow("over-limit, faculty") << "TfrmSum_Berg_Over_Vong_Money" << "FC" << false << true << true;
        QTest::newRow("other welfare") << "TfrmRep_Oth_Sent_Hq" << "FC" << true << false << false;
        // The hospital window shows its patient-kind choice but keeps it disabled.
        QTest::newRow("in-patient") << "TfrmSum_Hospital" << "" << false << true << false;
        QTest::newRow("education") << "TfrmRep_Edu_Sent_Hq" << "" << false << false << false;
    }
    void criteriaAsOpened()
    {
        QFETCH(QString, window);
        QFETCH(QString, mode);
        QFETCH(bool, factEditable);
        QFETCH(bool, kindShown);
        QFETCH(bool, kindEnabled);
        TestDatabase t;
        auto w = open(window, session("05", mode, "2552", "05/01/2552"), t.db());
        w->show();
        auto *fact = w->findChild<QLineEdit *>("edtFact_Code");
        // A window without a faculty box counts as not editable; when the box exists it must show
        // the clerk's faculty 05.
        QCOMPARE(fact && fact->isEnabled(), factEditable);
        if (fact)
            QCOMPARE(fact->text(), QStringLiteral("05"));
        QCOMPARE(child(*w, "RadioGroup1")->isVisible(), kindShown);
        // The enabled state only counts when the choice is shown, so a hidden group always
        // compares as not enabled.
        QCOMPARE(child(*w, "RadioGroup1")->isEnabled() && kindShown, kindEnabled);
        // The hospital window opens with the in-patient choice checked and labelled with the exact
        // text.
        if (window == "TfrmSum_Hospital") {
            QVERIFY(child<QRadioButton>(*w, "RadioGroup1_1")->isChecked());
            QCOMPARE(child<QRadioButton>(*w, "RadioGroup1_1")->text(), QStringLiteral("คนใข้ใน "));
        }
    }
};

WELFARE_DB_TEST_MAIN(TestFamilySummaries)
#include "tst_family_summaries.moc"
