#pragma once
// Cancelling an open claim of any family: finding it, showing what it holds,
// and, where the family draws on a credit line, giving the claim's stored
// claimable part back while the claim becomes 'NO', all in one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// Patient codes 0 (the employee) to 6 (third child).
constexpr int kClaimPatientCodes = 7;

// The faculty-level used amount a cancellation lowers.
enum class CreditColumn {
    None,   // the family is not charged to a credit line
    Health, // Fact_T_U_H, the health credit line
    CoPay,  // Fact_U_Copay, the co-pay credit line
};

// What a claim family's cancellation works on.
struct CancelFamily {
    QStringList claimTypes;             // Berg_Type_Code values it lists and cancels
    CreditColumn credit = CreditColumn::None;
    QString entFrom;                    // only claims with this Ent_From, when set
    bool withKind = false;              // its claims carry a welfare kind (TR_Heal_Type) shown in the list
};

enum class CancelSearchBy { ClaimNo, FirstName, EmployeeId };

struct OpenClaimRow {
    QString claimNo;
    QString name;        // title + first name + one space + last name
    QString dateBerg;
    double total = 0;    // T_M_Berg
    QString employeeId;
    QString citizenId;
    QString hqId;
    QString healthType;
    QString creditText;  // "200,000" for type "1", otherwise "20,000"
    QString kindName;    // Health_Desc, for families with a welfare kind
    QStringList gridTexts() const; // columns 1 to 9 of the search grid
};

// Open ('FC') claims of the family whose own faculty (T_PAY_Health.Fact_Code)
// is `factCode`, by prefix of the chosen criterion, in claim-number order.
QList<OpenClaimRow> SearchOpenClaims(Database &db, const CancelFamily &family, const QString &factCode,
                                     CancelSearchBy by, const QString &text);

struct OpenClaimPatient {
    int folk = 0;
    QString inOut;       // Health_In_Out_t of the patient row
    double amount = 0;   // M_Berg
};
struct OpenClaimDetail {
    QString dateBerg;
    QString payYear;
    QList<OpenClaimPatient> patients;
    double patientSum = 0;
    double claimable = 0;   // M_Can_Berg
    QString kindCode;       // the claim's Health_In_Out_t
    QString kindName;       // its Health_Desc
};
// Nothing when the claim is no longer open or is not of the family.
std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const CancelFamily &family, const QString &claimNo);

QString CancelQuestion(const QString &claimNo);

struct CancelResult {
    bool cancelled = false;
    QString message;        // success text, or why nothing changed
    double givenBack = 0;
};
// Only a claim of the family still at 'FC' changes; the amount given back is
// the claim's stored claimable part, once.
CancelResult CancelClaim(Database &db, const CancelFamily &family, const QString &claimNo);

} // namespace welfare
