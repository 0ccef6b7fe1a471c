// The shared pieces of the entry windows as a clerk meets them: what an
// amount box does with a typed minus or a character it cannot take, and a
// balance panel that opens without moving the buttons under the mouse.
#include "ControlPlaces.h"
#include "TestDatabase.h"
#include "../medical/tst_medical_entry_fixture.h"

#include "claims/copay/CoPayWindows.h"
#include "claims/education/EducationWindows.h"
#include "claims/inpatient/InPatientWindows.h"
#include "claims/medical/MedicalWindows.h"
#include "claims/otherwelfare/OtherWelfareWindows.h"
#include "common/ThaiDate.h"
#include "report/Preview.h"
#include "ui/HouseLook.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace welfare;
using namespace welfare::test;

namespace {
template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *name) { child<QAbstractButton>(w, name)->click(); }

struct Harness {
    ScriptedPrompt prompt;
    report::RecordingPreview preview;
    report::Preview *previous = report::Preview::install(&preview);
    WindowRegistry registry;
    Harness()
    {
        RegisterMedicalWindows(registry);
        RegisterCoPayWindows(registry);
        RegisterInPatientWindows(registry);
        RegisterEducationWindows(registry);
        RegisterOtherWelfareWindows(registry);
    }
    ~Harness() { report::Preview::install(previous); }
    std::unique_ptr<QWidget> open(const QString &cls, const Session &s, Database &db)
    {
        std::unique_ptr<QWidget> w(registry.create(cls, WindowContext{s, &db}));
        w->resize(1366, 660);   // a maximised child window of a 1366x768 screen
        w->show();
        return w;
    }
};

// Brings a claim entry window to its receipt panel for the only employee,
// whose credit line of the session's budget year has room.
void startClaim(QWidget *w, const Session &s)
{
    if (auto *year = w->findChild<QComboBox *>(QStringLiteral("cmbSel_Year_BudDate")))
        year->setCurrentText(s.budYear);
    if (auto *day = w->findChild<QDateEdit *>(QStringLiteral("DT_Sel_Date")); day && day->isEnabled())
        day->setDate(DateFromThaiText(s.curDate));
    child<QLineEdit>(w, "edtEmp_F_Name")->setText(QStringLiteral("สม"));
    click(w, "btnSelect");
    child<StringGrid>(w, "StringGrid1")->selectDataRow(1);
    click(w, "btnPost_Heal");
}

} // namespace

