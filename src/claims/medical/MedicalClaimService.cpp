/*
 * Binds the generic claim services to the medical family. Each accessor returns a fixed
 * description, and each service function forwards to its generic namesake with that description.
 * The variant and the cancel family are function-local statics, built on first call and returned
 * by reference. The summary family and the document style are built fresh on every call.
 */
#include "claims/medical/MedicalClaimService.h"

namespace welfare {

const ClaimVariant &MedicalVariant()
{
    static const ClaimVariant v{QStringLiteral("FAE"), ChargeHealthLine, true};
    return v;
}

const CancelFamily &MedicalCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("FAE"), QStringLiteral("HPE")}, CreditColumn::Health, {}, false};
    return f;
}

SummaryFamily MedicalSummaryFamily()
{
    SummaryFamily f;
    f.sentDocType = QStringLiteral("FAE");
    f.bergTypeCodes = {QStringLiteral("FAE")};
    f.credit = CentralCredit::Health;
    return f;
}

SummaryDocumentStyle MedicalSummaryDocument() { return StandardSummaryDocument(); }

SavedClaim SaveMedicalClaim(Database &db, const Session &session, const ClaimDraft &draft)
{
    return SaveClaim(db, session, draft, MedicalVariant());
}

// These functions share names with the generic ones. The extra family argument picks the generic
// overload, so the call does not recurse.
QList<OpenClaimRow> SearchOpenClaims(Database &db, const QString &factCode, CancelSearchBy by, const QString &text)
{
    return SearchOpenClaims(db, MedicalCancelFamily(), factCode, by, text);
}

std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const QString &claimNo)
{
    return LoadOpenClaim(db, MedicalCancelFamily(), claimNo);
}

CancelResult CancelClaim(Database &db, const QString &claimNo)
{
    return CancelClaim(db, MedicalCancelFamily(), claimNo);
}

} // namespace welfare
