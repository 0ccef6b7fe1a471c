/*
 * Builds a titled box with one radio button per item. Each button is registered in a QButtonGroup
 * under its item index, so the choice is read and set by that index.
 */
#include "claims/core/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace welfare {

RadioGroup::RadioGroup(const QString &objectName, const QString &title, const QStringList &items, int columns,
                       QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setObjectName(objectName + QLatin1Char('_') + QString::number(i));
        m_group->addButton(b, i);
        // Buttons fill the grid row by row, `columns` to a row; item 5 with two columns lands in
        // row 2, column 1.
        layout->addWidget(b, i / columns, i % columns);
        m_items << b;
    }
}

// QButtonGroup::checkedId gives -1 while no button is checked.
int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // An index with no button is ignored, and the current choice stays.
    if (auto *b = m_group->button(index))
        b->setChecked(true);
}

} // namespace welfare
