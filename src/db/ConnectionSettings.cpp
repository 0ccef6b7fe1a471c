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

namespace {

// libpq's URL may name several hosts ("db1:5432,db2:5433"), which QUrl
// cannot read. The list is taken out here, and the URL handed back names the
// first host only, for QUrl to read the rest of it.
QString takeHostList(const QString &url, QStringList &hosts, QList<int> &ports)
{
    const qsizetype start = url.indexOf(QLatin1String("://")) + 3;
    qsizetype end = start;
    while (end < url.size() && url.at(end) != u'/' && url.at(end) != u'?')
        ++end;
    const QString authority = url.mid(start, end - start);
    const qsizetype at = authority.lastIndexOf(u'@');
    const QString list = authority.mid(at + 1);
    if (!list.contains(u','))
        return url;
    const QStringList entries = list.split(u',');
    for (const QString &entry : entries) {
        // "host", "host:port", "[v6]" or "[v6]:port"
        const qsizetype close = entry.startsWith(u'[') ? entry.indexOf(u']') : -1;
        const qsizetype colon = entry.indexOf(u':', close < 0 ? 0 : close);
        QString host = entry.left(colon < 0 ? entry.size() : colon);
        if (close > 0)
            host = host.mid(1, close - 1);
        int port = 5432;
        if (colon >= 0) {
            bool ok = false;
            port = entry.mid(colon + 1).toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                throw std::invalid_argument("bad port in PostgreSQL URL");
        }
        if (host.isEmpty() || (entry.startsWith(u'[') && close < 0))
            throw std::invalid_argument("bad host in PostgreSQL URL");
        hosts << QUrl::fromPercentEncoding(host.toUtf8());
        ports << port;
    }
    return url.left(start) + authority.left(at + 1) + entries.first() + url.mid(end);
}

} // namespace

ConnectionSettings ConnectionSettings::fromUrl(const QString &url)
{
    ConnectionSettings s;
    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        QStringList hosts;
        QList<int> ports;
        const QUrl u(takeHostList(url, hosts, ports));
        if (!u.isValid() || u.host().isEmpty())
            throw std::invalid_argument("bad PostgreSQL URL");
        s.engine = Engine::Postgres;
        s.host = u.host();
        s.port = u.port(5432);
        if (!hosts.isEmpty()) {
            s.host = hosts.join(u',');
            s.port = ports.first();
            if (ports.count(s.port) != ports.size())
                s.hostPorts = ports;
            // A host that does not answer at all (switched off, cut off)
            // would otherwise hold the program until the network gives up.
            s.connectTimeout = QStringLiteral("10");
        }
        s.user = u.userName(QUrl::FullyDecoded);
        s.password = u.password(QUrl::FullyDecoded);
        const QString path = u.path(QUrl::FullyDecoded);
        if (path.size() > 1)
            s.databaseName = path.mid(1);
        const QUrlQuery query(u);
        s.sslMode = query.queryItemValue(QStringLiteral("sslmode"), QUrl::FullyDecoded);
        s.sslRootCert = query.queryItemValue(QStringLiteral("sslrootcert"), QUrl::FullyDecoded);
        s.rolePrefix = query.queryItemValue(QStringLiteral("role_prefix"), QUrl::FullyDecoded);
        s.targetSessionAttrs = query.queryItemValue(QStringLiteral("target_session_attrs"), QUrl::FullyDecoded);
        if (query.hasQueryItem(QStringLiteral("connect_timeout")))
            s.connectTimeout = query.queryItemValue(QStringLiteral("connect_timeout"), QUrl::FullyDecoded);
        static const QStringList attrs{QStringLiteral("any"), QStringLiteral("read-write"),
                                       QStringLiteral("read-only"), QStringLiteral("primary"),
                                       QStringLiteral("standby"), QStringLiteral("prefer-standby")};
        if (!s.targetSessionAttrs.isEmpty() && !attrs.contains(s.targetSessionAttrs))
            throw std::invalid_argument("bad target_session_attrs");
        bool seconds = true;
        if (!s.connectTimeout.isEmpty() && (s.connectTimeout.toUInt(&seconds), !seconds))
            throw std::invalid_argument("bad connect_timeout");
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
    // Hosts with ports of their own: libpq's list (the driver's single port
    // is left unset then).
    if (!hostPorts.isEmpty())
        options << QStringLiteral("port=") + portText();
    if (!sslMode.isEmpty())
        options << QStringLiteral("sslmode=") + sslMode;
    if (!sslRootCert.isEmpty()) {
        if (sslRootCert.contains(QLatin1Char(';')) || sslRootCert.contains(QLatin1Char(' ')))
            throw std::invalid_argument("sslrootcert path must not hold ';' or spaces");
        options << QStringLiteral("sslrootcert=") + sslRootCert;
    }
    if (!targetSessionAttrs.isEmpty())
        options << QStringLiteral("target_session_attrs=") + targetSessionAttrs;
    if (!connectTimeout.isEmpty())
        options << QStringLiteral("connect_timeout=") + connectTimeout;
    // Set when the session starts, so that a reconnection keeps it.
    if (readOnly)
        options << QStringLiteral("options=-cdefault_transaction_read_only=on");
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

QString ConnectionSettings::portText() const
{
    if (hostPorts.isEmpty())
        return QString::number(port);
    QStringList out;
    for (const int p : hostPorts)
        out << QString::number(p);
    return out.join(u',');
}

QString ConnectionSettings::hostsAndPorts() const
{
    const QStringList hosts = host.split(u',');
    QStringList out;
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        const QString &h = hosts.at(i);
        out << (h.contains(u':') ? QLatin1Char('[') + h + QLatin1Char(']') : h) + QLatin1Char(':')
                   + QString::number(i < hostPorts.size() ? hostPorts.at(i) : port);
    }
    return out.join(u',');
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

namespace {

// The command line's "--OPTION URL" or "--OPTION=URL", then the environment
// variable, then the settings file's key.
QString resolveUrl(const QStringList &arguments, const QString &option, const char *variable, const QString &key)
{
    const QString withValue = option + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == option && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(withValue))
            return a.mid(withValue.size());
    }
    const QString env = qEnvironmentVariable(variable);
    if (!env.isEmpty())
        return env;
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    return settings.value(key).toString();
}

} // namespace

QString ResolveDatabaseUrl(const QStringList &arguments)
{
    const QString url = resolveUrl(arguments, QStringLiteral("--database"), "WELFARE_DATABASE",
                                   QStringLiteral("database/url"));
    return url.isEmpty() ? DefaultSqlitePath() : url;
}

QString ResolveReadingUrl(const QStringList &arguments)
{
    return resolveUrl(arguments, QStringLiteral("--read-database"), "WELFARE_READ_DATABASE",
                      QStringLiteral("database/read_url"));
}

ConnectionSettings ReadingSettings(const QString &url)
{
    ConnectionSettings s = ConnectionSettings::fromUrl(url);
    if (s.targetSessionAttrs.isEmpty())
        s.targetSessionAttrs = QStringLiteral("prefer-standby");
    s.readOnly = true;
    return s;
}

} // namespace welfare
