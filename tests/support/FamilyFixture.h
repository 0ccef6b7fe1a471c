/*
 * Test fixtures that put family claim data straight into the database: a clerk's session, staff,
 * children, year credit rows and whole claims with their patient and receipt rows, plus readers
 * for table contents and a claim's status. Faculties and whole claims go in through OwnerOf, while
 * employee, child and year rows go through the connection handed in. EnsureEmployee and
 * EnsureFaculty add the parent rows that the foreign keys want, where those keys stand. Rows over
 * ClaimTables gives a sorted snapshot to compare before and after an action.
 */
#pragma once
// Small fixture for the family claim tests: a faculty, employees, family
// rows, credit lines and claims put in directly.
#include "common/Session.h"
#include "TestDatabase.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace welfare::test {

// A session as an entry window would hold it for a clerk of user type U. The date is fixed at
// 15/06/2551, and faculty, budget year and entry mode default to "05", "2551" and "FC".
inline Session FamilyClerk(const QString &fact = QStringLiteral("05"), const QString &budYear = QStringLiteral("2551"),
                           const QString &mode = QStringLiteral("FC"))
{
    Session s;
    s.curDate = QStringLiteral("15/06/2551");
    s.budYear = budYear;
    s.userFactCode = fact;
    s.loginUserType = QStringLiteral("U");
    s.loginUserName = QStringLiteral("clerk");
    s.entryMode = mode;
    return s;
}

inline void AddStaff(Database &db, const QString &hqId, const QString &empId, const QString &type,
                     const QString &fact = QStringLiteral("05"), const QString &firstName = QStringLiteral("สมชาย"))
{
    // The faculty goes in through the owner and is skipped when already there, so several staff of
    // one faculty can be added. The employee row itself goes through the connection under test.
    OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
            {fact, QStringLiteral("คณะ ") + fact});
    // The SSN is "31000" followed by the last six characters of hqId; for example, hqId "HQ000123"
    // gives "31000000123".
    db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                           "Emp_Position, Emp_H_Type, Fact_code, Emp_Status) VALUES (?, ?, ?, 'นาย', ?, 'ใจดี', "
                           "'อาจารย์', ?, ?, 'A')"),
            {hqId, empId, QStringLiteral("31000") + hqId.right(6), firstName, type, fact});
}

inline void AddChild(Database &db, const QString &hqId, int folk, const QString &firstName, const QString &birthday)
{
    // Emp_Folk takes the same number that AddClaim's "folk:amount" entries put in Emp_Folk.
    db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
                           "VALUES (?, ?, 'ด.ช.', ?, 'ใจดี', ?)"),
            {hqId, QString::number(folk), firstName, birthday});
}

inline void AddYearRow(Database &db, const QString &hqId, const QString &year, double healthUsed, double copayUsed)
{
    // Where the credit or claim keys stand, the employee row is added first, so the year row is
    // not refused.
    EnsureEmployee(db, hqId);
    // Only the faculty's health used and copay used come from the arguments. Every limit is fixed
    // (20000 for health, 25000 for copay), and the HQ used amounts are 1000 and 2000.
    db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, "
                           "HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                           "VALUES (?, ?, 20000, ?, 20000, 1000, 25000, ?, 25000, 2000, 0)"),
            {hqId, year, healthUsed, copayUsed});
}

// A claim as an entry window leaves it, with one patient row per "folk:amount".
// Put in by the owner, the claim before its rows: a user's rows under a claim
// that has left "FC" are refused.
inline void AddClaim(Database &db, const QString &claimNo, const QString &hqId, const QString &type,
                     const QString &fact, double claimable, const QString &patients,
                     const QString &status = QStringLiteral("FC"), const QString &entFrom = QStringLiteral("HRR"),
                     const QString &kind = QStringLiteral("0"))
{
    Database &owner = OwnerOf(db);
    EnsureEmployee(db, hqId);
    EnsureFaculty(db, fact);
    // Each "folk:amount" entry becomes one pair. Empty entries from doubled or trailing commas are
    // skipped, and an amount that is not a number counts as 0. For "1:500,2:300" the lines are (1,
    // 500) and (2, 300), and total is 800.
    QList<std::pair<QString, double>> lines;
    double total = 0;
    for (const QString &p : patients.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        lines.append({p.section(QLatin1Char(':'), 0, 0), p.section(QLatin1Char(':'), 1, 1).toDouble()});
        total += lines.last().second;
    }
    // T_M_Berg is the sum of the patient amounts, while M_Can_Berg takes `claimable` as given, so
    // a test can set the two apart.
    owner.exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, "
                              "Time_Ent, M_Can_Berg, Berg_Doc_Status, Ent_From, Health_In_Out_t, Fact_Code, Berg_Type_Code) "
                              "VALUES (?, ?, '2551', '10/06/2551', ?, '10/06/2551', '10:00:00', ?, ?, ?, ?, ?, ?)"),
               {claimNo, hqId, total, claimable, status, entFrom, kind, fact, type});
    // Receipts are numbered from 1, in the order the patients were listed.
    int order = 0;
    for (const auto &[folk, amount] : lines) {
        // Each patient's claimed and claimable amounts are both that patient's own amount.
        owner.exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                                  "HM_Can_Berg) VALUES (?, ?, ?, ?, ?, ?)"),
                   {claimNo, folk, hqId, kind, amount, amount});
        owner.exec(QStringLiteral("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money) "
                                  "VALUES (?, ?, ?, '', ?)"),
                   {claimNo, ++order, folk, amount});
    }
}

// Every row of the given tables, sorted, for "nothing else changed" checks.
inline QStringList Rows(Database &db, const QStringList &tables)
{
    QStringList out;
    for (const QString &table : tables) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + table);
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            // Cells are joined with '|' as text, so a whole row compares as one string.
            rows << cells.join(QLatin1Char('|'));
        }
        // Sorting makes the snapshot independent of the order the engine returns rows in. The
        // table name written before its rows keeps equal rows of different tables apart.
        rows.sort();
        out << table << rows;
    }
    return out;
}

inline const QStringList &ClaimTables()
{
    // Built once, on the first call, and shared by every caller.
    static const QStringList t{QStringLiteral("T_PAY_Health"), QStringLiteral("T_Pay_Health_Detail"),
                               QStringLiteral("T_Reciept"), QStringLiteral("T_Year_Cur_Health"),
                               QStringLiteral("T_Berg_Runno"), QStringLiteral("T_Sent_HQ"), QStringLiteral("T_Sent_HQ_Detail")};
    return t;
}

inline QString Status(Database &db, const QString &claimNo)
{
    return db.scalar(QStringLiteral("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?"), {claimNo}).toString();
}

} // namespace welfare::test
