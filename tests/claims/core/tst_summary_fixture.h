/*
 * Builds the rows the summary tests start from by writing them straight into a test database: two
 * faculties, a summary counter for year 2567, employees with two family members and a credit line,
 * and open claims with a detail row and a receipt per patient. Every insert goes through
 * OwnerOf(db), while status, hqUsed and count read through db itself. Create the fixture first,
 * then each employee before its claims, so a claim's HQ_ID has a 2567 credit line to be charged
 * to. session supplies the login that services and windows are given, defaulting to faculty 12 in
 * mode FC.
 */
#pragma once
// Claims written straight into a test database, as the entry window leaves
// them: an open claim with its patients and receipts, and the credit line
// it was charged to.
#include "TestDatabase.h"
#include "common/Session.h"
#include "db/Counters.h"

#include <QList>
#include <QPair>
#include <QString>

namespace welfare::test {

struct SummaryFixture {
    // The fixture holds only a reference, so the Database must outlive it.
    Database &db;

    explicit SummaryFixture(Database &d) : db(d)
    {
        OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('12', 'คณะวิทยาศาสตร์'), "
                "('15', 'คณะแพทยศาสตร์')");
        // Seeds the Summary counter under the key of year 2567 only, the key the sends and
        // PeekNumber in these tests use.
        SeedCounter(db, Counter::Summary, {"2567", {}});
    }

    static Session session(const QString &fact = "12", const QString &mode = "FC")
    {
        Session s;
        // The date and budget year are fixed. Sent summaries carry curDate as Sent_Date and
        // loginUserName as Sent_User, e.g. clerk12 for faculty 12.
        s.curDate = "05/10/2566";
        s.budYear = "2567";
        s.userFactCode = fact;
        s.loginUserName = "clerk" + fact;
        s.loginUserType = "U";
        // FC gives the faculty-level view; tests pass HQ to act at the central level.
        s.entryMode = mode;
        return s;
    }

    void employee(const QString &hqId, const QString &empId, const QString &first, const QString &fact = "12",
                  double hqUsed = 0, double hqCopayUsed = 0, const QString &payYear = "2567")
    {
        OwnerOf(db).exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, "
                "Fact_code, Emp_Status) VALUES (?, ?, 'นาย', ?, 'ใจดี', '1', ?, 'A')",
                {hqId, empId, first, fact});
        // Relation '0' carries the employee's own name and relation '3' a fixed name, so a claim's
        // patients can use either code.
        OwnerOf(db).exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name) "
                "VALUES (?, '0', 'นาย', ?, 'ใจดี'), (?, '3', 'นาง', 'กัญญา', 'ใจดี')",
                {hqId, first, hqId});
        // The credit line gets fixed limits and a faculty-used amount of 5000. Only HQ_T_U_H and
        // Hq_U_Copay take the amounts passed in, and Pay_Year defaults to 2567, the year hqUsed
        // reads.
        OwnerOf(db).exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, "
                "Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                "VALUES (?, ?, 200000, 5000, 200000, ?, 25000, 1000, 25000, ?, 0)",
                {hqId, payYear, hqUsed, hqCopayUsed});
    }

    // An open claim; `patients` pairs a relation code with its claimable amount.
    void claim(const QString &id, const QString &hqId, const QList<QPair<QString, double>> &patients,
               const QString &fact = "12", const QString &kind = "0", const QString &type = "FAE",
               const QString &status = "FC", const QString &payYear = "2567", const QString &from = "HRR")
    {
        // T_M_Berg and M_Can_Berg both get the patients' total, e.g. 300 + 200 = 500.
        double total = 0;
        for (const auto &p : patients)
            total += p.second;
        OwnerOf(db).exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, "
                "Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, User_Type, Ent_User, Ent_From, Health_In_Out_t, "
                "Fact_Code, Berg_Type_Code) VALUES (?, ?, ?, '01/10/2566', ?, '01/10/2566', '10:00:00', 200000, ?, "
                "?, 'U', 'clerk', ?, ?, ?, ?)",
                {id, hqId, payYear, total, total, status, from, kind, fact, type});
        int order = 0;
        for (const auto &p : patients) {
            OwnerOf(db).exec("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                    "HM_Can_Berg) VALUES (?, ?, ?, ?, ?, ?)",
                    {id, p.first, hqId, kind, p.second, p.second});
            // Receipts are numbered 1, 2, ... in patient order through the pre-increment of order.
            OwnerOf(db).exec("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money, Hospital_Name) "
                    "VALUES (?, ?, ?, '30/09/2566', ?, 'โรงพยาบาลศิริราช')",
                    {id, ++order, p.first, p.second});
        }
    }

    QString status(const QString &claimId)
    {
        return db.scalar("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {claimId}).toString();
    }
    double hqUsed(const QString &hqId, const QString &column = "HQ_T_U_H")
    {
        // The column name is spliced into the SQL text, so callers must pass a known column; the
        // year is fixed at 2567.
        return db.scalar("SELECT " + column + " FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = '2567'",
                         {hqId})
            .toDouble();
    }
    int count(const QString &table)
    {
        // The table name is spliced into the SQL text just like hqUsed's column.
        return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }
};

} // namespace welfare::test
