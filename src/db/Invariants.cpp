#include "db/Invariants.h"
#include "common/HealthRights.h"
#include "db/Schema.h"
#include "db/DbError.h"

#include <QSqlQuery>

#include <optional>
#include <QStringList>

namespace welfare {

const char16_t kCreditChangeRefusedMessage[] =
    u"ยอดใช้วงเงินเปลี่ยนไม่ตรงกับยอดเบิกและยอดคืนของใบเบิกในรายการเดียวกัน ระบบจึงไม่บันทึกรายการนี้";
const char16_t kClaimStatusRefusedMessage[] =
    u"สถานะของใบเบิกเปลี่ยนนอกขั้นตอนที่กำหนดไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kSummaryStatusRefusedMessage[] =
    u"สถานะของใบสรุปส่งเปลี่ยนนอกขั้นตอนที่กำหนดไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kVoucherStatusRefusedMessage[] =
    u"สถานะของใบสำคัญจ่ายเปลี่ยนนอกขั้นตอนที่กำหนดไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kSummaryInTwoVouchersMessage[] =
    u"ใบสรุปส่งนี้อยู่ในใบสำคัญจ่ายที่ยังใช้อยู่แล้ว จะอยู่ในใบสำคัญจ่ายเกินหนึ่งใบไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kCounterRefusedMessage[] =
    u"เลขที่ลำดับจะถอยหลัง หรือถอยไปถึงเลขที่ที่ออกไปแล้วไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kCounterJumpMessage[] =
    u"เลขที่ลำดับต้องเดินหน้าทีละหนึ่งตามเลขที่ที่ออกให้เอกสารจริง จะข้ามเลขที่ไม่ได้ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kClaimWithoutCreditMessage[] =
    u"ใบเบิกนี้ตัดวงเงินประจำปีของพนักงานที่ไม่มีอยู่ ระบบจึงไม่บันทึกรายการนี้";
const char16_t kClaimFrozenMessage[] =
    u"ใบเบิกที่ส่งหรือยกเลิกแล้วเพิ่มผู้ป่วยหรือใบเสร็จไม่ได้ และผู้ป่วยต้องเป็นของพนักงานในใบเบิกเท่านั้น "
    u"ระบบจึงไม่บันทึกรายการนี้";
const char16_t kSummaryLinesMessage[] =
    u"เพิ่มใบเบิกเข้าใบสรุปส่งที่บันทึกไว้แล้วไม่ได้ และใบเบิกต้องเป็นใบที่ส่งแล้วซึ่งยังไม่อยู่ในใบสรุปส่งอื่น "
    u"ระบบจึงไม่บันทึกรายการนี้";
const char16_t kVoucherLinesMessage[] =
    u"เพิ่มใบสรุปส่งเข้าใบสำคัญจ่ายที่บันทึกไว้แล้วไม่ได้ หรือจำนวนเงินในใบสำคัญจ่ายไม่ตรงกับใบเบิกในใบสรุปส่ง "
    u"ระบบจึงไม่บันทึกรายการนี้";

namespace {

const char16_t *const kMessages[] = {kCreditChangeRefusedMessage,  kClaimStatusRefusedMessage,
                                     kSummaryStatusRefusedMessage, kVoucherStatusRefusedMessage,
                                     kSummaryInTwoVouchersMessage, kCounterRefusedMessage,
                                     kCounterJumpMessage,          kClaimWithoutCreditMessage,
                                     kClaimFrozenMessage,          kSummaryLinesMessage,
                                     kVoucherLinesMessage};
static_assert(std::size(kMessages) == std::size(kInvariantCodes));

// Half a satang, and a little for the floating point: a charge cut to the
// remaining credit books the remaining credit and records it to the satang.
const char kTolerance[] = "0.00501";

// SQLite: the record's row that marks a transaction of the program's open.
const char kOpenMark[] = "HQ_ID = '*' AND Pay_Year = '*'";

QString msg(const char16_t *m) { return QLatin1Char('\'') + QString::fromUtf16(m) + QLatin1Char('\''); }

struct Dialect {
    bool pg;
    QString code(const QString &e) const
    {
        return pg ? QStringLiteral("upper(btrim(%1::text))").arg(e) : QStringLiteral("upper(trim(%1))").arg(e);
    }
};

// ---- what a claim row charges --------------------------------------------------

// The four used amounts of a credit line, in this order everywhere.
const char *const kUsedColumns[] = {"Fact_T_U_H", "HQ_T_U_H", "Fact_U_Copay", "Hq_U_Copay"};
const char kDeltaColumns[] = "Fact_H, HQ_H, Fact_Cop, HQ_Cop";

// What claim row `r` holds charged on its credit line, per used amount:
// medical and in-patient claims charge the faculty health line while open
// or sent, and the central one once sent (an in-patient claim a hospital
// entered at its total); co-pay claims the co-pay lines alike; cancelled
// claims and the other families charge nothing.
QStringList chargesOf(const Dialect &d, const QString &r)
{
    const QString type = d.code(r + QStringLiteral(".Berg_Type_Code"));
    const QString status = d.code(r + QStringLiteral(".Berg_Doc_Status"));
    const QString payable = QStringLiteral("COALESCE(%1.M_Can_Berg, 0)").arg(r);
    const QString central =
        QStringLiteral("CASE WHEN %1 = 'HPE' THEN COALESCE(%2.T_M_Berg, 0) ELSE %3 END").arg(type, r, payable);
    const QString health = type + QStringLiteral(" IN ('FAE', 'HPE')");
    const QString copay = type + QStringLiteral(" = 'COP'");
    const QString open = status + QStringLiteral(" IN ('FC', 'HQ')");
    const QString sent = status + QStringLiteral(" = 'HQ'");
    const auto when = [](const QString &a, const QString &b, const QString &amount) {
        return QStringLiteral("(CASE WHEN %1 AND %2 THEN %3 ELSE 0 END)").arg(a, b, amount);
    };
    return {when(health, open, payable), when(health, sent, central), when(copay, open, payable),
            when(copay, sent, payable)};
}

QString chargeable(const Dialect &d, const QString &r)
{
    return QStringLiteral("(%1 IN ('FAE', 'HPE', 'COP') AND %2 IN ('FC', 'HQ'))")
        .arg(d.code(r + QStringLiteral(".Berg_Type_Code")), d.code(r + QStringLiteral(".Berg_Doc_Status")));
}

QString usedOf(const QString &r, int i)
{
    return QStringLiteral("COALESCE(%1.%2, 0)").arg(r, QLatin1String(kUsedColumns[i]));
}

// Adds `amounts` to the transaction's record of credit line (hq, year);
// on PostgreSQL `claimed` (an SQL truth) marks a line a new claim charges.
QString note(const Dialect &d, const QString &hq, const QString &year, const QStringList &amounts,
             const QString &claimed = QStringLiteral("false"))
{
    const QString add = QStringLiteral("Fact_H = T_Credit_Change.Fact_H + excluded.Fact_H, "
                                       "HQ_H = T_Credit_Change.HQ_H + excluded.HQ_H, "
                                       "Fact_Cop = T_Credit_Change.Fact_Cop + excluded.Fact_Cop, "
                                       "HQ_Cop = T_Credit_Change.HQ_Cop + excluded.HQ_Cop");
    if (d.pg)
        return QStringLiteral("IF %1 IS NOT NULL AND %2 IS NOT NULL THEN INSERT INTO T_Credit_Change (Tx_Id, HQ_ID, "
                              "Pay_Year, %3, Claimed) VALUES (txid_current(), %1, %2, %4, %6) "
                              "ON CONFLICT (Tx_Id, HQ_ID, Pay_Year) DO UPDATE SET %5, "
                              "Claimed = T_Credit_Change.Claimed OR excluded.Claimed; END IF;")
            .arg(hq, year, QLatin1String(kDeltaColumns), amounts.join(QStringLiteral(", ")), add, claimed);
    return QStringLiteral("INSERT INTO T_Credit_Change (HQ_ID, Pay_Year, %3) SELECT %1, %2, %4 "
                          "WHERE %1 IS NOT NULL AND %2 IS NOT NULL AND %1 <> '*' ON CONFLICT (HQ_ID, Pay_Year) "
                          "DO UPDATE SET %5;")
        .arg(hq, year, QLatin1String(kDeltaColumns), amounts.join(QStringLiteral(", ")), add);
}

QStringList combined(const QStringList &a, const QStringList &b, const QString &op)
{
    QStringList out;
    for (int i = 0; i < a.size(); ++i)
        out << QStringLiteral("(%1 %2 %3)").arg(a[i], op, b[i]);
    return out;
}

QStringList negated(const QStringList &a)
{
    QStringList out;
    for (const QString &e : a)
        out << QStringLiteral("(-%1)").arg(e);
    return out;
}

QStringList usedAmounts(const QString &r)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << usedOf(r, i);
    return out;
}

// ---- status cycles -------------------------------------------------------------

struct StatusCycle {
    const char *trigger, *table, *key, *column;
    const char16_t *message;
    std::vector<std::pair<const char *, const char *>> moves;
};

// A claim: sent, cancelled, back when its summary is withdrawn. A summary:
// paid by a voucher, back when the voucher is cancelled, withdrawn. A
// voucher: cancelled. Cancelled is final for all three.
const std::vector<StatusCycle> &cycles()
{
    static const std::vector<StatusCycle> all = {
        {"tg_inv_claim_status", "T_PAY_Health", "Berg_Doc_ID", "Berg_Doc_Status", kClaimStatusRefusedMessage,
         {{"FC", "HQ"}, {"FC", "NO"}, {"HQ", "FC"}}},
        {"tg_inv_summary_status", "T_Sent_HQ_Detail", "Sent_HQ_Doc_ID", "Sent_Doc_Status", kSummaryStatusRefusedMessage,
         {{"A", "P"}, {"P", "A"}, {"A", "C"}}},
        {"tg_inv_voucher_status", "T_PV", "PVR_NO", "Sent_Doc_Status", kVoucherStatusRefusedMessage, {{"A", "C"}}},
    };
    return all;
}

QString offCycle(const Dialect &d, const StatusCycle &c)
{
    const QString from = d.code(QStringLiteral("COALESCE(OLD.%1, '')").arg(QLatin1String(c.column)));
    const QString to = d.code(QStringLiteral("COALESCE(NEW.%1, '')").arg(QLatin1String(c.column)));
    QStringList allowed;
    for (const auto &[a, b] : c.moves)
        allowed << QStringLiteral("(%1 = '%2' AND %3 = '%4')").arg(from, QLatin1String(a), to, QLatin1String(b));
    return QStringLiteral("(%1 <> %2 AND NOT (%3))").arg(from, to, allowed.join(QStringLiteral(" OR ")));
}

// ---- counters ------------------------------------------------------------------

struct CounterRule {
    const char *table;
    const char *key;           // the row's key, over %1 (the row)
    const char *issuedTable;   // nullptr: hands out no numbers of its own
    const char *issuedColumn;
    const char *prefix;        // the issued numbers' text before the run number, over %1
    int width;                 // digits of the run number
    bool facultyAfter;         // the faculty's code follows the run number
};

// The shapes of the numbers each counter hands out (as the numbering
// services write them).
const CounterRule kCounters[] = {
    {"T_Emp_RunNo", "Emp_Year = %1.Emp_Year", "T_Emp_Gov_Histry", "HQ_ID", "'HQ' || %1.Emp_Year || '/'", 6, false},
    {"T_Berg_Runno", "Berg_Year = %1.Berg_Year AND Fact_Code = %1.Fact_Code", "T_PAY_Health", "Berg_Doc_ID",
     "%1.Fact_Code || %1.Berg_Year || '/'", 7, false},
    {"T_Berg_Edu_Runno", "Berg_Year = %1.Berg_Year AND Fact_Code = %1.Fact_Code", nullptr, nullptr, nullptr, 0, false},
    {"T_Sent_HQ_RunNo", "Sent_Year = %1.Sent_Year", "T_Sent_HQ_Detail", "Sent_HQ_Doc_ID", "'HQ' || %1.Sent_Year || '/'",
     6, true},
    {"T_PVR_Runno", "Sent_Year = %1.Sent_Year", "T_PV", "PVR_NO", "'PVR' || %1.Sent_Year || '/'", 5, true},
};

QString counterTrigger(const CounterRule &c) { return QStringLiteral("tg_inv_counter_") + QString::fromLatin1(c.table).toLower(); }

// Whether a number at or above run number `run` was handed out under
// `prefix`. The index on the number finds the range; the shape is checked
// on the few rows in it.
QString issuedAtOrAbove(const Dialect &d, const CounterRule &c, const QString &prefix, const QString &run)
{
    const QString col = QLatin1String(c.issuedColumn) + (d.pg ? QStringLiteral("::text") : QString());
    const QString width = QString::number(c.width);
    const QString lowest = d.pg ? QStringLiteral("%1 || lpad(CAST(%2 AS text), %3, '0')").arg(prefix, run, width)
                                : prefix + QStringLiteral(" || printf('%0") + width + QStringLiteral("d', ") + run
                                      + QLatin1Char(')');
    // Faculty codes sort below these letters after the digits.
    const QString highest = prefix + QStringLiteral(" || '") + QString(c.width, QLatin1Char('9'))
                            + (c.facultyAfter ? QStringLiteral("zzzzzzzzzz'") : QStringLiteral("'"));
    const QString digits = QStringLiteral("substr(%1, length(%2) + 1, %3)").arg(col, prefix, width);
    QString shape = d.pg ? QStringLiteral("%1 ~ '^[0-9]{%2}$'").arg(digits, width)
                         : QStringLiteral("length(%1) = %2 AND NOT %1 GLOB '*[^0-9]*'").arg(digits, width);
    if (!c.facultyAfter)
        shape += QStringLiteral(" AND length(%1) = length(%2) + %3").arg(col, prefix, width);
    const QString bound = d.pg ? QStringLiteral("CAST(%1 AS citext)") : QStringLiteral("%1");
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 >= %3 AND %2 <= %4 AND %5)")
        .arg(QLatin1String(c.issuedTable), QLatin1String(c.issuedColumn), bound.arg(lowest), bound.arg(highest), shape);
}

