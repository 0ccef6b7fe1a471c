#include "ui/Controls.h"
#include "common/CitizenId.h"
#include "common/Utility.h"
#include "ui/Prompt.h"

#include <QSizePolicy>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace welfare {

namespace {

// Tells the clerk, once the key or paste that met the limit has been
// handled, that the box holds no more; the box keeps what fitted. Only for
// what the clerk typed: a text the program puts in is cut quietly.
bool sayFull(const QValidator *validator, const QString &text)
{
    auto *box = qobject_cast<QLineEdit *>(validator->parent());
    if (!box || !box->hasFocus())
        return false;
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard, text] {
        if (guard)
            CurrentPrompt().inform(text);
    });
    return true;
}

// Rewrites every change of the box's text: QLineEdit takes the rewritten
// text when the validator does not answer Invalid.
class TextBoxValidator : public QValidator {
public:
    TextBoxValidator(int maxLength, QObject *parent) : QValidator(parent), m_max(maxLength) {}
    State validate(QString &input, int &pos) const override
    {
        const QString clean = StripControlCharacters(input);
        const QString kept = LimitCharacters(clean, m_max);
        if (kept != input) {
            const qsizetype removedBefore = input.left(pos).size() - StripControlCharacters(input.left(pos)).size();
            input = kept;
            pos = int(std::min<qsizetype>(pos - removedBefore, input.size()));
        }
        // Said once for the keys that run into the limit, not at every one.
        // (The box validates the cut text once more; only a change of the
        // clerk's own starts a new round.)
        if (kept.size() < clean.size()) {
            if (!m_said)
                m_said = sayFull(this, LengthLimitText(m_max));
            m_cut = kept;
        } else if (input != m_cut) {
            m_said = false;
        }
        return Acceptable;
    }

private:
    int m_max;
    mutable bool m_said = false;
    mutable QString m_cut; // the text the last cut left
};

// Digits with the dashes and blanks of the printed card; more than
// thirteen digits or any other character is refused, the first with a word.
class CitizenIdValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        const QString digits = CitizenIdDigits(input);
        for (const QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        if (digits.size() > kCitizenIdDigits) {
            if (!m_said)
                m_said = sayFull(this, QStringLiteral("รหัสประจำตัวประชาชนมี 13 หลัก"));
            return Invalid;
        }
        m_said = false;
        return Acceptable;
    }

private:
    mutable bool m_said = false;
};

} // namespace

void GuardTextBox(QLineEdit *box, int maxLength)
{
    box->setMaxLength(32767);
    box->setValidator(new TextBoxValidator(maxLength, box));
}

QString LengthLimitText(int maxLength)
{
    return QStringLiteral("ช่องนี้รับข้อความได้ไม่เกิน %1 ตัวอักษร ส่วนที่เกินไม่ได้รับ").arg(maxLength);
}

void GuardCitizenIdBox(QLineEdit *box)
{
    // Thirteen digits and the four dashes of "3-1100-00087-10-9", with room
    // for blanks around them.
    box->setMaxLength(kCitizenIdDigits + 8);
    box->setValidator(new CitizenIdValidator(box));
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
