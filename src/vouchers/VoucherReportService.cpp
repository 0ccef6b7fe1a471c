/*
 * Builds two voucher reports from T_PV under shared criteria and turns them into grid text.
 * ListVouchers gives one line per voucher with its summed claim amount. ListVoucherDetails gives
 * one line per voucher and linked summary document. Both share one WHERE builder and one head
 * reader. VoucherReportRows and VoucherDetailRows then number the lines, mark cancelled vouchers
 * and add total rows sized to the matching header lists.
 */
#include "vouchers/VoucherReportService.h"
#include "common/Money.h"
#include "db/Database.h"

namespace welfare {

const QStringList kVoucherReportHeaders = {
    QStringLiteral("No"),         QStringLiteral("เลขที่ PVR"),    QStringLiteral("วันที่บันทึก PVR"),
    QStringLiteral("ยอดเงิน"),      QStringLiteral("เลขที่หน่วยงานย่อย"), QStringLiteral("เลขที่คลัง"),
    QStringLiteral("วันเดือนปี"),    QStringLiteral("เลขที่จ่าย"),     QStringLiteral("วันที่จ่าย"),
    QStringLiteral("สถานะใบเบิก"), QStringLiteral("ส่วนงาน")};
const QList<int> kVoucherReportWidths = {50, 110, 90, 70, 80, 80, 100, 90, 90, 90, 90};

const QStringList kVoucherDetailHeaders = {
    QStringLiteral("No"),          QStringLiteral("ส่วนงาน"),         QStringLiteral("เลขที่ PVR"),
    QStringLiteral("วันที่บันทึก PVR"), QStringLiteral("เลขที่หน่วยงานย่อย"), QStringLiteral("เลขที่คลัง"),
    QStringLiteral("วันเดือนปี"),     QStringLiteral("เลขที่จ่าย"),      QStringLiteral("วันที่จ่าย"),
    QStringLiteral("สถานะใบเบิก"),  QStringLiteral("No1"),            QStringLiteral("เลขที่ควบคุมใบเบิก"),
    QStringLiteral("ประเภทใบเบิก"),  QStringLiteral("วันที่สร้างใบควบคุมใบเบิก"), QStringLiteral("ยอดเงิน")};
// The last two keep the grid's default width.
const QList<int> kVoucherDetailWidths = {50, 60, 110, 90, 110, 90, 100, 90, 90, 90, 110, 120, 100, 140, 100};

namespace {

const char kHeadColumns[] = "v.PVR_NO, v.Sent_Date, v.Dep_Sub_Doc_No, v.FN_Doc_No, v.FN_Doc_Date, v.PV_Doc_No, "
                            "v.PV_Date, v.Fact_Code, v.Sent_Doc_Status";

// Starts from a condition that is always present, so each optional filter can be appended with
// AND. Binds are appended in the same order as their placeholders. A status other than Active or
// Cancelled adds no condition.
QString whereOf(const VoucherReportCriteria &c, QVariantList &binds)
{
    QString where = QStringLiteral(" WHERE v.PVR_NO IS NOT NULL");
    AddDateCondition(where, binds, QStringLiteral("v.Sent_Date"), c.entryDate);
    if (c.factCode) {
        where += QStringLiteral(" AND v.Fact_Code = ?");
        binds << *c.factCode;
    }
    if (c.status == VoucherReportCriteria::Status::Active)
        where += QStringLiteral(" AND v.Sent_Doc_Status = 'A'");
    else if (c.status == VoucherReportCriteria::Status::Cancelled)
        where += QStringLiteral(" AND v.Sent_Doc_Status = 'C'");
    return where;
}

// Positions 0 to 8 follow kHeadColumns; callers read their own columns from position 9 on.
VoucherHead headOf(const QSqlQuery &q)
{
    VoucherHead h;
    h.pvrNo = q.value(0).toString();
    h.sentDate = q.value(1).toString();
    h.depSubDocNo = q.value(2).toString();
    h.fnDocNo = q.value(3).toString();
    h.fnDocDate = q.value(4).toString();
    h.pvDocNo = q.value(5).toString();
    h.pvDate = q.value(6).toString();
    h.factCode = q.value(7).toString();
    h.status = q.value(8).toString();
    return h;
}

// Prefixes the value with a single quote. Numbering, amounts and the status text are written
// without it.
QString text(const QString &value) { return QLatin1Char('\'') + value; }

// Only a status of C, ignoring case and surrounding spaces, shows the cancelled text; A or a blank
// status shows nothing.
QString cancelledText(const QString &status)
{
    return status.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ยกเลิก")
                                                                                  : QString();
}

} // namespace

QList<VoucherLine> ListVouchers(Database &db, const VoucherReportCriteria &c)
{
    QVariantList binds;
    const QString where = whereOf(c, binds);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, SUM(p.M_Can_Berg) AS SUm_Mon FROM T_PV v "
                                         "LEFT JOIN T_PV_Detail d ON d.PVR_NO = v.PVR_NO "
                                         "LEFT JOIN T_Sent_HQ s ON s.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
                                         "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID")
                                  .arg(QLatin1String(kHeadColumns))
                              + where
                              + QStringLiteral(" GROUP BY %1 ORDER BY v.PVR_NO").arg(QLatin1String(kHeadColumns)),
                          binds);
    QList<VoucherLine> out;
    while (q.next())
        out.append({headOf(q), q.value(9).toDouble()});
    return out;
}

