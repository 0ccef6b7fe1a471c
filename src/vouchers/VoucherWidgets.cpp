/*
 * Builds named Qt widgets for the voucher windows and reads masked entry boxes back as text.
 * MaskedEdit makes underscore the mask's blank character, and MaskedText depends on that when it
 * turns each shown underscore into a space.
 */
#include "vouchers/VoucherWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace welfare::voucherui {

QLineEdit *MaskedEdit(const QString &objectName, const QString &mask, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setInputMask(mask + QStringLiteral(";_"));
    return e;
}

QString MaskedText(const QLineEdit *edit)
{
    // An edit with no mask has no underscores to swap, so its plain text is returned as it stands.
    if (edit->inputMask().isEmpty())
        return edit->text();
    QString shown = edit->displayText();
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    return shown;
}

QRadioButton *Radio(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(objectName);
    return r;
}

QLabel *NamedLabel(const QString &objectName, QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

} // namespace welfare::voucherui
