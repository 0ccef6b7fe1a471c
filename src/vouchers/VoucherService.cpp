/*
 * Runs the central voucher work against the database. It lists a faculty's control summaries still
 * at status 'A' and makes a numbered voucher from chosen ones, moving each summary from 'A' to 'P'
 * and writing T_PV_Detail and T_PV. It gathers the print figures, lists valid vouchers and their
 * summaries, and cancels a voucher, setting T_PV to 'C' and returning its 'P' summaries to 'A'.
 * Both writes wrap a single-transaction attempt in RetryOnConflict. The PVR_NO that MakeVoucher
 * returns and ListValidVouchers lists is the key the print, summary and cancel functions take.
 */
#include "vouchers/VoucherService.h"
#include "db/Institution.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace welfare {

namespace {

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// Detail texts carry the amount as a plain number ("1500.5"), to the satang.
QString plainAmount(double amount)
{
    // The amount is rounded through ToSatang, divided back by 100, and printed with up to 15
    // significant digits, which drops trailing zeros: 1500.50 gives "1500.5" and 200.00 gives
    // "200".
    return QString::number(static_cast<double>(ToSatang(amount)) / 100.0, 'g', 15);
}

} // namespace

// ---- Summaries awaiting a voucher --------------------------------------

QList<PendingSummary> ListPendingSummaries(Database &db, const PendingFilter &filter)
{
    // Amounts are summed over every claim row behind a summary, so the GROUP BY returns one line
    // per summary. Only summaries of the given faculty still at 'A' qualify.
    QString sql = QStringLiteral(
        "SELECT d.Sent_HQ_Doc_ID, d.Fact_Code, d.Sent_Doc_Type, d.Sent_Doc_Status, d.Sent_Time, d.Sent_Date, "
        "f.Fact_Name, SUM(p.M_Can_Berg) AS Sum_M "
        "FROM T_Sent_HQ s "
        "JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
        "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
        "JOIN T_Fact f ON f.Fact_Code = d.Fact_Code "
        "WHERE s.Sent_HQ_Doc_ID IS NOT NULL AND d.Sent_Doc_Status = 'A' AND d.Fact_Code = ?");
    QVariantList binds{filter.factCode};
    // Sent_Date is compared as dd/mm/yyyy text. Characters 4 to 10 give the mm/yyyy matched
    // against the month, and characters 7 to 10 give the yyyy matched against the year. Mode All
    // adds no date condition, so only the faculty is bound.
    if (filter.mode == PendingFilter::Month) {
        sql += QStringLiteral(" AND substr(d.Sent_Date, 4, 7) = ?");
        binds << filter.month;
    } else if (filter.mode == PendingFilter::Year) {
        sql += QStringLiteral(" AND substr(d.Sent_Date, 7, 4) = ?");
        binds << filter.year;
    }
    sql += QStringLiteral(" GROUP BY d.Sent_HQ_Doc_ID, d.Fact_Code, d.Sent_Doc_Type, d.Sent_Doc_Status, "
                          "d.Sent_Time, d.Sent_Date, f.Fact_Name ORDER BY d.Sent_HQ_Doc_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<PendingSummary> out;
    while (q.next()) {
        PendingSummary s;
        s.docId = q.value(0).toString();
        s.factCode = q.value(1).toString();
        s.docType = q.value(2).toString();
        s.sentTime = q.value(4).toString();
        s.sentDate = q.value(5).toString();
        s.factName = q.value(6).toString();
        s.amount = q.value(7).toDouble();
        out << s;
    }
    return out;
}

QString PendingSummaryTypeText(const QString &sentDocType)
{
    // Matching ignores case; any other code, empty included, falls back to the final text.
    const QString t = sentDocType.toUpper();
    if (t == QLatin1String("EDU"))
        return text(u"ค่าเล่าเรียนบุตร");
    if (t == QLatin1String("COP"))
        return QStringLiteral("CO-PAY");
    if (t == QLatin1String("OTH"))
        return text(u"สวัสดิการอื่น ๆ");
    if (t == QLatin1String("OVM"))
        return text(u"ค่ารักษาเกินวงเงิน");
    return text(u"ค่ารักษา");
}

// ---- Making a voucher --------------------------------------------------

QString FormatPvrNo(const QString &budYear, long long runNo, const QString &factCode)
{
    // The run number is zero-padded and cut to its last five characters, so 42 with faculty sci
    // ends "/00042SCI". A number above 99999 would lose its leading digit, which is why
    // makeVoucherOnce refuses such numbers first.
    return QStringLiteral("PVR") + budYear + QLatin1Char('/')
           + RightChars(QStringLiteral("00000") + QString::number(runNo), 5) + factCode.toUpper();
}

static VoucherResult makeVoucherOnce(Database &db, const Session &session, const VoucherRequest &request)
{
    VoucherResult result;
    // An empty request returns before the transaction or counter is touched, with the outcome left
    // at its default, NothingChosen.
    if (request.summaryIds.isEmpty()) {
        result.message = text(u"กรุณาเลือกข้อมูลด้วย");
        return result;
    }

    Transaction tx(db);
    // The number is drawn inside the transaction. Every refusal below returns before tx.commit(),
    // so the number goes back with the rest of the work.
    const auto runNo = TakeNumber(db, Counter::Voucher, {session.budYear, {}});
    if (!runNo) {
        result.outcome = VoucherResult::NoCounter;
        result.message = text(u"ระบบเกิดผิดพลาด ไม่พบข้อมูลในตาราง เลขที่ใบสำคัญจ่าย PV (T_PVR_Runno) ");
        return result;
    }
    // Five digits is all the number has room for; a sixth would wrap into a
    // number already handed out.
    if (*runNo < 1 || *runNo > kLastVoucherRunNo) {
        result.outcome = VoucherResult::RunNoExhausted;
        result.message = text(u"เลขที่ใบสำคัญจ่าย PV ของปีงบประมาณ ") + session.budYear
                         + text(u" ครบ 99999 ใบแล้ว ไม่สามารถออกเลขที่ใหม่ได้ กรุณาติดต่อผู้ดูแลระบบ");
        return result;
    }
    const QString pvrNo = FormatPvrNo(session.budYear, *runNo, request.factCode);

    // Only a summary still awaiting a voucher, of the faculty listed, is
    // taken; another workstation may have paid or withdrawn it meanwhile.
    // The summaries change and join the voucher in a few statements of
    // many rows each rather than two statements per summary.
    // They are taken in key order, so that two vouchers over overlapping
    // summaries queue instead of deadlocking; the lines keep the clerk's order.
    constexpr qsizetype kPerStatement = 500;
    // Sorting ignores case, as the toUpper keys below do. For 1200 summaries the loop sends three
    // updates of 500, 500 and 200 ids, each binding one placeholder per id and then the faculty.
    QStringList keyOrder = request.summaryIds;
    std::sort(keyOrder.begin(), keyOrder.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QSet<QString> taken;
    for (qsizetype at = 0; at < keyOrder.size(); at += kPerStatement) {
        const QStringList part = keyOrder.mid(at, kPerStatement);
        QVariantList binds;
        for (const QString &id : part)
            binds << id;
        binds << request.factCode;
        QSqlQuery changed = db.exec(QStringLiteral("UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'P' "
                                                   "WHERE Sent_HQ_Doc_ID IN (%1) AND Sent_Doc_Status = 'A' "
                                                   "AND Fact_Code = ? RETURNING Sent_HQ_Doc_ID")
                                        .arg(QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                    binds);
        // RETURNING reports only rows this statement actually moved from 'A' to 'P'. A summary
        // already paid, withdrawn or of another faculty is therefore missing from taken.
        while (changed.next())
            taken.insert(changed.value(0).toString().toUpper());
    }
    QSet<QString> seen;
    // Walking the clerk's list rather than keyOrder makes the message name the first bad summary
    // in grid order. The updates already sent are dropped with the uncommitted transaction.
    for (const QString &id : request.summaryIds) {
        const QString key = id.toUpper();
        // A summary listed twice is taken only once, as the second change
        // of a row already paid would find.
        if (!taken.contains(key) || seen.contains(key)) {
            result.outcome = VoucherResult::SummaryTaken;
            result.message = text(u"เลขที่ควบคุมใบเบิก ") + id
                             + text(u" ถูกนำไปทำใบสำคัญจ่ายหรือถูกยกเลิกไปแล้ว\nยังไม่ได้บันทึกข้อมูลใด ๆ "
                                    u"กรุณากดแสดงผลใหม่อีกครั้ง");
            return result;
        }
        seen.insert(key);
    }
    // Order_No counts from 1 across all batches in the clerk's order, so the 501st summary gets
    // 501 in the second statement. Each row binds the voucher number, the summary id and the
    // order.
    int order = 0;
    for (qsizetype at = 0; at < request.summaryIds.size(); at += kPerStatement) {
        const QStringList part = request.summaryIds.mid(at, kPerStatement);
        QVariantList binds;
        for (const QString &id : part)
            binds << pvrNo << id << ++order;
        db.exec(QStringLiteral("INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES %1")
                    .arg(QStringList(part.size(), QStringLiteral("(?, ?, ?)")).join(QStringLiteral(", "))),
                binds);
    }

    // Counts and amounts per voucher group, over every claim of the chosen
    // summaries.
    VoucherKindFigure edu, inPatient, outPatient, other;
    QSqlQuery groups = db.exec(
        QStringLiteral("SELECT h.Health_Other_Code, COUNT(*) AS C_No, SUM(p.M_Can_Berg) AS sum_M "
                       "FROM T_PAY_Health p "
                       "JOIN T_Sent_HQ s ON s.Berg_Doc_ID = p.Berg_Doc_ID "
                       "JOIN T_PV_Detail v ON v.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                       "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                       "WHERE v.PVR_NO = ? GROUP BY h.Health_Other_Code"),
        {pvrNo});
    while (groups.next()) {
        const QString code = groups.value(0).toString().toUpper();
        // Codes are matched upper-cased while grouped as stored, so codes differing only in case
        // add into one figure; hence the +=. A claim with no TR_Heal_Type match, or with any code
        // but 0, 1, E or O, joins no group.
        VoucherKindFigure *into = code == QLatin1String("0")   ? &outPatient
                                  : code == QLatin1String("1") ? &inPatient
                                  : code == QLatin1String("E") ? &edu
                                  : code == QLatin1String("O") ? &other
                                                               : nullptr;
        if (into) {
            into->count += groups.value(1).toInt();
            into->amount += groups.value(2).toDouble();
        }
    }

    QStringList details;
    // Gives one text per claim kind of group O, ordered by claim type, holding the description,
    // the claim count and the plainAmount total. For example, 3 claims totalling 1500.5 give the
    // count 3 and "1500.5".
    QSqlQuery others = db.exec(
        QStringLiteral("SELECT h.Health_Desc, p.Health_In_Out_t, COUNT(*) AS C_No, SUM(p.M_Can_Berg) AS Sum_M "
                       "FROM T_PAY_Health p "
                       "JOIN T_Sent_HQ s ON s.Berg_Doc_ID = p.Berg_Doc_ID "
                       "JOIN T_PV_Detail v ON v.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                       "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                       "WHERE v.PVR_NO = ? AND h.Health_Other_Code = 'O' "
                       "GROUP BY h.Health_Desc, p.Health_In_Out_t, h.Health_Other_Code "
                       "ORDER BY p.Health_In_Out_t"),
        {pvrNo});
    while (others.next())
        details << others.value(0).toString() + QStringLiteral(" (") + others.value(2).toString()
                       + text(u"ราย ) จำนวนเงิน ") + plainAmount(others.value(3).toDouble()) + text(u" บาท");
    // The voucher has five detail lines; a sixth kind would vanish from it.
    if (details.size() > kOtherDetailLines) {
        result.outcome = VoucherResult::TooManyOtherKinds;
        result.message = text(u"ข้อมูลที่เลือกมีสวัสดิการอื่นเกิน 5 ประเภท ใบสำคัญจ่ายหนึ่งใบบันทึกได้ไม่เกิน 5 ประเภท\n"
                              u"กรุณาแยกทำใบสำคัญจ่ายเป็นหลายใบ");
        return result;
    }
    // Padding to exactly five keeps details[0] to details[4] valid for the insert when there are
    // fewer kinds, or none; the spare columns get empty strings.
    while (details.size() < kOtherDetailLines)
        details << QString();

    // Sent_Time is the database server's time of day, while Sent_Date is the session's current
    // date.
    const QString now = TimeText(db.serverNow().time());
    db.exec(QStringLiteral(
                "INSERT INTO T_PV (PVR_NO, Sent_Date, Sent_Time, Sent_Doc_Status, Fact_Code, Sent_User, "
                "EDU_Count, EDU_Money, He_In_Count, He_In_Money, He_Out_Count, He_Out_Money, Oth_Count, "
                "Oth_Money, Oth_Detail1, Oth_Detail2, Oth_Detail3, Oth_Detail4, Oth_Detail5, Pay_For_Per) "
                "VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {pvrNo, session.curDate, now, request.factCode, session.loginUserName, edu.count, edu.amount,
             inPatient.count, inPatient.amount, outPatient.count, outPatient.amount, other.count, other.amount,
             details[0], details[1], details[2], details[3], details[4], request.payee});
    // Only here does the work become permanent; Made and the number are set after the commit.
    tx.commit();

    result.outcome = VoucherResult::Made;
    result.pvrNo = pvrNo;
    return result;
}

VoucherResult MakeVoucher(Database &db, const Session &session, const VoucherRequest &request)
{
    // RetryOnConflict may run the attempt more than once. Each run opens its own transaction and
    // draws its run number afresh.
    return RetryOnConflict(db, [&] { return makeVoucherOnce(db, session, request); });
}

// ---- The printed voucher -----------------------------------------------

const QStringList &VoucherKinds()
{
    static const QStringList kinds{"E", "0", "1", "M", "N", "S", "D"};
    return kinds;
}

VoucherPrint LoadVoucherPrint(Database &db, const QString &pvrNo)
{
    VoucherPrint out;
    out.pvrNo = pvrNo;
    out.institution = InstitutionName(db);
    // Every printed kind starts at a zero count and amount, so the print finds all seven keys even
    // for kinds the voucher lacks.
    for (const QString &k : VoucherKinds())
        out.kinds.insert(k, {});

    // Every claim row of the voucher's summaries, grouped by kind; a
    // summary line whose claim is missing still counts, as on the document.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT h.Health_Desc, p.Health_In_Out_t, h.Health_Other_Code, COUNT(*) AS C_No, "
                       "SUM(p.M_Can_Berg) AS Sum_M "
                       "FROM T_Sent_HQ s "
                       "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                       "JOIN T_PV_Detail v ON v.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                       "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                       "WHERE v.PVR_NO = ? "
                       "GROUP BY h.Health_Desc, p.Health_In_Out_t, h.Health_Other_Code "
                       "ORDER BY p.Health_In_Out_t"),
        {pvrNo});
    while (q.next()) {
        // Figures are keyed by the claim type Health_In_Out_t in upper case, not by voucher group.
        // A type outside the printed kinds still adds to total, as does the empty type of a
        // summary with no claim, which adds 0.
        const QString kind = q.value(1).toString().toUpper();
        const double amount = q.value(4).toDouble();
        if (out.kinds.contains(kind)) {
            out.kinds[kind].count += q.value(3).toInt();
            out.kinds[kind].amount += amount;
        }
        out.total += amount;
    }

    QSqlQuery h = db.exec(QStringLiteral("SELECT v.*, f.Fact_Name FROM T_PV v "
                                         "LEFT JOIN T_Fact f ON f.Fact_Code = v.Fact_Code WHERE v.PVR_NO = ?"),
                          {pvrNo});
    // Without a T_PV row, found stays false and the header fields stay empty, though the kind
    // figures above are still filled.
    if (h.next()) {
        out.found = true;
        const QSqlRecord r = h.record();
        // header takes every column by field name, Fact_Name included. The named fields below are
        // found by name, so T_PV's column order does not matter.
        for (int i = 0; i < r.count(); ++i)
            out.header.insert(r.fieldName(i), h.value(i));
        out.factCode = h.value(r.indexOf(QStringLiteral("Fact_Code"))).toString();
        out.factName = h.value(r.indexOf(QStringLiteral("Fact_Name"))).toString();
        out.payee = h.value(r.indexOf(QStringLiteral("Pay_For_Per"))).toString();
        out.status = h.value(r.indexOf(QStringLiteral("Sent_Doc_Status"))).toString().toUpper();
    }
    return out;
}

// ---- Vouchers already made ---------------------------------------------

QList<VoucherListRow> ListValidVouchers(Database &db, const VoucherListFilter &filter)
{
    QString sql = QStringLiteral("SELECT PVR_NO, Sent_Date FROM T_PV WHERE Fact_Code = ? AND Sent_Doc_Status = 'A'");
    // Each mode adds exactly one placeholder, so the same two binds serve all three. Month and
    // Year compare the last 7 or 4 characters of Sent_Date: dd/mm/yyyy yields mm/yyyy and yyyy.
    switch (filter.mode) {
    case VoucherListFilter::Day: sql += QStringLiteral(" AND Sent_Date = ?"); break;
    case VoucherListFilter::Month: sql += QStringLiteral(" AND substr(Sent_Date, length(Sent_Date) - 6) = ?"); break;
    case VoucherListFilter::Year: sql += QStringLiteral(" AND substr(Sent_Date, length(Sent_Date) - 3) = ?"); break;
    }
    sql += QStringLiteral(" ORDER BY PVR_NO");
    QSqlQuery q = db.exec(sql, {filter.factCode, filter.value});
    QList<VoucherListRow> out;
    while (q.next())
        out << VoucherListRow{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QList<VoucherSummaryLine> VoucherSummaries(Database &db, const QString &pvrNo)
{
    // The query starts from claim rows, so a summary appears only with at least one claim. A
    // summary whose claims fall in two voucher groups gives two lines, ordered by Order_No then
    // group code.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT v.PVR_NO, v.Sent_HQ_Doc_ID, v.Order_No, h.Health_Other_Code, d.Fact_Code, "
                       "d.Sent_Date, SUM(p.M_Can_Berg) AS Sum_mon "
                       "FROM T_PAY_Health p "
                       "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                       "LEFT JOIN T_Sent_HQ s ON s.Berg_Doc_ID = p.Berg_Doc_ID "
                       "LEFT JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                       "LEFT JOIN T_PV_Detail v ON v.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
                       "WHERE v.PVR_NO = ? "
                       "GROUP BY v.PVR_NO, v.Sent_HQ_Doc_ID, v.Order_No, h.Health_Other_Code, d.Fact_Code, "
                       "d.Sent_Date "
                       "ORDER BY v.Order_No, h.Health_Other_Code"),
        {pvrNo});
    QList<VoucherSummaryLine> out;
    while (q.next()) {
        VoucherSummaryLine l;
        l.docId = q.value(1).toString();
        l.orderNo = q.value(2).toInt();
        l.otherCode = q.value(3).toString();
        l.factCode = q.value(4).toString();
        l.sentDate = q.value(5).toString();
        l.amount = q.value(6).toDouble();
        out << l;
    }
    return out;
}

QString VoucherGroupText(const QString &otherCode)
{
    // Case is ignored; an unknown or empty code gives an empty text.
    const QString c = otherCode.toUpper();
    if (c == QLatin1String("0") || c == QLatin1String("1"))
        return text(u"ค่ารักษา");
    if (c == QLatin1String("E"))
        return text(u"ค่าเล่าเรียนบุตร");
    if (c == QLatin1String("O"))
        return text(u"อื่น ๆ");
    return {};
}

static VoucherCancelResult cancelVoucherOnce(Database &db, const QString &pvrNo)
{
    VoucherCancelResult result;
    Transaction tx(db);
    // Only a voucher still valid; another workstation may have cancelled it.
    if (db.change(QStringLiteral("UPDATE T_PV SET Sent_Doc_Status = 'C' WHERE PVR_NO = ? AND Sent_Doc_Status = 'A'"),
                  {pvrNo})
        != 1) {
        result.message = text(u"ใบสำคัญจ่ายเลขที่ : ") + pvrNo
                         + text(u" ถูกยกเลิกไปแล้ว หรือไม่พบข้อมูล\nกรุณาแสดงข้อมูลใหม่อีกครั้ง");
        return result;
    }
    // Its own summaries, and only those it still holds.
    result.summariesReturned = db.change(
        QStringLiteral("UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'A' WHERE Sent_Doc_Status = 'P' "
                       "AND Sent_HQ_Doc_ID IN (SELECT Sent_HQ_Doc_ID FROM T_PV_Detail WHERE PVR_NO = ?)"),
        {pvrNo});
    tx.commit();
    result.cancelled = true;
    result.message = text(u"ทำการยกเลิกเลขที่ใบสำคัญจ่าย(PVR)") + QLatin1Char('\n') + text(u" เลขที่ : ") + pvrNo
                     + QLatin1Char('\n') + text(u"เรียบร้อยแล้ว");
    return result;
}

VoucherCancelResult CancelVoucher(Database &db, const QString &pvrNo)
{
    // Retried like MakeVoucher; each attempt is its own transaction.
    return RetryOnConflict(db, [&] { return cancelVoucherOnce(db, pvrNo); });
}

} // namespace welfare
