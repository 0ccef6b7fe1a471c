#pragma once
// "3.2 ยกเลิกใบเบิกค่าเล่าเรียนบุตร": an open education claim becomes cancelled; there is no credit to give back.
#include "claims/core/ClaimCancelWindow.h"

namespace welfare {

class TfrmCancel_Son_Stu : public ClaimCancelWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Son_Stu(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