// Whether the number with run number `run` was handed out under `prefix`.
QString issuedExactly(const Dialect &d, const CounterRule &c, const QString &prefix, const QString &run)
{
    const QString col = QLatin1String(c.issuedColumn) + (d.pg ? QStringLiteral("::text") : QString());
    const QString number = d.pg ? QStringLiteral("%1 || lpad(CAST(%2 AS text), %3, '0')").arg(prefix, run).arg(c.width)
                                : prefix + QStringLiteral(" || printf('%0%1d', %2)").arg(c.width).arg(run);
    const QString bound = d.pg ? QStringLiteral("CAST(%1 AS citext)") : QStringLiteral("%1");
    if (!c.facultyAfter)
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3)")
            .arg(QLatin1String(c.issuedTable), QLatin1String(c.issuedColumn), bound.arg(number));
    // The faculty's code follows the run number: the range of that number.
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 >= %3 AND %2 <= %4 AND substr(%5, length(%6) + 1, %7) = %8)")
        .arg(QLatin1String(c.issuedTable), QLatin1String(c.issuedColumn), bound.arg(number),
             bound.arg(number + QStringLiteral(" || 'zzzzzzzzzz'")), col, prefix, QString::number(c.width),
             d.pg ? QStringLiteral("lpad(CAST(%1 AS text), %2, '0')").arg(run).arg(c.width)
                  : QStringLiteral("printf('%0%1d', %2)").arg(c.width).arg(run));
}

