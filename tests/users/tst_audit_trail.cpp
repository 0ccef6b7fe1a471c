// Where people look at the audit trail: a claim's history (its own rows and
// the credit-line changes its saves and cancellation made, old beside new),
// the search by day, user, table and key, the administrator's window with
// its export, the history button of the claim lists, and the refusal a
// clerk's login gets on the shared database.
#include "../reports/ReportFixture.h"
#include "../vouchers/tst_audit_fixture.h"
#include "TestDatabase.h"
#include "app/Startup.h"
#include "common/ThaiDate.h"
#include "db/ConnectionSettings.h"
#include "db/Roles.h"
#include "db/Schema.h"
#include "users/AuditWords.h"
#include "sheet/SheetReader.h"
#include "ui/ExportPlace.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"
#include "ui/WindowRegistry.h"
#include "users/AuditTrailService.h"
#include "users/Audit_Trail.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace welfare;
using namespace welfare::test;

namespace {

// "action old→new" of the lines of one table and field, newest first.
QStringList changes(const AuditSearchResult &r, const QString &table, const QString &field)
{
    QStringList out;
    for (const AuditLine &l : r.lines)
        if (l.table == table && l.field == field)
            out << QStringLiteral("%1 %2→%3").arg(l.action, l.oldValue, l.newValue);
    return out;
}

QSet<qint64> auditNos(const AuditSearchResult &r)
{
    QSet<qint64> out;
    for (const AuditLine &l : r.lines)
        out.insert(l.auditNo);
    return out;
}

// The transactions in chain order.
QList<qint64> chainNumbers(Database &owner)
{
    QList<qint64> chains;
    QSqlQuery q = owner.exec("SELECT Chain_No FROM T_Audit_Txn ORDER BY Chain_No");
    while (q.next())
        chains << q.value(0).toLongLong();
    return chains;
}

// The audit rows of the transactions at these places of the chain (0: the
// first); -1 stands for every place from the third on.
QSet<qint64> rowsOfChains(Database &owner, const QList<int> &places)
{
    const QList<qint64> chains = chainNumbers(owner);
    QSet<qint64> out;
    QSqlQuery q = owner.exec("SELECT a.Audit_No, x.Chain_No FROM T_Audit a JOIN T_Audit_Txn x ON x.Txn_Key = a.Txn_Key");
    while (q.next()) {
        const int place = int(chains.indexOf(q.value(1).toLongLong()));
        if (places.contains(place) || (places.contains(-1) && place >= 2))
            out.insert(q.value(0).toLongLong());
    }
    return out;
}

// The first transaction a second before midnight of 04/10/2566 on a Bangkok
// workstation, the second at that midnight, the rest two days later.
void spreadOverDays(Database &owner)
{
    const char *starts[] = {"2023-10-04 16:59:59.000", "2023-10-04 17:00:00.000", "2023-10-06 03:00:00.000"};
    const QList<qint64> chains = chainNumbers(owner);
    for (int i = 0; i < chains.size(); ++i)
        owner.exec("UPDATE T_Audit_Txn SET Txn_Start = ? WHERE Chain_No = ?",
                   {QLatin1String(starts[std::min(i, 2)]), chains[i]});
}

Session administrator()
{
    Session s = ClerkSession("12");
    s.roleLevel = 9;
    s.loginUserName = QLatin1String(kTestUser);
    s.curDate = ThaiDateText(QDate::currentDate());
    return s;
}

void typeDate(QWidget *w, const char *box, const QString &text)
{
    QLineEdit *e = find<QLineEdit>(w, box);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    e->home(false);
    QTest::keyClicks(e, QString(text).remove(QLatin1Char('/')));
}

TfrmAudit_Trail *openedTrail()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *trail = qobject_cast<TfrmAudit_Trail *>(w); trail && trail->isVisible())
            return trail;
    return nullptr;
}

} // namespace

