/*
 * Holds the over-limit rules the windows call: a start check that the year's medical and co-pay
 * lines are exactly used up, the balance shown during entry, the descriptors shared by the entry,
 * cancel and summary windows, and the printed form. The variant and cancel family are static and
 * returned by reference; everything else is built on each call.
 */
#include "claims/overlimit/OverLimitClaimService.h"

#include "common/Money.h"
#include "db/Database.h"

namespace welfare {

QString StartOverLimitClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    // Without a credit row for the year, the claim is refused before any amount is compared.
    const auto lines = CreditLine::readYear(db, employee.hqId, payYear);
    if (!lines)
        return QStringLiteral("ต้องเบิค่ารักษาเต็มวงเงินก่อน จึงจะสามารถเบิกเกินวงเงินได้\rError 1 (Not Have A Record Data)");
    // Refusal lines are joined with a carriage return, one fact per line.
    const QChar cr(QLatin1Char('\r'));
    // The flexible benefit plays no part: a line is full when used equals granted.
    if (!SameAmount(lines->health.used, lines->health.limit))
        return QStringLiteral("ต้องเบิกใช้วงเงินเต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้") + cr + QStringLiteral("ปี ")
            + payYear + cr + QStringLiteral("วงเงินค่ารักษา ") + FormatAmount(lines->health.limit) + cr
            + QStringLiteral("วงเงินที่ใช้ไป ") + FormatAmount(lines->health.used);
    // This is checked only after the medical line passes, so a clerk sees the co-pay refusal only
    // once the medical line is full.
    if (!SameAmount(lines->copayUsed, lines->copayGranted))
        return QStringLiteral("ต้องเบิกใช้วงเงิน CO-PAY เต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้") + cr
            + QStringLiteral("ปี ") + payYear + cr + QStringLiteral("วงเงิน CO-PAY ") + FormatAmount(lines->copayGranted)
            + cr + QStringLiteral("วงเงิน CO-PAY ที่ใช้ไป ") + FormatAmount(lines->copayUsed);
    return {};
}

BalanceView OverLimitBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                             const QString &creditText)
{
    BalanceView v;
    // Health type "3" has no limit to show, so the view only flags it as unlimited and leaves the
    // amounts unset.
    if (employee.healthType.trimmed() == QLatin1String("3")) {
        v.unlimited = true;
        return v;
    }
    if (const auto lines = CreditLine::readYear(db, employee.hqId, payYear)) {
        v.limit = FormatAmount(lines->health.limit);
        v.used = FormatAmount(lines->health.used);
        v.remaining = FormatAmount(lines->health.limit - lines->health.used);
    } else {
        // Without a row, the credit text stands as both limit and remaining, and nothing counts as
        // used; text that ParseAmount cannot read gives a remaining of zero.
        v.limit = creditText;
        v.used = FormatAmount(0);
        v.remaining = FormatAmount(ParseAmount(creditText).value_or(0));
    }
    return v;
}

const ClaimVariant &OverLimitVariant()
{
    // Never read or written: the claim is paid outside the credit line.
    static const ClaimVariant v{QStringLiteral("OVM"), ChargeNothing, true};
    return v;
}

const CancelFamily &OverLimitCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("OVM")}, CreditColumn::None, {}, false};
    return f;
}

SummaryFamily OverLimitSummaryFamily()
{
    SummaryFamily f;
    f.sentDocType = QStringLiteral("OVM");
    f.bergTypeCodes = {QStringLiteral("OVM")};
    return f;
}

SummaryDocumentStyle OverLimitSummaryDocument()
{
    // Starts from the standard summary and changes only the four titles.
    SummaryDocumentStyle s = StandardSummaryDocument();
    s.titleOut = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน)-คนไข้นอก");
    s.titleIn = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน)-คนไข้ใน");
    s.reprintTitleOut = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน) -คนไข้นอก");
    s.reprintTitleIn = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล(เกินวงเงิน) -คนไข้ใน");
    return s;
}

namespace {

const QString kNotCharged = QStringLiteral("ไม่ตัดวงเงิน");

// The not-charged text fills both label places; the claim total goes in the first amount and zero
// in the second.
ClaimSummaryBlock notChargedBlock(double total)
{
    return {kNotCharged, FormatAmount(total), kNotCharged, FormatAmount(0)};
}

} // namespace

// Takes the standard after-save form and overrides only the title, the flexible-benefit line, the
// year label and the credit block.
ClaimFormData OverLimitFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d = ClaimFormAfterSave(db, claimNo, v);
    d.title = QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)");
    d.flexbenLine = false;
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    d.block = notChargedBlock(v.total);
    return d;
}

ClaimFormData OverLimitFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    d.healthType = ClaimFormValue(d, "Emp_H_Type").toString().trimmed();
    d.creditText = StoredCreditText(d.healthType);
    d.patientKind = PatientKindText(ClaimFormValue(d, "Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    d.payYear = ClaimFormValue(d, "Pay_Year").toString();
    const QString type = ClaimFormValue(d, "Berg_Type_Code").toString().trimmed().toUpper();
    // The title follows the stored claim type, trimmed and upper-cased: 'HPE' and 'OVM' get their
    // own titles, and any other code gets the plain medical title.
    d.title = type == QLatin1String("HPE")   ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล(โรงพยาบาลบันทึก)")
            : type == QLatin1String("OVM") ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)")
                                           : QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล");
    d.flexbenLine = false;
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    // The total comes from the stored T_M_Berg; a value that does not convert reads as 0.
    d.block = notChargedBlock(ClaimFormValue(d, "T_M_Berg").toDouble());
    return d;
}

} // namespace welfare
