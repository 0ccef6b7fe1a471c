#include "claims/core/ClaimEntry.h"

#include "claims/core/ClaimNumbering.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

namespace {

enum class Kind { Text, Money, Int };

// The rows of one claim, without its number.
struct ClaimRows {
    QVariantList claim;                 // T_PAY_Health after Berg_Doc_ID
    QList<QVariantList> patients;       // T_Pay_Health_Detail after Berg_Doc_ID
    QList<QVariantList> receipts;       // T_Reciept after Berg_Doc_ID
};

const QList<Kind> kClaimKinds{Kind::Text,  Kind::Text,  Kind::Text, Kind::Money, Kind::Text, Kind::Money,
                              Kind::Money, Kind::Text,  Kind::Text, Kind::Text,  Kind::Text, Kind::Text,
                              Kind::Text,  Kind::Text,  Kind::Text};
const QList<Kind> kPatientKinds{Kind::Text, Kind::Text, Kind::Text, Kind::Money, Kind::Money};
const QList<Kind> kReceiptKinds{Kind::Int,  Kind::Text, Kind::Text, Kind::Money, Kind::Text,
                                Kind::Text, Kind::Text, Kind::Text, Kind::Text};

const char kClaimColumns[] = "Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Vong_M_Befor, M_Can_Berg, "
                             "Time_Ent, Berg_Doc_Status, User_Type, Ent_From, Health_In_Out_t, Fact_Code, "
                             "Berg_Type_Code, Ent_User";
const char kPatientColumns[] = "Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, HM_Can_Berg";
const char kReceiptColumns[] = "Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money, Hospital_Name, EF_Surname, "
                               "EF_F_Name, EF_L_Name, EF_Birthday";

// A bound value; PostgreSQL cannot infer the type of a value that stands in
// a SELECT list, so there it carries its column's type.
QString slot(bool pg, Kind k)
{
    if (!pg)
        return QStringLiteral("?");
    switch (k) {
    case Kind::Text: return QStringLiteral("CAST(? AS text)");
    case Kind::Money: return QStringLiteral("CAST(? AS double precision)");
    case Kind::Int: return QStringLiteral("CAST(? AS integer)");
    }
    return {};
}

QString tuple(bool pg, const QList<Kind> &kinds)
{
    QStringList s;
    for (Kind k : kinds)
        s << slot(pg, k);
    return s.join(QStringLiteral(", "));
}

// "(?, ?, …), (?, ?, …)" for `count` rows, each led by the claim number.
QString valueRows(bool pg, const QString &number, const QList<Kind> &kinds, qsizetype count)
{
    QStringList rows;
    for (qsizetype i = 0; i < count; ++i)
        rows << QLatin1Char('(') + number + QStringLiteral(", ") + tuple(pg, kinds) + QLatin1Char(')');
    return rows.join(QStringLiteral(", "));
}

// PostgreSQL: `count` rows led by the number the statement took, and none
// when it took none (a counter at its end), so that nothing is written
// without a number and the save can say why.
QString underNumber(const QList<Kind> &kinds, qsizetype count)
{
    QStringList rows;
    for (qsizetype i = 0; i < count; ++i)
        rows << QLatin1Char('(') + tuple(true, kinds) + QLatin1Char(')');
    return QStringLiteral("SELECT k.id, v.* FROM k CROSS JOIN (VALUES %1) v").arg(rows.join(QStringLiteral(", ")));
}

ClaimRows rowsOf(const Session &session, const ClaimDraft &draft, const ClaimVariant &variant, const SavedClaim &s,
                 const QString &timeEnt)
{
    const ClaimEmployee &emp = draft.employee;
    ClaimRows rows;
    rows.claim = {emp.hqId, draft.payYear, ThaiDateText(draft.claimDate), s.total, session.curDate,
                  s.remainingBefore, s.claimable, timeEnt, QStringLiteral("FC"), session.loginUserType,
                  QStringLiteral("HRR"), draft.inOut, draft.factCode, variant.typeCode, session.loginUserName};
    for (const PatientAmount &p : draft.receipts.patients(s.excess))
        rows.patients << QVariantList{QString::number(p.folk), emp.hqId, draft.inOut, p.amount, p.claimable};
    int order = 0;
    for (const Receipt &r : draft.receipts.receipts())
        rows.receipts << QVariantList{++order,  QString::number(r.folk), ThaiDateText(r.date), r.amount,
                                      r.hospital, r.title, r.firstName, r.lastName, r.birthday};
    return rows;
}

QVariantList flatten(const QList<QVariantList> &rows)
{
    QVariantList out;
    for (const QVariantList &r : rows)
        out += r;
    return out;
}

// The number row's statement: advance it and hand out the number it held,
// never past seven digits. The creating form inserts a missing row as if it
// had held 1.
QString counterStatement(bool create)
{
    if (create)
        return QStringLiteral("INSERT INTO T_Berg_Runno (Berg_Year, Fact_Code, Run_No) VALUES (?, ?, 2) "
                              "ON CONFLICT (Berg_Year, Fact_Code) DO UPDATE SET Run_No = T_Berg_Runno.Run_No + 1 "
                              "WHERE T_Berg_Runno.Run_No <= %1 RETURNING Run_No - 1")
            .arg(kLastClaimRunNo);
    return QStringLiteral("UPDATE T_Berg_Runno SET Run_No = Run_No + 1 WHERE Berg_Year = ? AND Fact_Code = ? "
                          "AND Run_No <= %1 RETURNING Run_No - 1")
        .arg(kLastClaimRunNo);
}

// PostgreSQL: one statement takes the number and writes every row and the
// credit line's booking, so the number row is locked only from here to the
// commit.
std::optional<long long> writeInOneStatement(Database &db, const Session &session, const ClaimDraft &draft,
                                             bool createCounter, const ClaimRows &rows,
                                             const std::optional<CreditOutcome::Booking> &booking)
{
    QString sql = QStringLiteral("WITH n AS (") + counterStatement(createCounter)
        + QStringLiteral(" AS r), k AS (SELECT CAST(? AS text) || CAST(? AS text) || '/' || lpad(CAST(r AS text), 7, '0') "
                         "AS id, r FROM n), c AS (INSERT INTO T_PAY_Health (%1) SELECT k.id, %2 FROM k)")
              .arg(QLatin1String(kClaimColumns), tuple(true, kClaimKinds));
    QVariantList binds{session.budYear, draft.factCode, draft.factCode, session.budYear};
    binds += rows.claim;
    if (!rows.patients.isEmpty()) {
        sql += QStringLiteral(", d AS (INSERT INTO T_Pay_Health_Detail (%1) %2)")
                   .arg(QLatin1String(kPatientColumns), underNumber(kPatientKinds, rows.patients.size()));
        binds += flatten(rows.patients);
    }
    if (!rows.receipts.isEmpty()) {
        sql += QStringLiteral(", e AS (INSERT INTO T_Reciept (%1) %2)")
                   .arg(QLatin1String(kReceiptColumns), underNumber(kReceiptKinds, rows.receipts.size()));
        binds += flatten(rows.receipts);
    }
    if (booking) {
        // The line was locked by the charge step, before the number row.
        sql += QStringLiteral(", b AS (") + QLatin1String(CreditLine::kSetUsedSql) + QStringLiteral(" RETURNING 1)");
        binds << booking->used << booking->hqId << booking->payYear;
    }
    sql += booking ? QStringLiteral(" SELECT r, (SELECT COUNT(*) FROM b) FROM k") : QStringLiteral(" SELECT r, 1 FROM k");
    QSqlQuery q = db.exec(sql, binds);
    if (!q.next())
        return std::nullopt;
    if (q.value(1).toInt() != 1)
        throw DbError(QStringLiteral("credit line %1/%2 not updated").arg(booking->hqId, booking->payYear));
    return q.value(0).toLongLong();
}

// SQLite holds the whole database from BEGIN IMMEDIATE to the commit, so the
// order of the writes cannot shorten anyone's wait; the number is taken
// first and the rows follow, one statement per table.
std::optional<long long> writeStatementByStatement(Database &db, const Session &session, const ClaimDraft &draft,
                                                   bool createCounter, const ClaimRows &rows,
                                                   const std::optional<CreditOutcome::Booking> &booking)
{
    if (booking)
        CreditLine::setUsed(db, booking->hqId, booking->payYear, booking->used);
    QSqlQuery q = db.exec(counterStatement(createCounter), {session.budYear, draft.factCode});
    if (!q.next())
        return std::nullopt;
    const long long runNo = q.value(0).toLongLong();
    q.finish();
    const QString id = ClaimNumber(draft.factCode, session.budYear, runNo);
    db.exec(QStringLiteral("INSERT INTO T_PAY_Health (%1) VALUES (?, %2)")
                .arg(QLatin1String(kClaimColumns), tuple(false, kClaimKinds)),
            QVariantList{id} + rows.claim);
    if (!rows.patients.isEmpty()) {
        QVariantList binds;
        for (const QVariantList &r : rows.patients)
            binds << id << r;
        db.exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (%1) VALUES %2")
                    .arg(QLatin1String(kPatientColumns),
                         valueRows(false, QStringLiteral("?"), kPatientKinds, rows.patients.size())),
                binds);
    }
    if (!rows.receipts.isEmpty()) {
        QVariantList binds;
        for (const QVariantList &r : rows.receipts)
            binds << id << r;
        db.exec(QStringLiteral("INSERT INTO T_Reciept (%1) VALUES %2")
                    .arg(QLatin1String(kReceiptColumns),
                         valueRows(false, QStringLiteral("?"), kReceiptKinds, rows.receipts.size())),
                binds);
    }
    return runNo;
}

} // namespace

