#pragma once
// An over-limit claim's form printed again.
#include "claims/core/ClaimReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Over_Vong_Money : public ClaimReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Over_Vong_Money(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
