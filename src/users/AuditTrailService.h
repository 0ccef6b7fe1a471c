#pragma once
// Reading the audit trail: who changed what, when and from where, chosen by
// the workstation's days, the user, the table and the row's key, and a
// claim's whole history. Each audit row becomes one line per field it
// changed, the value before beside the value after. Reads only.
#include <QList>
#include <QString>
#include <QStringList>

namespace welfare {

class Database;

struct AuditCriteria {
    QString fromDate, toDate;   // "dd/mm/yyyy" (Buddhist era), the workstation's days; empty: open
    QString user;               // the program's user or the database login; empty: anyone
    QString table;              // empty: every table
    QString key;                // the row key or its beginning; empty: every row
};

struct AuditLine {
    qint64 auditNo = 0;
    QString date, time;     // local, "dd/mm/yyyy" (Buddhist era) and "HH:MM:SS"
    QString user;
    QString workstation;    // as stored: the program and host, and the client's address
    QString table, key;     // the table as stored
    QString action;         // เพิ่ม / แก้ไข / ลบ
    QString field;          // the column as stored
    QString oldValue, newValue;   // as stored, money as money
    // In the clerks' words: the host name, the window's names for the table
    // and the column, a code's meaning, a masked date left empty as nothing.
    QString station, tableWords, fieldWords, oldWords, newWords;
};

struct AuditSearchResult {
    QList<AuditLine> lines;   // newest first
    int rows = 0;             // audit rows behind the lines
    bool capped = false;      // more rows matched than are shown
    bool refused = false;     // the login may not read the trail
};

inline constexpr int kAuditRowCap = 5000;

// Why the criteria cannot be searched (a date that is no date, a range
// backwards); empty when they can.
QString AuditCriteriaProblem(const AuditCriteria &criteria);
AuditSearchResult SearchAuditTrail(Database &db, const AuditCriteria &criteria, int cap = kAuditRowCap);
// Every row of the claim (its own key, or keys that begin with "claimNo|")
// and the changes of the claimant's credit line written in the same
// transactions: the charges and give-backs of its saves and cancellation.
AuditSearchResult ClaimAuditHistory(Database &db, const QString &claimNo, int cap = kAuditRowCap);

// "dd/mm/yyyy" of the workstation's day → the first moment of that day and
// of the next as the trail stores them (UTC, "yyyy-MM-dd HH:mm:ss").
QString AuditDayStart(const QString &thaiDate);
QString AuditDayEnd(const QString &thaiDate);

// The table choices: "" for every table, then each watched table.
QStringList AuditTableChoices();
// A choice's caption: "ทั้งหมด", or the table by the windows' name for it.
QString AuditTableCaption(const QString &table);

extern const QStringList kAuditTrailHeaders;
extern const QList<int> kAuditTrailWidths;
// The lines in the clerks' words, and beside each of their cells what the
// trail stores where it differs (the administrator's tooltips).
QList<QStringList> AuditTrailRows(const AuditSearchResult &result);
QList<QStringList> AuditTrailTips(const AuditSearchResult &result);

extern const char16_t kAuditRefusedMessage[];   // only administrators may read the trail
QString AuditCappedMessage(int cap);

} // namespace welfare
