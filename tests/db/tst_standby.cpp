// A primary and a streaming standby on this machine: the reports read
// through the standby and show up to when it has replayed; when the primary
// is lost and the standby promoted, the same connection carries on with the
// new primary, and nothing committed is lost.
#include "app/LoginService.h"
#include "../claims/medical/tst_medical_entry_fixture.h"
#include "common/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Roles.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "reports/Rep_Berg_Doc_ID.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace welfare;
using welfare::test::ClerkSession;

namespace {

const QString kBin = qEnvironmentVariable("WELFARE_PG_BINDIR", QStringLiteral("/usr/lib/postgresql/15/bin"));
const QString kSuperPassword = QStringLiteral("pair-super-pw");
const QString kUser = QStringLiteral("tester");
const QString kUserPassword = QStringLiteral("tester-pw");
const QString kDbName = QStringLiteral("welfare_pair");

// A port nothing listens on now: the one the system picks for port 0.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Two clusters in a temporary folder. PostgreSQL refuses to run as root
// (the test command runs as root in CI): then the clusters belong to the
// "postgres" account and its tools run as that account.
class ServerPair {
public:
    ~ServerPair()
    {
        for (const QString &data : {primaryData(), standbyData()})
            if (QFile::exists(data + QStringLiteral("/postmaster.pid")))
                tool(QStringLiteral("pg_ctl"), {QStringLiteral("stop"), QStringLiteral("-D"), data,
                                                QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w")});
    }

    // Empty when both run; else why not.
    QString start()
    {
        if (!QFile::exists(kBin + QStringLiteral("/initdb")))
            return QStringLiteral("no PostgreSQL server programs in ") + kBin;
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        if (::geteuid() == 0) {
            const passwd *pg = ::getpwnam("postgres");
            if (!pg)
                return QStringLiteral("running as root without a postgres account");
            m_runAs = QStringLiteral("postgres");
            if (::chown(QFile::encodeName(m_dir.path()).constData(), pg->pw_uid, pg->pw_gid) != 0)
                return QStringLiteral("cannot hand the temporary folder to postgres");
        }
        const QString pwfile = m_dir.filePath(QStringLiteral("pw"));
        writeFile(pwfile, kSuperPassword.toUtf8());
        primaryPort = freePort();
        standbyPort = freePort();
        QString out;
        if (!tool(QStringLiteral("initdb"), {QStringLiteral("-D"), primaryData(), QStringLiteral("-U"), QStringLiteral("postgres"),
                                             QStringLiteral("--pwfile=") + pwfile, QStringLiteral("--auth-local=trust"),
                                             QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"),
                                             QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("-N")},
                  &out))
            return out;
        // Quick to start and stop; durability is not what is tested here
        // (a stopped primary hands its standby every change all the same).
        appendFile(primaryData() + QStringLiteral("/postgresql.conf"),
                   QStringLiteral("listen_addresses = '127.0.0.1'\nunix_socket_directories = '%1'\nfsync = off\n"
                                  "shared_buffers = 16MB\nmax_connections = 40\nport = %2\n")
                       .arg(m_dir.path())
                       .arg(primaryPort));
        if (!startServer(primaryData(), &out))
            return out;
        if (!tool(QStringLiteral("pg_basebackup"),
                  {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QString::number(primaryPort),
                   QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-D"), standbyData(),
                   QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("-c"),
                   QStringLiteral("fast"), QStringLiteral("-w")},
                  &out))
            return out;
        appendFile(standbyData() + QStringLiteral("/postgresql.conf"),
                   QStringLiteral("port = %1\n").arg(standbyPort));
        if (!startServer(standbyData(), &out))
            return out;
        return {};
    }

    void stopPrimary()
    {
        // A fast stop ends every session (rolling back what was open) and
        // hands the standby every committed change before the server ends.
        QString out;
        QVERIFY2(tool(QStringLiteral("pg_ctl"), {QStringLiteral("stop"), QStringLiteral("-D"), primaryData(),
                                                 QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w")},
                      &out),
                 qPrintable(out));
    }
    void promoteStandby()
    {
        QString out;
        QVERIFY2(tool(QStringLiteral("pg_ctl"), {QStringLiteral("promote"), QStringLiteral("-D"), standbyData(),
                                                 QStringLiteral("-w")},
                      &out),
                 qPrintable(out));
    }

    // A gate's URL naming both servers, in either order (libpq's session
    // kind, not the order, must pick the server).
    enum class First { Primary, Standby };
    QString url(First first, const QString &query = {}) const
    {
        const int a = first == First::Primary ? primaryPort : standbyPort;
        const int b = first == First::Primary ? standbyPort : primaryPort;
        return QStringLiteral("postgresql://gate@127.0.0.1:%1,127.0.0.1:%2/%3?%4").arg(a).arg(b).arg(kDbName, query);
    }
    QString primaryUrl(const QString &dbname) const
    {
        return QStringLiteral("postgresql://postgres:%1@127.0.0.1:%2/%3").arg(kSuperPassword).arg(primaryPort).arg(dbname);
    }

    int primaryPort = 0;
    int standbyPort = 0;

private:
    QString primaryData() const { return m_dir.filePath(QStringLiteral("primary")); }
    QString standbyData() const { return m_dir.filePath(QStringLiteral("standby")); }

    bool startServer(const QString &data, QString *out)
    {
        return tool(QStringLiteral("pg_ctl"), {QStringLiteral("start"), QStringLiteral("-D"), data, QStringLiteral("-l"),
                                               data + QStringLiteral(".log"), QStringLiteral("-w"), QStringLiteral("-t"),
                                               QStringLiteral("60")},
                    out);
    }

    bool tool(const QString &name, const QStringList &arguments, QString *out = nullptr)
    {
        QProcess p;
        // The test command's own server (PGHOST and friends) is not these.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &key : env.keys())
            if (key.startsWith(QLatin1String("PG")))
                env.remove(key);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString program = kBin + QLatin1Char('/') + name;
        if (m_runAs.isEmpty())
            p.start(program, arguments);
        else
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), m_runAs, QStringLiteral("--"), program} + arguments);
        p.waitForFinished(120000);
        if (out)
            *out = name + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        if (!m_runAs.isEmpty())
            if (const passwd *pg = ::getpwnam("postgres"))
                (void)::chown(QFile::encodeName(path).constData(), pg->pw_uid, pg->pw_gid);
    }
    static void appendFile(const QString &path, const QString &text)
    {
        QFile f(path);
        f.open(QIODevice::Append);
        f.write(text.toUtf8());
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/welfare-pair-XXXXXX")};
    QString m_runAs;
};

// The user's own login, as the program logs in, through `url`'s servers.
std::unique_ptr<Database> login(const ConnectionSettings &servers)
{
    UserLoginFailure failure = UserLoginFailure::None;
    auto db = OpenUserConnection(servers, kUser, kUserPassword, &failure);
    if (!db) {
        // Why, in the server's words.
        ConnectionSettings direct = servers;
        direct.user = UserRoleName(RolePrefix(servers), kUser);
        direct.password = kUserPassword;
        try {
            Database::open(direct);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("the test user cannot log in: ") + e.text());
        }
        throw DbError(QStringLiteral("the test user logged in without a password"));
    }
    db->setClock(MakeFixedClock(QDateTime(QDate(2023, 10, 5), QTime(9, 30))));
    return db;
}

int serverPort(Database &db) { return db.scalar(QStringLiteral("SELECT inet_server_port()")).toInt(); }

QStringList claimNumbers(Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Berg_Doc_ID FROM T_PAY_Health ORDER BY Berg_Doc_ID"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

class TestStandby : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        try {
            prepare();
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text() + QLatin1Char(' ') + e.statement()));
        }
        if (!m_skip.isEmpty())
            QSKIP(qPrintable(m_skip));
    }

    // A register read through the standby shows a claim once the standby has
    // replayed it, and its foot says up to when; a reading connection that
    // finds no standby reads from the primary and still may not write.
    void reportsReadFromTheStandby() { failOnThrow([this] { readFromTheStandby(); }); }
    void failoverKeepsCommittedSaves() { failOnThrow([this] { failOver(); }); }

    void cleanupTestCase()
    {
        m_reading.reset();
        m_main.reset();
    }