// "WHEN '1' THEN … WHEN '2' THEN …" of one limit of every health right.
QString healthLimits(double HealthRightLimits::*limit)
{
    QString out;
    for (const HealthRightLimits &r : kHealthRightLimits)
        out += QStringLiteral("WHEN '%1' THEN %2 ").arg(QLatin1String(r.type), QString::number(r.*limit, 'f', 0));
    return out;
}

QString largestRun(const CounterRule &c) { return QString(c.width, QLatin1Char('9')); }

// ---- the triggers, by name and table -------------------------------------------

QList<std::pair<QString, QString>> triggers()
{
    QList<std::pair<QString, QString>> out = {
        {"tg_inv_claim_insert", "T_PAY_Health"},          {"tg_inv_claim_update", "T_PAY_Health"},
        {"tg_inv_claim_delete", "T_PAY_Health"},          {"tg_inv_credit_update", "T_Year_Cur_Health"},
        {"tg_inv_credit_check", "T_Credit_Change"},       {"tg_inv_voucher_detail_insert", "T_PV_Detail"},
        {"tg_inv_voucher_detail_update", "T_PV_Detail"}, {"tg_inv_voucher_live_insert", "T_PV"},
        {"tg_inv_voucher_live_update", "T_PV"},          {"tg_inv_voucher_amounts", "T_PV"},
        {"tg_guard_patient_lines", "T_Pay_Health_Detail"}, {"tg_guard_receipts", "T_Reciept"},
        {"tg_guard_summary_lines", "T_Sent_HQ"},          {"tg_guard_voucher_lines", "T_PV_Detail"},
        {"tg_credit_line_opened", "T_Year_Cur_Health"},
    };
    for (const StatusCycle &c : cycles())
        out.append({QLatin1String(c.trigger), QLatin1String(c.table)});
    for (const CounterRule &c : kCounters) {
        out.append({counterTrigger(c), QLatin1String(c.table)});
        out.append({counterTrigger(c) + QStringLiteral("_added"), QLatin1String(c.table)});
    }
    return out;
}

// The voucher `v` (a PVR_NO expression) holds a summary that another live
// voucher holds too.
QString sharesSummary(const QString &v)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM T_PV_Detail d JOIN T_PV_Detail o ON o.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
                          "AND o.PVR_NO <> d.PVR_NO JOIN T_PV w ON w.PVR_NO = o.PVR_NO "
                          "AND upper(w.Sent_Doc_Status) = 'A' WHERE d.PVR_NO = %1)")
        .arg(v);
}

// ---- SQLite --------------------------------------------------------------------

