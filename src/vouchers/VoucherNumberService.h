#pragma once
// The numbers written by hand on a printed voucher (sub-unit, finance
// division, payment) recorded against its T_PV row.
#include <QList>
#include <QString>
#include <optional>

namespace welfare {

class Database;

struct VoucherNumberFilter {
    enum Mode { All, Month, Year, SubDocNo, FnDocNo, PvrPrefix };
    Mode mode = All;
    QString value;     // month "mm/yyyy", year "yyyy", a document number or a PVR prefix
    QString factCode;
};

struct VoucherNumbers {
    QString pvrNo;
    QString sentDate;
    QString factCode;
    QString depSubDocNo;
    QString fnDocNo;
    QString fnDocDate;
    QString pvDocNo;
    QString pvDate;
    int eduCount = 0, heOutCount = 0, heInCount = 0, othCount = 0;
    double eduMoney = 0, heOutMoney = 0, heInMoney = 0, othMoney = 0;

    double total() const { return eduMoney + heOutMoney + heInMoney + othMoney; }
};

// Vouchers of the faculty, whatever their status (cancelled ones too).
QList<VoucherNumbers> ListVoucherNumbers(Database &db, const VoucherNumberFilter &filter);
std::optional<VoucherNumbers> LoadVoucherNumbers(Database &db, const QString &pvrNo);

// T_Fact.Fact_Name, or nothing when the code is not a faculty.
std::optional<QString> VoucherFactName(Database &db, const QString &factCode);

struct NumberSaveResult {
    bool saved = false;
    QString message;   // the missing-number message, or why nothing changed
};

// The message for a missing number, or empty text when the numbers will do.
QString CheckDepartNumbers(const QString &depSubDocNo, const QString &fnDocNo);
QString CheckPvNumbers(const QString &pvDocNo);

// Refuses an empty sub-unit or finance number before writing anything.
NumberSaveResult SaveDepartNumbers(Database &db, const QString &pvrNo, const QString &depSubDocNo,
                                   const QString &fnDocNo, const QString &fnDocDate);
// Refuses an empty payment number before writing anything.
NumberSaveResult SavePvNumbers(Database &db, const QString &pvrNo, const QString &pvDocNo, const QString &pvDate);

} // namespace welfare
