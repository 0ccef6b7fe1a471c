// Screenshots of what a clerk's hands meet, with the program's own message
// boxes up, for checking by eye:
//   xvfb-run -a -s "-screen 0 1366x768x24" build/tools/clerk-shots DIR [clerk|hr|admin]
// A window manager (openbox) started on the display first shows the frames.
// "clerk" starts on a fresh demo database; "hr" and "admin" on the one it left.
#include "shots_common.h"
#include "db/Database.h"
#include "ui/ExportPlace.h"
#include "ui/StringGrid.h"
#include "ui/ThaiDateEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace welfare;
using namespace welfare::shots;

namespace {

// Shoots whatever modal box `action` opens, then closes it with Esc (or
// accepts it when `accept`), and lets the action go on.
bool g_expecting = false;

void shootModal(const QString &name, const std::function<void()> &action, bool accept = false)
{
    g_expecting = true;
    QTimer::singleShot(900, [name, accept] {
        shoot(name);
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (accept)
                modal->accept();
            else
                modal->reject();
        }
        g_expecting = false;
    });
    action();
    settle(300);
}

QWidget *current(TfrmMain_Velmora &frame)
{
    QMdiSubWindow *sub = frame.mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

template <typename T = QWidget> T *child(QWidget *w, const char *name)
{
    return w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Typed key by key, Thai included, as the clerk types.
void typeKeys(QWidget *box, const QString &text)
{
    box->setFocus();
    settle(100);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(0), QString(c), Qt::NoModifier);
}

void setText(QWidget *w, const char *name, const QString &text)
{
    if (auto *e = child<QLineEdit>(w, name))
        e->setText(text);
}

void open(TfrmMain_Velmora &frame, const char *item)
{
    if (QAction *a = frame.menuAction(QLatin1String(item)))
        a->trigger();
    settle();
}

void closePreviews()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("PreviewWindow") && top->isVisible())
            top->close();
    settle(200);
}

QString dashed(const QString &id)
{
    return id.left(1) + u'-' + id.mid(1, 4) + u'-' + id.mid(5, 5) + u'-' + id.mid(10, 2) + u'-' + id.mid(12);
}

void clerkPart(TfrmMain_Velmora &frame)
{
    // Dates: a wrong claim date and Tab, then Enter on month 13; the text
    // stays as typed and the focus in the box.
    open(frame, "N6");
    QWidget *w = current(frame);
    setText(w, "edtEmp_F_Name", QStringLiteral("ส"));
    click(w, "btnSelect");
    if (auto *date = child<ThaiDateEdit>(w, "DT_Sel_Date")) {
        date->setFocus();
        date->findChild<QLineEdit *>()->selectAll();
        typeKeys(date, QStringLiteral("31022570"));
        shootModal(QStringLiteral("01-date-tab-message"), [&] { QTest::keyClick(date, Qt::Key_Tab); });
        shoot(QStringLiteral("01-date-kept-after-message"));
        date->findChild<QLineEdit *>()->selectAll();
        typeKeys(date, QStringLiteral("01132570"));
        shootModal(QStringLiteral("01-date-enter-message"), [&] { QTest::keyClick(date, Qt::Key_Return); });
        date->findChild<QLineEdit *>()->selectAll();
        typeKeys(date, QStringLiteral("15122569"));
        QTest::keyClick(date, Qt::Key_Return);
        shoot(QStringLiteral("01-date-good-enter-moves-on"));
        // The Thai calendar.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 8, date->height() / 2));
        shoot(QStringLiteral("02-calendar"));
        QTest::keyClick(date->calendarWidget(), Qt::Key_Escape);
        settle();
    }
    closeAll(frame);

    // The claim history: the search and the family panel in the grid's room.
    open(frame, "N9");
    w = current(frame);
    click(w, "btnSelect_Name");
    setText(w, "edtEmp_F_Name", QStringLiteral("ส"));
    click(w, "btnSelect");
    shoot(QStringLiteral("09-history-search"));
    if (auto *found = child<StringGrid>(w, "StringGrid2"))
        found->selectDataRow(1);
    click(w, "btnOk2");
    shoot(QStringLiteral("09-history"));
    click(w, "btnShow_Flok");
    shoot(QStringLiteral("09-history-family"));
    click(w, "btnCancel");
    shootModal(QStringLiteral("07-history-export-name"), [&] { click(w, "btnExp_Excel2"); });
    closeAll(frame);

    // Summing for a voucher: its criteria under a heading.
    open(frame, "N54");
    shoot(QStringLiteral("14-sum-pv"));
    closeAll(frame);
}

