/*
 * The number-entry window in its sub-unit kind; the base class does the work, and this sets only
 * the kind, object name and title.
 */
#pragma once
// Records a voucher's sub-unit and finance-division numbers.
#include "vouchers/VoucherNumberWindow.h"

namespace welfare {

class TfrmEntry_Depart_DocNo : public VoucherNumberWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Depart_DocNo(const WindowContext &context, QWidget *parent = nullptr)
        : VoucherNumberWindow(Kind::Depart, context, parent)
    {
        setObjectName(QStringLiteral("frmEntry_Depart_DocNo"));
        setWindowTitle(QString::fromUtf16(u"บันทึกเลขที่หน่วยงานย่อย"));
    }
};

} // namespace welfare
