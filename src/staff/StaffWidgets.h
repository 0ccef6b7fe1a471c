#pragma once
// Small widgets the staff windows share: the masked Buddhist-era date box
// and labelled text boxes (the Buddhist-era date picker is in ui/).
#include "ui/Controls.h"
#include "ui/ThaiDateEdit.h"
#include <QString>

class QLineEdit;
class QWidget;
class QGridLayout;

namespace welfare {

// The masked date box "__/__/____"; its text reads "  /  /    " untouched.
QLineEdit *MakeDateMaskBox(QWidget *parent, const QString &name);
QString MaskedDateText(const QLineEdit *box);
void ClearDateMaskBox(QLineEdit *box);

// Adds "caption" and the widget as one row of a two-column grid.
void AddRow(QGridLayout *grid, int row, const QString &caption, QWidget *widget, int column = 0);

} // namespace welfare
