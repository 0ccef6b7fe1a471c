#include "db/ConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <cctype>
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
                throw std::invalid_argument("เลขพอร์ตของเครื่องแม่ข่ายไม่ถูกต้อง (ต้องเป็นเลข 1 ถึง 65535)");
        }
        if (host.isEmpty() || (entry.startsWith(u'[') && close < 0))
            throw std::invalid_argument("ชื่อเครื่องแม่ข่ายในรายการไม่ถูกต้อง (เว้นว่างหรือวงเล็บไม่ครบ)");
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
            throw std::invalid_argument("รูปแบบ URL ของ PostgreSQL ไม่ถูกต้อง (postgresql://ผู้ใช้@เครื่อง:พอร์ต/ฐานข้อมูล)");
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
            throw std::invalid_argument("ค่า target_session_attrs ไม่ถูกต้อง (any, read-write, read-only, primary, standby "
                                        "หรือ prefer-standby)");
        bool seconds = true;
        if (!s.connectTimeout.isEmpty() && (s.connectTimeout.toUInt(&seconds), !seconds))
            throw std::invalid_argument("ค่า connect_timeout ต้องเป็นจำนวนวินาที");
        static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                       QStringLiteral("require"), QStringLiteral("verify-ca"),
                                       QStringLiteral("verify-full")};
        if (!s.sslMode.isEmpty() && !modes.contains(s.sslMode))
            throw std::invalid_argument("ค่า sslmode ไม่ถูกต้อง (disable, allow, prefer, require, verify-ca หรือ verify-full)");
        if (s.sslRootCert.contains(u';') || s.sslRootCert.contains(u' '))
            throw std::invalid_argument("ชื่อแฟ้ม sslrootcert ต้องไม่มีเครื่องหมาย ; หรือช่องว่าง");
        // A misspelt parameter would be dropped without a word, and with it
        // (for sslmode) the check of the server's certificate.
        static const QStringList known{QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                       QStringLiteral("role_prefix"), QStringLiteral("target_session_attrs"),
                                       QStringLiteral("connect_timeout")};
        for (const auto &item : query.queryItems())
            if (!known.contains(item.first))
                throw std::invalid_argument(
                    QStringLiteral("โปรแกรมไม่รู้จักค่า %1 ใน URL (ที่ใช้ได้: %2)")
                        .arg(item.first, known.join(QStringLiteral(", ")))
                        .toStdString());
        for (const QChar c : s.rolePrefix)
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
                throw std::invalid_argument("ค่า role_prefix ใช้ได้เฉพาะอักษรอังกฤษตัวเล็ก ตัวเลข และ _");
        return s;
    }
    QString path = url;
    if (path.startsWith(QLatin1String("sqlite://")))
        path = path.mid(9);
    else if (path.startsWith(QLatin1String("sqlite:")))
        path = path.mid(7);
    if (path.isEmpty() || path.contains(QLatin1String("://")))
        throw std::invalid_argument("ไม่ใช่ชื่อฐานข้อมูลที่โปรแกรมรู้จัก (postgresql://… หรือชื่อแฟ้ม SQLite)");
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
            throw std::invalid_argument("ชื่อแฟ้ม sslrootcert ต้องไม่มีเครื่องหมาย ; หรือช่องว่าง");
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

QString ConnectionSettings::urlFor(const QString &user) const
{
    QStringList query;
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            query << QLatin1String(key) + QLatin1Char('=') + QString::fromUtf8(QUrl::toPercentEncoding(value, "/"));
    };
    add("target_session_attrs", targetSessionAttrs);
    add("sslmode", sslMode);
    add("sslrootcert", sslRootCert);
    add("role_prefix", rolePrefix);
    return QStringLiteral("postgresql://") + QString::fromUtf8(QUrl::toPercentEncoding(user)) + QLatin1Char('@')
           + hostsAndPorts() + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(databaseName))
           + (query.isEmpty() ? QString() : QLatin1Char('?') + query.join(QLatin1Char('&')));
}

