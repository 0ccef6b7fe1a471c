/*
 * Builds a group of labelled read-only boxes that showEmployee later finds by object name and
 * fills from a search-grid row, plus one T_Fact lookup for the faculty's name. The names in the
 * constructor's table and in showEmployee must match, or findChild finds nothing.
 */
#include "reports/EmployeeRecordBox.h"
#include "db/Database.h"
#include "reports/BalanceService.h"
#include "ui/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace welfare {

EmployeeRecordBox::EmployeeRecordBox(QWidget *parent) : QGroupBox(QStringLiteral("ประวัติ"), parent)
{
    auto *g = new QGridLayout(this);
    const struct { const char *name; const char *caption; } boxes[] = {
        {"edtEmp_Name", "ชื่อ - นามสกุล"}, {"edtEMP_ID3", "รหัสประจำตัวพนักงาน"}, {"edtEmp_H_Type", "สิทธิค่ารักษาประเภท"},
        {"edtHQ_ID3", "HQ_ID"},           {"edtT_U_H", "ยอดวงเงิน"},            {"edtFact_Code", "รหัสหน่วยงาน"},
        {"edtFact_Name", "ชื่อหน่วยงาน"},
    };
    // Each entry takes its own grid row: caption in column 0, box in column 1. Only edtT_U_H also
    // gets the unit label in column 2.
    int r = 0;
    for (const auto &b : boxes) {
        g->addWidget(new QLabel(QString::fromUtf8(b.caption), this), r, 0);
        QLineEdit *e = MakeReadOnlyBox(this, QLatin1String(b.name));
        g->addWidget(e, r, 1);
        if (QLatin1String(b.name) == QLatin1String("edtT_U_H")) {
            e->setText(QStringLiteral("0"));
            g->addWidget(new QLabel(QStringLiteral("บาท"), this), r, 2);
        }
        ++r;
    }
    // The stretch row after the last box keeps the boxes packed at the top of the group.
    g->setRowStretch(r, 1);
}

bool EmployeeRecordBox::showEmployee(Database &db, const QStringList &row)
{
    // The row must reach column 8, and column 7, the HQ_ID, must be non-empty. A blank or short
    // row leaves every box unchanged and returns false.
    if (row.size() < 9 || row.value(7).isEmpty())
        return false;
    const auto box = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
    const QString type = row[6];
    box("edtEmp_Name")->setText(row[3] + row[4] + QLatin1Char(' ') + row[5]);
    box("edtEMP_ID3")->setText(row[2]);
    box("edtEmp_H_Type")->setText(type);
    box("edtHQ_ID3")->setText(row[7]);
    box("edtFact_Code")->setText(row[8]);
    box("edtT_U_H")->setText(HospitalCreditText(type));
    // The faculty name comes from the first T_Fact row with that code. When there is none, the box
    // is cleared so an earlier employee's faculty does not remain.
    QSqlQuery q = db.exec(QStringLiteral("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?"), {row[8]});
    box("edtFact_Name")->setText(q.next() ? q.value(0).toString() : QString());
    return true;
}

} // namespace welfare
