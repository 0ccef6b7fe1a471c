/*
 * Runs the per-employee claim history enquiry. The top of the window holds the employee and credit
 * boxes and their buttons. A stacked lower area switches between the claim grid StringGrid1, the
 * search panel Panel2 and the family panel Panel3. btnSelect_Name opens the search. Clicking
 * btnOk2 copies the chosen row into the top boxes, fills the grid from ClaimHistory and
 * HistoryRows and the credit boxes from HistoryBalance, then returns to the grid. btnShow_Flok
 * copies the top boxes into Panel3 and loads FamilyOf. btnExp_Excel2 exports the grid. Later steps
 * read the boxes btnOk2 wrote, found again by object name.
 */
#include "reports/Query_Health.h"
#include "db/Institution.h"
#include "common/Utility.h"
#include "reports/BalanceService.h"
#include "reports/CategoryGrid.h"
#include "reports/GridSheet.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/StringGrid.h"
#include "ui/ThaiDateEdit.h"
#include "users/ClaimHistory.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace welfare {

namespace {

// There are six relation captions, one per family row. Row r matches slot r of FamilyOf and group
// r of m_familyBoxes, and rows 3 to 5 are the three children that have birthday fields.
const QStringList kRelations{QStringLiteral("บิดา"), QStringLiteral("มารดา"), QStringLiteral("คู่สมรส"),
                             QStringLiteral("บุตรลำดับที่ 1"), QStringLiteral("บุตรลำดับที่ 2"),
                             QStringLiteral("บุตรลำดับที่ 3")};

// The caption goes in column col, the box in col + 1, and the unit in col + 2 only when one is
// given. Two groups side by side at columns 0 and 3 therefore never overlap.
void addBoxRow(QGridLayout *g, int row, int col, const QString &caption, QLineEdit *box, const QString &unit = {})
{
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(box, row, col + 1);
    if (!unit.isEmpty())
        g->addWidget(new QLabel(unit), row, col + 2);
}

} // namespace

