#pragma once
// The receipts of one claim, per patient: the list the clerk builds receipt
// by receipt, the per-patient totals, and how the excess of a claim is borne
// by the patients. Shared by the claim families that enter receipts.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace welfare {

class StringGrid;

constexpr int kPatientCount = 7; // Emp_Folk 0 (the employee) to 6 (third child)

// "ตนเอง", "บิดา", ... "บุตร 1" as the receipt grid shows the patient.
QString PatientGridText(int folk);
// "ตนเอง", ... "บุตรลำดับที่ 1" as the missing-family message names them.
QString PatientMessageText(int folk);

struct Receipt {
    int folk = 0;           // Emp_Folk
    QDate date;             // receipt date
    QString amountText;     // as typed
    double amount = 0;
    QString hospital;
    QString title;          // the patient's EF_Surname, EF_F_Name, EF_L_Name
    QString firstName;
    QString lastName;
    QString birthday;       // EF_Birthday text, may be empty
    QString displayName;    // shown in brackets after the patient text
};

struct PatientAmount {
    int folk = 0;
    double amount = 0;      // M_Berg
    double claimable = 0;   // HM_Can_Berg
};

class ReceiptSet {
public:
    void add(const Receipt &r) { m_receipts << r; }
    // Removes receipt `index` (0-based); false when there is no such receipt.
    bool remove(int index);
    void clear() { m_receipts.clear(); }

    const QList<Receipt> &receipts() const { return m_receipts; }
    bool isEmpty() const { return m_receipts.isEmpty(); }

    double patientTotal(int folk) const;
    // A patient is ticked while his receipts come to more than zero satang.
    bool hasPatient(int folk) const;
    double total() const;   // the claim total: the sum of the seven patients

    // The ticked patients in code order with their claimable amounts: the
    // excess is taken from the patient of the last receipt down to zero,
    // then from the patient of the receipt before, and so on, so no
    // patient's claimable amount is ever negative.
    QList<PatientAmount> patients(double excess) const;

private:
    QList<Receipt> m_receipts;
};

// The receipt grid StringGrid_Folk0: ten columns, the last four hidden.
void ResetReceiptGrid(StringGrid &grid);
// Rewrites rows 1.. from the receipts; an empty set leaves one empty row.
void ShowReceipts(StringGrid &grid, const ReceiptSet &receipts);
// The cells of one receipt row, column 0 to 9.
QStringList ReceiptRowTexts(const Receipt &r, int order);

} // namespace welfare
