// The shared pieces of the report windows as a clerk meets them: dates in
// criteria boxes, money in grids, a panel that opens beside the others, and
// the statistics charts, empty selection included.
#include "ControlPlaces.h"
#include "ReportFixture.h"

#include "common/ThaiDate.h"
#include "reports/CategoryChart.h"
#include "reports/Query_Health.h"
#include "reports/Rep_Berg_Doc_ID.h"
#include "reports/Rep_Berg_Heal_Type.h"
#include "reports/Rep_Fact_Sent_Hq.h"
#include "reports/Rep_MY_Sent_Hq.h"
#include "ui/ExportPlace.h"
#include "vouchers/Re_Print_Sum_PV.h"
#include "ui/ReportGrid.h"
#include "ui/ThaiDateEdit.h"

#include <QApplication>
#include <QRegularExpression>

using namespace welfare;
using namespace welfare::test;

namespace {

QString dayProblem() { return ThaiDateProblem(QString()); }
QString monthProblem() { return ThaiMonthProblem(QString()); }
QString yearProblem() { return ThaiYearProblem(QString()); }

std::unique_ptr<QWidget> openReport(ReportFixture &f, const QString &window)
{
    if (window == QLatin1String("TfrmRep_Berg_Doc_ID"))
        return f.open<TfrmRep_Berg_Doc_ID>();
    if (window == QLatin1String("TfrmRep_Fact_Sent_Hq"))
        return f.open<TfrmRep_Fact_Sent_Hq>();
    if (window == QLatin1String("TfrmRep_MY_Sent_Hq"))
        return f.open<TfrmRep_MY_Sent_Hq>();
    if (window == QLatin1String("TfrmRe_Print_Sum_PV"))
        return f.open<TfrmRe_Print_Sum_PV>();
    return f.open<TfrmRep_Berg_Heal_Type>();
}

} // namespace

class TestSharedReportWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }

    // A criteria box takes only a real date, month or year; the listing
    // stops at one Thai message and lists nothing.
    void criteriaDates_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("option");   // chosen before typing; empty: the default
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString reg = QStringLiteral("TfrmRep_Berg_Doc_ID");
        const QString sent = QStringLiteral("TfrmRep_Fact_Sent_Hq");
        QTest::newRow("31/02 is no day") << reg << "" << "edtDate_berg_date" << "31022567" << "btnSelect"
                                         << dayProblem();
        QTest::newRow("29/02 of a common year") << reg << "" << "edtEntry_Date" << "29022566" << "btnSelect"
                                                << dayProblem();
        QTest::newRow("an AD year in a day box") << sent << "" << "edtSent_date" << "05102023" << "btnSelect_Name"
                                                 << dayProblem();
        QTest::newRow("month 13") << sent << "RadioButton2" << "edtSent_Month" << "132566" << "btnSelect_Name"
                                  << monthProblem();
        QTest::newRow("a year of three digits") << sent << "RadioButton3" << "edtSent_Year" << "256" << "btnSelect_Name"
                                                << yearProblem();
        QTest::newRow("statistics year out of range") << "TfrmRep_Berg_Heal_Type" << "" << "edtEntry_Year" << "9999"
                                                      << "btnSelect" << yearProblem();
        QTest::newRow("voucher reprint list, 30/02") << "TfrmRe_Print_Sum_PV" << "" << "edtSel_date" << "30022567"
                                                     << "btnSelect_all" << dayProblem();
        QTest::newRow("29/02 of a leap year lists") << reg << "" << "edtDate_berg_date" << "29022567" << "btnSelect"
                                                    << "ไม่พบข้อมูลที่ต้องการ ";
    }
    void criteriaDates()
    {
        QFETCH(QString, window);
        QFETCH(QString, option);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ReportFixture f;
        Script s;
        auto w = openReport(f, window);
        if (!option.isEmpty())
            choose(w.get(), qPrintable(option));
        type(w.get(), qPrintable(box), typed);
        click(w.get(), qPrintable(button));
        QCOMPARE(s.prompt.messages, QStringList{message});
        QVERIFY(!message.contains(QStringLiteral("10542")));
    }

    // A date picker without a range of its own says the one date message,
    // with a year the clerk can have meant.
    void datePickerMessage()
    {
        ThaiDateEdit edit(QDate(2024, 1, 1));
        edit.show();
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClicks(&edit, QStringLiteral("31022567"));
        QCOMPARE(edit.typedProblem(), dayProblem());
        QVERIFY(!dayProblem().contains(QStringLiteral("10542")));
        QCOMPARE(ThaiDateText(edit.maximumDate()).right(4), QString::number(kLastThaiYear));
    }

    // Money lines up on the right with separators and two decimals in a
    // listing that fills its grid from the shared grid; a zero is 0.00.
    void moneyInAGrid()
    {
        ReportFixture f;
        ClaimRow big;
        big.id = QStringLiteral("SC2567/0000001");
        big.amount = 1234.5;
        ClaimRow zero = big;
        zero.id = QStringLiteral("SC2567/0000002");
        zero.amount = 0;
        f.claim(big);
        f.claim(zero);
        f.session.entryMode = QStringLiteral("FC");   // the own faculty's register
        Script s;
        auto w = f.open<TfrmRep_Berg_Doc_ID>();
        click(w.get(), "btnSelect");
        auto *grid = find<ReportGrid>(w.get(), "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 3);   // the two claims and their total
        int amountColumn = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->cell(c, 1) == QLatin1String("1,234.50") || grid->cell(c, 2) == QLatin1String("1,234.50"))
                amountColumn = c;
        QVERIFY(amountColumn >= 0);
        const int zeroRow = grid->cell(amountColumn, 1) == QLatin1String("0.00") ? 1 : 2;
        QCOMPARE(grid->cell(amountColumn, zeroRow), QStringLiteral("0.00"));
        for (int row : {1, 2, 3})
            QVERIFY(Qt::Alignment(grid->item(row, amountColumn)->textAlignment()) & Qt::AlignRight);
        int idColumn = 0;
        while (!grid->cell(idColumn, 1).startsWith(QLatin1String("SC2567/")))
            ++idColumn;
        QVERIFY(Qt::Alignment(grid->item(1, idColumn)->textAlignment()) & Qt::AlignLeft);
    }

    // An export asks where to save, offering the report and today's date in
    // the folder used last, and says where the file went; a cancelled one
    // writes and says nothing.
    void exportAsksWhereAndSays()
    {
        ReportFixture f;
        ClaimRow c;
        c.id = QStringLiteral("SC2567/0000001");
        f.claim(c);
        f.session.entryMode = QStringLiteral("FC");
        Script s;
        ScriptedExportPlace place;
        auto w = f.open<TfrmRep_Berg_Doc_ID>();
        click(w.get(), "btnSelect");
        click(w.get(), "btnExp_Excel");
        QCOMPARE(place.offered.size(), 1);
        const QFileInfo first(place.offered[0]);
        QVERIFY2(first.fileName().endsWith(QLatin1Char(' ') + ThaiDateText(QDate::currentDate()).replace('/', '-')
                                           + QStringLiteral(".xlsx")),
                 qPrintable(first.fileName()));
        QVERIFY(first.fileName().size() > 16);   // the report's name before the date
        QVERIFY(first.exists());
        QCOMPARE(s.prompt.messages.last(), ExportedMessage(first.filePath()));

        // The same report again the same day is offered a name of its own.
        click(w.get(), "btnExp_Excel");
        QVERIFY(place.offered[1] != place.offered[0]);

        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("ทะเบียนคุม"));
        place.answers << chosen;
        click(w.get(), "btnExp_Excel");
        QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".xlsx")));
        QCOMPARE(s.prompt.messages.last(), ExportedMessage(chosen + QStringLiteral(".xlsx")));
        click(w.get(), "btnExp_Excel");
        QCOMPARE(QFileInfo(place.offered.last()).absolutePath(), QFileInfo(chosen).absolutePath());

        const qsizetype told = s.prompt.messages.size();
        const qsizetype files = QDir(elsewhere.path()).entryList(QDir::Files).size();
        place.answers << QString();
        click(w.get(), "btnExp_Excel");
        QCOMPARE(s.prompt.messages.size(), told);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files).size(), files);
        QVERIFY(s.prompt.errors.isEmpty());
    }

    // The family panel of the claim history opens without moving a button,
    // and closed it leaves the claims their room.
    void familyPanelLeavesTheButtons()
    {
        ReportFixture f;
        Script s;
        auto w = f.open<TfrmQuery_Health>();
        click(w.get(), "btnSelect_Name");
        find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สม"));
        click(w.get(), "btnSelect");
        find<StringGrid>(w.get(), "StringGrid2")->selectDataRow(1);
        click(w.get(), "btnOk2");
        const auto before = ButtonPlaces(*w);
        QVERIFY(before.contains(QStringLiteral("btnShow_Flok")));
        click(w.get(), "btnShow_Flok");
        QVERIFY(find<QWidget>(w.get(), "Panel3")->isVisible());
        QCOMPARE(MovedButtons(before, ButtonPlaces(*w)), QStringList());
        // The claims keep rows enough to read while the panel is closed.
        click(w.get(), "btnCancel");
        QApplication::processEvents();
        auto *claims = find<StringGrid>(w.get(), "StringGrid1");
        QVERIFY(claims->height() > 8 * claims->rowHeight(0));
    }

    // Each tab charts its own grouping under a title naming the selection,
    // with short month labels and money on the value axis.
    void chartsOfASelection()
    {
        ReportFixture f;
        f.employee(QStringLiteral("HQ2566/000002"), QStringLiteral("00456"), th(u"นาง"), th(u"สมศรี"), th(u"ดีใจ"),
                   QStringLiteral("AG"), QString());
        ClaimRow sc;
        sc.id = QStringLiteral("A");
        sc.dateEnt = QStringLiteral("05/01/2566");
        sc.amount = 123456;
        ClaimRow ag = sc;
        ag.id = QStringLiteral("B");
        ag.hqId = QStringLiteral("HQ2566/000002");
        ag.fact = QStringLiteral("AG");
        ag.dateEnt = QStringLiteral("05/02/2566");
        ag.amount = 10;
        f.claim(sc);
        f.claim(ag);
        Script s;
        auto w = f.open<TfrmRep_Berg_Heal_Type>();
        type(w.get(), "edtEntry_Year", QStringLiteral("2566"));
        click(w.get(), "btnSelect");
        click(w.get(), "btnShow_Res2");
        auto *months = find<CategoryChart>(w.get(), "CategoryChart");
        auto *faculties = find<CategoryChart>(w.get(), "CategoryChart2");
        QCOMPARE(months->groupLabels(), (QStringList{th(u"ม.ค. 66"), th(u"ก.พ. 66")}));
        QCOMPARE(faculties->groupLabels(), (QStringList{"AG", "SC"}));
        for (CategoryChart *chart : {months, faculties}) {
            QVERIFY(chart->title().contains(th(u"สถานะใบเบิก ปกติ")));
            QVERIFY(chart->title().contains(th(u"ปีที่บันทึก 2566")));
            QVERIFY(chart->valueLabels().contains(QStringLiteral("100,000")));
        }
        QVERIFY(faculties->title().contains(th(u"คณะ")));
    }

    // An empty selection says so in the chart, and Qt warns of nothing.
    void chartOfAnEmptySelection_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("chart");
        QTest::newRow("claims by month") << "TfrmRep_Berg_Heal_Type" << "btnSelect" << "CategoryChart";
        QTest::newRow("claims by faculty") << "TfrmRep_Berg_Heal_Type" << "btnShow_Res2" << "CategoryChart2";
        QTest::newRow("sent summaries by month") << "TfrmRep_MY_Sent_Hq" << "btnSelect" << "CategoryChart";
    }
    void chartOfAnEmptySelection()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, chart);
        ReportFixture f;
        Script s;
        auto w = openReport(f, window);
        // Any warning but the offscreen platform's own about window hints.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*")));
        click(w.get(), qPrintable(button));
        QApplication::processEvents();
        auto *c = find<CategoryChart>(w.get(), qPrintable(chart));
        QVERIFY(c->showsNoData());
        QVERIFY(c->title().endsWith(CategoryChart::noDataText()));
        QVERIFY(c->groupLabels().isEmpty());
        QVERIFY(!w->grab().isNull());
    }

private:
    std::unique_ptr<ExportHome> m_home;
};

WELFARE_DB_TEST_MAIN(TestSharedReportWidgets)
#include "tst_shared_report_widgets.moc"
