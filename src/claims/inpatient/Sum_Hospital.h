#pragma once
// The hospital's open in-patient claims of a year sent as one medical
// control summary; each credit line rises by the claims' totals.
#include "claims/core/SummarySendWindow.h"

namespace welfare {

class TfrmSum_Hospital : public SummarySendWindow {
    Q_OBJECT
public:
    explicit TfrmSum_Hospital(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
