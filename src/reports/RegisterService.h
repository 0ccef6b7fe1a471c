#pragma once
// The claim register (claims by claim number) and the control-summary
// register (summaries by control number): what they list and the texts
// they show for codes. Nothing here writes.
#include "db/ReportCriteria.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// Texts shown for codes.
QString ClaimStatusText(const QString &bergDocStatus);   // HQ, FC, NO
QString ClaimTypeText(const QString &bergTypeCode);      // COP, OVM, other
QString SummaryStatusText(const QString &sentDocStatus); // P, C, other

// ---- Claim register -----------------------------------------------------

struct ClaimRegisterCriteria {
    DateCriterion claimDate;                 // Date_berg
    DateCriterion entryDate;                 // Date_Ent
    std::optional<QString> factCode;         // nothing: every faculty
    enum class Status { All, Normal, Cancelled } status = Status::All;
    std::optional<QString> kind;             // Health_In_Out_t; nothing: every kind
    enum class Type { All, CoPay, OverMoney } type = Type::All;
};

struct ClaimRegisterLine {
    QString bergDocId, empId, surname, firstName, lastName, dateBerg;
    double amount = 0;
    QString status, healthDesc, dateEnt, typeCode;
};

// Claims of every family, by entry date (year, month, day), then entry time
// and claim number.
QList<ClaimRegisterLine> ListClaimRegister(Database &db, const ClaimRegisterCriteria &criteria);

// The grid's rows: the running number, the twelve columns, dates with a
// leading "'" so the spreadsheet keeps them as text, and after the claims
// one total line ("รวมจำนวนเงินห" in column 6, the total in column 7).
// No claims, no rows.
QList<QStringList> ClaimRegisterRows(const QList<ClaimRegisterLine> &lines);

extern const QStringList kClaimRegisterHeaders;
extern const QList<int> kClaimRegisterWidths;

// ---- Control-summary register ------------------------------------------

struct SummaryRegisterCriteria {
    DateCriterion sentDate;                  // T_Sent_HQ_Detail.Sent_Date
    std::optional<QString> factCode;         // typed code; nothing: every faculty
    // "ปกติ" A, "ยกเลิก" C, "ใบสำคัญจ่าย" P, "ปกติ และใบสำคัญจ่าย" A or P.
    enum class Status { All, Active, Cancelled, Paid, ActiveOrPaid } status = Status::All;
    std::optional<QString> kind;             // Health_In_Out_t of the claims
};

struct SummaryRegisterLine {
    QString summaryId, factCode, docType, status, sentTime, sentDate, factName, kind, healthDesc;
    double amount = 0;
};

// One line per summary and patient kind of its claims, by control number.
QList<SummaryRegisterLine> ListSummaryRegister(Database &db, const SummaryRegisterCriteria &criteria);

// The list grid's rows (running number included).
QList<QStringList> SummaryRegisterRows(const QList<SummaryRegisterLine> &lines);
double SummaryRegisterTotal(const QList<SummaryRegisterLine> &lines);

extern const QStringList kSummaryRegisterHeaders;
extern const QList<int> kSummaryRegisterWidths;

// The reprint's title: "สรุปใบเบิก -" and the patient-kind description of
// the summary's first claim (by claim number).
QString SummaryReprintTitle(Database &db, const QString &summaryId);

} // namespace welfare
