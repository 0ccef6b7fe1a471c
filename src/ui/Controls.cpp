#include "ui/Controls.h"
#include "common/Utility.h"

#include <QSizePolicy>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace welfare {

namespace {

// Rewrites every change of the box's text: QLineEdit takes the rewritten
// text when the validator does not answer Invalid.
class TextBoxValidator : public QValidator {
public:
    TextBoxValidator(int maxLength, QObject *parent) : QValidator(parent), m_max(maxLength) {}
    State validate(QString &input, int &pos) const override
    {
        const QString kept = LimitCharacters(StripControlCharacters(input), m_max);
        if (kept != input) {
            const qsizetype removedBefore = input.left(pos).size() - StripControlCharacters(input.left(pos)).size();
            input = kept;
            pos = int(std::min<qsizetype>(pos - removedBefore, input.size()));
        }
        return Acceptable;
    }

private:
    int m_max;
};

} // namespace

void GuardTextBox(QLineEdit *box, int maxLength)
{
    box->setMaxLength(32767);
    box->setValidator(new TextBoxValidator(maxLength, box));
}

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
    GuardTextBox(e, maxLength);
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

QGroupBox *MakePanel(QWidget *parent, const QString &name, const QString &title)
{
    auto *panel = new QGroupBox(title, parent);
    panel->setObjectName(name);
    KeepPlaceWhenHidden(panel);
    return panel;
}

QVBoxLayout *ButtonColumn(std::initializer_list<QWidget *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QWidget *b : buttons)
        column->addWidget(b);
    column->addStretch();
    return column;
}

} // namespace welfare
