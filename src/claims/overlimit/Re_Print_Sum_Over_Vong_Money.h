/*
 * Declares the over-limit summary reprint window; its constructor only passes a fixed setup to
 * SummaryReprintWindow.
 */
#pragma once
// Over-limit summaries printed again.
#include "claims/core/SummaryReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Sum_Over_Vong_Money : public SummaryReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Sum_Over_Vong_Money(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
