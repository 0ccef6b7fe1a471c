/*
 * Builds the send window from its setup and drives one cycle of listing, marking and sending.
 * Listing fetches the faculty's open claims for the typed pay year and patient kind, fills the
 * grid, and remembers which faculty and kind the list was made for. A mark is the text X in the
 * grid's mark column, set by double-click or by the four buttons, and the selected total is
 * recomputed from the marks after each change. Sending collects the marked rows, checks them, asks
 * for confirmation, stores them as one summary under the remembered faculty, and previews its
 * document with the title for the remembered patient kind.
 */
#include "claims/core/SummarySendWindow.h"
#include "report/Preview.h"
#include "ui/Controls.h"

#include "claims/core/SummaryGrid.h"
#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

namespace {

// These are the grid columns the marking code works on. Row cells are placed from column 1, so the
// empty first cell of each row is the mark, the claim number is column 2 and the amount is column
// 4.
constexpr int kMarkCol = 1;
constexpr int kIdCol = 2;
constexpr int kAmountCol = 4;

} // namespace

SummarySendWindow::SummarySendWindow(const WindowContext &context, const SummarySendSetup &setup, QWidget *parent)
    : ChildWindow(context, parent), m_setup(setup)
{
    setObjectName(m_setup.objectName);
    build();
    finishSetup();
}

