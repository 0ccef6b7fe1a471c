// Screenshots of working windows as a clerk sees them, for checking by eye:
//   xvfb-run -a -s "-screen 0 1366x768x24" build/tools/window-shots DIR
// Opens the program's frame on a fresh demo database, logs in, opens
// windows from their menu items, fills their lists and grabs the screen.
#include "shots_common.h"
#include "ui/Prompt.h"
#include "ui/SaveFileDialog.h"
#include "ui/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>
#include <QTimer>

using namespace welfare;
using namespace welfare::shots;

namespace {

QWidget *current(TfrmMain_Velmora &frame)
{
    const auto subs = frame.mdiArea()->subWindowList();
    return subs.isEmpty() ? nullptr : subs.last()->widget();
}

void type(QWidget *w, const char *name, const QString &text)
{
    if (auto *e = w->findChild<QLineEdit *>(QLatin1String(name))) {
        e->setText(text);
    }
}

// Qt's own dialogs as the program shows them: a question, the file and
// print dialogs; shown without waiting for an answer, grabbed, closed.
void shootDialogs(QWidget *parent)
{
    QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("ยืนยันการบันทึกข้อมูล "),
                         QMessageBox::Ok | QMessageBox::Cancel, parent);
    question.show();
    shoot(QStringLiteral("dialog-ok-cancel"));
    question.close();
    QMessageBox yesNo(QMessageBox::Question, QString(), QStringLiteral("ต้องการบันทึกต่อหรือไม่"),
                      QMessageBox::Yes | QMessageBox::No, parent);
    yesNo.show();
    shoot(QStringLiteral("dialog-yes-no"));
    yesNo.close();
    SaveFileDialog files(parent, QStringLiteral("บันทึกรายงานเป็นแฟ้ม Excel"), QDir::homePath(),
                         QStringLiteral("แฟ้ม Excel (*.xlsx)"));
    files.show();
    shoot(QStringLiteral("dialog-save-file"));
    files.close();
    QPrinter printer;
    QPrintDialog print(&printer, parent);
    print.show();
    shoot(QStringLiteral("dialog-print"));
    print.close();
}

