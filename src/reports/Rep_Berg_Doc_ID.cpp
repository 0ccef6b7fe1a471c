/*
 * A window that filters the claim register, shows it in a grid and exports it to a spreadsheet.
 * The constructor builds a criteria panel with two date choices, a faculty choice and three option
 * groups. Below it sits a results panel with the grid and its buttons. btnSelectClick checks both
 * dates, reads the choices through criteria() and fills the grid from ListClaimRegister and
 * ClaimRegisterRows. btnExp_ExcelClick exports what the grid holds, with notes rebuilt from the
 * controls at export time.
 */
#include "reports/Rep_Berg_Doc_ID.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"
#include "users/ClaimHistory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Berg_Doc_ID::TfrmRep_Berg_Doc_ID(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Berg_Doc_ID"));
    setWindowTitle(QStringLiteral("รายงานเลขทะเบียนคุมใบเบิก"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *criteria = new QGridLayout(Panel1);
    criteria->setContentsMargins(0, 0, 0, 0);
    // Both date choices are built alike, starting from the session's current date, and differ only
    // in their Boxes mode.
    m_claimDate = new DateChoice({QStringLiteral("เลือกข้อมูล"), QStringLiteral("RadioButton1"),
                                  QStringLiteral("วันที่เบิก"), QStringLiteral("edtDate_berg_date"),
                                  QStringLiteral("RadioButton2"), QStringLiteral("เดือน ปี ที่เบิก"),
                                  QStringLiteral("edtDate_berg_Month"), QStringLiteral("RadioButton3"),
                                  QStringLiteral("ปี ที่เบิก"), QStringLiteral("edtDate_berg_Year"),
                                  QStringLiteral("RadioButton12"), QStringLiteral("ทั้งหมด")},
                                 session().curDate, DateChoice::Boxes::OwnBoxAllKeeps, Panel1);
    m_entryDate = new DateChoice({QStringLiteral("วันที่บันทึก"), QStringLiteral("RadioButton9"),
                                  QStringLiteral("วันที่บันทึกข้อมูล"), QStringLiteral("edtEntry_Date"),
                                  QStringLiteral("RadioButton10"), QStringLiteral("เดือน ปี ที่ บันทึก"),
                                  QStringLiteral("edtEntry_Month"), QStringLiteral("RadioButton11"),
                                  QStringLiteral("ปีที่บันทึก"), QStringLiteral("edtEntry_Year"),
                                  QStringLiteral("RadioButton13"), QStringLiteral("ทั้งหมด")},
                                 session().curDate, DateChoice::Boxes::OwnBoxAllDisables, Panel1);
    // Its factCode() feeds the faculty criterion; allChosen() and choiceText() feed the export's
    // faculty note.
    GroupBox2 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::Faculties,
                                  FacultyChoice::Start::OneFaculty, true, Panel1);
    // Option order matters: criteria() casts chosen() straight to ClaimRegisterCriteria::Status,
    // so All, Normal and Cancelled must stay at 0, 1 and 2. The export's status texts use the same
    // indices.
    m_status = new OptionGroup(QStringLiteral("สถานะใบเบิก"),
                               {{QStringLiteral("RadioButton6"), QStringLiteral("ทั้งหมด")},
                                {QStringLiteral("RadioButton7"), QStringLiteral("ปกติ")},
                                {QStringLiteral("RadioButton8"), QStringLiteral("ยกเลิก")}},
                               Panel1);
    m_kind = new OptionGroup(QStringLiteral("ชนิดใบเบิก"),
                             {{QStringLiteral("RadioButton14"), QStringLiteral("ทั้งหมด")},
                              {QStringLiteral("RadioButton15"), QStringLiteral("เฉพาะ")}},
                             Panel1);
    // The combo is attached at index 1, the option that criteria() and the export test before they
    // read it.
    m_kind->addCombo(QStringLiteral("cmbHealth_In_Out_t"), 1, HealthKindEntries(readingDb()));
    // Cast the same way to ClaimRegisterCriteria::Type, so these options must keep the order All,
    // CoPay, OverMoney.
    m_type = new OptionGroup(QString(),
                             {{QStringLiteral("RadioButton16"), QStringLiteral("ทั้งหมด")},
                              {QStringLiteral("RadioButton17"), QStringLiteral("เฉพาะ CO-PAY")},
                              {QStringLiteral("RadioButton18"), QStringLiteral("เฉพาะเกินวงเงิน")}},
                             Panel1);
    auto *note = new QLabel(QStringLiteral("ข้อมูลเรียงตามวันที่บันทึกข้อมูล"), Panel1);
    note->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold;"));
    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(note);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnExit);
    buttons->addStretch();
    criteria->addWidget(m_claimDate, 0, 0);
    criteria->addWidget(m_entryDate, 0, 1);
    criteria->addWidget(GroupBox2, 0, 2);
    criteria->addWidget(m_status, 0, 3);
    criteria->addWidget(m_kind, 0, 4);
    criteria->addWidget(m_type, 0, 5);
    criteria->addLayout(buttons, 0, 6);
    criteria->setColumnStretch(7, 1);
    root->addWidget(Panel1);

    auto *Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *results = new QVBoxLayout(Panel2);
    results->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new ReportGrid(Panel2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    results->addWidget(StringGrid1);
    auto *foot = new QHBoxLayout;
    auto *btnExp_Excel = MakeButton(Panel2, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    foot->addWidget(btnExp_Excel);
    // Column 1 of the grid holds the claim number in the rows ClaimRegisterRows builds.
    foot->addWidget(MakeClaimHistoryButton(*this, *StringGrid1, 1, Panel2));
    foot->addStretch();
    results->addLayout(foot);
    root->addWidget(Panel2, 1);

    // The grid shows the register's headers in its first row before any search is made.
    StringGrid1->reshape(kClaimRegisterHeaders.size(), 2);
    StringGrid1->setColumnWidths(kClaimRegisterWidths);
    StringGrid1->setRowTexts(0, kClaimRegisterHeaders);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

ClaimRegisterCriteria TfrmRep_Berg_Doc_ID::criteria() const
{
    ClaimRegisterCriteria c;
    c.claimDate = m_claimDate->criterion();
    c.entryDate = m_entryDate->criterion();
    c.factCode = GroupBox2->factCode();
    c.status = static_cast<ClaimRegisterCriteria::Status>(m_status->chosen());
    // kind is set only when the specific option is chosen. The code is the combo text's first
    // character, while the export shows the text from the third character on.
    if (m_kind->chosen() == 1)
        c.kind = m_kind->combo()->currentText().left(1);
    c.type = static_cast<ClaimRegisterCriteria::Type>(m_type->chosen());
    return c;
}

void TfrmRep_Berg_Doc_ID::btnSelectClick()
{
    // Evaluation stops at the first failing check, so the entry date is not checked when the claim
    // date fails, and no query runs unless both pass.
    if (!m_claimDate->checked(prompt()) || !m_entryDate->checked(prompt()))
        return;
    // When there are no claims, ClaimRegisterRows returns no rows, not even a total, and
    // WhenEmpty::HeaderOnly leaves only the header row.
    StringGrid1->showRows(kClaimRegisterHeaders, kClaimRegisterWidths,
                          ClaimRegisterRows(ListClaimRegister(readingDb(), criteria())), ReportGrid::WhenEmpty::HeaderOnly,
                          prompt());
}

void TfrmRep_Berg_Doc_ID::btnExp_ExcelClick()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานใบเบิกสวัสดิการ ฯ");
    // Captions 0 to 2 are prefixes picked by the chosen part's integer value and joined with that
    // part's box text; caption 3 is the full text used for All.
    const auto dateText = [](const DateChoice *d, const QStringList &captions) {
        const DatePart p = d->part();
        return p == DatePart::All ? captions[3] : captions[static_cast<int>(p)] + d->box(p)->text();
    };
    const QString entry = dateText(m_entryDate, {QStringLiteral("วันที่บันทึกข้อมูล : "),
                                                 QStringLiteral("เดือนปีที่บันทึกข้อมูล : "),
                                                 QStringLiteral("ปีที่บันทึกข้อมูล : "),
                                                 QStringLiteral("วันที่บันทึกข้อมูล : ทั้งหมด")});
    const QString claim = dateText(m_claimDate, {QStringLiteral("วันที่เบิก : "), QStringLiteral("เดือนที่เบิก : "),
                                                 QStringLiteral("ปีที่เบิก : "),
                                                 QStringLiteral("วันที่ที่เบิก : ทั้งหมด")});
    // QStringList::value returns an empty string for an index outside 0 to 2.
    const QString status = QStringList{QStringLiteral("สถานะใบเบิก : ทั้งหมด"), QStringLiteral("สถานะใบเบิก : ปกติ"),
                                       QStringLiteral("สถานะใบเบิก : ยกเลิก")}
                               .value(m_status->chosen());
    const QString faculty = GroupBox2->allChosen() ? QStringLiteral("หน่วยงาน : ทั้งหมด")
                                                   : QStringLiteral("หน่วยงาน : ") + GroupBox2->choiceText();
    // mid(2) skips the code character and the one after it, so the note shows the rest of the
    // entry.
    const QString kind = m_kind->chosen() == 1
                             ? QStringLiteral("ชนิดใบเบิก : ") + m_kind->combo()->currentText().mid(2)
                             : QStringLiteral("ชนิดใบเบิก : ทั้งหมด");
    // These texts come from the controls as they are now, so they describe the current choices
    // even if those changed after the grid was filled.
    s.notes = {{2, 0, entry}, {2, 3, claim}, {2, 7, status}, {3, 0, faculty}, {3, 7, kind}};
    const double widths[] = {4, 12.2, 14.6, 6.9, 9.8, 11, 8, 10.5, 9.3, 10.5, 9.5, 12};
    // Twelve columns, one per register column. Column 7, the amount, is formatted as an amount and
    // right-aligned; columns 0 to 2 and the claim date in 6 are centred; the rest are
    // left-aligned.
    for (int c = 0; c < 12; ++c) {
        SheetColumn col;
        col.width = widths[c];
        col.kind = c == 7 ? ColumnKind::Amount : ColumnKind::Text;
        col.alignment = c == 7 ? Qt::AlignRight : (c <= 2 || c == 6) ? Qt::AlignHCenter : Qt::AlignLeft;
        s.columns << col;
    }
    s.orientation = PageOrientation::Portrait;
    StringGrid1->exportSheet(s);
}

} // namespace welfare