TfrmQuery_Health::TfrmQuery_Health(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmQuery_Health"));
    setWindowTitle(QStringLiteral("สอบถามประวัติการเบิกค่ารักษารายบุคคล"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(QStringLiteral("สอบถามประวัติการเบิกค่ารักษารายบุคคล"), Panel1);
    heading->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold; font-size: 14pt;"));
    p1->addWidget(heading);
    auto *emp = new QGridLayout;
    auto *edtPay_Year = MakeBox(Panel1, QStringLiteral("edtPay_Year"), 4);
    edtPay_Year->setText(session().budYear);
    edtPay_Year->setMaximumWidth(70);
    emp->addWidget(new QLabel(QStringLiteral("ปีที่ตัดเงิน"), Panel1), 0, 0);
    emp->addWidget(edtPay_Year, 0, 1);
    auto *btnSelect_Name = MakeButton(Panel1, QStringLiteral("btnSelect_Name"), QStringLiteral("เลือกชื่อ"));
    emp->addWidget(btnSelect_Name, 0, 2);
    const struct { const char *name; const char *caption; int row, col; } boxes[] = {
        {"edtEmp_Name", "ชื่อ - นามสกุล", 1, 0},      {"edtEMP_ID3", "รหัสประจำตัวพนักงาน", 1, 3},
        {"edtEmp_SSN3", "รหัสประจำตัวประชาชน", 2, 0},  {"edtHQ_ID3", "HQ_ID", 2, 3},
        {"edtEmp_H_Type", "สิทธิค่ารักษาประเภท", 3, 0}, {"edtT_U_H", "วงเงิน", 3, 3},
        {"edtEmp_Position", "ตำแหน่ง", 4, 0},
    };
    // Only edtT_U_H gets the "บาท" unit. The other boxes end at their box column.
    for (const auto &b : boxes)
        addBoxRow(emp, b.row, b.col, QString::fromUtf8(b.caption), MakeReadOnlyBox(Panel1, QLatin1String(b.name)),
                  QLatin1String(b.name) == QLatin1String("edtT_U_H") ? QStringLiteral("บาท") : QString());
    // Columns 1 and 4 hold the boxes of the left and right groups, so they take the spare width.
    emp->setColumnStretch(1, 1);
    emp->setColumnStretch(4, 1);
    p1->addLayout(emp);

    auto *credit = new QGridLayout;
    const struct { const char *name; const char *caption; int row, col; } money[] = {
        {"edtM1", "ยอดวงเงิน", 0, 0},
        {"edtMFlexben", "Flexible Benefit", 0, 3},
        {"edtM2", "ยอดเบิกค่ารักษา", 1, 0},
        {"edtM3", "วงเงินคงเหลือที่สามารถเบิกค่ารักษาพยาบาล", 1, 3},
    };
    // The four credit boxes are right-aligned and start at "0" until a lookup fills them.
    for (const auto &m : money) {
        QLineEdit *e = MakeReadOnlyBox(Panel1, QLatin1String(m.name));
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0"));
        addBoxRow(credit, m.row, m.col, QString::fromUtf8(m.caption), e, QStringLiteral("บาท"));
    }
    // The credit line box also starts at "0", the same as the amounts. The other employee boxes
    // start empty.
    box("edtT_U_H")->setText(QStringLiteral("0"));
    p1->addLayout(credit);
    auto *buttons = new QHBoxLayout;
    auto *btnShow_Flok = MakeButton(Panel1, QStringLiteral("btnShow_Flok"), QStringLiteral("แสดงบุคคลในครอบ"));
    auto *btnExp_Excel2 = MakeButton(Panel1, QStringLiteral("btnExp_Excel2"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    buttons->addWidget(btnShow_Flok);
    buttons->addWidget(btnExp_Excel2);
    buttons->addStretch();
    buttons->addWidget(btnExit);
    p1->addLayout(buttons);
    // The claims come last; the search and the family panel open in their
    // place with all of its room, so no box or button above moves and every
    // grid shows more than a row or two at 1366×768.
    m_lower = new QStackedWidget(Panel1);
    StringGrid1 = new StringGrid(m_lower);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The grid has twelve columns, the count the export below lays out, and starts with the header
    // row plus one empty row.
    StringGrid1->reshape(12, 2);
    StringGrid1->setRowTexts(0, kHistoryHeaders);
    StringGrid1->setColumnWidths({50, 90, 90, 70, 80, 80, 80});
    m_lower->addWidget(StringGrid1);
    p1->addWidget(m_lower, 1);
    // Inserting at index 2 places the claim-history button after btnShow_Flok and btnExp_Excel2
    // and before the stretch and btnExit. It works on StringGrid1's column 1.
    buttons->insertWidget(2, MakeClaimHistoryButton(*this, *StringGrid1, 1, Panel1));
    root->addWidget(Panel1, 1);

    Panel2 = new QWidget(m_lower);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::EditableUnlessFc;
    cfg.columns = EmployeeSearchConfig::Columns::Query;
    cfg.lastNameCriterion = false;
    cfg.emptyNameCheck = false;
    cfg.order = SearchOrder::None;
    cfg.gridName = QStringLiteral("StringGrid2");
    cfg.searchCaption = QStringLiteral("1. การค้นหา");
    cfg.selectCaption = QStringLiteral("ค้นหาชือ");
    cfg.facultyCaption = QStringLiteral("รหัสคณะ");
    m_search = new EmployeeSearchBlock(cfg, session(), readingDb(), Panel2);
    // This window leaves through btnExit, so the search block's own exit is renamed and hidden.
    m_search->exitButton()->setObjectName(QStringLiteral("btnExit_Search"));
    m_search->exitButton()->hide();
    p2->addWidget(m_search, 1);
    auto *btnOk2 = MakeButton(Panel2, QStringLiteral("btnOk2"), QStringLiteral("3. ตกลง"));
    p2->addWidget(btnOk2, 0, Qt::AlignRight);
    m_lower->addWidget(Panel2);

    Panel3 = new QGroupBox(QStringLiteral("การบันทึกบุคคลในครอบครัว"), m_lower);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *p3 = new QVBoxLayout(Panel3);
    auto *copy = new QGridLayout;
    const struct { const char *name; const char *caption; int row, col; } copies[] = {
        {"edtEmp_ID4", "รหัสประจำตัวพนักงาน", 0, 0}, {"edtEmp_SSN4", "รหัสประจำตัวประชาชน", 0, 2},
        {"edtHQ_ID4", "HQ ID", 0, 4},                {"edtEmp_F_Name4", "ชื่อ - นามสกุล", 1, 0},
        {"edtEmp_H_Type4", "สิทธิค่ารักษาประเภท", 1, 2}, {"edtM_Pay4", "สิทธิ", 1, 4},
        {"edtEmp_Position4", "ตำแหน่ง", 2, 0},
    };
    for (const auto &c : copies)
        addBoxRow(copy, c.row, c.col, QString::fromUtf8(c.caption), MakeReadOnlyBox(Panel3, QLatin1String(c.name)));
    p3->addLayout(copy);
    auto *family = new QGroupBox(QStringLiteral("รายละเอียดของบุคคลในครอบครัว"), Panel3);
    auto *fg = new QGridLayout(family);
    const QStringList captions{QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"), QStringLiteral("นามสกุล"),
                               QStringLiteral("วันเดือนปี เกิด\n(วว/ดด/ปปปป(พ.ศ.))"), QStringLiteral("สิทธิพื้นฐาน 1"),
                               QStringLiteral("สิทธิพื้นฐาน 2"), QStringLiteral("สิทธิพื้นฐาน 3")};
    for (int c = 0; c < captions.size(); ++c)
        fg->addWidget(new QLabel(captions[c], family), 0, c + 1, Qt::AlignCenter);
    const char *fields[] = {"Surname", "F_Name", "L_Name", "Right1", "Right2", "Right3"};
    for (int r = 0; r < 6; ++r) {
        fg->addWidget(new QLabel(kRelations[r], family), r + 1, 0);
        for (int f = 0; f < 6; ++f) {
            // Names are 1-based by row, so the first row's first name box is edtEF_F_Name_1. Boxes
            // are appended row by row, so box r * 6 + f is field f of relation r, the index
            // btnShow_FlokClick relies on.
            QLineEdit *e = MakeReadOnlyBox(family, QStringLiteral("edtEF_%1_%2").arg(QLatin1String(fields[f])).arg(r + 1));
            m_familyBoxes << e;
            // Title and the two names fill columns 1 to 3. The three rights move to columns 5 to
            // 7, leaving column 4 for the birthday.
            fg->addWidget(e, r + 1, f < 3 ? f + 1 : f + 2);
        }
        // Only the three child rows get a birthday field, kept in m_birthdays at index r - 3.
        if (r >= 3) {
            // Buddhist-era text as stored; the earliest date stands for
            // "not known" and shows empty.
            auto *d = new ThaiDateEdit(family);
            d->setObjectName(QStringLiteral("edtEF_Birthday%1").arg(r + 1));
            d->setSpecialValueText(QStringLiteral(" "));
            d->setCalendarPopup(false);
            d->setDate(d->minimumDate());
            d->setReadOnly(true);
            d->setEnabled(false);
            m_birthdays << d;
            fg->addWidget(d, r + 1, 4);
        }
    }
    p3->addWidget(family);
    auto *btnCancel = MakeButton(Panel3, QStringLiteral("btnCancel"), QStringLiteral("ยกเลิก"));
    p3->addWidget(btnCancel, 0, Qt::AlignRight);
    p3->addStretch();
    m_lower->addWidget(Panel3);
    m_lower->setCurrentWidget(StringGrid1);

    connect(btnSelect_Name, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_NameClick(); }); });
    connect(btnOk2, &QPushButton::clicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    connect(btnShow_Flok, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_FlokClick(); }); });
    connect(btnExp_Excel2, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_Excel2Click(); }); });
    // Cancel returns to the claim grid without clearing the family panel. Its boxes are refilled
    // on the next btnShow_Flok click.
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_lower->setCurrentWidget(StringGrid1); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

