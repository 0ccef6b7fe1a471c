#pragma once
// Payment vouchers at the central level: the received control summaries a
// faculty is still owed, making a voucher of some of them, the figures its
// printed document shows, and cancelling it again.
#include "common/Session.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace welfare {

class Database;

// ---- Summaries awaiting a voucher --------------------------------------

struct PendingFilter {
    enum Mode { All, Month, Year };
    Mode mode = All;
    QString month;     // "mm/yyyy"
    QString year;      // "yyyy"
    QString factCode;
};

struct PendingSummary {
    QString docId;     // Sent_HQ_Doc_ID
    QString factCode;
    QString factName;
    QString docType;   // Sent_Doc_Type
    QString sentDate;
    QString sentTime;
    double amount = 0; // SUM(M_Can_Berg)
};

QList<PendingSummary> ListPendingSummaries(Database &db, const PendingFilter &filter);

// The grid's type text of a summary kind ("FAE" → "ค่ารักษา", ...).
QString PendingSummaryTypeText(const QString &sentDocType);

// ---- Making a voucher --------------------------------------------------

constexpr long long kLastVoucherRunNo = 99999;
constexpr int kOtherDetailLines = 5;

// "PVR" + budget year + "/" + five-digit run number + faculty in capitals.
QString FormatPvrNo(const QString &budYear, long long runNo, const QString &factCode);

struct VoucherRequest {
    QString factCode;           // the faculty whose summaries were listed
    QStringList summaryIds;     // the marked summaries, in grid order
    QString payee;              // Pay_For_Per
};

struct VoucherResult {
    enum Outcome { Made, NothingChosen, NoCounter, RunNoExhausted, SummaryTaken, TooManyOtherKinds };
    Outcome outcome = NothingChosen;
    QString pvrNo;
    QString message;            // the text the window shows when not Made
};

// One transaction: the PV number, T_PV, T_PV_Detail and every summary's
// change from 'A' to 'P'. Any refusal leaves the database as it was.
VoucherResult MakeVoucher(Database &db, const Session &session, const VoucherRequest &request);

// ---- The printed voucher -----------------------------------------------

struct VoucherKindFigure {
    int count = 0;
    double amount = 0;
};

struct VoucherPrint {
    bool found = false;
    QString pvrNo;
    QString factCode;
    QString factName;
    QString payee;                              // as stored with the voucher
    QString status;                             // T_PV.Sent_Doc_Status
    QMap<QString, VoucherKindFigure> kinds;     // "E", "0", "1", "M", "N", "S", "D"
    double total = 0;                           // every kind, printed or not
    QVariantMap header;                         // the T_PV row and Fact_Name
    QString institution;                        // the heading's name
};

// The kinds that have rows of their own on the voucher, in printed order.
const QStringList &VoucherKinds();

VoucherPrint LoadVoucherPrint(Database &db, const QString &pvrNo);

// ---- Vouchers already made (reprint and cancellation) ------------------

struct VoucherListFilter {
    enum Mode { Day, Month, Year };
    Mode mode = Day;
    QString value;     // "dd/mm/yyyy", "mm/yyyy" or "yyyy"
    QString factCode;
};

struct VoucherListRow {
    QString pvrNo;
    QString sentDate;
};

// Valid ('A') vouchers of the faculty made on the day, month or year.
QList<VoucherListRow> ListValidVouchers(Database &db, const VoucherListFilter &filter);

struct VoucherSummaryLine {
    int orderNo = 0;
    QString docId;
    QString factCode;
    QString otherCode;  // Health_Other_Code
    QString sentDate;
    double amount = 0;
};

// The voucher's summaries, one line per summary and voucher group, by order.
QList<VoucherSummaryLine> VoucherSummaries(Database &db, const QString &pvrNo);

// The detail grid's type text of a voucher group ("0"/"1" → "ค่ารักษา", ...).
QString VoucherGroupText(const QString &otherCode);

struct VoucherCancelResult {
    bool cancelled = false;
    int summariesReturned = 0;
    QString message;    // success text, or why nothing changed
};

// Cancels a voucher still at 'A' and returns its own summaries at 'P' to 'A',
// in one transaction.
VoucherCancelResult CancelVoucher(Database &db, const QString &pvrNo);

} // namespace welfare
