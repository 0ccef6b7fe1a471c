/*
 * Reads a member's yearly health credit, claim history and family from the database and turns them
 * into display texts. HospitalBalance and HistoryBalance share readCredit and differ in the text
 * shown when no credit row exists and in the copay figures. ClaimHistory fetches the claim lines
 * that HistoryRows lays out as twelve-cell rows with totals, matching kHistoryHeaders. FamilyOf
 * fills six fixed slots by family code.
 */
#include "reports/BalanceService.h"
#include "common/Money.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QVariant>

namespace welfare {

// Twelve headers, one per cell of each row HistoryRows builds: number, claim, patient type, seven
// family columns, date and status.
const QStringList kHistoryHeaders{QStringLiteral("No"),          QStringLiteral("เลขที่เบิก"),  QStringLiteral("ประเภทคนไข้"),
                                  QStringLiteral("ตนเอง"),       QStringLiteral("บิดา"),       QStringLiteral("มารดา"),
                                  QStringLiteral("คู่สมรส"),      QStringLiteral("บุตรลำดับ 1"), QStringLiteral("บุตรลำดับ 2"),
                                  QStringLiteral("บุตรลำดับ 3"), QStringLiteral("วันที่เบิก"),  QStringLiteral("สถานะใบเบิก")};

namespace {

struct CreditFigures {
    double limit = 0, flexben = 0, used = 0, copay = 0, copayUsed = 0;
};

// Only the first matching row is read; no row gives nullopt. The SELECT order matches the struct's
// field order.
std::optional<CreditFigures> readCredit(Database &db, const QString &hqId, const QString &payYear)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Fact_T_H_Money, M_Flexben, Fact_T_U_H, Fact_T_Copay, Fact_U_Copay "
                                         "FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?"),
                          {hqId, payYear});
    if (!q.next())
        return std::nullopt;
    return CreditFigures{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                         q.value(4).toDouble()};
}

// The remainder to the satang, so that 20,000 - 15,000 - 5,000 reads "0.00"
// and never "-0.00".
QString difference(double a, double b, double c = 0)
{
    // Rounds to two decimals; the d == 0 test also holds for -0.0, which is replaced by 0.0.
    // Example: 100 - 33.333 is 66.667, rounded to 66.67.
    const double d = std::round((a - b - c) * 100) / 100;
    return FormatAmount(d == 0 ? 0.0 : d);
}

} // namespace

QString HospitalCreditText(const QString &type)
{
    // Type codes 1, 2 and 3 have texts; any other code gives empty text.
    if (type == QLatin1String("1"))
        return QStringLiteral("200,000.00");
    if (type == QLatin1String("2"))
        return QStringLiteral("20,000.00");
    if (type == QLatin1String("3"))
        return QStringLiteral("ไม่จำกัดวงเงิน");
    return {};
}

QString HistoryCreditText(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("200,000");
    if (type == QLatin1String("2"))
        return QStringLiteral("20,000");
    if (type == QLatin1String("3"))
        return QStringLiteral("ไม่มีวงเงิน");
    return {};
}

BalanceTexts HospitalBalance(Database &db, const QString &hqId, const QString &payYear, const QString &type)
{
    BalanceTexts t;
    const auto row = readCredit(db, hqId, payYear);
    // No credit row: limit and remainder show the type's text, used and flexben show 0.00, and the
    // copay texts keep their defaults.
    if (!row) {
        t.m1 = t.m3 = HospitalCreditText(type);
        t.m2 = t.flexben = QStringLiteral("0.00");
        return t;
    }
    t.m1 = FormatAmount(row->limit);
    t.flexben = FormatAmount(row->flexben);
    t.m2 = FormatAmount(row->used);
    // The remainder is limit less used less flexben: a 20,000 limit with 12,000.50 used and 3,000
    // flexben leaves 4,999.50.
    t.m3 = difference(row->limit, row->used, row->flexben);
    t.copay1 = FormatAmount(row->copay);
    t.copay2 = FormatAmount(row->copayUsed);
    t.copay3 = difference(row->copay, row->copayUsed);
    return t;
}

