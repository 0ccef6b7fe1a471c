#pragma once
// Every children's education claim of a budget year, of one faculty or
// all, with its total, and the list's export.
#include "reports/EducationReportService.h"
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class FacultyChoice;
class OptionGroup;
class ReportGrid;

class TfrmRep_Edu_Son : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Edu_Son(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelectClick();
    QString btnOk2Click();   // the export's path; empty when cancelled

private:
    // What a listing was made of; the export's title rows name it.
    struct Listed {
        QString year;
        EducationOrder order = EducationOrder::ClaimNo;
        std::optional<QString> factCode;
    };
    Listed chosen() const;

    QLineEdit *edtPay_Year;
    OptionGroup *m_order;
    FacultyChoice *m_faculty;
    ReportGrid *StringGrid2;
    std::optional<Listed> m_listed;
};

} // namespace welfare