void createSqlite(Database &db)
{
    const Dialect d{false};
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Credit_Change (HQ_ID TEXT COLLATE NOCASE NOT NULL, "
                           "Pay_Year TEXT COLLATE NOCASE NOT NULL, Fact_H REAL NOT NULL, HQ_H REAL NOT NULL, "
                           "Fact_Cop REAL NOT NULL, HQ_Cop REAL NOT NULL, PRIMARY KEY (HQ_ID, Pay_Year))"));
    const QString n = QStringLiteral("NEW"), o = QStringLiteral("OLD");
    // Only the program's transactions are checked: the row the transaction
    // guard writes first marks one open (see BeginInvariantRecords).
    const auto trigger = [&](const QString &name, const QString &event, const QString &when, const QString &body) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 %2 WHEN %3EXISTS (SELECT 1 FROM T_Credit_Change WHERE %4) BEGIN %5 END")
                    .arg(name, event, when.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(when),
                         QLatin1String(kOpenMark), body));
    };
    const auto refuse = [](const char16_t *m) { return QStringLiteral("SELECT RAISE(ABORT, %1);").arg(msg(m)); };

    // The claims' side is recorded with the opposite sign of the credit
    // lines', so that a balanced transaction leaves zeros.
    trigger("tg_inv_claim_insert", "AFTER INSERT ON T_PAY_Health", chargeable(d, n),
            note(d, "NEW.HQ_ID", "NEW.Pay_Year", negated(chargesOf(d, n))));
    trigger("tg_inv_claim_update",
            "AFTER UPDATE OF Berg_Doc_Status, M_Can_Berg, T_M_Berg, Berg_Type_Code, HQ_ID, Pay_Year ON T_PAY_Health",
            chargeable(d, o) + QStringLiteral(" OR ") + chargeable(d, n),
            note(d, "OLD.HQ_ID", "OLD.Pay_Year", chargesOf(d, o)) + note(d, "NEW.HQ_ID", "NEW.Pay_Year", negated(chargesOf(d, n))));
    trigger("tg_inv_claim_delete", "AFTER DELETE ON T_PAY_Health", chargeable(d, o),
            note(d, "OLD.HQ_ID", "OLD.Pay_Year", chargesOf(d, o)));
    QStringList moved;
    for (const char *c : {"HQ_ID", "Pay_Year", "Fact_T_U_H", "HQ_T_U_H", "Fact_U_Copay", "Hq_U_Copay"})
        moved << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(QLatin1String(c));
    trigger("tg_inv_credit_update",
            "AFTER UPDATE OF Fact_T_U_H, HQ_T_U_H, Fact_U_Copay, Hq_U_Copay, HQ_ID, Pay_Year ON T_Year_Cur_Health",
            moved.join(QStringLiteral(" OR ")),
            note(d, "OLD.HQ_ID", "OLD.Pay_Year", negated(usedAmounts(o))) + note(d, "NEW.HQ_ID", "NEW.Pay_Year", usedAmounts(n)));

    for (const StatusCycle &c : cycles())
        trigger(QLatin1String(c.trigger),
                QStringLiteral("AFTER UPDATE OF %1 ON %2").arg(QLatin1String(c.column), QLatin1String(c.table)),
                offCycle(d, c), refuse(c.message));

    // A summary joins a voucher while another live voucher holds it.
    const QString otherLive = QStringLiteral(
        "EXISTS (SELECT 1 FROM T_PV_Detail o JOIN T_PV w ON w.PVR_NO = o.PVR_NO AND upper(w.Sent_Doc_Status) = 'A' "
        "WHERE o.Sent_HQ_Doc_ID = NEW.Sent_HQ_Doc_ID AND o.PVR_NO <> NEW.PVR_NO) AND NOT EXISTS (SELECT 1 FROM T_PV v "
        "WHERE v.PVR_NO = NEW.PVR_NO AND upper(v.Sent_Doc_Status) <> 'A')");
    trigger("tg_inv_voucher_detail_insert", "AFTER INSERT ON T_PV_Detail", otherLive,
            refuse(kSummaryInTwoVouchersMessage));
    trigger("tg_inv_voucher_detail_update", "AFTER UPDATE OF PVR_NO, Sent_HQ_Doc_ID ON T_PV_Detail", otherLive,
            refuse(kSummaryInTwoVouchersMessage));
    const QString liveSharing = QStringLiteral("upper(NEW.Sent_Doc_Status) = 'A' AND ") + sharesSummary("NEW.PVR_NO");
    trigger("tg_inv_voucher_live_insert", "AFTER INSERT ON T_PV", liveSharing, refuse(kSummaryInTwoVouchersMessage));
    trigger("tg_inv_voucher_live_update", "AFTER UPDATE OF Sent_Doc_Status, PVR_NO ON T_PV", liveSharing,
            refuse(kSummaryInTwoVouchersMessage));

    // A counter's row is checked when it moves other than by the one step
    // every numbering takes; the login's seeding of a year's rows is not a
    // move.
    for (const CounterRule &c : kCounters) {
        QString when = QStringLiteral("NEW.Run_No < OLD.Run_No");
        if (c.issuedTable)
            when += QStringLiteral(" OR (NEW.Run_No > OLD.Run_No + 1 AND NEW.Run_No <= %1 AND %2)")
                        .arg(largestRun(c), issuedAtOrAbove(d, c, QString::fromLatin1(c.prefix).arg(n), "NEW.Run_No"));
        trigger(counterTrigger(c), QStringLiteral("AFTER UPDATE OF Run_No ON %1").arg(QLatin1String(c.table)), when,
                refuse(kCounterRefusedMessage));
    }
}

// ---- PostgreSQL ----------------------------------------------------------------

// A write by the owner (migrations, restores, repairs, demo data) is the
// owner's to answer for: the checks are for the users' roles.
const char kOwnersOwn[] = "IF pg_has_role(session_user, current_user, 'MEMBER') THEN RETURN NULL; END IF; ";

