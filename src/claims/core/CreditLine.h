#pragma once
// The yearly medical credit line of one employee (T_Year_Cur_Health): its
// size by health-right type, what is left of it, and charging a claim to it
// or giving a cancelled claim's part back. Shared by every claim family that
// draws on the medical credit line.
#include <QString>
#include <optional>

namespace welfare {

class Database;

// Amounts a new credit-line row receives for a health-right type.
struct HealthRight {
    QString type;        // Emp_H_Type
    double health = 0;   // Fact_T_H_Money and HQ_T_H_Money
    double copay = 0;    // Fact_T_Copay and Hq_T_Copay
    QString creditText;  // as the entry panel shows it: "200,000", "20,000", "0"
    bool unlimited() const { return type == QLatin1String("3"); }
};

// Nothing for a type other than "1", "2" or "3".
std::optional<HealthRight> HealthRightOf(const QString &type);

// Shown when an employee's type cannot size a new credit line.
extern const char16_t kBadHealthTypeMessage[];
// "วงเงินมีค่าเป็น 0 บาทแล้ว ไม่สามารถเบิกได้อีก"
extern const char16_t kExhaustedMessage[];

struct CreditLineRow {
    QString hqId;
    QString payYear;
    double limit = 0;    // Fact_T_H_Money
    double used = 0;     // Fact_T_U_H
    double flexben = 0;  // M_Flexben

    double remaining() const { return limit - used - flexben; }
    // Used plus flexible benefit has reached the line (to the satang).
    bool exhausted() const;
};

// What charging a claim total does to a line.
struct Charge {
    double remainingBefore = 0; // B
    double claimable = 0;       // D, the part the claim pays
    double excess = 0;          // X, above the line
    double newUsed = 0;         // Fact_T_U_H afterwards
};

// The arithmetic alone: within the line the whole total is claimable;
// beyond it the claimable part is the remaining credit rounded to satang.
Charge ComputeCharge(const CreditLineRow &line, double total);

// Both credits of one employee's year: the health line and the co-pay line.
struct YearCredits {
    CreditLineRow health;
    double copayGranted = 0; // Fact_T_Copay
    double copayUsed = 0;    // Fact_U_Copay
    double copayLeft() const { return copayGranted - copayUsed; }
};

namespace CreditLine {

// Reads the row; with `lock` it is locked for the rest of the transaction.
std::optional<CreditLineRow> read(Database &db, const QString &hqId, const QString &payYear, bool lock = false);

// Both lines of the year's row; with `lock` it is locked for the rest of the
// transaction.
std::optional<YearCredits> readYear(Database &db, const QString &hqId, const QString &payYear, bool lock = false);

// Inside a transaction: creates the row with the right's amounts when it is
// missing, and locks and reads it, in one statement.
CreditLineRow lockCreating(Database &db, const QString &hqId, const QString &payYear, const HealthRight &right);

// Sets the used amount (Fact_T_U_H) of a line locked earlier in the
// transaction; bound: the amount, HQ_ID, Pay_Year. One row changes.
extern const char kSetUsedSql[];
void setUsed(Database &db, const QString &hqId, const QString &payYear, double used);

// Gives back a claimable part: Fact_T_U_H -= amount in one statement.
// Returns the number of rows changed (0 when the employee has no line).
int giveBack(Database &db, const QString &hqId, const QString &payYear, double amount);

} // namespace CreditLine

} // namespace welfare
