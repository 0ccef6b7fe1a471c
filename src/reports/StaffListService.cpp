/*
 * Builds the text rows for two staff listings. HealthTypeRows lists active employees with their
 * chosen health type and its credit text, optionally filtered by faculty, type and name prefixes.
 * FamilyRows lists the employees of one faculty, each followed by six family blocks. It runs two
 * queries, loads the family rows into a hash first, then joins them to each employee by HQ_ID and
 * relation. The header and width constants describe these row layouts, and asText and stampText
 * shape single cells.
 */
#include "reports/StaffListService.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "reports/BalanceService.h"

#include <QDateTime>
#include <QHash>

namespace welfare {

const QStringList kHealthTypeHeaders{
    QStringLiteral("No"),       QStringLiteral("รหัสประจำตัวประชาชน"), QStringLiteral("รหัสประจำตัวพนักงาน"),
    QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"),               QStringLiteral("นามสกุล"),
    QStringLiteral("ตำแหน่ง"),  QStringLiteral("ระดับ"),              QStringLiteral("วันที่บรรจุ"),
    QStringLiteral("รูปแบบที่เลือก"), QStringLiteral("วงเงินค่ารักษา")};
const QList<int> kHealthTypeWidths{50, 90, 90, 70, 80, 80, 100, 20, 90, 70, 100};
// One extra header for the faculty code that HealthTypeRows appends in enquiry mode, giving 12
// cells against the 11 of the plain listing.
const QStringList kStaffEnquiryHeaders = kHealthTypeHeaders + QStringList{QStringLiteral("ส่วนงาน")};
const QList<int> kStaffEnquiryWidths = kHealthTypeWidths + QList<int>{70};

// 12 employee headers, then parents and spouse with 4 columns each, then three children with 5
// columns each (adding the birthday): 39 headers, matching the 39 cells of each FamilyRows row.
const QStringList kFamilyHeaders = [] {
    QStringList h{QStringLiteral("No. "),     QStringLiteral("Emp ID"),   QStringLiteral("คำนำหน้า"),
                  QStringLiteral("ชื่อ"),      QStringLiteral("นามสกุล"),  QStringLiteral("ตำแหน่ง"),
                  QStringLiteral("ระดับ(P)"),  QStringLiteral("สังกัด"),   QStringLiteral("ภาควิชา"),
                  QStringLiteral("วันที่บรรจุ"), QStringLiteral("เลขประจำตัวประชาชน"), QStringLiteral("รูปแบบที่เลือก")};
    const QString title = QStringLiteral("คำนำหน้า");
    h << QStringLiteral("Folk1_SSN") << title << QStringLiteral("ชื่อบิดา") << QStringLiteral("นามสกุลบิดา");
    h << QStringLiteral("Folk2_SSN") << title << QStringLiteral("ชื่อมารดา") << QStringLiteral("นามสกุลมารดา");
    h << QStringLiteral("Folk3_SSN") << title << QStringLiteral("ชื่อคู่สมรส") << QStringLiteral("นามสกุลคู่สมรส");
    for (int child = 1; child <= 3; ++child)
        h << QStringLiteral("Folk%1_SSN").arg(child + 3) << title
          << QStringLiteral("ชื่อ บุตรลำดับที่ %1").arg(child) << QStringLiteral("นามสกุลบุตรลำดับที่ %1").arg(child)
          << QStringLiteral("วันเดือปีเกิด บุตรลำดับที่ %1").arg(child);
    return h;
}();
const QList<int> kFamilyWidths{30, 90, 70, 70, 80, 140, 40, 100, 100, 100, 100, 100};

namespace {

// A cell the spreadsheet must take as text (citizen IDs with their leading
// zeros, date texts); nothing for an empty value.
QString asText(const QString &value)
{
    // A leading apostrophe marks the cell as text, so "0123" becomes "'0123" and keeps its zero.
    return value.isEmpty() ? QString() : QLatin1Char('\'') + value;
}

// The appointment stamp as the other dates of the system read: a Thai date
// text, with the time only when there is one. SQLite keeps the text it was
// given, PostgreSQL a timestamp; both read the same. A text that is no date
// is shown as it is.
QString stampText(const QVariant &v)
{
    // The stamp is tried as a QDateTime value, then as ISO text, then as "yyyy-MM-dd HH:mm:ss",
    // then as an ISO date at midnight. If none works, the raw text is returned.
    QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!t.isValid()) {
        const QString text = v.toString().trimmed();
        t = QDateTime::fromString(text, Qt::ISODate);
        if (!t.isValid())
            t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid())
            t = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        if (!t.isValid())
            return v.toString();
    }
    const QString date = ThaiDateText(t.date());
    // A midnight time counts as no time, so a stamp that falls exactly at midnight is shown as a
    // date alone.
    return t.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + TimeText(t.time());
}

} // namespace