class TestAuditTrail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The workstations are in Thailand; the trail keeps UTC.
        qputenv("TZ", "Asia/Bangkok");
        tzset();
    }

    void workstationDaysAreUtcRanges()
    {
        QCOMPARE(AuditDayStart("05/10/2566"), QStringLiteral("2023-10-04 17:00:00"));
        QCOMPARE(AuditDayEnd("05/10/2566"), QStringLiteral("2023-10-05 17:00:00"));
        QCOMPARE(AuditDayEnd("31/12/2566"), QStringLiteral("2023-12-31 17:00:00"));
        QVERIFY(!AuditCriteriaProblem({"31/02/2566", {}, {}, {}, {}}).isEmpty());
        QVERIFY(!AuditCriteriaProblem({"06/10/2566", "05/10/2566", {}, {}, {}}).isEmpty());
        QVERIFY(AuditCriteriaProblem({"05/10/2566", "05/10/2566", {}, {}, {}}).isEmpty());
    }

    // A claim's history: its own rows, and of its credit line only what its
    // own transactions changed, with the value before and after in money.
    void claimHistoryShowsItsLife_data()
    {
        QTest::addColumn<bool>("sent");   // the claim sent and paid, or the one cancelled
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        const QString added = th(u"เพิ่ม"), changed = th(u"แก้ไข");
        QTest::newRow("sent: status") << true << "T_PAY_Health" << "Berg_Doc_Status"
                                      << QStringList{changed + " FC→HQ", added + " →FC"};
        QTest::newRow("cancelled: status") << false << "T_PAY_Health" << "Berg_Doc_Status"
                                           << QStringList{changed + " FC→NO", added + " →FC"};
        QTest::newRow("sent: amount") << true << "T_Pay_Health_Detail" << "M_Berg" << QStringList{added + " →1,000.00"};
        QTest::newRow("sent: its charge, not the other claim's") << true << "T_Year_Cur_Health" << "Fact_T_U_H"
                                                                  << QStringList{changed + " 0.00→1,000.00"};
        QTest::newRow("sent: passed on to the centre") << true << "T_Year_Cur_Health" << "HQ_T_U_H"
                                                       << QStringList{changed + " 0.00→1,000.00"};
        QTest::newRow("cancelled: charge and give-back") << false << "T_Year_Cur_Health" << "Fact_T_U_H"
            << QStringList{changed + " 1,500.00→1,000.00", changed + " 1,000.00→1,500.00"};
        QTest::newRow("cancelled: nothing of the other's send") << false << "T_Year_Cur_Health" << "HQ_T_U_H"
                                                                << QStringList{};
        QTest::newRow("sent: in its summary") << true << "T_Sent_HQ" << "Sent_HQ_Doc_ID"
                                              << QStringList{added + " →$summary"};
        QTest::newRow("cancelled: never sent") << false << "T_Sent_HQ" << "Sent_HQ_Doc_ID" << QStringList{};
        QTest::newRow("no voucher rows") << true << "T_PV" << "PVR_NO" << QStringList{};
    }
    void claimHistoryShowsItsLife()
    {
        QFETCH(bool, sent);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        const AuditSearchResult r = ClaimAuditHistory(t.db(), sent ? w.sentClaim : w.cancelledClaim);
        QVERIFY(!r.refused && !r.capped);
        expected.replaceInStrings("$summary", w.summaryId);
        QCOMPARE(changes(r, table, field), expected);
        // Newest first; every line names the user, this workstation and today.
        for (qsizetype i = 1; i < r.lines.size(); ++i)
            QVERIFY(r.lines[i - 1].auditNo >= r.lines[i].auditNo);
        for (const AuditLine &l : r.lines) {
            QCOMPARE(l.user, QLatin1String(kTestUser));
            QVERIFY2(l.workstation.startsWith(ApplicationName()), qPrintable(l.workstation));   // and the address
            QCOMPARE(l.date, ThaiDateText(QDate::currentDate()));
        }
    }

    // Each criterion on its own and together; `expect` says which rows:
    // "chains:..." by place in the chain, "keys:..." / "tables:..." the
    // exact set of keys or tables, "user" only the tester's, "none".
    void filtersChooseTheirRows_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expect");
        QTest::newRow("one day, from its midnight") << "05/10/2566" << "05/10/2566" << "" << "" << "" << "chains:1";
        QTest::newRow("the day before") << "04/10/2566" << "04/10/2566" << "" << "" << "" << "chains:0";
        QTest::newRow("up to a day") << "" << "05/10/2566" << "" << "" << "" << "chains:0,1";
        QTest::newRow("from a day on") << "06/10/2566" << "" << "" << "" << "" << "chains:-1";
        QTest::newRow("a table") << "" << "" << "" << "T_PV" << "" << "keys:$voucher";
        QTest::newRow("a claim's key") << "" << "" << "" << "" << "$sent"
                                       << "tables:T_PAY_Health,T_Pay_Health_Detail,T_Reciept,T_Sent_HQ";
        QTest::newRow("a key in one table") << "" << "" << "" << "T_Sent_HQ" << "$sent" << "keys:$sent|$summary";
        QTest::newRow("a key's beginning") << "" << "" << "" << "T_Year_Cur_Health" << "HQ2560/0000"
                                           << "keys:HQ2560/000001|2567";
        QTest::newRow("user, any case") << "" << "" << "TESTER" << "" << "" << "user";
        QTest::newRow("nobody") << "" << "" << "nobody" << "" << "" << "none";
        QTest::newRow("all of them, nothing left") << "06/10/2566" << "06/10/2566" << "tester" << "T_PV" << "$sent"
                                                   << "none";
    }
    void filtersChooseTheirRows()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, user);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, expect);
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        Database &owner = OwnerOf(t.db());
        spreadOverDays(owner);
        const auto fill = [&](QString s) {
            return s.replace("$sent", w.sentClaim).replace("$summary", w.summaryId).replace("$voucher", w.voucherNo);
        };
        const AuditSearchResult r = SearchAuditTrail(t.db(), {from, to, user, table, fill(key)});
        QVERIFY(!r.refused && !r.capped);
        const QString kind = expect.section(':', 0, 0);
        const QStringList values = expect.section(':', 1).split(',', Qt::SkipEmptyParts);
        QSet<QString> keys, tables;
        for (const AuditLine &l : r.lines) {
            keys.insert(l.key);
            tables.insert(l.table);
        }
        if (kind == "chains") {
            QList<int> places;
            for (const QString &v : values)
                places << v.toInt();
            QCOMPARE(auditNos(r), rowsOfChains(owner, places));
            QVERIFY(!r.lines.isEmpty());
        } else if (kind == "keys") {
            QCOMPARE(keys, QSet<QString>({fill(values.join(','))}));
        } else if (kind == "tables") {
            QCOMPARE(tables, QSet<QString>(values.begin(), values.end()));
        } else if (kind == "user") {
            QVERIFY(tables.contains("T_PAY_Health") && tables.contains("T_PV"));
            for (const AuditLine &l : r.lines)
                QCOMPARE(l.user, QLatin1String(kTestUser));
        } else {
            QCOMPARE(r.rows, 0);
        }
    }

    // Under load the chain is taken once a second (here: not for an hour):
    // a claim saved in between waits, is shown all the same, verifies as
    // waiting, and is chained by the next taking.
    void savesBetweenChainingsWaitAndShow()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the embedded file chains every save before its commit");
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        Database &owner = OwnerOf(t.db());
        const qint64 links = VerifyAuditTrail(owner).links;
        t.db().exec("SET welfare.audit_chain_every TO '1 hour'");
        const SavedClaim saved = SaveMedicalClaim(t.db(), ClerkSession("12"), Draft(w.employee, "2567", "0:250"));
        QVERIFY2(saved.saved(), qPrintable(saved.message));
        AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.links, links);
        QVERIFY(r.pending >= 2);   // the claim and its credit line at least
        const AuditSearchResult history = ClaimAuditHistory(t.db(), saved.claimNo);
        QVERIFY(!history.lines.isEmpty());
        QCOMPARE(history.lines.first().user, QString(kTestUser));

        ChainAuditNow(owner);
        r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.links, links + 1);
        QCOMPARE(r.pending, 0);
        // A quiet system chains each commit at once.
        t.db().exec("SET welfare.audit_chain_every TO '0'");
        QVERIFY(SaveMedicalClaim(t.db(), ClerkSession("12"), Draft(w.employee, "2567", "0:100")).saved());
        r = VerifyAuditTrail(owner);
        QCOMPARE(r.links, links + 2);
        QCOMPARE(r.pending, 0);
    }

    void moreThanTheCapShowsTheNewest()
    {
        TestDatabase t;
        LiveClaims(t);
        const AuditSearchResult all = SearchAuditTrail(t.db(), {});
        const AuditSearchResult r = SearchAuditTrail(t.db(), {}, 3);
        QVERIFY(r.capped && !all.capped);
        QCOMPARE(r.rows, 3);
        const QSet<qint64> allNos = auditNos(all);
        QList<qint64> newest(allNos.begin(), allNos.end());
        std::sort(newest.rbegin(), newest.rend());
        QCOMPARE(auditNos(r), QSet<qint64>(newest.begin(), newest.begin() + 3));
    }

    // Every table the trail watches and every column of it has a caption
    // of the windows' words: no stored name reaches the clerk's eye.
    void everyWatchedColumnHasItsWords()
    {
        static const QRegularExpression latin("[A-Za-z]");
        for (const QString &table : AuditedTableNames()) {
            const QString caption = AuditTableCaption(table);
            QVERIFY2(!caption.contains(latin) && caption != AuditTableCaption("T_Unknown"), qPrintable(table));
            const QStringList columns = SchemaColumnNames(table);
            QVERIFY2(!columns.isEmpty(), qPrintable(table));
            for (const QString &column : columns) {
                const QString words = AuditColumnWords(table, column.toLower());
                QVERIFY2(!words.contains(latin) && words != AuditColumnWords(table, "No_Such_Column"),
                         qPrintable(table + "." + column + ": " + words));
            }
        }
    }

    // What the owner writes into a claim by hand shows as the windows would
    // show it: an empty masked date as nothing, a status by its meaning, an
    // unknown code as it is.
    void valuesShowAsTheWindowsShowThem()
    {
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        Database &owner = OwnerOf(t.db());
        owner.exec("UPDATE T_PAY_Health SET Doc_Date = '01/10/2566', Mati_date = '  /  /' WHERE Berg_Doc_ID = ?",
                   {w.sentClaim});
        owner.exec("UPDATE T_PAY_Health SET Doc_Date = '  /  /', Ent_From = 'WEB' WHERE Berg_Doc_ID = ?",
                   {w.sentClaim});
        ChainAuditNow(owner);
        const AuditSearchResult r = SearchAuditTrail(t.db(), {{}, {}, {}, "T_PAY_Health", w.sentClaim});
        QStringList shown;
        for (const AuditLine &l : r.lines)
            if (l.action == th(u"แก้ไข"))
                shown << QStringLiteral("%1: %2→%3").arg(l.fieldWords, l.oldWords, l.newWords);
        QCOMPARE(shown, QStringList({th(u"วันที่หนังสือ: 01/10/2566→"), th(u"ที่มาของการบันทึก: HRR→WEB"),
                                     th(u"วันที่หนังสือ: →01/10/2566"), th(u"วันที่มติ: →"),
                                     th(u"สถานะใบเบิก: บันทึกที่คณะ→ส่งส่วนกลางแล้ว")}));
    }

    // The window as the administrator uses it: criteria typed, a bad date
    // refused, the rows shown newest first, the export carries them.
    void windowSearchesAndExports()
    {
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        ScriptedPrompt prompt;
        ExportHome home;
        ScriptedExportPlace place;
        TfrmAudit_Trail window(WindowContext{administrator(), &t.db()});
        window.resize(1366, 660);
        window.show();
        typeDate(&window, "edtDate_From", "31/02/2566");
        find<QPushButton>(&window, "btnSelect")->click();
        QCOMPARE(prompt.messages, QStringList{ThaiDateProblem("31/02/2566")});
        prompt.clear();

        const QString today = ThaiDateText(QDate::currentDate());
        typeDate(&window, "edtDate_From", today);
        typeDate(&window, "edtDate_To", today);
        auto *tableBox = find<QComboBox>(&window, "cmbTable_Name");
        tableBox->setCurrentIndex(tableBox->findData(QStringLiteral("T_PAY_Health")));
        QTest::keyClicks(find<QLineEdit>(&window, "edtRow_Key"), w.sentClaim);
        find<QPushButton>(&window, "btnSelect")->click();
        QCOMPARE(prompt.messages, QStringList{});
        ReportGrid *grid = window.grid();
        const QStringList newest = grid->rowTexts(1);
        QCOMPARE(newest.mid(0, 2), QStringList({"1", today}));
        QCOMPARE(newest.at(3), QLatin1String(kTestUser));
        // In the clerks' words: the host, the claim, its status by meaning;
        // the stored names and codes in the tooltips.
        QVERIFY2(newest.at(4).startsWith(ApplicationName().section('@', 1)), qPrintable(newest.at(4)));
        QCOMPARE(newest.mid(5), QStringList({th(u"ใบเบิก"), w.sentClaim, th(u"แก้ไข"), th(u"สถานะใบเบิก"),
                                             th(u"บันทึกที่คณะ"), th(u"ส่งส่วนกลางแล้ว")}));
        QStringList tips;
        for (int col : {4, 5, 8, 9, 10})
            tips << grid->item(1, col)->toolTip();
        QVERIFY2(tips.takeFirst().startsWith(ApplicationName()), qPrintable(grid->item(1, 4)->toolTip()));   // and the address
        QCOMPARE(tips, QStringList({"T_PAY_Health", "Berg_Doc_Status", "FC", "HQ"}));
        // The insert's fields follow, numbered once, money as money.
        QCOMPARE(grid->cell(0, 2), QStringLiteral("2"));
        QCOMPARE(grid->cell(7, 2), th(u"เพิ่ม"));
        QVERIFY(grid->rowTexts(3).at(0).isEmpty());
        QStringList insertMoney;
        for (int row = 2; row < grid->rowCount(); ++row)
            if (grid->cell(8, row) == th(u"ยอดเงินขอเบิก"))
                insertMoney << grid->cell(9, row) + "→" + grid->cell(10, row);
        QCOMPARE(insertMoney, QStringList{"→1,000.00"});
        QVERIFY(find<QLabel>(&window, "lblResult")->text().contains(th(u"พบ 2 รายการ")));

        const QString path = window.btnExp_ExcelClick();
        QVERIFY(QFile::exists(path));
        const QList<QStringList> back = sheet::readSheet(path, 5, 2, 11);
        QCOMPARE(back.size(), grid->rowCount() - 1);
        QCOMPARE(back.first().mid(3), newest.mid(3));
    }

    // Every list of claims has the button, for an administrator only; it
    // opens the chosen claim's history.
    void claimListsOpenTheHistory()
    {
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        ScriptedPrompt prompt;
        WindowRegistry registry;
        RegisterAllWindows(registry);
        Session clerk = administrator();
        clerk.roleLevel = 3;
        for (const char *name : {"TfrmQuery_Health", "TfrmQuery_Edu_Son", "TfrmRep_Berg_Doc_ID", "TfrmRep_Edu_Son",
                                 "TfrmRep_Fact_Sent_Hq"}) {
            for (const Session &s : {administrator(), clerk}) {
                std::unique_ptr<QWidget> window(registry.create(QLatin1String(name), WindowContext{s, &t.db()}));
                if (!window && s.roleLevel != 9)
                    continue;   // a clerk's menu does not have every list
                QVERIFY2(window, name);
                auto *button = window->findChild<QPushButton *>("btnAudit_History");
                QVERIFY2(button, name);
                QVERIFY2(button->isHidden() == (s.roleLevel != 9), name);
            }
        }
        prompt.clear();

        std::unique_ptr<QWidget> list(registry.create("TfrmRep_Berg_Doc_ID", WindowContext{administrator(), &t.db()}));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        for (const char *all : {"RadioButton12", "RadioButton13", "RadioButton6", "RadioButton14", "RadioButton16"})
            find<QRadioButton>(list.get(), all)->setChecked(true);
        auto *grid = find<StringGrid>(list.get(), "StringGrid1");
        auto *button = find<QPushButton>(list.get(), "btnAudit_History");
        QVERIFY(!button->isEnabled());   // nothing listed yet
        find<QPushButton>(list.get(), "btnSelect")->click();
        int row = 1;
        while (row <= grid->dataRowCount() && grid->cell(1, row) != w.cancelledClaim)
            ++row;
        QVERIFY(row <= grid->dataRowCount());
        grid->selectDataRow(grid->dataRowCount());   // the total line: no claim
        QVERIFY(!button->isEnabled());
        grid->selectDataRow(row);
        QVERIFY(button->isEnabled());
        button->click();
        std::unique_ptr<TfrmAudit_Trail> trail(openedTrail());
        QVERIFY(trail);
        trail->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(find<QLineEdit>(trail.get(), "edtRow_Key")->text(), w.cancelledClaim);
        QStringList statuses;
        for (int r = 1; r < trail->grid()->rowCount(); ++r)
            if (trail->grid()->cell(8, r) == th(u"สถานะใบเบิก"))
                statuses << trail->grid()->cell(9, r) + "→" + trail->grid()->cell(10, r);
        QCOMPARE(statuses, QStringList({th(u"บันทึกที่คณะ→ยกเลิก"), th(u"→บันทึกที่คณะ")}));
        QCOMPARE(prompt.messages, QStringList{});
    }

    // On the shared database only administrators read the trail: a clerk's
    // own login is told so in Thai, and sees nothing.
    void clerkLoginIsRefused()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("logins are the shared database's");
        TestDatabase t;
        const ClaimLife w = LiveClaims(t);
        auto nida = ClerkLogin(t);
        QVERIFY(nida);
        QVERIFY(ClaimAuditHistory(*nida, w.sentClaim).refused);
        ScriptedPrompt prompt;
        Session s = administrator();
        s.roleLevel = 3;
        TfrmAudit_Trail window(WindowContext{s, nida.get()});
        window.show();
        find<QPushButton>(&window, "btnSelect")->click();
        QCOMPARE(prompt.messages, QStringList{QString::fromUtf16(kAuditRefusedMessage)});
        QCOMPARE(prompt.errors, QStringList{});
        QCOMPARE(window.grid()->dataRowCount(), 1);
        QVERIFY(window.grid()->rowTexts(1).join("").isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestAuditTrail)
#include "tst_audit_trail.moc"
