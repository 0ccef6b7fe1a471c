#include "TestDatabase.h"
#include "db/BulkLoad.h"
#include "db/Counters.h"
#include "db/ConnectionSettings.h"
#include "db/DemoData.h"
#include "db/Institution.h"
#include "db/Migrations.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QSqlRecord>
#include <QThread>
#include <QMutex>
#include <QtTest>

#include <thread>

using namespace welfare;
using welfare::test::TestDatabase;

class TestDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void connectionUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("dbname");
        QTest::newRow("full") << "postgresql://clerk:s%40cret@db.example:6543/Welfare" << true << "db.example"
                              << 6543 << "clerk" << "Welfare";
        QTest::newRow("default name") << "postgresql://clerk:x@db" << true << "db" << 5432 << "clerk"
                                      << "FN_Velmora";
        QTest::newRow("sqlite scheme") << "sqlite:/tmp/a.sqlite" << false << "" << 5432 << "" << "/tmp/a.sqlite";
        QTest::newRow("bare path") << "/var/lib/w.sqlite" << false << "" << 5432 << "" << "/var/lib/w.sqlite";
    }
    void connectionUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, postgres);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, dbname);
        const auto s = ConnectionSettings::fromUrl(url);
        QCOMPARE(s.engine == Engine::Postgres, postgres);
        if (postgres) {
            QCOMPARE(s.host, host);
            QCOMPARE(s.port, port);
            QCOMPARE(s.user, user);
            QCOMPARE(s.databaseName, dbname);
            if (url.contains("s%40cret"))
                QCOMPARE(s.password, QStringLiteral("s@cret"));
        } else {
            QCOMPARE(s.sqlitePath, dbname);
        }
    }

    // libpq's several-host URL: the hosts and their ports reach libpq as it
    // takes them, and the rest of the URL reads as with one host.
    void severalHosts_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("options");
        QTest::newRow("one port") << "postgresql://gate:p%40ss@db1:5432,db2:5432/Welfare?target_session_attrs=read-write"
                                  << "db1,db2" << "5432" << "target_session_attrs=read-write;connect_timeout=10";
        QTest::newRow("own ports") << "postgresql://gate:p%40ss@db1:5433,db2/Welfare?connect_timeout=3"
                                   << "db1,db2" << "5433,5432" << "port=5433,5432;connect_timeout=3";
        QTest::newRow("three, v6, TLS")
            << "postgresql://gate:p%40ss@[fd00::1]:6000,[fd00::2]:6000,db3:6000/Welfare?sslmode=verify-full&"
               "target_session_attrs=prefer-standby"
            << "fd00::1,fd00::2,db3" << "6000" << "sslmode=verify-full;target_session_attrs=prefer-standby;connect_timeout=10";
        QTest::newRow("one host") << "postgresql://gate:p%40ss@db1:5433/Welfare" << "db1" << "5433" << "";
    }
    void severalHosts()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(QString, ports);
        QFETCH(QString, options);
        const auto s = ConnectionSettings::fromUrl(url);
        QCOMPARE(s.host, host);
        QCOMPARE(s.portText(), ports);
        // Every connection names the program and the machine first.
        QStringList expected{QStringLiteral("application_name=") + ApplicationName()};
        if (!options.isEmpty())
            expected << options;
        QCOMPARE(s.connectOptions(), expected.join(u';'));
        QCOMPARE(s.user, QStringLiteral("gate"));
        QCOMPARE(s.password, QStringLiteral("p@ss"));
        QCOMPARE(s.databaseName, QStringLiteral("Welfare"));
        // The hosts as a URL names them read back the same.
        const auto again = ConnectionSettings::fromUrl(QStringLiteral("postgresql://u@") + s.hostsAndPorts() + QStringLiteral("/W"));
        QCOMPARE(again.host, host);
        QCOMPARE(again.portText(), ports);
    }

    void badSeveralHosts_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty host") << "postgresql://u@db1,,db2/W";
        QTest::newRow("port out of range") << "postgresql://u@db1:70000,db2/W";
        QTest::newRow("port not a number") << "postgresql://u@db1:x,db2/W";
        QTest::newRow("open bracket") << "postgresql://u@[fd00::1,db2/W";
        QTest::newRow("unknown session kind") << "postgresql://u@db1,db2/W?target_session_attrs=sometimes";
        QTest::newRow("timeout not a number") << "postgresql://u@db1/W?connect_timeout=soon";
    }
    void badSeveralHosts()
    {
        QFETCH(QString, url);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ConnectionSettings::fromUrl(url));
    }

    // The reading connection: a standby when one is up unless the URL
    // chooses, and never a write.
    void readingSettings()
    {
        const auto plain = ReadingSettings(QStringLiteral("postgresql://gate@db2,db1/FN_Velmora"));
        QVERIFY(plain.connectOptions().contains(QStringLiteral("target_session_attrs=prefer-standby")));
        QVERIFY(plain.connectOptions().contains(QStringLiteral("options=-cdefault_transaction_read_only=on")));
        const auto chosen = ReadingSettings(QStringLiteral("postgresql://gate@db2/FN_Velmora?target_session_attrs=standby"));
        QCOMPARE(chosen.targetSessionAttrs, QStringLiteral("standby"));
        QVERIFY(!ConnectionSettings::fromUrl(QStringLiteral("postgresql://gate@db2/FN_Velmora")).connectOptions().contains(
            QStringLiteral("read_only")));
    }

    // The settings file as the IT guide writes it: each value whole, commas
    // and all (a list of hosts), with or without quotes; written by QSettings
    // too. Every line below is the guide's own.
    void settingsFileReadWhole_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("hosts");
        const QString one = "postgresql://fn_velmora_gate@db1.example.ac.th:5432/FN_Velmora?sslmode=verify-full&"
                            "sslrootcert=/etc/velmora-welfare/ca.pem";
        const QString two = "postgresql://fn_velmora_gate@db1.example.ac.th:5432,db2.example.ac.th:5432/FN_Velmora?"
                            "target_session_attrs=read-write&sslmode=verify-full&sslrootcert=/etc/velmora-welfare/ca.pem";
        const QString reading = "postgresql://fn_velmora_gate@db2.example.ac.th:5432,db1.example.ac.th:5432/FN_Velmora?"
                                "target_session_attrs=prefer-standby&sslmode=verify-full&"
                                "sslrootcert=/etc/velmora-welfare/ca.pem";
        const QString three = "postgresql://fn_velmora_gate@db1.example.ac.th:5432,db2.example.ac.th:5432,"
                              "db3.example.ac.th:5432/FN_Velmora?target_session_attrs=read-write&connect_timeout=5&"
                              "sslmode=verify-full&sslrootcert=/etc/velmora-welfare/ca.pem";
        QTest::newRow("one server") << "url=" + one << "database/url" << one << "db1.example.ac.th";
        QTest::newRow("two servers") << "url=" + two << "database/url" << two << "db1.example.ac.th,db2.example.ac.th";
        QTest::newRow("reading") << "read_url=" + reading << "database/read_url" << reading
                                 << "db2.example.ac.th,db1.example.ac.th";
        QTest::newRow("three servers") << "url=" + three << "database/url" << three
                                       << "db1.example.ac.th,db2.example.ac.th,db3.example.ac.th";
        QTest::newRow("quoted") << "url = \"" + two + "\"" << "database/url" << two
                                << "db1.example.ac.th,db2.example.ac.th";
    }

    void settingsFileReadWhole()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, url);
        QFETCH(QString, hosts);
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        {
            QFile file(SettingsFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(("; written by hand\n[institution]\nname=x\n[database]\n" + line + "\n").toUtf8());
        }
        QCOMPARE(SettingsFileValue(key), url);
        const NamedDatabase named = key.endsWith("read_url") ? ResolveReading({"prog"}) : ResolveDatabase({"prog"});
        QVERIFY(named.named);
        QVERIFY2(named.origin.contains(SettingsFilePath()), qPrintable(named.origin));
        QCOMPARE(SettingsOf(named, key.endsWith("read_url")).host, hosts);
        QVERIFY(!SettingsFileValue("database/other"));
        // What QSettings writes reads back the same (it quotes a list).
        QFile::remove(SettingsFilePath());
        {
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.setValue(key, url);
            file.setValue("institution/name", "มหาวิทยาลัย, คณะ \"ตัวอย่าง\"");
        }
        QCOMPARE(SettingsFileValue(key), url);
        QCOMPARE(SettingsFileValue("institution/name"), QStringLiteral("มหาวิทยาลัย, คณะ \"ตัวอย่าง\""));
        QFile::remove(SettingsFilePath());
        QVERIFY(!ResolveDatabase({"prog"}).named);
        QCOMPARE(ResolveDatabase({"prog"}).url, DefaultSqlitePath());
    }

    // A database named anywhere that cannot be read stops with a Thai
    // message naming the setting and where it was set, instead of falling
    // back to the embedded file.
    void badDatabaseSettingIsNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fileLine");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        QTest::newRow("misspelt parameter") << QStringList{"prog"}
                                            << "url=postgresql://g@db1:5432,db2:5432/FN_Velmora?sslmod=verify-full"
                                            << "ค่า url ในหมวด [database]" << "sslmod";
        QTest::newRow("bad port in the list") << QStringList{"prog"} << "url=postgresql://g@db1:5432,db2:54x2/FN_Velmora"
                                              << "ค่า url ในหมวด [database]" << "พอร์ต";
        QTest::newRow("empty value") << QStringList{"prog"} << "url=" << "ค่า url ในหมวด [database]" << "ว่างเปล่า";
        QTest::newRow("bad sslmode") << QStringList{"prog"} << "url=postgresql://g@db1/FN_Velmora?sslmode=verify"
                                     << "ค่า url ในหมวด [database]" << "sslmode";
        QTest::newRow("option without value") << QStringList{"prog", "--database"} << ""
                                              << "ตัวเลือก --database บนบรรทัดคำสั่ง" << "ว่างเปล่า";
        QTest::newRow("option beats the file") << QStringList{"prog", "--database=postgres://g@/FN_Velmora"}
                                               << "url=/good.sqlite" << "ตัวเลือก --database" << "URL";
    }

    void badDatabaseSettingIsNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fileLine);
        QFETCH(QString, where);
        QFETCH(QString, why);
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        {
            QFile file(SettingsFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(("[database]\n" + fileLine + "\n").toUtf8());
        }
        const NamedDatabase named = ResolveDatabase(arguments);
        QVERIFY(named.named);
        QVERIFY(named.url != DefaultSqlitePath());
        try {
            SettingsOf(named);
            QFAIL("a setting that cannot be read was taken");
        } catch (const std::invalid_argument &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("ค่าฐานข้อมูลที่ตั้งไว้ใช้ไม่ได้: ")), qPrintable(message));
            QVERIFY2(message.contains(where), qPrintable(message));
            QVERIFY2(message.contains(why), qPrintable(message));
        }
        QFile::remove(SettingsFilePath());
    }

    // The URLs server-setup prints keep what the administrator gave for TLS
    // and for the choice among servers; read back, they name the same.
    void urlForAnotherLogin()
    {
        const auto given = ConnectionSettings::fromUrl(
            "postgresql://postgres:secret@db1.example.ac.th:5432,db2.example.ac.th:5433/FN_Velmora?"
            "sslmode=verify-full&sslrootcert=/etc/velmora-welfare/ca%26b.pem&target_session_attrs=read-write");
        const QString url = given.urlFor("fn_velmora_gate");
        QVERIFY2(!url.contains("secret") && url.contains("sslmode=verify-full"), qPrintable(url));
        const auto back = ConnectionSettings::fromUrl(url);
        QCOMPARE(back.user, QStringLiteral("fn_velmora_gate"));
        QCOMPARE(back.hostsAndPorts(), given.hostsAndPorts());
        QCOMPARE(back.sslMode, given.sslMode);
        QCOMPARE(back.sslRootCert, QStringLiteral("/etc/velmora-welfare/ca&b.pem"));
        QCOMPARE(back.targetSessionAttrs, given.targetSessionAttrs);
        QCOMPARE(back.databaseName, given.databaseName);
    }

    void urlPrecedence()
    {
        qputenv("WELFARE_DATABASE", "/from/env.sqlite");
        QCOMPARE(ResolveDatabaseUrl({"prog", "--database", "/from/args.sqlite"}), QStringLiteral("/from/args.sqlite"));
        QCOMPARE(ResolveDatabaseUrl({"prog", "--database=/eq.sqlite"}), QStringLiteral("/eq.sqlite"));
        QCOMPARE(ResolveDatabaseUrl({"prog"}), QStringLiteral("/from/env.sqlite"));
        qunsetenv("WELFARE_DATABASE");
        // The reading URL: its own option and variable, nothing by default.
        qputenv("WELFARE_READ_DATABASE", "postgresql://g@env/F");
        QCOMPARE(ResolveReadingUrl({"prog", "--read-database", "postgresql://g@arg/F", "--database", "/x.sqlite"}),
                 QStringLiteral("postgresql://g@arg/F"));
        QCOMPARE(ResolveReadingUrl({"prog", "--database", "/x.sqlite"}), QStringLiteral("postgresql://g@env/F"));
        qunsetenv("WELFARE_READ_DATABASE");
        QCOMPARE(ResolveReadingUrl({"prog", "--database", "/x.sqlite"}), QString());
    }

    void schemaTwiceIsHarmless()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        CreateSchema(db);  // second time
        QVERIFY(SchemaExists(db));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TR_Heal_Type").toInt(), 7);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Tr_Folk").toInt(), 7);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Version").toInt(), 1);
        QCOMPARE(db.scalar("SELECT Version_NO FROM T_Version").toString(), QStringLiteral("22.00"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TR_main_msg").toInt(), 1);
        QCOMPARE(db.scalar("SELECT Health_Desc FROM TR_Heal_Type WHERE Health_In_Out_t = 'm'").toString(),
                 QStringLiteral("เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TR_Heal_Type WHERE Health_Other_Code = 'O'").toInt(), 4);
        QCOMPARE(db.scalar("SELECT Folk_name FROM Tr_Folk WHERE Emp_Folk = '4'").toString(), QStringLiteral("บุตรลำดับที่1"));
        // Server date 05/10/2566 → budget year 2567 is offered, with earlier years.
        QVERIFY(db.scalar("SELECT COUNT(*) FROM TR_Select_Year_Bud WHERE Sel_Year_BudDate = '2567'").toInt() == 1);
        QVERIFY(db.scalar("SELECT COUNT(*) FROM TR_Select_Year_Bud").toInt() >= 5);
    }

    void uniqueKeysHold_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::newRow("claim number") << "INSERT INTO T_PAY_Health (Berg_Doc_ID) VALUES ('x')";
        QTest::newRow("claim number other case") << "INSERT INTO T_PAY_Health (Berg_Doc_ID) VALUES ('X')";
        QTest::newRow("employee") << "INSERT INTO T_Emp_Gov_Histry (HQ_ID) VALUES ('x')";
        QTest::newRow("family row") << "INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk) VALUES ('x', '0')";
        QTest::newRow("credit line") << "INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) VALUES ('pe', '2567')";
        QTest::newRow("summary") << "INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID) VALUES ('x')";
        QTest::newRow("summary line") << "INSERT INTO T_Sent_HQ (Sent_HQ_Doc_ID, Berg_Doc_ID) VALUES ('ps', 'pc')";
        QTest::newRow("voucher") << "INSERT INTO T_PV (PVR_NO) VALUES ('x')";
        QTest::newRow("voucher line") << "INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID) VALUES ('pv', 'ps')";
        QTest::newRow("receipt") << "INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc) VALUES ('pc', 1)";
        QTest::newRow("patient") << "INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk) VALUES ('pc', '0')";
        QTest::newRow("claim counter") << "INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('10', '2567', 5)";
    }
    void uniqueKeysHold()
    {
        QFETCH(QString, insert);
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        // The rows the keyed rows name (the foreign keys want them there).
        db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID) VALUES ('pe')");
        db.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID) VALUES ('pc')");
        db.exec("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID) VALUES ('ps')");
        db.exec("INSERT INTO T_PV (PVR_NO) VALUES ('pv')");
        QString first = insert;
        db.exec(first.replace("('X')", "('x')"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(insert));
    }

    void countersSeedAndTake()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        const CounterKey key{"2567", "10"};
        QVERIFY(!TakeNumber(db, Counter::Claim, key).has_value());
        QVERIFY(SeedCounter(db, Counter::Claim, key));
        QVERIFY(!SeedCounter(db, Counter::Claim, key));
        QCOMPARE(TakeNumber(db, Counter::Claim, key).value(), 1LL);
        QCOMPARE(PeekNumber(db, Counter::Claim, key).value(), 2LL);
        QCOMPARE(TakeNumber(db, Counter::Claim, key).value(), 2LL);
        // Another faculty and the faculty code in another case.
        QCOMPARE(TakeNumberCreating(db, Counter::Claim, {"2567", "11"}), 1LL);
        QCOMPARE(TakeNumber(db, Counter::Claim, {"2567", "op"}).has_value(), false);
        SeedCounter(db, Counter::Claim, {"2567", "OP"});
        QCOMPARE(TakeNumber(db, Counter::Claim, {"2567", "op"}).value(), 1LL);
        for (Counter c : {Counter::Employee, Counter::Summary, Counter::Voucher, Counter::EducationClaim}) {
            SeedCounter(db, c, key);
            QCOMPARE(TakeNumber(db, c, key).value(), 1LL);
        }
    }

    void rollbackLeavesNothing()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        SeedCounter(db, Counter::Claim, {"2567", "10"});
        try {
            Transaction tx(db);
            TakeNumber(db, Counter::Claim, {"2567", "10"});
            db.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID) VALUES ('10-1')");
            db.exec("INSERT INTO T_No_Such_Table VALUES (1)");
            tx.commit();
            QFAIL("the failing statement should throw");
        } catch (const DbError &e) {
            QVERIFY(e.text().contains("T_No_Such_Table"));
        }
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2567", "10"}).value(), 1LL);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 0);
    }

    void thaiOrderAndPrefixSearch()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        const QStringList names{"สมหญิง", "กาญจนา", "เกียรติ", "ขวัญ", "สมชาย", "Anna", "anton"};
        int i = 0;
        for (const QString &n : names)
            db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, Emp_F_Name, Fact_code, EMP_ID, Emp_Status) VALUES (?, ?, '10', ?, 'A')",
                    {QString("HQ/%1").arg(++i), n, QString("E%1").arg(i)});
        QStringList ordered;
        QSqlQuery q = db.exec("SELECT Emp_F_Name FROM T_Emp_Gov_Histry WHERE Emp_F_Name NOT LIKE 'a%' ORDER BY "
                              + db.thaiOrder("Emp_F_Name"));
        while (q.next())
            ordered << q.value(0).toString();
        // Thai order sorts by the consonant, not by the leading vowel.
        QCOMPARE(ordered, (QStringList{"กาญจนา", "เกียรติ", "ขวัญ", "สมชาย", "สมหญิง"}));

        auto count = [&](const QString &column, const QString &prefix) {
            return db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE Fact_code = '10' AND "
                                 + db.prefixMatch(column),
                             {prefix + "%"})
                .toInt();
        };
        QCOMPARE(count("Emp_F_Name", "สม"), 2);
        QCOMPARE(count("Emp_F_Name", "AN"), 2);   // without regard to case
        QCOMPARE(count("Emp_F_Name", "a_t"), 1);  // a typed "_" stays a wildcard
        QCOMPARE(count("EMP_ID", "e1"), 1);
        QCOMPARE(count("Emp_F_Name", "x"), 0);
    }

    void prefixSearchUsesIndex()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        GenerateEmployees(db, 2000);
        if (db.isPostgres())
            db.exec("ANALYZE");
        const QString explain = db.isPostgres() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ";
        const QStringList searches{
            "SELECT * FROM T_Emp_Gov_Histry WHERE Fact_code = '10' AND Emp_Status = 'A' AND "
                + db.prefixMatch("Emp_F_Name"),
            "SELECT * FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A' AND " + db.prefixMatch("EMP_ID"),
            "SELECT * FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A' AND " + db.prefixMatch("Emp_SSN"),
        };
        for (QString sql : searches) {
            // PostgreSQL cannot prepare EXPLAIN; the plan for the literal is
            // the one a bound value gets.
            QSqlQuery q = db.isPostgres() ? db.exec(explain + sql.replace("?", "'สม%'"))
                                          : db.exec(explain + sql, {QStringLiteral("สม%")});
            QString plan;
            while (q.next())
                plan += q.value(q.record().count() - 1).toString() + "\n";
            QVERIFY2(plan.contains("INDEX", Qt::CaseInsensitive) || plan.contains("Index"), qPrintable(plan));
        }
    }

    // Several workstations seed and take numbers at the same moment: every
    // number is handed out exactly once.
    void racingConnectionsNeverDuplicate()
    {
        TestDatabase t;
        const int threads = 6, perThread = 40;
        QList<QList<long long>> got(threads);
        QList<QThread *> workers;
        QAtomicInt failures;
        for (int w = 0; w < threads; ++w) {
            workers << QThread::create([&, w] {
                try {
                    auto db = t.connect();
                    for (int i = 0; i < perThread; ++i) {
                        Transaction tx(*db);
                        SeedCounter(*db, Counter::Summary, {"2567", {}});
                        const long long n = TakeNumber(*db, Counter::Summary, {"2567", {}}).value();
                        // A number is taken for the summary it numbers.
                        db->exec("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Doc_Status, Fact_Code) "
                                 "VALUES (?, 'A', '12')",
                                 {QStringLiteral("HQ2567/%1").arg(n, 6, 10, QChar('0')) + "12"});
                        got[w] << n;
                        tx.commit();
                    }
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        }
        for (QThread *th : workers)
            th->start();
        for (QThread *th : workers) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        QSet<long long> all;
        for (const auto &l : got)
            for (long long n : l)
                all.insert(n);
        QCOMPARE(all.size(), threads * perThread);
        QCOMPARE(*std::max_element(all.begin(), all.end()), static_cast<long long>(threads * perThread));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Sent_HQ_RunNo").toInt(), 1);
    }

    void demoDataLoadsOnce()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        LoadDemoData(db);
        const int employees = db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt();
        LoadDemoData(db);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), employees);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT Emp_H_Type) FROM T_Emp_Gov_Histry").toInt(), 3);
        QVERIFY(db.scalar("SELECT COUNT(*) FROM T_Emp_Folk WHERE Emp_Folk <> '0'").toInt() > 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Fact WHERE Fact_Code = 'OP'").toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_USER WHERE U_Status <> 'A'").toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT section) FROM T_USER WHERE U_Status = 'A'").toInt(), 7);
        QVERIFY(SetUserPassword(db, "clerk", "ใหม่"));
        QVERIFY(!SetUserPassword(db, "nobody", "x"));
    }

    // Rows loaded in bulk read back exactly as bound values would store
    // them: on PostgreSQL by COPY, outside the statement cache, for the
    // tables' owner, and as INSERTs for a user's login (the server refuses
    // COPY under row-level security).
    void bulkInsertKeepsEveryValue()
    {
        TestDatabase t;
        const QStringList texts{"ก\tข", "บรรทัด\nใหม่\r", "back\\slash \\N", "\\N", "", "ค\x01ง", "it's \"x\""};
        QList<Database *> logins{&t.owner()};
        if (&t.db() != &t.owner())   // SQLite has the one
            logins << &t.db();
        for (Database *db : logins) {
            const bool owner = db == &t.owner();
            const QString key = owner ? "B" : "U";
            QList<QVariantList> rows;
            for (int i = 0; i < texts.size(); ++i)
                rows << QVariantList{key + QString::number(i), texts[i], 1234.5678 * (i + 1), QVariant()};
            const int kept = db->preparedStatements();
            Transaction tx(*db);
            db->bulkInsert("T_PAY_Health", {"Berg_Doc_ID", "Doc_Detail", "M_Can_Berg", "HQ_ID"}, rows);
            tx.commit();
            if (db->isPostgres() && owner)
                QCOMPARE(db->preparedStatements(), kept);
            QSqlQuery q = db->exec("SELECT Berg_Doc_ID, Doc_Detail, M_Can_Berg, HQ_ID FROM T_PAY_Health "
                                   "WHERE Berg_Doc_ID LIKE ? ORDER BY Berg_Doc_ID", {key + "%"});
            for (int i = 0; i < texts.size(); ++i) {
                QVERIFY(q.next());
                QCOMPARE(q.value(0).toString(), key + QString::number(i));
                QCOMPARE(q.value(1).toString(), i == 5 ? QString("คง") : texts[i]);
                QCOMPARE(q.value(2).toDouble(), 1234.5678 * (i + 1));
                QVERIFY(q.value(3).isNull());
            }
            QVERIFY(!q.next());
        }
    }

    // A load with its indexes set aside ends with every index back as it
    // was; a duplicate key it brought in fails the rebuild, and the
    // rollback leaves table and indexes as before.
    void deferredIndexesComeBack()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        const auto indexes = [&] {
            QSqlQuery q = db.isPostgres()
                ? db.exec("SELECT indexname, indexdef FROM pg_indexes WHERE tablename = 't_emp_gov_histry' ORDER BY 1")
                : db.exec("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'T_Emp_Gov_Histry' "
                          "ORDER BY 1");
            QStringList out;
            while (q.next())
                out << q.value(0).toString() + " " + q.value(1).toString();
            return out;
        };
        const QStringList before = indexes();
        QVERIFY(before.size() >= 5);
        const QStringList columns{"HQ_ID", "EMP_ID", "Emp_F_Name", "Emp_L_Name", "Fact_code", "Emp_Status"};
        {
            Transaction tx(db);
            DeferredIndexes deferred(db, {"T_Emp_Gov_Histry"});
            // On the shared database the employee key stays: the claims' and
            // credit lines' foreign keys stand on it.
            const int kept = db.isPostgres() ? 1 : 0;
            QCOMPARE(deferred.setAside(), before.size() - kept);
            QCOMPARE(indexes().size(), kept);
            db.bulkInsert("T_Emp_Gov_Histry", columns, {{"HQ1/1", "E1", "สมชาย", "ใจดี", "12", "A"}});
            deferred.rebuild();
            tx.commit();
        }
        QCOMPARE(indexes(), before);
        {
            Transaction tx(db);
            DeferredIndexes deferred(db, {"T_Emp_Gov_Histry"});
            // The duplicate key is refused by the kept key or by the rebuild.
            const auto load = [&] {
                db.bulkInsert("T_Emp_Gov_Histry", columns, {{"HQ1/2", "E2", "สมศรี", "ใจดี", "12", "A"},
                                                            {"HQ1/1", "E3", "สมหญิง", "ใจดี", "12", "A"}});
                deferred.rebuild();
            };
            QVERIFY_THROWS_EXCEPTION(DbError, load());
        }
        QCOMPARE(indexes(), before);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), 1);
    }

    // The search and month indexes added to a database that already has
    // staff and claims, and the statements they are for can use them.
    void speedIndexesServeSearchAndMonthList()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        GenerateEmployees(db, 500);
        QList<QVariantList> claims;
        for (int i = 0; i < 300; ++i)
            claims << QVariantList{QString("12-%1").arg(i), QString("HQ2500/%1").arg(i % 500 + 1, 7, 10, QChar('0')), "12",
                                   QString("%1/%2/2566").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 12 + 1, 2, 10, QChar('0')),
                                   "FAE", "FC"};
        db.bulkInsert("T_PAY_Health", {"Berg_Doc_ID", "HQ_ID", "Fact_Code", "Date_Ent", "Berg_Type_Code", "Berg_Doc_Status"},
                      claims);
        db.exec("DROP INDEX sx_emp_fact_fname");
        db.exec("DROP INDEX sx_pay_health_fact_month");
        db.exec("DELETE FROM T_Schema_Migration WHERE Migration_No BETWEEN 300 AND 399");
        QCOMPARE(ApplyMigrations(db), 4);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health WHERE SUBSTR(Date_Ent, 4, 7) = ?", {"03/2566"}).toInt(), 25);
        db.exec("ANALYZE");
        if (db.isPostgres())
            db.exec("SET enable_seqscan = off");
        const auto plan = [&](QString sql, const QStringList &values) {
            for (const QString &v : values)
                sql.replace(sql.indexOf('?'), 1, "'" + v + "'");
            QSqlQuery q = db.exec((db.isPostgres() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
            QString text;
            while (q.next())
                text += q.value(q.record().count() - 1).toString() + "\n";
            return text;
        };
        const QString month = plan("SELECT p.Berg_Doc_ID FROM T_PAY_Health p WHERE p.Fact_Code = ? AND "
                                   "p.Berg_Doc_Status <> 'NO' AND SUBSTR(p.Date_Ent, 4, 7) = ? ORDER BY p.Date_Ent, p.Berg_Doc_ID",
                                   {"12", "03/2566"});
        QVERIFY2(month.contains("sx_pay_health_fact_month"), qPrintable(month));
        const QString search = plan("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE Fact_code = ? AND Emp_Status = 'A' AND "
                                        + db.prefixMatch("Emp_F_Name") + " AND Emp_L_Name IS NOT NULL",
                                    {"12", "สม%"});
        QVERIFY2(search.contains("sx_emp_fact_fname"), qPrintable(search));
        if (db.isPostgres())
            db.exec("RESET enable_seqscan");
    }

    // A statement with values is prepared once per connection and used again
    // in later transactions; two results of one statement read side by side.
    void statementsAreKeptPerConnection()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        const QString insert = "INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?)";
        const int before = db.preparedStatements();
        for (int i = 0; i < 3; ++i) {
            Transaction tx(db);
            db.exec(insert, {QString("9%1").arg(i), QString("คณะ %1").arg(i)});
            tx.commit();
        }
        QCOMPARE(db.preparedStatements(), before + 1);
        if (db.isPostgres())
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%INSERT INTO T_Fact%'")
                         .toInt(),
                     1);

        const QString from = "SELECT Fact_Name FROM T_Fact WHERE Fact_Code >= ? ORDER BY Fact_Code";
        QSqlQuery a = db.exec(from, {"90"});
        QSqlQuery b = db.exec(from, {"92"});
        QVERIFY(a.next());
        QVERIFY(b.next());
        QCOMPARE(a.value(0).toString(), QStringLiteral("คณะ 0"));
        QCOMPARE(b.value(0).toString(), QStringLiteral("คณะ 2"));
        QVERIFY(a.next());
        QCOMPARE(a.value("Fact_Name").toString(), QStringLiteral("คณะ 1"));
        QCOMPARE(a.record().value(0).toString(), QStringLiteral("คณะ 1"));
        QVERIFY(!b.next());
        QCOMPARE(db.change("UPDATE T_Fact SET Fact_Name = ? WHERE Fact_Code >= ?", {"x", "91"}), 2);
        QCOMPARE(db.scalar("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?", {"91"}).toString(), QStringLiteral("x"));
        QVERIFY(db.scalar("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?", {"99"}).isNull());

        // A failing statement throws every time and leaves the others usable.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(insert, {"90", "ซ้ำ"}));
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(insert, {"90", "ซ้ำ"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Fact WHERE Fact_Code >= ?", {"90"}).toInt(), 3);
    }

    // A list walked while other statements run on the same connection (a
    // look-up per row) keeps every one of its rows, whichever way it was run.
    void listKeepsItsRowsWhileOthersRun_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("statement without values") << "plain";
        QTest::newRow("statement with values") << "values";
        QTest::newRow("prefix pattern") << "pattern";
        QTest::newRow("prepared and run") << "prepared";
    }
    void listKeepsItsRowsWhileOthersRun()
    {
        QFETCH(QString, way);
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        QList<QVariantList> rows;
        for (int i = 0; i < 600; ++i)
            rows << QVariantList{QString("F%1").arg(i, 3, 10, QChar('0')), QString("คณะ %1").arg(i)};
        db.bulkInsert("T_Fact", {"Fact_Code", "Fact_Name"}, rows);
        const QString list = "SELECT Fact_Code FROM T_Fact WHERE Fact_Code LIKE 'F%' ORDER BY Fact_Code";
        QSqlQuery q;
        if (way == "plain")
            q = db.exec(list);
        else if (way == "values")
            q = db.exec("SELECT Fact_Code FROM T_Fact WHERE Fact_Code >= ? ORDER BY Fact_Code", {"F"});
        else if (way == "pattern")
            q = db.exec("SELECT Fact_Code FROM T_Fact WHERE Fact_Code LIKE ? ORDER BY Fact_Code", {"F%"});
        else {
            q = db.prepare("SELECT Fact_Code FROM T_Fact WHERE Fact_Code >= ? ORDER BY Fact_Code");
            db.run(q, {"F"});
        }
        int n = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), QString("F%1").arg(n, 3, 10, QChar('0')));
            ++n;
            if (n % 100 == 1) {
                db.exec("SELECT COUNT(*) FROM T_Fact").next();
                QCOMPARE(db.scalar("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?", {q.value(0)}).toString(),
                         QString("คณะ %1").arg(n - 1));
            }
        }
        QCOMPARE(n, 600);
    }

    // Statements planned for their values (prefix matches) read back the
    // same values and types as kept ones, count changed rows, report
    // errors, keep nothing prepared and run while another result is open.
    void patternStatementsRunWithTheirValues()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        db.exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?), (?, ?), (?, ?)",
                {"91", "คณะ 'หนึ่ง'", "92", "คณะ?สอง", "81", QVariant()});
        const int kept = db.preparedStatements();
        QSqlQuery q = db.exec("SELECT Fact_Code, Fact_Name, COUNT(*) OVER () AS n, 1.5 * ? AS x, ? AS flag "
                              "FROM T_Fact WHERE Fact_Code LIKE ? AND Fact_Name <> '?' ORDER BY Fact_Code",
                              {2, true, "9%"});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("91"));
        QCOMPARE(q.value("Fact_Name").toString(), QStringLiteral("คณะ 'หนึ่ง'"));
        QCOMPARE(q.value("n").toLongLong(), 2LL);
        QCOMPARE(q.value("x").toDouble(), 3.0);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("คณะ?สอง"));
        QVERIFY(!q.next());
        QVERIFY(db.scalar("SELECT Fact_Name FROM T_Fact WHERE Fact_Code LIKE ?", {"81"}).isNull());
        QCOMPARE(db.change("UPDATE T_Fact SET Fact_Name = ? WHERE Fact_Code LIKE ?", {"x", "9%"}), 2);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Fact WHERE Fact_Name LIKE ?", {"x"}).toInt(), 2);
        QSqlQuery open = db.exec("SELECT Fact_Code FROM T_Fact WHERE Fact_Code >= ? ORDER BY Fact_Code", {""});
        int rows = 0;
        while (open.next())
            rows += db.scalar("SELECT COUNT(*) FROM T_Fact WHERE Fact_Code LIKE ?", {open.value(0).toString()}).toInt();
        QCOMPARE(rows, db.scalar("SELECT COUNT(*) FROM T_Fact").toInt());
        try {
            db.exec("SELECT Fact_Code FROM T_Fact WHERE Fact_Code LIKE ? AND Fact_Nam = ?", {"9%", "x"});
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("Fact_Nam"));
            if (db.isPostgres())
                QCOMPARE(e.code(), QStringLiteral("42703"));
        }
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Fact WHERE Fact_Code LIKE ?", {"9%"}).toInt(), 2);
        if (db.isPostgres()) {
            QCOMPARE(db.preparedStatements(), kept + 1); // the outer query's
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%LIKE%'").toInt(), 0);
        }
    }

    // A connection the server dropped is opened again by the next statement
    // outside a transaction, which then prepares its statements afresh; so
    // does one opened again by hand.
    void reopenedConnectionStartsAfresh()
    {
        TestDatabase t;
        Database &db = t.db();
        const QString sql = "SELECT COUNT(*) FROM Tr_Folk WHERE Emp_Folk >= ?";
        QCOMPARE(db.scalar(sql, {"0"}).toInt(), 7);
        QVERIFY(db.preparedStatements() > 0);
        if (db.isPostgres()) {
            const int pid = db.scalar("SELECT pg_backend_pid()").toInt();
            auto other = t.connectOwner();
            other->scalar("SELECT pg_terminate_backend(?)", {pid});
            for (int i = 0; i < 100 && other->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt();
                 ++i)
                QThread::msleep(50);
            QCOMPARE(db.scalar(sql, {"0"}).toInt(), 7);
            QVERIFY(db.scalar("SELECT pg_backend_pid()").toInt() != pid);
            QCOMPARE(db.preparedStatements(), 1);
        }
        db.reopen();
        QCOMPARE(db.preparedStatements(), 0);
        QCOMPARE(db.scalar(sql, {"3"}).toInt(), 4);
        QCOMPARE(db.preparedStatements(), 1);
        if (db.isPostgres())
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(), 1);
    }

    // One reading of the server's clock per transaction; outside a
    // transaction every call asks again.
    void serverTimeOncePerTransaction()
    {
        struct Ticking : ServerClock {
            int reads = 0;
            QDateTime now(Database &) override { return QDateTime(QDate(2023, 10, 5), QTime(9, 0)).addSecs(++reads); }
        };
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        auto clock = std::make_shared<Ticking>();
        db.setClock(clock);
        QVERIFY(db.serverNow() != db.serverNow());
        QCOMPARE(clock->reads, 2);
        {
            Transaction tx(db);
            const QDateTime first = db.serverNow();
            QCOMPARE(db.serverNow(), first);
            tx.commit();
        }
        QCOMPARE(clock->reads, 3);
        {
            Transaction tx(db);
            db.serverNow();
        }
        Transaction tx(db);
        db.serverNow();
        db.serverNow();
        QCOMPARE(clock->reads, 5);
    }

    // An existing database keeps its rows through an upgrade, a second run
    // applies nothing, and a database from a newer program is refused.
    void migrationsUpgradeInPlace()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        QCOMPARE(AppliedMigration(db), LatestMigration());
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('77', 'คณะทดลอง')"));
        db.exec(QStringLiteral("DELETE FROM T_Schema_Migration"));
        QCOMPARE(ApplyMigrations(db), int(Migrations().size()));
        QCOMPARE(ApplyMigrations(db), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = '77'")).toString(),
                 QStringLiteral("คณะทดลอง"));

        const int newer = LatestMigration() + 1;
        db.exec(QStringLiteral("INSERT INTO T_Schema_Migration (Migration_No, Migration_Desc) VALUES (?, 'future')"),
                {newer});
        try {
            ApplyMigrations(db);
            QFAIL("a newer database was accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), SchemaTooNewMessage(newer, LatestMigration()));
        }
    }

    // Two workstations start the same upgrade at once: the second waits for
    // the first and then finds the work done; neither fails.
    // Workstations starting at once on an empty database all find the
    // schema made once, and none of them fails.
    void concurrentCreatesOnAnEmptyDatabase()
    {
        TestDatabase t;
        const ConnectionSettings empty = t.emptyDatabase();
        QStringList errors;
        QMutex lock;
        std::vector<std::thread> starts;
        for (int i = 0; i < 3; ++i)
            starts.emplace_back([&] {
                try {
                    auto db = Database::open(empty);
                    CreateSchema(*db);
                } catch (const std::exception &e) {
                    QMutexLocker hold(&lock);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (std::thread &s : starts)
            s.join();
        QCOMPARE(errors, QStringList());
        auto db = Database::open(empty);
        QCOMPARE(AppliedMigration(*db), LatestMigration());
        QCOMPARE(db->scalar("SELECT COUNT(*) - COUNT(DISTINCT Migration_No) FROM T_Schema_Migration").toInt(), 0);
    }

    void concurrentUpgradesBothSucceed()
    {
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        db.exec(QStringLiteral("DELETE FROM T_Schema_Migration WHERE Migration_No = 100"));
        // A third session holds the settings table that migration 100 writes,
        // so both upgrades are under way before either can finish.
        auto hold = std::make_unique<Transaction>(db);
        if (db.isPostgres())
            db.exec(QStringLiteral("LOCK TABLE T_Setting IN EXCLUSIVE MODE"));
        QList<int> applied(2, -1);
        QStringList errors;
        QMutex guard;
        QList<QThread *> workstations;
        for (int w = 0; w < 2; ++w)
            workstations << QThread::create([&, w] {
                try {
                    auto mine = t.connectOwner();
                    applied[w] = ApplyMigrations(*mine);
                } catch (const std::exception &e) {
                    QMutexLocker lock(&guard);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (QThread *th : workstations)
            th->start();
        const bool bothWaited = t.waitForLockWaiters(2);
        hold->commit();
        hold.reset();
        for (QThread *th : workstations) {
            th->wait();
            delete th;
        }
        QVERIFY(bothWaited);
        QCOMPARE(errors, QStringList());
        QCOMPARE(applied[0] + applied[1], 1);
        QCOMPARE(AppliedMigration(db), LatestMigration());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Schema_Migration WHERE Migration_No = 100")).toInt(),
                 1);
    }

    // The institution name: the old heading by default, set once in the
    // database for every workstation, overridden by a workstation's file.
    void institutionNameSetting()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(SettingsFilePath());
        TestDatabase t;
        Database &db = t.owner();   // schema, migrations and loads: the owner's work
        QCOMPARE(InstitutionName(db), DefaultInstitutionName());
        SetInstitutionName(db, "มหาวิทยาลัยตัวอย่าง");
        QCOMPARE(InstitutionName(db), QStringLiteral("มหาวิทยาลัยตัวอย่าง"));

        // The migration on a database that had it before its number was
        // recorded, with a row in it: applied again, the row stays.
        db.exec("DELETE FROM T_Schema_Migration WHERE Migration_No = 100");
        QVERIFY(ApplyMigrations(db) >= 1);
        QCOMPARE(InstitutionName(db), QStringLiteral("มหาวิทยาลัยตัวอย่าง"));
        // And on one without the table at all.
        db.exec("DROP TABLE T_Setting");
        db.exec("DELETE FROM T_Schema_Migration WHERE Migration_No = 100");
        QVERIFY(ApplyMigrations(db) >= 1);
        QCOMPARE(InstitutionName(db), DefaultInstitutionName());

        {
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.setValue("institution/name", "มหาวิทยาลัยของเครื่องนี้");
        }
        QCOMPARE(InstitutionName(db), QStringLiteral("มหาวิทยาลัยของเครื่องนี้"));
        QFile::remove(SettingsFilePath());
    }
};

WELFARE_DB_TEST_MAIN(TestDb)
#include "tst_db.moc"
