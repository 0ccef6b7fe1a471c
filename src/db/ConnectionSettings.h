#pragma once
// Where the database is: an SQLite file or a PostgreSQL server, named by one
// URL taken from the command line, the environment or the settings file.
#include <QString>
#include <QStringList>

namespace welfare {

enum class Engine { Sqlite, Postgres };

struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath;   // Sqlite
    QString host;         // Postgres
    int port = 5432;
    QString user;
    QString password;
    QString databaseName = QStringLiteral("FN_Velmora");
    // PostgreSQL over a network: libpq's "sslmode" ("verify-full" checks the
    // server's certificate and name against "sslrootcert", a CA file).
    QString sslMode;
    QString sslRootCert;
    // The prefix of this database's roles when it is not the one its name
    // gives (a database restored under another name).
    QString rolePrefix;

    // libpq connection options beyond host, port, user and database, as Qt's
    // driver takes them ("key=value;key=value").
    QString connectOptions() const;

    // "postgresql://user:password@host:port/dbname?sslmode=verify-full&sslrootcert=/etc/ssl/ca.pem",
    // "sqlite:/path/file" or a
    // bare file path. Throws std::invalid_argument for anything else.
    static ConnectionSettings fromUrl(const QString &url);
    QString displayHost() const;   // for the status bar
};

// The URL fit to show: its password, if any, replaced by "***" (also in a
// URL too damaged to read). An empty password in the URL lets the server
// login take it from PGPASSWORD or the password file (~/.pgpass, or the
// file PGPASSFILE names), the PostgreSQL way.
QString MaskedUrl(const QString &url);

// The URL in force: "--database URL" among the arguments, then the
// environment variable WELFARE_DATABASE, then "database/url" in the settings
// file, then the embedded file under the user's data folder.
QString ResolveDatabaseUrl(const QStringList &arguments);
QString DefaultSqlitePath();
// "program@machine": the application name every connection gives the server.
QString ApplicationName();
QString SettingsFilePath();

} // namespace welfare
