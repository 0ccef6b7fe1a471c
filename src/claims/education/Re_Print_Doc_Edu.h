#pragma once
// "3.3.1 ขอพิมพ์ใบสรุปอีกครั้ง" of the education menu: the faculty's
// education summaries printed again.
#include "claims/core/SummaryReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Doc_Edu : public SummaryReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Doc_Edu(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
