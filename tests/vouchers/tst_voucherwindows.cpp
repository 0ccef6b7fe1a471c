/*
 * Drives each voucher window through its named child controls and checks what it shows and what
 * lands in the fixture's database. A scripted prompt records every message and question, and a
 * recording preview keeps printed pages in place of real message boxes and previews. Each test
 * slot builds its own VoucherFixture and Script, so data, answers and previews never carry over
 * between slots. Windows are held by unique_ptr and declared after the fixture, so each window is
 * destroyed before the session and database it was given.
 */
#include "VoucherFixture.h"
#include "db/Database.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"
#include "vouchers/Cancel_Sum_PV.h"
#include "vouchers/Entry_Depart_DocNo.h"
#include "vouchers/Entry_PV_Doc.h"
#include "vouchers/Re_Print_Sum_PV.h"
#include "vouchers/Sum_PV.h"
#include "vouchers/VoucherService.h"
#include "vouchers/VoucherWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace welfare;
using welfare::test::VoucherFixture;

namespace {

// Builds the QString from a UTF-16 literal so Thai expectations compare code unit for code unit
// with the windows' text.
QString th(const char16_t *s) { return QString::fromUtf16(s); }

template <class T>
T *find(QWidget *w, const char *name)
{
    // findChild searches all descendants by object name; a missing control ends the run through
    // qFatal, so every caller may dereference the result without a check.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *button) { find<QPushButton>(w, button)->click(); }
QString text(QWidget *w, const char *edit) { return find<QLineEdit>(w, edit)->text(); }
StringGrid *grid(QWidget *w, const char *name = "StringGrid1") { return find<StringGrid>(w, name); }
// isHidden reflects only the panel's own hide flag, not its ancestors, so the answer does not
// depend on the window's own visibility.
bool shown(QWidget *w, const char *panel) { return !find<QWidget>(w, panel)->isHidden(); }

// Installs a scripted prompt and a recording preview for one test.
struct Script {
    // Answers queued here reply to questions in order; once they run out the windows go ahead, as
    // the second btnSent_HQ click below shows.
    ScriptedPrompt prompt;
    report::RecordingPreview preview;
    // Members initialize in declaration order, so the preview exists before it is installed; the
    // previously installed preview is kept and put back by the destructor.
    report::Preview *previous = report::Preview::install(&preview);
    ~Script() { report::Preview::install(previous); }
};

template <class W>
std::unique_ptr<W> open(VoucherFixture &f)
{
    auto w = std::make_unique<W>(WindowContext{f.session, &f.db});
    // With delete-on-close off, closing a window never frees it behind the unique_ptr's back.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
}

} // namespace

class TestVoucherWindows : public QObject {
    Q_OBJECT
private slots:
    void registration()
    {
        WindowRegistry r;
        // Each of the five window class names must be findable in the registry after registration.
        RegisterVoucherWindows(r);
        for (const char *name :
             {"TfrmSum_PV", "TfrmRe_Print_Sum_PV", "TfrmCancel_Sum_PV", "TfrmEntry_Depart_DocNo", "TfrmEntry_PV_Doc"})
            QVERIFY2(r.has(QLatin1String(name)), name);
    }

