/*
 * Makes Return and Enter act like Tab, using one shared event filter. First, an AmountEdit is
 * reformatted. Then a push-style button is clicked, and a combo box whose list is open keeps the
 * key. Any other widget receives a synthetic Tab, so focus moves on. EnableEnterAsTab() installs
 * the filter on every editable or button child of a root widget.
 */
#include "ui/EnterAsTab.h"
#include "ui/AmountEdit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QWidget>

namespace welfare {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        if (auto *amount = qobject_cast<AmountEdit *>(w))
            amount->reformat();
        auto *button = qobject_cast<QAbstractButton *>(w);
        // Radio buttons and check boxes are left out, so Enter moves past them instead of clicking
        // them.
        if (button && !qobject_cast<QRadioButton *>(w) && !qobject_cast<QCheckBox *>(w)) {
            button->click();
            return true;
        }
        // While the drop-down list is open, Enter is left to the combo box to pick the item.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view() && combo->view()->isVisible())
            return false;
        // focusNextChild() is protected; a synthetic Tab walks the same chain.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};

EnterFilter *filter()
{
    // A single filter, created on first use and never deleted, is shared by every widget it is
    // installed on.
    static EnterFilter *f = new EnterFilter;
    return f;
}

} // namespace

void EnableEnterAsTabOn(QWidget *widget) { widget->installEventFilter(filter()); }

void EnableEnterAsTab(QWidget *root)
{
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue; // the date picker's own line edit; the picker gets the filter
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QAbstractButton *>(w))
            EnableEnterAsTabOn(w);
    }
}

} // namespace welfare
