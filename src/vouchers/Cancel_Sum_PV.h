#pragma once
// Cancellation of a valid payment voucher: its summaries await a voucher again.
#include "vouchers/VoucherListWindow.h"

namespace welfare {

class TfrmCancel_Sum_PV : public VoucherListWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Sum_PV(const WindowContext &context, QWidget *parent = nullptr);

protected:
    void actionClick() override;   // btnPrin_Doc_ConClick: "ยกเลิกใบสำคัญ"
};

} // namespace welfare