void createPg(Database &db)
{
    const Dialect d{true};
    // Unlogged: every row lives from the write that records it to the
    // commit that checks and removes it.
    db.exec(QStringLiteral("CREATE UNLOGGED TABLE IF NOT EXISTS T_Credit_Change (Tx_Id bigint NOT NULL, "
                           "HQ_ID citext NOT NULL, Pay_Year citext NOT NULL, Fact_H double precision NOT NULL, "
                           "HQ_H double precision NOT NULL, Fact_Cop double precision NOT NULL, "
                           "HQ_Cop double precision NOT NULL, PRIMARY KEY (Tx_Id, HQ_ID, Pay_Year))"));
    // A line a new claim charged must be there at commit: a claim that
    // charges no line would be paid from no credit.
    db.exec(QStringLiteral("ALTER TABLE T_Credit_Change ADD COLUMN IF NOT EXISTS Claimed boolean NOT NULL DEFAULT false"));
    QStringList functions;
    const auto function = [&](const QString &name, const QString &declare, const QString &body) {
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                               "SECURITY DEFINER SET search_path = public, pg_temp AS $body$ %2 BEGIN %3 RETURN NULL; "
                               "END $body$")
                    .arg(name, declare.isEmpty() ? QString() : QStringLiteral("DECLARE ") + declare, body));
        functions << name;
    };
    const auto trigger = [&](const QString &name, const QString &event, const QString &when, const QString &fn,
                             bool deferred, const QString &args = {}) {
        db.exec(QStringLiteral("CREATE %1TRIGGER %2 %3 %4FOR EACH ROW %5 EXECUTE FUNCTION %6(%7)")
                    .arg(deferred ? QStringLiteral("CONSTRAINT ") : QString(), name, event,
                         deferred ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED ") : QString(),
                         when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when), fn, args));
    };
    const QString n = QStringLiteral("NEW"), o = QStringLiteral("OLD");

    // Credit lines: each claim and credit-line write adds to the transaction's record
    // per credit line; the record's one row per line is checked at commit.
    function("welfare_inv_claim", {},
             QLatin1String(kOwnersOwn)
                 + QStringLiteral("IF TG_OP = 'UPDATE' AND OLD.HQ_ID = NEW.HQ_ID AND OLD.Pay_Year = NEW.Pay_Year THEN %1 "
                                  "ELSE IF TG_OP <> 'INSERT' THEN %2 END IF; IF TG_OP <> 'DELETE' THEN %3 END IF; END IF;")
                       .arg(note(d, "NEW.HQ_ID", "NEW.Pay_Year", combined(chargesOf(d, o), chargesOf(d, n), "-")),
                            note(d, "OLD.HQ_ID", "OLD.Pay_Year", chargesOf(d, o)),
                            note(d, "NEW.HQ_ID", "NEW.Pay_Year", negated(chargesOf(d, n)), "TG_OP = 'INSERT'")));
    QStringList claimColumns{"Berg_Doc_Status", "M_Can_Berg", "T_M_Berg", "Berg_Type_Code", "HQ_ID", "Pay_Year"};
    const auto rowOf = [](const QString &r, const QStringList &cols) {
        QStringList out;
        for (const QString &c : cols)
            out << r + QLatin1Char('.') + c;
        return QStringLiteral("(%1)").arg(out.join(QStringLiteral(", ")));
    };
    trigger("tg_inv_claim_insert", "AFTER INSERT ON T_PAY_Health", chargeable(d, n), "welfare_inv_claim", false);
    trigger("tg_inv_claim_update", "AFTER UPDATE ON T_PAY_Health",
            QStringLiteral("%1 IS DISTINCT FROM %2 AND (%3 OR %4)")
                .arg(rowOf(o, claimColumns), rowOf(n, claimColumns), chargeable(d, o), chargeable(d, n)),
            "welfare_inv_claim", false);
    trigger("tg_inv_claim_delete", "AFTER DELETE ON T_PAY_Health", chargeable(d, o), "welfare_inv_claim", false);

    function("welfare_inv_credit", {},
             QLatin1String(kOwnersOwn)
                 + QStringLiteral("IF OLD.HQ_ID = NEW.HQ_ID AND OLD.Pay_Year = NEW.Pay_Year THEN %1 ELSE %2 %3 END IF;")
                       .arg(note(d, "NEW.HQ_ID", "NEW.Pay_Year", combined(usedAmounts(n), usedAmounts(o), "-")),
                            note(d, "OLD.HQ_ID", "OLD.Pay_Year", negated(usedAmounts(o))),
                            note(d, "NEW.HQ_ID", "NEW.Pay_Year", usedAmounts(n))));
    QStringList creditColumns{"HQ_ID", "Pay_Year"};
    for (const char *c : kUsedColumns)
        creditColumns << QLatin1String(c);
    trigger("tg_inv_credit_update", "AFTER UPDATE ON T_Year_Cur_Health",
            QStringLiteral("%1 IS DISTINCT FROM %2").arg(rowOf(o, creditColumns), rowOf(n, creditColumns)),
            "welfare_inv_credit", false);

    // A line that is not there (any more) had nothing to charge or give back.
    function("welfare_inv_credit_check", QStringLiteral("moved boolean; claimed boolean; present boolean;"),
             QStringLiteral("DELETE FROM T_Credit_Change c WHERE c.Tx_Id = NEW.Tx_Id AND c.HQ_ID = NEW.HQ_ID "
                            "AND c.Pay_Year = NEW.Pay_Year RETURNING (abs(c.Fact_H) > %1 OR abs(c.HQ_H) > %1 "
                            "OR abs(c.Fact_Cop) > %1 OR abs(c.HQ_Cop) > %1), c.Claimed, EXISTS (SELECT 1 FROM "
                            "T_Year_Cur_Health y WHERE y.HQ_ID = c.HQ_ID AND y.Pay_Year = c.Pay_Year) "
                            "INTO moved, claimed, present; "
                            "IF moved AND present THEN RAISE EXCEPTION USING ERRCODE = 'WF001', MESSAGE = %2 || "
                            "format(' (%s %s)', NEW.HQ_ID, NEW.Pay_Year); END IF; "
                            "IF moved AND claimed AND NOT present THEN RAISE EXCEPTION USING ERRCODE = 'WF005', "
                            "MESSAGE = %3 || format(' (%s %s)', NEW.HQ_ID, NEW.Pay_Year); END IF;")
                 .arg(QLatin1String(kTolerance), msg(kCreditChangeRefusedMessage), msg(kClaimWithoutCreditMessage)));
    trigger("tg_inv_credit_check", "AFTER INSERT ON T_Credit_Change", {}, "welfare_inv_credit_check", true);

    // Statuses: the WHEN of each status trigger lets every move on the cycle pass
    // without a call; what is left is refused at commit.
    function("welfare_inv_status", {},
             QLatin1String(kOwnersOwn)
                 + QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'WF002', MESSAGE = TG_ARGV[0] || format(' (%s %s → %s)', "
                                  "to_jsonb(NEW) ->> TG_ARGV[1], to_jsonb(OLD) ->> TG_ARGV[2], "
                                  "to_jsonb(NEW) ->> TG_ARGV[2]);"));
    for (const StatusCycle &c : cycles())
        trigger(QLatin1String(c.trigger), QStringLiteral("AFTER UPDATE ON %1").arg(QLatin1String(c.table)),
                offCycle(d, c), "welfare_inv_status", true,
                QStringLiteral("%1, '%2', '%3'")
                    .arg(msg(c.message), QString::fromLatin1(c.key).toLower(), QString::fromLatin1(c.column).toLower()));

    // Vouchers: at commit, whatever order the voucher and its lines came in.
    const QString twoVouchers = QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'WF003', MESSAGE = %1 || format(' (%s)', %2);")
                                    .arg(msg(kSummaryInTwoVouchersMessage));
    function("welfare_inv_voucher_detail", {},
             QLatin1String(kOwnersOwn)
                 + QStringLiteral("IF (SELECT COUNT(*) FROM T_PV_Detail d JOIN T_PV v ON v.PVR_NO = d.PVR_NO "
                                  "WHERE d.Sent_HQ_Doc_ID = NEW.Sent_HQ_Doc_ID AND upper(v.Sent_Doc_Status) = 'A') > 1 "
                                  "THEN %1 END IF;")
                       .arg(twoVouchers.arg(QStringLiteral("NEW.Sent_HQ_Doc_ID"))));
    trigger("tg_inv_voucher_detail_insert", "AFTER INSERT ON T_PV_Detail", {}, "welfare_inv_voucher_detail", true);
    trigger("tg_inv_voucher_detail_update", "AFTER UPDATE OF PVR_NO, Sent_HQ_Doc_ID ON T_PV_Detail", {},
            "welfare_inv_voucher_detail", true);
    function("welfare_inv_voucher_live", {},
             QLatin1String(kOwnersOwn)
                 + QStringLiteral("IF EXISTS (SELECT 1 FROM T_PV v WHERE v.PVR_NO = NEW.PVR_NO "
                                  "AND upper(v.Sent_Doc_Status) = 'A') AND %1 THEN %2 END IF;")
                       .arg(sharesSummary("NEW.PVR_NO"), twoVouchers.arg(QStringLiteral("NEW.PVR_NO"))));
    const QString live = QStringLiteral("upper(NEW.Sent_Doc_Status::text) = 'A'");
    trigger("tg_inv_voucher_live_insert", "AFTER INSERT ON T_PV", live, "welfare_inv_voucher_live", true);
    trigger("tg_inv_voucher_live_update", "AFTER UPDATE OF Sent_Doc_Status, PVR_NO ON T_PV", live,
            "welfare_inv_voucher_live", true);

    // A credit line a claim save opens gets the limits of the employee's
    // health right from the server: a claim writer may name only the
    // line's keys, so whatever limits it meant are not its to give. Lines
    // the flexible-benefit load or an administrator write keep theirs.
    db.exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION welfare_credit_line_opened() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = public, pg_temp AS $body$ DECLARE t text; BEGIN "
        "IF NEW.Fact_T_H_Money IS NULL AND NEW.HQ_T_H_Money IS NULL AND NEW.Fact_T_Copay IS NULL "
        "AND NEW.Hq_T_Copay IS NULL THEN "
        "SELECT btrim(Emp_H_Type::text) INTO t FROM T_Emp_Gov_Histry WHERE HQ_ID = NEW.HQ_ID; "
        "NEW.Fact_T_H_Money := CASE t %1 END; NEW.HQ_T_H_Money := NEW.Fact_T_H_Money; "
        "NEW.Fact_T_Copay := CASE t %2 END; NEW.Hq_T_Copay := NEW.Fact_T_Copay; END IF; "
        "NEW.Fact_T_U_H := COALESCE(NEW.Fact_T_U_H, 0); NEW.HQ_T_U_H := COALESCE(NEW.HQ_T_U_H, 0); "
        "NEW.Fact_U_Copay := COALESCE(NEW.Fact_U_Copay, 0); NEW.Hq_U_Copay := COALESCE(NEW.Hq_U_Copay, 0); "
        "RETURN NEW; END $body$")
                .arg(healthLimits(&HealthRightLimits::health), healthLimits(&HealthRightLimits::copay)));
    functions << QStringLiteral("welfare_credit_line_opened");
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_credit_line_opened ON T_Year_Cur_Health"));
    db.exec(QStringLiteral("CREATE TRIGGER tg_credit_line_opened BEFORE INSERT ON T_Year_Cur_Health FOR EACH ROW "
                           "EXECUTE FUNCTION welfare_credit_line_opened()"));

    // Rows that hang from a claim, a summary or a voucher are written with
    // it and never after: a statement adding them is checked as a whole,
    // at once (a save's lines in one statement cost one call).
    const auto statementTrigger = [&](const QString &name, const QString &table, const QString &fn) {
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table));
        db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 REFERENCING NEW TABLE AS new_rows "
                               "FOR EACH STATEMENT EXECUTE FUNCTION %3()")
                    .arg(name, table, fn));
    };
    const auto refuseIf = [](const char *code, const char16_t *message, const QString &found) {
        return QStringLiteral("IF EXISTS (%1) THEN RAISE EXCEPTION USING ERRCODE = '%2', MESSAGE = %3; END IF;")
            .arg(found, QLatin1String(code), msg(message));
    };
    // A claim's patients and receipts: only while it is open, and a patient
    // line's employee is the claim's.
    const QString openClaim = QStringLiteral("SELECT 1 FROM new_rows r LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = "
                                             "r.Berg_Doc_ID WHERE p.Berg_Doc_ID IS NULL "
                                             "OR upper(btrim(p.Berg_Doc_Status::text)) <> 'FC'");
    function("welfare_guard_patient_lines", {},
             QLatin1String(kOwnersOwn)
                 + refuseIf("WF006", kClaimFrozenMessage, openClaim + QStringLiteral(" OR r.HQ_ID IS DISTINCT FROM p.HQ_ID")));
    statementTrigger(QStringLiteral("tg_guard_patient_lines"), QStringLiteral("T_Pay_Health_Detail"),
                     QStringLiteral("welfare_guard_patient_lines"));
    function("welfare_guard_receipts", {}, QLatin1String(kOwnersOwn) + refuseIf("WF006", kClaimFrozenMessage, openClaim));
    statementTrigger(QStringLiteral("tg_guard_receipts"), QStringLiteral("T_Reciept"), QStringLiteral("welfare_guard_receipts"));
    // A summary's lines: written with the summary (its row is this
    // transaction's), each a claim sent now and in no other live summary.
    function("welfare_guard_summary_lines", {},
             QLatin1String(kOwnersOwn)
                 + refuseIf("WF007", kSummaryLinesMessage,
                            QStringLiteral("SELECT 1 FROM new_rows r LEFT JOIN T_Sent_HQ_Detail d "
                                           "ON d.Sent_HQ_Doc_ID = r.Sent_HQ_Doc_ID LEFT JOIN T_PAY_Health p "
                                           "ON p.Berg_Doc_ID = r.Berg_Doc_ID WHERE d.xmin IS DISTINCT FROM "
                                           "pg_current_xact_id()::xid OR p.Berg_Doc_ID IS NULL "
                                           "OR upper(btrim(p.Berg_Doc_Status::text)) <> 'HQ' OR EXISTS (SELECT 1 "
                                           "FROM T_Sent_HQ o JOIN T_Sent_HQ_Detail od ON od.Sent_HQ_Doc_ID = "
                                           "o.Sent_HQ_Doc_ID WHERE o.Berg_Doc_ID = r.Berg_Doc_ID AND o.Sent_HQ_Doc_ID "
                                           "<> r.Sent_HQ_Doc_ID AND upper(btrim(od.Sent_Doc_Status::text)) <> 'C')")));
    statementTrigger(QStringLiteral("tg_guard_summary_lines"), QStringLiteral("T_Sent_HQ"),
                     QStringLiteral("welfare_guard_summary_lines"));
    // A voucher's lines come before the voucher itself, each a summary it
    // pays now; the voucher's amounts are then checked at commit.
    function("welfare_guard_voucher_lines", {},
             QLatin1String(kOwnersOwn)
                 + refuseIf("WF008", kVoucherLinesMessage,
                            QStringLiteral("SELECT 1 FROM new_rows r LEFT JOIN T_Sent_HQ_Detail d "
                                           "ON d.Sent_HQ_Doc_ID = r.Sent_HQ_Doc_ID WHERE d.Sent_HQ_Doc_ID IS NULL "
                                           "OR upper(btrim(d.Sent_Doc_Status::text)) <> 'P' "
                                           "OR EXISTS (SELECT 1 FROM T_PV v WHERE v.PVR_NO = r.PVR_NO)")));
    statementTrigger(QStringLiteral("tg_guard_voucher_lines"), QStringLiteral("T_PV_Detail"),
                     QStringLiteral("welfare_guard_voucher_lines"));
    // A voucher's counts and amounts by group are those of the claims of
    // its summaries, as the voucher is made.
    function("welfare_inv_voucher_amounts", {},
             QLatin1String(kOwnersOwn)
                 + refuseIf("WF008", kVoucherLinesMessage,
                            QStringLiteral(
                                "WITH g AS (SELECT upper(h.Health_Other_Code::text) AS code, COUNT(*) AS n, "
                                "COALESCE(SUM(p.M_Can_Berg), 0) AS m FROM T_PV_Detail v JOIN T_Sent_HQ s "
                                "ON s.Sent_HQ_Doc_ID = v.Sent_HQ_Doc_ID JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                                "WHERE v.PVR_NO = NEW.PVR_NO GROUP BY 1), w(code, n, m) AS (VALUES "
                                "('E', NEW.EDU_Count, NEW.EDU_Money), ('1', NEW.He_In_Count, NEW.He_In_Money), "
                                "('0', NEW.He_Out_Count, NEW.He_Out_Money), ('O', NEW.Oth_Count, NEW.Oth_Money)) "
                                "SELECT 1 FROM w LEFT JOIN g ON g.code = w.code WHERE COALESCE(w.n, 0) <> COALESCE(g.n, 0) "
                                "OR abs(COALESCE(w.m, 0) - COALESCE(g.m, 0)) > %1")
                                .arg(QLatin1String(kTolerance))));
    trigger("tg_inv_voucher_amounts", "AFTER INSERT ON T_PV", {}, "welfare_inv_voucher_amounts", true);

    // Counters: the counter as it stands at commit, against the numbers
    // issued. It may not step back, stand at or below a number issued, or
    // stand ahead of the last number issued (a jump, or a step that issued
    // nothing): every move and every row added ahead of 1 is checked. A
    // counter whose numbers leave no trace here may only step by one.
    for (const CounterRule &c : kCounters) {
        const QString fn = QStringLiteral("welfare_inv_counter_") + QString::fromLatin1(c.table).toLower();
        const auto refuseWith = [&](const char *code, const char16_t *message, const QString &what) {
            return QStringLiteral("RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = %2 || format(' (%s %s)', '%3', %4);")
                .arg(QLatin1String(code), msg(message), QLatin1String(c.table), what);
        };
        QString body = QLatin1String(kOwnersOwn);
        QString declare;
        if (c.issuedTable) {
            declare = QStringLiteral("cur bigint; p text;");
            const QString number = QStringLiteral("p || lpad(cur::text, %1, '0')").arg(c.width);
            body += QStringLiteral("SELECT Run_No INTO cur FROM %1 WHERE %2; IF cur IS NULL THEN RETURN NULL; END IF; "
                                   "p := %3; "
                                   "IF TG_OP = 'UPDATE' AND cur < OLD.Run_No THEN %4 END IF; "
                                   "IF cur <= %5 AND %6 THEN %4 END IF; "
                                   "IF cur > 1 AND NOT %7 THEN %8 END IF;")
                        .arg(QLatin1String(c.table), QString::fromLatin1(c.key).arg(n), QString::fromLatin1(c.prefix).arg(n),
                             refuseWith("WF004", kCounterRefusedMessage, number), largestRun(c),
                             issuedAtOrAbove(d, c, QStringLiteral("p"), QStringLiteral("cur")),
                             issuedExactly(d, c, QStringLiteral("p"), QStringLiteral("cur - 1")),
                             refuseWith("WF004", kCounterJumpMessage, number));
            function(fn, declare, body);
            trigger(counterTrigger(c), QStringLiteral("AFTER UPDATE OF Run_No ON %1").arg(QLatin1String(c.table)),
                    QStringLiteral("NEW.Run_No IS DISTINCT FROM OLD.Run_No"), fn, true);
            trigger(counterTrigger(c) + QStringLiteral("_added"), QStringLiteral("AFTER INSERT ON %1").arg(QLatin1String(c.table)),
                    QStringLiteral("NEW.Run_No IS DISTINCT FROM 1"), fn, true);
        } else {
            body += QStringLiteral("IF TG_OP = 'UPDATE' AND NEW.Run_No < OLD.Run_No THEN %1 END IF; %2")
                        .arg(refuseWith("WF004", kCounterRefusedMessage, QStringLiteral("NEW.Run_No")),
                             refuseWith("WF004", kCounterJumpMessage, QStringLiteral("NEW.Run_No")));
            function(fn, declare, body);
            trigger(counterTrigger(c), QStringLiteral("AFTER UPDATE OF Run_No ON %1").arg(QLatin1String(c.table)),
                    QStringLiteral("NEW.Run_No IS DISTINCT FROM OLD.Run_No AND NEW.Run_No IS DISTINCT FROM OLD.Run_No + 1"),
                    fn, true);
            // The creating form of a save adds the row having handed out 1.
            trigger(counterTrigger(c) + QStringLiteral("_added"), QStringLiteral("AFTER INSERT ON %1").arg(QLatin1String(c.table)),
                    QStringLiteral("NEW.Run_No > 2"), fn, true);
        }
    }

    // Triggers call them; nobody else.
    for (const QString &f : functions)
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1() FROM PUBLIC").arg(f));
    db.exec(QStringLiteral("REVOKE ALL ON T_Credit_Change FROM PUBLIC"));
}

} // namespace