QList<VoucherDetailLine> ListVoucherDetails(Database &db, const VoucherReportCriteria &c)
{
    QVariantList binds;
    const QString where = whereOf(c, binds);
    // Adding the summary document, its date and the health description to the grouping splits each
    // voucher into one line per such combination. Within a voucher, lines are ordered by summary
    // document and then by its smallest health type.
    const QString groups = QLatin1String(kHeadColumns) + QStringLiteral(", d.Sent_HQ_Doc_ID, sd.Sent_Date, h.Health_Desc");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, SUM(p.M_Can_Berg) AS SUm_Mon FROM T_PV v "
                                         "LEFT JOIN T_PV_Detail d ON d.PVR_NO = v.PVR_NO "
                                         "LEFT JOIN T_Sent_HQ s ON s.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
                                         "LEFT JOIN T_Sent_HQ_Detail sd ON sd.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
                                         "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                         "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t")
                                  .arg(groups)
                              + where
                              + QStringLiteral(" GROUP BY %1 ORDER BY v.PVR_NO, d.Sent_HQ_Doc_ID, MIN(p.Health_In_Out_t)")
                                    .arg(groups),
                          binds);
    QList<VoucherDetailLine> out;
    while (q.next())
        out.append({headOf(q), q.value(9).toString(), q.value(10).toString(), q.value(11).toString(),
                    q.value(12).toDouble()});
    return out;
}

QList<QStringList> VoucherReportRows(const QList<VoucherLine> &lines)
{
    QList<QStringList> rows;
    // An empty list gives no rows at all, not even a total row.
    if (lines.isEmpty())
        return rows;
    double total = 0;
    int n = 0;
    for (const VoucherLine &l : lines) {
        const VoucherHead &h = l.head;
        total += l.amount;
        rows.append({QString::number(++n), text(h.pvrNo), text(h.sentDate), FormatAmount(l.amount),
                     text(h.depSubDocNo), text(h.fnDocNo), text(h.fnDocDate), text(h.pvDocNo), text(h.pvDate),
                     cancelledText(h.status), text(h.factCode.toUpper())});
    }
    // The total row has one cell per header, all blank except the caption under the PVR column and
    // the sum under the amount column. Amounts of 100 and 250.5 give a total of 350.5 before
    // formatting.
    QStringList totalRow(kVoucherReportHeaders.size());
    totalRow[1] = QStringLiteral("รวมจำนวนเงิน");
    totalRow[3] = FormatAmount(total);
    rows.append(totalRow);
    return rows;
}

QList<QStringList> VoucherDetailRows(const QList<VoucherDetailLine> &lines)
{
    QList<QStringList> rows;
    if (lines.isEmpty())
        return rows;
    const int width = static_cast<int>(kVoucherDetailHeaders.size());
    double subtotal = 0;
    double total = 0;
    int voucherNo = 0;
    int lineNo = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const VoucherDetailLine &l = lines[i];
        const VoucherHead &h = l.head;
        QStringList row(width);
        // Lines arrive sorted by PVR_NO, so a PVR that differs from the previous line's starts a
        // new voucher. Only that first line carries the voucher cells 0 to 9, and the line number
        // restarts there.
        if (i == 0 || lines[i - 1].head.pvrNo != h.pvrNo) {
            lineNo = 0;
            row[0] = QString::number(++voucherNo);
            row[1] = h.factCode.toUpper();
            row[2] = h.pvrNo;
            row[3] = text(h.sentDate);
            row[4] = text(h.depSubDocNo);
            row[5] = text(h.fnDocNo);
            row[6] = text(h.fnDocDate);
            row[7] = text(h.pvDocNo);
            row[8] = text(h.pvDate);
            row[9] = cancelledText(h.status);
        }
        row[10] = QString::number(++lineNo);
        row[11] = l.summaryId;
        row[12] = l.healthDesc;
        row[13] = text(l.summaryDate);
        row[14] = FormatAmount(l.amount);
        rows.append(row);
        subtotal += l.amount;
        total += l.amount;
        // A subtotal row follows each voucher's last line. Voucher A with lines of 10 and 20 and
        // voucher B with a line of 5 give A-1, A-2, subtotal 30, B-1, subtotal 5, and then a final
        // total of 35.
        if (i + 1 == lines.size() || lines[i + 1].head.pvrNo != h.pvrNo) {
            QStringList sub(width);
            sub[11] = QStringLiteral("รวมใน PVR");
            sub[14] = FormatAmount(subtotal);
            rows.append(sub);
            subtotal = 0;
        }
    }
    QStringList totalRow(width);
    totalRow[11] = QStringLiteral("รวมจำนวนเงิน");
    totalRow[14] = FormatAmount(total);
    rows.append(totalRow);
    return rows;
}

} // namespace welfare
