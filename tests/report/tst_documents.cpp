// Every printed document, filled with the longest values it meets, must
// print without one text overprinting another, a rule or its band's edge.
// A new document joins by adding a row to documents_data().
#include "claims/core/ClaimForm.h"
#include "claims/core/SummaryDocument.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/copay/CoPayForm.h"
#include "claims/education/EducationClaimService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "reports/BalanceStatement.h"
#include "report/BandSequencer.h"
#include "report/InkCheck.h"
#include "report/PagePainter.h"
#include "report/RowSource.h"
#include "users/UserLetter.h"
#include "users/UserService.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherService.h"

#include <QtTest>

#include <functional>

using namespace welfare;
using namespace welfare::report;

// QFETCH needs these registered as metatypes so that data columns can carry builders and single
// pages.
Q_DECLARE_METATYPE(std::function<welfare::report::PageModel()>)
Q_DECLARE_METATYPE(welfare::report::Page)

namespace {

using Builder = std::function<PageModel()>;

// A fixed print time keeps page output independent of the clock, and every date and time field
// here has two digits.
const QDateTime kPrinted(QDate(2026, 12, 12), QTime(23, 59, 58));
// The widest amount each figure column must hold, 9,999,999.99 once formatted.
const double kLargest = 9999999.99;

// The longest texts of the demo data and of real claims.
const QString kPosition = QStringLiteral("เจ้าหน้าที่บริหารงานทั่วไป");
const QString kFaculty = QStringLiteral("คณะมนุษยศาสตร์และสังคมศาสตร์");
const QString kTitle = QStringLiteral("นางสาว");
const QString kFirst = QStringLiteral("เกียรติศักดิ์");
const QString kLast = QStringLiteral("ประเสริฐศรี");

// One claim with every field at its widest; order sets Order_Doc and cycles Emp_Folk through 4 +
// order % 3, so order 1 gives 5, 2 gives 6 and 3 gives 4.
QVariantMap claimRow(int order)
{
    return QVariantMap{
        {"Berg_Doc_ID", "132570/0000001"}, {"HQ_ID", "HQ2566/000001"}, {"Pay_Year", "2570"},
        {"Date_berg", "30/09/2570"}, {"T_M_Berg", kLargest}, {"Date_Ent", "30/09/2570"}, {"Time_Ent", "23:59:58"},
        {"Vong_M_Befor", kLargest}, {"M_Can_Berg", kLargest}, {"Berg_Doc_Status", "FC"},
        {"Health_In_Out_t", "1"}, {"Fact_Code", "13"}, {"Berg_Type_Code", "FAE"}, {"EMP_ID", "1300099999"},
        {"Emp_SSN", "3110000007919"}, {"Emp_Surname", kTitle}, {"Emp_F_Name", kFirst}, {"Emp_L_Name", kLast},
        {"Emp_Position", kPosition}, {"Emp_H_Type", "3"}, {"Fact_Name", kFaculty}, {"Order_Doc", order},
        {"Emp_Folk", 4 + order % 3}, {"Date_Doc", "30/09/2570"}, {"P_money", kLargest},
        {"Hospital_Name", "โรงพยาบาลมหาวิทยาลัย"}, {"EF_Surname", QStringLiteral("เด็กหญิง")},
        {"EF_F_Name", QStringLiteral("พิมพ์ชนก")}, {"EF_L_Name", kLast}, {"Folk_name", QStringLiteral("คู่สมรส")},
    };
}

// Twelve rows of widest claims; reprint also reaches SummaryBlockFor inverted, and the two block
// amounts are then overwritten with the widest text.
ClaimFormData claimForm(bool reprint)
{
    ClaimFormData d;
    for (int i = 1; i <= 12; ++i)
        d.rows << claimRow(i);
    d.reprint = reprint;
    d.healthType = QStringLiteral("3");
    d.creditText = QStringLiteral("ไม่จำกัดวงเงิน");
    d.flexbenText = QStringLiteral("9,999,999.99");
    d.patientKind = QStringLiteral("คนไข้นอก");
    d.payYear = QStringLiteral("2570");
    d.block = SummaryBlockFor(kLargest, kLargest, true, !reprint);
    d.block.thisClaim = QStringLiteral("9,999,999.99");
    d.block.excess = QStringLiteral("9,999,999.99");
    return d;
}

// Builds ninety rows, thirty claims each repeated for folk 0, 3 and 6, with folk 0 getting a
// different Folk_name; document numbers are zero-padded to seven digits, so claim 5 becomes
// 132570/0000005.
PageModel controlSummary(const SummaryDocumentStyle &style)
{
    ReportLayout layout = ControlSummaryLayout(style);
    // The heading uses the style's reprint title, the long faculty name and a long HQ number.
    SetSummaryHeading(layout, style.reprintTitle(true), kFaculty, QStringLiteral("13"),
                      QStringLiteral("HQ2570/00001113"));
    QList<QVariantMap> rows;
    for (int claim = 1; claim <= 30; ++claim)
        for (int folk : {0, 3, 6}) {
            QVariantMap r = claimRow(claim);
            r["Order_No"] = claim;
            r["Berg_Doc_ID"] = QStringLiteral("132570/%1").arg(claim, 7, 10, QLatin1Char('0'));
            r["Emp_Folk"] = folk;
            r["HM_Can_Berg"] = kLargest;
            r["Folk_name"] = folk == 0 ? QStringLiteral("ตนเอง") : QStringLiteral("คู่สมรส");
            r["M_Berg"] = kLargest;
            r["Health_Desc"] = QStringLiteral("เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน");
            rows << r;
        }
    ListRowSource source(rows);
    RunOptions options;
    options.now = kPrinted;
    return runReport(layout, source, options);
}

PageModel voucher()
{
    VoucherPrint print;
    print.found = true;
    print.pvrNo = QStringLiteral("PVR2570/99999OP");
    print.factCode = QStringLiteral("13");
    print.factName = kFaculty;
    // The longest payee the box takes (a hundred characters) wraps inside
    // the table, clear of the signature boxes.
    print.payee = QStringLiteral("สำนักงานกองทุนสวัสดิการพนักงานมหาวิทยาลัย คณะมนุษยศาสตร์และสังคมศาสตร์ "
                                 "ภาควิชาภาษาตะวันออกและภาษาศาสตร์ประยุกต์")
                      .left(100);
    // Every voucher kind is filled with 9999 items and the largest amount, so each kind line is at
    // its widest.
    for (const QString &k : VoucherKinds())
        print.kinds.insert(k, {9999, kLargest});
    print.total = kLargest;
    print.header = QVariantMap{{"PVR_NO", print.pvrNo}, {"Fact_Code", "13"}, {"Fact_Name", kFaculty}};
    ReportLayout layout = BuildVoucherLayout();
    FillVoucher(layout, print, print.payee);
    return RenderVoucher(layout, print);
}

// Two letters: a password set by the administrator (the longest text the
// password line prints) and one typed into the table by hand.
PageModel userLetters()
{
    // The layout takes the heading text printed at the top of each letter.
    ReportLayout layout = BuildUserLetterLayout(QStringLiteral("มหาวิทยาลัยธาราวดี สำนักงานอธิการบดี"));
    SetLetterDate(layout, QStringLiteral("30/09/2570"));
    UserRow u;
    u.id = 979;
    u.username = QStringLiteral("kiattisak.prasertsri");
    u.printedPassword = PrintedPassword(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$aGFzaA"));
    // First and last names of the longest the boxes take (forty
    // characters each) wrap inside the address and the letter, readable.
    u.firstName = QStringLiteral("เฉลิมพระเกียรติประเสริฐศักดิ์ศรีสุวรรณภูมิวัฒนาชัย").left(40);
    u.lastName = QStringLiteral("วงศ์ประเสริฐศักดิ์ศรีสุวรรณภูมิวัฒนากุลไชยา").left(40);
    u.factName = kFaculty;
    u.sectionName = QStringLiteral("เจ้าหน้าที่ส่วนงาน (การเงินและบุคคล)");
    // The second letter copies the first and differs only in id and typed password, so both print
    // the same long names and section.
    UserRow plain = u;
    plain.id = 978;
    plain.printedPassword = QStringLiteral("Wq7#kP2@xZ9!mN4$");
    return RenderUserLetters(layout, {u, plain});
}

// The balance statement of an employee of type `type` with the widest
// figures the enquiry shows for it.
PageModel balanceStatement(const QString &type)
{
    const QString amount = QStringLiteral("9,999,999.99");
    BalanceStatementData data;
    data.hqId = QStringLiteral("HQ2566/000001");
    data.healthType = type;
    data.payYear = QStringLiteral("2570");
    data.curDate = QStringLiteral("30/09/2570");
    data.time = QStringLiteral("23:59:58");
    // For type 3 the two credit slots, first and fourth, print the no-limit text instead of an
    // amount; other types print the amount everywhere.
    const QString credit = type == QLatin1String("3") ? QStringLiteral("ไม่จำกัดวงเงิน") : amount;
    data.balance = {credit, amount, amount, credit, amount, amount, amount};
    const QVariantMap employee{{"Emp_Surname", kTitle}, {"Emp_F_Name", kFirst}, {"Emp_L_Name", kLast},
                               {"Emp_Position", kPosition}, {"EMP_ID", "1300099999"}, {"Emp_SSN", "3110000007919"},
                               {"Fact_Name", kFaculty}, {"Emp_H_Type", type}};
    ReportLayout layout = BuildBalanceStatementLayout();
    RunOptions options;
    options.now = kPrinted;
    return RenderBalanceStatement(layout, {employee}, data, options);
}

// band defaults to an empty rectangle; the off-the-paper case leaves it empty, so only the page
// edge is at stake.
TextItem text(const QString &s, QRectF box, QRectF band = {})
{
    TextItem t;
    t.box = box;
    t.text = s;
    t.band = band;
    return t;
}

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a builder that is only called inside documents(), so a builder that throws or
    // fails affects only its own row.
    void documents_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::newRow("claim form") << Builder([] { return RenderClaimForm(claimForm(false), kPrinted); });
        QTest::newRow("claim form reprint") << Builder([] { return RenderClaimForm(claimForm(true), kPrinted); });
        QTest::newRow("co-pay claim form") << Builder([] { return RenderCoPayForm(claimForm(false), kPrinted); });
        // The over-limit and in-patient forms take longer titles and no flexben line, and go
        // through RenderLongTitleForm.
        QTest::newRow("over-limit claim form") << Builder([] {
            ClaimFormData d = claimForm(false);
            d.title = QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)");
            d.flexbenLine = false;
            d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
            return RenderLongTitleForm(d, kPrinted);
        });
        QTest::newRow("in-patient claim form") << Builder([] {
            ClaimFormData d = claimForm(false);
            d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
            d.patientKind = QStringLiteral("คนไข้ใน");
            d.flexbenLine = false;
            d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
            return RenderLongTitleForm(d, kPrinted);
        });
        QTest::newRow("control summary") << Builder([] { return controlSummary(MedicalSummaryDocument()); });
        QTest::newRow("in-patient summary") << Builder([] { return controlSummary(InPatientSummaryDocument()); });
        QTest::newRow("education summary") << Builder([] { return controlSummary(EducationSummaryDocument()); });
        QTest::newRow("co-pay summary") << Builder([] { return controlSummary(CoPaySummaryDocument()); });
        QTest::newRow("other-welfare summary")
            << Builder([] { return controlSummary(OtherWelfareSummaryDocument()); });
        QTest::newRow("over-limit summary") << Builder([] { return controlSummary(OverLimitSummaryDocument()); });
        QTest::newRow("balance statement") << Builder([] { return balanceStatement(QStringLiteral("1")); });
        QTest::newRow("balance statement, no credit limit")
            << Builder([] { return balanceStatement(QStringLiteral("3")); });
        QTest::newRow("payment voucher") << Builder(voucher);
        QTest::newRow("user letter") << Builder(userLetters);
    }
    void documents()
    {
        QFETCH(Builder, build);
        const PageModel pages = build();
        // An empty model would pass the ink check with nothing to look at, so at least one page is
        // required.
        QVERIFY(!pages.empty());
        // WELFARE_SHOTS=DIR keeps the pages as PDF for looking at.
        if (const QString dir = qEnvironmentVariable("WELFARE_SHOTS"); !dir.isEmpty())
            savePdf(pages, dir + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
        // The problems are written out before the check fails, so the log says which texts collide
        // and where.
        const auto problems = findInkProblems(pages);
        if (!problems.empty())
            qWarning().noquote() << describe(problems);
        QVERIFY(problems.empty());
    }

    // The check itself: it must see each kind of spoiled page.
    void checkFindsSpoiledPages_data()
    {
        QTest::addColumn<Page>("page");
        // kind is the expected InkProblem::Kind as an int, or -1 for a page that must raise no
        // problem at all.
        QTest::addColumn<int>("kind");   // -1: clean
        // The band runs from x 10 to 200 and y 10 to 20. The clean page's texts span y 10 to 18,
        // under the rule at 19.9. In the overlap case the first box, x 10 to 30, runs into the
        // second, which starts at 25. The dotted rule at 14.5 crosses a box spanning 10 to 18. The
        // out-of-band text spans y 17 to 25, past 20. The last box runs from x 195 to 225.
        const QRectF band(10, 10, 190, 10);
        Page clean;
        clean.items = {text("สังกัด", {10, 10, 20, 8}, band), text("ตำแหน่ง", {60, 10, 20, 8}, band),
                       LineItem{{10, 19.9}, {200, 19.9}}};
        QTest::newRow("clean") << clean << -1;
        Page overlap;
        overlap.items = {text("เจ้าหน้าที่บริหารงานทั่วไป", {10, 10, 20, 8}, band),
                         text("สังกัด", {25, 10, 20, 8}, band)};
        QTest::newRow("overlap") << overlap << int(InkProblem::Kind::Overlap);
        Page rule;
        rule.items = {text("5 1 5 1 6 0 3 0 2", {10, 10, 40, 8}, band), LineItem{{10, 14.5}, {200, 14.5}, PenStyle::Dot}};
        QTest::newRow("across a dotted rule") << rule << int(InkProblem::Kind::CrossesRule);
        Page band2;
        band2.items = {text("วันที่พิมพ์", {10, 17, 40, 8}, band)};
        QTest::newRow("out of its band") << band2 << int(InkProblem::Kind::OutsideBand);
        Page paper;
        paper.items = {text("9,999,999.99", {195, 100, 30, 8})};
        QTest::newRow("off the paper") << paper << int(InkProblem::Kind::OutsidePage);
    }
    void checkFindsSpoiledPages()
    {
        QFETCH(Page, page);
        QFETCH(int, kind);
        // Each case is wrapped as a one-page model.
        const auto problems = findInkProblems(PageModel{page});
        if (kind < 0) {
            QVERIFY2(problems.empty(), qPrintable(describe(problems)));
        } else {
            // Exactly one problem is expected, so each spoiled page must break only the rule its
            // row names.
            QCOMPARE(problems.size(), size_t(1));
            QCOMPARE(int(problems.front().kind), kind);
        }
    }
};


QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
