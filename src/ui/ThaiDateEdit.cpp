#include "ui/ThaiDateEdit.h"
#include "common/ThaiDate.h"

namespace welfare {

ThaiDateEdit::ThaiDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
}

ThaiDateEdit::ThaiDateEdit(const QDate &date, QWidget *parent) : ThaiDateEdit(parent) { setDate(date); }

QString ThaiDateEdit::textFromDateTime(const QDateTime &dt) const { return ThaiDateText(dt.date()); }

QDateTime ThaiDateEdit::dateTimeFromText(const QString &text) const
{
    return QDateTime(DateFromThaiText(text), QTime(0, 0));
}

QValidator::State ThaiDateEdit::validate(QString &input, int &) const
{
    if (DateFromThaiText(input).isValid())
        return QValidator::Acceptable;
    return input.size() <= 10 ? QValidator::Intermediate : QValidator::Invalid;
}

} // namespace welfare