class TestSharedEntryWidgets : public QObject {
    Q_OBJECT
private slots:
    // Nothing typed is dropped without a word: a box that allows negatives
    // keeps the minus; one that refuses them says its window's message.
    void typedIntoAnAmountBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");      // the box afterwards
        QTest::addColumn<QString>("message");   // what the clerk is told; empty: nothing
        const QString medical = QStringLiteral("TfrmEntry_Health");
        const QString tuition = QStringLiteral("TfrmEntry_Son_Stu");
        const QString other = QStringLiteral("TfrmEntry_Other_Health");
        QTest::newRow("receipt correction keeps its minus") << medical << "-100" << "-100" << "";
        QTest::newRow("receipt, a minus inside the number") << medical << "10-0" << "100"
                                                          << "กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง";
        QTest::newRow("receipt, a third decimal") << medical << "1.234" << "1.23"
                                                << "จำนวนเงินมีทศนิยมได้ไม่เกินสองตำแหน่ง";
        QTest::newRow("tuition refuses a negative") << tuition << "-100" << "100"
                                                    << "กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย";
        QTest::newRow("tuition, a letter") << tuition << "12a" << "12" << "กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง";
        QTest::newRow("other welfare refuses a negative") << other << "-5" << "5" << "กรุณาใส่จำนวนเงินด้วย";
    }
    void typedIntoAnAmountBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDatabase t;
        Harness h;
        auto w = h.open(window, ClerkSession(), t.db());
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("edtTotal_M_Folk00"));
        if (!box)
            box = child<QLineEdit>(w.get(), "edtM_Berg");
        box->clear();
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), text);
        QCOMPARE(h.prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A typed negative receipt lowers the claim, as the correction it is.
    void negativeReceiptCorrectsTheClaim()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddCreditLine(db, e.hqId, "2567", 20000, 0, 0);
        Harness h;
        const Session s = ClerkSession();
        auto w = h.open(QStringLiteral("TfrmEntry_Health"), s, db);
        startClaim(w.get(), s);
        QVERIFY(child(w.get(), "Panel3")->isVisible());
        auto *amount = child<QLineEdit>(w.get(), "edtTotal_M_Folk00");
        for (const char *typed : {"500", "-120.50"}) {
            child<QDateEdit>(w.get(), "cmbDate_folk00")->setDate(QDate(2023, 10, 2));
            amount->clear();
            QTest::keyClicks(amount, QLatin1String(typed));
            child<QLineEdit>(w.get(), "edtHospital_folk00")->setText(QStringLiteral("ศิริราช"));
            click(w.get(), "btnOKF00");
        }
        QCOMPARE(h.prompt.messages, QStringList());
        auto *receipts = child<StringGrid>(w.get(), "StringGrid_Folk0");
        QCOMPARE(receipts->cell(3, 2), QStringLiteral("-120.50"));
        QCOMPARE(child<QLineEdit>(w.get(), "edtSum_Berg")->text(), QStringLiteral("379.50"));
    }

    // Boxes the clerk cannot change are drawn read-only, whichever way they
    // became so; the others stay drawn as editable.
    void readOnlyBoxesLookReadOnly()
    {
        InstallReadOnlyLook(*qApp);
        TestDatabase t;
        Database &db = t.db();
        AddCreditLine(db, AddEmployee(db, "HQ2566/000001", "2").hqId, "2567", 20000, 0, 0);
        Harness h;
        const Session s = ClerkSession();
        auto w = h.open(QStringLiteral("TfrmEntry_Health"), s, db);
        startClaim(w.get(), s);
        QApplication::processEvents();
        for (const char *name : {"edtEMP_ID3", "edtEmp_F_Name3", "edtSum_Berg"})
            QVERIFY2(LooksReadOnly(child(w.get(), name)), name);
        for (const char *name : {"edtTotal_M_Folk00", "edtHospital_folk00"})
            QVERIFY2(!LooksReadOnly(child(w.get(), name)), name);
        auto *hospital = child<QLineEdit>(w.get(), "edtHospital_folk00");
        hospital->setReadOnly(true);
        QVERIFY(LooksReadOnly(hospital));
        hospital->setReadOnly(false);
        QVERIFY(!LooksReadOnly(hospital));
    }

    // The balance panel of every claim entry window opens below the receipt
    // panel without moving a button the clerk may be about to press.
    void balancePanelLeavesTheButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("mode");
        QTest::newRow("medical") << "TfrmEntry_Health" << "FC";
        QTest::newRow("co-pay") << "TfrmCo_Pay_Entry" << "FC";
        QTest::newRow("in-patient for hospitals") << "TfrmHospital_Entry" << "";
    }
    void balancePanelLeavesTheButtons()
    {
        QFETCH(QString, window);
        QFETCH(QString, mode);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        // A medical line used up, so that co-pay may be claimed; room on the co-pay line.
        db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, "
                "Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) "
                "VALUES (?, ?, 20000, ?, 20000, 0, 25000, 0, 25000, 0, 0)",
                {e.hqId, QStringLiteral("2567"), window == QLatin1String("TfrmCo_Pay_Entry") ? 20000 : 0});
        Harness h;
        Session s = ClerkSession();
        s.entryMode = mode;
        auto w = h.open(window, s, db);
        startClaim(w.get(), s);
        QVERIFY2(child(w.get(), "Panel3")->isVisible(), qPrintable(h.prompt.messages.join('\n')));
        const auto before = ButtonPlaces(*w);
        QVERIFY(before.contains(QStringLiteral("btnSave3")));
        click(w.get(), "btnShow_H_money");
        QVERIFY(child(w.get(), "Panel4")->isVisible());
        QCOMPARE(MovedButtons(before, ButtonPlaces(*w)), QStringList());
    }
};

WELFARE_DB_TEST_MAIN(TestSharedEntryWidgets)
#include "tst_shared_entry_widgets.moc"
