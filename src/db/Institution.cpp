/*
 * Resolves the institution name from the workstation's settings file, then a shared T_Setting row,
 * then a built-in default, and writes that shared row.
 */
#include "db/Institution.h"

#include "db/ConnectionSettings.h"
#include "db/Database.h"

namespace welfare {

namespace {
const QString kSetting = QStringLiteral("Institution_Name");
}

QString DefaultInstitutionName() { return QStringLiteral("rovaิdedaัdudevuzี"); }

QString InstitutionName(Database &db)
{
    // Read whole: a name with a comma is still one name.
    const QString local = SettingsFileValue(QStringLiteral("institution/name")).value_or(QString()).trimmed();
    if (!local.isEmpty())
        return local;
    const QString stored =
        db.scalar(QStringLiteral("SELECT Setting_Value FROM T_Setting WHERE Setting_Name = ?"), {kSetting})
            .toString()
            .trimmed();
    // A missing row reads as a null value, which converts to an empty string; that, or a row of
    // blanks, falls back to the default.
    return stored.isEmpty() ? DefaultInstitutionName() : stored;
}

void SetInstitutionName(Database &db, const QString &name)
{
    // The update changes an existing row; the insert adds one only when nothing conflicts.
    // Together they leave one row, whether or not the setting was there before.
    db.exec(QStringLiteral("UPDATE T_Setting SET Setting_Value = ? WHERE Setting_Name = ?"), {name.trimmed(), kSetting});
    db.exec(QStringLiteral("INSERT INTO T_Setting (Setting_Name, Setting_Value) VALUES (?, ?) ON CONFLICT DO NOTHING"),
            {kSetting, name.trimmed()});
}

} // namespace welfare
