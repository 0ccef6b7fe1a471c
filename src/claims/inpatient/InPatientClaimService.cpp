#include "claims/inpatient/InPatientClaimService.h"

namespace welfare {

const ClaimVariant &HospitalVariant()
{
    // Charged exactly as a medical claim (a first line of the year gets the
    // employee's own right); numbered from the hospital's own counter, which
    // login seeds, so a missing row is a fault to report, not to paper over.
    static const ClaimVariant v{QStringLiteral("HPE"), ChargeHealthLine, false};
    return v;
}

SummaryFamily InPatientSummaryFamily()
{
    SummaryFamily f;
    f.sentDocType = QStringLiteral("FAE");
    f.bergTypeCodes = {QString::fromLatin1(kClaimTypeChargedAtTotal)};
    f.credit = CentralCredit::Health;
    f.amountIsTotal = true;
    f.orderByListRow = true;
    return f;
}

SummaryDocumentStyle InPatientSummaryDocument()
{
    SummaryDocumentStyle s = StandardSummaryDocument();
    s.titleOut = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนังานมหาวิทยาลัย(ส่วนงาน)-คนไข้นอก");
    s.titleIn = QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนังานมหาวิทยาลัย(ส่วนงาน)-คนไข้ใน");
    return s;
}

ClaimFormData HospitalFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d = ClaimFormAfterSave(db, claimNo, v);
    d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    return d;
}

} // namespace welfare