private:
    // An exception out of a test slot would end the program before the
    // servers are stopped; it fails the test instead.
    template <class Test>
    static void failOnThrow(Test &&test)
    {
        try {
            test();
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text() + QLatin1Char(' ') + e.statement()));
        }
    }

    void readFromTheStandby()
    {
        const SavedClaim saved = SaveMedicalClaim(*m_main, ClerkSession(), test::Draft(m_employee, "2567", "0:1500"));
        QVERIFY2(saved.saved(), qPrintable(saved.message));
        ScriptedPrompt prompt;
        WindowContext context{ClerkSession(), m_main.get(), m_reading.get()};
        TfrmRep_Berg_Doc_ID w(context);
        w.resize(1366, 660);
        w.show();
        auto *grid = w.findChild<ReportGrid *>(QStringLiteral("StringGrid1"));
        QElapsedTimer waited;
        waited.start();
        bool seen = false;
        while (!seen && waited.elapsed() < 15000) {
            w.findChild<QPushButton *>(QStringLiteral("btnSelect"))->click();
            for (int r = 1; r <= grid->dataRowCount() && !seen; ++r)
                seen = grid->cell(r, 1) == saved.claimNo;
            if (!seen)
                QTest::qWait(50);
        }
        QVERIFY2(seen, "the standby never showed the saved claim");
        auto *foot = w.findChild<QLabel *>(QStringLiteral("L_Replay_Time"));
        QVERIFY(foot && foot->isVisible());
        const std::optional<QDateTime> replayed = m_reading->standbyReplayTime();
        QVERIFY(replayed && replayed->isValid());
        QCOMPARE(foot->text(), StandbyReplayText(replayed));
        QVERIFY(foot->text().startsWith(QStringLiteral("ข้อมูลจากเครื่องสำรอง ปรับปรุงถึงวันที่ ")));
        QVERIFY(foot->text().contains(ThaiYearOf(*replayed)));

        // Writes never reach the standby; nor the primary, through a
        // reading connection that found no standby.
        QVERIFY_THROWS_EXCEPTION(DbError, m_reading->exec(QStringLiteral("DELETE FROM T_PAY_Health")));
        ConnectionSettings primaryOnly = ReadingSettings(m_pair.url(ServerPair::First::Primary));
        primaryOnly.host = QStringLiteral("127.0.0.1");
        primaryOnly.port = m_pair.primaryPort;
        primaryOnly.hostPorts.clear();
        auto fallback = login(primaryOnly);
        QVERIFY(!fallback->standbyReplayTime());
        QCOMPARE(fallback->scalar(QStringLiteral("SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = ?"),
                                  {saved.claimNo})
                     .toInt(),
                 1);
        QVERIFY_THROWS_EXCEPTION(
            DbError, fallback->exec(QStringLiteral("UPDATE T_PAY_Health SET T_M_Berg = 0 WHERE Berg_Doc_ID = ?"),
                                    {saved.claimNo}));
    }

    // The primary is lost with a save in flight and the standby promoted:
    // the save in flight is reported as not saved, the next one goes to the
    // new primary through the same connection, and every committed claim is
    // there, numbered on without a gap or a repeat.
    void failOver()
    {
        for (const char *amount : {"100", "200", "300"})
            QVERIFY(SaveMedicalClaim(*m_main, ClerkSession(), test::Draft(m_employee, "2567", QStringLiteral("0:") + QLatin1String(amount))).saved());
        const QStringList committed = claimNumbers(*m_main);
        QVERIFY(committed.size() >= 3);
        const QString usedSql = QStringLiteral("SELECT Fact_T_U_H FROM T_Year_Cur_Health WHERE HQ_ID = 'HQ2566/000001'");
        const double used = m_main->scalar(usedSql).toDouble();
        QElapsedTimer clock;
        clock.start();
        try {
            Transaction tx(*m_main);
            m_main->exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, "
                                        "EF_Birthday) VALUES ('HQ2566/000001', '3', 'นาง', 'ในระหว่างบันทึก', "
                                        "'ใจดี', '01/01/2500')"));
            m_pair.stopPrimary();
            m_pair.promoteStandby();
            m_main->exec(QStringLiteral("UPDATE T_Emp_Folk SET EF_L_Name = 'ใจงาม' WHERE HQ_ID = 'HQ2566/000001'"));
            tx.commit();
            QFAIL("a save went through while its server was gone");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QString::fromUtf16(kConnectionLostMessage));
        }
        const SavedClaim after = SaveMedicalClaim(*m_main, ClerkSession(), test::Draft(m_employee, "2567", "0:400"));
        QVERIFY2(after.saved(), qPrintable(after.message));
        qInfo() << "stopped, promoted and saved again in" << clock.elapsed() << "ms";
        QCOMPARE(serverPort(*m_main), m_pair.standbyPort);
        QVERIFY(!committed.contains(after.claimNo));
        QCOMPARE(claimNumbers(*m_main), QStringList(committed) << after.claimNo);
        QCOMPARE(m_main->scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Folk")).toInt(), 0);
        QCOMPARE(m_main->scalar(usedSql).toDouble(), used + 400);
        // The reading connection was on the standby, now the primary: its
        // reports no longer carry a standby's time.
        QVERIFY(!m_reading->standbyReplayTime());
    }

    void prepare()
    {
        QElapsedTimer clock;
        clock.start();
        m_skip = m_pair.start();
        if (!m_skip.isEmpty())
            return;
        {
            auto server = Database::open(m_pair.primaryUrl(QStringLiteral("postgres")));
            server->exec(QStringLiteral("CREATE DATABASE ") + kDbName);
        }
        auto owner = Database::open(m_pair.primaryUrl(kDbName));
        CreateSchema(*owner);
        owner->exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, User_Type) "
                                   "VALUES (990, ?, ?, 'A', 9, 'U9')"),
                    {kUser, kUserPassword});
        m_employee = test::AddEmployee(*owner, QStringLiteral("HQ2566/000001"), QStringLiteral("1"));
        test::AddCreditLine(*owner, m_employee.hqId, QStringLiteral("2567"), 100000, 0, 0);
        // The program's login: the start-up connection names the servers,
        // the user's own role logs in on them and on the reading servers.
        ConnectionSettings servers = ConnectionSettings::fromUrl(
            m_pair.url(ServerPair::First::Standby, QStringLiteral("target_session_attrs=read-write")));
        const ConnectionSettings reading = ReadingSettings(m_pair.url(ServerPair::First::Primary));
        servers.user = QStringLiteral("postgres");
        servers.password = kSuperPassword;
        auto start = Database::open(servers);
        start->setClock(MakeFixedClock(QDateTime(QDate(2023, 10, 5), QTime(9, 30))));
        const LoginOutcome in = Login(*start, kUser, kUserPassword, &reading);
        QVERIFY2(in.ok && in.connection && in.readingConnection, qPrintable(in.message));
        m_main = in.connection;
        m_reading = in.readingConnection;
        QCOMPARE(serverPort(*m_main), m_pair.primaryPort);
        QCOMPARE(serverPort(*m_reading), m_pair.standbyPort);
        qInfo() << "two servers ready in" << clock.elapsed() << "ms";
    }

    static QString ThaiYearOf(const QDateTime &t) { return QString::number(t.date().year() + 543); }

    ServerPair m_pair;
    QString m_skip;
    ClaimEmployee m_employee;
    std::shared_ptr<Database> m_main;
    std::shared_ptr<Database> m_reading;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestStandby t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_standby.moc"
