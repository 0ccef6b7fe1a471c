#pragma once
// Over-limit claims sent as one control summary, as the medical summary
// does, but never touching a credit line.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmSum_Berg_Over_Vong_Money : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmSum_Berg_Over_Vong_Money(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
