#pragma once
// "5.2 ยกเลิกใบเบิกสวัสดิการอื่น ๆ": an open other-welfare claim, of any faculty, becomes cancelled.
#include "claims/core/ClaimCancelWindow.h"

namespace welfare {

class TfrmCancel_Other_Health : public ClaimCancelWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Other_Health(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
