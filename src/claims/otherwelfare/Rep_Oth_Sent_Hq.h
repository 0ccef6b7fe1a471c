#pragma once
// "5.3 สรุปใบเบิกสวัสดิการอื่น ๆ": open other-welfare claims of any
// faculty the clerk types sent as one control summary numbered with the
// faculty code in upper case.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmRep_Oth_Sent_Hq : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Oth_Sent_Hq(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
