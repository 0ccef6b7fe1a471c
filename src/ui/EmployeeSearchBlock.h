#pragma once
// The search block that opens every window working on one employee: how to
// search, the values, the faculty, "ค้นหา", and the result grid from which
// the clerk picks the employee. Each window configures its variant.
#include "common/Session.h"
#include "ui/EmployeeSearch.h"

#include <QSet>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace welfare {

class Database;
class StringGrid;

struct EmployeeSearchConfig {
    enum class Faculty {
        EditableInHq,     // edtFact_Code, editable only in "HQ" mode, upper-cased on leaving
        EditableUnlessFc, // edtFact_Code, editable unless the mode is "FC"
        AlwaysEditable,   // edtFact_Code, always editable, 2 characters, kept as typed
        Own,              // the user's own faculty, no editable box
        OwnWhenFc,        // the user's faculty in "FC" mode, otherwise every faculty
        None,             // every faculty
        Optional,         // group "หน่วยงาน": "ทุกคณะ" or "เฉพาะคณะ" edtFact_Code1 (FacultyChoice::Source::OwnCode)
    };
    enum class Columns {
        Standard,  // the nine standard columns
        CoPay,     // ten: "สิทธิการเบิก CO-PAY" before the position
        Education, // ten: "สิทธิค่าเล่าเรียนบุตร" before the position
        Query,     // nine, equal widths; header always, empty result without message
        Hospital,  // nine: faculty instead of position, hidden citizen ID and key
        EmployeeEdit, // eight: no position, hidden key
    };

    Faculty faculty = Faculty::EditableInHq;
    Columns columns = Columns::Standard;
    bool lastNameCriterion = true;
    bool emptyNameCheck = true;
    SearchOrder order = SearchOrder::FirstName;
    bool activeOnly = true;
    QString gridName = QStringLiteral("StringGrid1");
    // The two group captions; some windows name them after what is searched.
    QString searchCaption = QStringLiteral("1. การค้นหาข้อมูล");
    QString gridCaption = QStringLiteral("2. คลิกเลือกชื่อที่ต้องการ");
    // The button and faculty captions, which a few windows word their own way.
    QString selectCaption = QStringLiteral("ค้นหา");
    QString exitCaption;   // empty: "กลับสู่เมนูหลัก"
    QString facultyCaption = QStringLiteral("รหัสส่วนงาน");
};

class EmployeeSearchBlock : public QWidget {
    Q_OBJECT
public:
    EmployeeSearchBlock(const EmployeeSearchConfig &config, const Session &session, Database &db,
                        QWidget *parent = nullptr);

    StringGrid *grid() const { return m_grid; }
    QPushButton *exitButton() const { return m_btnExit; }
    // The chosen employee's key (grid column 7), empty when none is chosen.
    QString selectedHqId() const;
    // The cells of the current grid row (column 0 is the running number).
    QStringList selectedRow() const;
    QString facultyCode() const;

public slots:
    void search();

signals:
    // After every search, with the number of employees found (the grid
    // has that many data rows; their cells are read as they scroll into view).
    void searched(int rowsFound);
    void employeeClicked(int row);
    void exitRequested();

private:
    void chooseCriterion();
    QList<QStringList> gridRows(const QList<EmployeeRow> &rows) const;
    void fillVisibleRows();

    EmployeeSearchConfig m_config;
    Session m_session;
    Database &m_db;
    QRadioButton *m_byName, *m_byId, *m_bySsn;
    QRadioButton *m_onlyFaculty = nullptr;
    QLineEdit *m_firstName, *m_lastName = nullptr, *m_empId, *m_ssn, *m_fact = nullptr;
    QPushButton *m_btnSelect, *m_btnExit;
    StringGrid *m_grid;
    // The last search, for the rows still to be read as the grid scrolls.
    EmployeeSearchQuery m_query;
    int m_found = 0;
    QSet<int> m_filledPages;
};

} // namespace welfare