    void makeVoucherFromTheWindow()
    {
        VoucherFixture f;
        Script s;
        // HQ1 has two lines, 100.25 + 200, which the grid shows as one row of 300.25; HQ3 is
        // summed under other codes and never appears in this window.
        f.summary("HQ1", {{"0", 100.25}, {"0", 200}});
        f.summary("HQ2", {{"1", 5000}});
        f.summary("HQ3", {{"1", 70}}, "FAE", "SC");

        f.session.entryMode = "FC";
        // In FC mode the faculty box is disabled; the temporary window is destroyed at the end of
        // this statement.
        QVERIFY(!find<QLineEdit>(open<TfrmSum_PV>(f).get(), "edtFact_Code")->isEnabled());
        f.session.entryMode = "HQ";
        auto w = open<TfrmSum_PV>(f);
        QVERIFY(find<QLineEdit>(w.get(), "edtFact_Code")->isEnabled());
        QCOMPARE(text(w.get(), "edtSent_Month"), QStringLiteral("10/2566"));
        QVERIFY(!shown(w.get(), "Panel3"));

        // RadioButton2 with month 11/2566 finds nothing, so only the message appears and Panel3
        // stays hidden.
        find<QRadioButton>(w.get(), "RadioButton2")->click();
        find<QLineEdit>(w.get(), "edtSent_Month")->setText("11/2566");
        click(w.get(), "btnSelect");
        QCOMPARE(s.prompt.messages, QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
        QVERIFY(!shown(w.get(), "Panel3"));
        s.prompt.clear();

        find<QRadioButton>(w.get(), "RadioButton1")->click();
        click(w.get(), "btnSelect");
        QVERIFY(shown(w.get(), "Panel3"));
        StringGrid *g = grid(w.get());
        QCOMPARE(g->dataRowCount(), 2);
        QCOMPARE(g->rowTexts(1), QStringList({"1", "", "HQ1", "OP", th(u"สำนักงานอธิการบดี"), th(u"ค่ารักษา"),
                                              "300.25", "05/10/2566"}));
        // The shown total is 300.25 + 5000 = 5,300.25, formatted with a thousands separator, while
        // nothing is selected yet.
        QCOMPARE(text(w.get(), "edtSum_Shows"), QStringLiteral("5,300.25"));
        QCOMPARE(text(w.get(), "edtSum_Select"), QStringLiteral("0.00"));

        click(w.get(), "btnSent_HQ");
        QCOMPARE(s.prompt.messages.last(), th(u"กรุณาเลือกข้อมูลด้วย"));

        g->selectDataRow(1);
        click(w.get(), "btnSelect2");
        // Selecting the same row twice still counts HQ1 once: the selected sum stays 300.25.
        click(w.get(), "btnSelect2");
        QCOMPARE(text(w.get(), "edtSum_Select"), QStringLiteral("300.25"));
        g->selectDataRow(2);
        // Releasing row 2, which was never selected, leaves the sum unchanged.
        click(w.get(), "btnRelease2");
        QCOMPARE(text(w.get(), "edtSum_Select"), QStringLiteral("300.25"));
        click(w.get(), "btnSelect_all");
        QCOMPARE(text(w.get(), "edtSum_Select"), QStringLiteral("5,300.25"));
        click(w.get(), "btnRelease_All");
        QCOMPARE(text(w.get(), "edtSum_Select"), QStringLiteral("0.00"));
        // Row 2 is still the current row after btnRelease_All, so only HQ2 (5000) is selected
        // here.
        click(w.get(), "btnSelect2");   // row 2
        find<QLineEdit>(w.get(), "edtPay_For_Per")->setText(th(u"นายสมชาย ใจดี"));

        // Declining the confirmation must write no voucher at all.
        s.prompt.answers = {false};
        click(w.get(), "btnSent_HQ");
        QCOMPARE(s.prompt.questions.last(), th(u"ยืนยันการสรุปข้อมูลเพื่อทำใบสำคัญจ่าย "));
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV"), 0);

        click(w.get(), "btnSent_HQ");
        // No answers are left, so the confirmation goes through and the first OP voucher number is
        // created.
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV WHERE PVR_NO = 'PVR2567/00001OP'"), 1);
        // Only the selected summary moves to status P; HQ1 stays A.
        QCOMPARE(f.status("HQ2"), QStringLiteral("P"));
        QCOMPARE(f.status("HQ1"), QStringLiteral("A"));
        QVERIFY(!shown(w.get(), "Panel3"));
        QCOMPARE(int(s.preview.shown().size()), 1);
        const report::Page &page = s.preview.lastPages().front();
        QVERIFY(report::findText(page, "PVR2567/00001OP"));
        // The page carries the 5000 total in words and the typed payee name.
        QVERIFY(report::findText(page, th(u"[ ห้าพันบาทถ้วน ]")));
        QVERIFY(report::findText(page, th(u"นายสมชาย ใจดี")));

        // The grid still offers HQ2: the database refuses it a second time.
        g->selectDataRow(2);
        click(w.get(), "btnSelect2");
        click(w.get(), "btnSent_HQ");
        // The refusal message names HQ2; neither a second voucher nor a second preview is
        // produced.
        QVERIFY2(s.prompt.messages.last().contains("HQ2"), qPrintable(s.prompt.messages.last()));
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV"), 1);
        QCOMPARE(int(s.preview.shown().size()), 1);
    }

    void reprintAndCancel()
    {
        VoucherFixture f;
        Script s;
        f.summary("HQ1", {{"0", 100}});
        f.summary("HQ2", {{"E", 400}}, "EDU");
        f.summary("HQ3", {{"1", 9}}, "FAE", "SC");
        // Voucher a covers HQ1 and HQ2 with a stored payee; the SC voucher belongs to another
        // faculty and must not be listed below.
        const QString a = MakeVoucher(f.db, f.session, {"OP", {"HQ1", "HQ2"}, th(u"ผู้รับเงินที่บันทึกไว้")}).pvrNo;
        MakeVoucher(f.db, f.session, {"SC", {"HQ3"}, "x"});

        auto r = open<TfrmRe_Print_Sum_PV>(f);
        // The reprint window locks both the faculty code and the month.
        QVERIFY(find<QLineEdit>(r.get(), "edtFact_Code")->isReadOnly());
        QVERIFY(!find<QLineEdit>(r.get(), "edtSel_month")->isEnabled());
        click(r.get(), "btnSelect_all");
        QCOMPARE(grid(r.get())->dataRowCount(), 1);   // its own faculty only
        QCOMPARE(grid(r.get())->rowTexts(1), QStringList({"1", a, "05/10/2566"}));
        click(r.get(), "btnShow_Datail");
        QVERIFY(shown(r.get(), "Panel2"));
        QCOMPARE(text(r.get(), "edtSent_HQ_Doc_ID"), a);
        QCOMPARE(grid(r.get(), "StringGrid2")->rowTexts(2),
                 QStringList({"2", "2", "HQ2", "OP", th(u"ค่าเล่าเรียนบุตร"), "400.00", "05/10/2566"}));
        // The detail total is 100 + 400 = 500.00 over both summaries.
        QCOMPARE(text(r.get(), "edtSum_Select"), QStringLiteral("500.00"));
        click(r.get(), "btnPrin_Doc_Con");
        QCOMPARE(int(s.preview.shown().size()), 1);
        // The reprint uses the payee stored with the voucher.
        QVERIFY(report::findText(s.preview.lastPages().front(), th(u"ผู้รับเงินที่บันทึกไว้")));
        QVERIFY(report::findText(s.preview.lastPages().front(), "500.00"));

        auto c = open<TfrmCancel_Sum_PV>(f);
        // Unlike the reprint window, the cancel window leaves the faculty code editable.
        QVERIFY(!find<QLineEdit>(c.get(), "edtFact_Code")->isReadOnly());
        find<QRadioButton>(c.get(), "RadioButton3")->click();
        click(c.get(), "btnSelect_all");
        click(c.get(), "btnShow_Datail");
        QCOMPARE(text(c.get(), "edtPVR_NO"), a);
        // The first answer declines the cancellation and HQ1 stays P; the second accepts it, and
        // both summaries return to A.
        s.prompt.answers = {false, true};
        click(c.get(), "btnPrin_Doc_Con");
        QCOMPARE(f.status("HQ1"), QStringLiteral("P"));
        click(c.get(), "btnPrin_Doc_Con");
        QCOMPARE(s.prompt.questions.last(), th(u"ยืนยันการยกเลิกเลขที่ใบสำคัญจ่าย(PVR) : ") + a);
        QCOMPARE(s.prompt.messages.first(),
                 th(u"ทำการยกเลิกเลขที่ใบสำคัญจ่าย(PVR)\n เลขที่ : ") + a + th(u"\nเรียบร้อยแล้ว"));
        QCOMPARE(f.status("HQ1"), QStringLiteral("A"));
        QCOMPARE(f.status("HQ2"), QStringLiteral("A"));
        QVERIFY(!shown(c.get(), "Panel2"));
        // Listed again: the cancelled voucher is gone, and the refresh
        // does not follow the success message with "not found".
        QCOMPARE(s.prompt.messages.last(),
                 th(u"ทำการยกเลิกเลขที่ใบสำคัญจ่าย(PVR)\n เลขที่ : ") + a + th(u"\nเรียบร้อยแล้ว"));
        // After the refresh the first data cell is empty, since a was the only voucher listed.
        QCOMPARE(grid(c.get())->cell(1, 1), QString());

        // The reprint window's stale detail cannot print a cancelled voucher.
        click(r.get(), "btnPrin_Doc_Con");
        QCOMPARE(int(s.preview.shown().size()), 1);
        QCOMPARE(s.prompt.messages.last(), th(u"ไม่พบข้อมูลที่ต้องการ"));
    }

    void documentNumberWindows()
    {
        VoucherFixture f;
        Script s;
        f.summary("HQ1", {{"0", 100}});
        f.summary("HQ2", {{"1", 250}});
        const QString a = MakeVoucher(f.db, f.session, {"OP", {"HQ1"}, ""}).pvrNo;
        const QString b = MakeVoucher(f.db, f.session, {"OP", {"HQ2"}, ""}).pvrNo;
        // b is cancelled before the window opens, yet the document-number window still lists it.
        QVERIFY(CancelVoucher(f.db, b).cancelled);

        auto d = open<TfrmEntry_Depart_DocNo>(f);
        QVERIFY(!find<QLineEdit>(d.get(), "edtSent_Month")->isEnabled());
        // Asking for detail with no row chosen only raises a message.
        click(d.get(), "btnShow_detail");
        QCOMPARE(s.prompt.messages.last(), th(u"กรุณาเลือกข้อมูลให้ถูกต้อง"));
        click(d.get(), "btnSelect");
        QCOMPARE(grid(d.get())->dataRowCount(), 2);   // the cancelled one too
        grid(d.get())->selectDataRow(2);
        click(d.get(), "btnShow_detail");
        QVERIFY(shown(d.get(), "Panel2"));
        // This window hides the PV group and leaves just the department fields.
        QVERIFY(find<QWidget>(d.get(), "GroupBox_PV")->isHidden());
        QCOMPARE(find<QLabel>(d.get(), "L_PVR_NO")->text(), b);
        QCOMPARE(find<QLabel>(d.get(), "L_Fact_Name")->text(), th(u"สำนักงานอธิการบดี"));
        QCOMPARE(find<QLabel>(d.get(), "L_He_In_Count")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLabel>(d.get(), "L_Sum_M")->text(), QStringLiteral("250.00"));
        // Saving without a sub-unit document number is refused.
        click(d.get(), "btnSave2");
        QCOMPARE(s.prompt.messages.last(), th(u"กรุณาใส่เลขที่หน่วยงานย่อยด้วย"));
        find<QLineEdit>(d.get(), "edtDep_Sub_Doc_No")->setText("SUB-9");
        find<QLineEdit>(d.get(), "edtFN_Doc_No")->setText("FN-4");
        click(d.get(), "btnSave2");
        QCOMPARE(s.prompt.questions.last(), th(u"ยืนยันการบันทึกข้อมูล "));
        QCOMPARE(s.prompt.messages.last(), th(u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        // With no FN date typed, the saved date is the empty mask text, not NULL.
        QCOMPARE(f.db.scalar("SELECT FN_Doc_Date FROM T_PV WHERE PVR_NO = ?", {b}).toString(), QStringLiteral("  /  /    "));
        QVERIFY(!shown(d.get(), "Panel2"));
        // The save hides Panel2 and refills the grid, which now shows SUB-9 for b.
        QCOMPARE(grid(d.get())->cell(4, 2), QStringLiteral("SUB-9"));   // listed again by itself

        auto p = open<TfrmEntry_PV_Doc>(f);
        find<QRadioButton>(p.get(), "RadioButton2")->click();
        QVERIFY(find<QLineEdit>(p.get(), "edtDep_Sub_Doc_No_S")->isEnabled());
        find<QRadioButton>(p.get(), "RadioButton1")->click();
        // RadioButton1 keeps the sub-document box enabled, as RadioButton2 does.
        QVERIFY(find<QLineEdit>(p.get(), "edtDep_Sub_Doc_No_S")->isEnabled());   // "ทั้งหมด" leaves the boxes
        find<QRadioButton>(p.get(), "RadioButton4")->click();
        // A partial voucher number matches both a and b.
        find<QLineEdit>(p.get(), "edtPVR_NO")->setText("PVR2567/0000");
        click(p.get(), "btnSelect");
        QCOMPARE(grid(p.get())->dataRowCount(), 2);
        QCOMPARE(grid(p.get())->cell(4, 2), QStringLiteral("SUB-9"));
        grid(p.get())->selectDataRow(1);
        click(p.get(), "btnShow_detail");
        // Here the department number is read-only, and the PV group is shown for entry.
        QVERIFY(find<QLineEdit>(p.get(), "edtDep_Sub_Doc_No")->isReadOnly());
        QVERIFY(!find<QWidget>(p.get(), "GroupBox_PV")->isHidden());
        find<QLineEdit>(p.get(), "edtPV_Doc_No")->setText("PV-123");
        find<QLineEdit>(p.get(), "edtPV_date")->setText("07/10/2566");
        click(p.get(), "btnSave2");
        QCOMPARE(f.db.scalar("SELECT PV_Doc_No || '|' || PV_Date FROM T_PV WHERE PVR_NO = ?", {a}).toString(),
                 QStringLiteral("PV-123|07/10/2566"));
        // The save does not refresh the grid; the new PV number shows only after btnSelect.
        QCOMPARE(grid(p.get())->cell(7, 1), QString());   // until "แสดงผล" again
        click(p.get(), "btnSelect");
        QCOMPARE(grid(p.get())->cell(7, 1), QStringLiteral("PV-123"));

        // A voucher of a code that is not a faculty: empty name, the typed code.
        f.db.exec("INSERT INTO T_PV (PVR_NO, Fact_Code, Sent_Date, Sent_Doc_Status) VALUES ('PVR2567/00007XX', 'XX', '05/10/2566', 'A')");
        find<QLineEdit>(p.get(), "edtFact_Code")->setText("XX");
        click(p.get(), "btnSelect");
        click(p.get(), "btnShow_detail");
        QCOMPARE(find<QLabel>(p.get(), "L_Fact_Name")->text(), QString());
        QCOMPARE(find<QLabel>(p.get(), "L_Fact_Code")->text(), QStringLiteral("XX"));
    }
};

WELFARE_DB_TEST_MAIN(TestVoucherWindows)
#include "tst_voucherwindows.moc"
