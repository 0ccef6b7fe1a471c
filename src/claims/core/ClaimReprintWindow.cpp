/*
 * The reprint window every claim family shares, built from a ClaimReprintSetup. Three radio
 * buttons choose whether the day, month or year box filters the listing. The list button checks
 * that box and fills the grid from ListClaimsForReprint with the setup's type codes. The print
 * button builds the chosen claim's form through setup.form and hands it to setup.preview with the
 * printer settings this window keeps. The faculty box starts at the user's own faculty and can be
 * edited only when the session is a headquarters one.
 */
#include "claims/core/ClaimReprintWindow.h"
#include "report/Preview.h"

#include "claims/core/ClaimForm.h"
#include "common/Money.h"
#include "ui/DateChoice.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

ClaimReprintWindow::ClaimReprintWindow(const WindowContext &context, const ClaimReprintSetup &setup, QWidget *parent)
    : ChildWindow(context, parent), m_setup(setup)
{
    setObjectName(setup.objectName);
    // The title takes the heading trimmed, while the label shows it exactly as given.
    setWindowTitle(setup.heading.trimmed());
    auto *v = new QVBoxLayout(this);
    auto *heading = new QLabel(setup.heading, this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    v->addWidget(heading);
    heading->setVisible(setup.showHeading);

    auto *top = new QHBoxLayout;
    auto *box = new QGroupBox(QStringLiteral("เลือกวันที่สรุป"), this);
    auto *g = new QGridLayout(box);
    // Each criterion is a radio button beside its edit box in one grid row, and every radio's
    // toggle re-runs chooseCriterion, so only the checked row's box stays enabled.
    auto make = [&](QRadioButton *&radio, const char *radioName, const QString &caption, QLineEdit *&edit,
                    const char *editName, int row) {
        radio = new QRadioButton(caption, box);
        radio->setObjectName(QLatin1String(radioName));
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(editName));
        g->addWidget(radio, row, 0);
        g->addWidget(edit, row, 1);
        connect(radio, &QRadioButton::toggled, this, &ClaimReprintWindow::chooseCriterion);
    };
    make(RadioButton1, "RadioButton1", QStringLiteral("วันเดือนปี"), edtSel_date, "edtSel_date", 0);
    make(RadioButton2, "RadioButton2", QStringLiteral("เดือนปี"), edtSel_month, "edtSel_month", 1);
    make(RadioButton3, "RadioButton3", QStringLiteral("ปี"), edtSel_Year, "edtSel_Year", 2);
    // The masks hold the text as a two-digit day and month and a four-digit year, the shapes
    // CheckDateBox and the listing query receive.
    edtSel_date->setInputMask(QStringLiteral("99/99/0000;_"));
    edtSel_month->setInputMask(QStringLiteral("99/0000;_"));
    edtSel_Year->setMaxLength(4);
    const QString cur = session().curDate;
    edtSel_date->setText(cur);
    // curDate is read as "dd/mm/yyyy": mid(3, 7) keeps "mm/yyyy" and mid(6, 4) keeps "yyyy", so
    // all three boxes start at the session's current date.
    edtSel_month->setText(cur.mid(3, 7));
    edtSel_Year->setText(cur.mid(6, 4));
    top->addWidget(box);

    auto *side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), this), 0, 0);
    edtFact_Code = new QLineEdit(session().userFactCode, this);
    edtFact_Code->setObjectName(QStringLiteral("edtFact_Code"));
    edtFact_Code->setEnabled(session().isHq());
    side->addWidget(edtFact_Code, 0, 1);
    auto *list = new QPushButton(QStringLiteral("แสดงข้อมูล"), this);
    list->setObjectName(QStringLiteral("btnSelect_all"));
    connect(list, &QPushButton::clicked, this, &ClaimReprintWindow::btnSelect_allClick);
    side->addWidget(list, 1, 1);
    top->addLayout(side);
    top->addStretch();
    v->addLayout(top);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->reshape(6, 2);
    StringGrid1->setColumnWidths({50, 90, 90, 190, 80, 80});
    v->addWidget(StringGrid1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *print = new QPushButton(QStringLiteral("พิมพ์"), this);
    print->setObjectName(QStringLiteral("btnShow_Datail"));
    connect(print, &QPushButton::clicked, this, &ClaimReprintWindow::btnShow_DatailClick);
    auto *exit = new QPushButton(QString::fromUtf16(kBackToMenu), this);
    exit->setObjectName(QStringLiteral("btnExit2"));
    connect(exit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    v->addLayout(buttons);

    // Checking the first radio and then calling chooseCriterion opens the window with only the day
    // box enabled.
    RadioButton1->setChecked(true);
    chooseCriterion();
    finishSetup();
}

void ClaimReprintWindow::chooseCriterion()
{
    edtSel_date->setEnabled(RadioButton1->isChecked());
    edtSel_month->setEnabled(RadioButton2->isChecked());
    edtSel_Year->setEnabled(RadioButton3->isChecked());
}

void ClaimReprintWindow::btnSelect_allClick()
{
    // The day criterion is the default, and the month or year criterion replaces both the period
    // and the text only when its radio is checked.
    ReprintPeriod period = ReprintPeriod::Day;
    QString value = edtSel_date->text();
    if (RadioButton2->isChecked()) {
        period = ReprintPeriod::Month;
        value = edtSel_month->text();
    } else if (RadioButton3->isChecked()) {
        period = ReprintPeriod::Year;
        value = edtSel_Year->text();
    }
    // The same period picks both the box to check and the DatePart it is checked as; a failed
    // check returns before any query runs.
    QLineEdit *box = period == ReprintPeriod::Month ? edtSel_month : period == ReprintPeriod::Year ? edtSel_Year : edtSel_date;
    if (!CheckDateBox(box, period == ReprintPeriod::Month ? DatePart::Month
                           : period == ReprintPeriod::Year ? DatePart::Year : DatePart::Day, prompt()))
        return;
    guarded([&] {
        // The faculty box's text is used exactly as typed, so a headquarters user can list another
        // faculty's claims.
        const auto claims = ListClaimsForReprint(db(), edtFact_Code->text(), period, value, m_setup.typeCodes);
        QList<QStringList> rows;
        for (const ReprintListing &c : claims)
            rows << QStringList{c.claimNo, c.employeeId, c.name, FormatAmount(c.claimable), c.dateEnt};
        GridFill fill;
        fill.headers = QStringList{QStringLiteral("No"), QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("รหัสประจำตวพนง."),
                                   QStringLiteral("ชื่อ-นามสกุลผู้เบิก"), QStringLiteral("จำนวนเงินที่เบิก"),
                                   QStringLiteral("วันที่เบิก")};
        fill.widths = {50, 90, 90, 190, 80, 80};
        FillGrid(*StringGrid1, fill, rows, prompt());
    });
}

void ClaimReprintWindow::btnShow_DatailClick()
{
    // Column 1 holds the claim number. With no data row chosen (row 0 or below), data row 1 is
    // printed.
    const int row = StringGrid1->currentDataRow();
    const QString claimNo = StringGrid1->cell(1, row > 0 ? row : 1);
    // The form is read from the database only at print time, so it shows the stored claim as it
    // stands then, with the printer settings kept for this window between prints.
    guarded([&] { m_setup.preview(m_setup.form(db(), claimNo), report::printSettingsOf(this)); });
}

} // namespace welfare
