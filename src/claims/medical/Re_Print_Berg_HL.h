#pragma once
// "2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่": list the faculty's medical and
// in-patient claims of a day, month or year and print the chosen one's form
// again.
#include "claims/core/ClaimReprintWindow.h"

namespace welfare {

class TfrmRe_Print_Berg_HL : public ClaimReprintWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Berg_HL(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
