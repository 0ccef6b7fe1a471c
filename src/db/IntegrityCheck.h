#pragma once
// welfare-admin check: reads the whole database and recomputes what its rows
// must agree on, changing nothing. Each difference is reported with the keys
// that find it:
//  - the statistics' running totals against the claims they count;
//  - the number counters against the highest number already issued (claims
//    per faculty and budget year, control summaries and vouchers per year,
//    employee keys per year): a counter at or behind it would hand out a
//    number twice;
//  - control summaries against their claims (a live summary's claims are
//    "HQ"; a claim at "HQ" is in exactly one live summary);
//  - vouchers against their summaries (a summary is in at most one valid
//    voucher, and is "P" exactly when it is in one);
//  - on a shared database, active users without a login role that may log in;
//  - the audit trail's and the invariants' triggers, each there and enabled
//    on its table.
#include "db/Database.h"

#include <QList>
#include <QString>

namespace welfare {

struct IntegrityFinding {
    QString check;   // which agreement failed
    QString keys;    // the rows, by their keys
    QString what;    // what was found against what was expected
};

QList<IntegrityFinding> CheckIntegrity(Database &db);

} // namespace welfare
