/*
 * A register of control summaries. Panel1 gathers the criteria: sending date (with an "all"
 * option), typed faculty code, one of five statuses, and all kinds or one kind picked in a combo.
 * criteria() packs them into a SummaryRegisterCriteria. btnSelectClick lists the matching
 * summaries and their total. btnShow_DatailClick opens the claims of the current row in the
 * SummaryClaimsPanel. The panel's action button hides the panel and previews the summary document
 * again. btnExp_ExcelClick exports the grid, with notes that repeat the chosen criteria.
 */
#include "reports/Rep_Sum_Doc_Con.h"
#include "claims/core/SummaryClaimsPanel.h"
#include "claims/core/SummaryDocument.h"
#include "common/Money.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Sum_Doc_Con::TfrmRep_Sum_Doc_Con(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Sum_Doc_Con"));
    setWindowTitle(QStringLiteral("รายงานเลขที่ควบคุมใบเบิก"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *criteria = new QGridLayout(Panel1);
    criteria->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new DateChoice({QStringLiteral("เลือกข้อมูล"), QStringLiteral("RadioButton1"),
                                QStringLiteral("วันที่ส่งข้อมูล"), QStringLiteral("edtSent_date"),
                                QStringLiteral("RadioButton2"), QStringLiteral("เดือน ปี ที่ส่งข้อมูล"),
                                QStringLiteral("edtSent_Month"), QStringLiteral("RadioButton3"),
                                QStringLiteral("ปี ที่ส่งข้อมูล"), QStringLiteral("edtSent_Year"),
                                QStringLiteral("RadioButton11"), QStringLiteral("ทั้งหมด")},
                               session().curDate, DateChoice::Boxes::OwnBoxAllYear, Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // This register does not read Entry_Mode: the code is always typed.
    GroupBox2 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::TypedCode,
                                  FacultyChoice::Start::AllFaculties, false, Panel1);
    m_status = new OptionGroup(QStringLiteral("ประเภทใบเบิก"),
                               {{QStringLiteral("RadioButton6"), QStringLiteral("ทั้งหมด")},
                                {QStringLiteral("RadioButton7"), QStringLiteral("ปกติ")},
                                {QStringLiteral("RadioButton8"), QStringLiteral("ยกเลิก")},
                                {QStringLiteral("RadioButton12"), QStringLiteral("ใบสำคัญจ่าย")},
                                {QStringLiteral("RadioButton13"), QStringLiteral("ปกติ และใบสำคัญจ่าย")}},
                               Panel1);
    m_kind = new OptionGroup(QStringLiteral("ชนิดใบเบิก"),
                             {{QStringLiteral("RadioButton9"), QStringLiteral("ทั้งหมด")},
                              {QStringLiteral("RadioButton10"), QStringLiteral("เฉพาะ")}},
                             Panel1);
    // The combo belongs to option 1. criteria() takes the first character of its text as the kind
    // code, and the export title takes the text from position 2 on.
    m_kind->addCombo(QStringLiteral("cmbHealth_In_Out_t"), 1, HealthKindEntries(readingDb()));
    auto *note = new QLabel(QStringLiteral("ข้อมูลเรียงตามเลขที่ควบคุมใบเบิก"), Panel1);
    note->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold;"));
    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnShow_Datail = MakeButton(Panel1, QStringLiteral("btnShow_Datail"), QStringLiteral("แสดงรายละเอียด"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(note);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnShow_Datail);
    buttons->addWidget(btnExit);
    buttons->addStretch();
    criteria->addWidget(GroupBox1, 0, 0);
    criteria->addWidget(GroupBox2, 0, 1);
    criteria->addWidget(m_status, 0, 2);
    criteria->addWidget(m_kind, 0, 3);
    criteria->addLayout(buttons, 0, 4);
    criteria->setColumnStretch(5, 1);
    root->addWidget(Panel1);

    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Read-only, whole-row selection, so the currentCell reads in the other handlers all come from
    // one chosen row.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    root->addWidget(StringGrid1, 1);
    auto *foot = new QHBoxLayout;
    auto *btnExp_Excel = MakeButton(this, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    foot->addWidget(btnExp_Excel);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงิน"), this));
    edtSum_mon1 = MakeReadOnlyBox(this, QStringLiteral("edtSum_mon1"));
    edtSum_mon1->setAlignment(Qt::AlignRight);
    edtSum_mon1->setMaximumWidth(150);
    // The total shows 0 until a listing finds rows.
    edtSum_mon1->setText(QStringLiteral("0"));
    foot->addWidget(edtSum_mon1);
    foot->addWidget(new QLabel(QStringLiteral("บาท"), this));
    root->addLayout(foot);

    Panel2 = new SummaryClaimsPanel({QStringLiteral("เลขที่คุมใบเบิก"), QStringLiteral("edtSent_date2"),
                                     QStringLiteral("พิมพ์")},
                                    this);
    // The panel's sum box is renamed only if a child with that name exists; otherwise nothing
    // changes.
    if (auto *sum = Panel2->findChild<QLineEdit *>(QStringLiteral("edtSum_M")))
        sum->setObjectName(QStringLiteral("edtSum_Select"));
    root->addWidget(Panel2, 1);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnShow_Datail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DatailClick(); }); });
    // The panel's action button is its print button; it runs the reprint below.
    connect(Panel2->action(), &QPushButton::clicked, this, [this] { guarded([this] { btnPrin_Doc_ConClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

SummaryRegisterCriteria TfrmRep_Sum_Doc_Con::criteria() const
{
    SummaryRegisterCriteria c;
    c.sentDate = GroupBox1->criterion();
    c.factCode = GroupBox2->factCode();
    // The cast assumes the five m_status options are in the same order as
    // SummaryRegisterCriteria::Status.
    c.status = static_cast<SummaryRegisterCriteria::Status>(m_status->chosen());
    if (m_kind->chosen() == 1)
        c.kind = m_kind->combo()->currentText().left(1);
    return c;
}

void TfrmRep_Sum_Doc_Con::btnSelectClick()
{
    if (!GroupBox1->checked(prompt()))
        return;
    const QList<SummaryRegisterLine> lines = ListSummaryRegister(readingDb(), criteria());
    // Nothing found: the list and its total stay as they were.
    if (StringGrid1->showRows(kSummaryRegisterHeaders, kSummaryRegisterWidths, SummaryRegisterRows(lines),
                              ReportGrid::WhenEmpty::KeepShown, prompt())
        == 0)
        return;
    edtSum_mon1->setText(FormatAmount(SummaryRegisterTotal(lines)));
}

void TfrmRep_Sum_Doc_Con::btnShow_DatailClick()
{
    // The summary id comes from column 1 of the current row, and the second value is column 6
    // without its first character. The nine widths are for the panel's claim grid.
    Panel2->showSummary(readingDb(), StringGrid1->currentCell(1), StringGrid1->currentCell(6).remove(0, 1),
                        {30, 40, 90, 70, 80, 90, 140, 40, 40}, prompt());
}

void TfrmRep_Sum_Doc_Con::btnPrin_Doc_ConClick()
{
    // The number is read from the panel before hiding it, then passed to both the preview and
    // SummaryReprintTitle.
    const QString summaryId = Panel2->number();
    Panel2->hide();
    // Column 2 is read from whatever row of StringGrid1 is current when print is pressed.
    PreviewControlSummary(readingDb(), summaryId, StringGrid1->currentCell(2), SummaryReprintTitle(readingDb(), summaryId));
}

void TfrmRep_Sum_Doc_Con::btnExp_ExcelClick()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานสรุปใบเบิกสวัสดิการ ฯ");
    // Every part except All indexes captions, so Day, Month and Year must cast to 0, 1 and 2 in
    // that order.
    const DatePart p = GroupBox1->part();
    const QString captions[] = {QStringLiteral("วันที่ส่งข้อมูล :"), QStringLiteral("เดือน ปี ที่ ส่งข้อมูล :"),
                                QStringLiteral("ปี ที่ ส่งข้อมูล :")};
    const QString date = p == DatePart::All ? QStringLiteral("วัน เดือน ปี ที่ ส่งข้อมูล : ทั้งหมด ")
                                            : captions[static_cast<int>(p)] + GroupBox1->box(p)->text();
    const QString faculty = GroupBox2->allChosen() ? QStringLiteral("หนวยงาน : ทั้งหมด")
                                                   : QStringLiteral("รหัสคณะ : ") + GroupBox2->choiceText();
    // QStringList::value gives an empty string for an index outside 0..4, so an unexpected choice
    // leaves the status note blank.
    const QString status = QStringList{QStringLiteral("ประเภทใบเบิก : ทังหมด"), QStringLiteral("ประเภทใบเบิก : ปกติ"),
                                       QStringLiteral("ประเภทใบเบิก : ยกเลิก"),
                                       QStringLiteral("ประเภทใบเบิก : ใบสำคัญจ่าย"),
                                       QStringLiteral("ประเภทใบเบิก : ปกติและใบสำคัญจ่าย")}
                               .value(m_status->chosen());
    const QString kind = m_kind->chosen() == 1
                             ? QStringLiteral("ชนิดใบเบิก : ") + m_kind->combo()->currentText().mid(2)
                             : QStringLiteral("ชนิดใบเบิก : ทั้งหมด ");
    // Four criteria notes in a two-by-two block: date and faculty, then status and kind.
    s.notes = {{2, 0, date}, {2, 4, faculty}, {3, 0, status}, {3, 4, kind}};
    const double widths[] = {4, 14, 10, 30, 10, 11, 10, 4.9, 12};
    // Nine columns: column 5 is the right-aligned amount; columns 0, 1, 2, 4, 6 and 7 are centred;
    // columns 3 and 8 are left-aligned.
    for (int c = 0; c < 9; ++c) {
        SheetColumn col;
        col.width = widths[c];
        col.kind = c == 5 ? ColumnKind::Amount : ColumnKind::Text;
        col.alignment = c == 5 ? Qt::AlignRight
                        : (c <= 2 || c == 4 || c == 6 || c == 7) ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        s.columns << col;
    }
    // The grid is exported as it is shown, with no new query, so the notes describe the current
    // boxes even if those changed after the listing.
    StringGrid1->exportSheet(s);
}

} // namespace welfare
