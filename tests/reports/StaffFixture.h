#pragma once
// Staff of two faculties with family rows and children's education claims,
// for the staff lists and the education enquiries.
#include "ReportFixture.h"
#include "db/Database.h"

namespace welfare::test {

struct StaffRow {
    const char *hqId, *empId, *ssn, *first, *last, *fact, *type, *status, *inDate2;
};

// HQ2566/000001 สมชาย  SC type 1 active, citizen ID with a leading zero
// HQ2566/000002 สมหญิง SC type 2 active: spouse and first child, no parents
// HQ2566/000003 สมปอง  SC type 2 resigned ('O'): father
// HQ2566/000004 กมล    AG type 2 active
// HQ2566/000005 ชูใจ    SC type 3 active
inline const QList<StaffRow> &staffRows()
{
    static const QList<StaffRow> rows{
        {"HQ2566/000001", "00123", "0123456789012", "สมชาย", "ใจดี", "SC", "1", "A", "01/06/2550"},
        {"HQ2566/000002", "00124", "3100500123456", "สมหญิง", "รักงาน", "SC", "2", "A", "15/01/2560"},
        {"HQ2566/000003", "00125", "3100500123457", "สมปอง", "ลาออก", "SC", "2", "O", "02/05/2555"},
        {"HQ2566/000004", "00126", "3100500123458", "กมล", "เกษตร", "AG", "2", "A", "03/03/2561"},
        {"HQ2566/000005", "00127", "3100500123459", "ชูใจ", "ไม่จำกัด", "SC", "3", "A", "04/04/2562"},
    };
    return rows;
}

inline void seedStaff(ReportFixture &f)
{
    OwnerOf(f.db).exec(QStringLiteral("DELETE FROM T_Emp_Gov_Histry"));
    for (const StaffRow &r : staffRows())
        f.db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, "
                                 "Emp_L_Name, Emp_Position, Emp_Level, Emp_Fact, Emp_Dept_Name, Emp_In_date2, "
                                 "Emp_H_Type, Fact_code, Emp_Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(r.hqId), QString::fromUtf8(r.empId), QString::fromUtf8(r.ssn), th(u"นาย"),
                   QString::fromUtf8(r.first), QString::fromUtf8(r.last), th(u"นักวิชาการ"), QStringLiteral("P3"),
                   th(u"สำนักงานคณะ"), th(u"ภาควิชาเคมี"), QString::fromUtf8(r.inDate2), QString::fromUtf8(r.type),
                   QString::fromUtf8(r.fact), QString::fromUtf8(r.status)});
    const auto folk = [&](const char *hq, const char *rel, const char *ssn, const QString &first, const char *birthday) {
        f.db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_SSN, EF_Surname, EF_F_Name, EF_L_Name, "
                                 "EF_Birthday) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {QLatin1String(hq), QLatin1String(rel), QLatin1String(ssn), th(u"นาง"), first, th(u"รักงาน"),
                   QLatin1String(birthday)});
    };
    folk("HQ2566/000002", "3", "0200000000001", th(u"มาลี"), "");
    folk("HQ2566/000002", "4", "1200000000002", th(u"น้องเอ"), "01/02/2555");
    folk("HQ2566/000003", "1", "3300000000003", th(u"บุญมี"), "");
}

} // namespace welfare::test
