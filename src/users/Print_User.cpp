/*
 * Builds the window that lists the system's users and previews their letters. The constructor sets
 * up a user-number range (1 to 5 by default), an optional faculty-code filter, a StringGrid headed
 * by kUserListHeaders, and the letter layout QuickRep2. btnShow_dataClick fills the grid from
 * ListUsers. btnPrint_PreviewClick checks the range, stamps the session date on the layout and
 * previews the letters of the users LetterUsers returns.
 */
#include "users/Print_User.h"

#include "db/Institution.h"
#include "report/Preview.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "users/UserLetter.h"
#include "users/UserService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmPrint_User::TfrmPrint_User(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmPrint_User"));
    setWindowTitle(QStringLiteral("พิมพ์ผู้ใช้งานระบบ"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(new QLabel(QStringLiteral("ใส่ลำดับที่"), Panel1));
    edtU_ID1 = MakeBox(Panel1, QStringLiteral("edtU_ID1"), 9);
    edtU_ID1->setMaximumWidth(70);
    edtU_ID1->setText(QStringLiteral("1"));
    top->addWidget(edtU_ID1);
    top->addWidget(new QLabel(QStringLiteral("ถึง"), Panel1));
    edtU_ID2 = MakeBox(Panel1, QStringLiteral("edtU_ID2"), 9);
    edtU_ID2->setMaximumWidth(70);
    edtU_ID2->setText(QStringLiteral("5"));
    top->addWidget(edtU_ID2);

    auto *GroupBox1 = new QGroupBox(QStringLiteral("เฉพาะส่วนงาน"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *only = new QHBoxLayout(GroupBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("ใส่รหัสส่วนงาน"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    only->addWidget(CheckBox1);
    edtFact_Code1 = MakeBox(GroupBox1, QStringLiteral("edtFact_Code1"), 10);
    edtFact_Code1->setMaximumWidth(70);
    // The box starts disabled to match the unticked CheckBox1, and the toggled connection below
    // keeps the two in step.
    edtFact_Code1->setEnabled(false);
    only->addWidget(edtFact_Code1);
    GroupBox1->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    top->addWidget(GroupBox1);

    auto *btnShow_data = MakeButton(Panel1, QStringLiteral("btnShow_data"), QStringLiteral("แสดงข้อมูล"));
    auto *btnPrint_Preview = MakeButton(Panel1, QStringLiteral("btnPrint_Preview"), QStringLiteral("พิมพ์"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addWidget(btnShow_data);
    top->addWidget(btnPrint_Preview);
    top->addWidget(btnExit);
    top->addStretch();
    root->addWidget(Panel1);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->reshape(kUserListHeaders.size(), 2);
    StringGrid1->setColumnWidths(kUserListWidths);
    StringGrid1->setRowTexts(0, kUserListHeaders);
    root->addWidget(StringGrid1, 1);

    // The institution name is read from the database once and written into the layout's labels, so
    // letters from this window keep the name as it was when the window opened.
    guarded([this] { QuickRep2 = BuildUserLetterLayout(InstitutionName(db())); });
    QuickRep2.setPrintSettings(report::printSettingsOf(this));

    connect(CheckBox1, &QCheckBox::toggled, edtFact_Code1, &QWidget::setEnabled);
    connect(btnShow_data, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_dataClick(); }); });
    connect(btnPrint_Preview, &QPushButton::clicked, this, [this] { guarded([this] { btnPrint_PreviewClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmPrint_User::btnShow_dataClick()
{
    // The faculty code filters the list only while CheckBox1 is ticked, and its text is passed as
    // typed.
    const std::optional<QString> fact =
        CheckBox1->isChecked() ? std::optional<QString>(edtFact_Code1->text()) : std::nullopt;
    QList<QStringList> rows;
    for (const UserRow &u : ListUsers(db(), fact))
        rows << UserListCells(u);
    GridFill fill;
    fill.headers = kUserListHeaders;
    fill.widths = kUserListWidths;
    fill.headerBeforeRows = true;
    FillGrid(*StringGrid1, fill, rows, prompt());
}

void TfrmPrint_User::btnPrint_PreviewClick()
{
    const auto from = UserNumber(edtU_ID1->text());
    const auto to = UserNumber(edtU_ID2->text());
    // Both numbers must parse, and focus goes to the first bad box: "1" and "x" puts it on
    // edtU_ID2, while "x" and "5" puts it on edtU_ID1.
    if (!from || !to) {
        prompt().inform(QString::fromUtf16(kUserNumberMessage));
        (from ? edtU_ID2 : edtU_ID1)->setFocus();
        return;
    }
    // The date caption is set before every preview, so it follows the session date at printing
    // time rather than at opening.
    SetLetterDate(QuickRep2, session().curDate);
    PreviewUserLetters(QuickRep2, LetterUsers(db(), *from, *to));
}

} // namespace welfare
