#pragma once
// The voucher reports: vouchers with their document numbers and amounts,
// one line per voucher, or one per voucher, control summary and claim kind
// with a subtotal after each voucher. Nothing here writes.
#include "db/ReportCriteria.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

struct VoucherReportCriteria {
    std::optional<QString> factCode;    // nothing: every faculty
    enum class Status { All, Active, Cancelled } status = Status::All;
    DateCriterion entryDate;            // T_PV.Sent_Date
};

struct VoucherHead {
    QString pvrNo, sentDate, depSubDocNo, fnDocNo, fnDocDate, pvDocNo, pvDate, factCode, status;
};

struct VoucherLine {
    VoucherHead head;
    double amount = 0;                  // SUM(M_Can_Berg)
};

struct VoucherDetailLine {
    VoucherHead head;
    QString summaryId, summaryDate, healthDesc;
    double amount = 0;
};

QList<VoucherLine> ListVouchers(Database &db, const VoucherReportCriteria &criteria);
// By voucher, then control summary; every voucher, with or without summaries.
QList<VoucherDetailLine> ListVoucherDetails(Database &db, const VoucherReportCriteria &criteria);

// The grids' rows, total lines included; no lines, no rows.
QList<QStringList> VoucherReportRows(const QList<VoucherLine> &lines);
QList<QStringList> VoucherDetailRows(const QList<VoucherDetailLine> &lines);

extern const QStringList kVoucherReportHeaders;
extern const QList<int> kVoucherReportWidths;
extern const QStringList kVoucherDetailHeaders;
extern const QList<int> kVoucherDetailWidths;

} // namespace welfare