QStringList ClaimChargeExpressions(bool postgres, const QString &row) { return chargesOf(Dialect{postgres}, row); }

QString InvariantRefusalIn(const QString &text)
{
    for (const char16_t *m : kMessages) {
        const QString stem = QString::fromUtf16(m);
        const qsizetype at = text.indexOf(stem);
        if (at < 0)
            continue;
        // The keys PostgreSQL names follow in brackets on the same line.
        const QString line = text.mid(at).section(QLatin1Char('\n'), 0, 0).trimmed();
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        return line.mid(stem.size()).startsWith(QLatin1String(" (")) && close > stem.size() ? line.left(close + 1) : stem;
    }
    return {};
}

void InstallInvariants(Database &db)
{
    DropInvariants(db);
    if (db.isPostgres())
        createPg(db);
    else
        createSqlite(db);
}

void DropInvariants(Database &db)
{
    for (const auto &[name, table] : triggers()) {
        if (!db.isPostgres())
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        else if (db.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {table}).toBool())
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table));
    }
}

QList<std::pair<QString, QString>> InvariantTriggers(Database &db)
{
    // The record of credit-line changes comes with the checks.
    if (!HasTable(db, QStringLiteral("T_Credit_Change")))
        return {};
    QList<std::pair<QString, QString>> out = triggers();
    if (db.isPostgres())
        return out;
    // The embedded file has one user: it checks the credit lines before its
    // commit, and the server's guard of written lines, voucher amounts, new
    // credit lines and counter rows is the server's alone.
    static const QStringList serverOnly = {"tg_inv_credit_check",    "tg_inv_voucher_amounts", "tg_guard_patient_lines",
                                           "tg_guard_receipts",      "tg_guard_summary_lines", "tg_guard_voucher_lines",
                                           "tg_credit_line_opened"};
    out.removeIf([](const auto &t) {
        return serverOnly.contains(t.first) || t.first.endsWith(QLatin1String("_added"));
    });
    return out;
}

