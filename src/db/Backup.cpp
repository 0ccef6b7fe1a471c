#include "db/Backup.h"
#include "db/ErrorLog.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDriver>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>

namespace welfare {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

sqlite3 *rawHandle(Database &db)
{
    const QVariant v = db.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("no SQLite handle for the backup"));
    return *static_cast<sqlite3 *const *>(v.data());
}

// A file written next to its final place and renamed over it at the end,
// so that a failure never leaves half a copy under the final name.
QString partName(const QString &file) { return file + QStringLiteral(".part"); }

void replaceFile(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(QStringLiteral("cannot move %1 to %2").arg(from, to));
}

void removeSqliteFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void backupSqlite(Database &db, const QString &file)
{
    const QString part = partName(file);
    removeSqliteFiles(part);
    sqlite3 *dest = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(part).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close(dest);
        throw DbError(QStringLiteral("cannot create %1: %2").arg(part, why));
    }
    // All pages in one step, under one read lock of the source: a copy of
    // one moment, while writers go on in the write-ahead log.
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", rawHandle(db), "main");
    int rc = b ? SQLITE_OK : sqlite3_errcode(dest);
    for (int tries = 0; b && tries < 600; ++tries) {
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(50);
    }
    if (b)
        sqlite3_backup_finish(b);
    const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
    sqlite3_close(dest);
    if (rc != SQLITE_DONE) {
        removeSqliteFiles(part);
        throw DbError(QStringLiteral("backup to %1 failed: %2").arg(file, why));
    }
    QFile::setPermissions(part, kOwnerOnly);
    replaceFile(part, file);
}

QProcessEnvironment serverEnvironment(const ConnectionSettings &s)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), s.host);
    env.insert(QStringLiteral("PGPORT"), s.portText());
    // Of several servers, the one the program itself would use.
    if (!s.targetSessionAttrs.isEmpty())
        env.insert(QStringLiteral("PGTARGETSESSIONATTRS"), s.targetSessionAttrs);
    if (!s.sslMode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), s.sslMode);
    if (!s.sslRootCert.isEmpty())
        env.insert(QStringLiteral("PGSSLROOTCERT"), s.sslRootCert);
    env.insert(QStringLiteral("PGDATABASE"), s.databaseName);
    if (!s.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), s.user);
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
    return env;
}

// Runs a PostgreSQL client tool to its end; its error output is the failure.
QByteArray runTool(const QString &program, const QStringList &arguments, const ConnectionSettings &s)
{
    QProcess p;
    p.setProcessEnvironment(serverEnvironment(s));
    p.start(program, arguments);
    if (!p.waitForStarted())
        throw DbError(QStringLiteral("cannot start %1 (the PostgreSQL client programs are needed)").arg(program));
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
    return p.readAllStandardOutput();
}

void backupPostgres(Database &db, const QString &file)
{
    const QString part = partName(file);
    QFile::remove(part);
    // pg_dump reads the whole database in one snapshot: a copy of one moment.
    runTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part},
            db.settings());
    QFile::setPermissions(part, kOwnerOnly);
    replaceFile(part, file);
}

// The highest migration number among the rows of T_Schema_Migration in a
// PostgreSQL backup (0 when it has none).
int backupMigrationPostgres(const ConnectionSettings &s, const QString &file)
{
    const QByteArray script =
        runTool(QStringLiteral("pg_restore"),
                {QStringLiteral("--data-only"), QStringLiteral("--table=t_schema_migration"), QStringLiteral("--file=-"), file},
                s);
    int highest = 0;
    bool inCopy = false;
    for (const QByteArray &line : script.split('\n')) {
        if (line.startsWith("COPY ")) {
            inCopy = true;
            continue;
        }
        if (line == "\\.") {
            inCopy = false;
            continue;
        }
        if (inCopy)
            highest = std::max(highest, line.split('\t').value(0).toInt());
    }
    return highest;
}

void refuseNewer(int backupNumber)
{
    if (backupNumber > LatestMigration())
        throw DbError(SchemaTooNewMessage(backupNumber, LatestMigration()));
}

RestoreReport restoreSqlite(const ConnectionSettings &target, const QString &file, const RestoreOptions &options)
{
    RestoreReport report;
    const QString path = target.sqlitePath;
    if (QFileInfo(path).size() > 0) {
        auto existing = Database::open(target);
        if (SchemaExists(*existing) && !options.force)
            throw DbError(RestoreWouldOverwriteMessage(path));
    }
    // The backup itself is never opened: a copy is checked in the target's
    // folder and only then put in the target's place.
    const QString part = partName(path);
    removeSqliteFiles(part);
    if (!QFile::copy(file, part))
        throw DbError(QStringLiteral("cannot copy %1 to %2").arg(file, part));
    QFile::setPermissions(part, kOwnerOnly);
    try {
        auto copy = Database::open(part);
        report.backupMigration = AppliedMigration(*copy);
        refuseNewer(report.backupMigration);
        const QString integrity = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            throw DbError(QStringLiteral("the backup %1 is damaged: %2").arg(file, integrity));
        report.checks << QStringLiteral("SQLite integrity check: ok");
    } catch (const DbError &e) {
        removeSqliteFiles(part);
        if (report.backupMigration > LatestMigration())
            throw;
        throw DbError(QStringLiteral("restore of %1 failed; nothing was changed: %2")
                          .arg(file, e.text().section(u'\n', 0, 0)));
    } catch (...) {
        removeSqliteFiles(part);
        throw;
    }
    removeSqliteFiles(path);
    replaceFile(part, path);
    // Only the schema is brought up to date: the rows stay as they were backed up.
    auto restored = Database::open(target);
    report.upgradedBy = ApplyMigrations(*restored);
    return report;
}

