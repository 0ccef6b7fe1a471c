/*
 * A money text box whose regular-expression validator blocks what cannot form an amount.
 * keyPressEvent notices a key or paste that the validator silently refused and explains it through
 * refuse. setNegativeAllowed swaps the pattern in place. reformat, amount and problem all read the
 * text through ReadAmount.
 */
#include "ui/AmountEdit.h"
#include "common/Money.h"
#include "ui/Prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace welfare {

namespace {

QRegularExpression amountPattern(bool negative)
{
    // Optional minus (only when negatives are allowed), digits and commas, then an optional point
    // with up to two digits; "1,234.5" matches, while "1.234" fails on its third decimal.
    return QRegularExpression(negative ? QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")
                                       : QStringLiteral("[0-9,]*(\\.[0-9]{0,2})?"));
}

} // namespace

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(amountPattern(false), this));
}

QString AmountEdit::negativeMessage() { return QStringLiteral("จำนวนเงินต้องไม่ติดลบ"); }

void AmountEdit::setNegativeAllowed(bool allowed, const QString &refusal)
{
    m_negative = allowed;
    m_refusal = refusal;
    // The cast depends on the constructor having installed a QRegularExpressionValidator.
    static_cast<QRegularExpressionValidator *>(const_cast<QValidator *>(validator()))
        ->setRegularExpression(amountPattern(allowed));
}

void AmountEdit::reformat()
{
    // Text that ReadAmount cannot read keeps its typed form.
    if (const auto v = ReadAmount(text()).value)
        setText(FormatAmount(*v));
}

std::optional<double> AmountEdit::amount() const { return ReadAmount(text()).value; }

QString AmountEdit::problem() const { return ReadAmount(text()).message; }

void AmountEdit::setAmount(double value) { setText(FormatAmount(value)); }

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    // The validator turns away what the box cannot take without a word;
    // a key or paste that carried text and changed nothing was turned away.
    const bool paste = event->matches(QKeySequence::Paste);
    const QString typed = paste ? QApplication::clipboard()->text() : event->text();
    // Ctrl and Alt chords are edits or shortcuts, not typed characters, so they never cause a
    // refusal.
    const bool printable = paste || (!typed.isEmpty() && typed.at(0).isPrint()
                                     && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // Unchanged text after the base class handled a printable key means the validator turned it
    // away.
    if (printable && !typed.isEmpty() && !isReadOnly() && text() == before)
        refuse(typed);
}

void AmountEdit::refuse(const QString &typed)
{
    QString message;
    // The order sets the message: a minus first, then a second decimal point, then plain digits
    // (which can only fail on a third decimal), then anything else.
    if (typed.contains(u'-') && !m_negative)
        message = m_refusal.isEmpty() ? negativeMessage() : m_refusal;
    else if (typed.contains(u'.') && text().contains(u'.') && !typed.contains(QRegularExpression(QStringLiteral("[^0-9.,-]"))))
        message = QStringLiteral("จำนวนเงินมีจุดทศนิยมได้จุดเดียว และมีทศนิยมได้ไม่เกินสองตำแหน่ง");
    else if (!typed.contains(QRegularExpression(QStringLiteral("[^0-9]"))))
        message = QStringLiteral("จำนวนเงินมีทศนิยมได้ไม่เกินสองตำแหน่ง");
    else
        message = QStringLiteral("กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง");
    CurrentPrompt().inform(message);
}

} // namespace welfare
