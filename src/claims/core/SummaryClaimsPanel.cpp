/*
 * A panel that shows one summary's number and date, a StringGrid of its claims, their total, an
 * action button and an exit button. It starts hidden. showSummary fills it from the database and
 * shows it only when the grid received rows. The owning window connects action() itself, while the
 * exit button only hides the panel and keeps its contents.
 */
#include "claims/core/SummaryClaimsPanel.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryGrid.h"
#include "common/Money.h"
#include "ui/Controls.h"
#include "ui/StringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

SummaryClaimsPanel::SummaryClaimsPanel(const SummaryClaimsPanelTexts &texts, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    // Hidden until a summary is shown, and hidden again after printing or
    // "ออก": the list and its buttons above must not move each time.
    KeepPlaceWhenHidden(this);
    auto *p2 = new QVBoxLayout(this);
    m_head = new QHBoxLayout;
    // The number box always has the objectName edtSent_HQ_Doc_ID; the date and total boxes take
    // their names from the texts so each window can keep its own.
    m_number = MakeReadOnlyBox(this, QStringLiteral("edtSent_HQ_Doc_ID"));
    m_date = MakeReadOnlyBox(this, texts.dateName);
    m_head->addWidget(new QLabel(texts.numberCaption, this));
    m_head->addWidget(m_number);
    m_head->addWidget(new QLabel(QStringLiteral("วันที่ประมวลผลเลขที่ควบคุมใบเบิก"), this));
    m_head->addWidget(m_date);
    p2->addLayout(m_head);
    m_grid = new StringGrid(this);
    m_grid->setObjectName(QStringLiteral("StringGrid2"));
    m_grid->setMinimumHeight(200);
    p2->addWidget(m_grid);
    auto *foot = new QHBoxLayout;
    m_sum = MakeReadOnlyBox(this, texts.sumName);
    m_sum->setAlignment(Qt::AlignRight);
    m_sum->setMaximumWidth(130);
    foot->addWidget(new QLabel(QStringLiteral("ยอดเงินรวม"), this));
    foot->addWidget(m_sum);
    foot->addWidget(new QLabel(QStringLiteral("บาท"), this));
    foot->addStretch();
    m_action = MakeButton(this, QStringLiteral("btnPrin_Doc_Con"), texts.actionCaption);
    auto *btnExit3 = MakeButton(this, QStringLiteral("btnExit3"), QStringLiteral("ออก"));
    foot->addWidget(m_action);
    foot->addWidget(btnExit3);
    p2->addLayout(foot);
    // Hiding keeps the number, grid and total, which stay until the next showSummary overwrites
    // them.
    connect(btnExit3, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

QString SummaryClaimsPanel::number() const { return m_number->text(); }

void SummaryClaimsPanel::showSummary(Database &db, const QString &number, const QString &date,
                                     const QList<int> &widths, Prompt &prompt)
{
    // Number and date are written before the query, so number() returns the chosen summary even
    // when it has no claims.
    m_number->setText(number);
    m_date->setText(date);
    const QList<SummaryClaim> claims = SummaryClaims(db, number);
    // With no rows the total reads 0 and show() is skipped; a panel already on screen is not
    // hidden here.
    if (FillSummaryClaimGrid(*m_grid, claims, widths, prompt) == 0) {
        m_sum->setText(QStringLiteral("0"));
        return;
    }
    // The total comes from the same claim list the grid was filled from.
    m_sum->setText(FormatAmount(SumOfClaims(claims)));
    show();
}

} // namespace welfare
