/*
 * Builds a test database with two faculties and a seeded 2567 voucher counter, then lets tests
 * insert control summaries straight into the tables and read back status, counts and the next
 * voucher run number. The constructor fills an HQ-mode session. summary() writes one header row in
 * T_Sent_HQ_Detail, then per claim one T_PAY_Health row and one T_Sent_HQ link.
 */
#pragma once
// A fresh database with two faculties, the voucher counter of 2567 and
// control summaries made directly in the tables, as the faculties' summary
// windows leave them.
#include "TestDatabase.h"
#include "common/Session.h"
#include "db/Counters.h"

#include <QSqlQuery>
#include <utility>

namespace welfare::test {

struct Claim {
    QString kind;     // Health_In_Out_t
    double amount;    // M_Can_Berg
};

class VoucherFixture {
public:
    VoucherFixture() : db(t.db())
    {
        session.curDate = QStringLiteral("05/10/2566");
        session.budYear = QStringLiteral("2567");
        session.userFactCode = QStringLiteral("OP");
        session.loginUserName = QStringLiteral("hq_clerk");
        session.entryMode = QStringLiteral("HQ");
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?), (?, ?)"),
                {"OP", QString::fromUtf16(u"สำนักงานอธิการบดี"), "SC", QString::fromUtf16(u"คณะวิทยาศาสตร์")});
        SeedCounter(db, Counter::Voucher, {QStringLiteral("2567"), {}});
    }

    // A control summary holding one claim per entry of `claims`.
    void summary(const QString &id, const QList<Claim> &claims, const QString &type = QStringLiteral("FAE"),
                 const QString &fact = QStringLiteral("OP"), const QString &status = QStringLiteral("A"),
                 const QString &date = QStringLiteral("05/10/2566"))
    {
        EnsureFaculty(db, fact);
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                               "Sent_Doc_Type, Fact_Code, Sent_User) VALUES (?, ?, '08:00:00', ?, ?, ?, 'fc')"),
                {id, date, status, type, fact});
        int n = 0;
        for (const Claim &c : claims) {
            // Claim ids follow the summary id and position: summary "S1" with two claims gives
            // "S1-1" and "S1-2", with Order_No 1 and 2.
            const QString claimId = id + QStringLiteral("-") + QString::number(++n);
            // Both amount columns get the claim's amount, and the claim takes the summary's type
            // and faculty.
            OwnerOf(db).exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, M_Can_Berg, T_M_Berg, Health_In_Out_t, "
                                   "Berg_Doc_Status, Fact_Code, Berg_Type_Code) VALUES (?, ?, ?, ?, 'HQ', ?, ?)"),
                    {claimId, c.amount, c.amount, c.kind, fact, type});
            OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Sent_HQ (Berg_Doc_ID, Sent_HQ_Doc_ID, Order_No) VALUES (?, ?, ?)"),
                    {claimId, id, n});
        }
    }

    QString status(const QString &summaryId)
    {
        return db.scalar(QStringLiteral("SELECT Sent_Doc_Status FROM T_Sent_HQ_Detail WHERE Sent_HQ_Doc_ID = ?"),
                         {summaryId})
            .toString();
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return db.scalar(sql, binds).toInt(); }
    // Gives -1 when PeekNumber returns no value.
    long long nextRunNo() { return PeekNumber(db, Counter::Voucher, {QStringLiteral("2567"), {}}).value_or(-1); }

    // t must stay declared before db, because db is bound to t.db() and members are built in
    // declaration order.
    TestDatabase t;
    Database &db;
    Session session;
};

} // namespace welfare::test
