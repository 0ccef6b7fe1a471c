#pragma once
// Records a voucher's payment (PV) number and date.
#include "vouchers/VoucherNumberWindow.h"

namespace welfare {

class TfrmEntry_PV_Doc : public VoucherNumberWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_PV_Doc(const WindowContext &context, QWidget *parent = nullptr)
        : VoucherNumberWindow(Kind::Pv, context, parent)
    {
        setObjectName(QStringLiteral("frmEntry_PV_Doc"));
        setWindowTitle(QString::fromUtf16(u"บันทึกเลขที่จ่าย (PV)"));
    }
};

} // namespace welfare