QList<QStringList> HealthTypeRows(Database &db, const StaffCriteria &c, bool enquiry)
{
    QString sql = QStringLiteral("SELECT Emp_SSN, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_Position, Emp_Level, "
                                 "Emp_In_date2, Emp_H_Type, Fact_code FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A'");
    QVariantList binds;
    // With no faculty code given, every faculty is listed.
    if (c.factCode) {
        sql += QStringLiteral(" AND Fact_code = ?");
        binds << *c.factCode;
    }
    if (!c.healthType.isEmpty()) {
        sql += QStringLiteral(" AND Emp_H_Type = ?");
        binds << c.healthType;
    }
    if (c.byName) {
        // "%" after each box, as typed: a typed "%" or "_" stays a wildcard.
        sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("Emp_F_Name")) + QStringLiteral(" AND ")
               + db.prefixMatch(QStringLiteral("Emp_L_Name"));
        // Binds are added in the same order as the placeholders: faculty, type, first name, last
        // name.
        binds << c.firstName + QLatin1Char('%') << c.lastName + QLatin1Char('%');
    }
    // HQ_ID breaks ties within a faculty, so rows come in a fixed order.
    sql += QStringLiteral(" ORDER BY Fact_code, HQ_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<QStringList> rows;
    int n = 0;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString(); };
        QStringList r{QString::number(++n), asText(v(0)), v(1), v(2), v(3), v(4), v(5), v(6),
                      enquiry ? v(7) : asText(v(7)), v(8), HistoryCreditText(v(8).trimmed())};
        if (enquiry)
            r << v(9);
        rows << r;
    }
    return rows;
}

QList<QStringList> FamilyRows(Database &db, const FamilyCriteria &c)
{
    QString where = QStringLiteral(" WHERE e.Fact_code = ?");
    // A faculty code is always required here; the first-name prefix is optional.
    QVariantList binds{c.factCode};
    if (c.firstName) {
        where += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("e.Emp_F_Name"));
        binds << *c.firstName + QLatin1Char('%');
    }

    // The family of every listed employee in one statement, by key and relation.
    QHash<QString, QStringList> family;   // HQ_ID + relation -> the block's cells
    QSqlQuery f = db.exec(QStringLiteral("SELECT f.HQ_ID, f.Emp_Folk, f.EF_SSN, f.EF_Surname, f.EF_F_Name, "
                                         "f.EF_L_Name, f.EF_Birthday FROM T_Emp_Folk f "
                                         "JOIN T_Emp_Gov_Histry e ON e.HQ_ID = f.HQ_ID")
                              + where + QStringLiteral(" AND f.Emp_Folk IN ('1', '2', '3', '4', '5', '6')"),
                          binds);
    while (f.next()) {
        const QString relation = f.value(1).toString().trimmed();
        QStringList block{asText(f.value(2).toString()), f.value(3).toString(), f.value(4).toString(),
                          f.value(5).toString()};
        if (relation.toInt() >= 4)
            block << f.value(6).toString();
        // Key example: HQ_ID "ab1" with relation "4" becomes "AB1|4". A second row with the same
        // key replaces the first.
        family.insert(f.value(0).toString().toUpper() + QLatin1Char('|') + relation, block);
    }

    QString order;
    switch (c.order) {
    case FamilyOrder::Name:
        order = db.thaiOrder(QStringLiteral("e.Emp_F_Name")) + QStringLiteral(", ")
                + db.thaiOrder(QStringLiteral("e.Emp_L_Name"));
        break;
    case FamilyOrder::EmployeeId: order = QStringLiteral("e.EMP_ID"); break;
    case FamilyOrder::CitizenId: order = QStringLiteral("e.Emp_SSN"); break;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT e.HQ_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
                                         "e.Emp_Position, e.Emp_Level, e.Emp_Fact, e.Emp_Dept_Name, e.Emp_In_date, "
                                         "e.Emp_SSN, e.Emp_H_Type FROM T_Emp_Gov_Histry e")
                              + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(", e.HQ_ID"),
                          binds);
    QList<QStringList> rows;
    int n = 0;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString(); };
        QStringList r{QString::number(++n), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8),
                      stampText(q.value(9)), asText(v(10)), v(11)};
        // The HQ_ID is upper-cased here as it was when the hash was built, so letter case does not
        // stop a match.
        const QString key = v(0).toUpper() + QLatin1Char('|');
        for (int relation = 1; relation <= 6; ++relation) {
            const int cells = relation >= 4 ? 5 : 4;
            QStringList block = family.value(key + QString::number(relation));
            // A missing relation gives an empty list that resize fills with 4 or 5 empty cells, so
            // later blocks stay under their headers.
            block.resize(cells);
            r << block;
        }
        rows << r;
    }
    return rows;
}

} // namespace welfare
