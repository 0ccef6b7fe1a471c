#pragma once
// "2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล": find an open medical or in-patient claim,
// look at it, cancel it and give its claimable part back to the credit line.
#include "claims/core/ClaimCancelWindow.h"

namespace welfare {

class TfrmCancel_Berg : public ClaimCancelWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Berg(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
