#pragma once
// Where the database is: an SQLite file or a PostgreSQL server, named by one
// URL taken from the command line, the environment or the settings file.
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

enum class Engine { Sqlite, Postgres };

struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath;   // Sqlite
    QString host;         // Postgres: one host, or several as libpq lists them ("db1,db2")
    int port = 5432;      // every host's port, unless hostPorts gives each its own
    QList<int> hostPorts; // one per host, when several hosts have different ports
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
    // libpq's choice among several hosts: "read-write" finds the primary
    // (after a failover, the promoted standby), "prefer-standby" a standby
    // when one is up. connect_timeout: seconds before a host that does not
    // answer is given up for the next.
    QString targetSessionAttrs;
    QString connectTimeout;
    // The reading connection: the server refuses it any write.
    bool readOnly = false;

    // libpq connection options beyond host, port, user and database, as Qt's
    // driver takes them ("key=value;key=value").
    QString connectOptions() const;
    // libpq's "port": "5432", or one per host ("5432,5433").
    QString portText() const;
    // "db1:5432,db2:5433", as a URL names the hosts.
    QString hostsAndPorts() const;

    // "postgresql://user:password@host:port/dbname?sslmode=verify-full&sslrootcert=/etc/ssl/ca.pem",
    // with several hosts "postgresql://user@db1:5432,db2:5432/dbname?target_session_attrs=read-write",
    // "sqlite:/path/file" or a
    // bare file path. Throws std::invalid_argument for anything else.
    static ConnectionSettings fromUrl(const QString &url);
    // The URL for another login to the same server and database:
    // "postgresql://USER@db1:5432,db2:5432/FN_Velmora?sslmode=…", keeping the
    // TLS settings, the choice among hosts and the role prefix (the rest of
    // what the URL gave is the workstation's own business). No password.
    QString urlFor(const QString &user) const;
    QString displayHost() const;   // for the status bar
    // Every host with its port, one per line, for the status bar's tooltip.
    QString hostList() const;
};

// The URL fit to show: its password, if any, replaced by "***" (also in a
// URL too damaged to read). An empty password in the URL lets the server
// login take it from PGPASSWORD or the password file (~/.pgpass, or the
// file PGPASSFILE names), the PostgreSQL way.
QString MaskedUrl(const QString &url);

// A database named by the command line, the environment or the settings
// file, and where it was named (in Thai, for messages): "ตัวเลือก --database
// บนบรรทัดคำสั่ง", "ตัวแปรสภาพแวดล้อม WELFARE_DATABASE", or the settings
// file's group, key and path. `named` is false when nothing names one.
struct NamedDatabase {
    QString url;
    QString origin;
    bool named = false;
};

// The URL in force:  "--database URL" among the arguments, then the
// environment variable WELFARE_DATABASE, then "database/url" in the settings
// file, then the embedded file under the user's data folder.
NamedDatabase ResolveDatabase(const QStringList &arguments);
QString ResolveDatabaseUrl(const QStringList &arguments);
// The reading connection's URL (enquiries, registers, statistics, exports):
// "--read-database URL", then WELFARE_READ_DATABASE, then "database/read_url"
// in the settings file; empty when none is set (they read through the main
// connection).
NamedDatabase ResolveReading(const QStringList &arguments);
QString ResolveReadingUrl(const QStringList &arguments);
// The settings of a named database (the reading connection's when
// `reading`). Anything that cannot be read whole throws
// std::invalid_argument with a Thai message naming the setting, where it was
// set and what is wrong: nothing else is opened in its place.
ConnectionSettings SettingsOf(const NamedDatabase &named, bool reading = false);
extern const char16_t kBadDatabaseSettingMessage[];
// "group/key" of the settings file, read whole (commas and all), or nothing
// when the file or the key is missing.
std::optional<QString> SettingsFileValue(const QString &groupAndKey);
// The reading connection's settings from its URL: read-only, and a standby
// when one is up unless the URL chooses otherwise.
ConnectionSettings ReadingSettings(const QString &url);
QString DefaultSqlitePath();
// "program@machine": the application name every connection gives the server.
QString ApplicationName();
QString SettingsFilePath();

} // namespace welfare
