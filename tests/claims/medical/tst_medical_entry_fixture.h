/*
 * Shared fixture for the medical claim tests. It inserts employees, family rows and credit lines
 * straight into the database, and builds receipt sets and claim drafts from short text such as
 * "0:1000,1:2000". ClerkSession supplies the session that every save in these tests is made under.
 * Snapshot dumps the claim-side tables, so a test can show that a refused or failed save changed
 * nothing. AddEmployee must run before the other helpers that take its hqId.
 */
#pragma once
// Small fixture for the medical claim tests: employees, family rows, credit
// lines and ready-made drafts.
#include "TestDatabase.h"
#include "claims/core/ClaimChecks.h"
#include "claims/core/ClaimNumbering.h"
#include "claims/medical/MedicalClaimService.h"
#include "common/Session.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace welfare::test {

// Fixed clerk session with current date 05/10/2566, entry mode FC and user name clerk. The faculty
// and budget year can be overridden, as claimNumbers does with budget year 2552.
inline Session ClerkSession(const QString &fact = QStringLiteral("12"), const QString &budYear = QStringLiteral("2567"))
{
    Session s;
    s.curDate = QStringLiteral("05/10/2566");
    s.budYear = budYear;
    s.userFactCode = fact;
    s.loginUserType = QStringLiteral("U");
    s.loginUserName = QStringLiteral("clerk");
    s.entryMode = QStringLiteral("FC");
    return s;
}

// The faculty row goes in through the owner connection, and ON CONFLICT DO NOTHING lets several
// employees share one faculty. The returned ClaimEmployee is built from the same values as the
// inserted row. The employee id and SSN come from the last six characters of hqId, so
// HQ2566/000001 gives E000001.
inline ClaimEmployee AddEmployee(Database &db, const QString &hqId, const QString &type,
                                 const QString &fact = QStringLiteral("12"),
                                 const QString &firstName = QStringLiteral("สมชาย"))
{
    OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
            {fact, QStringLiteral("คณะวิทยาศาสตร์")});
    const QString empId = QStringLiteral("E") + hqId.right(6);
    db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                           "Emp_Position, Emp_H_Type, Fact_code, Emp_Status) VALUES (?, ?, ?, 'นาย', ?, 'ใจดี', "
                           "'นักวิชาการ', ?, ?, 'A')"),
            {hqId, empId, QStringLiteral("31000") + hqId.right(6), firstName, type, fact});
    return ClaimEmployee{hqId, QStringLiteral("31000") + hqId.right(6), empId, QStringLiteral("นาย"), firstName,
                         QStringLiteral("ใจดี"), type, QStringLiteral("นักวิชาการ")};
}

// The fixed birthday 01/01/2500 and the title column feed the display name and birthday that
// receiptChecks reads back for folk 2.
inline void AddFamily(Database &db, const QString &hqId, int folk, const QString &firstName)
{
    db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
                           "VALUES (?, ?, 'นาง', ?, 'ใจดี', '01/01/2500')"),
            {hqId, QString::number(folk), firstName});
}

// limit is written to both the faculty and HQ totals, but used goes only into Fact_T_U_H, the
// column that Used reads. HQ used and all copay columns start at zero.
inline void AddCreditLine(Database &db, const QString &hqId, const QString &year, double limit, double used,
                          double flexben)
{
    db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, "
                           "HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                           "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?)"),
            {hqId, year, limit, used, limit, flexben});
}

// "0:1000,1:2000" → receipts of self 1,000 then father 2,000.
inline ReceiptSet Receipts(const QString &lines, const QDate &date = QDate(2023, 9, 1))
{
    ReceiptSet set;
    for (const QString &part : lines.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Receipt r;
        r.folk = part.section(QLatin1Char(':'), 0, 0).toInt();
        r.amountText = part.section(QLatin1Char(':'), 1, 1);
        r.amount = r.amountText.toDouble();
        r.date = date;
        r.hospital = QStringLiteral("ศิริราช");
        r.title = QStringLiteral("นาย");
        // The patient's first name carries the folk code, so stored rows can be told apart by
        // patient.
        r.firstName = QStringLiteral("ผู้ป่วย%1").arg(r.folk);
        r.lastName = QStringLiteral("ใจดี");
        set.add(r);
    }
    return set;
}

// Claim date 2023-10-05 lies inside budget year 2567, which runs from 2023-10-01 to 2024-09-30.
// The default receipt date 2023-09-01 is within a year before it.
inline ClaimDraft Draft(const ClaimEmployee &e, const QString &payYear, const QString &receipts,
                               const QString &fact = QStringLiteral("12"))
{
    ClaimDraft d;
    d.factCode = fact;
    d.employee = e;
    d.payYear = payYear;
    d.claimDate = QDate(2023, 10, 5);
    d.receipts = Receipts(receipts);
    return d;
}

inline double Used(Database &db, const QString &hqId, const QString &year)
{
    // Reads the faculty used amount of one line. It yields 0 when no line row exists.
    return db.scalar(QStringLiteral("SELECT Fact_T_U_H FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?"),
                     {hqId, year}).toDouble();
}

// Every row of the claim-side tables, for "nothing changed" comparisons.
inline QStringList Snapshot(Database &db)
{
    // Each table's name is followed by its rows, sorted so row order from the engine does not
    // affect the comparison. Every cell is joined with '|'.
    QStringList out;
    for (const char *table : {"T_Year_Cur_Health", "T_Berg_Runno", "T_PAY_Health", "T_Pay_Health_Detail", "T_Reciept",
                              "T_Emp_Folk"}) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out << QLatin1String(table) << rows;
    }
    return out;
}

} // namespace welfare::test
