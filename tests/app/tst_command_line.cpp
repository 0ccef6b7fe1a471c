// The two programs as an IT office starts them: help, version, refusals of
// what they do not know, manual pages, settings that name a database that
// cannot be used, and the URLs server-setup prints.
#include "common/CommandLine.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace welfare;

namespace {

struct Run {
    int status = -1;
    QString out, err;
};

// Settings, data and log folders of its own (nothing of the user running
// the tests), and no database from the environment.
QProcessEnvironment environmentIn(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WELFARE_DATABASE"));
    env.remove(QStringLiteral("WELFARE_READ_DATABASE"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    return env;
}

Run run(const QString &program, const QStringList &arguments, const QString &home, const QByteArray &input = {},
        const QProcessEnvironment &extra = {})
{
    QProcess p;
    QProcessEnvironment env = environmentIn(home);
    env.insert(extra);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QString kProgram = QStringLiteral(WELFARE_PROGRAM);
const QString kAdmin = QStringLiteral(WELFARE_ADMIN_PROGRAM);

void writeSettings(const QString &home, const QString &text)
{
    QDir().mkpath(home + QStringLiteral("/config/velmora-welfare"));
    QFile f(home + QStringLiteral("/config/velmora-welfare/welfare.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

QString embeddedFile(const QString &home) { return home + QStringLiteral("/data/velmora-welfare/FN_Velmora.sqlite"); }

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void helpVersionAndRefusals_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("program help") << kProgram << QStringList{"--help"} << 0 << "--read-database URL" << "";
        QTest::newRow("program version") << kProgram << QStringList{"--version"} << 0
                                         << "velmora-welfare " + ProgramVersion() << "";
        QTest::newRow("program unknown option") << kProgram << QStringList{"--databse", "x"} << 2 << ""
                                                << "unknown option: --databse";
        QTest::newRow("admin help") << kAdmin << QStringList{"--help"} << 0 << "set-gate-password" << "";
        QTest::newRow("admin help after a command") << kAdmin << QStringList{"restore", "--help"} << 0 << "usage:"
                                                    << "";
        QTest::newRow("admin version") << kAdmin << QStringList{"--version"} << 0 << ProgramVersion() << "";
        QTest::newRow("admin unknown option") << kAdmin << QStringList{"--forse", "restore", "x"} << 2 << ""
                                              << "unknown option: --forse";
        QTest::newRow("admin unknown command") << kAdmin << QStringList{"frobnicate"} << 2 << ""
                                               << "unknown command: frobnicate";
        QTest::newRow("admin nothing") << kAdmin << QStringList{} << 2 << "" << "usage:";
    }

    // --help and --version print and exit 0 (the program without starting
    // its window or creating a database); anything unknown is refused with
    // the usage and exit status 2.
    void helpVersionAndRefusals()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        const Run r = run(program, arguments, home.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        if (status == 2)
            QVERIFY2(r.err.contains(QStringLiteral("usage: ")), qPrintable(r.err));
        QVERIFY(!QFile::exists(embeddedFile(home.path())));
    }

    // The usage, the manual pages and the commands the tool carries out are
    // one list: every command of the table is known to the tool, and the
    // installed pages name every command and option of their program.
    void oneTableForUsageAndManual()
    {
        QTemporaryDir home;
        const Run help = run(kAdmin, {"--help"}, home.path());
        for (const CommandLineRow &row : CommandLineTable()) {
            if (QLatin1String(row.program) != QLatin1String("welfare-admin"))
                continue;
            QVERIFY2(help.out.contains(QLatin1String(row.name)), row.name);
            if (row.kind != CommandLineKind::Command)
                continue;
            // Against a folder that is no database: what fails is the
            // database or the arguments, never the command's name.
            const Run r = run(kAdmin, {"--database", home.path() + "/none/x.sqlite", row.name}, home.path());
            QVERIFY2(!r.err.contains(QStringLiteral("unknown command")), row.name);
        }
        for (const QString &page : {QStringLiteral("welfare-admin"), QStringLiteral("velmora-welfare")}) {
            QProcess unzip;
            unzip.start(QStringLiteral("gzip"), {"-dc", QStringLiteral(WELFARE_MAN_DIR "/") + page + ".1.gz"});
            QVERIFY(unzip.waitForFinished());
            const QString text = QString::fromUtf8(unzip.readAllStandardOutput());
            QVERIFY2(text.startsWith(QStringLiteral(".TH")), qPrintable(page));
            for (const char *marker : {"@VERSION@", "@OPTIONS@", "@COMMANDS@"})
                QVERIFY2(!text.contains(QLatin1String(marker)), marker);
            for (const CommandLineRow &row : CommandLineTable())
                if (page == QLatin1String(row.program))
                    QVERIFY2(text.contains(QString::fromLatin1(row.name).replace(u'-', QStringLiteral("\\-"))),
                             row.name);
        }
    }

    // The guide's settings file names a shared database: when it cannot be
    // read or reached, both programs stop and say which setting it was;
    // neither creates the embedded file with its demo users instead.
    void namedDatabaseNeverFallsBack_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // The guide's two-server line, on ports where nothing listens.
        QTest::newRow("unreachable two servers")
            << "[database]\nurl=postgresql://fn_velmora_gate@127.0.0.1:1,127.0.0.1:2/FN_Velmora?"
               "target_session_attrs=read-write&sslmode=verify-full&sslrootcert=/etc/velmora-welfare/ca.pem\n"
            << 1 << "127.0.0.1:1,127.0.0.1:2";
        QTest::newRow("misspelt parameter")
            << "[database]\nurl=postgresql://fn_velmora_gate@db1.example.ac.th:5432,db2.example.ac.th:5432/FN_Velmora?"
               "target_session_attrs=read-write&sslmod=verify-full\n"
            << 2 << "sslmod";
        QTest::newRow("empty") << "[database]\nurl=\n" << 2 << "ว่างเปล่า";
    }

    void namedDatabaseNeverFallsBack()
    {
        QFETCH(QString, settings);
        QFETCH(int, status);
        QFETCH(QString, said);
        QTemporaryDir home;
        writeSettings(home.path(), settings);
        const Run r = run(kAdmin, {"check"}, home.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        if (status == 2)
            QVERIFY2(r.err.contains(QStringLiteral("ค่า url ในหมวด [database] ของแฟ้มตั้งค่า")), qPrintable(r.err));
        QVERIFY(!QFile::exists(embeddedFile(home.path())));

        // The program shows its message in a box; the same text goes to
        // standard error first, and the program is then ended here.
        QProcess p;
        p.setProcessEnvironment(environmentIn(home.path()));
        p.start(kProgram, {});
        QString err;
        QElapsedTimer waited;
        waited.start();
        while (!err.contains(said) && p.state() != QProcess::NotRunning && waited.elapsed() < 30000) {
            p.waitForReadyRead(200);
            err += QString::fromUtf8(p.readAllStandardError());
        }
        p.kill();
        p.waitForFinished();
        err += QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("แฟ้มตั้งค่า")), qPrintable(err));
        QVERIFY(!QFile::exists(embeddedFile(home.path())));
    }

    // server-setup prints URLs that keep the TLS settings and the choice
    // among servers it was given, and the prefix it set up with.
    void serverSetupKeepsTls()
    {
        if (qEnvironmentVariableIsEmpty("PGHOST"))
            QSKIP("needs a PostgreSQL server (PGHOST)");
        const QString name = QStringLiteral("welfare_setup_%1").arg(QCoreApplication::applicationPid());
        const QString prefix = name + QStringLiteral("_x_");
        const QString host = qEnvironmentVariable("PGHOST"), port = qEnvironmentVariable("PGPORT", "5432");
        const QString url = QStringLiteral("postgresql://%1@%2:%3/%4?sslmode=prefer&sslrootcert=/etc/ssl/certs/"
                                           "ca-certificates.crt&target_session_attrs=read-write")
                                .arg(qEnvironmentVariable("PGUSER"), host, port, name);
        QTemporaryDir home;
        QProcessEnvironment pg;
        pg.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("PGPASSWORD"));
        const Run r = run(kAdmin, {"--database", url, "server-setup", "--prefix", prefix}, home.path(),
                          "owner-pw\ngate-pw\n", pg);
        // The server's own roles and database go, whatever happened.
        ConnectionSettings admin = ConnectionSettings::fromUrl(url);
        admin.databaseName = qEnvironmentVariable("PGDATABASE", "postgres");
        admin.password = qEnvironmentVariable("PGPASSWORD");
        {
            auto server = Database::open(admin);
            server->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            QSqlQuery q = server->exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE starts_with(rolname, ?)"),
                                       {prefix});
            QStringList roles;
            while (q.next())
                roles << QLatin1Char('"') + q.value(0).toString() + QLatin1Char('"');
            if (!roles.isEmpty())
                server->exec(QStringLiteral("DROP ROLE IF EXISTS ") + roles.join(QStringLiteral(", ")));
        }
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QStringList printed;
        for (const QString &line : r.out.split(u'\n'))
            if (line.startsWith(QStringLiteral("workstations: ")) || line.startsWith(QStringLiteral("administration: ")))
                printed << line.section(u' ', 1, 1);
        QCOMPARE(printed.size(), 2);
        const ConnectionSettings given = ConnectionSettings::fromUrl(url);
        for (const QString &u : printed) {
            const ConnectionSettings back = ConnectionSettings::fromUrl(u);
            QCOMPARE(back.sslMode, given.sslMode);
            QCOMPARE(back.sslRootCert, given.sslRootCert);
            QCOMPARE(back.targetSessionAttrs, given.targetSessionAttrs);
            QCOMPARE(back.rolePrefix, prefix);
            QCOMPARE(back.hostsAndPorts(), given.hostsAndPorts());
        }
        QCOMPARE(ConnectionSettings::fromUrl(printed.at(0)).user, prefix + QStringLiteral("gate"));
        QCOMPARE(ConnectionSettings::fromUrl(printed.at(1)).user, prefix + QStringLiteral("owner"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
