#pragma once
// "5.3.1 ขอพิมพ์ใบสรุปอีกครั้ง" of the other-welfare menu: other-welfare
// summaries of any faculty printed again.
#include "claims/core/SummaryReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Doc_Oth : public SummaryReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Doc_Oth(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
