#pragma once
// A report's date choice: by day, month or year, each with its masked box
// preset from the login date, and optionally "ทั้งหมด" (no condition).
#include "db/ReportCriteria.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

namespace welfare { class Prompt; }

namespace welfare {

struct DateChoiceNames {
    QString title;                                   // group caption
    QString dayOption, dayCaption, dayBox;           // objectNames and caption
    QString monthOption, monthCaption, monthBox;
    QString yearOption, yearCaption, yearBox;
    QString allOption, allCaption;                   // empty: no "all" choice
};

// Why `text` is no real date, month or year as `part` asks (empty when it
// is one, or for All).
QString DateBoxProblem(DatePart part, const QString &text);
// False, after saying the problem and putting the clerk in `box`, when the
// box holds no real date, month or year; a listing stops there.
bool CheckDateBox(QLineEdit *box, DatePart part, Prompt &prompt);
// The same for a date the clerk may leave out: a box without digits passes.
bool CheckOptionalDateBox(QLineEdit *box, Prompt &prompt);
// What such a box holds: its text, or empty when no digit was typed.
QString OptionalDateText(const QLineEdit *box);

class DateChoice : public QGroupBox {
    Q_OBJECT
public:
    // Which boxes can be typed in.
    enum class Boxes {
        OwnBoxAllDisables,   // the chosen option's box only; "all" disables the three
        OwnBoxAllKeeps,      // the chosen option's box only; "all" leaves them as they are
        OwnBoxAllYear,       // the chosen option's box only; "all" enables the year box;
                             // a click on the frame empties the three boxes
        AlwaysEnabled,       // every box, whatever is chosen
    };

    DateChoice(const DateChoiceNames &names, const QString &curDate, Boxes boxes, QWidget *parent = nullptr);

    DateCriterion criterion() const;
    // Why the chosen box holds no real date, month or year (empty when it
    // does, or when "all" is chosen).
    QString problem() const;
    // False, after saying the problem and putting the clerk in the box,
    // when the chosen box holds no real date; a listing stops there.
    bool checked(Prompt &prompt) const;
    DatePart part() const;
    void choose(DatePart part);

    QRadioButton *option(DatePart part) const;
    QLineEdit *box(DatePart part) const;   // nullptr for All

    // The masks of the three boxes: dd/mm/yyyy, mm/yyyy and yyyy, digits only.
    static const QString kDayMask, kMonthMask, kYearMask;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void follow(DatePart chosen);

    Boxes m_boxes;
    QRadioButton *m_options[4] = {};
    QLineEdit *m_boxesOf[3] = {};
};

} // namespace welfare
