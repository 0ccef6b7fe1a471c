#pragma once
// Small widget helpers shared by the voucher windows.
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;
class QWidget;

namespace welfare::voucherui {

// A masked entry box such as "99/99/9999": every position may stay blank.
QLineEdit *MaskedEdit(const QString &objectName, const QString &mask, QWidget *parent);
// The box's text with blank positions as blanks ("  /  /    " when empty),
// the form the stored date texts have.
QString MaskedText(const QLineEdit *edit);

QRadioButton *Radio(const QString &objectName, const QString &caption, QWidget *parent);
QLabel *NamedLabel(const QString &objectName, QWidget *parent, const QString &text = {});

} // namespace welfare::voucherui
