#pragma once
// How many employee records of each faculty chose health-right type 1 and 2.
#include "ui/ChildWindow.h"

namespace welfare {

class ReportGrid;

class TfrmRep_Fact_H_Type : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Fact_H_Type(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelect_allClick();
    QString BitBtn1Click();   // the export's path

private:
    ReportGrid *StringGrid1;
};

} // namespace welfare
