/*
 * Builds the reprint window from its setup and wires three steps that run in order. Listing finds
 * the faculty's summaries of the setup's types sent in the chosen period. Showing details loads
 * the claims of the grid's current summary into Panel2. Printing previews that summary's document
 * again. The faculty box and the panel carry the state between the steps, and printing needs a
 * number in the panel, so it does nothing until details have been shown.
 */
#include "claims/core/SummaryReprintWindow.h"
#include "report/Preview.h"
#include "ui/Controls.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/core/SentDateCriteria.h"
#include "claims/core/SummaryClaimsPanel.h"
#include "claims/core/SummaryDocument.h"
#include "claims/core/SummaryGrid.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

SummaryReprintWindow::SummaryReprintWindow(const WindowContext &context, const SummaryReprintSetup &setup,
                                           QWidget *parent)
    : ChildWindow(context, parent), m_setup(setup)
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.windowTitle);
    auto *root = new QVBoxLayout(this);
    if (!m_setup.heading.isEmpty()) {
        auto *title = new QLabel(m_setup.heading, this);
        title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
        root->addWidget(title);
    }

    auto *criteria = new QHBoxLayout;
    m_dates = new SentDateCriteria({m_setup.groupTitle, QStringLiteral("วันเดือนปี"),
                                    QStringLiteral("เดือนปี"), QStringLiteral("ปี"), QStringLiteral("edtSel_date"),
                                    QStringLiteral("edtSel_month"), QStringLiteral("edtSel_Year"), QString()},
                                   session().curDate, this);
    criteria->addWidget(m_dates);
    auto *side = new QVBoxLayout;
    auto *factRow = new QHBoxLayout;
    factRow->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), this));
    edtFact_Code = new QLineEdit(session().userFactCode, this);
    edtFact_Code->setObjectName(QStringLiteral("edtFact_Code"));
    edtFact_Code->setMaximumWidth(50);
    using Box = SummaryReprintSetup::FacultyBox;
    // Fixed always disables the box, and ByMode enables it only when the session is in HQ mode.
    edtFact_Code->setEnabled(m_setup.facultyBox == Box::Editable
                             || (m_setup.facultyBox == Box::ByMode && session().isHq()));
    // When upperCaseOnExit is off, the code keeps the case it was typed in, because the listing
    // only trims it.
    if (m_setup.upperCaseOnExit)
        connect(edtFact_Code, &QLineEdit::editingFinished, this,
                [this] { edtFact_Code->setText(edtFact_Code->text().toUpper()); });
    factRow->addWidget(edtFact_Code);
    factRow->addStretch();
    side->addLayout(factRow);
    auto *btnSelect_all = MakeButton(this, "btnSelect_all", QStringLiteral("แสดงข้อมูล"));
    auto *btnShow_Datail = MakeButton(this, "btnShow_Datail", QStringLiteral("แสดงรายละเอียด"));
    auto *btnExit2 = MakeButton(this, "btnExit2", QString::fromUtf16(kBackToMenu));
    side->addWidget(btnSelect_all);
    side->addWidget(btnShow_Datail);
    side->addWidget(btnExit2);
    side->addStretch();
    criteria->addLayout(side);
    criteria->addStretch();
    root->addLayout(criteria);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumHeight(150);
    root->addWidget(StringGrid1);

    Panel2 = new SummaryClaimsPanel({QStringLiteral("เลขที่คุมใบเบิก"), QStringLiteral("edtSent_Date"),
                                     QStringLiteral("พิมพ์"), m_setup.sumName},
                                    this);
    root->addWidget(Panel2);

    connect(btnSelect_all, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_allClick(); }); });
    connect(btnShow_Datail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DatailClick(); }); });
    connect(Panel2->action(), &QPushButton::clicked, this, [this] { guarded([this] { btnPrin_Doc_ConClick(); }); });
    connect(btnExit2, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void SummaryReprintWindow::btnSelect_allClick()
{
    // If the date choice is not accepted, nothing is queried and the grid keeps its earlier rows.
    if (!m_dates->checked(prompt()))
        return;
    const auto found = ListSummariesForReprint(db(), edtFact_Code->text().trimmed(), m_dates->filter(), m_setup.types);
    GridFill fill;
    fill.headers = {QStringLiteral("No"), QStringLiteral("เลขที่ควบคุมใบเบิก"),
                    QStringLiteral("วันที่ประมวลผลเลขที่ควบคุมใบเบิก")};
    fill.widths = ScaledWidths(StringGrid1, {50, 190, 190});
    QList<QStringList> rows;
    // Each row puts the summary number in column 1 and its sent date in column 2, which are the
    // cells btnShow_DatailClick reads back.
    for (const SummaryHeader &h : found)
        rows << QStringList{h.id, h.sentDate};
    FillGrid(*StringGrid1, fill, rows, prompt());
}

void SummaryReprintWindow::btnShow_DatailClick()
{
    // Works on whichever row is current, and uses the same nine widths as the send window's claim
    // grid.
    Panel2->showSummary(db(), StringGrid1->currentCell(1), StringGrid1->currentCell(2),
                        {30, 40, 90, 70, 80, 90, 140, 40, 40}, prompt());
}

void SummaryReprintWindow::btnPrin_Doc_ConClick()
{
    const QString number = Panel2->number();
    // An empty number means no summary has been shown in the panel yet, so nothing is printed.
    if (number.isEmpty())
        return;
    const QString fact = edtFact_Code->text().trimmed();
    // The print button sits in Panel2, so printing again needs the details shown again.
    Panel2->hide();
    // An empty title is the case that ControlSummaryPages resolves to the style's reprint title,
    // chosen by the patient kind of the rows. upperCaseHeading changes only the printed code, not
    // the box.
    PreviewControlSummary(db(), m_setup.document, number, m_setup.upperCaseHeading ? fact.toUpper() : fact, QString(),
                          report::printSettingsOf(this));
}

} // namespace welfare
