// Time of sending one large control summary and producing its document, on
// SQLite and (when PGHOST is set) on PostgreSQL, among many other claims:
// a medical summary, then a co-pay one, whose send should take about as long.
//
//   bench_summary [claims-in-summary] [other-claims]     defaults 2000 and 100000
#include "TestDatabase.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"
#include "db/Counters.h"
#include "db/Transaction.h"
#include "report/PagePainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

using namespace welfare;

namespace {

int g_claims = 2000;
int g_others = 100000;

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

// Employees, their credit lines and claims of two patients each: the first
// g_claims open at faculty 12, the rest spread over other faculties and
// states so the statements must find their rows by index.
void load(Database &db, const QString &type)
{
    db.exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('12', 'คณะวิทยาศาสตร์')");
    SeedCounter(db, Counter::Summary, {"2567", {}});
    Transaction tx(db);
    QSqlQuery emp = db.prepare("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                               "Emp_H_Type, Fact_code, Emp_Status) VALUES (?, ?, 'นาย', ?, 'ใจดี', '1', ?, 'A')");
    QSqlQuery folk = db.prepare("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name) "
                                "VALUES (?, ?, 'นาง', 'กัญญา', 'ใจดี')");
    QSqlQuery line = db.prepare("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, "
                                "HQ_T_H_Money, HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                                "VALUES (?, '2567', 200000, 0, 200000, 0, 0, 0, 0, 0, 0)");
    QSqlQuery claim = db.prepare(
        "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, "
        "Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, User_Type, Ent_User, Ent_From, Health_In_Out_t, Fact_Code, "
        "Berg_Type_Code) VALUES (?, ?, '2567', '01/10/2566', ?, '01/10/2566', '10:00:00', 200000, ?, ?, 'U', 'c', "
        "'HRR', '0', ?, ?)");
    QSqlQuery detail = db.prepare("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, "
                                  "M_Berg, HM_Can_Berg) VALUES (?, ?, ?, '0', ?, ?)");
    const int employees = std::max(1, (g_claims + g_others) / 10);
    static const QStringList first{"สมชาย", "กัญญา", "พิมพ์ใจ", "บุหรี่", "ที่นั้น"};
    for (int e = 0; e < employees; ++e) {
        const QString id = QStringLiteral("HQ2560/%1").arg(e, 6, 10, QChar('0'));
        Database::run(emp, {id, QString::number(600000 + e), first[e % first.size()], e % 5 ? "15" : "12"});
        Database::run(folk, {id, "0"});
        Database::run(folk, {id, "3"});
        Database::run(line, {id});
    }
    for (int c = 0; c < g_claims + g_others; ++c) {
        const bool ours = c < g_claims;
        const QString fact = ours ? "12" : (c % 3 ? "15" : "12");
        const QString id = fact + QStringLiteral("2567/%1").arg(c, 7, 10, QChar('0'));
        const QString hq = QStringLiteral("HQ2560/%1").arg(c % employees, 6, 10, QChar('0'));
        const double a = 100 + c % 900, b = 50 + c % 37;
        Database::run(claim, {id, hq, a + b, a + b, ours ? "FC" : (c % 2 ? "HQ" : "NO"), fact, type});
        Database::run(detail, {id, "0", hq, a, a});
        Database::run(detail, {id, "3", hq, b, b});
    }
    tx.commit();
    if (db.isPostgres())
        db.exec("ANALYZE");
}

QString plan(Database &db, QString sql, const QStringList &values)
{
    for (const QString &v : values)
        sql.replace(sql.indexOf('?'), 1, "'" + v + "'");
    QSqlQuery q = db.exec((db.isPostgres() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
    QStringList lines;
    while (q.next())
        lines << "    " + q.value(q.record().count() - 1).toString();
    return lines.join('\n');
}

void line(const char *what, qint64 ms, const QString &extra = {})
{
    std::printf("  %-34s %8lld ms  %s\n", what, static_cast<long long>(ms), qPrintable(extra));
    std::fflush(stdout);
}

int runFamily(const SummaryFamily &family, const SummaryDocumentStyle &style, qint64 *sendMs)
{
    QElapsedTimer t;
    test::TestDatabase tdb;
    Database &db = tdb.db();
    std::printf("%s, %s: %d claims in the summary among %d others\n", qPrintable(test::EngineName()),
                qPrintable(family.sentDocType), g_claims, g_others);
    t.start();
    load(db, family.bergTypeCodes.first());
    line("load", t.elapsed());

    t.restart();
    const auto open = ListOpenClaims(db, family, "12", "2567", "0");
    line("list open claims", t.elapsed(), QString::number(open.size()) + " rows");
    QStringList ids;
    for (const auto &c : open)
        ids << c.bergDocId;

    t.restart();
    const SendResult sent = SendSummary(db, family, session(), "12", ids);
    *sendMs = t.elapsed();
    line("send summary", *sendMs, sent.summaryId);
    if (!sent.ok())
        return 1;

    t.restart();
    const auto rows = ControlSummaryRows(db, sent.summaryId);
    line("document rows", t.elapsed(), QString::number(rows.size()) + " rows");
    t.restart();
    const auto pages = ControlSummaryPages(db, style, sent.summaryId, "12", style.title(false));
    line("document pages (rows + layout)", t.elapsed(), QString::number(pages.size()) + " pages");
    QTemporaryDir dir;
    t.restart();
    report::savePdf(pages, dir.filePath("summary.pdf"));
    line("document PDF", t.elapsed());

    t.restart();
    const auto lines = SummaryClaims(db, sent.summaryId);
    line("claims of the summary", t.elapsed(), QString::number(lines.size()) + " rows");
    t.restart();
    const auto active = ListActiveSummaries(db, {SentDateFilter::Month, "10/2566"}, std::nullopt);
    line("withdrawal list", t.elapsed(), QString::number(active.size()) + " summaries");
    t.restart();
    const WithdrawResult back = WithdrawSummary(db, sent.summaryId);
    line("withdraw summary", t.elapsed(), QString::number(back.claimsReturned) + " claims back");

    std::printf("  plan, open claims:\n%s\n",
                qPrintable(plan(db, "SELECT p.Berg_Doc_ID FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON "
                                    "e.HQ_ID = p.HQ_ID WHERE p.Berg_Doc_Status = 'FC' AND p.Fact_Code = ? AND "
                                    "p.Pay_Year = ? AND p.Berg_Type_Code IN (?) AND p.Ent_From = 'HRR' AND "
                                    "p.Health_In_Out_t = ? ORDER BY p.Berg_Doc_ID",
                                {"12", "2567", family.bergTypeCodes.first(), "0"})));
    std::printf("  plan, document rows:\n%s\n",
                qPrintable(plan(db, "SELECT s.Order_No FROM T_Sent_HQ s "
                                    "LEFT JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                                    "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                    "LEFT JOIN T_Pay_Health_Detail hd ON hd.Berg_Doc_ID = p.Berg_Doc_ID "
                                    "LEFT JOIN T_Emp_Folk ef ON ef.HQ_ID = hd.HQ_ID AND ef.Emp_Folk = hd.Emp_Folk "
                                    "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                    "WHERE d.Sent_HQ_Doc_ID = ? ORDER BY s.Berg_Doc_ID, hd.Emp_Folk",
                                {sent.summaryId})));
    return 0;
}

int runOnce()
{
    qint64 medical = 0, copay = 0;
    if (runFamily(SummaryFamily::medical(), SummaryDocumentStyle::medical(), &medical) != 0
        || runFamily(SummaryFamily::copay(), SummaryDocumentStyle::copay(), &copay) != 0)
        return 1;
    std::printf("  co-pay send / medical send: %.2f\n", medical > 0 ? double(copay) / double(medical) : 0.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        g_claims = std::atoi(argv[1]);
    if (argc > 2)
        g_others = std::atoi(argv[2]);
    char *none[] = {argv[0], nullptr};
    return test::RunForEachEngine(1, none, [](int, char **) { return runOnce(); });
}
