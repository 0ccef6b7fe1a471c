#include "db/ConnectionSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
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
