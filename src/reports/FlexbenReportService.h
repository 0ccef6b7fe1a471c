#pragma once
// The flexible-benefit applicants of a budget year: employees whose credit
// line of that year carries a flexible-benefit amount above zero.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

struct FlexbenApplicant {
    QString hqId, empId, surname, firstName, lastName, deptName;
};

// By faculty, department, first and family name; employees who have left
// since are listed too.
QList<FlexbenApplicant> ListFlexbenApplicants(Database &db, const QString &payYear,
                                              const std::optional<QString> &factCode);

// The grid's rows: running number, HQ_ID, "'" + EMP_ID (kept as text with its
// leading zeros), title, first name, family name, department.
QList<QStringList> FlexbenApplicantRows(const QList<FlexbenApplicant> &applicants);

extern const QStringList kFlexbenHeaders;
extern const QList<int> kFlexbenWidths;

} // namespace welfare
