#pragma once
// The day / month / year choice of the summary lists: three radio buttons,
// each enabling only its own box, the boxes filled from the login date.
#include "claims/core/ControlSummaryService.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

namespace welfare {

class Prompt;

struct SentDateNames {
    QString title;                 // group caption
    QString dayCaption, monthCaption, yearCaption;
    QString dayBox, monthBox, yearBox;
    QString yearMask;              // empty: a plain box of at most 4 characters
};

class SentDateCriteria : public QGroupBox {
    Q_OBJECT
public:
    SentDateCriteria(const SentDateNames &names, const QString &curDate, QWidget *parent = nullptr);
    SentDateFilter filter() const;
    // False, after saying why, when the chosen box holds no real date.
    bool checked(Prompt &prompt) const;

    QRadioButton *dayOption() const { return m_day; }
    QRadioButton *monthOption() const { return m_month; }
    QRadioButton *yearOption() const { return m_year; }
    QLineEdit *dayBox() const { return m_dayBox; }
    QLineEdit *monthBox() const { return m_monthBox; }
    QLineEdit *yearBox() const { return m_yearBox; }

private:
    void follow();
    QRadioButton *m_day, *m_month, *m_year;
    QLineEdit *m_dayBox, *m_monthBox, *m_yearBox;
};

} // namespace welfare
