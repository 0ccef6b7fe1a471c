// A database or file error that reaches the frame is told in Thai, with the
// log file's path; the log holds what a technician needs and nothing a
// password or a citizen ID could be read from, and rotates.
#include "TestDatabase.h"
#include "db/DbError.h"
#include "ui/ChildWindow.h"
#include "ui/ErrorReport.h"
#include "ui/Prompt.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

QString logText()
{
    QFile f(ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the user reads, without the line that names the log.
QString shownPart(const QString &shown)
{
    return shown.left(shown.lastIndexOf(QLatin1Char('\r')));
}

bool hasLatinWord(const QString &text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    return latin.match(text).hasMatch();
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT
    QTemporaryDir m_logs;

private slots:
    void initTestCase() { qputenv("WELFARE_LOG_DIR", m_logs.path().toUtf8()); }
    void init() { QFile::remove(ErrorLogPath()); }

    // Each kind of failure in the user's terms, never the server's English.
    void messagesByKind_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString pg = QStringLiteral("ERROR:  %1\nDETAIL:  Key (emp_ssn)=(3100500123456) already exists.");
        QTest::newRow("deadlock") << "40P01" << pg.arg("deadlock detected") << "มีผู้ใช้งานอื่นกำลังแก้ไขข้อมูลเดียวกันอยู่";
        QTest::newRow("duplicate") << "23505" << pg.arg("duplicate key value violates unique constraint") << "ข้อมูลนี้มีอยู่ในระบบแล้ว";
        QTest::newRow("no rights") << "42501" << pg.arg("permission denied for table t_pv") << "ท่านไม่มีสิทธิ์ทำรายการนี้";
        QTest::newRow("row policy") << "42501" << pg.arg("new row violates row-level security policy") << "ท่านไม่มีสิทธิ์ทำรายการนี้";
        QTest::newRow("not null") << "23502" << pg.arg("null value in column") << "ข้อมูลไม่ถูกต้องหรือไม่ครบถ้วน";
        QTest::newRow("disk full") << "53100" << pg.arg("could not extend file") << "พื้นที่หรือหน่วยความจำ";
        QTest::newRow("timeout") << "57014" << pg.arg("canceling statement due to statement timeout") << "ฐานข้อมูลใช้เวลาทำรายการนานเกินกำหนด";
        QTest::newRow("server gone") << "57P01" << pg.arg("terminating connection due to administrator command") << "ไม่สามารถติดต่อฐานข้อมูลได้";
        QTest::newRow("sqlite busy") << "5" << "database is locked" << "มีผู้ใช้งานอื่นกำลังแก้ไขข้อมูลเดียวกันอยู่";
        QTest::newRow("sqlite unique") << "2067" << "UNIQUE constraint failed" << "ข้อมูลนี้มีอยู่ในระบบแล้ว";
        QTest::newRow("sqlite full") << "13" << "database or disk is full" << "พื้นที่หรือหน่วยความจำ";
        QTest::newRow("sqlite corrupt") << "11" << "database disk image is malformed" << "แฟ้มฐานข้อมูลเสียหาย";
        QTest::newRow("anything else") << "XX000" << pg.arg("internal error") << "เกิดข้อผิดพลาดในการทำงานกับฐานข้อมูล";
        QTest::newRow("own thai text") << "" << "ระบบเกิดการผิดพลาด\rไม่พบข้อมูล ในตาราง T_Year_Cur_Health"
                                       << "ระบบเกิดการผิดพลาด\rไม่พบข้อมูล ในตาราง T_Year_Cur_Health";
        QTest::newRow("connection lost") << QString::fromLatin1(kConnectionLostCode)
                                         << QString::fromUtf16(kConnectionLostMessage)
                                         << QString::fromUtf16(kConnectionLostMessage);
    }
    void messagesByKind()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString statement = QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_SSN = '3100500123456' WHERE HQ_ID = ?");
        // What the program words itself keeps the driver's text for the log.
        const QString cause = QStringLiteral("server closed the connection unexpectedly");
        const QString shown = ReportError(DbError(text, statement, code, cause));
        QVERIFY2(shown.startsWith(expected), qPrintable(shown));
        QVERIFY2(shown.endsWith(ErrorLogPath()), qPrintable(shown));
        if (!expected.contains(QLatin1String("T_Year")))
            QVERIFY2(!hasLatinWord(shownPart(shown)), qPrintable(shown));
        // The technician's side: time, code, the server's text and the
        // statement, with the citizen ID masked.
        const QString log = logText();
        if (!code.isEmpty())
            QVERIFY2(log.contains(QStringLiteral("code ") + code), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_SSN")));
        QVERIFY(log.contains(QStringLiteral("cause: ") + cause));
        QVERIFY2(!log.contains(QLatin1String("3100500123456")), qPrintable(log));
    }

    void logKeepsNoSecrets()
    {
        const struct { const char *text, *secret; } cases[] = {
            {"could not connect to postgresql://clerk:s3cret-pw@db.example:5432/FN_Velmora", "s3cret-pw"},
            {"ALTER ROLE x_u_clerk PASSWORD 'pass''word'", "pass''word"},
            {"password=hunter2 host=db", "hunter2"},
            {"stored $argon2id$v=19$m=65536,t=3,p=4$c2FsdA$aGFzaA", "c2FsdA"},
            {"verifier SCRAM-SHA-256$4096:salt$key:server", "4096:salt"},
            {"citizen 1-1005-00123-45-6 in the file", "1-1005-00123-45-6"},
        };
        for (const auto &c : cases) {
            const QString masked = MaskedForLog(QString::fromUtf8(c.text));
            QVERIFY2(!masked.contains(QString::fromUtf8(c.secret)), qPrintable(masked));
        }
        // Numbers that are not citizen IDs stay.
        QCOMPARE(MaskedForLog("claim 122567/0000001, 12345678901234 baht"), QString("claim 122567/0000001, 12345678901234 baht"));
    }

    // Past its limit the log moves aside; three old ones are kept.
    void logRotates()
    {
        for (int round = 0; round < 5; ++round) {
            QFile f(ErrorLogPath());
            QVERIFY(f.open(QIODevice::Append));
            f.write(QByteArray(kErrorLogLimit, 'x'));
            f.close();
            ReportError(DbError("boom", {}, "XX000"));
        }
        QVERIFY(QFileInfo(ErrorLogPath()).size() < 1000);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(QFile::exists(ErrorLogPath() + QStringLiteral(".%1").arg(i)));
        QVERIFY(!QFile::exists(ErrorLogPath() + QStringLiteral(".4")));
        QCOMPARE(QFileInfo(ErrorLogPath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // A real failure of the database inside a window's action.
    void windowActionFailureIsToldInThai()
    {
        TestDatabase t;
        Session session;
        ChildWindow window(WindowContext{session, &t.db()});
        ScriptedPrompt prompt;
        QVERIFY(!window.guarded([&] { t.db().exec(QStringLiteral("SELECT Emp_SSN FROM T_No_Such_Table")); }));
        QVERIFY(!window.guarded([] { throw std::runtime_error("basic_ios::clear: iostream error"); }));
        QCOMPARE(prompt.errors.size(), 2);
        for (const QString &e : prompt.errors) {
            QVERIFY2(!hasLatinWord(shownPart(e)), qPrintable(e));
            QVERIFY(e.contains(ErrorLogPath()));
        }
        QVERIFY(logText().contains(QLatin1String("T_No_Such_Table")));
        QVERIFY(logText().contains(QLatin1String("iostream error")));
    }
};

WELFARE_DB_TEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