void hrPart(TfrmMain_Velmora &frame, Database &db)
{
    // The family entry opened over the employee window: its save message,
    // then the family entry still in front; the panel beside the search.
    const QString first = db.scalar(QStringLiteral("SELECT Emp_F_Name FROM T_Emp_Gov_Histry WHERE Fact_code = '10' "
                                                   "AND Emp_Status = 'A' ORDER BY HQ_ID"))
                              .toString();
    open(frame, "N29");
    open(frame, "N30");
    QWidget *w = current(frame);
    setText(w, "edtEmp_F_Name", first);
    click(w, "btnSelect");
    shoot(QStringLiteral("09-family-entry-search"));
    if (auto *grid = child<StringGrid>(w, "StringGrid1"))
        grid->selectDataRow(1);
    click(w, "btnPost_Folk");
    shoot(QStringLiteral("09-family-entry-panel"));
    if (auto *father = child<QAbstractButton>(w, "CheckBox1"); father && !father->isChecked())
        father->click();
    // The question, answered OK, then the saved message.
    QTimer::singleShot(2200, [] {
        shoot(QStringLiteral("03-04-family-saved-message"));
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->accept();
    });
    shootModal(QStringLiteral("03-04-family-save-question"), [&] { click(w, "btnSave2"); }, true);
    settle(2500);
    shoot(QStringLiteral("04-family-entry-still-in-front"));
    closeAll(frame);

    // Citizen IDs: a search typed with dashes, an ID with a wrong check
    // digit, a name longer than its column.
    const QString ssn = db.scalar(QStringLiteral("SELECT Emp_SSN FROM T_Emp_Gov_Histry WHERE Fact_code = '10' "
                                                 "AND Emp_Status = 'A' ORDER BY HQ_ID"))
                            .toString();
    open(frame, "N29");
    w = current(frame);
    click(w, "btnEdit_Data");
    if (auto *by = child<QRadioButton>(w, "RadioButton3"))
        by->click();
    if (auto *box = child<QLineEdit>(w, "edtEmp_SSN"))
        typeKeys(box, dashed(ssn));
    click(w, "btnSelect");
    shoot(QStringLiteral("10-search-with-dashes"));
    click(w, "btnAdd_data");
    setText(w, "edtEMP_ID3", QStringLiteral("10990001"));
    QString wrong = ssn;
    wrong[12] = QChar(u'0' + (wrong.at(12).unicode() - u'0' + 1) % 10);
    if (auto *box = child<QLineEdit>(w, "edtEmp_SSN3"))
        typeKeys(box, dashed(wrong));
    setText(w, "edtEmp_Surname3", QStringLiteral("นาย"));
    setText(w, "edtEmp_L_Name3", QStringLiteral("ใจดี"));
    setText(w, "edtEmp_In_date3", QStringLiteral("01/10/2569"));
    if (auto *box = child<QLineEdit>(w, "edtEmp_F_Name3"))
        shootModal(QStringLiteral("10-name-past-the-column"), [&] {
            typeKeys(box, QStringLiteral("เฉลิมพระเกียรติประเสริฐศักดิ์ศรีสุวรรณภูมิวัฒนาชัยมงคล"));
        });
    shootModal(QStringLiteral("10-check-digit-message"), [&] { click(w, "btnSave3"); });
    closeAll(frame);
}

void adminPart(TfrmMain_Velmora &frame)
{
    // Statistics: every grid column in view, the chart under it, its picture
    // offered by name and saved with a word.
    open(frame, "N65");
    QWidget *w = current(frame);
    click(w, "btnSelect");
    shoot(QStringLiteral("11-statistics"));
    if (auto *save = child<QAbstractButton>(w, "btnSave_Chart")) {
        shootModal(QStringLiteral("08-02-chart-save-dialog"), [&] { save->click(); }, true);
        settle(800);
    }
    closeAll(frame);

    // A user letter: the demo's institution heading, the page set-up's
    // margins, Esc closing the preview.
    open(frame, "N36");
    w = current(frame);
    click(w, "btnShow_data");
    setText(w, "edtU_ID1", QStringLiteral("1"));
    setText(w, "edtU_ID2", QStringLiteral("1"));
    click(w, "btnPrint_Preview");
    settle(800);
    shoot(QStringLiteral("07-user-letter-preview"));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("PreviewWindow") && top->isVisible()) {
            if (auto *setup = top->findChild<QAction *>(QStringLiteral("actPrinterSetup")))
                shootModal(QStringLiteral("13-page-setup"), [&] { setup->trigger(); });
            top->activateWindow();
            settle();
            QTest::keyClick(top, Qt::Key_Escape);
            settle();
            shoot(QStringLiteral("13-preview-closed-by-esc"));
        }
    closePreviews();
    closeAll(frame);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ShotsFrame shots(app, argc, argv);
    TfrmMain_Velmora &frame = shots.frame;
    const QString who = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("clerk");
    const bool admin = who != QLatin1String("clerk");
    DialogExportPlace askWhereToSave;
    ExportPlace::install(&askWhereToSave);
    if (!shots.start(QStringLiteral("clerk-shots.sqlite"), !admin))
        return 1;
    // A box nobody expected is kept on record and closed, so the walk goes on.
    QTimer watchdog;
    int unexpected = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (g_expecting)
            return;
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shoot(QStringLiteral("unexpected-%1-%2").arg(who).arg(++unexpected));
            modal->reject();
        }
    });
    watchdog.start(2500);
    shots.login(who);
    if (who == QLatin1String("admin")) {
        adminPart(frame);
    } else if (who == QLatin1String("hr")) {
        auto db = Database::open(shots.databasePath());
        hrPart(frame, *db);
    } else {
        clerkPart(frame);
    }
    return 0;
}
