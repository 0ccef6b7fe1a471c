/*
 * Builds a titled group with one radio option per date part (day, month, year and, when named,
 * "all"), each of the first three with its own masked box preset from `curDate`. Checking an
 * option calls follow(), which enables boxes according to the `Boxes` policy. criterion(),
 * problem() and checked() all read whichever option is checked, together with that option's box.
 * The free functions check a box's text with the date, month or year check that matches the part.
 */
#include "ui/DateChoice.h"
#include "common/ThaiDate.h"
#include "ui/Prompt.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace welfare {

const QString DateChoice::kDayMask = QStringLiteral("00/00/9999;_");
const QString DateChoice::kMonthMask = QStringLiteral("00/9999;_");
const QString DateChoice::kYearMask = QStringLiteral("9999;_");

DateChoice::DateChoice(const DateChoiceNames &names, const QString &curDate, Boxes boxes, QWidget *parent)
    : QGroupBox(names.title, parent), m_boxes(boxes)
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    const auto option = [&](const QString &name, const QString &caption, int row) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(name);
        grid->addWidget(r, row, 0);
        return r;
    };
    const auto box = [&](const QString &name, const QString &mask, const QString &preset, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setInputMask(mask);
        e->setText(preset);
        // Minimum and maximum widths are equal, so all three boxes get the same fixed width: the
        // sample text plus 12 pixels.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        e->setMaximumWidth(e->minimumWidth());
        grid->addWidget(e, row, 1);
        return e;
    };
    m_options[0] = option(names.dayOption, names.dayCaption, 0);
    m_boxesOf[0] = box(names.dayBox, kDayMask, curDate, 0);
    m_options[1] = option(names.monthOption, names.monthCaption, 1);
    // `curDate` is taken as dd/mm/yyyy. Characters 3 to 9 give the mm/yyyy preset, and characters
    // 6 to 9 give the yyyy preset.
    m_boxesOf[1] = box(names.monthBox, kMonthMask, curDate.mid(3, 7), 1);
    m_options[2] = option(names.yearOption, names.yearCaption, 2);
    m_boxesOf[2] = box(names.yearBox, kYearMask, curDate.mid(6, 4), 2);
    if (!names.allOption.isEmpty())
        m_options[3] = option(names.allOption, names.allCaption, 3);
    // Criteria groups keep their natural width; the window's stretch takes the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    // The loop runs to 4 because the "all" option may be missing. The casts to DatePart assume
    // Day, Month, Year and All are 0 to 3, in that order.
    for (int i = 0; i < 4; ++i)
        if (m_options[i])
            connect(m_options[i], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    follow(static_cast<DatePart>(i));
            });
    // choose() also calls follow() directly, so the boxes are set right even when no toggled
    // signal fires.
    choose(DatePart::Day);
}

void DateChoice::follow(DatePart chosen)
{
    // With AlwaysEnabled, choosing an option never changes which boxes are enabled.
    if (m_boxes == Boxes::AlwaysEnabled)
        return;
    if (chosen == DatePart::All) {
        if (m_boxes == Boxes::OwnBoxAllKeeps)
            return;
        // With OwnBoxAllYear this enables the year box alone. Otherwise all three boxes are
        // disabled.
        for (int i = 0; i < 3; ++i)
            m_boxesOf[i]->setEnabled(m_boxes == Boxes::OwnBoxAllYear && i == 2);
        return;
    }
    // A day, month or year choice enables only the box at that option's index.
    for (int i = 0; i < 3; ++i)
        m_boxesOf[i]->setEnabled(i == static_cast<int>(chosen));
}

void DateChoice::choose(DatePart part)
{
    if (QRadioButton *r = option(part)) {
        r->setChecked(true);
        follow(part);
    }
}

DatePart DateChoice::part() const
{
    for (int i = 0; i < 4; ++i)
        if (m_options[i] && m_options[i]->isChecked())
            return static_cast<DatePart>(i);
    // If no option is checked, the result falls back to Day.
    return DatePart::Day;
}

DateCriterion DateChoice::criterion() const
{
    const DatePart p = part();
    return {p, p == DatePart::All ? QString() : box(p)->text()};
}

QString DateBoxProblem(DatePart part, const QString &text)
{
    switch (part) {
    case DatePart::Day: return ThaiDateProblem(text);
    case DatePart::Month: return ThaiMonthProblem(text);
    case DatePart::Year: return ThaiYearProblem(text);
    case DatePart::All: break;
    }
    return {};
}

bool CheckDateBox(QLineEdit *box, DatePart part, Prompt &prompt)
{
    // A null box, which is what box() returns for All, counts as having no problem, so the check
    // passes.
    const QString why = box ? DateBoxProblem(part, box->text()) : QString();
    if (why.isEmpty())
        return true;
    prompt.inform(why);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CheckOptionalDateBox(QLineEdit *box, Prompt &prompt)
{
    // A box with no digit passes without asking the prompt anything.
    return OptionalDateText(box).isEmpty() || CheckDateBox(box, DatePart::Day, prompt);
}

QString OptionalDateText(const QLineEdit *box)
{
    // Mask separators and blanks are not digits, so a box the clerk never typed in reads as empty.
    for (const QChar c : box->text())
        if (c.isDigit())
            return box->text();
    return {};
}

QString DateChoice::problem() const
{
    const DatePart p = part();
    return p == DatePart::All ? QString() : DateBoxProblem(p, box(p)->text());
}

// When "all" is chosen, box(part()) is null, so CheckDateBox passes.
bool DateChoice::checked(Prompt &prompt) const { return CheckDateBox(box(part()), part(), prompt); }

QRadioButton *DateChoice::option(DatePart part) const { return m_options[static_cast<int>(part)]; }

QLineEdit *DateChoice::box(DatePart part) const
{
    return part == DatePart::All ? nullptr : m_boxesOf[static_cast<int>(part)];
}

void DateChoice::mousePressEvent(QMouseEvent *event)
{
    // The summary register's frame click: start the dates afresh by year.
    if (m_boxes == Boxes::OwnBoxAllYear) {
        // This empties all three boxes and enables only the year box. It leaves the checked option
        // as it is.
        for (QLineEdit *e : m_boxesOf) {
            e->clear();
            e->setEnabled(e == m_boxesOf[2]);
        }
    }
    QGroupBox::mousePressEvent(event);
}

} // namespace welfare