CreditOutcome ChargeHealthLine(Database &db, const ClaimDraft &draft, double total)
{
    CreditOutcome out;
    const ClaimEmployee &emp = draft.employee;
    auto line = CreditLine::read(db, emp.hqId, draft.payYear, true);
    if (!line) {
        const auto right = HealthRightOf(emp.healthType);
        if (!right) {
            out.refusal = QString::fromUtf16(kBadHealthTypeMessage);
            return out;
        }
        line = CreditLine::lockCreating(db, emp.hqId, draft.payYear, *right);
    }
    if (line->exhausted()) {
        out.refusal = QString::fromUtf16(kExhaustedMessage);
        return out;
    }
    const Charge charge = ComputeCharge(*line, total);
    out.remainingBefore = charge.remainingBefore;
    out.claimable = charge.claimable;
    out.excess = charge.excess;
    out.booking = CreditOutcome::Booking{line->hqId, line->payYear, charge.newUsed};
    return out;
}

CreditOutcome ChargeNothing(Database &, const ClaimDraft &, double total)
{
    CreditOutcome out;
    out.claimable = total;
    return out;
}

static SavedClaim saveClaimOnce(Database &db, const Session &session, const ClaimDraft &draft,
                                const ClaimVariant &variant)
{
    SavedClaim out;
    out.message = CheckClaimDraft(draft);
    if (!out.message.isEmpty())
        return out;
    out.total = draft.receipts.total();

    Transaction tx(db);
    // The one server-time read of the save, before any row is locked.
    const QString timeEnt = TimeText(db.serverNow().time());
    const CreditOutcome credit = variant.charge(db, draft, out.total);
    if (!credit.refusal.isEmpty()) {
        out.message = credit.refusal;
        return out;
    }
    out.remainingBefore = credit.remainingBefore;
    out.claimable = credit.claimable;
    out.excess = credit.excess;

    const ClaimRows rows = rowsOf(session, draft, variant, out, timeEnt);
    const auto runNo = db.isPostgres()
        ? writeInOneStatement(db, session, draft, variant.createMissingCounter, rows, credit.booking)
        : writeStatementByStatement(db, session, draft, variant.createMissingCounter, rows, credit.booking);
    if (!runNo) {
        // Nothing was written with the number; the transaction rolls back
        // the credit step too.
        out.message = ClaimNumberRefusal(db, draft.factCode, session.budYear);
        return out;
    }
    tx.commit();
    out.claimNo = ClaimNumber(draft.factCode, session.budYear, *runNo);
    return out;
}

