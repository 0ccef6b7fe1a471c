#pragma once
// Reprint of a valid payment voucher of the user's own faculty.
#include "report/ReportLayout.h"
#include "vouchers/VoucherListWindow.h"

namespace welfare {

class TfrmRe_Print_Sum_PV : public VoucherListWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Sum_PV(const WindowContext &context, QWidget *parent = nullptr);

protected:
    void actionClick() override;   // btnPrin_Doc_ConClick: "พิมพ์"

private:
    report::ReportLayout m_layout;
};

} // namespace welfare