QLineEdit *TfrmQuery_Health::box(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void TfrmQuery_Health::btnSelect_NameClick()
{
    // The three search criteria boxes are cleared and the by-name radio is selected, so each
    // search starts fresh. A box or radio not found in the block is skipped.
    for (const char *name : {"edtEmp_F_Name", "edtEMP_ID", "edtEmp_SSN"})
        if (QLineEdit *e = m_search->findChild<QLineEdit *>(QLatin1String(name)))
            e->clear();
    if (auto *byName = m_search->findChild<QRadioButton *>(QStringLiteral("RadioButton1")))
        byName->setChecked(true);
    m_lower->setCurrentWidget(Panel2);
}

void TfrmQuery_Health::btnOk2Click()
{
    const QStringList row = m_search->selectedRow();
    // This is the same check as EmployeeRecordBox::showEmployee: the row needs nine columns and a
    // non-empty HQ_ID in column 7, or nothing changes.
    if (row.size() < 9 || row.value(7).isEmpty())
        return;
    const QString type = row[6];
    // The columns of this search variant are: 1 the national ID, 2 the employee ID, 3 to 5 the
    // name parts, 6 the health-right type, 7 the HQ_ID and 8 the position.
    box("edtEmp_Name")->setText(row[3] + row[4] + QLatin1Char(' ') + row[5]);
    box("edtEMP_ID3")->setText(row[2]);
    box("edtEmp_SSN3")->setText(row[1]);
    box("edtEmp_H_Type")->setText(type);
    box("edtHQ_ID3")->setText(row[7]);
    box("edtEmp_Position")->setText(row[8]);
    box("edtT_U_H")->setText(HistoryCreditText(type));
    // The grid is brought forward before it is filled, so a year without claims shows just the
    // header row.
    m_lower->setCurrentWidget(StringGrid1);

    const QString year = box("edtPay_Year")->text();
    const QList<QStringList> rows = HistoryRows(ClaimHistory(readingDb(), row[7], year));
    // The grid is emptied and resized to the header plus one row per claim. The header texts and
    // widths are then written again, so no earlier employee's claim stays below.
    StringGrid1->clearContents();
    StringGrid1->reshape(12, 1 + int(rows.size()));
    StringGrid1->setRowTexts(0, kHistoryHeaders);
    StringGrid1->setColumnWidths({50, 90, 90, 70, 80, 80, 80});
    for (int r = 0; r < rows.size(); ++r)
        StringGrid1->setRowTexts(1 + r, rows[r]);
    // The credit boxes use the same HQ_ID and year as the claim rows above.
    const BalanceTexts b = HistoryBalance(readingDb(), row[7], year, type);
    box("edtM1")->setText(b.m1);
    box("edtMFlexben")->setText(b.flexben);
    box("edtM2")->setText(b.m2);
    box("edtM3")->setText(b.m3);
}

void TfrmQuery_Health::btnShow_FlokClick()
{
    box("edtEmp_ID4")->setText(box("edtEMP_ID3")->text());
    box("edtEmp_SSN4")->setText(box("edtEmp_SSN3")->text());
    box("edtHQ_ID4")->setText(box("edtHQ_ID3")->text());
    box("edtEmp_F_Name4")->setText(box("edtEmp_Name")->text());
    box("edtEmp_H_Type4")->setText(box("edtEmp_H_Type")->text());
    box("edtEmp_Position4")->setText(box("edtEmp_Position")->text());
    // The right is derived only from the type text: "1" gives 200,000, and any other text, empty
    // included, gives 20,000.
    box("edtM_Pay4")->setText(box("edtEmp_H_Type")->text() == QLatin1String("1") ? QStringLiteral("200,000")
                                                                                : QStringLiteral("20,000"));
    // Every family box is cleared and disabled, so a relation FamilyOf does not return shows empty
    // rather than an earlier employee's relative.
    for (QLineEdit *e : m_familyBoxes) {
        e->clear();
        e->setEnabled(false);
    }
    // An earlier employee's child must not show for one without children.
    for (QDateEdit *d : m_birthdays)
        d->setDate(d->minimumDate());
    // FamilyOf returns six slots in kRelations order, read for the HQ_ID shown in the top boxes.
    // An empty slot leaves its row as cleared above.
    const auto family = FamilyOf(readingDb(), box("edtHQ_ID3")->text());
    for (int r = 0; r < 6; ++r) {
        if (!family[r])
            continue;
        const FamilyMember &m = *family[r];
        const QString texts[] = {m.title, m.firstName, m.lastName, m.right1, m.right2, m.right3};
        for (int f = 0; f < 6; ++f)
            m_familyBoxes[r * 6 + f]->setText(texts[f]);
        // A birthday left empty or as the bare mask stays empty.
        if (r >= 3 && !m.birthday.trimmed().isEmpty() && m.birthday != QLatin1String("  /  /    ")) {
            // The birthday is stored as a Buddhist-era "dd/mm/yyyy": "05/03/2545" becomes 5 March
            // 2002. An impossible date such as month 13 fails isValid and leaves the field at its
            // empty minimum.
            const QDate d(m.birthday.mid(6, 4).toInt() - 543, m.birthday.mid(3, 2).toInt(), m.birthday.left(2).toInt());
            if (d.isValid())
                m_birthdays[r - 3]->setDate(d);
        }
    }
    m_lower->setCurrentWidget(Panel3);
}

QString TfrmQuery_Health::btnExp_Excel2Click()
{
    using namespace sheet;
    const QString cur = session().curDate;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    // The title is the institution's name, read through db().
    s.title = InstitutionName(db());
    // Named after the report and the employee, not the institution's heading.
    s.fileStem = QStringLiteral("ประวัติการเบิกค่ารักษาพยาบาล ") + box("edtEmp_Name")->text();
    // The day is turned into a number, so "05/03/2567" reads "5", then the month's Thai name, then
    // "พ.ศ.2567".
    s.subtitle1 = QStringLiteral("รายงานประวัติการเบิกค่ารักษาพยาบาล ณ วันที่ ") + QString::number(cur.left(2).toInt())
                  + QLatin1Char(' ') + ThaiMonthName(cur.mid(3, 2).toInt()) + QStringLiteral(" พ.ศ.") + cur.mid(6, 4);
    s.subtitle2 = QStringLiteral("รหัสประจำตัวพนักงาน : ") + box("edtEMP_ID3")->text() + QStringLiteral("  ชื่อ-นามสกุล :")
                  + box("edtEmp_Name")->text() + QStringLiteral("  ตำแหน่ง :") + box("edtEmp_Position")->text();
    s.plainHeader = true;
    s.orientation = PageOrientation::Landscape;
    // Sheet rows 1 to 5 repeat at the top of every printed page.
    s.printTitleRows = std::pair{1, 5};
    // There are twelve widths, one per grid column. Columns 3 to 9 are right-aligned amounts.
    // Columns 0 to 2 and 10 are centred, and column 11 is left-aligned.
    const double widths[] = {4.5, 13, 12, 11.5, 11.5, 11.5, 11.5, 11.5, 11.5, 11.5, 11, 11};
    for (int c = 0; c < 12; ++c) {
        SheetColumn col;
        col.width = widths[c];
        const bool amount = c >= 3 && c <= 9;
        col.kind = amount ? ColumnKind::Amount : ColumnKind::Text;
        col.alignment = amount ? Qt::AlignRight : (c <= 2 || c == 10) ? Qt::AlignHCenter : Qt::AlignLeft;
        s.columns << col;
    }
    // Side lines only; a thin line under the last claim and a double one
    // under the grand total.
    s.rowLines = false;
    // Three rows before the last grid row is taken as the last claim. With 10 grid rows, lastClaim
    // is 6, and only that row gets the thin line below it.
    const qsizetype lastClaim = StringGrid1->rowCount() - 1 - 3;
    s.ruleBelow = [lastClaim](qsizetype row) { return row == lastClaim ? RowRule::Thin : RowRule::None; };
    s.lastRowRule = RowRule::Double;
    // The grid has one header row. The result is the file's path, or empty when the clerk
    // cancelled.
    return ExportGrid(*StringGrid1, s, 1, this);
}

} // namespace welfare
