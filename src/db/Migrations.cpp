#include "db/Migrations.h"
#include "db/Institution.h"
#include "db/Transaction.h"

#include <algorithm>

namespace welfare {

namespace {

void ensureMigrationTable(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Schema_Migration ("
                           "Migration_No INTEGER PRIMARY KEY, Migration_Desc VARCHAR(200))"));
}

// Each area of the program keeps its changes in its own list, numbered in
// its own block, so that work on one area never renumbers another's.
// Never renumber or edit a migration once it has landed: add a new one.

// Documents, settings and the shared windows (100–199).
QList<Migration> documentMigrations()
{
    return {
        {100, "settings table with the institution name printed on summaries and vouchers",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Setting ("
                                    "Setting_Name VARCHAR(50) NOT NULL PRIMARY KEY, Setting_Value VARCHAR(200))"));
             db.exec(QStringLiteral("INSERT INTO T_Setting (Setting_Name, Setting_Value) VALUES (?, ?) "
                                    "ON CONFLICT DO NOTHING"),
                     {QStringLiteral("Institution_Name"), DefaultInstitutionName()});
         }},
    };
}


// Safety: locking, text and secrets (200–299).
QList<Migration> safetyMigrations()
{
    return {
    };
}


// Speed: indexes and stored search columns (300–399).
QList<Migration> speedMigrations()
{
    return {
    };
}


// Control summaries of every claim family (400–499).
QList<Migration> summaryMigrations()
{
    return {
    };
}


// Claim entry of every family (500–599).
QList<Migration> entryMigrations()
{
    return {
    };
}


// Education, other welfare and cancellations (600–699).
QList<Migration> cancellationMigrations()
{
    return {
    };
}


// Reports, registers and enquiries (700–799).
QList<Migration> reportMigrations()
{
    return {
    };
}


// Staff lists, flexible benefit and users (800–899).
QList<Migration> staffMigrations()
{
    return {
    };
}

QList<Migration> allMigrations()
{
    QList<Migration> all;
    for (const auto &part : {documentMigrations(), safetyMigrations(), speedMigrations(), summaryMigrations(),
                             entryMigrations(), cancellationMigrations(), reportMigrations(), staffMigrations()})
        all += part;
    std::sort(all.begin(), all.end(), [](const Migration &a, const Migration &b) { return a.number < b.number; });
    return all;
}

} // namespace

const QList<Migration> &Migrations()
{
    static const QList<Migration> list = allMigrations();
    return list;
}

int LatestMigration()
{
    return Migrations().isEmpty() ? 0 : Migrations().last().number;
}

int AppliedMigration(Database &db)
{
    ensureMigrationTable(db);
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Migration_No), 0) FROM T_Schema_Migration")).toInt();
}

QString SchemaTooNewMessage(int databaseNumber, int programNumber)
{
    return QStringLiteral("ฐานข้อมูลนี้ถูกปรับโครงสร้างโดยโปรแกรมรุ่นที่ใหม่กว่า (ลำดับ %1 โปรแกรมนี้รู้จักถึงลำดับ %2) "
                          "กรุณาใช้โปรแกรมรุ่นล่าสุด")
        .arg(databaseNumber)
        .arg(programNumber);
}

int ApplyMigrations(Database &db)
{
    Transaction tx(db);
    ensureMigrationTable(db);
    const int latest = LatestMigration();
    const int applied = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Migration_No), 0) FROM T_Schema_Migration")).toInt();
    if (applied > latest)
        throw DbError(SchemaTooNewMessage(applied, latest));
    int count = 0;
    for (const Migration &m : Migrations()) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Schema_Migration WHERE Migration_No = ?"), {m.number}).toInt() > 0)
            continue;
        m.apply(db);
        db.exec(QStringLiteral("INSERT INTO T_Schema_Migration (Migration_No, Migration_Desc) VALUES (?, ?)"),
                {m.number, QString::fromUtf8(m.what)});
        ++count;
    }
    tx.commit();
    return count;
}

} // namespace welfare