namespace {
// A statement on the record of credit-line changes; false on a database the
// record has not come to yet (before its upgrade, inside the upgrade).
std::optional<QSqlQuery> onRecord(Database &db, const QString &sql)
{
    try {
        return db.exec(sql);
    } catch (const DbError &e) {
        if (e.text().contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            return std::nullopt;
        throw;
    }
}
} // namespace

void BeginInvariantRecords(Database &db)
{
    if (!db.isPostgres())
        onRecord(db, QStringLiteral("INSERT OR REPLACE INTO T_Credit_Change (HQ_ID, Pay_Year, %1) VALUES ('*', '*', 0, 0, 0, 0)")
                         .arg(QLatin1String(kDeltaColumns)));
}

void CheckInvariantsBeforeCommit(Database &db)
{
    if (db.isPostgres())
        return;
    // The first unbalanced line of those the transaction changed, if any.
    auto q = onRecord(db, QStringLiteral("SELECT c.HQ_ID, c.Pay_Year FROM T_Credit_Change c JOIN T_Year_Cur_Health y "
                                         "ON y.HQ_ID = c.HQ_ID AND y.Pay_Year = c.Pay_Year WHERE abs(c.Fact_H) > %1 "
                                         "OR abs(c.HQ_H) > %1 OR abs(c.Fact_Cop) > %1 OR abs(c.HQ_Cop) > %1 LIMIT 1")
                                  .arg(QLatin1String(kTolerance)));
    if (!q)
        return;
    if (q->next())
        throw DbError(QString::fromUtf16(kCreditChangeRefusedMessage)
                          + QStringLiteral(" (%1 %2)").arg(q->value(0).toString(), q->value(1).toString()),
                      {}, QLatin1String(kInvariantCodes[0]));
    q->finish();
    db.exec(QStringLiteral("DELETE FROM T_Credit_Change"));
}

} // namespace welfare
