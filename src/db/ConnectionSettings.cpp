#include "db/ConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace welfare {

ConnectionSettings ConnectionSettings::fromUrl(const QString &url)
{
    ConnectionSettings s;
    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        const QUrl u(url);
        if (!u.isValid() || u.host().isEmpty())
            throw std::invalid_argument("bad PostgreSQL URL");
        s.engine = Engine::Postgres;
        s.host = u.host();
        s.port = u.port(5432);
        s.user = u.userName(QUrl::FullyDecoded);
        s.password = u.password(QUrl::FullyDecoded);
        const QString path = u.path(QUrl::FullyDecoded);
        if (path.size() > 1)
            s.databaseName = path.mid(1);
        const QUrlQuery query(u);
        s.sslMode = query.queryItemValue(QStringLiteral("sslmode"), QUrl::FullyDecoded);
        s.sslRootCert = query.queryItemValue(QStringLiteral("sslrootcert"), QUrl::FullyDecoded);
        s.rolePrefix = query.queryItemValue(QStringLiteral("role_prefix"), QUrl::FullyDecoded);
        static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                       QStringLiteral("require"), QStringLiteral("verify-ca"),
                                       QStringLiteral("verify-full")};
        if (!s.sslMode.isEmpty() && !modes.contains(s.sslMode))
            throw std::invalid_argument("bad sslmode");
        for (const QChar c : s.rolePrefix)
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
                throw std::invalid_argument("bad role_prefix");
        return s;
    }
    QString path = url;
    if (path.startsWith(QLatin1String("sqlite://")))
        path = path.mid(9);
    else if (path.startsWith(QLatin1String("sqlite:")))
        path = path.mid(7);
    if (path.isEmpty() || path.contains(QLatin1String("://")))
        throw std::invalid_argument("bad database URL");
    s.engine = Engine::Sqlite;
    s.sqlitePath = path;
    return s;
}

QString MaskedUrl(const QString &url)
{
    // scheme://user:password@host...; in a damaged URL the password may
    // hold '/' or '@' unencoded, so it runs from the first ':' after the
    // user to the last '@'.
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return url;
    const qsizetype start = scheme + 3;
    const qsizetype at = url.lastIndexOf(u'@');
    if (at < start)
        return url;
    const qsizetype colon = url.indexOf(u':', start);
    if (colon < 0 || colon > at)
        return url;
    return url.left(colon + 1) + QStringLiteral("***") + url.mid(at);
}

QString ConnectionSettings::connectOptions() const
{
    // Values with ';' or spaces cannot pass through the driver's option
    // list; a CA file is a path an administrator chose, so say so plainly.
    QStringList options;
    // The server's records (the audit trail, pg_stat_activity) show which
    // program on which machine a session is.
    options << QStringLiteral("application_name=") + ApplicationName();
    if (!sslMode.isEmpty())
        options << QStringLiteral("sslmode=") + sslMode;
    if (!sslRootCert.isEmpty()) {
        if (sslRootCert.contains(QLatin1Char(';')) || sslRootCert.contains(QLatin1Char(' ')))
            throw std::invalid_argument("sslrootcert path must not hold ';' or spaces");
        options << QStringLiteral("sslrootcert=") + sslRootCert;
    }
    return options.join(QLatin1Char(';'));
}

QString ApplicationName()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("velmora-welfare");
    QString name = app + QLatin1Char('@') + QSysInfo::machineHostName();
    // Only what passes through the driver's option list unquoted.
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_' && c != u'@')
            c = u'_';
    return name.left(63);
}

QString ConnectionSettings::displayHost() const
{
    return engine == Engine::Postgres ? host : QStringLiteral("localhost");
}

QString DefaultSqlitePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        + QStringLiteral("/velmora-welfare");
    return dir + QStringLiteral("/FN_Velmora.sqlite");
}

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/velmora-welfare/welfare.ini");
}

QString ResolveDatabaseUrl(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--database") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--database=")))
            return a.mid(11);
    }
    const QString env = qEnvironmentVariable("WELFARE_DATABASE");
    if (!env.isEmpty())
        return env;
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    const QString fromFile = settings.value(QStringLiteral("database/url")).toString();
    if (!fromFile.isEmpty())
        return fromFile;
    return DefaultSqlitePath();
}

} // namespace welfare
