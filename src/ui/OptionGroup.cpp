/*
 * Lays out one radio button per item in an exclusive button group, each with its index as id, and
 * starts on the first. chosen() returns that id, or -1 when none is checked. addCombo puts a combo
 * under the options that is enabled only while the option at index is checked.
 */
#include "ui/OptionGroup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

namespace welfare {

OptionGroup::OptionGroup(const QString &title, const QList<OptionItem> &items, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i].caption, this);
        b->setObjectName(items[i].name);
        m_group->addButton(b, i);
        grid->addWidget(b, i, 0);
        m_items << b;
    }
    // The stretch row is one past the row a combo takes, items.size(), so an added combo sits
    // above the empty space.
    grid->setRowStretch(static_cast<int>(items.size()) + 1, 1);
    // Criteria groups keep their natural width; the window's stretch takes the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    choose(0);
}

int OptionGroup::chosen() const { return m_group->checkedId(); }

void OptionGroup::choose(int index)
{
    if (QRadioButton *b = item(index))
        b->setChecked(true);
}

QComboBox *OptionGroup::addCombo(const QString &name, int index, const QStringList &entries)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(name);
    m_combo->addItems(entries);
    m_combo->setMinimumWidth(160);
    m_combo->setMaximumWidth(240);
    // Below the options, so that a long description does not widen the row.
    static_cast<QGridLayout *>(layout())->addWidget(m_combo, static_cast<int>(m_items.size()), 0);
    QRadioButton *own = item(index);
    const auto follow = [this, own] { m_combo->setEnabled(own && own->isChecked()); };
    // idToggled fires for any button, so the combo follows every change of choice.
    connect(m_group, &QButtonGroup::idToggled, this, follow);
    follow();
    return m_combo;
}

} // namespace welfare
