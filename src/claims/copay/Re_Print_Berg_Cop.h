#pragma once
// "4.1.1 ขอพิมพ์ใบเบิก Co-Pay ใหม่": a co-pay claim's form printed again.
#include "claims/core/ClaimReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Berg_Cop : public ClaimReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Berg_Cop(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
