#pragma once
// The group "ประวัติ" of the enquiries that start from the employee search
// with the faculty column: who the chosen employee is, the credit line of
// the health-right type and the faculty's name.
#include <QGroupBox>
#include <QStringList>

namespace welfare {

class Database;

class EmployeeRecordBox : public QGroupBox {
    Q_OBJECT
public:
    // Read-only boxes edtEmp_Name, edtEMP_ID3, edtEmp_H_Type, edtHQ_ID3,
    // edtT_U_H ("0" until an employee is shown), edtFact_Code, edtFact_Name.
    explicit EmployeeRecordBox(QWidget *parent = nullptr);

    // Fills the boxes from a search grid row (columns as the search block's
    // faculty variant gives them); false when the row names no employee.
    bool showEmployee(Database &db, const QStringList &searchRow);
};

} // namespace welfare
