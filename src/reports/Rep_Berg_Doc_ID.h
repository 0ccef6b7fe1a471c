#pragma once
// The claim register: claims of every family chosen by claim date, entry
// date, faculty, status, patient kind and claim type, with a total line,
// in an editable grid that exports to a spreadsheet.
#include "reports/RegisterService.h"
#include "ui/ChildWindow.h"

namespace welfare {

class DateChoice;
class FacultyChoice;
class OptionGroup;
class ReportGrid;

class TfrmRep_Berg_Doc_ID : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Berg_Doc_ID(const WindowContext &context, QWidget *parent = nullptr);

    ClaimRegisterCriteria criteria() const;
    ReportGrid *grid() const { return StringGrid1; }

private:
    void btnSelectClick();
    void btnExp_ExcelClick();

    DateChoice *m_claimDate;
    DateChoice *m_entryDate;
    FacultyChoice *GroupBox2;
    OptionGroup *m_status;
    OptionGroup *m_kind;
    OptionGroup *m_type;
    ReportGrid *StringGrid1;
};

} // namespace welfare