QString ConnectionSettings::hostList() const
{
    return engine == Engine::Postgres ? hostsAndPorts().replace(u',', u'\n') : sqlitePath;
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

// One value of the settings file's escapes, as QSettings writes them.
QString unescaped(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else if (n == u'r')
            out += u'\r';
        else if (n == u'x') {
            qsizetype j = i + 1;
            while (j < text.size() && j < i + 5 && isxdigit(text.at(j).toLatin1()))
                ++j;
            out += QChar(char16_t(text.mid(i + 1, j - i - 1).toUInt(nullptr, 16)));
            i = j - 1;
        } else
            out += n;
    }
    return out;
}

// The command line's "--OPTION URL" or "--OPTION=URL", then the environment
// variable, then the settings file's key. An option without its value names
// a database all the same: it must not fall through to another.
NamedDatabase resolveUrl(const QStringList &arguments, const QString &option, const char *variable,
                         const QString &key)
{
    NamedDatabase named;
    const QString withValue = option + QLatin1Char('=');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == option || a.startsWith(withValue)) {
            named.origin = QStringLiteral("ตัวเลือก %1 บนบรรทัดคำสั่ง").arg(option);
            named.url = a == option ? arguments.value(i + 1) : a.mid(withValue.size());
            named.named = true;
            return named;
        }
    }
    const QString env = qEnvironmentVariable(variable);
    if (!env.isEmpty()) {
        named.origin = QStringLiteral("ตัวแปรสภาพแวดล้อม %1").arg(QLatin1String(variable));
        named.url = env;
        named.named = true;
        return named;
    }
    if (const std::optional<QString> value = SettingsFileValue(key)) {
        const qsizetype slash = key.indexOf(u'/');
        named.origin = QStringLiteral("ค่า %1 ในหมวด [%2] ของแฟ้มตั้งค่า %3")
                           .arg(key.mid(slash + 1), key.left(slash), SettingsFilePath());
        named.url = *value;
        named.named = true;
    }
    return named;
}

} // namespace

std::optional<QString> SettingsFileValue(const QString &groupAndKey)
{
    // QSettings would split a value at its commas (the list of hosts of a
    // URL) and hand back a list, which reads as an empty text. The file is
    // read here instead, each value whole, to the end of its line.
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const qsizetype slash = groupAndKey.indexOf(u'/');
    const QString wantedGroup = slash < 0 ? QStringLiteral("General") : groupAndKey.left(slash);
    const QString wantedKey = groupAndKey.mid(slash + 1);
    QString group = QStringLiteral("General");
    std::optional<QString> found;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = unescaped(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || group != wantedGroup || unescaped(line.left(eq).trimmed()) != wantedKey)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        found = unescaped(value);   // a key given twice: the last line counts
    }
    return found;
}

NamedDatabase ResolveDatabase(const QStringList &arguments)
{
    NamedDatabase named = resolveUrl(arguments, QStringLiteral("--database"), "WELFARE_DATABASE",
                                     QStringLiteral("database/url"));
    if (!named.named)
        named.url = DefaultSqlitePath();
    return named;
}

NamedDatabase ResolveReading(const QStringList &arguments)
{
    return resolveUrl(arguments, QStringLiteral("--read-database"), "WELFARE_READ_DATABASE",
                      QStringLiteral("database/read_url"));
}

QString ResolveDatabaseUrl(const QStringList &arguments) { return ResolveDatabase(arguments).url; }

QString ResolveReadingUrl(const QStringList &arguments) { return ResolveReading(arguments).url; }

const char16_t kBadDatabaseSettingMessage[] =
    u"ค่าฐานข้อมูลที่ตั้งไว้ใช้ไม่ได้: %1\r%2\rโปรแกรมจะไม่เปิดฐานข้อมูลอื่นแทน กรุณาแก้ไขค่านี้ หรือแจ้งผู้ดูแลระบบ";

ConnectionSettings SettingsOf(const NamedDatabase &named, bool reading)
{
    try {
        if (named.url.trimmed().isEmpty())
            throw std::invalid_argument("ไม่มีค่า (ว่างเปล่า)");
        return reading ? ReadingSettings(named.url) : ConnectionSettings::fromUrl(named.url);
    } catch (const std::invalid_argument &e) {
        throw std::invalid_argument(QString::fromUtf16(kBadDatabaseSettingMessage)
                                        .arg(named.origin, QString::fromUtf8(e.what()))
                                        .toStdString());
    }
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
