// Sending one large control summary among many claims and building its
// pages, withdrawing it, and making and cancelling a voucher of many
// summaries; on SQLite and (when PGHOST is set) on PostgreSQL. Every figure
// is the median of three runs and prints its ratio to the goal.
//
//   bench_summary [claims-in-summary] [other-claims]     defaults 2000 and 100000
#include "BenchArgs.h"
#include "TestDatabase.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/education/EducationClaimService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "claims/core/SummaryDocument.h"
#include "db/BulkLoad.h"
#include "db/ClaimTotals.h"
#include "db/Counters.h"
#include "db/Transaction.h"
#include "report/PagePainter.h"
#include "vouchers/VoucherService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace welfare;

namespace {

// These are the open faculty-12 claims the summary sends, and the claims around them; main
// replaces both values from argv[1] and argv[2].
int g_claims = 2000;
int g_others = 100000;
// loadRows collects at most 300 × 5 = 1500 claims for the voucher summaries.
constexpr int kVoucherSummaries = 300;

// The faculty "12" and budget year "2567" match the faculty and Pay_Year that loadRows gives its
// rows.
Session session()
{
    Session s;
    s.curDate = QStringLiteral("05/10/2566");
    s.budYear = QStringLiteral("2567");
    s.userFactCode = QStringLiteral("12");
    s.loginUserName = QStringLiteral("bench");
    s.entryMode = QStringLiteral("FC");
    return s;
}

// The first three fields of /proc/loadavg are the 1, 5 and 15 minute load averages. A file that
// cannot be read gives an empty text.
QString load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// The list is taken by value and sorted. For an even count the upper of the two middle values is
// used, since size/2 is the upper index; for {3, 1, 2} the sorted list is 1, 2, 3 and index 1
// gives 2. An empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Employees, their credit lines and claims of two patients each: the first
// g_claims open at faculty 12, the rest spread over other faculties and
// states so the statements must find their rows by index; and summaries of
// faculty 12 awaiting a voucher, five claims each.
void loadRows(Database &db, const QString &type)
{
    db.exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('12', 'คณะวิทยาศาสตร์'), ('15', 'คณะแพทยศาสตร์')");
    // The budget year 2567 summary and voucher counters are seeded before the transaction opens.
    SeedCounter(db, Counter::Summary, {"2567", {}});
    SeedCounter(db, Counter::Voucher, {"2567", {}});
    // Every bulk insert runs inside one transaction. Indexes on the three deferred tables and the
    // claim totals are settled in a fixed order after the inserts: rebuild, ChargeLoadedClaims,
    // finish, then commit.
    Transaction tx(db);
    DeferredIndexes deferred(db, {"T_PAY_Health", "T_Pay_Health_Detail", "T_Sent_HQ"});
    DeferredClaimTotals totals(db);
    // One employee per ten claims, at least one; with the defaults (2000 + 100000) / 10 = 10200.
    const int employees = std::max(1, (g_claims + g_others) / 10);
    static const QStringList first{"สมชาย", "กัญญา", "พิมพ์ใจ", "บุหรี่", "ที่นั้น"};
    QList<QVariantList> emp, folk, line;
    for (int e = 0; e < employees; ++e) {
        const QString id = QStringLiteral("HQ2560/%1").arg(e, 6, 10, QChar('0'));
        emp << QVariantList{id, QString::number(600000 + e), "นาย", first[e % first.size()], "ใจดี", "1",
                            e % 5 ? "15" : "12", "A"};
        // Two family members per employee, Emp_Folk "0" and "3", matching the two detail rows of
        // each claim.
        folk << QVariantList{id, "0", "นาง", "กัญญา", "ใจดี"} << QVariantList{id, "3", "นาง", "กัญญา", "ใจดี"};
        line << QVariantList{id, "2567", 200000.0, 0.0, 200000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
    db.bulkInsert("T_Emp_Gov_Histry", {"HQ_ID", "EMP_ID", "Emp_Surname", "Emp_F_Name", "Emp_L_Name", "Emp_H_Type",
                                       "Fact_code", "Emp_Status"}, emp);
    db.bulkInsert("T_Emp_Folk", {"HQ_ID", "Emp_Folk", "EF_Surname", "EF_F_Name", "EF_L_Name"}, folk);
    db.bulkInsert("T_Year_Cur_Health", {"HQ_ID", "Pay_Year", "Fact_T_H_Money", "Fact_T_U_H", "HQ_T_H_Money",
                                        "HQ_T_U_H", "Fact_T_Copay", "Fact_U_Copay", "Hq_T_Copay", "Hq_U_Copay",
                                        "M_Flexben"}, line);
    const QStringList claimColumns{"Berg_Doc_ID", "HQ_ID", "Pay_Year", "Date_berg", "T_M_Berg", "Date_Ent", "Time_Ent",
                                   "Vong_M_Befor", "M_Can_Berg", "Berg_Doc_Status", "User_Type", "Ent_User", "Ent_From",
                                   "Health_In_Out_t", "Fact_Code", "Berg_Type_Code"};
    const QStringList detailColumns{"Berg_Doc_ID", "Emp_Folk", "HQ_ID", "Health_In_Out_t", "M_Berg", "HM_Can_Berg"};
    QList<QVariantList> claims, details, sent, sentLines;
    QStringList voucherClaims;
    for (int c = 0; c < g_claims + g_others; ++c) {
        const bool ours = c < g_claims;
        // Our claims are all at faculty 12. The others go to 15 unless c is a multiple of 3; for
        // example c = 3000 gives "12" and c = 3001 gives "15".
        const QString fact = ours ? "12" : (c % 3 ? "15" : "12");
        // The claim ID is the faculty followed by the year and a seven-digit number, e.g. c = 42
        // at faculty 12 gives "122567/0000042".
        const QString id = fact + QStringLiteral("2567/%1").arg(c, 7, 10, QChar('0'));
        // Claims go round-robin over the employees, so claim c belongs to employee c % employees.
        const QString hq = QStringLiteral("HQ2560/%1").arg(c % employees, 6, 10, QChar('0'));
        // a runs from 100 to 999 and b from 50 to 86. For example, c = 1000 gives a = 100 + 100 =
        // 200 and b = 50 + 1 = 51, so 251 is claimed.
        const double a = 100 + c % 900, b = 50 + c % 37;
        // Among the other claims, odd c is "HQ" and even c is "NO".
        const QString status = ours ? "FC" : (c % 2 ? "HQ" : "NO");
        claims << QVariantList{id, hq, "2567", "01/10/2566", a + b, "01/10/2566", "10:00:00", 200000.0, a + b, status,
                               "U", "c", "HRR", "0", fact, type};
        // The two detail amounts, a for member 0 and b for member 3, add up to the claim's
        // T_M_Berg of a + b.
        details << QVariantList{id, "0", hq, "0", a, a} << QVariantList{id, "3", hq, "0", b, b};
        // An other claim at faculty 12 with status HQ needs c odd and a multiple of 3, so c ≡ 3
        // (mod 6) and c ≥ g_claims. With the defaults that is about 16,600 candidates, so the 1500
        // cap is reached.
        if (!ours && fact == "12" && status == "HQ" && voucherClaims.size() < kVoucherSummaries * 5)
            voucherClaims << id;
        // The rows are flushed every 20000 claims (40000 details) to bound memory on large runs.
        if (claims.size() == 20000) {
            db.bulkInsert("T_PAY_Health", claimColumns, claims);
            db.bulkInsert("T_Pay_Health_Detail", detailColumns, details);
            claims.clear();
            details.clear();
        }
    }
    // These calls write whatever the last partial batch holds.
    db.bulkInsert("T_PAY_Health", claimColumns, claims);
    db.bulkInsert("T_Pay_Health_Detail", detailColumns, details);
    for (int i = 0; i < voucherClaims.size(); ++i) {
        // Five consecutive claims share one summary: i = 0 to 4 give "HQ2567/90000000", and i = 5
        // gives "HQ2567/90000001". runOnce finds them with the LIKE pattern of the "9" prefix and
        // seven more characters, and rebuilds the same IDs.
        const QString summary = QStringLiteral("HQ2567/9%1").arg(i / 5, 7, 10, QChar('0'));
        // One header row is written per summary, on its first claim.
        if (i % 5 == 0)
            sent << QVariantList{summary, "01/10/2566", "10:00:00", "A", "FAE", "12", "bench"};
        // Order_No numbers the claims 1 to 5 within their summary.
        sentLines << QVariantList{voucherClaims[i], summary, i % 5 + 1};
    }
    db.bulkInsert("T_Sent_HQ_Detail", {"Sent_HQ_Doc_ID", "Sent_Date", "Sent_Time", "Sent_Doc_Status", "Sent_Doc_Type",
                                       "Fact_Code", "Sent_User"}, sent);
    db.bulkInsert("T_Sent_HQ", {"Berg_Doc_ID", "Sent_HQ_Doc_ID", "Order_No"}, sentLines);
    deferred.rebuild();
    ChargeLoadedClaims(db, QStringLiteral("1 = 1"));
    totals.finish();
    tx.commit();
    // Statistics are refreshed after the load, so the query planner sees the large tables as
    // loaded.
    db.exec(db.isPostgres() ? "VACUUM ANALYZE" : "ANALYZE");
}

void line(const char *what, double ms, const QString &extra)
{
    std::printf("  %-44s %10.1f ms  %s\n", what, ms, qPrintable(extra));
    std::fflush(stdout);
}

// A co-pay summary of the same size on the same data: its send should take
// about as long as the medical one. Returns the median send in ms.
double copaySend()
{
    QElapsedTimer t;
    test::TestDatabase tdb;
    // Unlike runOnce, the co-pay claims are loaded with type "COP".
    Database &db = tdb.owner();   // the fixture's bulk rows need the owner
    loadRows(db, "COP");
    QList<double> send;
    for (int run = 0; run < bench::Runs(3); ++run) {
        QStringList ids;
        // The open claims are listed afresh in each run, after the previous run's withdrawal at
        // the end of the loop.
        for (const auto &c : ListOpenClaims(db, CoPaySummaryFamily(), "12", "2567", "0"))
            ids << c.bergDocId;
        t.restart();
        const SendResult sent = SendSummary(db, CoPaySummaryFamily(), session(), "12", ids);
        send << t.nsecsElapsed() / 1e6;
        // A refusal returns -1, which runOnce treats as a failure.
        if (!sent.ok()) {
            std::printf("  co-pay send refused: %s\n", qPrintable(sent.message));
            return -1;
        }
        WithdrawSummary(db, sent.summaryId);
    }
    return median(send);
}

int runOnce()
{
    QElapsedTimer t;
    test::TestDatabase tdb;
    Database &db = tdb.owner();   // the fixture's bulk rows need the owner
    std::printf("%s: %d claims in the summary among %d others; load average %s\n", qPrintable(test::EngineName()),
                g_claims, g_others, qPrintable(load()));
    t.start();
    // The medical claims are loaded with type "FAE".
    loadRows(db, "FAE");
    line("load (bulk) and ANALYZE", t.elapsed(), {});

    QList<double> list, send, pages, pdf, both, withdraw, make, cancel;
    int pageCount = 0, claimsBack = 0, voucherSize = 0;
    QTemporaryDir dir;
    // Each run lists, sends, builds pages, writes the PDF, makes and cancels a voucher and finally
    // withdraws the summary, so the next run's list is taken after that withdrawal.
    for (int run = 0; run < bench::Runs(3); ++run) {
        t.restart();
        const auto open = ListOpenClaims(db, MedicalSummaryFamily(), "12", "2567", "0");
        list << t.nsecsElapsed() / 1e6;
        QStringList ids;
        for (const auto &c : open)
            ids << c.bergDocId;
        t.restart();
        const SendResult sent = SendSummary(db, MedicalSummaryFamily(), session(), "12", ids);
        send << t.nsecsElapsed() / 1e6;
        if (!sent.ok()) {
            std::printf("  send refused: %s\n", qPrintable(sent.message));
            return 1;
        }
        t.restart();
        const auto model = ControlSummaryPages(db, sent.summaryId, "12", StandardSummaryTitle(false));
        pages << t.nsecsElapsed() / 1e6;
        // Each run's send and pages are summed before the median is taken, so "send + pages" is
        // the median of the sums, not the sum of the two medians.
        both << send.last() + pages.last();
        // The page count reported is that of the last run.
        pageCount = int(model.size());
        t.restart();
        report::savePdf(model, dir.filePath("summary.pdf"));
        pdf << t.nsecsElapsed() / 1e6;

        // As many as the load made: fewer than 300 at a small size.
        voucherSize = db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Sent_HQ_Detail WHERE Sent_HQ_Doc_ID LIKE 'HQ2567/9_______'")).toInt();
        QStringList summaries;
        // The IDs rely on the contiguous numbering that loadRows writes from 0 up to voucherSize −
        // 1.
        for (int i = 0; i < voucherSize; ++i)
            summaries << QStringLiteral("HQ2567/9%1").arg(i, 7, 10, QChar('0'));
        t.restart();
        const VoucherResult v = MakeVoucher(db, session(), {"12", summaries, "bench"});
        make << t.nsecsElapsed() / 1e6;
        if (v.outcome != VoucherResult::Made) {
            std::printf("  voucher refused: %s\n", qPrintable(v.message));
            return 1;
        }
        t.restart();
        CancelVoucher(db, v.pvrNo);
        cancel << t.nsecsElapsed() / 1e6;

        t.restart();
        const WithdrawResult back = WithdrawSummary(db, sent.summaryId);
        withdraw << t.nsecsElapsed() / 1e6;
        claimsBack = back.claimsReturned;
    }
    line("list open claims", median(list), QString::number(g_claims) + " rows");
    line("send summary", median(send), QString());
    line("document pages (rows + layout)", median(pages), QString::number(pageCount) + " pages");
    // The figure is a fraction of the one-second goal; 850 ms prints as 0.85.
    line("send + pages", median(both), QStringLiteral("%1 x the 1 s goal").arg(median(both) / 1000, 0, 'f', 2));
    line("document PDF", median(pdf), QString());
    line("withdraw summary", median(withdraw), QString::number(claimsBack) + " claims back");
    line("make a voucher of the summaries", median(make), QString::number(voucherSize) + " summaries");
    line("cancel that voucher", median(cancel), QString());
    // The co-pay send runs on a fresh test database of its own, after the medical figures are
    // printed.
    const double copay = copaySend();
    if (copay < 0)
        return 1;
    // The figure is relative to the medical send's median: 120 ms against 100 ms prints as 1.20.
    line("send a co-pay summary", copay, QStringLiteral("%1 x the medical send").arg(copay / median(send), 0, 'f', 2));
    std::printf("  load average at the end %s\n", qPrintable(load()));
    return 0;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_summary [claims-in-summary] [other-claims]\n"
    "  Sending one control summary among many claims with its pages, withdrawing it,\n"
    "  and making and cancelling a voucher of 300 summaries.\n"
    "  claims-in-summary  open claims the summary sends (default 2000)\n"
    "  other-claims       claims of other faculties and states (default 100000)\n"
    "  SQLite always; PostgreSQL too when PGHOST is set.\n";
} // namespace

int main(int argc, char **argv)
{
    // HandleHelp returns an exit code of 0 or more when the arguments asked for help; otherwise
    // the benchmark runs.
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    // Nothing is shown; run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has to be set before QApplication is constructed to take effect.
    QApplication app(argc, argv);
    // std::atoi gives 0 for text that is not a number.
    if (argc > 1)
        g_claims = std::atoi(argv[1]);
    if (argc > 2)
        g_others = std::atoi(argv[2]);
    // Only the program name is passed on, so the two counts never reach RunForEachEngine.
    char *none[] = {argv[0], nullptr};
    // runOnce runs once for each engine; a non-zero return reports a refusal.
    return test::RunForEachEngine(1, none, [](int, char **) { return runOnce(); });
}
