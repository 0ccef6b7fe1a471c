#pragma once
// "4.2 ยกเลิก Co-Pay": an open co-pay claim is cancelled and its payable part goes back to the faculty-level co-pay credit.
#include "claims/core/ClaimCancelWindow.h"

namespace welfare {

class TfrmCancel_Berg_COP : public ClaimCancelWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Berg_COP(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
