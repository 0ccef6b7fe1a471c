#pragma once
// "2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล": the faculty lists its open
// medical claims of a year and patient kind, marks some and sends them as
// one control summary, then previews the summary document.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmSum_Berg_FC : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmSum_Berg_FC(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
