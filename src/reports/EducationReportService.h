#pragma once
// The children's education allowance claims of a budget year: one
// employee's tuition lines, and the list of every claim with its total.
// Cancelled claims are never shown. Read only.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// One employee's tuition lines of a year, claim by claim in line order, as
// grid rows: running number, claim number, child's name, amount, birthday,
// level, term, school year, school.
QList<QStringList> TuitionLineRows(Database &db, const QString &hqId, const QString &payYear);
extern const QStringList kTuitionLineHeaders;
extern const QList<int> kTuitionLineWidths;

enum class EducationOrder { ClaimNo, Name, EmployeeId };

// The education claims of a year, of one faculty or all, as grid rows:
// running number, claim number, employee ID, name, claim date, payable
// amount, where the claim is ("คณะ" or "ธาราวดี"), faculty; then, when
// there are claims, the total row.
QList<QStringList> EducationClaimRows(Database &db, const QString &payYear, const std::optional<QString> &factCode,
                                      EducationOrder order);
extern const QStringList kEducationClaimHeaders;
extern const QList<int> kEducationClaimWidths;

// "เรียงข้อมูลตาม : ..." of the export's second row.
QString EducationOrderCaption(EducationOrder order);

} // namespace welfare
