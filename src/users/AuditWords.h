#pragma once
// The audit trail in the clerks' words: its tables and columns by the names
// the windows give them, its codes by what they mean, its workstations by
// their host names. The stored names stay in the trail and in the
// administrator's tooltips.
#include <QString>

namespace welfare {

// "ใบเบิก" for T_PAY_Health ...; a table the trail watches without a
// caption yet gets a general one, never its stored name.
QString AuditTableWords(const QString &table);
// "ยอดเงินที่เบิกได้" for T_PAY_Health.M_Can_Berg ...; column names are
// compared without regard to case, as the trail's JSON keeps them lower.
QString AuditColumnWords(const QString &table, const QString &column);
// What a stored code means in its column ("ส่งส่วนกลางแล้ว" for a claim's
// "HQ"); empty when the column holds no code or the code is unknown.
QString AuditCodeMeaning(const QString &table, const QString &column, const QString &code);
// A masked box's text left empty ("  /  /", "  :  :") as nothing.
QString AuditValueWords(const QString &value);
// "velmora-welfare@host" → "host"; another program's → "host (program)".
QString AuditStationWords(const QString &station);

} // namespace welfare
