#pragma once
// The balance statement the hospital hands a patient: the employee, the
// health right, and the medical and co-pay credit lines of one year.
#include "reports/BalanceService.h"
#include "report/BandSequencer.h"
#include "report/ReportLayout.h"

namespace welfare {

class Database;

struct BalanceStatementData {
    QString hqId;
    QString employeeId;    // names the saved or printed file, with the date
    QString healthType;    // as the enquiry shows it
    QString payYear;
    QString curDate;
    QString time;          // "HH:MM:SS", the server's
    BalanceTexts balance;
};

report::ReportLayout BuildBalanceStatementLayout();
// Sets the captions and renders the pages from the employee's row.
report::PageModel RenderBalanceStatement(Database &db, report::ReportLayout &layout, const BalanceStatementData &data,
                                         const report::RunOptions &options = {});
// The same from the employee's row already read (columns Emp_Surname,
// Emp_F_Name, Emp_L_Name, Emp_Position, EMP_ID, Emp_SSN, Fact_Name, Emp_H_Type).
report::PageModel RenderBalanceStatement(report::ReportLayout &layout, const QList<QVariantMap> &employee,
                                         const BalanceStatementData &data, const report::RunOptions &options = {});
// The same, handed to the installed preview.
void PreviewBalanceStatement(Database &db, report::ReportLayout &layout, const BalanceStatementData &data);

} // namespace welfare
