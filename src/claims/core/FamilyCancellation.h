#pragma once
// What each family's cancellation works on: its claim types, the credit
// column given back and the entry-source filter.
#include "claims/core/ClaimCancelService.h"

namespace welfare {

const CancelFamily &EducationCancelFamily();    // 'EDU', nothing given back
const CancelFamily &CoPayCancelFamily();        // 'COP' entered with 'HRR', given back to Fact_U_Copay
const CancelFamily &OtherWelfareCancelFamily(); // 'OTH' with its welfare kind, nothing given back
const CancelFamily &OverLimitCancelFamily();    // 'OVM', nothing given back

} // namespace welfare