BalanceTexts HistoryBalance(Database &db, const QString &hqId, const QString &payYear, const QString &type)
{
    BalanceTexts t;
    const auto row = readCredit(db, hqId, payYear);
    if (!row) {
        t.m1 = t.m3 = HistoryCreditText(type);
        // Unlike HospitalBalance, zero is written without decimals here, and no copay texts are
        // set.
        t.m2 = t.flexben = QStringLiteral("0");
    } else {
        t.m1 = FormatAmount(row->limit);
        t.flexben = FormatAmount(row->flexben);
        t.m2 = FormatAmount(row->used);
        t.m3 = difference(row->limit, row->used, row->flexben);
    }
    // Type 3 shows its text for limit and remainder even when a credit row holds figures.
    if (type == QLatin1String("3"))
        t.m1 = t.m3 = HistoryCreditText(type);
    return t;
}

QList<HistoryLine> ClaimHistory(Database &db, const QString &hqId, const QString &payYear)
{
    // Takes only claims with status FC or HQ and type FAE or HPE. Rows are ordered by characters
    // 4–5 of the date text, then 1–2, then claim and family code; for a dd/mm date that is month,
    // then day.
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.Berg_Doc_ID, p.Health_In_Out_t, d.Emp_Folk, d.HM_Can_Berg, p.Date_berg, "
                                         "p.Berg_Doc_Status FROM T_Pay_Health_Detail d "
                                         "JOIN T_PAY_Health p ON p.Berg_Doc_ID = d.Berg_Doc_ID "
                                         "WHERE p.HQ_ID = ? AND p.Pay_Year = ? AND p.Berg_Doc_Status IN ('FC', 'HQ') "
                                         "AND p.Berg_Type_Code IN ('FAE', 'HPE') "
                                         "ORDER BY substr(p.Date_berg, 4, 2), substr(p.Date_berg, 1, 2), "
                                         "p.Berg_Doc_ID, d.Emp_Folk"),
                          {hqId, payYear});
    QList<HistoryLine> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString().toInt(), q.value(3).toDouble(),
                    q.value(4).toString(), q.value(5).toString().toUpper()});
    return out;
}

QList<QStringList> HistoryRows(const QList<HistoryLine> &lines)
{
    QList<QStringList> out;
    std::array<double, 7> sums{};
    for (const HistoryLine &l : lines) {
        // The row number counts the rows so far, starting at 1. Kind 0 gets one patient-type text
        // and any other kind the other.
        QStringList row{QString::number(out.size() + 1), l.claimId,
                        l.kind == QLatin1String("0") ? QStringLiteral("คนไข้นอก") : QStringLiteral("คนไข้ใน")};
        // Seven money cells, one per family code 0–6; only the line's own code gets its amount.
        for (int folk = 0; folk < 7; ++folk)
            // Every patient column is money, shown as money even when nothing.
            row << FormatAmount(folk == l.folk ? l.amount : 0.0);
        row << QStringLiteral("'") + l.dateBerg
            << (l.status == QLatin1String("FC") ? QStringLiteral("คณะ") : QStringLiteral("มหาวิทยาลัย"));
        // A family code outside 0–6 leaves the row with seven zeros and adds nothing to the sums.
        if (l.folk >= 0 && l.folk < 7)
            sums[l.folk] += l.amount;
        out << row;
    }
    // Two extra rows of twelve empty cells. The total row gives codes 0–3 their own cells and puts
    // codes 4–6 together in cell 7; the grand row puts the sum of all seven in cell 7. Example:
    // 1,000 for code 0, 500 for 5 and 200 for 6 give total cells of 1,000 and 700 and a grand
    // total of 1,700.
    QStringList total(12), grand(12);
    total[2] = QStringLiteral("รวม");
    for (int folk = 0; folk < 4; ++folk)
        total[3 + folk] = FormatAmount(sums[folk]);
    total[7] = FormatAmount(sums[4] + sums[5] + sums[6]);
    double all = 0;
    for (double s : sums)
        all += s;
    grand[6] = QStringLiteral("รวมทั้งสิ้น");
    grand[7] = FormatAmount(all);
    out << total << grand;
    return out;
}

std::array<std::optional<FamilyMember>, 6> FamilyOf(Database &db, const QString &hqId)
{
    std::array<std::optional<FamilyMember>, 6> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday, EF_Base_Right1, "
                                         "EF_Base_Right2, EF_Base_Right3 FROM T_Emp_Folk WHERE HQ_ID = ?"),
                          {hqId});
    while (q.next()) {
        const int code = q.value(0).toString().toInt();
        // Codes 1–6 fill slots 0–5; code 0 and any other code are skipped, and a repeated code
        // keeps the last row read. Slots with no row stay empty.
        if (code >= 1 && code <= 6)
            out[code - 1] = FamilyMember{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                         q.value(7).toString()};
    }
    return out;
}

} // namespace welfare