RestoreReport restorePostgres(const ConnectionSettings &target, const QString &file, const RestoreOptions &options)
{
    RestoreReport report;
    try {
        report.backupMigration = backupMigrationPostgres(target, file);
    } catch (const DbError &e) {
        // pg_restore could not even read the backup's list of migrations.
        WriteLogEntry(QStringLiteral("restore of %1 into %2: failed\n  ").arg(file, target.databaseName)
                      + LogLines(e.text()).replace(QStringLiteral("\n    "), QStringLiteral("\n  ")));
        throw DbError(QStringLiteral("restore of %1 failed; nothing was changed (the backup cannot be read; "
                                     "pg_restore's messages are in %2)")
                          .arg(file, ErrorLogPath()));
    }
    refuseNewer(report.backupMigration);
    bool hasData = false;
    {
        auto existing = Database::open(target);
        hasData = SchemaExists(*existing);
    }
    if (hasData && !options.force)
        throw DbError(RestoreWouldOverwriteMessage(target.databaseName));

    // The backup as one script, run by psql in one transaction (after
    // emptying the schema when forced). The transaction is committed only
    // when pg_restore has read the whole backup: a damaged file that breaks
    // off after a good part must not leave that part committed.
    QProcess restore, psql;
    restore.setProcessEnvironment(serverEnvironment(target));
    psql.setProcessEnvironment(serverEnvironment(target));
    restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--file=-"), file});
    psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"), QStringLiteral("-")});
    if (!restore.waitForStarted() || !psql.waitForStarted())
        throw DbError(QStringLiteral("cannot start pg_restore and psql (the PostgreSQL client programs are needed)"));
    QByteArray head = "BEGIN;\n";
    if (hasData)
        head += "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n";
    psql.write(head);
    const auto pass = [&] {
        const QByteArray part = restore.readAllStandardOutput();
        if (!part.isEmpty() && psql.state() == QProcess::Running) {
            psql.write(part);
            psql.waitForBytesWritten(-1);
        }
    };
    while (restore.state() != QProcess::NotRunning) {
        restore.waitForReadyRead(100);
        pass();
    }
    pass();
    const bool whole = restore.exitStatus() == QProcess::NormalExit && restore.exitCode() == 0;
    if (whole)
        psql.write("COMMIT;\n");
    // Without the COMMIT, psql's session ends and the server rolls it all back.
    psql.closeWriteChannel();
    psql.waitForFinished(-1);
    // What the server said (the notices of dropping the old schema, an
    // error) is for the log, not the screen.
    const QString said = QString::fromLocal8Bit(restore.readAllStandardError() + psql.readAllStandardError()).trimmed();
    const bool done = whole && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
    if (!said.isEmpty())
        WriteLogEntry(QStringLiteral("restore of %1 into %2: %3\n  ").arg(file, target.databaseName,
                                                                         done ? QStringLiteral("done")
                                                                              : QStringLiteral("failed"))
                      + LogLines(said).replace(QStringLiteral("\n    "), QStringLiteral("\n  ")));
    if (!done)
        throw DbError(QStringLiteral("restore of %1 failed; nothing was changed (the server's messages are in %2)")
                          .arg(file, ErrorLogPath()));
    // Only the schema is brought up to date: the rows stay as they were backed up.
    auto restored = Database::open(target);
    report.upgradedBy = ApplyMigrations(*restored);
    report.checks << QStringLiteral("every key and constraint rebuilt and checked by the server");
    return report;
}

} // namespace

QString RestoreWouldOverwriteMessage(const QString &where)
{
    return QStringLiteral("%1 already holds a welfare database; restore over it only with --force").arg(where);
}

void BackupDatabase(Database &db, const QString &file)
{
    if (db.isPostgres())
        backupPostgres(db, file);
    else
        backupSqlite(db, file);
}

RestoreReport RestoreDatabase(const ConnectionSettings &target, const QString &file, const RestoreOptions &options)
{
    if (!QFileInfo(file).isReadable())
        throw DbError(QStringLiteral("cannot read the backup %1").arg(file));
    return target.engine == Engine::Postgres ? restorePostgres(target, file, options)
                                             : restoreSqlite(target, file, options);
}

} // namespace welfare
