#pragma once
// Cancelling an over-limit medical claim: status only, the credit line is not touched.
#include "claims/core/ClaimCancelWindow.h"

namespace welfare {

class TfrmCancel_Berg_Over_Vong_Money : public ClaimCancelWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Berg_Over_Vong_Money(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
