#include "app/Startup.h"
#include "db/Database.h"
#include "db/DemoData.h"
#include "db/Migrations.h"
#include "db/Roles.h"
#include "db/Schema.h"

#include <QFileInfo>

namespace welfare {

std::unique_ptr<Database> OpenWelfareDatabase(const QString &url, QString *note,
                                              const std::function<void()> &upgrading)
{
    try {
        return OpenWelfareDatabase(ConnectionSettings::fromUrl(url), note, upgrading);
    } catch (const std::exception &e) {
        if (note)
            *note = QString::fromUtf8(e.what());
        return nullptr;
    }
}

std::unique_ptr<Database> OpenWelfareDatabase(const ConnectionSettings &settings, QString *note,
                                              const std::function<void()> &upgrading)
{
    try {
        const bool fresh = settings.engine == Engine::Sqlite && !QFileInfo::exists(settings.sqlitePath);
        auto db = Database::open(settings);
        if (settings.engine == Engine::Sqlite && (fresh || !SchemaExists(*db))) {
            CreateSchema(*db);
            LoadDemoData(*db);
            if (note)
                *note = QStringLiteral("Created the embedded database with demo data: ") + settings.sqlitePath;
        } else if (SchemaExists(*db) && MayChangeSchema(*db)) {
            // An existing database, embedded or shared, is brought up to the
            // program's schema in place, by a connection that owns it. The
            // gate login of a shared database may not: the user's login then
            // finds out whether the administrator has to (see the frame).
            if (upgrading && AppliedMigration(*db) < LatestMigration())
                upgrading();
            ApplyMigrations(*db);
        }
        return db;
    } catch (const std::exception &e) {
        if (note)
            *note = QString::fromUtf8(e.what());
        return nullptr;
    }
}

} // namespace welfare
