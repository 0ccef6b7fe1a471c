/*
 * Builds the masked Buddhist-era date box, reads its text in the stored empty form, and adds
 * caption and widget rows to grid layouts.
 */
#include "staff/StaffWidgets.h"
#include "common/ThaiDate.h"
#include "staff/ResignationService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace welfare {

QLineEdit *MakeDateMaskBox(QWidget *parent, const QString &name)
{
    auto *e = MakeBox(parent, name);
    // Each '9' is a digit position and '_' is the blank shown in unfilled places.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(110);
    return e;
}

QString MaskedDateText(const QLineEdit *box)
{
    // The mask's blanks read as blanks, so an untouched box gives the
    // stored empty form "  /  /    ".
    QString t = box->displayText();
    // Turning the mask's '_' blanks into spaces makes an untouched box read exactly like
    // kEmptyDateMask.
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t.isEmpty() ? QString::fromUtf16(kEmptyDateMask) : t;
}

void ClearDateMaskBox(QLineEdit *box) { box->setText(QString()); }

void AddRow(QGridLayout *grid, int row, const QString &caption, QWidget *widget, int column)
{
    // The label shares the widget's parent, and setBuddy lets the label's mnemonic move focus to
    // the widget.
    auto *label = new QLabel(caption, widget->parentWidget());
    label->setBuddy(widget);
    grid->addWidget(label, row, column);
    grid->addWidget(widget, row, column + 1);
}

} // namespace welfare
