#include "ui/AmountEdit.h"
#include "common/Money.h"

namespace welfare {

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

void AmountEdit::reformat()
{
    if (const auto v = ParseAmount(text()))
        setText(FormatAmount(*v));
}

std::optional<double> AmountEdit::amount() const { return ParseAmount(text()); }

void AmountEdit::setAmount(double value) { setText(FormatAmount(value)); }

} // namespace welfare
