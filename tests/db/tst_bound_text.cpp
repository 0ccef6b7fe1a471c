// Text and amounts as the boxes hand them to the database, stored and read
// back on each engine.
#include "TestDatabase.h"

#include "common/Money.h"
#include "common/PasswordHash.h"
#include "common/Utility.h"
#include "db/ConnectionSettings.h"
#include "db/DemoData.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

QString storeName(Database &db, const QString &name)
{
    db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_F_Name, Fact_code, Emp_Status) "
            "VALUES ('HQ2566/000001', '1', ?, '12', 'A')",
            {name});
    return db.scalar("SELECT Emp_F_Name FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2566/000001'").toString();
}

} // namespace

class TestBoundText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void textAsTyped_data()
    {
        QTest::addColumn<QString>("typed");   // what the box hands over
        QTest::addColumn<QString>("stored");
        const QString thai39 = QString(39, QChar(0x0E01));
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("NUL") << QString("สม") + QChar(0) + "ชาย" << "สมชาย";
        QTest::newRow("NUL at the end") << QString("abc") + QChar(0) << "abc";
        QTest::newRow("escape and bell") << QString("a\x1B[2Jb\x07") << "a[2Jb";
        QTest::newRow("tab and line break kept") << "a\tb\nc" << "a\tb\nc";
        QTest::newRow("39 Thai and an emoji in a 40 box") << LimitCharacters(thai39 + emoji, 40) << thai39 + emoji;
        QTest::newRow("40 Thai and an emoji in a 40 box") << LimitCharacters(thai39 + "ก" + emoji, 40) << thai39 + "ก";
        QTest::newRow("apostrophe") << "O'Neil" << "O'Neil";
    }
    void textAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDatabase t;
        QCOMPARE(storeName(t.db(), typed), stored);
    }

    void amountsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");   // -1: refused before the database
        QTest::newRow("0.005") << "0.005" << 0.01;
        QTest::newRow("1,234.56") << "1,234.56" << 1234.56;
        QTest::newRow("largest") << "9,999,999,999,999.99" << 9999999999999.99;
        QTest::newRow("9e16") << "9e16" << -1.0;
        QTest::newRow("1e308") << "1e308" << -1.0;
        QTest::newRow("20 digits") << "99999999999999999999" << -1.0;
    }
    void amountsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        const AmountReading r = ReadAmount(typed);
        if (stored < 0) {
            QVERIFY(!r.value);
            QVERIFY(!r.message.isEmpty());
            return;
        }
        QVERIFY(r.value);
        TestDatabase t;
        test::EnsureEmployee(t.db(), "HQ2566/000001");
        t.db().exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money) VALUES ('HQ2566/000001', '2567', ?)",
                    {*r.value});
        const double back = t.db().scalar("SELECT Fact_T_H_Money FROM T_Year_Cur_Health").toDouble();
        QCOMPARE(back, stored);
        QCOMPARE(FormatAmount(back), FormatAmount(stored));
    }

    void demoUsersHaveTheirOwnSalts()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        QSqlQuery q = t.owner().exec("SELECT Password FROM T_USER WHERE ID < 980");
        QSet<QString> hashes;
        int users = 0;
        while (q.next()) {
            ++users;
            QVERIFY(PasswordMatches(q.value(0).toString(), "1234"));
            hashes.insert(q.value(0).toString());
        }
        QVERIFY(users > 1);
        QCOMPARE(int(hashes.size()), users);
    }

    void maskedUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("password") << "postgresql://bob:TopSecret9@localhost:5432/FN_Velmora"
                                  << "postgresql://bob:***@localhost:5432/FN_Velmora";
        QTest::newRow("no password") << "postgresql://bob@localhost/FN_Velmora" << "postgresql://bob@localhost/FN_Velmora";
        QTest::newRow("'@' and '/' unencoded") << "postgres://bob:Top@Se/cret@db:99999/x"
                                               << "postgres://bob:***@db:99999/x";
        QTest::newRow("empty password") << "postgresql://bob:@h/d" << "postgresql://bob:***@h/d";
        QTest::newRow("sqlite file") << "/tmp/a@b:c.sqlite" << "/tmp/a@b:c.sqlite";
    }
    void maskedUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(MaskedUrl(url), shown);
    }

    // The administration tool never writes the password of the URL it was
    // given, whether the URL is good, bad or unreachable.
    void adminToolKeepsThePasswordSecret_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("create, unreachable server")
            << QStringList{"--database", "postgresql://bob:TopSecret9@127.0.0.1:1/FN_Velmora", "create"};
        QTest::newRow("bad URL") << QStringList{"--database", "postgresql://bob:TopSecret9@:xx/", "create"};
        QTest::newRow("demo") << QStringList{"--database", "postgresql://bob:TopSecret9@/", "demo"};
    }
    void adminToolKeepsThePasswordSecret()
    {
        QFETCH(QStringList, arguments);
        QProcess tool;
        tool.start(QStringLiteral(WELFARE_ADMIN_PROGRAM), arguments);
        QVERIFY(tool.waitForFinished(60000));
        const QByteArray said = tool.readAllStandardOutput() + tool.readAllStandardError();
        QVERIFY(!said.isEmpty());
        QVERIFY2(!said.contains("TopSecret9"), said.constData());
    }

    void adminToolCreatesWithoutServerNotices()
    {
        TestDatabase t;
        if (test::CurrentEngine() != Engine::Postgres)
            QSKIP("server notices come from PostgreSQL");
        QProcess tool;
        tool.start(QStringLiteral(WELFARE_ADMIN_PROGRAM), {"--database", t.url(), "demo"});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        QCOMPARE(said.count(u'\n'), 1);
        QVERIFY(!said.contains("NOTICE"));
    }
};

WELFARE_DB_TEST_MAIN(TestBoundText)
#include "tst_bound_text.moc"