void SummarySendWindow::build()
{
    setWindowTitle(m_setup.windowTitle);
    auto *root = new QVBoxLayout(this);
    if (!m_setup.heading.isEmpty()) {
        auto *heading = new QLabel(m_setup.heading, this);
        heading->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
        root->addWidget(heading);
    }

    // Criteria.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QHBoxLayout(Panel1);
    p1->addWidget(new QLabel(QStringLiteral("ใส่ปีที่เบิก"), Panel1));
    edtPay_Year = MakeBox(Panel1, "edtPay_Year");
    edtPay_Year->setMaximumWidth(70);
    // CalendarYear takes characters seven to ten of the session's current date.
    switch (m_setup.yearPreset) {
    case SummarySendSetup::YearPreset::BudgetYear: edtPay_Year->setText(session().budYear); break;
    case SummarySendSetup::YearPreset::CalendarYear: edtPay_Year->setText(session().curDate.mid(6, 4)); break;
    }
    p1->addWidget(edtPay_Year);
    RadioGroup1 = new QGroupBox(QStringLiteral("ประเภทคนใข้"), Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *rg = new QHBoxLayout(RadioGroup1);
    rbOut = new QRadioButton(QStringLiteral("คนใข้นอก"), RadioGroup1);
    rbOut->setObjectName(QStringLiteral("RadioGroup1_0"));
    using Kind = SummarySendSetup::PatientKind;
    rbIn = new QRadioButton(m_setup.patientKind == Kind::InPatientOnly ? QStringLiteral("คนใข้ใน ")
                                                                       : QStringLiteral("คนใข้ใน"),
                            RadioGroup1);
    rbIn->setObjectName(QStringLiteral("RadioGroup1_1"));
    rg->addWidget(rbOut);
    rg->addWidget(rbIn);
    // InPatientOnly fixes the choice to in-patient and disables the group. The other kinds start
    // at out-patient, and None only hides the group, so its listings always ask for out-patient
    // claims.
    if (m_setup.patientKind == Kind::InPatientOnly) {
        rbIn->setChecked(true);
        RadioGroup1->setEnabled(false);
    } else {
        rbOut->setChecked(true);
    }
    if (m_setup.patientKind == Kind::None)
        RadioGroup1->hide();
    p1->addWidget(RadioGroup1);
    // With FacultyBox::None no box exists, edtFact_Code stays null and faculty() falls back to the
    // login faculty. Otherwise the box is enabled for Editable or in HQ mode, and the HQ case
    // covers ByMode.
    if (m_setup.facultyBox != SummarySendSetup::FacultyBox::None) {
        p1->addWidget(new QLabel(m_setup.facultyCaption, Panel1));
        edtFact_Code = MakeBox(Panel1, "edtFact_Code");
        edtFact_Code->setMaximumWidth(50);
        edtFact_Code->setText(session().userFactCode);
        edtFact_Code->setEnabled(m_setup.facultyBox == SummarySendSetup::FacultyBox::Editable || session().isHq());
        if (m_setup.upperCaseOnExit)
            connect(edtFact_Code, &QLineEdit::editingFinished, this,
                    [this] { edtFact_Code->setText(edtFact_Code->text().toUpper()); });
        p1->addWidget(edtFact_Code);
    }
    auto *btnSelect = MakeButton(Panel1, "btnSelect", QStringLiteral("แสดงผล"));
    auto *btnExit = MakeButton(Panel1, "btnExit", QString::fromUtf16(kBackToMenu));
    p1->addWidget(btnSelect);
    p1->addWidget(btnExit);
    p1->addStretch();
    root->addWidget(Panel1);

    // Selection.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    auto *marks = new QHBoxLayout;
    auto *btnSelect_all = MakeButton(Panel2, "btnSelect_all", QStringLiteral("เลือกทั้งหมด"));
    auto *btnRelease_All = MakeButton(Panel2, "btnRelease_All", QStringLiteral("ยกเลิกการเลือกทั้งหมด"));
    auto *btnSelect2 = MakeButton(Panel2, "btnSelect2", QStringLiteral("เลือก"));
    auto *btnRelease2 = MakeButton(Panel2, "btnRelease2", QStringLiteral("ยกเลิกการเลือก"));
    for (QPushButton *b : {btnSelect_all, btnRelease_All, btnSelect2, btnRelease2})
        marks->addWidget(b);
    marks->addStretch();
    p2->addLayout(marks);
    StringGrid1 = new StringGrid(Panel2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumHeight(260);
    p2->addWidget(StringGrid1);
    auto *totals = new QHBoxLayout;
    edtSum_Shows = MakeReadOnlyBox(Panel2, "edtSum_Shows");
    edtSum_Select = MakeReadOnlyBox(Panel2, "edtSum_Select");
    for (QLineEdit *e : {edtSum_Shows, edtSum_Select}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        e->setText(QStringLiteral("0"));
    }
    totals->addWidget(new QLabel(QStringLiteral("ยอดเงินรวมที่แสดงผล"), Panel2));
    totals->addWidget(edtSum_Shows);
    totals->addWidget(new QLabel(QStringLiteral("บาท"), Panel2));
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("ยอดเงินที่เลือก"), Panel2));
    totals->addWidget(edtSum_Select);
    totals->addWidget(new QLabel(QStringLiteral("บาท"), Panel2));
    totals->addStretch();
    p2->addLayout(totals);
    auto *hint = new QLabel(QStringLiteral("ดับเบิลคลิกที่เลขที่ใบเบิกจะเป็นการเลือกรายการ จะมีสัญลักษณ์ X ปรากฏ "
                                           "ถ้าดับเบิ้ลคลิกอีกครั้งเครื่องหมาย X จะหายไป"),
                            Panel2);
    hint->setWordWrap(true);
    p2->addWidget(hint);
    auto *sendRow = new QHBoxLayout;
    auto *btnSent_HQ = MakeButton(Panel2, "btnSent_HQ", m_setup.sendCaption);
    auto *btnExit2 = MakeButton(Panel2, "btnExit2", QStringLiteral("ออก"));
    sendRow->addWidget(btnSent_HQ);
    sendRow->addWidget(btnExit2);
    sendRow->addStretch();
    p2->addLayout(sendRow);
    root->addWidget(Panel2);
    // The selection panel stays hidden until a listing finds claims.
    Panel2->hide();
    root->addStretch();

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    // This exit only hides the selection panel and leaves the criteria in place; btnExit closes
    // the window.
    connect(btnExit2, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(btnSent_HQ, &QPushButton::clicked, this, [this] { guarded([this] { btnSent_HQClick(); }); });
    // The column is ignored, so a double-click anywhere on a row toggles its mark.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleRow(row); });
    connect(btnSelect_all, &QPushButton::clicked, this, [this] {
        // Data rows are numbered from 1, and markRow skips rows that have no claim number.
        for (int r = 1; r <= StringGrid1->dataRowCount(); ++r)
            markRow(r, true);
        updateSelectedTotal();
    });
    connect(btnRelease_All, &QPushButton::clicked, this, [this] {
        for (int r = 1; r <= StringGrid1->dataRowCount(); ++r)
            markRow(r, false);
        updateSelectedTotal();
    });
    connect(btnSelect2, &QPushButton::clicked, this, [this] {
        markRow(StringGrid1->currentDataRow(), true);
        updateSelectedTotal();
    });
    connect(btnRelease2, &QPushButton::clicked, this, [this] {
        markRow(StringGrid1->currentDataRow(), false);
        updateSelectedTotal();
    });
}

// The code is trimmed and upper-cased here, so the listing uses the upper-case code whether or not
// upperCaseOnExit is set.
QString SummarySendWindow::faculty() const
{
    return (edtFact_Code ? edtFact_Code->text() : session().userFactCode).trimmed().toUpper();
}

void SummarySendWindow::btnSelectClick()
{
    const QString fact = faculty();
    const bool inPatient = rbIn->isChecked();
    // The patient kind goes to the query as the text 1 for in-patient and 0 for out-patient.
    const auto claims = ListOpenClaims(db(), m_setup.family, fact, edtPay_Year->text().trimmed(),
                                       inPatient ? QStringLiteral("1") : QStringLiteral("0"));
    GridFill fill;
    fill.headers = {QStringLiteral("No"), QStringLiteral("สถานะ"), QStringLiteral("เลขที่ใบเบิก"),
                    QStringLiteral("วันที่เบิก"), QStringLiteral("จำนวนเงินที่เบิก"),
                    QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("ชื่อ-นามสกุล"), QStringLiteral("HQ_ID"),
                    m_setup.payYearColumn ? QStringLiteral("Pay_Year") : QString()};
    fill.widths = ScaledWidths(StringGrid1, {30, 40, 90, 70, 80, 90, 140, 40, 40});
    fill.clearColumnsWhenEmpty = 9;
    QList<QStringList> rows;
    double shown = 0;
    for (const SummaryClaim &c : claims) {
        // The amount cell shows the amount ListedAmount picks for the family, while the shown
        // total adds each claim's tMBerg.
        rows << QStringList{QString(),  c.bergDocId, c.dateBerg,
                            FormatAmount(ListedAmount(m_setup.family, c)),
                            c.empId,    c.name,      c.hqId,
                            m_setup.payYearColumn ? c.payYear : QString()};
        shown += c.tMBerg;
    }
    // With no claims, FillGrid still runs on the empty list and both totals are reset. The
    // remembered faculty and kind keep their previous values, and Panel2 is neither shown nor
    // hidden.
    if (rows.isEmpty()) {
        FillGrid(*StringGrid1, fill, rows, prompt());
        edtSum_Shows->setText(QStringLiteral("0"));
        edtSum_Select->setText(QStringLiteral("0"));
        return;
    }
    FillGrid(*StringGrid1, fill, rows, prompt());
    // These are set only here, after a listing that found rows.
    m_listedFact = fact;
    m_listedInPatient = inPatient;
    edtSum_Shows->setText(FormatAmount(shown));
    // A new listing starts with nothing marked.
    edtSum_Select->setText(FormatAmount(0));
    Panel2->show();
}

void SummarySendWindow::markRow(int row, bool marked)
{
    // Rows outside 1 to dataRowCount, including an out-of-range current row, and rows whose
    // claim-number cell is empty are left alone.
    if (row < 1 || row > StringGrid1->dataRowCount() || StringGrid1->cell(kIdCol, row).isEmpty())
        return;
    StringGrid1->setCell(kMarkCol, row, marked ? QStringLiteral("X") : QString());
}

void SummarySendWindow::toggleRow(int row)
{
    // Any text other than X in the mark cell counts as unmarked, so toggling such a row sets the
    // mark.
    markRow(row, StringGrid1->cell(kMarkCol, row) != QLatin1String("X"));
    updateSelectedTotal();
}

void SummarySendWindow::updateSelectedTotal()
{
    // Summed afresh from the marked rows, so marking and unmarking many
    // times leaves no rounding residue.
    double total = 0;
    for (int r = 1; r <= StringGrid1->dataRowCount(); ++r)
        if (StringGrid1->cell(kMarkCol, r) == QLatin1String("X"))
            total += ParseAmount(StringGrid1->cell(kAmountCol, r)).value_or(0);
    edtSum_Select->setText(FormatAmount(total));
}

void SummarySendWindow::btnSent_HQClick()
{
    QList<SendLine> lines;
    // Only rows marked X are sent. With orderByListRow each line keeps its grid row number;
    // otherwise lines are numbered from 1 upward, so marks on rows 2 and 5 give 2 and 5 in the
    // first case, or 1 and 2 in the second.
    for (int r = 1; r <= StringGrid1->dataRowCount(); ++r)
        if (StringGrid1->cell(kMarkCol, r) == QLatin1String("X"))
            lines << SendLine{StringGrid1->cell(kIdCol, r),
                              m_setup.family.orderByListRow ? r : static_cast<int>(lines.size()) + 1};
    // SelectionProblem judges the number of marked lines together with the selected total as it is
    // displayed. Any message it returns is shown and nothing is sent.
    const QString problem = SelectionProblem(static_cast<int>(lines.size()), edtSum_Select->text());
    if (!problem.isEmpty()) {
        prompt().inform(problem);
        return;
    }
    if (!prompt().confirm(QString::fromUtf16(kMsgConfirmSave)))
        return;
    // The summary is stored under the faculty of the listing, not under whatever the box says now.
    const SendResult sent = SendSummaryLines(db(), m_setup.family, session(), m_listedFact, lines);
    prompt().inform(sent.message);
    // The result message is shown whether or not the send succeeded. Only success hides the panel
    // and previews the new summary.
    if (!sent.ok())
        return;
    Panel2->hide();
    // The title comes from the style's sending titles for the listed patient kind; for example,
    // titleIn is used when the listing was in-patient.
    PreviewControlSummary(db(), m_setup.document, sent.summaryId, m_listedFact,
                          m_setup.document.title(m_listedInPatient), report::printSettingsOf(this));
}

} // namespace welfare
