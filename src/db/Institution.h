#pragma once
// The institution's name as summaries, vouchers and the document-number
// window print it. The old data's heading is the default; an institution
// sets its own with `welfare-admin set-institution NAME` (one row shared by
// every workstation), and a workstation may override it with
// `[institution] name=...` in its settings file.
#include <QString>

namespace welfare {

class Database;

QString DefaultInstitutionName();
// Settings file first, then the database's row, then the default.
QString InstitutionName(Database &db);
void SetInstitutionName(Database &db, const QString &name);

} // namespace welfare