// Answers every question with OK and keeps messages out of the way.
class QuietPrompt : public Prompt {
public:
    void inform(const QString &text) override { std::printf("message: %s\n", qPrintable(text)); }
    bool confirm(const QString &) override { return true; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QuietPrompt prompt;
    Prompt *oldPrompt = InstallPrompt(&prompt);
    ShotsFrame shots(app, argc, argv);
    TfrmMain_Velmora &frame = shots.frame;
    // The faculty's part runs on a fresh database; the central level's part
    // (second argument "hq") on the one the faculty's part left behind.
    const bool hq = argc > 2 && QLatin1String(argv[2]) == QLatin1String("hq");
    if (!shots.start(QStringLiteral("shots.sqlite"), !hq))
        return 1;
    const auto login = [&](const char *user) { shots.login(QLatin1String(user)); };
    if (hq) {
        login("admin");
        for (const auto &[item, name] : {std::pair{"d1", "sum-pv-list"}, std::pair{"N56", "depart-docno-list"},
                                         std::pair{"PV1", "pv-doc-list"}}) {
            frame.menuAction(QLatin1String(item))->trigger();
            QWidget *w = current(frame);
            click(w, "RadioButton3");
            for (auto *e : w->findChildren<QLineEdit *>())
                if (e->text() == QLatin1String("HQ"))
                    e->setText(QStringLiteral("11"));   // the faculty that sent the summary
            click(w, "btnSelect");
            shoot(QLatin1String(name));
            if (QLatin1String(item) == QLatin1String("d1")) {
                click(w, "btnSelect_all");
                click(w, "btnSent_HQ");
                shoot(QStringLiteral("voucher-preview"));
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String("PreviewWindow"))
                        top->close();
            }
            closeAll(frame);
        }
        // Statistics: a year with claims (both tabs), then a year with none.
        frame.menuAction(QStringLiteral("N65"))->trigger();
        QWidget *w = current(frame);
        click(w, "btnSelect");
        shoot(QStringLiteral("statistics-months"));
        if (auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))) {
            tabs->setCurrentIndex(1);
            click(w, "btnShow_Res2");
            shoot(QStringLiteral("statistics-faculties"));
            tabs->setCurrentIndex(0);
        }
        type(w, "edtEntry_Year", QStringLiteral("2500"));
        click(w, "btnSelect");
        shoot(QStringLiteral("statistics-empty"));
        type(w, "edtEntry_Year", QStringLiteral("0567"));
        click(w, "btnSelect");
        closeAll(frame);
        // The claim register: money in the grid.
        frame.menuAction(QStringLiteral("N48"))->trigger();
        w = current(frame);
        click(w, "RadioButton12");
        click(w, "RadioButton13");
        click(w, "RadioButton4");
        click(w, "btnSelect");
        shoot(QStringLiteral("claim-register"));
        // The first claim's history, opened from the register, then the
        // whole trail of today.
        if (auto *claims = w->findChild<StringGrid *>(QStringLiteral("StringGrid1")))
            claims->selectDataRow(1);
        click(w, "btnAudit_History");
        shoot(QStringLiteral("claim-audit-history"));
        closeAll(frame);
        frame.menuAction(QStringLiteral("AuditTrail1"))->trigger();
        w = current(frame);
        click(w, "btnSelect");
        shoot(QStringLiteral("audit-trail"));
        closeAll(frame);

        frame.menuAction(QStringLiteral("MSExcel2"))->trigger();
        w = current(frame);
        click(w, "btnSelect");
        settle(1500);   // the folder tree loads in the background
        shoot(QStringLiteral("import"));
        closeAll(frame);
        // The income sheet viewer with the test fixture's sheet, when the
        // fixtures folder is named (WELFARE_TEST_FIXTURES, as CTest sets it).
        if (const QString fixtures = qEnvironmentVariable("WELFARE_TEST_FIXTURES"); !fixtures.isEmpty()) {
            frame.menuAction(QStringLiteral("N81ImportExcel1"))->trigger();
            w = current(frame);
            click(w, "btnSelect");
            type(w, "edtFileName", QDir(fixtures).filePath(QStringLiteral("income.xlsx")));
            click(w, "btnOpen");
            shoot(QStringLiteral("income"));
        }
        InstallPrompt(oldPrompt);
        return 0;
    }
    login("clerk");

    // 2.1 medical entry: find an employee, start a claim, add a receipt.
    frame.menuAction(QStringLiteral("N6"))->trigger();
    QWidget *w = current(frame);
    type(w, "edtEmp_F_Name", QStringLiteral("ส"));
    click(w, "btnSelect");
    shoot(QStringLiteral("entry-search"));
    if (auto *year = w->findChild<QComboBox *>(QStringLiteral("cmbSel_Year_BudDate")))
        year->setCurrentIndex(std::max(0, year->findText(QStringLiteral("2570"))));
    click(w, "btnPost_Heal");
    type(w, "edtTotal_M_Folk00", QStringLiteral("1,250.50"));
    type(w, "edtHospital_folk00", QStringLiteral("โรงพยาบาลมหาวิทยาลัย"));
    click(w, "btnOKF00");
    shoot(QStringLiteral("entry-receipts"));
    click(w, "btnShow_H_money");
    shoot(QStringLiteral("entry-balance-panel"));
    click(w, "btnOK4");
    shootDialogs(&frame);
    click(w, "btnSave3");
    click(w, "btnOK4");
    shoot(QStringLiteral("entry-saved"));
    click(w, "btnOK5");
    settle(800);
    shoot(QStringLiteral("preview"));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("PreviewWindow"))
            top->close();
    closeAll(frame);

    // The claim history with the family panel open.
    frame.menuAction(QStringLiteral("N9"))->trigger();
    w = current(frame);
    click(w, "btnSelect_Name");
    type(w, "edtEmp_F_Name", QStringLiteral("ส"));
    click(w, "btnSelect");
    if (auto *found = w->findChild<StringGrid *>(QStringLiteral("StringGrid2")))
        found->selectDataRow(1);
    click(w, "btnOk2");
    shoot(QStringLiteral("history"));
    click(w, "btnShow_Flok");
    shoot(QStringLiteral("history-family-panel"));
    closeAll(frame);

    // 2.1.1 reprint list and 2.2 cancellation list.
    for (const auto &[item, name] : {std::pair{"N2111", "reprint-list"}, std::pair{"N16", "cancel-list"}}) {
        frame.menuAction(QLatin1String(item))->trigger();
        w = current(frame);
        for (const char *radio : {"RadioButton3"})
            click(w, radio);
        click(w, "btnSelect_all");
        click(w, "btnSelect");
        shoot(QLatin1String(name));
        closeAll(frame);
    }

    // The claim goes to the central level in a control summary.
    frame.menuAction(QStringLiteral("N15"))->trigger();
    w = current(frame);
    click(w, "btnSelect");
    click(w, "btnSelect_all");
    shoot(QStringLiteral("summary-list"));
    click(w, "btnSent_HQ");
    shoot(QStringLiteral("summary-preview"));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("PreviewWindow"))
            top->close();
    closeAll(frame);

    // 2.3.1 summary reprint: the list, then the summary's claims below it.
    frame.menuAction(QStringLiteral("N24"))->trigger();
    w = current(frame);
    click(w, "RadioButton3");
    click(w, "btnSelect_all");
    shoot(QStringLiteral("summary-reprint-list"));
    click(w, "btnShow_Datail");
    shoot(QStringLiteral("summary-reprint-claims"));
    closeAll(frame);
    InstallPrompt(oldPrompt);
    return 0;
}
