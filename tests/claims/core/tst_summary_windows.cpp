// The summary windows driven as a clerk drives them, through their controls.
#include "tst_summary_fixture.h"
#include "ControlPlaces.h"

#include "claims/core/Cancel_Sent_HQ_Doc.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/medical/Re_Print_Docontrol.h"
#include "claims/medical/Sum_Berg_FC.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/core/SummaryDocument.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace welfare;
using welfare::test::SummaryFixture;
using welfare::test::TestDatabase;

namespace {

template <typename T = QWidget>
T *child(QWidget &w, const char *name)
{
    // Looks a control up by object name among all descendants. If it is absent, qFatal stops the
    // whole run, so a renamed control is reported by name rather than as a null pointer.
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Clicks the named push button, failing through child when no such button exists.
void click(QWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }

// Routes previews to a recorder while the object lives, and restores the previous preview when it
// goes out of scope.
struct Previews {
    report::RecordingPreview recording;
    // Declared after recording, so recording exists before it is installed. The destructor
    // reinstalls the previous preview before recording is destroyed.
    report::Preview *previous = report::Preview::install(&recording);
    ~Previews() { report::Preview::install(previous); }
};

// Faculty 12 gets out-patient claims 1 (1000) and 2 (300 + 200) and in-patient claim 3 (50).
// Faculty 15 gets claim 152567/0000001 (70) for a second employee.
void fourClaims(SummaryFixture &f)
{
    f.employee("HQ2560/000001", "6001", "สมชาย");
    f.employee("HQ2560/000002", "6002", "สมศักดิ์", "15");
    f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}});
    f.claim("122567/0000002", "HQ2560/000001", {{"0", 300}, {"3", 200}});
    f.claim("122567/0000003", "HQ2560/000001", {{"0", 50}}, "12", "1");
    f.claim("152567/0000001", "HQ2560/000002", {{"0", 70}}, "15");
}

} // namespace

class TestSummaryWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void sendFromTheSummaryWindow()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        fourClaims(f);
        ScriptedPrompt prompt;
        Previews previews;
        TfrmSum_Berg_FC w({SummaryFixture::session(), &t.db()});
        w.show();
        // In mode FC the faculty box is locked to the session's faculty, and the year box shows
        // the session's budget year.
        QVERIFY(!child<QLineEdit>(w, "edtFact_Code")->isEnabled());
        QCOMPARE(child<QLineEdit>(w, "edtPay_Year")->text(), QStringLiteral("2567"));
        // The claims panel stays hidden until a listing fills it.
        QVERIFY(!child(w, "Panel2")->isVisible());

        click(w, "btnSelect");
        auto *grid = child<StringGrid>(w, "StringGrid1");
        QVERIFY(child(w, "Panel2")->isVisible());
        // Of the four claims, only 1 and 2 are out-patient claims of faculty 12.
        QCOMPARE(grid->dataRowCount(), 2);
        // The columns are row number, mark (empty when unmarked), claim ID, claim date, amount,
        // EMP ID, name, HQ ID and year.
        QCOMPARE(grid->rowTexts(2), QStringList({"2", "", "122567/0000002", "01/10/2566", "500.00", "6001",
                                                 "นายสมชาย ใจดี", "HQ2560/000001", "2567"}));
        // The shown total is 1000 + 500; the selected total starts at zero.
        QCOMPARE(child<QLineEdit>(w, "edtSum_Shows")->text(), QStringLiteral("1,500.00"));
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("0.00"));

        click(w, "btnSent_HQ");
        // Sending with nothing marked shows only a message; no question is asked.
        QCOMPARE(prompt.messages, QStringList({"โปรดเลือกข้อมูลที่จะส่งด้วยครับ"}));

        // Marks: double-click toggles, "เลือก" twice counts once,
        // "ยกเลิกการเลือก" on an unmarked row changes nothing.
        emit grid->cellDoubleClicked(2, 6);
        // cell takes the column first: column 1 of data row 2 holds the mark after the
        // double-click on column 6.
        QCOMPARE(grid->cell(1, 2), QStringLiteral("X"));
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("500.00"));
        grid->selectDataRow(2);
        click(w, "btnSelect2");
        // Marking an already marked row leaves the total at 500.00.
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("500.00"));
        grid->selectDataRow(1);
        click(w, "btnRelease2");
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("500.00"));
        // Marking all gives 1,500.00, and releasing all brings it back to 0.00.
        click(w, "btnSelect_all");
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("1,500.00"));
        click(w, "btnRelease_All");
        QCOMPARE(child<QLineEdit>(w, "edtSum_Select")->text(), QStringLiteral("0.00"));
        // Both rows are marked again, row 2 before row 1.
        emit grid->cellDoubleClicked(2, 0);
        emit grid->cellDoubleClicked(1, 3);

        // Cancelled question: nothing is sent.
        prompt.clear();
        // The scripted prompt answers the confirmation question no.
        prompt.answers = {false};
        click(w, "btnSent_HQ");
        QCOMPARE(f.count("T_Sent_HQ_Detail"), 0);
        QVERIFY(previews.recording.shown().empty());

        prompt.clear();
        click(w, "btnSent_HQ");
        QCOMPARE(prompt.questions, QStringList({"ยืนยันการบันทึกข้อมูล "}));
        QCOMPARE(prompt.messages, QStringList({"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"}));
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("HQ"));
        // Claim 2 gets Order_No 2 although row 2 was marked first: the order follows the grid
        // rows, not the marking.
        QCOMPARE(t.db().scalar("SELECT Order_No FROM T_Sent_HQ WHERE Berg_Doc_ID = '122567/0000002'").toInt(), 2);
        QVERIFY(!child(w, "Panel2")->isVisible());
        // One preview is shown, of the new summary HQ2567/00000112, with the standard title rather
        // than the reprint title.
        QCOMPARE(previews.recording.shown().size(), size_t(1));
        const report::Page &page = previews.recording.lastPages().at(0);
        QVERIFY(report::findText(page, StandardSummaryTitle(false)));
        QVERIFY(report::findText(page, "เลขที่ควบคุมใบเบิก : HQ2567/00000112"));
        QVERIFY(report::findText(page, "คณะวิทยาศาสตร์(12)"));

        // Listing again shows what is still open: nothing of this kind.
        prompt.clear();
        click(w, "btnSelect");
        QCOMPARE(prompt.messages, QStringList({"ไม่พบข้อมูลที่ต้องการ"}));
        // Only the in-patient claim 3 is left, and this listing does not offer it. An empty
        // listing shows 0 without decimals.
        QCOMPARE(child<QLineEdit>(w, "edtSum_Shows")->text(), QStringLiteral("0"));
    }

    // A claim cancelled at another workstation after the listing stops the
    // send with the "list again" message; nothing is written.
    void staleListingStopsTheSend()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        fourClaims(f);
        ScriptedPrompt prompt;
        Previews previews;
        TfrmSum_Berg_FC w({SummaryFixture::session(), &t.db()});
        click(w, "btnSelect");
        click(w, "btnSelect_all");
        // The cancellation is made on the owner connection after the window has listed and marked
        // both claims.
        t.owner().exec("UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = '122567/0000002'");
        click(w, "btnSent_HQ");
        QCOMPARE(prompt.messages, QStringList({QString::fromUtf16(kMsgStaleClaims)}));
        QCOMPARE(f.count("T_Sent_HQ_Detail"), 0);
        // Claim 1 was still open, yet it is not sent either: the refusal covers the whole
        // selection.
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("FC"));
        QVERIFY(previews.recording.shown().empty());
    }

    void reprintASummary()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        fourClaims(f);
        // Claim 3 is an in-patient claim; SendSummary takes it when it is passed directly.
        const QString id = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                       {"122567/0000003"}).summaryId;
        ScriptedPrompt prompt;
        Previews previews;
        TfrmRe_Print_Docontrol w({SummaryFixture::session(), &t.db()});
        QVERIFY(child<QLineEdit>(w, "edtSel_date")->isEnabled());
        QVERIFY(!child<QLineEdit>(w, "edtSel_month")->isEnabled());
        // The month box is prefilled from the session date 05/10/2566 and is enabled only in month
        // mode.
        QCOMPARE(child<QLineEdit>(w, "edtSel_month")->text(), QStringLiteral("10/2566"));
        click(w, "btnSelect_all");
        auto *list = child<StringGrid>(w, "StringGrid1");
        // The columns are row number, summary ID and sent date.
        QCOMPARE(list->rowTexts(1), QStringList({"1", id, "05/10/2566"}));
        click(w, "btnShow_Datail");
        QCOMPARE(child<QLineEdit>(w, "edtSent_HQ_Doc_ID")->text(), id);
        // Data row 1 of the detail grid holds the claim number in column 2.
        QCOMPARE(child<StringGrid>(w, "StringGrid2")->cell(2, 1), QStringLiteral("122567/0000003"));
        QCOMPARE(child<QLineEdit>(w, "edtSum_M")->text(), QStringLiteral("50.00"));
        click(w, "btnPrin_Doc_Con");
        QCOMPARE(previews.recording.shown().size(), size_t(1));
        // The reprint title takes true for this summary of an in-patient claim, while the
        // out-patient summaries in these tests use false.
        QVERIFY(report::findText(previews.recording.lastPages().at(0), StandardSummaryReprintTitle(true)));

        // Month mode with a month that has no summary gives the not-found message.
        child<QRadioButton>(w, "RadioButton2")->setChecked(true);
        child<QLineEdit>(w, "edtSel_month")->setText("11/2566");
        click(w, "btnSelect_all");
        QCOMPARE(prompt.messages, QStringList({"ไม่พบข้อมูลที่ต้องการ"}));
    }

    void withdrawASummary()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        fourClaims(f);
        const QString a = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                      {"122567/0000001", "122567/0000002"}).summaryId;
        // Summary b is sent at the central level, in mode HQ, for faculty 15.
        const QString b = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session("15", "HQ"), "15",
                                      {"152567/0000001"}).summaryId;
        ScriptedPrompt prompt;

        // A faculty clerk sees only the faculty's summaries.
        TfrmCancel_Sent_HQ_Doc fc({SummaryFixture::session(), &t.db()});
        // In mode FC, RadioButton4 is disabled and RadioButton5 is chosen, and only faculty 12's
        // summary is listed.
        QVERIFY(!child<QRadioButton>(fc, "RadioButton4")->isEnabled());
        QVERIFY(child<QRadioButton>(fc, "RadioButton5")->isChecked());
        click(fc, "btnSelect");
        QCOMPARE(child<StringGrid>(fc, "StringGrid1")->dataRowCount(), 1);

        // The same data is opened again through an HQ-mode session.
        TfrmCancel_Sent_HQ_Doc w({SummaryFixture::session("12", "HQ"), &t.db()});
        QVERIFY(child<QRadioButton>(w, "RadioButton4")->isChecked());
        // The central level starts with the faculty box empty and open.
        QVERIFY(child<QLineEdit>(w, "edtFact_Code")->isEnabled());
        QCOMPARE(child<QLineEdit>(w, "edtFact_Code")->text(), QString());
        click(w, "btnSelect");
        auto *list = child<StringGrid>(w, "StringGrid1");
        // The summaries of both faculties are listed.
        QCOMPARE(list->dataRowCount(), 2);
        // The columns are row number, summary ID, faculty code and name, type label, amount
        // 1,500.00, sent date and document type.
        QCOMPARE(list->rowTexts(1), QStringList({"1", a, "12", "คณะวิทยาศาสตร์", "ค่ารักษา", "1,500.00",
                                                 "05/10/2566", "FAE"}));
        list->selectDataRow(1);
        click(w, "btnShow_Datail");
        // isVisibleTo is used because this window is never shown.
        QVERIFY(child(w, "Panel2")->isVisibleTo(&w));
        QCOMPARE(child<QLabel>(w, "L_Type")->text(), QStringLiteral("ค่ารักษา"));
        // The detail grid lists the two claims of summary a.
        QCOMPARE(child<StringGrid>(w, "StringGrid2")->dataRowCount(), 2);

        // The first confirmation is answered no, so the claims stay at HQ.
        prompt.answers = {false};
        click(w, "btnPrin_Doc_Con");
        QCOMPARE(prompt.questions, QStringList({"ยืนยันการยกเลิกเลขที่ใบควบคุมใบเบิก : " + a}));
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("HQ"));

        prompt.clear();
        click(w, "btnPrin_Doc_Con");
        // On the next click, after clear(), the withdrawal goes ahead and reports
        // WithdrawDoneMessage(a).
        QCOMPARE(prompt.messages, QStringList({WithdrawDoneMessage(a)}));
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("FC"));
        QCOMPARE(f.status("122567/0000002"), QStringLiteral("FC"));
        // The send had raised this line to 1500, and the withdrawal brings it back to 0.
        QCOMPARE(f.hqUsed("HQ2560/000001"), 0.0);
        // The list is refreshed: only b remains, in column 1 of row 1.
        QCOMPARE(list->dataRowCount(), 1);
        QCOMPARE(list->cell(1, 1), b);
    }

    // The claims panel opens under the list and closes again ("ออก"); the
    // list's buttons and every button still shown stay where they were.
    void buttonsStayWhenTheClaimsPanelToggles_data()
    {
        // Each row names the window and the button that lists its summaries.
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("listButton");
        QTest::newRow("summary reprint") << false << "btnSelect_all";
        QTest::newRow("summary withdrawal") << true << "btnSelect";
    }
    void buttonsStayWhenTheClaimsPanelToggles()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, listButton);
        TestDatabase t;
        SummaryFixture f(t.db());
        fourClaims(f);
        SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12", {"122567/0000003"});
        ScriptedPrompt prompt;
        // The withdrawal window gets an HQ session and the reprint window the default FC one.
        const WindowContext context{withdraw ? SummaryFixture::session("12", "HQ") : SummaryFixture::session(),
                                    &t.db()};
        std::unique_ptr<QWidget> w(withdraw ? static_cast<QWidget *>(new TfrmCancel_Sent_HQ_Doc(context))
                                            : new TfrmRe_Print_Docontrol(context));
        // A fixed size keeps the layout the same between the snapshots of button places.
        w->resize(1366, 690);
        w->show();
        click(*w, qPrintable(listButton));
        // Button places are taken after listing, before the panel opens.
        const auto listed = test::ButtonPlaces(*w);
        QVERIFY(listed.contains("btnShow_Datail"));
        click(*w, "btnShow_Datail");
        QVERIFY(child(*w, "Panel2")->isVisibleTo(w.get()));
        const auto open = test::ButtonPlaces(*w);
        QVERIFY(open.contains("btnExit3"));
        // Opening the panel must report no moved button among those seen before it opened.
        QCOMPARE(test::MovedButtons(listed, open), QStringList());
        click(*w, "btnExit3");
        QVERIFY(!child(*w, "Panel2")->isVisibleTo(w.get()));
        // Closing the panel with btnExit3 must likewise report no moved button.
        QCOMPARE(test::MovedButtons(open, test::ButtonPlaces(*w)), QStringList());
        // No prompt appeared: the listing found the sent summary.
        QVERIFY(prompt.messages.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestSummaryWindows)
#include "tst_summary_windows.moc"
