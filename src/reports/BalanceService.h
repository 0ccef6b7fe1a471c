#pragma once
// An employee's medical credit line for a year as the enquiries show it,
// the claims charged to it per patient, and the registered family.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace welfare {

class Database;

// The texts of the credit boxes: credit, flexible benefit, used, remaining,
// and the co-pay line's credit, used and remaining.
struct BalanceTexts {
    QString m1, flexben, m2, m3;
    QString copay1 = QStringLiteral("0.00"), copay2 = QStringLiteral("0.00"), copay3 = QStringLiteral("0.00");
};

// The credit of a health-right type as the in-patient enquiry shows it:
// "200,000.00", "20,000.00", "ไม่จำกัดวงเงิน"; empty for another type.
QString HospitalCreditText(const QString &type);
// The same as the history enquiry shows it: "200,000", "20,000", "ไม่มีวงเงิน".
QString HistoryCreditText(const QString &type);

// The in-patient enquiry: without a credit-line row the type's credit is
// both credit and remainder and the rest reads "0.00".
BalanceTexts HospitalBalance(Database &db, const QString &hqId, const QString &payYear, const QString &type);
// The history enquiry: without a row credit and remainder are the type's
// credit text, the rest "0"; type "3" always shows "ไม่มีวงเงิน" as both.
BalanceTexts HistoryBalance(Database &db, const QString &hqId, const QString &payYear, const QString &type);

// One patient of one claim.
struct HistoryLine {
    QString claimId;
    QString kind;        // the claim's Health_In_Out_t
    int folk = 0;        // 0 the employee, 1 father ... 6 third child
    double amount = 0;   // HM_Can_Berg
    QString dateBerg;
    QString status;      // FC or HQ
};

// Medical and in-patient claims ('FAE', 'HPE') of the year, open or sent,
// one line per patient, ordered by month then day of the claim date.
QList<HistoryLine> ClaimHistory(Database &db, const QString &hqId, const QString &payYear);
// The twelve-column grid rows: the lines, then the "รวม" row (children
// together in column 7) and the "รวมทั้งสิ้น" row.
QList<QStringList> HistoryRows(const QList<HistoryLine> &lines);
extern const QStringList kHistoryHeaders;

struct FamilyMember {
    QString title, firstName, lastName, birthday, right1, right2, right3;
};
// Codes 1 (father) to 6 (third child); nothing where none is registered.
std::array<std::optional<FamilyMember>, 6> FamilyOf(Database &db, const QString &hqId);

} // namespace welfare
