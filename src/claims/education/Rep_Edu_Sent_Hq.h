#pragma once
// "3.3 สรุปใบเบิกสวัสดิการค่าเล่าเรียนบุตร": the faculty's open education
// claims, whatever year they are charged to, sent as one control summary.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmRep_Edu_Sent_Hq : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Edu_Sent_Hq(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
