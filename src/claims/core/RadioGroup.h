#pragma once
// A titled group of radio buttons addressed by the index of the chosen item,
// as the claim windows keep their patient and patient-kind choices.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace welfare {

class RadioGroup : public QGroupBox {
public:
    // Items are named <objectName>_<index> for tests and automation.
    RadioGroup(const QString &objectName, const QString &title, const QStringList &items, int columns = 1,
               QWidget *parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const { return m_items.value(index); }

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_items;
};

} // namespace welfare
