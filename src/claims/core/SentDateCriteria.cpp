/*
 * A group box that pairs each of three radio buttons with a line edit in a grid. follow() keeps
 * only the chosen option's box enabled. filter() and checked() read whichever option is checked
 * and fall back to the day when neither month nor year is.
 */
#include "claims/core/SentDateCriteria.h"
#include "ui/DateChoice.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace welfare {

SentDateCriteria::SentDateCriteria(const SentDateNames &names, const QString &curDate, QWidget *parent)
    : QGroupBox(names.title, parent)
{
    auto *grid = new QGridLayout(this);
    // Each radio button gets a fixed objectName, the same in every window that uses this group;
    // the box names come from `names`.
    const auto option = [&](const char *name, const QString &caption, int row) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        grid->addWidget(r, row, 0);
        return r;
    };
    const auto box = [&](const QString &name, const QString &mask, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        // The day and month boxes always pass a mask; the year box falls back to a plain box of at
        // most 4 characters when names.yearMask is empty.
        if (!mask.isEmpty())
            e->setInputMask(mask);
        else
            e->setMaxLength(4);
        e->setMaximumWidth(110);
        grid->addWidget(e, row, 1);
        return e;
    };
    m_day = option("RadioButton1", names.dayCaption, 0);
    m_dayBox = box(names.dayBox, QStringLiteral("00/00/9999;_"), 0);
    m_month = option("RadioButton2", names.monthCaption, 1);
    m_monthBox = box(names.monthBox, QStringLiteral("00/9999;_"), 1);
    m_year = option("RadioButton3", names.yearCaption, 2);
    m_yearBox = box(names.yearBox, names.yearMask, 2);
    grid->setColumnStretch(2, 1);

    // curDate is expected as dd/mm/yyyy: mid(3, 7) gives "mm/yyyy" for the month box and mid(6, 4)
    // gives "yyyy" for the year box.
    m_dayBox->setText(curDate);
    m_monthBox->setText(curDate.mid(3, 7));
    m_yearBox->setText(curDate.mid(6, 4));
    // The day option is checked before the toggled connections exist, so follow() is called by
    // hand to set the first enabled states.
    m_day->setChecked(true);
    for (QRadioButton *r : {m_day, m_month, m_year})
        connect(r, &QRadioButton::toggled, this, [this] { follow(); });
    follow();
}

void SentDateCriteria::follow()
{
    m_dayBox->setEnabled(m_day->isChecked());
    m_monthBox->setEnabled(m_month->isChecked());
    m_yearBox->setEnabled(m_year->isChecked());
}

bool SentDateCriteria::checked(Prompt &prompt) const
{
    const SentDateFilter f = filter();
    // The box and the DatePart are both picked from the same filter kind, so a month choice checks
    // the month box as a month.
    QLineEdit *box = f.kind == SentDateFilter::Month ? m_monthBox : f.kind == SentDateFilter::Year ? m_yearBox : m_dayBox;
    return CheckDateBox(box, f.kind == SentDateFilter::Month ? DatePart::Month
                             : f.kind == SentDateFilter::Year ? DatePart::Year : DatePart::Day, prompt);
}

SentDateFilter SentDateCriteria::filter() const
{
    if (m_month->isChecked())
        return {SentDateFilter::Month, m_monthBox->text()};
    if (m_year->isChecked())
        return {SentDateFilter::Year, m_yearBox->text()};
    return {SentDateFilter::Day, m_dayBox->text()};
}

} // namespace welfare
