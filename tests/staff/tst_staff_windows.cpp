#include "HangingReader.h"
#include "TestDatabase.h"
#include "staff/Add_Edit_Emp_His.h"
#include "staff/Emp_Exit.h"
#include "staff/Emp_Histry.h"
#include "staff/Imp_Emp_Histry_Excel.h"
#include "staff/StaffWindows.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>


using welfare::test::OwnerOf;
using namespace welfare;
using welfare::test::TestDatabase;

namespace {

Session session(const QString &mode)
{
    Session s;
    s.curDate = "05/10/2566";
    s.budYear = "2567";
    s.userFactCode = "12";
    s.loginUserName = "clerk12";
    s.entryMode = mode;
    return s;
}

void seed(Database &db)
{
    OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('10', 'คณะแพทยศาสตร์'), ('12', 'คณะวิทยาศาสตร์')");
    const QList<QStringList> staff{
        {"HQ2565/000001", "12650001", "3100500000001", "นาย", "สมชาย", "ใจดี", "2", "12"},
        {"HQ2565/000002", "12650002", "3100500000002", "นาง", "สมหญิง", "ใจงาม", "3", "12"},
        {"HQ2565/000003", "10650003", "3100500000003", "นาย", "สมปอง", "ต่างคณะ", "2", "10"},
    };
    for (const QStringList &e : staff)
        db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                "Emp_H_Type, Fact_code, Emp_Status, Emp_In_date2, Emp_Position) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A', '01/01/2565', 'อาจารย์')",
                {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]});
    db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
            "VALUES ('HQ2565/000001', '4', 'เด็กชาย', 'ภูมิ', 'ใจดี', '05/06/2560')");
}

template <class T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *name) { child<QPushButton>(w, name)->click(); }
void type(QWidget *w, const char *name, const QString &text) { child<QLineEdit>(w, name)->setText(text); }

void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("STAFF_SHOTS");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + ".png"));
}

} // namespace

class TestStaffWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void registered()
    {
        WindowRegistry r;
        RegisterStaffWindows(r);
        for (const char *name : {"TfrmAdd_Edit_Emp_His", "TfrmEmp_Histry", "TfrmEmp_Exit", "TfrmImp_Emp_Histry_Excel"})
            QVERIFY(r.has(QLatin1String(name)));
    }

    void addEditDeleteAtFacultyLevel()
    {
        TestDatabase t;
        seed(t.db());
        ScriptedPrompt prompt;
        TfrmAdd_Edit_Emp_His w({session("FC"), &t.db()});
        w.resize(1100, 600);
        w.show();
        QVERIFY(child<QWidget>(&w, "Panel2")->isHidden());
        QVERIFY(child<QWidget>(&w, "Panel3")->isHidden());

        click(&w, "btnAdd_data");
        auto *fact = child<QComboBox>(&w, "cmbFact_Code3");
        QVERIFY(!fact->isEnabled());
        QCOMPARE(fact->currentText(), QString("12  คณะวิทยาศาสตร์"));
        QVERIFY(!child<QGroupBox>(&w, "RadioGroup1")->isEnabled());
        QVERIFY(child<QRadioButton>(&w, "RadioGroup1_1")->isChecked());
        type(&w, "edtEMP_ID3", "12660099");
        // The citizen ID as printed on the card, one digit wrong.
        type(&w, "edtEmp_SSN3", "1-1002-00444-55-5");
        type(&w, "edtEmp_Surname3", "นาย");
        type(&w, "edtEmp_F_Name3", "อนุชา");
        type(&w, "edtEmp_L_Name3", "O'Neil");
        type(&w, "edtEmp_In_date3", "31/02/2566");
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages, QStringList{"วันที่บรรจุเป็นพนักงานไม่ถูกต้อง กรุณาตรวจสอบ"});
        QVERIFY(prompt.questions.isEmpty());
        type(&w, "edtEmp_In_date3", "01/09/2566");
        prompt.clear();
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages,
                 QStringList{"รหัสประจำตัวประชาชนไม่ถูกต้อง หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ กรุณาตรวจสอบ"});
        QVERIFY(prompt.questions.isEmpty());
        type(&w, "edtEmp_SSN3", "1-1002-00444-55-4");
        shot(&w, "add_edit_emp_add");
        prompt.clear();
        click(&w, "btnSave3");
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการบันทึกข้อมูล "});
        QCOMPARE(prompt.messages, QStringList{"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"});
        QVERIFY(child<QWidget>(&w, "Panel3")->isHidden());
        QCOMPARE(t.db().scalar("SELECT Emp_L_Name FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2566/000001'").toString(),
                 QString("O'Neil"));
        QCOMPARE(t.db().scalar("SELECT Emp_SSN FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2566/000001'").toString(),
                 QString("1100200444554"));
        QCOMPARE(t.db().scalar("SELECT Fact_code FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2566/000001'").toString(),
                 QString("12"));

        // Edit: the search offers the faculty's employees only.
        prompt.clear();
        click(&w, "btnEdit_Data");
        QCOMPARE(child<QPushButton>(&w, "btnOk2")->text(), QString("3. แก้ไขข้อมูล"));
        type(&w, "edtEmp_F_Name", "สม");
        click(&w, "btnSelect");
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 2);
        QCOMPARE(grid->columnCount(), 8);
        QVERIFY(grid->isColumnHidden(7));
        grid->selectDataRow(2);
        QCOMPARE(grid->cell(4, 2), QString("สมหญิง"));
        click(&w, "btnOk2");
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_In_date3")->text(), QString("01/01/2565"));
        QVERIFY(child<QRadioButton>(&w, "RadioGroup1_2")->isChecked());
        type(&w, "edtEmp_L_Name3", "ใจงามยิ่ง");
        shot(&w, "add_edit_emp_edit");
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages.last(), QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(t.db().scalar("SELECT Emp_L_Name FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2565/000002'").toString(),
                 QString("ใจงามยิ่ง"));

        // Delete, after the question.
        prompt.clear();
        click(&w, "btnDelete_data");
        QCOMPARE(child<QPushButton>(&w, "btnOk2")->text(), QString("3. ลบข้อมูล"));
        QCOMPARE(grid->dataRowCount(), 1);
        QVERIFY(grid->cell(4, 1).isEmpty());
        child<QRadioButton>(&w, "RadioButton2")->click();
        type(&w, "edtEMP_ID", "12650001");
        click(&w, "btnSelect");
        QCOMPARE(grid->cell(7, 1), QString("HQ2565/000001"));
        prompt.answers = {false};
        click(&w, "btnOk2");
        QCOMPARE(t.db().scalar("SELECT Emp_Status FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2565/000001'").toString(),
                 QString("A"));
        click(&w, "btnOk2");
        QCOMPARE(prompt.questions, (QStringList{"ยืนยันการลบข้อมูล ", "ยืนยันการลบข้อมูล "}));
        QCOMPARE(prompt.messages, QStringList{"ทำการลบข้อมูลเรียบร้อยแล้ว"});
        QSqlQuery q = t.db().exec("SELECT Emp_Status, USER_E_Del FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2565/000001'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("D"));
        QCOMPARE(q.value(1).toString(), QString("clerk12"));
    }

    void centralLevelChoosesFacultyAndType()
    {
        TestDatabase t;
        seed(t.db());
        ScriptedPrompt prompt;
        TfrmAdd_Edit_Emp_His w({session("HQ"), &t.db()});
        w.show();
        click(&w, "btnAdd_data");
        auto *fact = child<QComboBox>(&w, "cmbFact_Code3");
        QVERIFY(fact->isEnabled());
        QCOMPARE(fact->count(), 2);
        QCOMPARE(fact->currentText(), QString());
        fact->setCurrentIndex(0);
        child<QRadioButton>(&w, "RadioGroup1_0")->setChecked(true);
        type(&w, "edtEMP_ID3", "10660001");
        type(&w, "edtEmp_Surname3", "นาง");
        type(&w, "edtEmp_F_Name3", "มาลี");
        type(&w, "edtEmp_L_Name3", "ดีงาม");
        type(&w, "edtEmp_In_date3", "01/09/2566");
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages, QStringList{"ไม่สามารถเลือกสิทธิประเภทนี้ได้ โปรดตรวจสอบ"});
        child<QRadioButton>(&w, "RadioGroup1_2")->setChecked(true);
        click(&w, "btnSave3");
        QCOMPARE(prompt.messages.last(), QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QSqlQuery q = t.db().exec("SELECT Fact_code, Emp_H_Type FROM T_Emp_Gov_Histry WHERE EMP_ID = '10660001'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("10"));
        QCOMPARE(q.value(1).toString(), QString("3"));
    }

    void familyPanel()
    {
        TestDatabase t;
        seed(t.db());
        ScriptedPrompt prompt;
        TfrmEmp_Histry w({session("FC"), &t.db()});
        w.resize(1300, 650);
        w.show();
        // No employee chosen: empty header, and nothing can be saved.
        click(&w, "btnPost_Folk");
        QVERIFY(child<QLineEdit>(&w, "edtHQ_ID3")->text().isEmpty());
        child<QCheckBox>(&w, "CheckBox4")->setChecked(true);
        click(&w, "btnSave2");
        QCOMPARE(prompt.messages, QStringList{"กรุณาเลือกชื่อพนักงานด้วย"});

        prompt.clear();
        type(&w, "edtEmp_F_Name", "สม");
        click(&w, "btnSelect");
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 2);  // faculty 12 only
        grid->selectDataRow(1);
        QCOMPARE(grid->cell(7, 1), QString("HQ2565/000001"));
        click(&w, "btnPost_Folk");
        auto *birthday4 = child<QDateEdit>(&w, "edtEF_Birthday4");
        QCOMPARE(birthday4->date(), QDate(2017, 6, 5));
        QCOMPARE(birthday4->text(), QString("05/06/2560"));
        QCOMPARE(child<QLineEdit>(&w, "edtEF_F_Name4")->text(), QString("ภูมิ"));
        QVERIFY(!child<QLineEdit>(&w, "edtEF_F_Name4")->isEnabled());
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_F_Name3")->text(), QString("นายสมชาย  ใจดี"));
        QCOMPARE(child<QLineEdit>(&w, "edtM_Pay3")->text(), QString("20,000"));
        shot(&w, "emp_histry");

        // The next employee does not inherit the first one's child's birthday.
        grid->selectDataRow(2);
        click(&w, "btnPost_Folk");
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_H_Type3")->text(), QString("3"));
        QCOMPARE(birthday4->date(), QDate(2023, 10, 5));
        QVERIFY(child<QLineEdit>(&w, "edtEF_F_Name4")->text().isEmpty());
        child<QCheckBox>(&w, "CheckBox3")->setChecked(true);
        QVERIFY(child<QLineEdit>(&w, "edtEF_F_Name3")->isEnabled());
        type(&w, "edtEF_Surname3", "นาย");
        type(&w, "edtEF_F_Name3", "วีระ");
        click(&w, "btnSave2");
        QCOMPARE(prompt.messages, QStringList{"กรุณาใส่นามสกุลด้วย"});
        type(&w, "edtEF_L_Name3", "ใจงาม");
        type(&w, "edtEF_Base_Right13", "ข้าราชการ");
        child<QCheckBox>(&w, "CheckBox4")->setChecked(true);
        type(&w, "edtEF_F_Name4", "น้ำฝน");
        birthday4->setDate(QDate(2015, 1, 1));
        click(&w, "btnSave2");
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการบันทึกข้อมูล "});
        QCOMPARE(prompt.messages.last(), QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QVERIFY(child<QWidget>(&w, "Panel2")->isHidden());
        QSqlQuery q = t.db().exec("SELECT Emp_Folk, EF_F_Name, EF_Birthday, EF_Base_Right1 FROM T_Emp_Folk "
                                  "WHERE HQ_ID = 'HQ2565/000002' ORDER BY Emp_Folk");
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join('|');
        QCOMPARE(rows, (QStringList{"3|วีระ||ข้าราชการ", "4|น้ำฝน|01/01/2558|"}));
    }

    void resignation()
    {
        TestDatabase t;
        seed(t.db());
        ScriptedPrompt prompt;
        TfrmEmp_Exit w({session("FC"), &t.db()});
        w.resize(1100, 550);
        w.show();
        click(&w, "btnSave");  // the panel's save with nobody chosen
        QCOMPARE(prompt.messages, QStringList{"กรุณาเลือกชื่อพนักงานด้วย"});
        prompt.clear();
        auto *search = child<QPushButton>(&w, "btnSelect");
        const QPoint searchAt = search->mapTo(&w, QPoint());
        click(&w, "btnSelect");  // empty name: every active employee of the faculty
        auto *grid = child<StringGrid>(&w, "StringGrid2");
        QCOMPARE(grid->dataRowCount(), 2);
        QCOMPARE(grid->cell(8, 2), QString("12"));
        grid->selectDataRow(2);
        click(&w, "btnOk2");
        // The detail panel opened beside the search; "ค้นหาชื่อ" stayed put.
        QVERIFY(!child<QWidget>(&w, "Panel2")->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(search->mapTo(&w, QPoint()), searchAt);
        QCOMPARE(child<QLineEdit>(&w, "edtEmp_Name")->text(), QString("นางสมหญิง ใจงาม"));
        QCOMPARE(child<QLineEdit>(&w, "edtT_U_H")->text(), QString("20,000"));
        QCOMPARE(child<QLineEdit>(&w, "edtFact_Name")->text(), QString("คณะวิทยาศาสตร์"));
        type(&w, "edtEmp_Out_date", "30/09/2566");
        type(&w, "edtExit_Reason", "ลาออกเพื่อศึกษาต่อ");
        type(&w, "edtExit_doc", "123/2566");
        shot(&w, "emp_exit");
        click(&w, "btnSave");
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการบันทึกข้อมูล "});
        QCOMPARE(prompt.messages, QStringList{"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"});
        QCOMPARE(grid->dataRowCount(), 1);
        QVERIFY(grid->cell(7, 1).isEmpty());
        QSqlQuery q = t.db().exec("SELECT Emp_Status, Emp_Out_date, Exit_Reason, Exit_doc, USER_E_Exit "
                                  "FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2565/000002'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("O"));
        QCOMPARE(q.value(1).toString(), QString("30/09/2566"));
        QCOMPARE(q.value(2).toString(), QString("ลาออกเพื่อศึกษาต่อ"));
        QCOMPARE(q.value(3).toString(), QString("123/2566"));
        QCOMPARE(q.value(4).toString(), QString("clerk12"));
        click(&w, "btnSelect");
        QCOMPARE(grid->dataRowCount(), 1);  // the resigned employee is no longer offered
    }

    void importWindow()
    {
        TestDatabase t;
        ScriptedPrompt prompt;
        TfrmImp_Emp_Histry_Excel w({session("HQ"), &t.db()});
        w.resize(1200, 600);
        w.show();
        QVERIFY(child<QWidget>(&w, "Panel2")->isHidden());
        // Nothing loaded yet: refused before the question, nothing written.
        click(&w, "btnUpd_Data");
        QCOMPARE(prompt.messages, QStringList{"ยังไม่มีข้อมูลพนักงานที่จะบันทึก กรุณาเลือกแฟ้มและเปิดอ่านข้อมูลก่อน"});
        QCOMPARE(prompt.questions, QStringList{});
        prompt.clear();
        QCOMPARE(w.folder(), QDir::homePath());
        // The clerk opens the panel a moment later, when the folders have
        // loaded: the home folder is the tree's current item and in sight.
        QTest::qWait(500);
        click(&w, "btnSelect");
        QVERIFY(!child<QWidget>(&w, "Panel2")->isHidden());
        auto *tree = child<QTreeView>(&w, "DirectoryListBox1");
        QCOMPARE(static_cast<QFileSystemModel *>(tree->model())->filePath(tree->currentIndex()), QDir::homePath());
        QTest::qWait(50);
        QVERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()).center()));
        // A typed folder and Enter change folder; a typed file and Enter read it.
        const QString fixtures = qEnvironmentVariable("WELFARE_TEST_FIXTURES");
        auto *name = child<QLineEdit>(&w, "edtFileName");
        name->setText(fixtures);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(w.folder(), QDir(fixtures).absolutePath());
        QVERIFY(!child<QWidget>(&w, "Panel2")->isHidden());
        name->setText("employee-import.xlsx");
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(child<QWidget>(&w, "Panel2")->isHidden());
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QCOMPARE(grid->dataRowCount(), 10);
        QCOMPARE(grid->columnCount(), 39);
        QCOMPARE(grid->cell(4, 5), QString("O'Neil-ทองคำ"));
        QCOMPARE(child<QLineEdit>(&w, "edtFact_code")->text(), QString("12"));
        click(&w, "btnUpd_Date");
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), 0);
        // No faculty: refused before the question.
        child<QLineEdit>(&w, "edtFact_code")->clear();
        click(&w, "btnUpd_Data");
        QCOMPARE(prompt.messages, QStringList{"กรุณาใส่ข้อมูลคณะด้วย"});
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการปรับปรุงข้อมูล "});
        prompt.clear();
        child<QLineEdit>(&w, "edtFact_code")->setText("12");
        click(&w, "btnUpd_Data");
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการปรับปรุงข้อมูล "});
        QCOMPARE(prompt.messages, QStringList{"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"});
        QCOMPARE(child<QLineEdit>(&w, "edtHQ_ID_G")->text(), QString("HQ2566/000010"));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE Fact_code = '12'").toInt(), 10);
        shot(&w, "imp_emp_histry_excel");

        type(&w, "edtFileName", QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath("employee-import.csv"));
        click(&w, "btnOpen");
        QCOMPARE(prompt.errors.size(), 1);
    }

    // The folder tree chosen with the keyboard lists that folder's files,
    // as a click does.
    void importPanelFollowsTheKeys()
    {
        // A folder of its own with two subfolders, each holding one file.
        QTemporaryDir quiet;
        QVERIFY(QDir(quiet.path()).mkpath("import/a") && QDir(quiet.path()).mkpath("import/b"));
        const QDir dir(quiet.filePath("import"));
        for (const char *sub : {"a", "b"}) {
            QFile f(dir.filePath(QStringLiteral("%1/%1.xlsx").arg(QLatin1String(sub))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TestDatabase t;
        ScriptedPrompt prompt;
        TfrmImp_Emp_Histry_Excel w({session("HQ"), &t.db()});
        w.resize(1200, 600);
        w.show();
        click(&w, "btnSelect");
        auto *name = child<QLineEdit>(&w, "edtFileName");
        name->setText(dir.path());
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(w.folder(), dir.path());
        auto *tree = child<QTreeView>(&w, "DirectoryListBox1");
        auto *files = child<QListView>(&w, "FileListBox1");
        // The tree loads the folder's children in the background.
        QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex()), 2);
        // ...and sorts them a moment later.
        QTRY_COMPARE(tree->indexBelow(tree->currentIndex()).data().toString(), QStringLiteral("a"));
        tree->setFocus();
        const auto listed = [files] {
            QStringList names;
            for (int r = 0; r < files->model()->rowCount(files->rootIndex()); ++r)
                names << files->model()->index(r, 0, files->rootIndex()).data().toString();
            return names;
        };
        for (const QString sub : {"a", "b"}) {
            QTest::keyClick(tree, Qt::Key_Down);
            QCOMPARE(w.folder(), dir.filePath(sub));
            QTRY_COMPARE(listed(), QStringList{sub + ".xlsx"});
        }
        // Choosing the file with the keys fills the name box.
        files->setFocus();
        QTest::keyClick(files, Qt::Key_Home);
        QCOMPARE(name->text(), QDir(w.folder()).filePath(listed().value(0)));
        QVERIFY(prompt.messages.isEmpty());
    }

    // A reader that hangs leaves the window working: it repaints, shows the
    // progress, takes no other click, and "ยกเลิก" ends the reader at once,
    // leaving the grid as it was.
    void importWindowCancelsAHangingReader()
    {
        test::HangingReader reader;
        TestDatabase t;
        ScriptedPrompt prompt;
        TfrmImp_Emp_Histry_Excel w({session("HQ"), &t.db()});
        w.resize(1200, 600);
        w.show();
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        const QStringList before = grid->rowTexts(1);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QString shown;
        QTimer::singleShot(1000, &w, [&] {
            auto *dialog = w.findChild<QProgressDialog *>("WorkProgress");
            if (!dialog || !dialog->isVisible())
                return;
            shown = dialog->labelText();
            shot(dialog, "imp_emp_histry_excel_reading");
            // The window takes no clicks meanwhile: this one would close it.
            QTest::mouseClick(child<QPushButton>(&w, "btnExit"), Qt::LeftButton);
            dialog->findChild<QPushButton *>()->click();
        });
        QElapsedTimer clock;
        clock.start();
        click(&w, "btnSelect");
        type(&w, "edtFileName", QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath("employee-import.xlsx"));
        click(&w, "btnOpen");
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(shown, QString("กำลังอ่านข้อมูลจากแฟ้ม employee-import.xlsx\nอ่านแล้ว 0 รายการ"));
        QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
        QVERIFY2(ticks >= 25, qPrintable(QString::number(ticks)));   // the window's thread went on
        QVERIFY(reader.ended());   // the reader is gone
        QCOMPARE(prompt.errors, QStringList{});
        QCOMPARE(prompt.messages, QStringList{});
        QCOMPARE(grid->rowTexts(1), before);
        QVERIFY(w.isVisible());
        QVERIFY(!w.findChild<QProgressDialog *>("WorkProgress") || !w.findChild<QProgressDialog *>("WorkProgress")->isVisible());
    }

    void importWindowRefusesDamagedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("crashes the .xls library") << "freexl-segv-1.xls";
        QTest::newRow("read past the .xls library's buffers") << "freexl-heap-overread.xls";
        QTest::newRow("column past XFD") << "xlsx-column-XFDXFDXFD-oom.xlsx";
    }

    // A file that would crash or exhaust the reader gives the message, shows
    // no rows and writes nothing; this program lives on.
    void importWindowRefusesDamagedFiles()
    {
        QFETCH(QString, name);
        TestDatabase t;
        ScriptedPrompt prompt;
        TfrmImp_Emp_Histry_Excel w({session("HQ"), &t.db()});
        w.show();
        click(&w, "btnSelect");
        type(&w, "edtFileName", QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath("hostile/" + name));
        click(&w, "btnOpen");
        QCOMPARE(prompt.errors, QStringList{QString("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ ไม่สามารถอ่านข้อมูลได้").arg(name)});
        auto *grid = child<StringGrid>(&w, "StringGrid1");
        QVERIFY(grid->dataRowCount() <= 1);
        QVERIFY(grid->rowTexts(1).join(QString()).isEmpty());
        click(&w, "btnUpd_Data");
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), 0);
    }
};

WELFARE_DB_TEST_MAIN(TestStaffWindows)
#include "tst_staff_windows.moc"
