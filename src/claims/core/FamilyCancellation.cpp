/*
 * Each accessor returns a function-local static CancelFamily, built once on the first call, so
 * callers may keep the reference. The four differ in claim-type code, credit column, entry-source
 * filter and the last flag, which only the other-welfare family sets.
 */
#include "claims/core/FamilyCancellation.h"

namespace welfare {

const CancelFamily &EducationCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("EDU")}, CreditColumn::None, {}, false};
    return f;
}

const CancelFamily &CoPayCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("COP")}, CreditColumn::CoPay, QStringLiteral("HRR"), false};
    return f;
}

const CancelFamily &OtherWelfareCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("OTH")}, CreditColumn::None, {}, true};
    return f;
}

const CancelFamily &OverLimitCancelFamily()
{
    static const CancelFamily f{{QStringLiteral("OVM")}, CreditColumn::None, {}, false};
    return f;
}

} // namespace welfare
