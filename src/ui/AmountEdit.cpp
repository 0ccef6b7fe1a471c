#include "ui/AmountEdit.h"
#include "common/Money.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace welfare {

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*(\\.[0-9]{0,2})?")), this));
}

void AmountEdit::reformat()
{
    if (const auto v = ReadAmount(text()).value)
        setText(FormatAmount(*v));
}

std::optional<double> AmountEdit::amount() const { return ReadAmount(text()).value; }

QString AmountEdit::problem() const { return ReadAmount(text()).message; }

void AmountEdit::setAmount(double value) { setText(FormatAmount(value)); }

} // namespace welfare
