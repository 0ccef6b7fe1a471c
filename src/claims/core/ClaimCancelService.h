#pragma once
// Cancelling an open medical or in-patient claim: finding it, showing what
// it holds, and giving its claimable part back to the credit line while the
// claim becomes 'NO', all in one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// Patient codes 0 (the employee) to 6 (third child).
constexpr int kClaimPatientCodes = 7;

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
    QStringList gridTexts() const; // columns 1 to 9 of the search grid
};

// Open ('FC') claims of the faculty, families 'FAE' and 'HPE', by prefix.
QList<OpenClaimRow> SearchOpenClaims(Database &db, const QString &factCode, CancelSearchBy by, const QString &text);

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
};
// Nothing when the claim is no longer open.
std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const QString &claimNo);

QString CancelQuestion(const QString &claimNo);

struct CancelResult {
    bool cancelled = false;
    QString message;        // success text, or why nothing changed
    double givenBack = 0;
};
// Only a claim still at 'FC' changes; the amount given back is the claim's
// stored claimable part.
CancelResult CancelClaim(Database &db, const QString &claimNo);

} // namespace welfare
