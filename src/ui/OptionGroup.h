#pragma once
// A report criterion group: radio buttons named as the window names them,
// the chosen one told by its index, and optionally a combo (the "เฉพาะ"
// choice) enabled only while its option is chosen.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace welfare {

struct OptionItem {
    QString name;      // objectName
    QString caption;
};

class OptionGroup : public QGroupBox {
    Q_OBJECT
public:
    OptionGroup(const QString &title, const QList<OptionItem> &items, QWidget *parent = nullptr);

    int chosen() const;
    void choose(int index);
    QRadioButton *item(int index) const { return m_items.value(index); }

    // Adds a combo below the options, enabled only while option `index` is chosen.
    QComboBox *addCombo(const QString &name, int index, const QStringList &entries);
    QComboBox *combo() const { return m_combo; }

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_items;
    QComboBox *m_combo = nullptr;
};

} // namespace welfare
