#pragma once
// "4.3 สรุปใบปะหน้าค่ารักษาพยาบาล แบบ CO-PAY": open co-pay claims of a
// year and patient kind sent as one control summary, raising the central
// co-pay used amount.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmRep_COP_Sent_Hq : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmRep_COP_Sent_Hq(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
