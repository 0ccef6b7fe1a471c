#include "ui/Controls.h"

#include <QSizePolicy>

#include <QLineEdit>
#include <QPushButton>

namespace welfare {

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit *MakeBox(QWidget *parent, const QString &name, int maxLength, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit *MakeReadOnlyBox(QWidget *parent, const QString &name) { return MakeBox(parent, name, 0, true); }

void KeepPlaceWhenHidden(QWidget *panel)
{
    QSizePolicy policy = panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(policy);
}

} // namespace welfare
