#pragma once
// "4.3.1 ขอพิมพ์ใบสรุป CO-PAY อีกครั้ง": co-pay summaries printed again.
#include "claims/core/SummaryReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Doc_Cop : public SummaryReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Doc_Cop(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