// Served by the index on (Date_Doc, Hospital_Name); the claim joins by its key.
const char kDuplicateReceiptSql[] =
    "SELECT p.Berg_Doc_ID FROM T_Reciept r JOIN T_PAY_Health p ON p.Berg_Doc_ID = r.Berg_Doc_ID "
    "WHERE r.Date_Doc = ? AND r.Hospital_Name = ? AND r.Emp_Folk = ? AND ABS(r.P_money - ?) < 0.005 "
    "AND p.HQ_ID = ? AND p.Berg_Doc_Status <> 'NO' ORDER BY p.Berg_Doc_ID LIMIT 1";

QString DuplicateReceiptQuestion(const QString &where)
{
    return QStringLiteral("ใบเสร็จนี้อาจเบิกไปแล้วในใบเบิกเลขที่ ") + where + QStringLiteral(" ต้องการบันทึกต่อหรือไม่");
}

QString FindDuplicateReceipt(Database &db, const ClaimEmployee &employee, const Receipt &receipt,
                             const ReceiptSet &entered)
{
    const auto &list = entered.receipts();
    for (int i = 0; i < list.size(); ++i) {
        const Receipt &r = list[i];
        if (r.folk == receipt.folk && r.date == receipt.date && SameAmount(r.amount, receipt.amount)
            && r.hospital.trimmed().compare(receipt.hospital.trimmed(), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ที่กำลังบันทึกนี้ (รายการที่ %1)").arg(i + 1);
    }
    const QVariant hit = db.scalar(
        QLatin1String(kDuplicateReceiptSql),
        {ThaiDateText(receipt.date), receipt.hospital, QString::number(receipt.folk), receipt.amount,
         employee.hqId});
    return hit.isNull() ? QString() : hit.toString();
}

// A deadlock or serialization failure the server still reports runs the
// whole save again: nothing of the failed attempt was kept.
SavedClaim SaveClaim(Database &db, const Session &session, const ClaimDraft &draft, const ClaimVariant &variant)
{
    return RetryOnConflict(db, [&] { return saveClaimOnce(db, session, draft, variant); });
}

} // namespace welfare
