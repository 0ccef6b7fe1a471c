#pragma once
// "2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง": a faculty's medical summaries (in-patient
// ones included) of a day, month or year, the claims of one, and its
// document printed again.
#include "claims/core/SummaryReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Docontrol : public SummaryReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Docontrol(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
